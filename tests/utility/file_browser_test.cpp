#include "utility/file_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_session.h"
#include "utility/temp_directory.h"

namespace qm {
namespace {

using Step = File_Browser::Step;

TEST(FileBrowserTexts, MasksMatchAsDosUsersExpect) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README", true},  // every entry, dot or not
        {"*.*", "a.b.c", true},
        {"*.txt", "notes.txt", true},
        {"*.txt", "noon.TXT", true},  // letters in either case
        {"*.TXT", "notes.txt", true},
        {"RE*.Doc", "report.DOC", true},
        {"CAF\xC3\x89*", "caf\xC3\xA9.txt", true},  // É matches é
        {"?.txt", "\xC3\xA9.txt", true},            // "?" is one character, not one byte
        {"??.txt", "\xC3\xA9.txt", false},
        {"*x.txt", "\xC3\xA9x.txt", true},
        {"*.txt", "notes.txt.bak", false},
        {"*", "anything.at.all", true},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"r*o*x", "report", false},
        {"r*o*t", "report", true},
        {"a*b*c", "aXbYbZc", true},
        {"exact", "exact", true},
        {"exact", "exactly", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mask_Matches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

TEST(FileBrowserTexts, TwelveHourClockReadsNoonAndMidnightRight) {
    using test::Local_Time;
    struct Case {
        time_t time;
        const char* text;
    };
    const Case cases[] = {
        {Local_Time(2026, 3, 5, 12, 30), "Mar 05,2026    12:30p"},
        {Local_Time(2025, 11, 20, 0, 5), "Nov 20,2025    12:05a"},
        {Local_Time(2026, 1, 2, 13, 5), "Jan 02,2026     1:05p"},
        {Local_Time(2024, 7, 9, 1, 5), "Jul 09,2024     1:05a"},
        {Local_Time(1999, 12, 31, 23, 59), "Dec 31,1999    11:59p"},
    };
    for (const Case& c : cases) EXPECT_EQ(Date_Time_Text(c.time), c.text);
}

TEST(FileBrowserTexts, PermissionsAsLsWritesThem) {
    struct Case {
        mode_t mode;
        const char* text;
    };
    const Case cases[] = {
        {S_IFDIR | 0755, "drwxr-xr-x"},  {S_IFREG | 0644, "-rw-r--r--"},
        {S_IFREG | 0600, "-rw-------"},  {S_IFLNK | 0777, "lrwxrwxrwx"},
        {S_IFDIR | 01777, "drwxrwxrwt"}, {S_IFREG | 04755, "-rwsr-xr-x"},
        {S_IFREG | 02644, "-rw-r-Sr--"}, {S_IFIFO | 0644, "prw-r--r--"},
    };
    for (const Case& c : cases) EXPECT_EQ(Permission_Text(c.mode), c.text);
}

TEST(FileBrowserTexts, NamesReachTheScreenThroughItsCharacterSet) {
    EXPECT_EQ(Screen_Name("plain.txt"), "plain.txt");
    EXPECT_EQ(Screen_Name("caf\xC3\xA9.txt"), "caf\x82.txt");  // é is 130 on the screen
    EXPECT_EQ(Screen_Name("bell\a\x1b[2J"), "bell??[2J");      // never raw control bytes
    EXPECT_EQ(Screen_Name("bad\xFF\xC3"), "bad??");            // not UTF-8
    EXPECT_EQ(Screen_Name("\xE2\x82\xAC"), "?");               // € has no cell
}

// A directory with known names, sizes, times and modes.
class FileBrowserTest : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        The_Browser_Settings() = Browser_Settings{};
        using test::Local_Time;
        Add("alpha.txt", 10, Local_Time(2026, 3, 5, 12, 30), 0644);
        Add("beta.doc", 2000, Local_Time(2025, 11, 20, 0, 5), 0600);
        Add("gamma.txt", 300, Local_Time(2026, 1, 2, 13, 5), 0644);
        Add("delta", 0, Local_Time(2024, 7, 9, 1, 5), 0755);
        Add(".hidden", 5, Local_Time(2026, 1, 1, 0, 0), 0644);
        const std::string sub = dir / "sub";
        ::mkdir(sub.c_str(), 0755);
        ::chmod(sub.c_str(), 0755);
        dir.Write("sub/inner.txt", "x");
        test::Set_Time(sub, Local_Time(2026, 6, 1, 9, 0));
    }
    void TearDown() override {
        The_Browser_Settings() = Browser_Settings{};
        Scripted_Session::TearDown();
    }

