// Tests defined by files, as a user meets them: their rows in the menus,
// their forms typed from keys on the scripted console, their reports, the
// examples, --list-tests, and a case whose test is no longer defined.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "case/live_edits.h"
#include "definitions/catalogue.h"
#include "definitions/definition_reader.h"
#include "entry/defined_form.h"
#include "report/compose.h"
#include "shell/commands.h"
#include "shell/defined_menu.h"
#include "storage/case_file.h"
#include "support/run_command.h"
#include "support/score_form_journey.h"
#include "text/text_output.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const std::string Shipped_Folder = QM_SOURCE_DIR "/definitions";

class Defined_Tests_Journey : public test::Score_Form_Journey {
  protected:
    void SetUp() override {
        Score_Form_Journey::SetUp();
        Use_Definition_Folders({Shipped_Folder});
    }
    void TearDown() override {
        Use_Definition_Folders({});
        Score_Form_Journey::TearDown();
    }
    // The sub pick of the defined test's row in its pick.
    static int Sub_Pick_Of(int main_pick, const std::string& name) {
        int built_in = 0;
        for (const Menu_Row& row : Main_Menu_Rows())
            if (row.main_pick == main_pick && !row.text.starts_with('\\')) ++built_in;
        const Defined_Rows rows = Defined_Rows_Of(The_Catalogue(), main_pick);
        for (size_t i = 0; i < rows.shown.size(); ++i)
            if (rows.shown[i]->name == name) return built_in + 1 + static_cast<int>(i);
        return 0;
    }
    static std::string Report() {
        Memory_Output out;
        Compose_Report(The_Case(), out);
        return out.Bytes();
    }
};

// The form's screens hold their labels and fields on the screen, between
// the title rows and the page row, with no two on one cell, and every
// score's fields once.
void Expect_Form_Fits(const Test_Definition& d) {
    SCOPED_TRACE(d.name);
    const std::vector<Defined_Page> pages = Layout_Defined_Form(d);
    size_t fields = 0;
    for (const Defined_Page& page : pages) {
        std::set<std::pair<int, int>> taken;
        const auto take = [&](int x, int y, size_t width, const std::string& what) {
            EXPECT_GE(y, Defined_First_Row) << what;
            EXPECT_LE(y, Defined_Last_Row) << what;
            EXPECT_GE(x, 1) << what;
            EXPECT_LE(x + static_cast<int>(width) - 1, Screen_Cols) << what;
            for (int i = 0; i < static_cast<int>(width); ++i)
                EXPECT_TRUE(taken.insert({x + i, y}).second) << what << " overlaps at " << x + i;
        };
        for (const Defined_Label& l : page.labels) take(l.x, l.y, l.text.size(), l.text);
        for (const Defined_Field& f : page.fields) take(f.x, f.y, 3, "a field");
        EXPECT_LE(page.fields.size(), 100u);
        fields += page.fields.size();
    }
    size_t wanted = 0;
    for (const Defined_Score* s : d.Scores()) wanted += s->confidence ? 3 : 1;
    EXPECT_EQ(fields, wanted);
}

TEST_F(Defined_Tests_Journey, EveryShippedFormFitsTheScreenAndShowsOnIt) {
    for (const Test_Definition& d : The_Catalogue().tests) {
        Expect_Form_Fits(d);
        // Shown through the scripted console: every screen, each turned
        // to with PgDn, ended with F10 on the last.
        const size_t pages = Layout_Defined_Form(d).size();
        for (size_t p = 1; p < pages; ++p) console.Push(keys::PgDn);
        console.Push(keys::F10);
        Run_Defined_Form(d, The_Case());
        EXPECT_NE(console.Find_Recorded(" **** " + d.name + " DATA INPUT **** "), nullptr);
        if (pages > 1) {
            const std::string last =
                " Screen " + std::to_string(pages) + " of " + std::to_string(pages);
            EXPECT_NE(console.Find_Recorded(last), nullptr) << d.name;
        }
        // Nothing typed, nothing kept.
        EXPECT_TRUE(The_Case().defined_tests.empty()) << d.name;
    }
}

// The largest a definition may be: the most scores, every name as long as
// it may be, each score with a range; groups of every size, and all in one
// group (which goes on over columns and screens).
TEST_F(Defined_Tests_Journey, TheLargestDefinitionStillFits) {
    for (const bool one_group : {false, true}) {
        Test_Definition d;
        d.name = "Widest";
        const std::string longest(Longest_Score_Name, 'W');
        size_t made = 0;
        for (size_t size = 1; made < Most_Scores; ++size) {
            Score_Group g{longest, {}, {}};
            for (size_t i = 0; i < (one_group ? Most_Scores : size) && made < Most_Scores;
                 ++i, ++made) {
                Defined_Score s;
                s.key = "s" + std::to_string(made);
                s.name = longest;
                s.low = 40;
                s.high = 160;
                s.confidence = true;
                g.scores.push_back(s);
            }
            d.groups.push_back(g);
        }
        Expect_Form_Fits(d);
    }
}

