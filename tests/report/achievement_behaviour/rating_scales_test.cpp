/*
 * These tests check two behaviour rating scales, first through the functions that turn a score
 * into an adjustment word and then through the section text written from a case. The BES-2 tests
 * use the helper to write a single rating, or go through the case flags to see which ratings
 * appear. The Devereux tests change one or a few sums and look at the table, at the paragraphs
 * those sums bring and at the underlines. Exact comparisons pin the layout, while whole-line
 * searches are used where just the presence of a paragraph matters.
 */
#include "report/achievement_behaviour/rating_scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;

class Rating_Scales : public test::Report_Case {
  protected:
    // Ann's sex decides the pronouns, so every expected paragraph in the fixture tests reads "she"
    // or "her".
    void SetUp() override {
        Report_Case::SetUp();
        Case().id.first_name = "Ann";
        Case().id.sex = "F";
    }
    // The index selects both the scores and the ordinal in the title: 0 is the First BES, 1 the
    // Second and 2 the Third. The function is static and its lambda has no object to capture, so
    // it depends on Case() being callable without one.
    static Lines BES2(int rating) {
        return Written([rating](Text_Output& out) {
            Write_BES2(out, test::Case_Part<Student>(), rating,
                       Case().bes2[static_cast<size_t>(rating)]);
        });
    }
};

// The match is on the entire line, including a trailing space or "~"; a search text without that
// ending is not found.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BES2_Adjustment, SubtestAndQuotientBands) {
    struct Row {
        int score;
        const char* adjustment;
    };
    // Both ends of most bands are listed: 1 to 3 is Severe, 4 to 6 Poor, 7 alone Below Average, 8
    // to 12 Average and 13 to 20 Above Average. Values outside 1 to 20 read as "Not Given" and do
    // not fall into the nearest band.
    for (const Row& r :
         {Row{0, "Not Given"}, Row{1, "Severe"}, Row{3, "Severe"}, Row{4, "Poor"}, Row{6, "Poor"},
          Row{7, "Below Average"}, Row{8, "Average"}, Row{12, "Average"}, Row{13, "Above Average"},
          Row{20, "Above Average"}, Row{21, "Not Given"}})
        EXPECT_EQ(BES2_Subtest_Adjustment(r.score), r.adjustment) << r.score;
    // The quotient has its own scale, valid from 50 to 150, and no Below Average band: 80 is Poor
    // and 81 is already Average.
    for (const Row& r :
         {Row{0, "Not Given"}, Row{49, "Not Given"}, Row{50, "Severe"}, Row{65, "Severe"},
          Row{66, "Poor"}, Row{80, "Poor"}, Row{81, "Average"}, Row{110, "Average"},
          Row{111, "Above Average"}, Row{150, "Above Average"}, Row{151, "Not Given"}})
        EXPECT_EQ(BES2_Quotient_Adjustment(r.score), r.adjustment) << r.score;
}

TEST_F(Rating_Scales, BES2SectionWithACharacteristicParagraph) {
    // The scores cover several branches at once. The 0 prints as "*" with "Not Given", the 7 is
    // Below Average but brings no paragraph, and the 5 is Poor and brings the one on unhappiness.
    BES2_Scores& s = Case().bes2[1];
    s.subscales = {10, 0, 7, 5, 13};
    s.quotient = 84;
    EXPECT_EQ(BES2(1), (Lines{
                           std::string(53, '-') + "~",
                           "Behavior Evaluation Scale Results for the Second BES.~",
                           std::string(53, '-') + "~",
                           "~",
                           "        Subtest             Standard Score   Adjustment~",
                           "        -------             -------- -----   ----------~",
                           "  Learning Problems:              10          Average~",
                           "  Interpersonal Difficulties:      *          Not Given~",
                           "  Inappropriate Behavior:          7          Below Average~",
                           "  Unhappiness/Depression:          5          Poor~",
                           "  Physical Symptoms/Fears:        13          Above Average~",
                           "  ----------------------------~",
                           "  Behavior Quotient:              84          Average~",
                           "~",
                           "Behavioral Characteristics:~",
                           "---------- ---------------~",
                           "She has a general pervasive mood of unhappiness or ",
                           "depression.  This characteristic suggests a poor sense ",
                           "of humor, says she is not happy, a low interest in ",
                           "special events, self-isolation and crying in class situations. ",
                           "~~",
                           "~",
                       }));
}

