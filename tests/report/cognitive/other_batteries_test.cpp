/*
 * Pins the exact wording and the score rules of four report sections: KBIT, DTLA-2, K-ABC and
 * Leiter. A test fills the record behind The_Case(), runs a section writer through
 * Written(From_Case<...>) and compares the collected lines, often by index, so one line more or
 * less in a section shifts the checks after it. Score functions are also called directly with
 * values from both sides of a limit. A score of 0 stands for one not entered and is shown as a
 * star. Tests that set no scores count on the record starting out empty.
 */
#include "report/cognitive/other_batteries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using KBIT = test::Report_Case;
using DTLA_2 = test::Report_Case;
using K_ABC = test::Report_Case;
using Leiter = test::Report_Case;
using K = KBIT_Score;
using T = DTLA_2_Subtest;

// Both values shape the expected text: the name goes into the sentences and the sex picks the
// pronouns, "F" giving her and "M" giving his. Call it before the writer runs.
void Name_Student(const char* first_name, const char* sex) {
    The_Case().id.first_name = first_name;
    The_Case().id.sex = sex;
}

// ---- KBIT -----------------------------------------------------------------------

TEST_F(KBIT, SignificanceByAgeAtEveryBoundary) {
    // Neighbouring ages that share a limit are probed from both ends. At age 8 a difference of 14
    // is not significant and at age 9 one of 15 is, which fits a limit of 15 for both. Ages 0 and
    // 3 have no usable limit, so even 60 points count for nothing there.
    const struct {
        int age, difference;
        bool significant;
    } cases[] = {
        {0, 60, false}, {3, 60, false},  {4, 15, false},  {4, 16, true},   {5, 16, false},
        {5, 17, true},  {6, 15, false},  {6, 16, true},   {7, 13, false},  {7, 14, true},
        {8, 14, false}, {9, 15, true},   {10, 12, false}, {12, 13, true},  {13, 11, false},
        {14, 12, true}, {15, 12, false}, {16, 13, true},  {17, 13, false}, {19, 14, true},
        {20, 9, false}, {20, 10, true},  {99, 10, true},  {255, 10, true},
    };
    for (const auto& c : cases) {
        const int limit = KBIT_Significant_Difference(c.age);
        // A limit of 0 has to be ruled out first. Without that test, 60 points at age 3 would pass
        // a limit of 0 and count as significant.
        EXPECT_EQ(limit > 0 && c.difference >= limit, c.significant)
            << "age " << c.age << " difference " << c.difference;
    }
}

TEST_F(KBIT, ErrorBandForEveryAge) {
    // Both ends of a range are included, and the ranges join without a gap from 0 to 255. The band
    // is text with a trailing space, which is why the full section below shows two spaces after
    // "93+/-6".
    const struct {
        int first, last;
        const char* band;
    } bands[] = {
        {0, 4, "7 "},   {5, 5, "9 "},   {6, 6, "8 "},   {7, 9, "7 "},   {10, 10, "6 "},
        {11, 12, "7 "}, {13, 16, "6 "}, {17, 19, "7 "}, {20, 54, "5 "}, {55, 255, "3 "},
    };
    for (const auto& b : bands)
        for (int age = b.first; age <= b.last; ++age)
            EXPECT_EQ(KBIT_Error_Band(age), b.band) << age;
}

// A KBIT entered whole for a 10-year-old.
void Fill_KBIT(int vocabulary, int matrices) {
    // The composite of 93 and the three percentile texts are fixed and do not follow from the two
    // arguments. A test that passes other scores still sees percentiles 50, 16 and 32 in the
    // table.
    Name_Student("Ann", "F");
    Case_Record& c = The_Case();
    // The age decides both the significance limit and the error band. At 10 a difference of 12 is
    // not significant, 15 is, and the band is "6 ".
    c.id.age_years = 10;
    // Scores and texts are replaced whole, so a second call within one test also undoes single
    // values changed since the first, such as a composite set to 0.
    c.kbit.scores = {static_cast<Score>(vocabulary), static_cast<Score>(matrices), 93};
    c.kbit.texts = {"50", "16", "32"};
}