    void Add(const std::string& name, off_t size, time_t time, mode_t mode) {
        const std::string p = dir.Write(name, std::string(static_cast<size_t>(size), 'x'));
        ::chmod(p.c_str(), mode);
        test::Set_Time(p, time);
    }

    static std::vector<std::string> Names(const File_Browser& b) {
        std::vector<std::string> names;
        for (const Dir_Entry& e : b.Entries())
            if (e.name != "..") names.push_back(e.name);
        return names;
    }

    static void Press(File_Browser& b, std::initializer_list<Key> keys) {
        for (Key k : keys) b.Handle_Key(k);
    }
    static void Type(File_Browser& b, std::string_view text) {
        for (char c : text) b.Handle_Key(Plain_Key(static_cast<uint8_t>(c)));
    }

    test::Temp_Directory dir;
};

TEST_F(FileBrowserTest, LongViewListsEveryVisibleEntryWithItsDetails) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('N')});
    const std::vector<std::string> expected = {
        "alpha.txt         10    Mar 05,2026    12:30p  -rw-r--r--",
        "beta.doc        2000    Nov 20,2025    12:05a  -rw-------",
        "delta              0    Jul 09,2024     1:05a  -rwxr-xr-x",
        "gamma.txt        300    Jan 02,2026     1:05p  -rw-r--r--",
        "sub            <DIR>    Jun 01,2026     9:00a  drwxr-xr-x",
    };
    const std::vector<std::string> lines = b.List_Lines();
    ASSERT_EQ(lines.size(), expected.size() + 1);
    EXPECT_TRUE(lines[0].starts_with("..             <DIR>    ")) << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), expected);
    EXPECT_EQ(b.Count_Text(), "Files: 5");  // ".." and the hidden file are not counted
    EXPECT_EQ(b.Total_Bytes(), 2310u);

    b.Draw();
    EXPECT_NE(Row(20).find("Files: 5   Total bytes: 2310"), std::string::npos) << Row(20);
    EXPECT_NE(Row(20).find("F1 Help"), std::string::npos);
    EXPECT_NE(Row(21).find("Select \x11\xC4\xD9"), std::string::npos);
    EXPECT_NE(Row(21).find("Space Toggle"), std::string::npos);
    EXPECT_NE(Row(5).find(dir.Path() + "/*.*"), std::string::npos) << Row(5);
    EXPECT_EQ(Row(7, 4, 12), "alpha.txt");
}

TEST_F(FileBrowserTest, SortsByEveryOrderBothWays) {
    struct Case {
        Key key;
        std::vector<std::string> ascending;
    };
    const Case cases[] = {
        {Alt_Letter('N'), {"alpha.txt", "beta.doc", "delta", "gamma.txt", "sub"}},
        {Alt_Letter('E'), {"delta", "sub", "beta.doc", "alpha.txt", "gamma.txt"}},
        {Alt_Letter('S'), {"delta", "sub", "alpha.txt", "gamma.txt", "beta.doc"}},
        {Alt_Letter('T'), {"delta", "beta.doc", "gamma.txt", "alpha.txt", "sub"}},
    };
    for (const Case& c : cases) {
        The_Browser_Settings() = Browser_Settings{};
        File_Browser b(dir.Path(), "*.*");
        ASSERT_TRUE(b.Load());
        Press(b, {c.key});
        EXPECT_EQ(Names(b), c.ascending);
        Press(b, {Alt_Letter('O')});
        EXPECT_EQ(Names(b), std::vector<std::string>(c.ascending.rbegin(), c.ascending.rend()));
        EXPECT_EQ(b.Entries().front().name, "..");  // the way up stays on top
    }
    // DOS order is the order the directory gives, and comes back with Alt-D.
    std::vector<std::string> native;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (!e.path().filename().string().starts_with('.')) native.push_back(e.path().filename());
    The_Browser_Settings() = Browser_Settings{};
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    EXPECT_EQ(Names(b), native);
    Press(b, {Alt_Letter('N'), Alt_Letter('D')});
    EXPECT_EQ(Names(b), native);
}

