/*
 * Checks how a test definition in TOML is read and how directories of such files become a
 * catalogue. The reader tests start from one sound text and spoil a single place in it, then
 * compare the exact problem line. The catalogue tests write variants of the same text into
 * temporary directories and load them. The last test loads the definitions in the source tree, so
 * a mistake in one of those files fails here too.
 */
#include "definitions/definition_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "definitions/catalogue.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// A sound definition; the cases below spoil one line of it.
const std::string Sound = R"(name = "Test-X"
edition = "2"
title = "A Test of Everything"
kind = "achievement"
ages = "5-0 to 18-11"
metric = "standard"

[[group]]
name = "Reading"
scores = ["Word Reading", {name = "Comprehension", low = 40, high = 150}]

[[group]]
name = "Composites"
composite = true
confidence = true
scores = [{name = "Total", key = "total", counts = false}]

[[frame]]
score = "total"
text = "<name> earned {S} ({P} percentile, {D}, range {R})."
)";

// Changes only the first place where the text occurs. If it isn't found, the failure names it and
// the text comes back unchanged, so a later edit of the sound definition can't quietly turn a bad
// case into a good one.
std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
    std::string out = text;
    const size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) out.replace(at, from.size(), to);
    return out;
}

TEST(Definition_Reader, ASoundDefinitionIsReadWhole) {
    Test_Definition d;
    std::string problem;
    ASSERT_TRUE(Read_Definition(Sound, "x.toml", d, problem)) << problem;
    EXPECT_EQ(d.name, "Test-X");
    // The definition gives no menu text, so the name serves.
    EXPECT_EQ(d.menu, "Test-X");
    EXPECT_EQ(d.kind, Test_Kind::Achievement);
    // Ages are held in months: 5-0 is 60, and 18-11 is 18 * 12 + 11 = 227.
    EXPECT_EQ(d.youngest, 60);
    EXPECT_EQ(d.oldest, 18 * 12 + 11);
    // The scores of both groups in one list, in file order: Word Reading, Comprehension, Total.
    const auto scores = d.Scores();
    ASSERT_EQ(scores.size(), 3u);
    // Given only as a name, this score gets its key from it, in lower case with '_' for the space,
    // and its range 40 to 160 from the standard metric.
    EXPECT_EQ(scores[0]->key, "word_reading");
    EXPECT_EQ(scores[0]->low, 40);
    EXPECT_EQ(scores[0]->high, 160);
    EXPECT_EQ(scores[1]->high, 150);
    // The composite and confidence settings stand on the group and reach its score from there.
    EXPECT_TRUE(scores[2]->composite);
    EXPECT_TRUE(scores[2]->confidence);
    EXPECT_FALSE(scores[2]->counts);
    EXPECT_TRUE(scores[0]->counts);
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.frames[0].score, "total");
}

struct Bad_Case {
    const char* what;
    std::string text;
    const char* problem;  // the whole line expected
};

const Bad_Case Bad_Cases[] = {
    {"not TOML", Replaced(Sound, "edition = \"2\"", "edition = \"2"),
     "x.toml:2: not TOML: Error while parsing string: unescaped control characters other "
     "than TAB (U+0009) are explicitly prohibited"},
    {"an unknown key",
     Replaced(Sound, "metric = \"standard\"", "metric = \"standard\"\ncolour = 3"),
     "x.toml:7: \"colour\" is not a key of a test"},
    {"no name", Replaced(Sound, "name = \"Test-X\"\n", ""), "x.toml:1: the test gives no name"},
    {"a name too long", Replaced(Sound, "\"Test-X\"", "\"Test of Very Many Things\""),
     "x.toml:1: \"name\" is longer than 20 characters"},
    {"an unknown kind", Replaced(Sound, "\"achievement\"", "\"reading\""),
     "x.toml:4: kind \"reading\" is not intelligence, achievement, behaviour or motor"},
    {"an unknown metric", Replaced(Sound, "metric = \"standard\"", "metric = \"stanine\""),
     "x.toml:6: metric \"stanine\" is not standard, scaled, T, percentile or v-scale"},
    {"ages that are no range", Replaced(Sound, "5-0 to 18-11", "5 to 18"),
     "x.toml:5: ages \"5 to 18\" is not a range of years-months like \"6-0 to 16-11\""},
    {"twelve months", Replaced(Sound, "5-0 to 18-11", "5-12 to 18-11"),
     "x.toml:5: ages \"5-12 to 18-11\" is not a range of years-months like \"6-0 to 16-11\""},
    {"ages old to young", Replaced(Sound, "5-0 to 18-11", "18-0 to 5-0"),
     "x.toml:5: ages \"18-0 to 5-0\" runs from old to young"},
    {"a range outside the metric", Replaced(Sound, "high = 150", "high = 170"),
     "x.toml:10: the range 40..170 of \"Comprehension\" is outside the standard range 40..160"},
    {"a range high to low", Replaced(Sound, "low = 40, high = 150", "low = 120, high = 90"),
     "x.toml:10: the range 120..90 of \"Comprehension\" runs from high to low"},
    {"a key used twice", Replaced(Sound, "key = \"total\"", "key = \"word_reading\""),
     "x.toml:16: the score key \"word_reading\" is used twice (first on line 10)"},
    {"a bad key", Replaced(Sound, "key = \"total\"", "key = \"Total Score\""),
     "x.toml:16: the score key \"Total Score\" is not 1 to 40 lower-case letters, digits and '_'"},
    {"a score name too long",
     Replaced(Sound, "\"Word Reading\"", "\"Word Reading of Long Lists of Words\""),
     "x.toml:10: the score name \"Word Reading of Long Lists of Words\" is longer than 28 "
     "characters"},
    {"a group without scores",
     Replaced(Sound,
              "scores = [\"Word Reading\", {name = \"Comprehension\", low = 40, high = 150}]",
              "scores = []"),
     "x.toml:10: the scores of \"Reading\" are not a list of scores"},
    {"no groups", Sound.substr(0, Sound.find("[[group]]")),
     "x.toml:1: the test has no groups of scores ([[group]])"},
    {"a group without a metric", Replaced(Sound, "metric = \"standard\"\n", ""),
     "x.toml:7: the group \"Reading\" has no metric, nor has the test"},
    {"a frame of an unknown score", Replaced(Sound, "score = \"total\"", "score = \"sum\""),
     "x.toml:19: the frame's score \"sum\" is not a score of the test"},
    {"a frame with an unknown mark", Replaced(Sound, "({P} percentile", "({Q} percentile"),
     "x.toml:20: the frame's mark \"{Q}\" is not one the report fills"},
    {"a score mark in a frame of no score", Replaced(Sound, "score = \"total\"\n", ""),
     "x.toml:19: the frame names no score, so \"{S}\" has nothing to fill"},
    {"a score of the wrong type", Replaced(Sound, "counts = false", "counts = \"no\""),
     "x.toml:16: \"counts\" is not true or false"},
    {"bands not highest first",
     Replaced(
         Sound, "composite = true\n",
         "composite = true\nbands = [{from = 60, word = \"low\"}, {from = 70, word = \"high\"}]\n"),
     "x.toml:15: the bands do not stand highest first"},
};