TEST_F(KBIT, WholeSectionWithASignificantDifference) {
    Fill_KBIT(100, 85);
    // Compares the section from end to end, so the order of its parts and its break lines are
    // fixed as well as the words. The scores differ by 100 - 85 = 15, enough at age 10 to bring in
    // the sentence on the stronger abilities.
    EXPECT_EQ(Written(From_Case<Write_KBIT>),
              (Lines{
                  "~",
                  "Kaufman Brief Intelligence Test Results:~",
                  "------- ----- ------------ ---- -------~",
                  "On the KBIT, Ann received an overall level of ability within ",
                  "the average range.  On the KBIT, Ann earned the following ",
                  "scores:~",
                  "~",
                  " Subtest    Standard Score   Percentile Rank  Description~",
                  " -------    -------- -----   ---------------  -----------~",
                  "Vocabulary:       100            50           average~",
                  "Matrices:          85            16           below average~",
                  "Composite IQ:      93            32           average~",
                  "~",
                  "The difference between subtests of 15 points is significant. ",
                  "Her verbal abilities are much stronger than her nonverbal skills. ",
                  "~",
                  "~",
                  "VOCABULARY: The Vocabulary standard score of 100 was better than ",
                  "the scores of 50 percent of the people in the national norm ",
                  "group.  The test measures verbal, school-related skills such as ",
                  "language development, understanding of verbal concepts, fund of ",
                  "information and word knowledge. ",
                  "~",
                  "~",
                  "MATRICES: The Matrices standard score of 85 was better than ",
                  "scores of 16 percent of the people in the national norm group. ",
                  "This subtest measures nonverbal skills that include the ability ",
                  "to solve problems, to understand relationships among pictures ",
                  "and designs, and to reason by analogy. ",
                  "~",
                  "~",
                  "K-BIT IQ Composite: The standard score of 93 was better than ",
                  "scores of 32 percent of the people in the national norm group. ",
                  "The standard score on the K-BIT IQ Composite of 93+/-6  ",
                  "classifies her intellectual ability as average. ",
                  "~",
              }));
}

TEST_F(KBIT, DifferenceLineWordings) {
    // The difference is written without a sign: 90 and 102 give 12 points, just as 102 and 90
    // would. The sign only decides which ability is called stronger, as 85 against 100 shows. A
    // difference of exactly 1 takes the singular "point".
    const struct {
        int vocabulary, matrices;
        const char* line;
        const char* strength;  // nullptr: none
    } cases[] = {
        {90, 90, "The difference between subtests of 0 points is not significant. ", nullptr},
        {91, 90, "The difference between subtests of 1 point is not significant. ", nullptr},
        {90, 102, "The difference between subtests of 12 points is not significant. ", nullptr},
        {85, 100, "The difference between subtests of 15 points is significant. ",
         "Her nonverbal abilities are much stronger than her verbal skills. "},
    };
    for (const auto& c : cases) {
        Fill_KBIT(c.vocabulary, c.matrices);
        const Lines lines = Written(From_Case<Write_KBIT>);
        // Stops the test before the fixed indexes below could reach past the end of a short
        // section.
        ASSERT_GT(lines.size(), 15u);
        EXPECT_EQ(lines[13], c.line);
        // Without a significant difference the strength sentence is dropped and not left blank, so
        // the break line moves up into its place at index 14.
        EXPECT_EQ(lines[14], c.strength ? c.strength : "~");
    }
}

TEST_F(KBIT, PercentilesOfZeroAreWrittenAsStars) {
    Fill_KBIT(100, 85);
    The_Case().kbit.texts = {"0", "00", ""};
    const Lines lines = Written(From_Case<Write_KBIT>);
    // The star exists in the output alone. The writer must leave the entered texts as they were,
    // because the record is still needed after the report is written.
    EXPECT_EQ(The_Case().kbit.texts[K::Vocabulary], "0");
    EXPECT_EQ(The_Case().kbit.texts[K::Matrices], "00");
    EXPECT_EQ(lines[9], "Vocabulary:       100             *           average~");
}

TEST_F(KBIT, PartsOfScoresNotEnteredAreLeftOut) {
    // Composite not entered: its descriptor is "*" and the section ends
    // after the Matrices part with one break line.
    Fill_KBIT(100, 85);
    // A score of 0 means not entered. The percentile text is a separate entry, so the Composite
    // row still shows 32 between two stars.
    The_Case().kbit.scores[K::Composite] = 0;
    Lines lines = Written(From_Case<Write_KBIT>);
    EXPECT_EQ(lines[4], "the * range.  On the KBIT, Ann earned the following ");
    EXPECT_EQ(lines[11], "Composite IQ:       *            32                 *~");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "and designs, and to reason by analogy. ");
    EXPECT_EQ(lines.back(), "~");

    // Vocabulary not entered: no difference line, no Vocabulary part.
    Fill_KBIT(0, 85);
    // Were the 0 taken as a real score, the difference would be 85 points and count as
    // significant. Instead the Matrices part moves up to index 13, where the difference line
    // otherwise stands.
    lines = Written(From_Case<Write_KBIT>);
    EXPECT_EQ(lines[13], "MATRICES: The Matrices standard score of 85 was better than ");

    // Nothing entered: the table is the whole section.
    The_Case().kbit.scores = {};
    lines = Written(From_Case<Write_KBIT>);
    // The 13 lines are indexes 0 to 12 of the full section above, ending with the break line under
    // the Composite row.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines.back(), "~");
}

