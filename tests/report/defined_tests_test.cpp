/*
 * Checks how scores of tests described by a catalogue become percentiles, descriptors and report
 * sections. The first tests call the metric functions directly, with fixed points, band edges and
 * a normal curve computed on the spot. The section tests build a case with defined_tests entries
 * and run it through the writers with the shipped catalogue, reading the result as lines or as
 * recorded tables. An entry is matched to its definition by name and edition, and its values by
 * key. Entries without a definition go through a separate writer that prints a plainer table.
 */
#include "report/defined/defined_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "definitions/catalogue.h"
#include "report/common/shared.h"
#include "report/defined/metric_scores.h"
#include "report/report_lines.h"

namespace qm {
namespace {

// ---- Percentiles -----------------------------------------------------------

struct Known_Point {
    Score_Metric metric;
    int score;
    const char* percentile;
};

// The same points of the normal curve in each metric: 2 SD below, 1 SD
// below, the mean, 1 SD above, 2 SD above, and the ends.
const Known_Point Known_Points[] = {
    {Score_Metric::Standard, 70, "2"},
    {Score_Metric::Standard, 85, "16"},
    {Score_Metric::Standard, 100, "50"},
    {Score_Metric::Standard, 115, "84"},
    {Score_Metric::Standard, 130, "98"},
    {Score_Metric::Standard, 55, "<1"},
    {Score_Metric::Standard, 145, ">99"},
    {Score_Metric::Scaled, 4, "2"},
    {Score_Metric::Scaled, 7, "16"},
    {Score_Metric::Scaled, 10, "50"},
    {Score_Metric::Scaled, 13, "84"},
    {Score_Metric::Scaled, 16, "98"},
    {Score_Metric::Scaled, 1, "<1"},
    {Score_Metric::Scaled, 19, ">99"},
    {Score_Metric::T, 30, "2"},
    {Score_Metric::T, 40, "16"},
    {Score_Metric::T, 50, "50"},
    {Score_Metric::T, 60, "84"},
    {Score_Metric::T, 70, "98"},
    {Score_Metric::T, 20, "<1"},
    {Score_Metric::T, 80, ">99"},
    {Score_Metric::V_Scale, 9, "2"},
    {Score_Metric::V_Scale, 12, "16"},
    {Score_Metric::V_Scale, 18, "84"},
    {Score_Metric::V_Scale, 21, "98"},
    {Score_Metric::Percentile, 37, "37"},
    {Score_Metric::Percentile, 1, "1"},
    {Score_Metric::Standard, 0, "*"},
    {Score_Metric::T, 0, "*"},
};

TEST(Metric_Percentiles, TheKnownPointsOfTheNormalCurve) {
    for (const Known_Point& p : Known_Points)
        EXPECT_EQ(Metric_Percentile_Text(p.metric, p.score), p.percentile)
            << Metric_Name(p.metric) << " " << p.score;
}

// The report has two ways to a standard score's percentile. They must agree, or the same score
// could show different percentiles in different sections.
TEST(Metric_Percentiles, StandardScoresAgreeWithTheReportsOwnTable) {
    for (int score = 40; score <= 160; ++score)
        EXPECT_EQ(Metric_Percentile_Text(Score_Metric::Standard, score), Percentile_Text(score))
            << score;
}

// Every score of every metric against the normal curve computed here: the
// tables' roundings are exact, none lying near a half.
TEST(Metric_Percentiles, EveryScoreOfEveryMetricIsTheNormalCurveRounded) {
    // Percentile is left out because such a score is already a rank and is printed as it is, not
    // taken from the curve.
    for (Score_Metric m :
         {Score_Metric::Standard, Score_Metric::Scaled, Score_Metric::T, Score_Metric::V_Scale}) {
        const Metric_Bounds r = Metric_Range(m);
        const Metric_Scale scale = Scale_Of(m);
        for (int score = r.low; score <= r.high; ++score) {
            // The cast comes before the division so that the fraction is kept. Standard 85 gives
            // (85 - 100) / 15 = -1, and the next line turns that into about 15.87, printed as 16.
            const double z = static_cast<double>(score - scale.mean) / scale.deviation;
            const double p = 50.0 * std::erfc(-z / std::sqrt(2.0));
            // Fails if a value comes within 0.001 of a half, where a tiny floating-point
            // difference could change the rounding and make the comparison below unreliable.
            EXPECT_GT(std::abs(p - std::floor(p) - 0.5), 1e-3) << Metric_Name(m) << " " << score;
            // The ends are cut where rounding would give 0 or 100. Standard 145 lies 3 deviations
            // up at about 99.87, so it is written ">99" and not "100".
            const std::string expected = p < 0.5     ? "<1"
                                         : p >= 99.5 ? ">99"
                                                     : std::to_string(static_cast<int>(p + 0.5));
            EXPECT_EQ(Metric_Percentile_Text(m, score), expected) << Metric_Name(m) << " " << score;
        }
    }
}

// ---- Descriptors -----------------------------------------------------------

struct Boundary {
    Score_Metric metric;
    int below, at;  // the last score of a band, the first of the next
    const char* lower_word;
    const char* upper_word;
};

// Converted T scores are not rounded before they meet the bounds: T 43 gives 89.5 and stays below
// average, T 44 gives 91 and is average. Percentile ranks have bounds of their own. A rank of 25
// is below average, although a standard score of 90, whose percentile also prints as 25, is
// average.
const Boundary Boundaries[] = {
    {Score_Metric::Standard, 69, 70, "lower extreme", "well below average"},
    {Score_Metric::Standard, 79, 80, "well below average", "below average"},
    {Score_Metric::Standard, 89, 90, "below average", "average"},
    {Score_Metric::Standard, 109, 110, "average", "above average"},
    {Score_Metric::Standard, 119, 120, "above average", "well above average"},
    {Score_Metric::Standard, 129, 130, "well above average", "upper extreme"},
    {Score_Metric::Scaled, 3, 4, "lower extreme", "well below average"},
    {Score_Metric::Scaled, 5, 6, "well below average", "below average"},
    {Score_Metric::Scaled, 7, 8, "below average", "average"},
    {Score_Metric::Scaled, 11, 12, "average", "above average"},
    {Score_Metric::Scaled, 13, 14, "above average", "well above average"},
    {Score_Metric::Scaled, 15, 16, "well above average", "upper extreme"},
    // T scores: 100 + 1.5 (T - 50) against the same bounds.
    {Score_Metric::T, 29, 30, "lower extreme", "well below average"},
    {Score_Metric::T, 36, 37, "well below average", "below average"},
    {Score_Metric::T, 43, 44, "below average", "average"},
    {Score_Metric::T, 56, 57, "average", "above average"},
    {Score_Metric::T, 63, 64, "above average", "well above average"},
    {Score_Metric::T, 69, 70, "well above average", "upper extreme"},
    {Score_Metric::V_Scale, 8, 9, "lower extreme", "well below average"},
    {Score_Metric::V_Scale, 12, 13, "below average", "average"},
    {Score_Metric::V_Scale, 20, 21, "well above average", "upper extreme"},
    // Percentile ranks: the ranks within each band's percentiles.
    {Score_Metric::Percentile, 2, 3, "lower extreme", "well below average"},
    {Score_Metric::Percentile, 9, 10, "well below average", "below average"},
    {Score_Metric::Percentile, 25, 26, "below average", "average"},
    {Score_Metric::Percentile, 74, 75, "average", "above average"},
    {Score_Metric::Percentile, 90, 91, "above average", "well above average"},
    {Score_Metric::Percentile, 97, 98, "well above average", "upper extreme"},
};

TEST(Metric_Descriptors, EachSideOfEveryBandBoundary) {
    for (const Boundary& b : Boundaries) {
        EXPECT_EQ(Metric_Descriptor(b.metric, b.below), b.lower_word)
            << Metric_Name(b.metric) << " " << b.below;
        EXPECT_EQ(Metric_Descriptor(b.metric, b.at), b.upper_word)
            << Metric_Name(b.metric) << " " << b.at;
    }
}

TEST(Metric_Descriptors, ADefinitionsOwnBandsAndTheEnds) {
    // Each number is the lowest score of its band, and the bands run from high to low. So 69
    // misses 70 but reaches 60 and is at-risk, and the top band has no upper limit.
    const std::vector<Defined_Band> bands = {{70, "clinically significant"},
                                             {60, "at-risk"},
                                             {41, "average"},
                                             {31, "low"},
                                             {10, "very low"}};
    const std::pair<int, const char*> cases[] = {{120, "clinically significant"},
                                                 {70, "clinically significant"},
                                                 {69, "at-risk"},
                                                 {60, "at-risk"},
                                                 {59, "average"},
                                                 {41, "average"},
                                                 {40, "low"},
                                                 {31, "low"},
                                                 {30, "very low"},
                                                 {10, "very low"}};
    for (const auto& [score, word] : cases)
        EXPECT_EQ(Metric_Descriptor(Score_Metric::T, score, bands), word) << score;
    // A missing score gives "*" whether or not the definition brings its own bands. The checks
    // after it show that very low and very high scores still get a word from the metric's usual
    // bands.
    EXPECT_EQ(Metric_Descriptor(Score_Metric::T, 0, bands), "*");
    EXPECT_EQ(Metric_Descriptor(Score_Metric::Standard, 0), "*");
    EXPECT_EQ(Metric_Descriptor(Score_Metric::Standard, 40), "lower extreme");
    EXPECT_EQ(Metric_Descriptor(Score_Metric::T, 120), "upper extreme");
    EXPECT_EQ(Metric_Descriptor(Score_Metric::Scaled, 1), "lower extreme");
}

// ---- Paragraphs --------------------------------------------------------------

TEST(Wrapped_Paragraph, LinesFitAndFlowIntoOneParagraph) {
    const std::string text =
        "Maya earned a standard score of 108.  It is in the average range, and it is a long "
        "sentence that must go over more than one line of the report.";
    // The width covers the words. The checks below allow two characters more, for the space or
    // mark that ends a line.
    const auto lines = Wrapped_Paragraph(text, 40);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 42u) << lines[i];
        // A trailing space lets the paragraph flow on into the next line and "~" ends it, so the
        // mark may stand on the last line alone.
        EXPECT_EQ(lines[i].back(), i + 1 == lines.size() ? '~' : ' ') << lines[i];
        joined += lines[i];
    }
    // Removes the closing "~". What remains must equal the input exactly, so wrapping may neither
    // drop a space, including the double one after the first sentence, nor add one.
    joined.pop_back();
    EXPECT_EQ(joined, text);
}