TEST(Definition_Reader, EachBadDefinitionIsRefusedWithItsLine) {
    for (const Bad_Case& c : Bad_Cases) {
        Test_Definition d;
        // A refused definition must leave the caller's object as it was, and this mark shows
        // whether anything was written to it.
        d.name = "untouched";
        std::string problem;
        EXPECT_FALSE(Read_Definition(c.text, "x.toml", d, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_EQ(d.name, "untouched") << c.what;
        // A problem is shown as one line, so the parser's message may not bring in a line break.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what;
    }
}

// ---- The catalogue ---------------------------------------------------------

class Catalogue_Test : public ::testing::Test {
  protected:
    // The process number and test name keep runs side by side out of each other's files. The
    // directory is removed first in case an earlier run with the same number left one behind.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("qm-definitions-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        shipped = root / "shipped";
        user = root / "user";
        fs::create_directories(shipped);
        fs::create_directories(user);
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // catalogue is loaded.
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path) << text;
    }
    // Both directories lie under root, so removing root in TearDown clears them too.
    fs::path root, shipped, user;
};

// The user's directory comes second in the list, and its file replaces the shipped one without a
// problem being reported. The other shipped test stays, which makes two.
TEST_F(Catalogue_Test, AUsersFileOfTheSameNameTakesTheShippedOnesPlace) {
    Write(shipped / "test-x.toml", Sound);
    Write(shipped / "other.toml", Replaced(Sound, "\"Test-X\"", "\"Other\""));
    Write(user / "test-x.toml", Replaced(Sound, "A Test of Everything", "The District's Own"));
    const Test_Catalogue c = Load_Catalogue({shipped.string(), user.string()});
    EXPECT_TRUE(c.problems.empty());
    ASSERT_EQ(c.tests.size(), 2u);
    const Test_Definition* x = c.Find("Test-X", "2");
    // Stops here if the test isn't found, before the pointer is used.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->title, "The District's Own");
    EXPECT_EQ(x->file, (user / "test-x.toml").string());
}

TEST_F(Catalogue_Test, ABadFileIsOneLineAndTheOthersStillLoad) {
    Write(shipped / "a.toml", Replaced(Sound, "\"achievement\"", "\"reading\""));
    Write(shipped / "b.toml", Sound);
    Write(shipped / "c.toml", Sound);  // the same test again
    Write(shipped / "notes.txt", "not a definition");
    const Test_Catalogue c = Load_Catalogue({shipped.string()});
    // Only b.toml remains: a.toml has an unknown kind, c.toml defines a test that b.toml already
    // holds, and notes.txt is passed over without a problem line. Within one directory a repeated
    // test is a problem, unlike a user's file that replaces a shipped one.
    ASSERT_EQ(c.tests.size(), 1u);
    EXPECT_EQ(c.tests[0].file, (shipped / "b.toml").string());
    ASSERT_EQ(c.problems.size(), 2u);
    EXPECT_EQ(c.problems[0], (shipped / "a.toml").string() +
                                 ":4: kind \"reading\" is not intelligence, achievement, "
                                 "behaviour or motor");
    EXPECT_EQ(c.problems[1], (shipped / "c.toml").string() +
                                 ":1: Test-X edition 2 is defined "
                                 "already by " +
                                 (shipped / "b.toml").string());
}

TEST(Shipped_Definitions, AllLoadWithoutAProblem) {
    // QM_SOURCE_DIR must be a string literal, because it is joined to the path by standing next to
    // it.
    const Test_Catalogue c = Load_Catalogue({QM_SOURCE_DIR "/definitions"});
    for (const std::string& p : c.problems) ADD_FAILURE() << p;
    // A definition that has gone missing leaves no problem line, so the expected names are looked
    // up as well. Further tests in the directory are allowed.
    for (const char* name : {"WISC-V", "WAIS-IV", "WPPSI-IV", "WJ IV COG", "WJ IV ACH", "KTEA-3",
                             "WIAT-4", "BASC-3 PRS", "BASC-3 TRS", "Vineland-3", "Beery VMI"}) {
        const auto found = std::find_if(c.tests.begin(), c.tests.end(),
                                        [&](const Test_Definition& d) { return d.name == name; });
        EXPECT_NE(found, c.tests.end()) << name;
    }
}

}  // namespace
}  // namespace qm