TEST_F(Defined_Tests_Journey, AWiscVTypedFromTheMenuReachesTheCaseAndTheReport) {
    The_Case().id.first_name = "Maya";
    The_Case().id.sex = "F";
    const int sub = Sub_Pick_Of(2, "WISC-V");
    ASSERT_GT(sub, 0);
    // Similarities 12, Vocabulary 9; on the second screen the General
    // Ability Index 110 with its range 104 to 115 (the fields after it, by
    // Enter and Tab); back to the first, F10.
    console.Type("12");
    console.Push(keys::Down);
    console.Type("9");
    console.Push(keys::PgDn);
    console.Type("110");
    console.Push(keys::Enter);
    console.Type("104");
    console.Push(keys::Tab);
    console.Type("115");
    console.Push(keys::PgUp);
    console.Push(keys::F10);
    Run_Command(2, sub);

    const Defined_Test_Scores* t = Find_Defined(The_Case().defined_tests, "WISC-V", "5");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->given);
    const std::vector<Defined_Value> expected = {
        {"similarities", 12}, {"vocabulary", 9}, {"gai", 110, 104, 115}};
    EXPECT_EQ(t->values, expected);

    const std::string report = Report();
    EXPECT_NE(report.find("Wechsler Intelligence Scale for Children, Fifth Edition (WISC-V)~"),
              std::string::npos);
    EXPECT_NE(report.find(" Similarities ................   12    75  above average~"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(" General Ability Index .......  110    75  104-115  above average~"),
              std::string::npos)
        << report;
}

TEST_F(Defined_Tests_Journey, UpAndDownGoRowByRowAndKeepToARangesField) {
    // The Beery: three scores, each with its range's low and high fields.
    const Test_Definition& beery = *The_Catalogue().Find("Beery VMI", "6");
    const Defined_Page page = Layout_Defined_Form(beery).at(0);
    ASSERT_EQ(page.fields.size(), 9u);
    // Score, low, high of VMI (1-3), Visual Perception (4-6), Motor (7-9).
    console.Push(keys::Down);  // 4: the next row's score
    console.Type("90");
    console.Push(keys::Enter);  // 5: its low
    console.Type("85");
    console.Push(keys::Down);  // 8: the next row's low
    console.Type("70");
    console.Push(keys::Up);  // 5
    console.Push(keys::Up);  // 2: the first row's low
    console.Type("80");
    console.Push(keys::Up);   // 8: round to the last row's low
    console.Push(keys::Tab);  // 9
    console.Type("75");
    console.Push(keys::F10);
    Run_Defined_Form(beery, The_Case());
    const Defined_Test_Scores* t = Find_Defined(The_Case().defined_tests, "Beery VMI", "6");
    ASSERT_NE(t, nullptr);
    const std::vector<Defined_Value> expected = {
        {"vmi", 0, 80, 0}, {"visual_perception", 90, 85, 0}, {"motor_coordination", 0, 70, 75}};
    EXPECT_EQ(t->values, expected);
}

std::vector<Case_Record> g_taken;

TEST_F(Defined_Tests_Journey, TheScoreBeingTypedIsTakenByTheAutosave) {
    g_taken.clear();
    Set_Input_Watch({[] { g_taken.push_back(Live_Case()); }, nullptr});
    // Visual-Motor Integration 104 typed and the form left with Esc, which
    // drops the typing; while it was open the autosave had it.
    console.Type("104");
    console.Push(keys::Esc, Idle_Ms + 1);
    Run_Defined_Form(*The_Catalogue().Find("Beery VMI", "6"), The_Case());
    Set_Input_Watch({});
    ASSERT_EQ(g_taken.size(), 1u);
    const Defined_Test_Scores* t = Find_Defined(g_taken[0].defined_tests, "Beery VMI", "6");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Value_Of("vmi")->score, 104);
    EXPECT_TRUE(The_Case().defined_tests.empty());
}

TEST_F(Defined_Tests_Journey, AStudentOutsideTheTestsAgesIsToldOnTheForm) {
    const Test_Definition& wisc = *The_Catalogue().Find("WISC-V", "5");
    The_Case().id.birth_date = 30000;  // any date: the age is what counts
    for (const auto& [age, told] : std::vector<std::pair<std::string, bool>>{
             {"5-11", true}, {"6-0", false}, {"16-11", false}, {"17-0", true}}) {
        The_Case().id.age = age;
        console.Push(keys::F10);
        Run_Defined_Form(wisc, The_Case());
        const std::string row = Screen().Text(3);
        EXPECT_EQ(row.find(":  The Student Is " + age + " ") != std::string::npos, told) << age;
        EXPECT_NE(row.find(" Ages 6-0 to 16-11"), std::string::npos) << age;
    }
}