// The all-average line: no subtest 1..7 and a quotient of 81..150; a
// subtest not entered does not hold it back.
TEST_F(Rating_Scales, BES2AllAverageLine) {
    const std::string all_average = "All behaviors were in the average range of functioning. ";
    struct Row {
        Score_List<BES2_Subtest> subscales;
        Score quotient;
        bool written;
    };
    // The scores 13 and 120 lie above the average band, but a high value does not hold the line
    // back. A single 7, a quotient of 80 or a quotient not entered does, and the subtest of 1 in
    // the last row outweighs a good quotient.
    const Row rows[] = {
        {{8, 9, 10, 12, 13}, 100, true},  {{8, 0, 10, 12, 13}, 100, true},
        {{8, 9, 10, 12, 13}, 81, true},   {{8, 9, 7, 12, 13}, 100, false},
        {{8, 9, 10, 12, 13}, 80, false},  {{8, 9, 10, 12, 13}, 0, false},
        {{1, 9, 10, 12, 13}, 120, false},
    };
    for (const Row& r : rows) {
        // Assigning the whole record replaces the subtests and the quotient together, so no score
        // of the preceding row survives.
        Case().bes2[0] = {r.subscales, r.quotient};
        const Lines lines = BES2(0);
        EXPECT_EQ(Has(lines, all_average), r.written) << int(r.quotient);
        // The section ends with the same line whether or not the all-average sentence is written.
        EXPECT_EQ(lines.back(), "~");
    }
}

TEST_F(Rating_Scales, BES2ParagraphsForPoorOrSevereSubtestsInTableOrder) {
    // The scores 6, 1 and 4 are Poor or Severe and bring three paragraphs; 7 and 20 bring none.
    Case().bes2[2] = {{6, 1, 7, 20, 4}, 60};
    const Lines lines = BES2(2);
    const std::vector<std::string> firsts = {
        "She has demonstrated an inability to learn which cannot be ",
        "She has shown an inability to build or maintain satisfactory ",
        "She has a tendency to develop physical symptoms or fears ",
    };
    // Each search starts at the previous hit instead of at the top. A paragraph written too early
    // is therefore not found, which makes this a check of order as well as presence.
    size_t at = 0;
    for (const std::string& first : firsts) {
        const auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), first);
        ASSERT_NE(it, lines.end()) << first;
        at = static_cast<size_t>(it - lines.begin());
    }
    // This paragraph belongs to the subtest scored 7, just above the Poor band.
    EXPECT_FALSE(Has(lines, "She has exhibited inappropriate types of behavior or "));
    EXPECT_TRUE(Has(lines, "specifically, she may make derogatory comments and "));
    // Each characteristic paragraph closes with one "~~", so the count shows that exactly three
    // were written.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "~~"), 3);
    for (size_t i = 16; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].back() == ' ' || lines[i].back() == '~') << lines[i];
}

TEST_F(Rating_Scales, BES2RatingsAreWrittenForTheirFlags) {
    // The middle flag stays off, which shows that each rating follows its own flag and that a gap
    // does not end the list.
    Case().flags[Flag_BES2_First] = true;
    Case().flags[Flag_BES2_Third] = true;
    const Lines lines = Written(From_Case<Write_BES2_Ratings>);
    EXPECT_TRUE(Has(lines, "Behavior Evaluation Scale Results for the First BES.~"));
    EXPECT_FALSE(Has(lines, "Behavior Evaluation Scale Results for the Second BES.~"));
    EXPECT_TRUE(Has(lines, "Behavior Evaluation Scale Results for the Third BES.~"));
}

TEST_F(Rating_Scales, DevereuxTableAndOneParagraph) {
    Devereux_Scores& d = Case().devereux;
    d.fill(10);  // every factor between its bounds but Unethical, no cluster
    // A fill of 10 would bring the low Hyperactivity paragraph, which appears at 11 or less, so
    // that sum is raised to 15. The 8 and the 0 show one-digit sums aligned to the right, and that
    // a cluster sum of 0 is still listed in the table.
    d[Devereux_Sum::Heterosexual_Interest] = 12;
    d[Devereux_Sum::Hyperactivity_Expansive] = 15;
    d[Devereux_Sum::Needs_Approval_Dependency] = 8;
    d[Devereux_Sum::Inability_To_Delay] = 0;
    const Lines lines = Written(From_Case<Write_Devereux>);
    // Two of the sums left at 10 bring text: Unethical among the factors, and Paranoid Thinking,
    // for which 9 is already enough. The cluster heading appears because of the latter, and the
    // number 2 beside it is the cluster's place in the table, not a running count.
    const Lines expected = {
        "",
        "Devereux Adolescent Behavior Rating Scale Results:~",
        "~",
        "   *  Behavior Factors *           Sum Raw Score ~",
        "      ----------------             ------------- ~",
        "  1. Unethical:                         10~",
        "  2. Defiant Resistive:                 10~",
        "  3. Domineer/Sadistic:                 10~",
        "  4. Heterosexual Interest:             12~",
        "  5. Hyperactive/Expansive:             15~",
        "  6. Poor Emotional Control:            10~",
        "  7. Needs Approval/Dependency:          8~",
        "  8. Emotional Distance:                10~",
        "  9. Physical Inferiority/Timidity:     10~",
        " 10. Schizoid/Withdrawal:               10~",
        " 11. Bizarre Speech & Cognition:        10~",
        " 12. Bizarre Action:                    10~",
        "~",
        "   * Rational Clusters *           Sum Raw Score ~",
        "      ----------------             ------------- ~",
        "  1. Inability to Delay:                 0~",
        "  2. Paranoid Thinking:                 10~",
        "  3. Anxious Self-Blame:                10~",
        "~",
        " * Behavioral Profile *~",
        "   ---------- -------~",
        "~",
        "  1. Unethical~",
        "     ---------~",
        "She has demonstrated an absence of internalized codes ",
        "or an alienation from \"middle class\" standards, shown by an ",
        "unwillingness or inability to act in accordance with the ",
        "demands of society. ",
        "~",
        "* Rational Clusters *~",
        "  -------- --------~",
        " 2. Paranoid Thinking~",
        "    -----------------~",
    };
    // The expected lines are a prefix that stops at the cluster's underline; the paragraph text
    // after it is not compared here.
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
}