// Letters sort in either case, as they match: "Beta.TXT" between "alpha.txt"
// and "gamma.txt", not before them.
TEST_F(FileBrowserTest, NamesSortAndMatchInEitherCase) {
    Add("Beta.TXT", 1, test::Local_Time(2026, 2, 1, 8, 0), 0644);
    Add("noon.TXT", 2, test::Local_Time(2026, 2, 2, 8, 0), 0644);
    Add("Zeta.Doc", 3, test::Local_Time(2026, 2, 3, 8, 0), 0644);
    struct Case {
        std::string mask;
        Key key;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.txt", Alt_Letter('N'), {"alpha.txt", "Beta.TXT", "gamma.txt", "noon.TXT"}},
        {"*.TXT", Alt_Letter('N'), {"alpha.txt", "Beta.TXT", "gamma.txt", "noon.TXT"}},
        {"*.*",
         Alt_Letter('N'),
         {"alpha.txt", "beta.doc", "Beta.TXT", "delta", "gamma.txt", "noon.TXT", "sub",
          "Zeta.Doc"}},
        {"*.*",
         Alt_Letter('E'),
         {"delta", "sub", "beta.doc", "Zeta.Doc", "alpha.txt", "Beta.TXT", "gamma.txt",
          "noon.TXT"}},
        {"b*", Alt_Letter('S'), {"Beta.TXT", "beta.doc"}},
    };
    for (const Case& c : cases) {
        The_Browser_Settings() = Browser_Settings{};
        File_Browser b(dir.Path(), c.mask);
        ASSERT_TRUE(b.Load());
        Press(b, {c.key});
        EXPECT_EQ(Names(b), c.names) << c.mask;
    }
}