TEST_F(Defined_Tests_Journey, OnlyASupplementaryScoreLeavesTheTestNotGiven) {
    // The Beery's Visual Perception does not count: with it alone the test
    // is not given, and its score is kept.  Down goes to the next row's
    // score, past the range of the row.
    console.Push(keys::Down);
    console.Type("95");
    console.Push(keys::F10);
    Run_Command(5, Sub_Pick_Of(5, "Beery VMI"));
    const Defined_Test_Scores* t = Find_Defined(The_Case().defined_tests, "Beery VMI", "6");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->given);
    ASSERT_NE(t->Value_Of("visual_perception"), nullptr);
    EXPECT_EQ(t->Value_Of("visual_perception")->score, 95);
    EXPECT_EQ(Report().find("Beery"), std::string::npos);
}

TEST_F(Defined_Tests_Journey, TheRowsComeAfterTheBuiltInRowsWhichStayWhereTheyWere) {
    const std::vector<std::string> texts = Main_Menu_Texts(The_Catalogue());
    std::vector<std::string> built_in;
    for (const Menu_Row& row : Main_Menu_Rows()) built_in.emplace_back(row.text);
    // The built-in rows in their order, each pick's followed by its tests.
    std::vector<std::string> without;
    for (const std::string& t : texts)
        if (std::find(built_in.begin(), built_in.end(), t) != built_in.end()) without.push_back(t);
    EXPECT_EQ(without, built_in);
    for (int pick = 2; pick <= 5; ++pick) {
        const Defined_Rows rows = Defined_Rows_Of(The_Catalogue(), pick);
        EXPECT_FALSE(rows.rows.empty()) << pick;
        EXPECT_TRUE(rows.more.empty()) << pick;
    }
    // In the look of the built-in rows, each with the first letter no row
    // above has as its hot letter: WAIS-IV takes V, so WISC-V has none left.
    const Defined_Rows intelligence = Defined_Rows_Of(The_Catalogue(), 2);
    const std::vector<std::string> expected = {"  wais-iV      ", "  wisc-v       ",
                                               "  wJ iv cog    ", "  wppsi-iv     "};
    EXPECT_EQ(intelligence.rows, expected);
}

TEST_F(Defined_Tests_Journey, ATooLongListEndsInMoreWhichListsTheRest) {
    const fs::path user = fs::temp_directory_path() / ("qm-more-" + std::to_string(::getpid()));
    fs::create_directories(user);
    for (int i = 1; i <= 8; ++i) {
        std::ofstream(user / ("district-" + std::to_string(i) + ".toml"))
            << "name = \"District " << i << "\"\nedition = \"1\"\ntitle = \"District Test " << i
            << "\"\nkind = \"intelligence\"\nages = \"5-0 to 12-11\"\nmetric = "
               "\"standard\"\n[[group]]\nname = \"Scores\"\nscores = [\"Total\"]\n";
    }
    Use_Definition_Folders({Shipped_Folder, user.string()});
    const Defined_Rows rows = Defined_Rows_Of(The_Catalogue(), 2);
    // Twelve built-in rows; the list holds eighteen.
    ASSERT_EQ(rows.rows.size(), 6u);
    EXPECT_EQ(rows.rows.back(), "  More...      ");
    EXPECT_EQ(rows.shown.size(), 5u);
    EXPECT_EQ(rows.shown.size() + rows.more.size(), 12u);

    // "More..." opens the list; the second test of it is chosen.
    const std::string second = rows.more[1]->name;
    console.Push(keys::Down);
    console.Push(keys::Enter);
    console.Push(keys::F10);
    Run_Command(2, 12 + 6);
    EXPECT_NE(console.Find_Recorded(" More Tests "), nullptr);
    EXPECT_NE(console.Find_Recorded(" **** " + second + " DATA INPUT **** "), nullptr);
    fs::remove_all(user);
}

TEST_F(Defined_Tests_Journey, OpeningACaseWhoseTestIsGoneTellsOfItAndKeepsItsScores) {
    The_Case().defined_tests.push_back({"WISC-VI", "6", true, {{"speed", 88}}});
    The_Case().defined_tests.push_back({"WISC-V", "5", true, {{"coding", 6}}});
    const Case_Record before = The_Case();
    console.Push(keys::Enter);
    Warn_Of_Undefined_Tests();
    EXPECT_NE(console.Find_Recorded(" WISC-VI edition 6 "), nullptr);
    EXPECT_EQ(console.Find_Recorded(" WISC-V edition 5 "), nullptr);
    EXPECT_EQ(The_Case(), before);
    // A case whose tests are all defined is told nothing.
    The_Case().defined_tests.erase(The_Case().defined_tests.begin());
    const size_t screens = console.Recorded().size();
    Warn_Of_Undefined_Tests();
    EXPECT_EQ(console.Recorded().size(), screens);
}

