/*
 * Checks the warnings about entries that don't agree with each other: dates, ages outside a test's
 * range, percentiles that don't fit their score, and composites without subtests or the reverse.
 * Most tests fill a fresh Case_Record, ask Entry_Warnings for the whole case or
 * Entry_Warnings_About for one test, and compare the texts. An expected list is compared whole, so
 * a surplus warning or another order fails as well.
 */
#include "case/entry_checks.h"

#include <gtest/gtest.h>

#include "case/dates.h"

namespace qm {
namespace {

// value() throws on a date that has no day number, so a mistyped date in a table stops the run
// instead of passing as 0, which means no date.
Day_Number Day(int year, int month, int day) {
    return Day_Number_Of(year, month, day).value();
}

std::vector<std::string> Texts(const std::vector<Entry_Warning>& warnings) {
    std::vector<std::string> texts;
    for (const Entry_Warning& w : warnings) texts.push_back(w.text);
    return texts;
}

// A fixed day keeps the ages and the "after today" cases the same whenever the tests run.
const Day_Number Today = Day(1994, 5, 10);

TEST(Entry_Checks, TestDateAgainstBirthDateAndToday) {
    struct Case {
        Day_Number birth, test;
        std::vector<std::string> warnings;
    };
    // The limits themselves are allowed: a test on the day of birth or today gives no warning, one
    // day beyond either does.
    const Case cases[] = {
        {Day(1985, 3, 2), Day(1985, 3, 1), {"The test date is before the birth date"}},
        {Day(1985, 3, 2), Day(1985, 3, 2), {}},
        {Day(1985, 3, 2), Day(1985, 3, 3), {}},
        {Day(1985, 3, 2), Today, {}},
        {Day(1985, 3, 2), Day(1994, 5, 11), {"The test date is after today"}},
        // No test date, nothing to check; no birth date, only today.
        {Day(1985, 3, 2), 0, {}},
        {0, Day(1994, 5, 11), {"The test date is after today"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.birth << " " << k.test);
        Case_Record c;
        c.id.birth_date = k.birth;
        c.id.test_date = k.test;
        EXPECT_EQ(Texts(Entry_Warnings(c, Today)), k.warnings);
        // With no test named, only the date checks can speak here, so both functions must agree.
        EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, std::nullopt)), k.warnings);
    }
}

TEST(Entry_Checks, AgeAtTestingAgainstTheTestsRange) {
    struct Case {
        Flag test;
        Day_Number birth, test_date;
        std::string warning;  // empty: none
    };
    // Age counts completed months. On 10 May 1994 a child born 11 May 1988 is a day short of six
    // and so 5-11, while one born 10 May 1988 is 6-0 and in range. The rows stand in pairs, one
    // day apart, on each side of a limit.
    const Case cases[] = {
        // WISC-III: 6-0 to 16-11.
        {Flag_WISC_III, Day(1988, 5, 11), Today, "Age 5-11 is outside the WISC-III age range 6-0 to 16-11"},
        {Flag_WISC_III, Day(1988, 5, 10), Today, ""},
        {Flag_WISC_III, Day(1977, 5, 11), Today, ""},
        {Flag_WISC_III, Day(1977, 5, 10), Today, "Age 17-0 is outside the WISC-III age range 6-0 to 16-11"},
        // WPPSI-R: 3-0 to 7-3.
        {Flag_WPPSI_R, Day(1987, 1, 11), Today, ""},
        {Flag_WPPSI_R, Day(1987, 1, 10), Today, "Age 7-4 is outside the WPPSI-R age range 3-0 to 7-3"},
        // McCarthy: 2-6 to 8-7.
        {Flag_McCarthy, Day(1991, 11, 11), Today, "Age 2-5 is outside the McCarthy age range 2-6 to 8-7"},
        {Flag_McCarthy, Day(1991, 11, 10), Today, ""},
        // A test the table does not hold is not checked.
        {Flag_Leiter, Day(1993, 1, 1), Today, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.warning);
        Case_Record c;
        c.id.birth_date = k.birth;
        c.id.test_date = k.test_date;
        const std::vector<std::string> expected =
            k.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.warning};
        // Checked when the test is given, or when its form is being typed.
        EXPECT_TRUE(Entry_Warnings(c, Today).empty());
        // The third argument has the test checked although its flag is still clear. The flag is
        // set only afterwards, since the expectation above needs a case in which no test is given.
        EXPECT_EQ(Texts(Entry_Warnings(c, Today, k.test)), expected);
        c.flags[k.test] = true;
        EXPECT_EQ(Texts(Entry_Warnings(c, Today)), expected);
        EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, k.test)), expected);
    }
}