// Many entries: every one listed once, in order, with its line whole, and
// the screen showing the right ones wherever the keys move.
TEST_F(FileBrowserTest, AListingOfManyEntriesKeepsItsContentsAndOrder) {
    test::Temp_Directory many;
    constexpr int Count = 2500;
    const auto name_of = [](int i) {
        char name[64];
        std::snprintf(name, sizeof name, "report_%05d_some_longer_name.txt", i);
        return std::string(name);
    };
    const time_t when = test::Local_Time(2026, 4, 7, 15, 45);
    for (int k = 0; k < Count; ++k) {
        const int i = (k * 7919) % Count + 1;  // not made in name order
        const std::string p = many.Write(name_of(i), std::string(static_cast<size_t>(i % 17), 'x'));
        ::chmod(p.c_str(), 0640);
        test::Set_Time(p, when);
    }
    The_Browser_Settings().order = Sort_Order::Name;
    File_Browser b(many.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    const std::vector<std::string> lines = b.List_Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(Count) + 1);
    EXPECT_TRUE(lines[0].starts_with(".. "));
    for (int i = 1; i <= Count; ++i) {
        // The name column as wide as the line has room for: the names of
        // 33 characters cut to 28 and the mark.
        const std::string size = std::to_string(i % 17);
        const std::string expected = name_of(i).substr(0, 28) + "\xAF" +
                                     std::string(8 - size.size(), ' ') + size +
                                     "    Apr 07,2026     3:45p  -rw-r-----";
        ASSERT_EQ(lines[static_cast<size_t>(i)], expected) << i;
    }
    EXPECT_EQ(b.Count_Text(), "Files: 2500");

    // On the screen, through the keys: two pages down, one line down, the
    // 27th file lit on the last row; End shows the last ones.
    console.Record_Screens(true);
    console.Push_All({keys::PgDn, keys::PgDn, keys::Down, keys::End, keys::Esc});
    EXPECT_EQ(Browse_Files("*.*", many.Path()).outcome, 1);
    const std::vector<Screen_Model>& shown = console.Recorded();
    ASSERT_EQ(shown.size(), 5u);
    const Screen_Model& paged = shown[3];  // after PgDn, PgDn, Down
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(paged.Text(6 + r, 4, 31), name_of(15 + r).substr(0, 28)) << r;
    EXPECT_EQ(paged.At(4, 18).attr, shown[0].At(4, 6).attr);  // lit, as ".." was at the start
    const Screen_Model& end = shown[4];
    EXPECT_EQ(end.Text(18, 4, 31), name_of(Count).substr(0, 28));
    EXPECT_EQ(end.Text(6, 4, 31), name_of(Count - 12).substr(0, 28));
    EXPECT_NE(end.Text(20).find("Files: 2500"), std::string::npos);
}

// Alt-Z back from the tall box puts back what was under its extra rows.
TEST_F(FileBrowserTest, BackFromTheTallBoxTheRowsItLeavesAreRedrawn) {
    Paint_Backdrop();
    Write_At(1, 23, White, Black, "a hint below the box");
    const Screen_Model before = Screen();
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    b.Draw();
    Press(b, {Alt_Letter('Z')});
    b.Draw();
    ASSERT_NE(Row(2), before.Text(2));  // the tall box covers rows 2 to 22
    Press(b, {Alt_Letter('Z')});
    b.Draw();
    for (int y : {1, 2, 3, 4, 22, 23, 24, 25}) {
        EXPECT_EQ(Row(y), before.Text(y)) << y;
        for (int x = 1; x <= Screen_Cols; ++x)
            ASSERT_EQ(At(x, y).attr, before.At(x, y).attr) << x << "," << y;
    }
    EXPECT_NE(Row(5).find("*.*"), std::string::npos);  // the normal box's title
}

// A drive letter names no place here: the browser says so, as it does for
// a place that does not exist, unless a file has that very name.
TEST_F(FileBrowserTest, ADriveLetterSaysThereAreNoDrives) {
    for (const char* typed : {"c:", "C:\\REPORTS\\", "a:/x.txt"}) {
        File_Browser b(dir.Path(), "*.*");
        ASSERT_TRUE(b.Load());
        Type(b, typed);
        Press(b, {keys::Enter});
        EXPECT_EQ(b.Current_Step(), Step::Failed) << typed;
        EXPECT_EQ(b.Failure(), "No drive " + std::string(typed, 2) +
                                   " here: write a directory, such as ~/reports/");
    }
    console.Record_Screens(true);
    console.Type("c:");
    console.Push_All({keys::Enter, keys::Enter});
    EXPECT_EQ(Browse_Files("*.*", dir.Path()).outcome, 2);
    EXPECT_EQ(console.Pending(), 0u);  // the message waited for a key
    EXPECT_NE(console.Find_Recorded(" No drive c: here: write a directory, such as ~/reports/ "),
              nullptr);

    dir.Write("c:", "a file named so");
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Type(b, "c:");
    Press(b, {keys::Enter});
    EXPECT_EQ(b.Current_Step(), Step::Chosen);
    EXPECT_EQ(b.Chosen(), dir / "c:");
}

