/*
 * Checks how McCarthy raw scores become test ages and report tables. McCarthy_Test_Age looks up
 * one subtest and raw score and returns the age as text already padded for its column, which
 * Write_McCarthy_Test_Ages prints row by row. Write_McCarthy_Composites adds the subtests into
 * scale totals and sets the entered indexes beside them. As both tables are fixed in width, whole
 * lines are compared, blanks included.
 */
#include "report/cognitive/mccarthy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/report_lines.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using McCarthy = test::Report_Case;
using M = McCarthy_Subtest;

TEST_F(McCarthy, TestAgesAtTheEndsOfTheTablesAndBetweenListedScores) {
    // Each subtest has a table of listed raw scores. Below the first the text begins with "<",
    // above the last with ">", and a score between two listed ones gives blanks. For Block
    // Building 3 gives "< 2.5", 4 gives "  2.5", 10 gives "  6.0" and 11 gives "> 6.0". Puzzle
    // Solving and Numeral Memory II already list raw score 0, so they have no "<" form.
    const struct {
        M subtest;
        int raw;
        const char* age;
    } cases[] = {
        {M::Block_Building, 0, "< 2.5"},       {M::Block_Building, 3, "< 2.5"},
        {M::Block_Building, 4, "  2.5"},       {M::Block_Building, 10, "  6.0"},
        {M::Block_Building, 11, "> 6.0"},      {M::Puzzle_Solving, 0, "  2.5"},
        {M::Puzzle_Solving, 11, "  8.5"},      {M::Puzzle_Solving, 12, "> 8.5"},
        {M::Number_Questions, 1, "< 2.5"},     {M::Number_Questions, 3, "    "},
        {M::Number_Questions, 4, "  3.0"},     {M::Number_Questions, 5, "    "},
        {M::Number_Questions, 6, "  4.0"},     {M::Number_Questions, 19, "    "},
        {M::Number_Questions, 20, "  8.5"},    {M::Number_Questions, 21, "> 8.5"},
        {M::Leg_Coordination, 13, "  7.5"},    {M::Leg_Coordination, 14, "> 7.5"},
        {M::Imitative_Action, 4, "  5.0"},     {M::Imitative_Action, 5, "> 5.0"},
        {M::Numeral_Memory_II, 0, "  3.5"},    {M::Numeral_Memory_II, 7, "     "},
        {M::Numeral_Memory_II, 8, "  8.0"},    {M::Numeral_Memory_II, 9, "> 8.5"},
        {M::Verbal_Fluency, 1, "< 2.5"},       {M::Verbal_Fluency, 24, "  8.5"},
        {M::Counting_Sorting, 9, "  7.5"},     {M::Counting_Sorting, 10, "> 7.5"},
        {M::Opposite_Analogies, 3, "     "},   {M::Opposite_Analogies, 15, "     "},
        {M::Opposite_Analogies, 16, "  8.5"},  {M::Opposite_Analogies, 17, "> 8.5"},
        {M::Conceptual_Grouping, 30, "> 8.5"}, {M::Draw_A_Child, 255, "> 8.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(McCarthy_Test_Age(c.subtest, c.raw), c.age)
            << static_cast<int>(c.subtest) << " raw " << c.raw;
}

// Every raw score a field can hold has a test age of five characters, or
// the four blanks of Number Questions.
TEST_F(McCarthy, EveryRawScoreHasATestAge) {
    // Runs over the subtests by number; M::Count is the end mark and not a subtest.
    for (int s = 0; s < static_cast<int>(M::Count); ++s) {
        const M subtest = static_cast<M>(s);
        for (int raw = 0; raw <= 255; ++raw) {
            const std::string_view age = McCarthy_Test_Age(subtest, raw);
            // The narrower width holds only for the blank text of Number Questions. Its real ages
            // take five characters like the others.
            const size_t width = subtest == M::Number_Questions && age == "    " ? 4 : 5;
            EXPECT_EQ(age.size(), width) << s << " raw " << raw;
        }
    }
}

TEST_F(McCarthy, CompositeTableSumsTheSubtests) {
    Case_Record& c = The_Case();
    c.id.first_name = "Ann";
    // Each subtest gets a different score, its number plus one, so adding a wrong subtest to a
    // scale in place of the right one changes the total.
    for (int s = 0; s < static_cast<int>(M::Count); ++s)
        c.mccarthy.scores[static_cast<M>(s)] = static_cast<Score>(s + 1);
    // In the order Verbal, Performance, Quantitative, Memory, Motor. The indexes are printed as
    // entered, not worked out from the raw scores, and the 0 is printed rather than left blank.
    // The General Cognitive raw score is 58 + 65 + 54 = 177; Memory and Motor are not added to it.
    c.mccarthy.indexes = {55, 60, 0, 48, 52};
    c.mccarthy.general = 104;
    EXPECT_EQ(Written(From_Case<Write_McCarthy_Composites>),
              (Lines{
                  "~",
                  "On the McCarthy Scales, Ann received the following scores:~",
                  "~",
                  "                         Composite~",
                  "                            Raw           Scale~",
                  "   Scale                   Score          Index~",
                  "   -----                   -----          -----~",
                  "~",
                  "Verbal (V)                  58             55~",
                  "Performance- ~",
                  "  Performance (P)           65             60~",
                  "Quantitative (Q)            54              0~",
                  "----------------------------------------------~",
                  "General Cognitive          177            104~",
                  "----------------------------------------------~",
                  "Memory (Mem)                55             48~",
                  "Motor (Mot)                 60             52~",
                  "~",
              }));
}

TEST_F(McCarthy, RightLeftOrientationFromAgeFive) {
    // 4 and 5 lie on either side of the limit; 0 and 9 are well away from it.
    for (const int age : {0, 4, 5, 9}) {
        The_Case().id.age_years = static_cast<uint8_t>(age);
        const Lines lines = Written(From_Case<Write_McCarthy_Test_Ages>);
        // No scores are entered, so the row shows raw score 0 and its exact text is known.
        const bool has_row = std::find(lines.begin(), lines.end(),
                                       "Right-Left Orientation   0      < 2.5~") != lines.end();
        EXPECT_EQ(has_row, age >= 5) << age;
        // The size differs by one, so the age affects this row and no other.
        EXPECT_EQ(lines.size(), age >= 5 ? 24u : 23u) << age;
    }
}

TEST_F(McCarthy, AllRawScoresZero) {
    // From age 5 the table has the Right-Left Orientation row, which makes it 24 lines long; index
    // 23 below exists only then.
    The_Case().id.age_years = 6;
    Lines lines = Written(From_Case<Write_McCarthy_Composites>);
    // Zero counts as a score here and is printed, unlike a WISC-R subtest, where zero means not
    // entered.
    EXPECT_EQ(lines[13], "General Cognitive            0              0~");
    lines = Written(From_Case<Write_McCarthy_Test_Ages>);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines{
                  "~",
                  "McCarthy Composite Raw Scores........Test Age~",
                  "~",
                  "Block Building           0      < 2.5~",
                  "Puzzle Solving           0        2.5~",
                  "Pictorial Memory         0      < 2.5~",
              }));
    // Raw score 0 is a listed score for this subtest, so it has an age of its own without the "<"
    // sign.
    EXPECT_EQ(lines[18], "Numerical Memory II      0        3.5~");
    EXPECT_EQ(lines[21], "Opposite Analogies       0        2.5~");
    EXPECT_EQ(lines[23], "~");
}

}  // namespace
}  // namespace qm