TEST(Entry_Checks, EveryAgeRangeRunsForward) {
    for (const Flag f : {Flag_WISC_R, Flag_WISC_III, Flag_WAIS_R, Flag_WPPSI_R, Flag_DAS,
                         Flag_SB_FE, Flag_McCarthy, Flag_KBIT, Flag_K_ABC, Flag_PIAT_R,
                         Flag_K_TEA_Brief, Flag_K_TEA_Comprehensive, Flag_PPVT_R, Flag_VMI}) {
        const std::optional<Age_Range> r = Age_Range_Of(f);
        // Stops before the range is dereferenced when a test has none.
        ASSERT_TRUE(r.has_value()) << f;
        EXPECT_LT(r->youngest, r->oldest) << r->name;
    }
}

TEST(Entry_Checks, PercentilesThatFitAStandardScore) {
    // The normal curve's percentiles of the score +/- 3.5, each end half a
    // percentile further: 100 takes 41..59.
    EXPECT_EQ(Percentiles_Fitting(100), (Percentile_Range{41, 59}));
    // On a curve with mean 100 and deviation 15, 85 gives 81.5 to 88.5, which are percentiles 10.9
    // and 22.2. Half a percentile further makes 10.4 to 22.7, so the whole percentiles that fit
    // are 11 to 22.
    EXPECT_EQ(Percentiles_Fitting(85), (Percentile_Range{11, 22}));
    EXPECT_EQ(Percentiles_Fitting(68), (Percentile_Range{0, 3}));
    EXPECT_EQ(Percentiles_Fitting(138), (Percentile_Range{99, 100}));
    struct Case {
        int score;
        const char* percentile;
        bool fits;
    };
    // For 100 the upper end is 59.2 plus 0.5, about 59.72, which lets 59.7 in and keeps 59.8 out.
    // The open ends go by the curve without the extra half: 68 reaches down to percentile 0.9 and
    // takes "<1", while 69 stops at 1.07 and doesn't.
    const Case cases[] = {
        {100, "41", true},  {100, "40", false}, {100, "59", true}, {100, "60", false},
        {100, " 50 ", true}, {100, "59.7", true}, {100, "59.8", false},
        {85, "11", true},   {85, "10", false},  {85, "22", true},  {85, "23", false},
        // "<1" and ">99" fit where the curve's range reaches past them.
        {68, "<1", true},   {69, "<1", false},  {132, ">99", true}, {131, ">99", false},
        {100, "<1", false}, {100, ">99", false},
        // Not a percentile, or no score: nothing to check.
        {100, "", true},    {100, "N/A", true}, {100, "4-5", true}, {0, "99", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.score << " '" << k.percentile << "'");
        EXPECT_EQ(Percentile_Fits(k.score, k.percentile), k.fits);
    }
}

TEST(Entry_Checks, PercentileWarningsNameTheScoreAndTheFittingRange) {
    Case_Record c;
    c.kbit.scores[KBIT_Score::Vocabulary] = 100;
    c.kbit.texts[KBIT_Score::Vocabulary] = "60";
    c.kbit.scores[KBIT_Score::Matrices] = 100;
    c.kbit.texts[KBIT_Score::Matrices] = "59";
    c.ppvt_r.standard = 140;
    c.ppvt_r.texts[PPVT_R_Text::Percentile_Rank] = "90";
    // A score with no percentile typed beside it gives no warning.
    c.kbit.scores[KBIT_Score::Composite] = 100;
    // The record also holds a PPVT-R score that doesn't fit, yet only the test asked about is
    // reported.
    EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, Flag_KBIT)),
              (std::vector<std::string>{"KBIT Vocabulary 100: percentile 60 is outside 41 to 59"}));
    EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, Flag_PPVT_R)),
              (std::vector<std::string>{"PPVT-R 140: percentile 90 is outside 99 to >99"}));
}