TEST_F(FileBrowserTest, SpaceSwitchesToFiveNamesALineAndAltZToTheTallBox) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('N'), keys::Space});
    const std::vector<std::string> lines = b.List_Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "..            alpha.txt     beta.doc      delta         gamma.txt");
    EXPECT_EQ(lines[1], "sub");
    // In the short view the arrows move by name and by line.
    Press(b, {keys::Right, keys::Right});
    EXPECT_EQ(b.Highlight(), 2);
    Press(b, {keys::Down});
    EXPECT_EQ(b.Highlight(), 5);  // no name below: the last one
    Press(b, {keys::Up});
    EXPECT_EQ(b.Highlight(), 0);

    b.Draw();
    EXPECT_NE(Row(20).find("Files: 5"), std::string::npos);
    Press(b, {Alt_Letter('Z')});
    b.Draw();
    EXPECT_NE(Row(21).find("Files: 5"), std::string::npos);  // the tall box reaches row 22
    EXPECT_NE(Row(2).find("*.*"), std::string::npos);
    Press(b, {keys::Space});
    EXPECT_EQ(b.List_Lines().size(), 6u);  // the long view again
}

TEST_F(FileBrowserTest, MovementKeysStayInsideTheList) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    struct Case {
        Key key;
        int highlight;
    };
    const Case cases[] = {{keys::Up, 0},   {keys::Down, 1}, {keys::End, 5},  {keys::Down, 5},
                          {keys::PgUp, 0}, {keys::PgDn, 5}, {keys::Home, 0}, {keys::Mouse_Down, 1}};
    for (const Case& c : cases) {
        b.Handle_Key(c.key);
        EXPECT_EQ(b.Highlight(), c.highlight);
    }
}

TEST_F(FileBrowserTest, EnterOpensDirectoriesAndChoosesFiles) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('N'), keys::End, keys::Enter});  // "sub"
    EXPECT_EQ(b.Directory(), dir / "sub");
    EXPECT_EQ(Names(b), std::vector<std::string>{"inner.txt"});
    Press(b, {keys::Home, keys::Enter});  // ".."
    EXPECT_EQ(b.Directory(), dir.Path());
    Press(b, {keys::Down, keys::Enter});
    EXPECT_EQ(b.Current_Step(), Step::Chosen);
    EXPECT_EQ(b.Chosen(), dir / "alpha.txt");
}

TEST_F(FileBrowserTest, TypedNamesMasksAndDirectories) {
    struct Case {
        std::string typed;
        Step step;
        std::string directory;  // after the text is entered
        std::string mask;
        std::string chosen;
    };
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const Case cases[] = {
        {"*.txt", Step::Going, dir.Path(), "*.txt", ""},
        {"sub/", Step::Going, dir / "sub", "*.*", ""},
        {"sub\\", Step::Going, dir / "sub", "*.*", ""},  // a backslash separates too
        {"sub/*.t?t", Step::Going, dir / "sub", "*.t?t", ""},
        {dir.Path() + "/", Step::Going, dir.Path(), "*.*", ""},
        {"notes.txt", Step::Chosen, dir.Path(), "*.*", dir / "notes.txt"},  // need not exist
        {"sub\\inner.txt", Step::Chosen, dir.Path(), "*.*", dir / "sub/inner.txt"},
        {"/etc/hostname", Step::Chosen, dir.Path(), "*.*", "/etc/hostname"},
        {"~/x.txt", Step::Chosen, dir.Path(), "*.*", home + "/x.txt"},
    };
    for (const Case& c : cases) {
        File_Browser b(dir.Path(), "*.*");
        ASSERT_TRUE(b.Load());
        Type(b, c.typed);
        b.Draw();
        EXPECT_NE(Row(11).find("  Enter filename (or Esc)  "), std::string::npos) << c.typed;
        Press(b, {keys::Enter});
        EXPECT_EQ(b.Current_Step(), c.step) << c.typed;
        EXPECT_EQ(b.Directory(), c.directory) << c.typed;
        EXPECT_EQ(b.Mask(), c.mask) << c.typed;
        EXPECT_EQ(b.Chosen(), c.chosen) << c.typed;
    }
    // A mask lists only what matches, and says so.
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Type(b, "*.txt");
    Press(b, {keys::Enter, Alt_Letter('N')});
    EXPECT_EQ(Names(b), (std::vector<std::string>{"alpha.txt", "gamma.txt"}));
    EXPECT_EQ(b.Count_Text(), "Matching files: 2");
    EXPECT_EQ(b.Total_Bytes(), 310u);
    // Esc leaves the name box and keeps the list; editing keys work in it.
    Type(b, "zq");
    Press(b, {keys::Esc});
    EXPECT_EQ(b.Current_Step(), Step::Going);
    Type(b, "xbeta.docc");
    Press(b, {keys::Backspace, keys::Home, keys::Del, keys::Enter});
    EXPECT_EQ(b.Chosen(), dir / "beta.doc");
}