// ---- Sections ----------------------------------------------------------------

const Test_Catalogue& Shipped() {
    // Loaded at the first call and kept until the program ends, so the references and pointers
    // that tests take into it stay valid.
    static const Test_Catalogue catalogue = Load_Catalogue({QM_SOURCE_DIR "/definitions"});
    return catalogue;
}

// The case's scores of the test: every score at its metric's middle, a
// range around each that takes one.
Defined_Test_Scores Every_Score(const Test_Definition& d) {
    Defined_Test_Scores t{d.name, d.edition, true, {}};
    for (const Defined_Score* s : d.Scores()) {
        // The sum is made in int and narrowed only after halving. A score that runs from 1 to 19
        // is set to 10.
        const auto middle = static_cast<int16_t>((s->low + s->high) / 2);
        t.values.push_back({s->key, middle,
                            s->confidence ? static_cast<int16_t>(middle - 5) : int16_t{0},
                            s->confidence ? static_cast<int16_t>(middle + 5) : int16_t{0}});
    }
    return t;
}

// Runs the writer for one kind of test. A kind with nothing to write gives no lines, which the
// tests below use as their sign of an absent section.
std::vector<std::string> Section_Lines(const Case_Record& c, Test_Kind kind) {
    Memory_Output out;
    Write_Defined_Tests(out, Student_Of(c.id), c.defined_tests, Shipped(), kind);
    return test::Lines_Of(out.Bytes());
}