// Which paragraphs a sum brings: high and low bounds, and a sum not
// entered writes nothing.
TEST_F(Rating_Scales, DevereuxParagraphConditions) {
    using DV = Devereux_Sum;
    const std::string hetero_low = "She shows almost no interest in members of the opposite sex. ";
    const std::string hetero_high = "She shows a strong interest in members of the opposite sex. ";
    const std::string hyper_low =
        "These scores suggest that she is over-inhibited and/or stunting ";
    const std::string hyper_high = "High scores suggest that she is high strung, hyperactive ";
    const std::string approval_low = "Young people with the a diagnosis of passive-aggressive or ";
    const std::string approval_high =
        "Young people with the diagnosis of Minimal Brain Dysfunction ";
    const std::string domineer = "and tension, and raises the tension level with her peer group. ";
    const std::string clusters = "* Rational Clusters *~";
    struct Row {
        DV sum;
        Score value;
        const std::string* line;  // nullptr: no paragraph at all
    };
    // Rows stand on both sides of a bound where one is tested. Heterosexual Interest, for example,
    // is low at 9, silent at 10 and 17, and high at 18. A sum of 0 lies under the low bound too,
    // but counts as not entered. The clusters have a high bound alone, seen through their shared
    // heading.
    const Row rows[] = {
        {DV::Heterosexual_Interest, 0, nullptr},
        {DV::Heterosexual_Interest, 9, &hetero_low},
        {DV::Heterosexual_Interest, 10, nullptr},
        {DV::Heterosexual_Interest, 17, nullptr},
        {DV::Heterosexual_Interest, 18, &hetero_high},
        {DV::Hyperactivity_Expansive, 0, nullptr},
        {DV::Hyperactivity_Expansive, 11, &hyper_low},
        {DV::Hyperactivity_Expansive, 12, nullptr},
        {DV::Hyperactivity_Expansive, 20, &hyper_high},
        {DV::Needs_Approval_Dependency, 6, &approval_low},
        {DV::Needs_Approval_Dependency, 7, nullptr},
        {DV::Needs_Approval_Dependency, 13, &approval_high},
        {DV::Domineer_Sadistic, 11, nullptr},
        {DV::Domineer_Sadistic, 12, &domineer},
        {DV::Inability_To_Delay, 19, nullptr},
        {DV::Inability_To_Delay, 20, &clusters},
        {DV::Paranoid_Thinking, 8, nullptr},
        {DV::Paranoid_Thinking, 9, &clusters},
        {DV::Anxious_Self_Blame, 11, nullptr},
        {DV::Anxious_Self_Blame, 12, &clusters},
    };
    for (const Row& r : rows) {
        // All sums are cleared for each row, so any paragraph found comes from the one sum set
        // next.
        Case().devereux = {};
        Case().devereux[r.sum] = r.value;
        // The fixed lines are five at the top, twelve factors, three around the cluster table's
        // heading, three clusters, and four for the profile heading with its break lines: 27
        // together.
        const Lines lines = Written(From_Case<Write_Devereux>);
        // The fixed part is 27 lines; each paragraph adds its own.
        if (!r.line)
            EXPECT_EQ(lines.size(), 27u) << static_cast<int>(r.sum) << " " << int(r.value);
        else
            EXPECT_TRUE(Has(lines, *r.line)) << *r.line;
    }
}

TEST_F(Rating_Scales, DevereuxUnderlinesCountTheirHyphens) {
    Devereux_Scores& d = Case().devereux;
    // Both sums are well above their high bounds, so one factor title and one cluster title are
    // written with their underlines.
    d[Devereux_Sum::Hyperactivity_Expansive] = 25;
    d[Devereux_Sum::Anxious_Self_Blame] = 30;
    const Lines lines = Written(From_Case<Write_Devereux>);
    // Factor underlines are indented by five spaces and cluster underlines by four, so the two
    // searches cannot match each other's line.
    EXPECT_TRUE(Has(lines, "     " + std::string(24, '-') + "~"));
    EXPECT_TRUE(Has(lines, "    " + std::string(18, '-') + "~"));
    EXPECT_EQ(lines.back(), "~");
}

}  // namespace
}  // namespace qm