TEST_F(FileBrowserTest, NoMatchingFilesAsksForAName) {
    struct Case {
        std::vector<Key> keys;
        std::string typed;
        Step step;
        std::string chosen;
    };
    const Case cases[] = {
        {{keys::Esc}, "", Step::Cancelled, ""},
        {{keys::Enter}, "", Step::Cancelled, ""},
        {{}, "report.txt", Step::Chosen, dir / "report.txt"},
        {{}, "*.doc", Step::Going, ""},
    };
    for (const Case& c : cases) {
        File_Browser b(dir.Path(), "*.zzz");
        ASSERT_TRUE(b.Load());
        b.Draw();
        EXPECT_NE(Row(11).find("  No files  - enter filename  "), std::string::npos);
        EXPECT_EQ(Row(6, 4, 16), "No files ... ");
        Type(b, c.typed);
        for (Key k : c.keys) b.Handle_Key(k);
        if (!c.typed.empty()) b.Handle_Key(keys::Enter);
        EXPECT_EQ(b.Current_Step(), c.step) << c.typed;
        EXPECT_EQ(b.Chosen(), c.chosen);
    }
}

// A typed mask that lists nothing opens the "No files" box afresh: its
// line starts empty with the cursor at its start, and typing goes in there
// (the cursor of the box before once stood past the end of the empty text).
TEST_F(FileBrowserTest, AMaskThatListsNothingOpensAFreshNameBox) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Type(b, "nothing*.zzz");
    b.Handle_Key(keys::Enter);
    b.Draw();
    ASSERT_NE(Row(11).find("  No files  - enter filename  "), std::string::npos);
    Type(b, "r.txt");
    b.Handle_Key(keys::Enter);
    EXPECT_EQ(b.Current_Step(), Step::Chosen);
    EXPECT_EQ(b.Chosen(), dir / "r.txt");
}

TEST_F(FileBrowserTest, AltCChangesPlaceAndBeepsBackFromAnEmptyOne) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('C')});
    b.Draw();
    EXPECT_NE(Row(11).find("  Directory of Files  "), std::string::npos);
    EXPECT_NE(Row(12).find(dir.Path() + "/*.*"), std::string::npos);  // pre-filled
    // Replace the mask with one that lists nothing: a beep, and back.
    Press(b, {keys::Backspace, keys::Backspace, keys::Backspace});
    Type(b, "*.zzz");
    console.Clear_Tones();
    Press(b, {keys::Enter});
    EXPECT_EQ(console.Tones(), (std::vector<std::pair<int, int>>{{800, 200}}));
    EXPECT_EQ(b.Mask(), "*.*");
    EXPECT_EQ(b.Entries().size(), 6u);
    // A place that does not exist beeps the same way.
    Press(b, {Alt_Letter('C')});
    Press(b, {keys::Home});
    Type(b, "/no/such/place/");
    Press(b, {keys::End});
    for (int i = 0; i < 60; ++i) b.Handle_Key(keys::Backspace);
    Type(b, "/no/such/place/");
    console.Clear_Tones();
    Press(b, {keys::Enter});
    EXPECT_EQ(console.Tones().size(), 1u);
    EXPECT_EQ(b.Directory(), dir.Path());
    EXPECT_EQ(b.Current_Step(), Step::Going);
    // A directory name without a slash is the directory itself.
    Press(b, {Alt_Letter('C')});
    for (int i = 0; i < 200; ++i) b.Handle_Key(keys::Backspace);
    Type(b, dir / "sub");
    Press(b, {keys::Enter});
    EXPECT_EQ(b.Directory(), dir / "sub");
    EXPECT_EQ(b.Mask(), "*.*");
    // Alt-B backs up to the parent.
    Press(b, {Alt_Letter('B')});
    EXPECT_EQ(b.Directory(), dir.Path());
}