TEST(Entry_Checks, SubtestsAndTheirComposites) {
    struct Case {
        const char* name;
        void (*fill)(Case_Record&);
        std::vector<std::string> warnings;
    };
    // A scale and its subtests go together: either both are entered or neither. One subtest is
    // enough to support its scale, and a subtest of either kind supports the Full Scale IQ.
    const Case cases[] = {
        {"nothing entered", [](Case_Record&) {}, {}},
        {"a verbal subtest without the Verbal IQ",
         [](Case_Record& c) {
             c.wisc3.subtests[WISC_III_Subtest::Digit_Span] = 9;
             // The Full Scale IQ is filled in so that the Verbal IQ is the only one missing.
             c.wisc3.iq[Wechsler_IQ::Full_Scale] = 95;
         },
         {"WISC-III Verbal IQ is missing; its subtests are entered"}},
        {"the Verbal IQ with a verbal subtest",
         [](Case_Record& c) {
             c.wisc3.subtests[WISC_III_Subtest::Digit_Span] = 9;
             c.wisc3.iq[Wechsler_IQ::Verbal] = 95;
             c.wisc3.iq[Wechsler_IQ::Full_Scale] = 95;
         },
         {}},
        {"the Performance IQ without a performance subtest",
         [](Case_Record& c) {
             // Information is a verbal subtest, so it supports the Verbal and Full Scale IQs but
             // not the Performance IQ.
             c.wisc3.subtests[WISC_III_Subtest::Information] = 9;
             c.wisc3.iq[Wechsler_IQ::Verbal] = 95;
             c.wisc3.iq[Wechsler_IQ::Performance] = 95;
             c.wisc3.iq[Wechsler_IQ::Full_Scale] = 95;
         },
         {"WISC-III Performance IQ is entered without its subtests"}},
        {"the last performance subtest counts",
         [](Case_Record& c) {
             c.wisc3.subtests[WISC_III_Subtest::Mazes] = 9;
             c.wisc3.iq[Wechsler_IQ::Performance] = 95;
             c.wisc3.iq[Wechsler_IQ::Full_Scale] = 95;
         },
         {}},
        {"only the Full Scale IQ",
         [](Case_Record& c) { c.wisc3.iq[Wechsler_IQ::Full_Scale] = 95; },
         {"WISC-III Full Scale IQ is entered without its subtests"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Case_Record c;
        k.fill(c);
        // The WISC-III flag is never set here, so the scores are checked for the test named, given
        // or not.
        EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, Flag_WISC_III)), k.warnings);
        // The other scales are not touched by WISC-III scores.
        EXPECT_TRUE(Entry_Warnings_About(c, Today, Flag_WISC_R).empty());
    }
}

TEST(Entry_Checks, OtherBatteriesPairTheirOwnSubtests) {
    Case_Record c;
    // One sequential subtest asks for the Sequential Processing score and supports the composite,
    // but does nothing for Simultaneous Processing. That leaves two warnings and none about the
    // composite.
    c.kabc.scaled[K_ABC_Scaled::Hand_Movements] = 10;  // sequential
    c.kabc.standard[K_ABC_Standard::Simultaneous] = 100;
    c.kabc.standard[K_ABC_Standard::Mental_Processing_Composite] = 100;
    EXPECT_EQ(Texts(Entry_Warnings_About(c, Today, Flag_K_ABC)),
              (std::vector<std::string>{
                  "K-ABC Sequential Processing is missing; its subtests are entered",
                  "K-ABC Simultaneous Processing is entered without its subtests",
              }));
    c.sbfe.areas[SBFE_Area::Test_Composite] = 100;
    c.sbfe.areas[SBFE_Area::Short_Term_Memory] = 100;
    c.sbfe.subtests[SBFE_Subtest::Memory_For_Objects] = 50;
    // One subtest supports both its area and the composite. The areas with neither score nor
    // subtest stay silent.
    EXPECT_TRUE(Entry_Warnings_About(c, Today, Flag_SB_FE).empty());
}

TEST(Entry_Checks, EveryWarningFitsTheMessageRow) {
    // The longest labels, every check at once.
    Case_Record c;
    // Birth on day number 1, as 0 would mean no date, and testing on the last valid date give age
    // 178-11. Its three-digit year makes the age text long, and the age lies far outside the
    // tests' ranges.
    c.id.birth_date = Day(1900, 1, 2);
    c.id.test_date = Day(2078, 12, 31);
    c.flags.fill(true);
    c.ktea_comp.scores[K_TEA_Comprehensive_Subtest::Mathematics] = 100;
    c.ktea_comp.texts[K_TEA_Comprehensive_Subtest::Mathematics] = ">99";
    c.ktea_brief.scores[K_TEA_Brief_Subtest::Battery_Composite] = 160;
    c.ktea_brief.texts[K_TEA_Brief_Subtest::Battery_Composite] = "<1";
    c.kabc.standard[K_ABC_Standard::Mental_Processing_Composite] = 100;
    c.sbfe.areas[SBFE_Area::Abstract_Visual_Reasoning] = 100;
    const std::vector<Entry_Warning> warnings = Entry_Warnings(c, Today);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    EXPECT_GT(warnings.size(), 20u);
    for (const Entry_Warning& w : warnings) EXPECT_LE(w.text.size(), 80u) << w.text;
}

}  // namespace
}  // namespace qm