TEST(Defined_Sections, EveryShippedTestGivesASectionOfEveryScoreWithinTheReportsWidth) {
    for (const Test_Definition& d : Shipped().tests) {
        Case_Record c;
        c.id.first_name = "Maya";
        c.id.sex = "F";
        c.defined_tests.push_back(Every_Score(d));
        const auto lines = Section_Lines(c, d.kind);
        ASSERT_FALSE(lines.empty()) << d.name;
        std::string all;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 74u) << d.name << ": " << line;
            // A "<" or "{" would be a placeholder that was not filled in. The percentile "<1"
            // would trip this check too, so it relies on the case holding middle scores.
            EXPECT_EQ(line.find('<'), std::string::npos) << d.name << ": a mark left: " << line;
            EXPECT_EQ(line.find('{'), std::string::npos) << d.name << ": a mark left: " << line;
            all += line + "\n";
        }
        // The spaces around the name keep it from matching inside a longer word: " Coding " is not
        // found in "Decoding".
        for (const Score_Group& g : d.groups)
            EXPECT_NE(all.find(" " + g.name + " "), std::string::npos) << d.name << " " << g.name;
        for (const Defined_Score* s : d.Scores())
            EXPECT_NE(all.find(" " + s->name + " "), std::string::npos) << d.name << " " << s->name;
        // No other kind's section writes it.
        for (Test_Kind other : {Test_Kind::Intelligence, Test_Kind::Achievement,
                                Test_Kind::Behaviour, Test_Kind::Motor})
            if (other != d.kind) {
                // Together with the section found above, this shows that a report writing each
                // kind in turn prints the test once.
                EXPECT_TRUE(Section_Lines(c, other).empty()) << d.name;
            }
    }
}