TEST_F(FileBrowserTest, HelpShowsTheCurrentOrderAndTheKeys) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('S'), Alt_Letter('O'), Alt_Letter('Z'), keys::F1});
    b.Draw();
    std::string screen;
    for (int y = 1; y <= Screen_Rows; ++y) screen += Row(y) + "\n";
    EXPECT_NE(screen.find(" Current:  SIZE in DESCENDING order (Zoomed) "), std::string::npos);
    EXPECT_NE(screen.find("Alt-T  sort by date/Time of file"), std::string::npos);
    EXPECT_NE(screen.find("Alt-B  backup to parent directory"), std::string::npos);
    EXPECT_NE(screen.find(" press any key ... "), std::string::npos);
    Press(b, {keys::Enter});  // any key closes it, and does nothing else
    EXPECT_EQ(b.Current_Step(), Step::Going);
    b.Draw();
    EXPECT_EQ(Row(20).find("press any key"), std::string::npos);
}

TEST_F(FileBrowserTest, LongNamesAndLongSizesAreNeverCutSilently) {
    const std::string name(60, 'n');
    dir.Write(name + ".txt", "x");
    dir.Write("twenty-char-name.txt", "x");
    const std::string big = dir.Write("big.bin", "");
    ASSERT_EQ(::truncate(big.c_str(), 12345678901LL), 0);  // sparse, 11 digits
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('N')});
    const std::vector<std::string> lines = b.List_Lines();
    for (const std::string& line : lines) EXPECT_LE(line.size(), 74u) << line;
    // Every line has its size ending in the same column.
    const size_t size_end = lines[1].find("    ", lines[1].find_last_of("0123456789", 40));
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].find("    ", lines[i].find_last_not_of(' ', size_end - 1)), size_end)
            << lines[i];
    const auto line_of = [&](std::string_view start) {
        for (const std::string& l : lines)
            if (l.starts_with(start)) return l;
        return std::string();
    };
    EXPECT_NE(line_of("big.bin").find("12345678901"), std::string::npos);
    EXPECT_TRUE(line_of("twenty-char-name.txt ").size() > 0);  // shown whole
    const std::string cut = line_of("nnnn");
    EXPECT_NE(cut.find('\xAF'), std::string::npos) << cut;  // the mark "»" ends the cut name
    b.Handle_Key(keys::Space);
    bool marked = false;
    for (const std::string& l : b.List_Lines())
        marked |= l.find("nnnnnnnnnnnn\xAF") != std::string::npos;
    EXPECT_TRUE(marked);
    // Chosen, the name is whole.
    b.Handle_Key(keys::Space);
    for (size_t i = 0; i < b.Entries().size(); ++i)
        if (b.Entries()[i].name.starts_with("nnn")) {
            while (b.Highlight() < static_cast<int>(i)) b.Handle_Key(keys::Down);
        }
    b.Handle_Key(keys::Enter);
    EXPECT_EQ(b.Chosen(), dir / (name + ".txt"));
}