TEST_F(Defined_Tests_Journey, ARefusedDefinitionIsToldOnTheScreenWithItsLine) {
    const fs::path user = fs::temp_directory_path() / ("qm-refused-" + std::to_string(::getpid()));
    fs::create_directories(user);
    std::ofstream(user / "bad.toml") << "name = \"Bad\"\nedition = \"1\"\ntitle = \"Bad\"\n"
                                        "kind = \"reading\"\n";
    Use_Definition_Folders({Shipped_Folder, user.string()});
    console.Push(keys::Enter);
    Tell_Refused_Definitions();
    EXPECT_NE(console.Find_Recorded((user / "bad.toml").string() + ":4: kind \"reading\""),
              nullptr);
    fs::remove_all(user);
    // With every file read, nothing is told.
    Use_Definition_Folders({Shipped_Folder});
    const size_t screens = console.Recorded().size();
    Tell_Refused_Definitions();
    EXPECT_EQ(console.Recorded().size(), screens);
}

// ---- The program ------------------------------------------------------------

struct Program_Run {
    int exit_code;
    std::string out;
};

Program_Run Run_Program(const std::string& arguments, const std::string& config) {
    const test::Command_Result r =
        test::Run_Command("XDG_CONFIG_HOME='" + config + "' " + std::string(QM_BINARY) + " " +
                          arguments + " 2>&1 </dev/null");
    return {r.exit_code, r.out};
}

class Defined_Tests_Program : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qm-defined-" + std::to_string(::getpid()));
        fs::create_directories(dir / "quillmark" / "tests");
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(Defined_Tests_Program, ListTestsNamesEachTestsFileAndTheUsersOwn) {
    std::ofstream(dir / "quillmark" / "tests" / "wisc-v.toml")
        << Read(QM_SOURCE_DIR "/definitions/wisc-v.toml");
    std::ofstream(dir / "quillmark" / "tests" / "broken.toml") << "name = \"Broken\"\n";
    const Program_Run r = Run_Program("--list-tests", dir.string());
    EXPECT_EQ(r.exit_code, 1);
    const std::string user_wisc = (dir / "quillmark" / "tests" / "wisc-v.toml").string();
    EXPECT_NE(
        r.out.find("WISC-V (edition 5, intelligence, ages 6-0 to 16-11): " + user_wisc + "\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("BASC-3 PRS (edition 3, behaviour, ages 2-0 to 21-11): "),
              std::string::npos);
    EXPECT_NE(r.out.find("quillmark: " + (dir / "quillmark" / "tests" / "broken.toml").string() +
                         ":1: the test gives no edition\n"),
              std::string::npos)
        << r.out;
}

TEST_F(Defined_Tests_Program, TheExamplesGiveTheirReports) {
    const std::pair<const char*, const char*> examples[] = {
        {"wisc-v.qmcase", " Full Scale IQ ...............   95    37   90-100  average"},
        {"basc-3.qmcase", " Hyperactivity ...............   72    99  clinically significant"},
    };
    for (const auto& [file, line] : examples) {
        const fs::path out = dir / (std::string(file) + ".txt");
        const Program_Run r = Run_Program(std::string("--report '") + QM_SOURCE_DIR + "/examples/" +
                                              file + "' --output '" + out.string() + "'",
                                          dir.string());
        EXPECT_EQ(r.exit_code, 0) << r.out;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(Read(out).find(line), std::string::npos) << file;
    }
}

TEST_F(Defined_Tests_Program, ACaseWhoseTestIsNoLongerDefinedStillOpensAndReports) {
    Case_Record c;
    c.id.first_name = "Maya";
    c.defined_tests.push_back({"WISC-VI", "6", true, {{"working_memory", 97, 90, 104}}});
    const fs::path file = dir / "case.qmcase";
    std::ofstream(file) << Case_File_Text(c);
    const fs::path out = dir / "report.txt";
    const Program_Run r = Run_Program(
        "--report '" + file.string() + "' --output '" + out.string() + "'", dir.string());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "quillmark: warning: " + file.string() +
                         ": WISC-VI edition 6 is not defined any more; its scores are reported as "
                         "entered\n");
    const std::string report = Read(out);
    EXPECT_NE(report.find("WISC-VI, edition 6\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find(" Working memory ..............   97   range 90-104\r\n"),
              std::string::npos)
        << report;
    // Opened again, its scores are all there.
    Case_Record read;
    std::string message;
    ASSERT_TRUE(Read_Case_File(file.string(), read, message)) << message;
    EXPECT_EQ(read.defined_tests, c.defined_tests);
}

}  // namespace
}  // namespace qm