TEST(Defined_Sections, OnlyEnteredScoresAndTheirFramesAreWritten) {
    const Test_Definition& d = *Shipped().Find("WISC-V", "5");
    Case_Record c;
    c.id.first_name = "Maya";
    c.id.sex = "F";
    c.defined_tests.push_back({"WISC-V", "5", true, {{"coding", 6}, {"fsiq", 95, 90, 100}}});
    const auto lines = Section_Lines(c, Test_Kind::Intelligence);
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    // Each score is read in its own metric: 6 is a scaled score, 4 / 3 of a deviation below 10,
    // which gives percentile 9. The Range column is absent from this row because no score of its
    // group has a range.
    EXPECT_NE(all.find(" Coding ......................    6     9  below average~"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(" Full Scale IQ ...............   95    37   90-100  average~"),
              std::string::npos)
        << all;
    // Neither a subtest without a score nor the heading of a group without scores may appear, so
    // the section does not print empty frames.
    EXPECT_EQ(all.find("Similarities"), std::string::npos);
    EXPECT_EQ(all.find("Verbal Comprehension Index"), std::string::npos);
    // The line ends after "has a " because the paragraph is wrapped there. A change of wording or
    // width moves that break and this search with it.
    EXPECT_NE(all.find("Her Full Scale IQ of 95 (confidence range 90-100) has a "),
              std::string::npos)
        << all;
    (void)d;
}

TEST(Defined_Sections, ARangeIsWrittenLowToHighWithAMissingEndStarred) {
    Case_Record c;
    c.defined_tests.push_back(
        {"WIAT-4",
         "4",
         true,
         {{"total_achievement", 90, 96, 84}, {"reading_composite", 88, 0, 93}}});
    std::string all;
    for (const std::string& line : Section_Lines(c, Test_Kind::Achievement)) all += line + "\n";
    EXPECT_NE(all.find(" Total Achievement ...........   90    25    84-96  average~"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find(" Reading .....................   88    21     *-93  below average~"),
              std::string::npos)
        << all;
}

TEST(Defined_Sections, TheDocumentsSeeEachGroupAsATableOfItsCells) {
    Case_Record c;
    c.defined_tests.push_back({"WISC-V", "5", true, {{"coding", 6}, {"fsiq", 95, 90, 100}}});
    // Records the tables as the writer marks them, so cells are checked without the dots and
    // padding of the plain text.
    Mark_Recorder out;
    Write_Defined_Tests(out, Student_Of(c.id), c.defined_tests, Shipped(), Test_Kind::Intelligence);
    const auto& tables = out.Tables();
    // Stops the test if the count is wrong, because the lines below index both tables directly.
    ASSERT_EQ(tables.size(), 2u);
    const std::vector<Table_Column> speed = {{"Processing Speed"},
                                             {"Score", Align::Right},
                                             {"Percentile", Align::Right},
                                             {"Description"}};
    EXPECT_EQ(tables[0].columns, speed);
    ASSERT_EQ(tables[0].entries.size(), 1u);
    EXPECT_EQ(tables[0].entries[0].cells,
              (std::vector<std::string>{"Coding", "6", "9", "below average"}));
    // The second group has a score with a range, so it gains a Range column before the
    // description. The first group has none and keeps four columns.
    EXPECT_EQ(tables[1].columns.size(), 5u);
    EXPECT_EQ(tables[1].columns[3].header, "Range");
    ASSERT_EQ(tables[1].entries.size(), 1u);
    EXPECT_EQ(tables[1].entries[0].cells,
              (std::vector<std::string>{"Full Scale IQ", "95", "37", "90-100", "average"}));
}

TEST(Defined_Sections, ATestNotGivenIsNotWritten) {
    Case_Record c;
    // The third field says whether the test was given. A score that is still stored must not bring
    // the section back once this is false.
    c.defined_tests.push_back({"WISC-V", "5", false, {{"coding", 6}}});
    EXPECT_TRUE(Section_Lines(c, Test_Kind::Intelligence).empty());
}

TEST(Defined_Sections, ATestNoLongerDefinedIsAPlainTableOfItsScores) {
    Case_Record c;
    c.id.first_name = "Maya";
    c.defined_tests.push_back(
        {"WISC-VI", "6", true, {{"working_memory", 97, 90, 104}, {"speed", 88}}});
    Memory_Output out;
    // Asked before writing, as a caller would do to learn whether this part of the report is
    // needed.
    ASSERT_TRUE(Any_Undefined_Given(c.defined_tests, Shipped()));
    Write_Undefined_Tests(out, Student_Of(c.id), c.defined_tests, Shipped());
    const auto lines = test::Lines_Of(out.Bytes());
    const std::vector<std::string> expected = {
        "~",
        "On the WISC-VI, Maya received the following scores:~",
        "~",
        " Working memory ..............   97   range 90-104~",
        " Speed .......................   88~",
        "~",
    };
    EXPECT_EQ(lines, expected);
    // The procedures list still names the test, with its edition taken from the case itself.
    EXPECT_EQ(Defined_Procedure_Lines(c.defined_tests, Shipped()),
              std::vector<std::string>{"WISC-VI, edition 6~"});
}

}  // namespace
}  // namespace qm
