/*
 * Checks the way from a typed destination to the text that reaches a report file: the conversion
 * of the work text into its two output forms, the cleaning and expanding of paths, the choice of a
 * work file name, and the dialog that asks for the path. The conversion and naming tests call
 * their functions directly, mostly over tables of cases. The dialog tests queue keys on the
 * scripted console first, because Ask_Destination reads them while it runs, and then examine its
 * result, the path it filled in, the recorded screens and the files in the test's directory.
 */
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "support/report_files.h"
#include "text/cp437.h"

namespace qm {
namespace {

// The dialog's tests, each with the destination the dialog fills in.
class Destination : public test::Report_Files {
  protected:
    // The test framework builds a new fixture object for each test, so no path is carried over
    // from an earlier one.
    Report_Destination to;
};
using test::Read;
using test::Write;

// Taking ints lets byte values above 127 be written in decimal, and lets a 0 stand inside the
// text, where a plain C string would end.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// In the work text "~" marks a hard break. The word processor form turns each mark into a line end
// and drops the work text's own line ends, so unmarked lines flow together; the ASCII form drops
// the marks and keeps the line ends. So "~~" with one line end gives two line ends in the first
// form and one in the second. Byte 26 stops the conversion at once, even in the middle of a line,
// and no line end is added for the line cut off.
TEST(Convert_Report_Text, HardBreaksAndLineEndsInBothForms) {
    struct Case {
        const char* what;
        std::string work, word_processor, ascii;
    };
    const Case cases[] = {
        {"a paragraph joined after a hard break", "abc~\r\ndef \r\nghi~\r\n", "abc\r\ndef ghi\r\n",
         "abc\r\ndef \r\nghi\r\n"},
        {"a line of two marks", "~~\r\n", "\r\n\r\n", "\r\n"},
        {"two marks inside a line", "one~two~\r\n", "one\r\ntwo\r\n", "onetwo\r\n"},
        {"a piece without space or mark joins the next line", "ab\r\ncd~\r\n", "abcd\r\n",
         "ab\r\ncd\r\n"},
        {"tabs, form feeds and control bytes are dropped",
         "a\tb\fc" + Bytes({0, 1, 7, 27, 31, 127}) + "d~\r\n", "abcd\r\n", "abcd\r\n"},
        {"box drawing and other high bytes are dropped",
         "x" + Bytes({155, 176, 179, 196, 205, 219, 236, 251, 255}) + "y~\r\n", "xy\r\n", "xy\r\n"},
        {"space through } are kept", " !AZaz{|}~\r\n", " !AZaz{|}\r\n", " !AZaz{|}\r\n"},
        {"a byte 26 ends the file", "abc~\r\n" + Bytes({26}) + "def~\r\n", "abc\r\n", "abc\r\n"},
        {"a byte 26 inside a line", "ab" + Bytes({26}) + "cd~\r\n", "ab", "ab"},
        {"nothing is added at the end", "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        // All the rows share the same two checks, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert_Report_Text(c.work, Report_Form::Word_Processor), c.word_processor);
        EXPECT_EQ(Convert_Report_Text(c.work, Report_Form::Ascii), c.ascii);
    }
}

TEST(Convert_Report_Text, AccentedLettersReachTheFileInUtf8) {
    // "José Muñoz" as the screen stores it: é is 130, ñ is 164.
    const std::string work = "Jos" + Bytes({130}) + " Mu" + Bytes({164}) + "oz~\r\n";
    EXPECT_EQ(Convert_Report_Text(work, Report_Form::Word_Processor), "Jos\u00e9 Mu\u00f1oz\r\n");
    EXPECT_EQ(Convert_Report_Text(work, Report_Form::Ascii), "Jos\u00e9 Mu\u00f1oz\r\n");
    // Without a mark or a line end in the input, the five letters must come out alone, in the
    // order given.
    EXPECT_EQ(Convert_Report_Text(Bytes({128, 129, 154, 165, 225}), Report_Form::Ascii),
              "\u00c7\u00fc\u00dc\u00d1\u00df");
    // "Size 5 µm, angle α, sum Σ": the Greek letters and the other letters
    // above the accented ones are letters too.
    const std::string greek = "Size 5 " + Bytes({230}) + "m, angle " + Bytes({224}) + ", sum " +
                              Bytes({228}) + Bytes({159, 166, 167, 252}) + "~\r\n";
    // One marked line with its own line end gives a single line end in either form, so one
    // expected text serves both.
    for (const Report_Form form : {Report_Form::Word_Processor, Report_Form::Ascii})
        EXPECT_EQ(Convert_Report_Text(greek, form),
                  "Size 5 \u00b5m, angle \u03b1, sum \u03a3\u0192\u00aa\u00ba\u207f\r\n");
}

TEST(Convert_Report_Text, NoOtherByteAbove126ReachesTheFile) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int b = 127; b <= 255; ++b) {
        // Letters are left to the test above. A byte that Cp437_Is_Letter newly accepts is no
        // longer checked here, so it needs a case of its own there.
        if (Cp437_Is_Letter(static_cast<uint8_t>(b))) continue;
        EXPECT_EQ(Convert_Report_Text(Bytes({b}), Report_Form::Word_Processor), "") << b;
        EXPECT_EQ(Convert_Report_Text(Bytes({b}), Report_Form::Ascii), "") << b;
    }
}

// Cleaning drops spaces, commas, quotes, "?" and "*" but keeps the case of letters. The work name
// replaces only the last extension of the file name: "a.tar.gz" becomes "a.tar.TMP", a dot in a
// directory such as "j.doe" does not count, and the leading dot of ".profile" starts no extension.
TEST(Destination_Names, CleaningAndTheWorkFileName) {
    struct Case {
        const char* typed;
        const char* report;
        const char* work;
    };
    const Case cases[] = {
        {" smith.doc ", "smith.doc", "smith.TMP"},
        {"SMITH.DOC", "SMITH.DOC", "SMITH.TMP"},
        {"/home/ann/Smith.Doc", "/home/ann/Smith.Doc", "/home/ann/Smith.TMP"},
        {"my report,v2?.doc", "myreportv2.doc", "myreportv2.TMP"},
        {"\"a*b\".doc", "ab.doc", "ab.TMP"},
        {"smith", "smith", "smith.TMP"},
        {"smith.", "smith.", "smith.TMP"},
        {"/home/j.doe/r.doc", "/home/j.doe/r.doc", "/home/j.doe/r.TMP"},
        {"/home/j.doe/report", "/home/j.doe/report", "/home/j.doe/report.TMP"},
        {"../v1.2/a.tar.gz", "../v1.2/a.tar.gz", "../v1.2/a.tar.TMP"},
        {"/home/ann/.profile", "/home/ann/.profile", "/home/ann/.profile.TMP"},
        {"X.TMP", "X.TMP", "X.TMP"},  // the free name is chosen on creation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string report = Clean_Path(c.typed);
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(Work_File_Candidate(report, 0), c.work);
    }
    // Candidate 0 is the plain name; a higher number goes before the extension, so 2 gives
    // "r-2.TMP".
    EXPECT_EQ(Work_File_Candidate("/home/j.doe/r.doc", 2), "/home/j.doe/r-2.TMP");
}

// A bare name gives "." and a file in the root gives "/", so the result is never an empty string
// in these cases.
TEST(Destination_Names, DirectoryOfThePath) {
    EXPECT_EQ(Directory_Of("smith.doc"), ".");
    EXPECT_EQ(Directory_Of("/smith.doc"), "/");
    EXPECT_EQ(Directory_Of("/home/j.doe/r.doc"), "/home/j.doe");
    EXPECT_EQ(Directory_Of("wp/r.doc"), "wp");
}

TEST(Destination_Names, ALeadingTildeIsTheHomeDirectory) {
    const char* saved = std::getenv("HOME");
    // Copied before HOME is changed, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string old = saved ? saved : "";
    ::setenv("HOME", "/home/ann/", 1);
    // HOME was set with a slash at its end, yet only one may stand in the result. These checks are
    // EXPECT, not ASSERT, so that a failure still goes on to the restoring of HOME below.
    EXPECT_EQ(Expand_Home("~/wp/smith.doc"), "/home/ann/wp/smith.doc");
    // A tilde counts only as the first character and with a slash after it; otherwise the path
    // stays as typed.
    EXPECT_EQ(Expand_Home("a~/smith.doc"), "a~/smith.doc");
    EXPECT_EQ(Expand_Home("~smith.doc"), "~smith.doc");
    EXPECT_EQ(File_System_Path("~/Jos" + Bytes({130}) + ".doc"), "/home/ann/Jos\u00e9.doc");
    if (saved)
        ::setenv("HOME", old.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// Creation tries the candidates in turn and passes over names that exist and the report's own
// name. For "X.TMP" candidate 0 is the report itself, so "X-1.TMP" is taken even when no "X.TMP"
// is there yet.
TEST_F(Destination, TheWorkFileIsNeverTheReportNorAnExistingFile) {
    struct Case {
        const char* report;
        std::vector<const char*> existing;
        const char* work;
    };
    const Case cases[] = {
        {"r.doc", {}, "r.TMP"},
        {"r.doc", {"r.TMP"}, "r-1.TMP"},
        {"r.doc", {"r.TMP", "r-1.TMP"}, "r-2.TMP"},
        {"X.TMP", {}, "X-1.TMP"},
        {"X.TMP", {"X.TMP"}, "X-1.TMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Every row starts from an empty directory, so that files of an earlier row cannot count
        // as existing.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        for (const char* name : c.existing) Write(Path(name), "keep");
        std::string chosen;
        const int fd = Create_Beside(Path(c.report), 0600, chosen);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(chosen, Path(c.work));
        for (const char* name : c.existing) EXPECT_EQ(Read(Path(name)), "keep") << name;
        // Forgetting the file also removes it from the disk, which the next check relies on.
        Forget_Temporary_File(chosen);
        EXPECT_FALSE(std::filesystem::exists(chosen));
    }
}

TEST_F(Destination, AnEmptyNameCancels) {
    console.Push(keys::Enter);
    EXPECT_FALSE(Ask_Destination(to));
    EXPECT_EQ(to.report_path, "");
    EXPECT_TRUE(Files().empty());
}

TEST_F(Destination, TheDialogScreen) {
    console.Push(keys::Enter);
    Ask_Destination(to);
    // The first recorded screen is the dialog as it stood before the Enter was acted on.
    const Screen_Model& s = console.Recorded().at(0);
    // Codes 218 and 217 are the top left and bottom right corners of a CP437 box, so the frame
    // runs from column 1, row 2 to column 80, row 11.
    EXPECT_EQ(s.At(1, 2).ch, 218);
    EXPECT_EQ(s.At(80, 11).ch, 217);
    EXPECT_NE(s.Text(3).find(" ** DRIVE, FILE LOCATION & FILE NAME  ** "), std::string::npos);
    EXPECT_NE(s.Text(5).find("Path File Name Examples"), std::string::npos);
    EXPECT_NE(s.Text(6).find("====="), std::string::npos);
    EXPECT_NE(s.Text(8).find("~/smith.doc"), std::string::npos);
    EXPECT_NE(s.Text(10).find("/home/ann/wp/1996/smith.doc"), std::string::npos);
    EXPECT_NE(s.Text(14).find(" PATH FILE NAME => "), std::string::npos);
    EXPECT_NE(s.Text(24).find("Press <Enter> to Return to the Menu or Proceed with Writing"),
              std::string::npos);
    EXPECT_EQ(s.At(40, 24).attr, Make_Attr(White, Black));
    EXPECT_EQ(s.At(40, 3).attr, Make_Attr(White, Blue));
}

TEST_F(Destination, TheTypedNameKeepsItsLettersAndLosesItsSpaces) {
    Enter_Path(" " + dir + "/Smith Report.Doc ");
    ASSERT_TRUE(Ask_Destination(to));
    EXPECT_EQ(to.report_path, Path("SmithReport.Doc"));
    EXPECT_EQ(to.work_path, Path("SmithReport.TMP"));
    EXPECT_TRUE(Files().empty());  // the dialog creates nothing
}

// A file system with 40,000 bytes free on the first question and one byte
// more on every later one.
std::string g_asked_directory;
// The count outlives a test, so the test that uses it sets it back to 0 before asking.
int g_free_space_questions = 0;
std::optional<unsigned long long> Filling_Up_Then_Freed(const std::string& directory) {
    g_asked_directory = directory;
    // The two answers lie on either side of the limit: exactly 40,000 free bytes are refused and
    // 40,001 are enough.
    return g_free_space_questions++ == 0 ? 40000 : 40001;
}

TEST_F(Destination, AnAlmostFullFileSystemSendsBackToTheDialogWithTheName) {
    Set_Free_Space_Query(Filling_Up_Then_Freed);
    g_free_space_questions = 0;
    Enter_Path(Path("r.doc"));
    console.Push(keys::Enter, 6000);  // after the message; the field still holds the name
    ASSERT_TRUE(Ask_Destination(to));
    EXPECT_EQ(g_free_space_questions, 2);
    EXPECT_EQ(g_asked_directory, dir);
    EXPECT_TRUE(Was_Shown(" Drive Almost Full!.. Change Drive or Disk. "));
    EXPECT_GE(console.Clock_Ms(), 4900);
    EXPECT_EQ(to.report_path, Path("r.doc"));
}

TEST_F(Destination, AnUnknownFreeSpaceIsLeftToTheCreationOfTheFile) {
    Enter_Path(Path("no/such/dir/r.doc"));
    ASSERT_TRUE(Ask_Destination(to));
    EXPECT_FALSE(Was_Shown("Drive Almost Full"));
}

// Answering N leads back to the dialog rather than cancelling. The Y only gives consent: the
// dialog itself writes nothing, so the old contents must still be there at the end.
TEST_F(Destination, AnExistingFileIsOverwrittenOnlyAfterYes) {
    Write(Path("r.doc"), "earlier");
    Enter_Path(Path("r.doc"));
    console.Type("N");
    console.Push(keys::Enter);  // the dialog again, the name still in the field
    console.Type("Y");
    ASSERT_TRUE(Ask_Destination(to));
    EXPECT_TRUE(Was_Shown(" OVERWRITE THIS FILE? "));
    EXPECT_EQ(to.report_path, Path("r.doc"));
    EXPECT_EQ(Read(Path("r.doc")), "earlier");
}

// Tab completion over a directory of known names.
TEST_F(Destination, PathCompletionLikeAShell) {
    for (const char* name : {"smith.doc", "smith.txt", "jones.doc", ".hidden", "Smart.doc"})
        Write(Path(name), "x");
    std::filesystem::create_directory(Path("wp"));
    Write(Path("wp/ann.doc"), "x");
    Write(Path("Jos\xc3\xa9.doc"), "x");  // José.doc on disk, in UTF-8
    struct Case {
        std::string typed, completed;
        std::vector<std::string> choices;
    };
    // The completed path keeps its directory, while the choices are bare names in byte order,
    // capitals first. Several matches complete as far as they agree: "smi" becomes "smith."
    // because "smith.doc" and "smith.txt" part after the dot. A directory gets a slash, so the
    // next completion looks inside it. Without a match the typed path comes back unchanged.
    const Case cases[] = {
        {Path(""),
         Path(""),
         {"Jos\x82.doc", "Smart.doc", "jones.doc", "smith.doc", "smith.txt", "wp/"}},
        {Path("jon"), Path("jones.doc"), {"jones.doc"}},
        {Path("smi"), Path("smith."), {"smith.doc", "smith.txt"}},
        {Path("S"), Path("Smart.doc"), {"Smart.doc"}},  // case-sensitive, as Linux names are
        {Path("w"), Path("wp/"), {"wp/"}},
        {Path("wp/"), Path("wp/ann.doc"), {"ann.doc"}},
        {Path("."), Path(".hidden"), {".hidden"}},  // dot names only when typed
        {Path("x"), Path("x"), {}},
        {Path("none/x"), Path("none/x"), {}},
        {Path("Jos"), Path("Jos\x82.doc"), {"Jos\x82.doc"}},  // é as the screen has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Path_Completion got = Complete_Path(c.typed);
        EXPECT_EQ(got.completed, c.completed);
        EXPECT_EQ(got.choices, c.choices);
    }
}

TEST_F(Destination, TabCompletesInTheDialogAndASecondTabListsTheChoices) {
    for (const char* name : {"smith.doc", "smith.txt", "jones.doc"}) Write(Path(name), "x");
    console.Type(Path("jon"));
    console.Push(keys::Tab);  // one choice: completed
    console.Push(keys::Enter);
    console.Type("Y");  // it exists: overwrite
    ASSERT_TRUE(Ask_Destination(to));
    EXPECT_EQ(to.report_path, Path("jones.doc"));

    Fresh_Console();
    console.Type(Path("smith"));
    console.Push(keys::Tab);  // "smith." is common to both
    console.Push(keys::Tab);  // the second Tab in a row lists them
    console.Type("t");
    console.Push(keys::Tab);  // "smith.txt"
    console.Type("x");
    console.Push(keys::Tab);  // nothing starts so: a tone
    // Takes the "x" off again, so the last screen must show "smith.txt".
    console.Push(keys::Backspace);
    console.Push(keys::Right_Button);
    EXPECT_FALSE(Ask_Destination(to));  // the right button leaves with nothing
    // The list stands in the box in place of the examples, one choice a row.
    const Screen_Model* listed = console.Find_Recorded(" smith.txt ");
    ASSERT_NE(listed, nullptr);
    // Thirteen characters are the box's left edge (0xB3), a space, the nine of the name and two
    // blanks, which shows that nothing of the examples is left behind the name.
    EXPECT_EQ(listed->Text(5).substr(0, 13), "\xb3 smith.doc  ");
    EXPECT_EQ(listed->Text(6).substr(0, 13), "\xb3 smith.txt  ");
    EXPECT_EQ(listed->Text(5).find("Path File Name Examples"), std::string::npos);
    EXPECT_NE(listed->Text(14).find(Path("smith.")), std::string::npos);
    // The last line shown: the second completion.
    EXPECT_NE(console.Recorded().back().Text(14).find(Path("smith.txt")), std::string::npos);
    // Only the Tab after "smith.txtx" sounds; completing a name in part and listing the choices
    // are silent.
    EXPECT_EQ(console.Tones().size(), 1u);
}

}  // namespace
}  // namespace qm