// ---- DTLA-2 ---------------------------------------------------------------------

TEST_F(DTLA_2, ScaledScoreWords) {
    // Both ends of the bands are tested, for example 8 and 12 for Average. The scale runs from 1
    // to 20, so 0 and 21 fall outside it and get the fallback word.
    const struct {
        int score;
        const char* word;
    } cases[] = {
        {0, "Not Given"}, {1, "Very Poor"},      {3, "Very Poor"},      {4, "Poor"},
        {5, "Poor"},      {6, "Below Average"},  {7, "Below Average"},  {8, "Average"},
        {12, "Average"},  {13, "Above Average"}, {14, "Above Average"}, {15, "Superior"},
        {16, "Superior"}, {17, "Very Superior"}, {20, "Very Superior"}, {21, "Not Given"},
    };
    for (const auto& c : cases) EXPECT_EQ(Scaled_Score_Word(c.score, "Not Given"), c.word);
    // The fallback comes from the caller, since the section needs two of them: a missing subtest
    // is "Not Given" and a composite that cannot be worked out is "Incomplete".
    EXPECT_EQ(Scaled_Score_Word(0, "Incomplete"), "Incomplete");
}

TEST_F(DTLA_2, CompositesNeedAllTheirSubtests) {
    // A reference into the record, so later changes through it are seen by the calls that read
    // The_Case() again.
    auto& s = The_Case().dtla2;
    s = {10, 11, 12, 9, 8, 10, 10, 13, 11, 0, 10};  // Word Fragments not entered
    using Comp = DTLA_2_Composite;
    // General Intelligence does not need every subtest. It averages the ten entered ones, leaving
    // the missing score out of both the sum and the count; dividing 104 by 11 would give 9.
    EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, Comp::General_Intelligence),
              10);  // 104 / 10 = 10.4
    // These composites take in Word Fragments, so one missing score brings them to 0, which the
    // section shows as "Incomplete".
    for (Comp incomplete :
         {Comp::Verbal, Comp::Conceptual, Comp::Attention_Reduced, Comp::Motor_Reduced})
        EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, incomplete), 0)
            << static_cast<int>(incomplete);
    // Structural: Word Sequences, Design Reproduction, Object Sequences and
    // Letter Sequences, 39 div 4.
    EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, Comp::Structural), 9);
    // These composites drop the fraction, while General Intelligence rounds to the nearest whole
    // number: 54 / 5 is 10.8 and gives 10, but 10.6 below gives 11.
    EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, Comp::Nonverbal), 10);  // 54 div 5

    s[T::Word_Fragments] = 12;
    // Raising this score from 10 to 11 brings the total to 104 + 12 + 1 = 117. The fraction then
    // lies above one half, which tells rounding from cutting off; the 10.4 above could not.
    s[T::Word_Opposites] = 11;  // 11 subtests: 117 / 11 = 10.6
    EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, Comp::General_Intelligence), 11);
    EXPECT_EQ(DTLA_2_Composite_Value(The_Case().dtla2, Comp::Verbal), 10);  // 63 div 6
}

TEST_F(DTLA_2, SectionRowsAndTheIncompleteComposites) {
    Name_Student("Tom", "M");
    auto& s = The_Case().dtla2;
    // The same scores as in the composite test, so its results can be read off here as words:
    // General Intelligence 10 and Structural 9 are both Average. Composite rows carry the word
    // without the number.
    s = {10, 11, 12, 9, 8, 10, 10, 13, 11, 0, 10};
    const Lines lines = Written(From_Case<Write_DTLA_2>);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[1], "On the DTLA-2, Tom received the following scores:~");
    EXPECT_EQ(lines[5], "   Word Opposites:           10          Average~");
    EXPECT_EQ(lines[14], "   Word Fragments:            *          Not Given~");
    EXPECT_EQ(lines[19], " ============================================~");
    EXPECT_EQ(lines[20], "   General Intelligence (GIQ):     Average~");
    EXPECT_EQ(lines[21], " ============================================~");
    EXPECT_EQ(lines[22], "   Verbal             (VBQ):     Incomplete~");
    EXPECT_EQ(lines[25], "   Structural         (STQ):     Average~");
    EXPECT_EQ(lines[29], "   Motor-Reduced      (MRQ):     Incomplete~");
    EXPECT_EQ(lines[30], "~");
}

TEST_F(DTLA_2, NothingWithoutASubtest) {
    // An empty form leaves out the heading and table too, unlike K-ABC, which still writes its
    // table filled with stars.
    EXPECT_TRUE(Written(From_Case<Write_DTLA_2>).empty());
}

// ---- K-ABC ----------------------------------------------------------------------

