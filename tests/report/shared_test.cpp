/*
 * Checks the helpers that turn scores, names and sex into report wording, and the integer rounding
 * beside them. The tests share no state and can run in any order; each calls its functions
 * directly, mostly over a table of inputs and expected results. Percentile text is covered twice,
 * by fixed anchors that include scores out of range and by a curve computed independently. The T
 * score test then checks the conversion and the final text together, so a failure shows which of
 * the two steps moved.
 */
#include "report/common/shared.h"

#include <gtest/gtest.h>

#include <cmath>

#include "case/case_record.h"

namespace qm {
namespace {

TEST(Student_Of, OnlyExactlyFGivesTheFemalePronouns) {
    struct Case {
        const char* sex;
        Pronoun_Set expected;
    };
    // The female possessive and object are the same word, so only the male rows ("his", "him")
    // would show those two fields swapped.
    const Pronoun_Set female{"She", "she", "Her", "her", "Her", "her", "herself"};
    const Pronoun_Set male{"He", "he", "His", "his", "Him", "him", "himself"};
    const Case cases[] = {{"F", female}, {"M", male}, {"", male}, {"f", male}, {"FF", male}};
    for (const Case& c : cases) {
        Identification id;
        id.sex = c.sex;
        id.first_name = "Ann";
        id.age_years = 9;
        const Student student = Student_Of(id);
        const Pronoun_Set& p = student.pronouns;
        SCOPED_TRACE(c.sex);
        EXPECT_EQ(student.first_name, "Ann");
        EXPECT_EQ(student.age_years, 9);
        EXPECT_EQ(p.subject_cap, c.expected.subject_cap);
        EXPECT_EQ(p.subject, c.expected.subject);
        EXPECT_EQ(p.possessive_cap, c.expected.possessive_cap);
        EXPECT_EQ(p.possessive, c.expected.possessive);
        EXPECT_EQ(p.object_cap, c.expected.object_cap);
        EXPECT_EQ(p.object, c.expected.object);
        EXPECT_EQ(p.reflexive, c.expected.reflexive);
    }
}

// Rows come in pairs at the lowest and highest score of a band, so a limit moved by one fails: 89
// is still "below average", 90 is "average".
TEST(Describe_Standard_Score, BandEdges) {
    struct Case {
        int score;
        const char* phrase;
    };
    const Case cases[] = {
        // 0 is a score that was not entered: described as nothing.
        {0, "*"},
        {1, "lower extreme"},
        {69, "lower extreme"},
        {70, "well below average"},
        {79, "well below average"},
        {80, "below average"},
        {89, "below average"},
        {90, "average"},
        {109, "average"},
        {110, "above average"},
        {119, "above average"},
        {120, "well above average"},
        {129, "well above average"},
        {130, "upper extreme"},
        {160, "upper extreme"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe_Standard_Score(c.score), c.phrase) << c.score;
}

// Text exists for 40 to 180 only; 39 and 181 give "N/A". The inner pairs straddle the open ends:
// 61 lies at about 0.47 percent and gives "<1", 62 at about 0.57 and rounds to "1".
TEST(Percentile_Text, Anchors) {
    struct Case {
        int score;
        const char* text;
    };
    const Case cases[] = {
        {0, "N/A"},  {39, "N/A"}, {40, "<1"},  {61, "<1"},   {62, "1"},    {85, "16"},
        {100, "50"}, {115, "84"}, {138, "99"}, {139, ">99"}, {180, ">99"}, {181, "N/A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Percentile_Text(c.score), c.text) << c.score;
}

// The whole range against the normal curve computed here in floating point
// (no value lies near a half, so the two roundings cannot differ).
TEST(Percentile_Text, FollowsTheNormalCurveOverTheWholeRange) {
    for (int x = 40; x <= 180; ++x) {
        // The percentage of a normal curve with mean 100 and deviation 15 that lies below x. For x
        // = 115 this is about 84.13, so the text is "84".
        const double p = 50.0 * std::erfc(-(x - 100) / 15.0 / std::sqrt(2.0));
        const std::string expected = p < 0.5     ? "<1"
                                     : p >= 99.5 ? ">99"
                                                 : std::to_string(static_cast<int>(p + 0.5));
        EXPECT_EQ(Percentile_Text(x), expected) << x;
    }
}

TEST(T_Score_Percentile_Text, GoesThroughTheTruncatedStandardScore) {
    struct Case {
        int t;
        int standard;
        const char* text;
    };
    // The standard score is 100 + 1.5 * (t - 50) with the fraction dropped before the percentile
    // is looked up. The order shows: 51 becomes 101 and gives "53", while 101.5 itself would round
    // to 54.
    const Case cases[] = {
        {70, 130, "98"}, {50, 100, "50"},  {51, 101, "53"},  // 101.5 truncated
        {49, 98, "45"},                                      // 98.5 truncated
        {0, 25, "N/A"},  {90, 160, ">99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Standard_Score_Of_T(c.t), c.standard) << c.t;
        EXPECT_EQ(T_Score_Percentile_Text(c.t), c.text) << c.t;
    }
}

TEST(Possessive, ApostropheAloneAfterAnS) {
    EXPECT_EQ(Possessive("Charles"), "Charles'");
    EXPECT_EQ(Possessive("JAMES"), "JAMES'");
    EXPECT_EQ(Possessive("Ann"), "Ann's");
    EXPECT_EQ(Possessive(""), "'s");
    EXPECT_EQ(First_Name_Possessive(Student{"Doris", {}, 0}), "Doris'");
}

TEST(Score_Text, StarForNotGiven) {
    EXPECT_EQ(Score_Text(0), "*");
    EXPECT_EQ(Score_Text(85), "85");
    EXPECT_EQ(Score_Text(-4), "-4");
}

TEST(Round_Half_Up, HalvesGoUpExactly) {
    struct Case {
        long numerator, denominator, expected;
    };
    // Halves go towards positive infinity, not away from zero: -5/2 gives -2 and -7/2 gives -3.
    // Integer division truncates towards zero, so negative quotients need their own care, and so
    // does a negative denominator, as in 5/-2.
    const Case cases[] = {
        {5, 2, 3},   {7, 2, 4},   {9, 4, 2},       {10, 4, 3},  {1, 3, 0}, {2, 3, 1},
        {-5, 2, -2}, {-7, 2, -3}, {-1, 3, 0},      {-2, 3, -1}, {6, 3, 2}, {-6, 3, -2},
        {5, -2, -2}, {0, 7, 0},   {1005, 10, 101},  // 100.5: an average of stated tenths
    };
    for (const Case& c : cases)
        EXPECT_EQ(Round_Half_Up(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
}

}  // namespace
}  // namespace qm