TEST_F(FileBrowserTest, AClickChoosesTheLineUnderThePointer) {
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    Press(b, {Alt_Letter('N')});
    // Long view: the list starts on row 6 (".."), so row 8 is beta.doc.
    b.Handle_Key(keys::Left_Button, Screen_Cell{30, 8});
    EXPECT_EQ(b.Current_Step(), Step::Chosen);
    EXPECT_EQ(b.Chosen(), dir / "beta.doc");

    File_Browser s(dir.Path(), "*.*");
    ASSERT_TRUE(s.Load());
    Press(s, {keys::Space});
    s.Handle_Key(keys::Left_Button, Screen_Cell{30, 10});  // an empty line: nothing
    EXPECT_EQ(s.Current_Step(), Step::Going);
    s.Handle_Key(keys::Left_Button, Screen_Cell{4 + 14 * 3, 6});  // fourth name of the first line
    EXPECT_EQ(s.Chosen(), dir / "delta");
}

TEST_F(FileBrowserTest, ADirectoryThatCannotBeReadFailsWithTheSystemsReason) {
    File_Browser missing(dir / "absent", "*.*");
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.Current_Step(), Step::Failed);
    EXPECT_NE(missing.Failure().find("No such file or directory"), std::string::npos);

    File_Browser not_dir(dir / "alpha.txt", "*.*");
    EXPECT_FALSE(not_dir.Load());
    EXPECT_NE(not_dir.Failure().find("Not a directory"), std::string::npos);

    if (::geteuid() != 0) {  // root reads every directory
        ::chmod((dir / "sub").c_str(), 0);
        File_Browser locked(dir / "sub", "*.*");
        EXPECT_FALSE(locked.Load());
        EXPECT_NE(locked.Failure().find("Permission denied"), std::string::npos);
        ::chmod((dir / "sub").c_str(), 0755);
    }
}

// The whole run on the screen: from the working directory, a click, a
// directory gone since it was listed, Esc.
TEST_F(FileBrowserTest, BrowseFilesRunsOnTheWorkingDirectory) {
    test::Working_Directory here(dir.Path());
    The_Browser_Settings().order = Sort_Order::Name;
    console.Click(20, 10);  // gamma.txt
    Browse_Result r = Browse_Files("*.*");
    EXPECT_EQ(r.outcome, 0);
    EXPECT_EQ(r.path, dir / "gamma.txt");

    console.Push(keys::Esc);
    EXPECT_EQ(Browse_Files("*.*").outcome, 1);

    // A directory gone since it was listed: the browser ends with its reason.
    File_Browser b(dir.Path(), "*.*");
    ASSERT_TRUE(b.Load());
    b.Handle_Key(Alt_Letter('N'));
    b.Handle_Key(keys::End);
    std::filesystem::remove_all(dir / "sub");
    b.Handle_Key(keys::Enter);
    EXPECT_EQ(b.Current_Step(), Step::Failed);
    EXPECT_EQ(b.Failure(), "Cannot read " + (dir / "sub") + ": No such file or directory");

    // On the screen: the reason on one line until a key, then nothing chosen.
    console.Record_Screens(true);
    console.Push(keys::Enter);
    const Browse_Result failed = Browse_Files("*.*", dir / "sub");
    EXPECT_EQ(failed.outcome, 2);
    EXPECT_EQ(failed.path, "");
    EXPECT_EQ(console.Pending(), 0u);
    const Screen_Model* shown = console.Find_Recorded("No such file or directory");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(
        shown->Text(12).find(" Cannot read " + (dir / "sub") + ": No such file or directory "),
        std::string::npos);
}

TEST_F(FileBrowserTest, ListAllFilesOpensNothing) {
    test::Working_Directory here(dir.Path());
    const Case_Record before = The_Case();
    console.Push_All({keys::Down, keys::Enter});
    List_All_Files();
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_TRUE(The_Case() == before);
}

}  // namespace
}  // namespace qm