TEST_F(K_ABC, StandardScoreWords) {
    // Words exist for scores from 40 to 160. The values just outside, 39 and 161, are treated like
    // a score not entered.
    const struct {
        int score;
        const char* word;
    } cases[] = {
        {0, "Not Given"},   {39, "Not Given"}, {40, "Very Poor"},      {69, "Very Poor"},
        {70, "Poor"},       {79, "Poor"},      {80, "Below Average"},  {89, "Below Average"},
        {90, "Average"},    {109, "Average"},  {110, "Above Average"}, {119, "Above Average"},
        {120, "Superior"},  {129, "Superior"}, {130, "Very Superior"}, {160, "Very Superior"},
        {161, "Not Given"},
    };
    for (const auto& c : cases) EXPECT_EQ(K_ABC_Standard_Word(c.score), c.word) << c.score;
}

TEST_F(K_ABC, ProcessingParagraphsByTheirScales) {
    Name_Student("Charles", "M");
    // The paragraphs use wider limits than the table words: 110 is still "within" the average
    // range here, though K_ABC_Standard_Word calls it Above Average.
    const struct {
        int score;
        const char* word;  // nullptr: no paragraph
    } cases[] = {
        {0, nullptr},    {40, "below"},  {89, "below"},  {90, "within"},
        {110, "within"}, {111, "above"}, {160, "above"},
    };
    auto& s = The_Case().kabc.standard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        s[K_ABC_Standard::Sequential] = s[K_ABC_Standard::Simultaneous] =
            static_cast<Score>(c.score);
        const Lines sequential = Written(From_Case<Write_K_ABC_Sequential>);
        const Lines simultaneous = Written(From_Case<Write_K_ABC_Simultaneous>);
        // The null word marks the case without paragraphs. Leaving the loop early also keeps the
        // null pointer from being turned into a std::string below, which is undefined.
        if (!c.word) {
            EXPECT_TRUE(sequential.empty());
            EXPECT_TRUE(simultaneous.empty());
            continue;
        }
        // A name ending in s takes a bare apostrophe, hence "Charles'". This paragraph names the
        // student and the next one says "His", so it reads as a continuation.
        EXPECT_EQ(sequential,
                  (Lines{
                      "Charles' sequential processing abilities, which involve the ",
                      "analysis of stimuli in terms of detail and sequence, were ",
                      std::string(c.word) + " the average range.  His ability to process data, ",
                      "one at a time and arrange input in order, is closely related ",
                      "to short-term memory skills. ",
                  }));
        EXPECT_EQ(simultaneous,
                  (Lines{
                      "~",
                      "His simultaneous processing abilities, which involve the ",
                      "analysis of stimuli in terms of global or holistic properties ",
                      std::string("was ") + c.word + " the average range. ",
                  }));
    }
}

TEST_F(K_ABC, TableRowsOfAnEmptyForm) {
    Name_Student("Ann", "F");
    const Lines lines = Written(From_Case<Write_K_ABC>);
    // The table has a fixed length: rows without a score stay in place with a star and "Not
    // Given", which is what lets the checks below use fixed indexes.
    ASSERT_EQ(lines.size(), 38u);  // the table alone
    EXPECT_EQ(lines[6], " 1. Magic Window:                    *         Not Given~");
    EXPECT_EQ(lines[7], " 7. Face Recognition:                *         Not Given~");
    EXPECT_EQ(lines[20], "11. Expressive Vocabulary:           *      Not Given~");
    EXPECT_EQ(lines[32], "Sequential                     *          Not Given~");
    EXPECT_EQ(lines[37], "~");
}

// ---- Leiter ---------------------------------------------------------------------

TEST_F(Leiter, SectionWithAndWithoutTheIq) {
    Name_Student("Ann", "F");
    The_Case().leiter.mental_age = "8-4";
    const Lines expected_tail = {
        "with a corresponding mental age equivalent of 8-4.  This test ",
        "covers perceptual and conceptual organization and discrimination ",
        "abilities. ",
        "~",
    };
    Lines lines = Written(From_Case<Write_Leiter>);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "~");
    EXPECT_EQ(lines[1], "On the Leiter, Ann received an intelligence score of * ");
    // The text from the third line on is the same with or without an IQ, so it is compared as one
    // slice. The size check above makes the start of that slice valid.
    EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), expected_tail);
    // The first run had a mental age but no IQ and still wrote the section, with a star in the
    // sentence. The second run puts the number in the same place.
    The_Case().leiter.scores[Leiter_Score::IQ] = 104;
    lines = Written(From_Case<Write_Leiter>);
    EXPECT_EQ(lines[1], "On the Leiter, Ann received an intelligence score of 104 ");
}

}  // namespace
}  // namespace qm
