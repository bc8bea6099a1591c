/*
 * Checks the Wechsler part of the report by entering scores in the one shared case record, running
 * a writer on it and comparing the lines it writes with expected text. The small helpers fill that
 * record by scale and position, and a score of 0 stands for not entered throughout. The
 * whole-scale tests compare complete output, while the later ones isolate the rules behind it:
 * averages and marks, estimates and their rounding, the wording of each band, and which paragraphs
 * are left out. Since the writers read whatever the record holds, loops over examples must either
 * overwrite the same scores each time or start from a fresh case.
 */
#include "report/cognitive/wechsler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/cognitive/wechsler_abilities.h"
#include "report/report_lines.h"
#include "report/common/shared.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using Wechsler = test::Report_Case;

// The lines of a golden block: each line ends with "|" so that trailing
// spaces show; the block starts on the line after R"(.
Lines Golden(std::string_view block) {
    // The search for the first newline skips the empty rest of the opening line. Each pass then
    // takes the text up to the next newline and moves one past it, so a block has to end with a
    // newline, as the ones below do by closing the raw string on its own line.
    Lines lines;
    size_t start = block.find('\n') + 1;
    while (start < block.size()) {
        const size_t end = block.find('\n', start);
        std::string_view line = block.substr(start, end - start);
        // A missing bar is reported as a failure but does not stop the loop, so the remaining
        // lines are still collected and the comparison that follows can show the whole difference.
        EXPECT_TRUE(!line.empty() && line.back() == '|') << line;
        // Removing a character from an empty view is undefined, so an empty line is reported above
        // and then added as it is.
        if (!line.empty()) line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// The scales, for tables of cases across them.
enum class Wechsler_Scale { WAIS_R, WISC_R, WISC_III, WPPSI_R };

// Returns a view into the case record, not a copy, so an assignment through the span changes what
// the writers read. The arrays differ in length and order from scale to scale, which is why
// callers go through a span and take positions from the matching scale.
std::span<Score> Subtests_Of(Wechsler_Scale scale) {
    Case_Record& c = The_Case();
    switch (scale) {
        case Wechsler_Scale::WAIS_R:
            return c.wais_r.subtests;
        case Wechsler_Scale::WISC_R:
            return c.wisc_r.subtests;
        case Wechsler_Scale::WISC_III:
            return c.wisc3.subtests;
        // Leaving the switch here lets the last scale share the final return, so each path through
        // the function returns a span.
        case Wechsler_Scale::WPPSI_R:
            break;
    }
    return c.wppsi_r.subtests;
}

// Subtest scores by named position (of the scale they are entered in).
using Entries = std::vector<std::pair<Position_Index, int>>;

// Overwrites only the listed positions and leaves every other score as it was; a test that needs
// the rest to be missing must begin with a fresh case. The index is used without a range check and
// carries no scale with it, so the entries have to be positions of the scale passed in. An entry
// of 0 takes a score away again.
void Enter(Wechsler_Scale scale, const Entries& entries) {
    for (auto [subtest, score] : entries)
        Subtests_Of(scale)[static_cast<size_t>(subtest.index)] = static_cast<Score>(score);
}

// Sets only the two identity fields. Pronouns such as "She" or "his" in the expected text have to
// follow from the sex when a writer runs, because nothing is done about them here.
void Name_Student(const char* first_name, const char* sex) {
    The_Case().id.first_name = first_name;
    The_Case().id.sex = sex;
}

// Line n (counted from 1) of what the writer writes.
template <typename Writer>
std::string Line_Of(Writer writer, size_t n) {
    // Runs the writer afresh on each call, so it sees the scores entered just before. n must be at
    // least 1, since n - 1 is the index; when the output is too short, a readable placeholder is
    // returned, and the comparison fails with the number of the absent line instead of reading
    // past the end.
    const Lines lines = Written(writer);
    return n <= lines.size() ? lines[n - 1] : "(no line " + std::to_string(n) + ")";
}

// ---------------------------------------------------------------------
// Whole scales: score section and ability paragraphs in report order.

TEST_F(Wechsler, WiscIiiSectionAndItsFourParagraphs) {
    Name_Student("Ann", "F");
    // The array order is the printed order: six verbal scores, then seven performance scores. The
    // 0 is Symbol Search, printed as a star and left out of the averages, so the full scale
    // average is 119 / 12 = 9.9, rounded to 10. Mazes at 7 is exactly three below the performance
    // average and gets the minus.
    Case().wisc3.subtests = {12, 13, 7, 10, 8, 10, 9, 11, 8, 14, 10, 0, 7};
    // Verbal, performance and full scale, in that order. The band line comes from the last one: 98
    // - 5 = 93 and 98 + 5 = 103.
    Case().wisc3.iq = {104, 92, 98};
    // Verbal average 10: 13 is a strength, 7 a weakness, 12 and 8 are not.
    // Performance average 59 / 6 rounds to 10; Symbol Search not entered,
    // so no Processing Speed paragraph.  Estimates: verbal 104, perceptual
    // 102, distractibility 91.
    EXPECT_EQ(Written(From_Case<Write_WISC_III>), Golden(R"(
~|
On the WISC-III, Ann received a Verbal IQ score of 104, a |
Performance IQ score of 92, and a Full Scale IQ score of 98. |
These results indicate that Ann is functioning in the average |
range of intellectual ability with an estimated FSIQ score |
between 93 to 103.~|
~|
==============================================================~|
    WISC-III      Verbal IQ :  104     Percentile : 61~|
    WISC-III Performance IQ :   92     Percentile : 30~|
    WISC-III  Full Scale IQ :   98     Percentile : 45~|
==============================================================~|
~|
The following scaled scores were recorded:~|
~|
        VERBAL TESTS               PERFORMANCE TESTS~|
        ------------               -----------------~|
        Scaled Score                 Scaled Score   ~|
~|
      -------------------------------------------------------~|
~|
      Information     12          Picture Completion     9  ~|
      Similarities    13 +        Coding                11  ~|
      Arithmetic       7 -        Picture Arrangement    8  ~|
      Vocabulary      10          Block Design          14 +~|
      Comprehension    8          Object Assembly       10  ~|
      (Digit Span)    10          (Symbol Search)        *  ~|
                                  (Mazes)                7 -~|
~|
      -------------------------------------------------------~|
      '+' = Relative Subtest Strength~|
      '-' = Relative Subtest Weakness~|
~|
        ========================================~|
          Average Verbal Subtest Score: 10.~|
          Average Performance Subtest Score: 10.~|
          Average Full Scale Subtest Score: 10.~|
        ========================================~|
~|
~|
Verbal Comprehension:~|
------ -------------~|
Ann has acquired an adequate verbal knowledge base that supports |
the development of oral and/or written language abilities and the |
facilitation of reasoning and thought processes.  She has shown |
the ability to use verbal context cues, which may lead to a |
good understanding of word meanings.  Such functional verbal |
skill levels provide the flexibility and cohesiveness of general |
problem solving that involve overt and/or covert verbal mediation. |
~~|
Perceptual Organization:~|
---------- ------------~|
Ann has shown adequate ability to recognize complex nonverbal |
relations between relatively simple elements of a problem.  Her |
perceptual organization and visual-motor coordination skills are |
in the average range of nonverbal/performance functioning. |
~|
~|
Freedom from Distractibility:~|
------- ---- ---------------~|
Her attention span and concentration skills are in the average |
range of functioning.  These skills require that she remain |
cognitively focused on a task, interpret information and express |
the results in an organized fashion.~|
)"));
}

// Covers the report with all of its WISC-R parts present. The attention sentence and the verbal
// paragraph follow each other with no break line between them, so the expected text fixes their
// order as well as their wording.
TEST_F(Wechsler, WiscRSectionWithTheAttentionSentence) {
    Name_Student("Ben", "M");
    // The verbal average is 32 / 6, rounded to 5, and the performance average is 44 / 5 = 8.8,
    // rounded to 9 with Mazes left out. Block Design at 12 is therefore just far enough above for
    // a plus and Coding at 5 is four below for a minus, while the 4 in Vocabulary stays unmarked.
    Case().wisc_r.subtests = {5, 6, 5, 4, 7, 5, 8, 9, 12, 10, 5, 0};
    // The gap between 82 and the attention estimate of 67 is exactly 15, the smallest that still
    // brings in the sentence. The estimate comes from Arithmetic, Digit Span and Coding: 15 x 2.2
    // + 34 = 67.
    Case().wisc_r.iq = {75, 90, 82};
    // Attention estimate 67, Full Scale IQ 82: the sentence is written.
    // Verbal estimate 74, perceptual 98, Coding 5.
    EXPECT_EQ(Written(From_Case<Write_WISC_R>), Golden(R"(
~|
On the WISC-R, Ben received a Verbal IQ score of 75, a |
Performance IQ score of 90, and a Full Scale IQ score of 82. |
These results indicate that Ben is functioning in the below average |
range of intellectual ability with an estimated FSIQ score |
between 77 to 87.~|
~|
==============================================================~|
      WISC-R      Verbal IQ :   75     Percentile : 5~|
      WISC-R Performance IQ :   90     Percentile : 25~|
      WISC-R  Full Scale IQ :   82     Percentile : 12~|
==============================================================~|
~|
The following scaled scores were recorded:~|
~|
        VERBAL TESTS               PERFORMANCE TESTS~|
        ------------               -----------------~|
        Scaled Score                 Scaled Score   ~|
~|
      -------------------------------------------------------~|
~|
      Information      5          Picture Completion     8  ~|
      Similarities     6          Picture Arrangement    9  ~|
      Arithmetic       5          Block Design          12 +~|
      Vocabulary       4          Object Assembly       10  ~|
      Comprehension    7          Coding                 5 -~|
      (Digit Span)     5          (Mazes)                *  ~|
~|
      -------------------------------------------------------~|
      '+' = Relative Subtest Strength~|
      '-' = Relative Subtest Weakness~|
~|
        ========================================~|
          Average Verbal Subtest Score: 5.~|
          Average Performance Subtest Score: 9.~|
          Average Full Scale Subtest Score: 7.~|
        ========================================~|
~|
Poor attention span and concentration skills limit his ability |
to remain focused and retrieve information for complicated tasks. |
Ben has acquired a modest verbal knowledge base that limits |
the development of oral and/or written language abilities and the |
facilitation of reasoning and thought processes.  He has shown |
limited ability to use verbal context cues, which may lead to a |
marginal understanding of word meanings.  Such low average verbal |
skill levels infringe on the flexibility and cohesiveness of general |
problem solving that involve overt and/or covert verbal mediation. ~|
~|
Ben has shown adequate ability to recognize complex nonverbal |
relations between relatively simple elements of a problem.  His |
perceptual organization and visual-motor coordination skills are |
in the average range of nonverbal/performance functioning. |
~|
~|
A very slow speed of pencil and paper operations suggests deficient |
visual tracking and short-term memory related functions.  Task |
completion of written class assignments will be hampered. |
~|
)"));
}

// The verbal and performance scores lie far apart here, so one report shows a strong verbal
// paragraph beside a limited perceptual one. With no attention sentence, the verbal paragraph
// follows the score section directly.
TEST_F(Wechsler, WaisRSectionWithoutTheAttentionSentence) {
    Name_Student("Charles", "M");
    // Verbal scores add up to 76, average 12.67 and so 13, which marks 16 as a strength and both
    // 9s as weaknesses. Performance scores add up to 33, average 6.6 and so 7, which marks 4 and
    // 12. Rounding matters for the wording too: 69.5 becoming 70 gives "limited", where 69 would
    // give "very poor".
    Case().wais_r.subtests = {14, 9, 15, 9, 13, 16, 5, 6, 4, 6, 12};
    // The attention estimate is (9 + 9) x 2.9 + 43 = 95.2, so 95. The gap to 100 is 5, well short
    // of the 15 that the sentence needs.
    Case().wais_r.iq = {120, 78, 100};
    // Attention estimate 95, Full Scale IQ 100 < 110: no sentence.
    // Verbal estimate 125; perceptual sum 15 gives 69.5 and so 70.
    EXPECT_EQ(Written(From_Case<Write_WAIS_R>), Golden(R"(
~|
On the WAIS-R, Charles received a Verbal IQ score of 120, a Performance |
IQ score of 78, and a Full Scale IQ score of 100. |
These results indicate that Charles is functioning in the average |
range of intellectual ability with an estimated FSIQ score |
between 95 to 105.~|
~|
==============================================================~|
      WAIS-R       Verbal IQ :  120     Percentile : 91~|
      WAIS-R  Performance IQ :   78     Percentile : 7~|
      WAIS-R   Full Scale IQ :  100     Percentile : 50~|
==============================================================~|
~|
The following scaled scores were recorded:~|
~|
        VERBAL TESTS              PERFORMANCE TESTS~|
        ------------              -----------------~|
        Scaled Score                 Scaled Score  ~|
~|
      -------------------------------------------------------~|
~|
      Information     14          Picture Completion     5  ~|
      Digit Span       9 -        Picture Arrangement    6  ~|
      Vocabulary      15          Block Design           4 -~|
      Arithmetic       9 -        Object Assembly        6  ~|
      Comprehension   13          Digit Symbol          12 +~|
      Similarities    16 +|
~|
      -------------------------------------------------------~|
      '+' = Relative Subtest Strength~|
      '-' = Relative Subtest Weakness~|
~|
        ========================================~|
          Average Verbal Subtest Score: 13.~|
          Average Performance Subtest Score: 7.~|
          Average Full Scale Subtest Score: 10.~|
        ========================================~|
~|
Charles has acquired a strong verbal knowledge base that promotes |
the development of oral and/or written language abilities and the |
facilitation of reasoning and thought processes.  He has shown |
strong ability to use verbal context cues, which may lead to a |
deeper understanding of word meanings.  Such high verbal |
skill levels increase the flexibility and cohesiveness of general |
problem solving that involve overt and/or covert verbal mediation. ~|
~|
Charles has shown limited ability to recognize complex nonverbal |
relations between relatively simple elements of a problem.  His |
perceptual organization and visual-motor coordination skills are |
in the low average range of nonverbal/performance functioning. |
~~|
~|
A quick speed of pencil and paper operations suggests skillful |
visual tracking and short-term memory related functions.  Task |
completion of written class assignments should not be hampered. |
~|
)"));
}

TEST_F(Wechsler, WppsiRPutsItsPerformanceScoresFirst) {
    // Only the performance side is entered, so this case also covers an absent verbal side: stars
    // in its column, a star for its average, and no verbal paragraph.
    Name_Student("Dee", "F");
    // In this scale's array the six performance scores come first, unlike the other three. Block
    // Design and Animal House are 0, so the average is 40 / 4 = 10, and the full scale average is
    // the same because no verbal subtest adds to it.
    Case().wppsi_r.subtests = {10, 11, 0, 9, 10, 0, 0, 0, 0, 0, 0, 0};
    // The IQ array keeps the verbal score first even though the report prints the performance
    // score first, so the order here differs from that of the subtests above.
    Case().wppsi_r.iq = {0, 131, 118};  // verbal, performance, full scale
    // The perceptual words come straight from the performance IQ: 131 falls in the band from 130
    // up, hence "outstanding" and "superior". The band line of this scale ends with a space where
    // the others end with the break character, and the text has to keep that.
    EXPECT_EQ(Written(From_Case<Write_WPPSI_R>), Golden(R"(
~|
On the WPPSI-R, Dee received a Performance Scale score of 131, a |
Verbal Scale score of *, and a Full Scale IQ score of 118. |
These results indicate that Dee is functioning in the above average |
range of intellectual ability with an estimated FSIQ score |
between 113 to 123. |
~|
==============================================================~|
      WPPSI-R  Performance IQ :  131     Percentile : 98~|
      WPPSI-R       Verbal IQ :    *     Percentile : N/A~|
      WPPSI-R   Full Scale IQ :  118     Percentile : 88~|
==============================================================~|
~|
The following scaled scores were recorded:~|
~|
       PERFORMANCE TESTS                VERBAL TESTS  ~|
       ----------- -----                ------ -----  ~|
         Scaled Score                    Scaled Score ~|
~|
    -------------------------------------------------------~|
~|
    Object Assembly      10          Information        *  ~|
    Geometric Design     11          Comprehension      *  ~|
    Block Design          *          Arithmetic         *  ~|
    Mazes                 9          Vocabulary         *  ~|
    Picture Completion   10          Similarities       *  ~|
    (Animal House)        *          (Sentences)        *  ~|
~|
    -------------------------------------------------------~|
      '+' = Relative Subtest Strength~|
      '-' = Relative Subtest Weakness~|
~|
        ========================================~|
          Average Performance Subtest Score: 10.~|
          Average Verbal Subtest Score: *.~|
          Average Full Scale Subtest Score: 10.~|
        ========================================~|
~|
~|
Dee has shown outstanding ability to recognize complex nonverbal |
relations between relatively simple elements of a problem.  Her |
perceptual organization and visual-motor coordination skills are |
in the superior range of nonverbal/performance functioning. |
~~|
)"));
}

// ---------------------------------------------------------------------
// Score sections.

TEST_F(Wechsler, IqScoresNotEnteredAreStarsWithoutPercentiles) {
    Name_Student("Ann", "F");
    // Entering all the subtests shows that the stars depend on the IQ scores alone; nothing is
    // worked out from the subtests to replace an IQ that is missing.
    Case().wisc3.subtests = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    const Lines lines = Written(From_Case<Write_WISC_III_Scores>);
    // The ranges taken below reach up to index 10, so the test stops here when there are fewer
    // lines instead of moving an iterator past the end.
    ASSERT_GE(lines.size(), 11u);
    // Index 0 is the opening break line. A missing full scale IQ also turns the range word and
    // both ends of the band into stars, so 0 is not treated as a very low score with a band of -5
    // to 5.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.begin() + 6),
              (Lines{
                  "On the WISC-III, Ann received a Verbal IQ score of *, a ",
                  "Performance IQ score of *, and a Full Scale IQ score of *. ",
                  "These results indicate that Ann is functioning in the * ",
                  "range of intellectual ability with an estimated FSIQ score ",
                  "between * to *.~",
              }));
    // Indexes 6 and 7 are the break line and the upper rule; the three score lines follow them.
    EXPECT_EQ(Lines(lines.begin() + 8, lines.begin() + 11),
              (Lines{
                  "    WISC-III      Verbal IQ :    *     Percentile : N/A~",
                  "    WISC-III Performance IQ :    *     Percentile : N/A~",
                  "    WISC-III  Full Scale IQ :    *     Percentile : N/A~",
              }));
}

TEST_F(Wechsler, TheBandIsFiveEitherSideOfTheFullScaleIq) {
    struct Example {
        int full_scale;
        const char* band_line;
    };
    // The two extreme scores show that the band is not cut off at either end: 160 still gives 165
    // and 40 gives 35. The 0 is the case of a score not entered, which has no band.
    const Example cases[] = {
        {98, "between 93 to 103.~"},
        {40, "between 35 to 45.~"},
        {160, "between 155 to 165.~"},
        {0, "between * to *.~"},
    };
    for (const Example& c : cases) {
        The_Case().wisc_r.iq = {100, 100, static_cast<Score>(c.full_scale)};
        EXPECT_EQ(Line_Of(From_Case<Write_WISC_R_Scores>, 6), c.band_line) << c.full_scale;
    }
}

// The three scales hold different full scale scores at the same time, so a writer that took the
// score of another scale would print a different band. The verbal and performance scores are equal
// and cannot tell the scales apart.
TEST_F(Wechsler, EachScaleTakesItsBandFromItsOwnFullScaleIq) {
    Case().wisc3.iq = {100, 100, 98};
    Case().wisc_r.iq = {100, 100, 120};
    Case().wppsi_r.iq = {100, 100, 75};
    EXPECT_EQ(Line_Of(From_Case<Write_WISC_III_Scores>, 6), "between 93 to 103.~");
    EXPECT_EQ(Line_Of(From_Case<Write_WISC_R_Scores>, 6), "between 115 to 125.~");
    // This scale leaves a space at the end of the line where the two above have the break
    // character.
    EXPECT_EQ(Line_Of(From_Case<Write_WPPSI_R_Scores>, 6), "between 70 to 80. ");
}

TEST_F(Wechsler, MarksAreThreeOrMoreFromTheGroupAverage) {
    struct Example {
        int score, average;
        char mark;
    };
    // Two away from the average is unmarked on both sides, as 12 and 8 show; three away is marked,
    // as 13 and 7 show. A score of 0 gets a blank even when it is 10 below, because it was not
    // entered and so is no weakness.
    const Example cases[] = {
        {13, 10, '+'}, {19, 10, '+'}, {12, 10, ' '}, {10, 10, ' '}, {8, 10, ' '},
        {7, 10, '-'},  {1, 10, '-'},  {0, 10, ' '},  {0, 2, ' '},   {5, 2, '+'},
    };
    for (const Example& c : cases)
        EXPECT_EQ(Subtest_Mark(c.score, c.average), c.mark) << c.score << " " << c.average;
}

// A weakness has to lie three below the average. With an average of 2, the 1s are only one below
// it, while the 6 is four above and is still marked, so a low average takes away the minus signs
// but not the plus signs.
TEST_F(Wechsler, NoWeaknessBelowAnAverageOfThree) {
    // Verbal average 11 / 6 rounds to 2: the 1s are not weaknesses.
    Case().wisc3.subtests = {1, 1, 1, 1, 1, 6, 0, 0, 0, 0, 0, 0, 0};
    const Lines lines = Written(From_Case<Write_WISC_III_Scores>);
    // The highest index read below is 34, the line with the verbal average.
    ASSERT_GE(lines.size(), 35u);
    // Rows 21 to 25 are the first five verbal subtests and row 26 is Digit Span. The six
    // characters from column 20 on hold the score, right-aligned to end in column 23, then a space
    // and the mark in column 25.
    for (size_t row = 21; row < 26; ++row)
        EXPECT_EQ(lines[row].substr(20, 6), "   1  ") << lines[row];
    // The last character is the mark: 6 - 2 = 4, enough for a plus.
    EXPECT_EQ(lines[26].substr(20, 6), "   6 +");
    EXPECT_EQ(lines[34], "          Average Verbal Subtest Score: 2.~");
}

// The two scores are Information and Vocabulary, with zeros between and after them. Dividing by
// the size of the group instead of the number entered would give 21 / 6 and an average of 4.
TEST_F(Wechsler, AveragesCountOnlyEnteredSubtestsAndRoundHalvesUp) {
    // Verbal 10 and 11 give 10.5 and so 11; no performance subtest; all
    // entered subtests together 21 / 2.
    Case().wisc_r.subtests = {10, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0};
    const Lines lines = Written(From_Case<Write_WISC_R_Scores>);
    // The averages are at indexes 33 to 35 here, one earlier than for the WISC-III, whose table
    // has an extra row for Mazes.
    ASSERT_GE(lines.size(), 36u);
    // A group without any entered score shows a star, and it does not pull down the full scale
    // average, which is still 10.5 rounded to 11.
    EXPECT_EQ(Lines(lines.begin() + 33, lines.begin() + 36),
              (Lines{
                  "          Average Verbal Subtest Score: 11.~",
                  "          Average Performance Subtest Score: *.~",
                  "          Average Full Scale Subtest Score: 11.~",
              }));
}

TEST_F(Wechsler, SubtestAverageOfAGroup) {
    using enum WISC_III_Subtest;
    // The braces set each score to 0, so the subtests not assigned below count as not entered.
    Score_List<WISC_III_Subtest> scores{};
    scores[Information] = 10;
    scores[Similarities] = 11;
    scores[Vocabulary] = 7;
    const WISC_III_Subtest first_two[] = {Information, Similarities};
    // Arithmetic is in the group but has no score, so it must be left out of the divisor: 28 / 3
    // gives 9, where 28 / 4 would give 7.
    const WISC_III_Subtest first_four[] = {Information, Similarities, Arithmetic, Vocabulary};
    const WISC_III_Subtest none_entered[] = {Comprehension, Digit_Span};
    EXPECT_EQ(Subtest_Average(scores, first_two), 11);  // 10.5
    EXPECT_EQ(Subtest_Average(scores, first_four), 9);  // 28 / 3
    // With nothing entered there is no average at all, which keeps the division by zero away and
    // lets the report tell a missing average from a low one.
    EXPECT_EQ(Subtest_Average(scores, none_entered), std::nullopt);
}

TEST_F(Wechsler, WppsiRPerformanceScoreComesFirstInItsOpening) {
    // Both scores are set by name and differ, so the check would notice if the two were swapped in
    // the sentence.
    Case().wppsi_r.iq[Wechsler_IQ::Performance] = 85;
    Case().wppsi_r.iq[Wechsler_IQ::Verbal] = 115;
    // No name is entered, so its place is empty and two spaces stand side by side. The full scale
    // IQ is not entered either and gives the star on the next line.
    EXPECT_EQ(Line_Of(From_Case<Write_WPPSI_R_Scores>, 2),
              "On the WPPSI-R,  received a Performance Scale score of 85, a ");
    EXPECT_EQ(Line_Of(From_Case<Write_WPPSI_R_Scores>, 3),
              "Verbal Scale score of 115, and a Full Scale IQ score of *. ");
}

TEST_F(Wechsler, TheSixthWaisRRowEndsWithTheBreakLineInTheWordProcessorForm) {
    // The verbal average is 62 / 6, rounded to 10, so Similarities at 12 is unmarked and its row
    // ends with two spaces in place of a mark.
    Case().wais_r.subtests = {10, 10, 10, 10, 10, 12, 10, 10, 10, 10, 10};
    Memory_Output out;
    // The sixth row leaves its line open and the break line after it closes it. The check
    // therefore has to run on the converted text, where the two together must give one line end
    // and not an empty line before the rule.
    From_Case<Write_WAIS_R_Scores>(out);
    const std::string text = Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor);
    EXPECT_NE(text.find("      Digit Symbol          10  \r\n"
                        "      Similarities    12  \r\n"
                        "      -------"),
              std::string::npos)
        << text;
}

// ---------------------------------------------------------------------
// Estimates.

TEST_F(Wechsler, EstimatesReadTheirOwnSubtests) {
    // Subtest n scores n, so each sum names the subtests it took.
    for (Wechsler_Scale scale :
         {Wechsler_Scale::WISC_III, Wechsler_Scale::WISC_R, Wechsler_Scale::WAIS_R}) {
        // Scores equal to their position make the choice of subtests visible in the sum. For
        // WISC-III verbal comprehension the sum is 1 + 2 + 4 + 5 = 12, so Arithmetic in position 3
        // is skipped. WPPSI-R is not in the loop because its paragraphs use the IQ scores
        // directly.
        std::span<Score> subtests = Subtests_Of(scale);
        for (size_t i = 0; i < subtests.size(); ++i) subtests[i] = static_cast<Score>(i + 1);
    }
    struct Example {
        Wechsler_Estimate estimate;
        int value;
    };
    // The comment beside each value is the sum of the subtests times a factor, plus a constant,
    // before rounding. The three attention and distractibility estimates show the difference
    // between the scales: WISC-R adds Coding, with 3 + 6 + 11 = 20, while the other two use only
    // Arithmetic and Digit Span.
    const Example cases[] = {
        {Wechsler_Estimate::WISC_III_Verbal, 59},             // 12 x 1.47 + 41.2 = 58.84
        {Wechsler_Estimate::WISC_III_Perceptual, 95},         // 37 x 1.6 + 36 = 95.2
        {Wechsler_Estimate::WISC_III_Processing_Speed, 100},  // 20 x 3 + 40
        {Wechsler_Estimate::WISC_III_Distractibility, 67},    // 9 x 3 + 40
        {Wechsler_Estimate::WISC_R_Verbal, 59},               // 12 x 1.47 + 41.2
        {Wechsler_Estimate::WISC_R_Perceptual, 90},           // 34 x 1.6 + 36 = 90.4
        {Wechsler_Estimate::WISC_R_Attention, 78},            // 20 x 2.2 + 34
        {Wechsler_Estimate::WAIS_R_Verbal, 65},               // 15 x 1.4 + 44
        {Wechsler_Estimate::WAIS_R_Perceptual, 93},           // 26 x 2.1 + 38 = 92.6
        {Wechsler_Estimate::WAIS_R_Attention, 60},            // 6 x 2.9 + 43 = 60.4
    };
    for (const Example& c : cases)
        EXPECT_EQ(Estimated_Score(The_Case(), c.estimate), c.value) << static_cast<int>(c.estimate);
}

TEST_F(Wechsler, EstimatesRoundExactlyWithHalvesUp) {
    struct Example {
        Wechsler_Scale scale;
        Entries entries;
        Wechsler_Estimate estimate;
        // An empty value means that no estimate can be made, which is different from an estimate
        // of 0.
        std::optional<int> value;
    };
    const Example cases[] = {
        // A subtest not entered: no estimate.
        {Wechsler_Scale::WISC_III, {}, Wechsler_Estimate::WISC_III_Verbal, std::nullopt},
        {Wechsler_Scale::WISC_III,
         {{WISC_III_Subtest::Coding, 10}},
         Wechsler_Estimate::WISC_III_Processing_Speed,
         std::nullopt},
        // 47 x 1.47 + 41.2 = 110.29; 48 gives 111.76.
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Information, 12},
          {WISC_R_Subtest::Similarities, 12},
          {WISC_R_Subtest::Vocabulary, 12},
          {WISC_R_Subtest::Comprehension, 11}},
         Wechsler_Estimate::WISC_R_Verbal,
         110},
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Information, 12},
          {WISC_R_Subtest::Similarities, 12},
          {WISC_R_Subtest::Vocabulary, 12},
          {WISC_R_Subtest::Comprehension, 12}},
         Wechsler_Estimate::WISC_R_Verbal,
         112},
        // 47 x 1.4 + 44 = 109.8; 48 gives 111.2.
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Information, 12},
          {WAIS_R_Subtest::Vocabulary, 12},
          {WAIS_R_Subtest::Comprehension, 12},
          {WAIS_R_Subtest::Similarities, 11}},
         Wechsler_Estimate::WAIS_R_Verbal,
         110},
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Information, 12},
          {WAIS_R_Subtest::Vocabulary, 12},
          {WAIS_R_Subtest::Comprehension, 12},
          {WAIS_R_Subtest::Similarities, 12}},
         Wechsler_Estimate::WAIS_R_Verbal,
         111},
        // 15 x 2.1 + 38 = 69.5 rounds up; 14 gives 67.4.
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Picture_Completion, 5},
          {WAIS_R_Subtest::Block_Design, 5},
          {WAIS_R_Subtest::Object_Assembly, 5}},
         Wechsler_Estimate::WAIS_R_Perceptual,
         70},
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Picture_Completion, 5},
          {WAIS_R_Subtest::Block_Design, 5},
          {WAIS_R_Subtest::Object_Assembly, 4}},
         Wechsler_Estimate::WAIS_R_Perceptual,
         67},
        // 5 x 2.9 + 43 = 57.5 rounds up.
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Digit_Span, 2}, {WAIS_R_Subtest::Arithmetic, 3}},
         Wechsler_Estimate::WAIS_R_Attention,
         58},
        // 15 x 2.2 + 34 = 67.
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Arithmetic, 5},
          {WISC_R_Subtest::Digit_Span, 5},
          {WISC_R_Subtest::Coding, 5}},
         Wechsler_Estimate::WISC_R_Attention,
         67},
        // 41 x 1.6 + 36 = 101.6.
        {Wechsler_Scale::WISC_III,
         {{WISC_III_Subtest::Picture_Completion, 10},
          {WISC_III_Subtest::Picture_Arrangement, 10},
          {WISC_III_Subtest::Block_Design, 10},
          {WISC_III_Subtest::Object_Assembly, 11}},
         Wechsler_Estimate::WISC_III_Perceptual,
         102},
    };
    for (const Example& c : cases) {
        // Entering scores leaves the others in place, so without a fresh case the scores of one
        // example would still be there in the next, and an example with a missing subtest might
        // find it filled.
        test::Report_Case::Fresh_Case();
        Enter(c.scale, c.entries);
        // The estimate is read directly from the case, without a writer, so these checks see the
        // rounded number itself and not only the band of words it leads to.
        EXPECT_EQ(Estimated_Score(The_Case(), c.estimate), c.value) << static_cast<int>(c.estimate);
    }
}

// ---------------------------------------------------------------------
// Band tables.

TEST_F(Wechsler, VerbalWordsByBand) {
    struct Example {
        int score;
        const char* w1;
        const char* w6;
    };
    // Each pair holds the two ends of a band, so moving a limit by one point breaks a case: 130
    // and up, 111 to 129, 90 to 110, 70 to 89, and below 70. Entries that begin with "n" complete
    // the article, giving "an excellent" beside "a strong".
    const Example cases[] = {
        {160, "n excellent", "increase"}, {130, "n excellent", "increase"},
        {129, " strong", "increase"},     {111, " strong", "increase"},
        {110, "n adequate", "provide"},   {90, "n adequate", "provide"},
        {89, " modest", "infringe on"},   {70, " modest", "infringe on"},
        {69, "n inadequate", "curtail"},  {0, "n inadequate", "curtail"},
    };
    for (const Example& c : cases) {
        EXPECT_EQ(Verbal_Words_For(c.score).w1, c.w1) << c.score;
        EXPECT_EQ(Verbal_Words_For(c.score).w6, c.w6) << c.score;
    }
}

TEST_F(Wechsler, PerceptualWordsByBand) {
    struct Example {
        int score;
        const char* p1;
        const char* p2;
    };
    // The limits are the same as for the verbal words, but each band has two scales of wording:
    // one for the ability shown and one for the range of functioning. A score of 110 is still
    // "average" and 111 is already "high average".
    const Example cases[] = {
        {130, "outstanding", "superior"},     {129, "very strong", "high average"},
        {111, "very strong", "high average"}, {110, "adequate", "average"},
        {90, "adequate", "average"},          {89, "limited", "low average"},
        {70, "limited", "low average"},       {69, "very poor", "deficient"},
        {0, "very poor", "deficient"},
    };
    for (const Example& c : cases) {
        EXPECT_EQ(Perceptual_Words_For(c.score).p1, c.p1) << c.score;
        EXPECT_EQ(Perceptual_Words_For(c.score).p2, c.p2) << c.score;
    }
}

// ---------------------------------------------------------------------
// Paragraphs.

TEST_F(Wechsler, TheExcellentVerbalParagraph) {
    Name_Student("Eve", "F");
    // 19 x 4 x 1.4 + 44 = 150.4.
    Case().wais_r.subtests = {19, 0, 19, 0, 19, 19, 0, 0, 0, 0, 0};
    // The estimate is 150, above the limit of 130. Digit Span and Arithmetic are 0 in this case
    // and the paragraph is still written, because the verbal estimate does not use them.
    EXPECT_EQ(Written(From_Case<Write_WAIS_R_Verbal>),
              (Lines{
                  "Eve has acquired an excellent verbal knowledge base that promotes ",
                  "the development of oral and/or written language abilities and the ",
                  "facilitation of reasoning and thought processes.  She has shown ",
                  "impressive ability to use verbal context cues, which may lead to a ",
                  "thorough understanding of word meanings.  Such outstanding verbal ",
                  "skill levels increase the flexibility and cohesiveness of general ",
                  "problem solving that involve overt and/or covert verbal mediation. ~",
              }));
}

TEST_F(Wechsler, VerbalAndPerceptualWritersMakeThePronounsCurrent) {
    // All subtests are entered so that both paragraphs are written; a missing score would leave
    // nothing to compare.
    Case().wisc_r.subtests.fill(10);
    Case().id.first_name = "Fay";
    Case().id.sex = "F";  // the pronoun set still holds the male forms
    EXPECT_EQ(Line_Of(From_Case<Write_WISC_R_Verbal>, 3),
              "facilitation of reasoning and thought processes.  She has shown ");
    // The writer above has just made the female forms current. Changing only the sex now shows
    // that the perceptual writer brings the pronouns up to date by itself and does not rely on an
    // earlier writer.
    Case().id.sex = "M";
    EXPECT_EQ(Line_Of(From_Case<Write_WISC_R_Perceptual>, 3),
              "relations between relatively simple elements of a problem.  His ");
}

TEST_F(Wechsler, WppsiRParagraphsUseTheIqScores) {
    // The two scores lie at opposite ends of the bands, so a writer that took the wrong one would
    // use clearly different words. No subtest is entered, which shows that these paragraphs do not
    // need any.
    Case().wppsi_r.iq = {130, 60, 100};  // verbal, performance, full scale
    EXPECT_EQ(Line_Of(From_Case<Write_WPPSI_R_Verbal>, 1),
              " has acquired an excellent verbal knowledge base that promotes ");
    EXPECT_EQ(Line_Of(From_Case<Write_WPPSI_R_Perceptual>, 2),
              " has shown very poor ability to recognize complex nonverbal ");
}

TEST_F(Wechsler, SpeedWordsByCodingScore) {
    struct Example {
        int coding;
        const char* line_2;
        const char* line_4;
    };
    // The cases stand at the limits of the bands: 15 and up, 12 to 14, 9 to 11, and 6 to 8, with 1
    // for the lowest band. The closing sentence changes less often than the opening one: it stays
    // the same from 9 up, becomes "may be" from 6 to 8 and "will be" below that.
    const Example cases[] = {
        {19, "A quick speed of pencil and paper operations suggests excellent ",
         "completion of written class assignments should not be hampered. "},
        {15, "A quick speed of pencil and paper operations suggests excellent ",
         "completion of written class assignments should not be hampered. "},
        {14, "A quick speed of pencil and paper operations suggests skillful ",
         "completion of written class assignments should not be hampered. "},
        {12, "A quick speed of pencil and paper operations suggests skillful ",
         "completion of written class assignments should not be hampered. "},
        {11, "An average speed of pencil and paper operations suggests good ",
         "completion of written class assignments should not be hampered. "},
        {9, "An average speed of pencil and paper operations suggests good ",
         "completion of written class assignments should not be hampered. "},
        {8, "A slow speed of pencil and paper operations suggests limited ",
         "completion of written class assignments may be hampered. "},
        {6, "A slow speed of pencil and paper operations suggests limited ",
         "completion of written class assignments may be hampered. "},
        {1, "A very slow speed of pencil and paper operations suggests deficient ",
         "completion of written class assignments will be hampered. "},
    };
    for (const Example& c : cases) {
        Case().wisc_r.subtests[WISC_R_Subtest::Coding] = static_cast<Score>(c.coding);
        const Lines lines = Written(From_Case<Write_WISC_R_Speed>);
        // Five lines are a break line, three lines of text and a break line. The test has to stop
        // on any other size because the lines are then read by index.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1], c.line_2) << c.coding;
        EXPECT_EQ(lines[3], c.line_4) << c.coding;
    }
}

// Digit Symbol is the only score entered, so the paragraph can have no other source. A score of 15
// is the lowest that gives "excellent".
TEST_F(Wechsler, WaisRSpeedReadsDigitSymbol) {
    Case().wais_r.subtests[WAIS_R_Subtest::Digit_Symbol] = 15;
    EXPECT_EQ(Line_Of(From_Case<Write_WAIS_R_Speed>, 2),
              "A quick speed of pencil and paper operations suggests excellent ");
}

TEST_F(Wechsler, ProcessingSpeedWordsByEstimate) {
    struct Example {
        int coding, symbol_search;
        const char* word;
    };
    // The estimate is the sum x 3 + 40, so it moves in steps of three and cannot land on each
    // limit. The pairs are the nearest sums on either side: 9 and 10 give 67 and 70, 16 and 17
    // give 88 and 91, 23 and 24 give 109 and 112.
    const Example cases[] = {
        {1, 1, " very slow"},   // 46
        {5, 4, " very slow"},   // 67
        {5, 5, " slow"},        // 70
        {8, 8, " slow"},        // 88
        {9, 8, "n average"},    // 91
        {12, 11, "n average"},  // 109
        {12, 12, " quick"},     // 112
    };
    for (const Example& c : cases) {
        Case().wisc3.subtests[WISC_III_Subtest::Coding] = static_cast<Score>(c.coding);
        Case().wisc3.subtests[WISC_III_Subtest::Symbol_Search] =
            static_cast<Score>(c.symbol_search);
        // The word carries the end of the article, so "A" joined to "n average" reads "An average"
        // and "A" joined to " slow" reads "A slow". The whole paragraph is compared, with the
        // break lines before and after it.
        EXPECT_EQ(Written(From_Case<Write_WISC_III_Processing_Speed>),
                  (Lines{
                      "~",
                      "Processing Speed:~",
                      "---------- -----~",
                      std::string("A") + c.word +
                          " speed of information processing may be directly related ",
                      "to visual tracking and short-term memory related functions. ",
                      "~",
                  }))
            << c.coding << " " << c.symbol_search;
    }
}

TEST_F(Wechsler, FreedomFromDistractibilityNeedsArithmeticAndDigitSpan) {
    Name_Student("Gus", "M");
    Case().wisc3.subtests[WISC_III_Subtest::Arithmetic] = 10;
    // With one of the two scores missing, nothing at all is written, not even the heading or its
    // break line.
    EXPECT_EQ(Written(From_Case<Write_WISC_III_Freedom_From_Distractibility>), Lines{});
    Case().wisc3.subtests[WISC_III_Subtest::Digit_Span] = 10;  // estimate 100
    // Both scores together give 20 x 3 + 40 = 100, the middle of the average band. The male forms
    // appear twice, as "His" and "he".
    EXPECT_EQ(Written(From_Case<Write_WISC_III_Freedom_From_Distractibility>),
              (Lines{
                  "~",
                  "Freedom from Distractibility:~",
                  "------- ---- ---------------~",
                  "His attention span and concentration skills are in the average ",
                  "range of functioning.  These skills require that he remain ",
                  "cognitively focused on a task, interpret information and express ",
                  "the results in an organized fashion.~",
              }));
}

TEST_F(Wechsler, DistractibilityWordsByBand) {
    struct Example {
        int arithmetic, digit_span;
        const char* word;
    };
    // The top pair is one point apart: 30 gives 130 and "superior", 29 gives 127 and "high
    // average". As with processing speed, the estimate moves by three, so the other limits are
    // tested from the nearest sums that exist.
    const Example cases[] = {
        {15, 15, "superior"},      // 130
        {15, 14, "high average"},  // 127
        {12, 12, "high average"},  // 112
        {12, 11, "average"},       // 109
        {9, 8, "average"},         // 91
        {8, 8, "low average"},     // 88
        {5, 5, "low average"},     // 70
        {5, 4, "deficient"},       // 67
    };
    for (const Example& c : cases) {
        Case().wisc3.subtests[WISC_III_Subtest::Arithmetic] = static_cast<Score>(c.arithmetic);
        Case().wisc3.subtests[WISC_III_Subtest::Digit_Span] = static_cast<Score>(c.digit_span);
        EXPECT_EQ(
            Line_Of(From_Case<Write_WISC_III_Freedom_From_Distractibility>, 4),
            std::string("His attention span and concentration skills are in the ") + c.word + " ")
            << c.arithmetic << " " << c.digit_span;
    }
}

TEST_F(Wechsler, WiscRAttentionSentenceNeedsAGapOfFifteen) {
    Name_Student("Hal", "M");
    Enter(Wechsler_Scale::WISC_R, {{WISC_R_Subtest::Arithmetic, 5},
                                   {WISC_R_Subtest::Digit_Span, 5},
                                   {WISC_R_Subtest::Coding, 5}});  // estimate 67
    const Lines sentence = {
        "Poor attention span and concentration skills limit his ability ",
        "to remain focused and retrieve information for complicated tasks. ",
    };
    // 82 - 67 = 15, so a gap of exactly 15 is enough. One point less below gives 14 and no
    // sentence; only the full scale IQ changes between the two checks.
    Case().wisc_r.iq[Wechsler_IQ::Full_Scale] = 82;
    EXPECT_EQ(Written(From_Case<Write_WISC_R_Attention>), sentence);
    Case().wisc_r.iq[Wechsler_IQ::Full_Scale] = 81;
    EXPECT_EQ(Written(From_Case<Write_WISC_R_Attention>), Lines{});
}

TEST_F(Wechsler, AttentionSentenceNeedsEverySubtestOfItsEstimate) {
    struct Example {
        Wechsler_Scale scale;
        Entries entries;
        bool written;
    };
    // For each scale the first case is complete and the others each lack one score. The complete
    // case is needed to show that the sentence can appear with these numbers, so that its absence
    // in the others is due to the missing score.
    const Example cases[] = {
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Arithmetic, 5},
          {WISC_R_Subtest::Digit_Span, 5},
          {WISC_R_Subtest::Coding, 5}},
         true},
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Arithmetic, 0},
          {WISC_R_Subtest::Digit_Span, 5},
          {WISC_R_Subtest::Coding, 5}},
         false},
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Arithmetic, 5},
          {WISC_R_Subtest::Digit_Span, 0},
          {WISC_R_Subtest::Coding, 5}},
         false},
        {Wechsler_Scale::WISC_R,
         {{WISC_R_Subtest::Arithmetic, 5},
          {WISC_R_Subtest::Digit_Span, 5},
          {WISC_R_Subtest::Coding, 0}},
         false},
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Digit_Span, 5}, {WAIS_R_Subtest::Arithmetic, 5}},
         true},
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Digit_Span, 0}, {WAIS_R_Subtest::Arithmetic, 5}},
         false},
        {Wechsler_Scale::WAIS_R,
         {{WAIS_R_Subtest::Digit_Span, 5}, {WAIS_R_Subtest::Arithmetic, 0}},
         false},
    };
    for (const Example& c : cases) {
        test::Report_Case::Fresh_Case();
        Enter(c.scale, c.entries);
        // A full scale IQ of 160 makes the gap far wider than 15. If a missing score were simply
        // added as 0, the WISC-R estimate would be 10 x 2.2 + 34 = 56 and the sentence would
        // appear, so an empty result can only come from the missing score.
        The_Case().wisc_r.iq[Wechsler_IQ::Full_Scale] = 160;
        The_Case().wais_r.iq[Wechsler_IQ::Full_Scale] = 160;
        // Only WISC-R and WAIS-R occur in the cases, so anything other than WISC-R means WAIS-R
        // here.
        const auto writer = c.scale == Wechsler_Scale::WISC_R ? From_Case<Write_WISC_R_Attention>
                                                              : From_Case<Write_WAIS_R_Attention>;
        EXPECT_EQ(Written(writer).size(), c.written ? 2u : 0u);
    }
}

TEST_F(Wechsler, WaisRAttentionSentence) {
    Name_Student("Ida", "F");
    // The sum of 5 gives 57.5, rounded up to 58. Rounded down to 57, the gap to 72 would already
    // be 15 and the second check below would find a sentence.
    Enter(Wechsler_Scale::WAIS_R,
          {{WAIS_R_Subtest::Digit_Span, 2}, {WAIS_R_Subtest::Arithmetic, 3}});  // estimate 58
    Case().wais_r.iq[Wechsler_IQ::Full_Scale] = 73;
    // The second line is worded differently from that of the WISC-R, so the expected text of the
    // two scales cannot be shared.
    EXPECT_EQ(Written(From_Case<Write_WAIS_R_Attention>),
              (Lines{
                  "Poor attention span and concentration skills limit her ability ",
                  "to remain focused and have recall for complex and complicated tasks. ",
              }));
    Case().wais_r.iq[Wechsler_IQ::Full_Scale] = 72;
    EXPECT_EQ(Written(From_Case<Write_WAIS_R_Attention>), Lines{});
}

// ---------------------------------------------------------------------
// Missing scores are never interpreted: a paragraph is written only when
// every score it uses was entered.

// Every subtest 10 and every IQ 100 on all four scales.
void Enter_Every_Score() {
    // Overwrites every subtest and IQ score on each call, which also restores a score set to 0
    // before. Name and sex are left alone. Equal scores put the estimates near 100, for example 40
    // x 1.47 + 41.2 = 100, so the attention sentences do not appear until a test raises the full
    // scale IQ.
    for (Wechsler_Scale scale : {Wechsler_Scale::WAIS_R, Wechsler_Scale::WISC_R,
                                 Wechsler_Scale::WISC_III, Wechsler_Scale::WPPSI_R}) {
        std::span<Score> subtests = Subtests_Of(scale);
        std::fill(subtests.begin(), subtests.end(), Score{10});
    }
    // The arrays are reached through pointers because a braced list would otherwise hold copies,
    // and filling those would leave the record unchanged.
    for (auto* iq : {&The_Case().wais_r.iq, &The_Case().wisc_r.iq, &The_Case().wisc3.iq,
                     &The_Case().wppsi_r.iq})
        iq->fill(100);
}

TEST_F(Wechsler, AParagraphNeedsEveryScoreItUses) {
    struct Example {
        const char* paragraph;
        void (*writer)(Text_Output&);
        Wechsler_Scale scale;
        // Positions belong to the scale above, since they index its array directly.
        std::vector<Position_Index> subtests;  // each left out in turn
        // Only the WPPSI-R paragraphs list IQ scores here, and the loop below clears them in that
        // scale's record whatever the scale field says. A case that lists an IQ of another scale
        // would need that line changed as well.
        std::vector<Wechsler_IQ> iqs;
    };
    using III = WISC_III_Subtest;
    using R = WISC_R_Subtest;
    using WAIS = WAIS_R_Subtest;
    const Example cases[] = {
        {"WISC-III Verbal Comprehension",
         From_Case<Write_WISC_III_Verbal_Comprehension>,
         Wechsler_Scale::WISC_III,
         {III::Information, III::Similarities, III::Vocabulary, III::Comprehension},
         {}},
        {"WISC-III Perceptual Organization",
         From_Case<Write_WISC_III_Perceptual_Organization>,
         Wechsler_Scale::WISC_III,
         {III::Picture_Completion, III::Picture_Arrangement, III::Block_Design,
          III::Object_Assembly},
         {}},
        {"WISC-III Processing Speed",
         From_Case<Write_WISC_III_Processing_Speed>,
         Wechsler_Scale::WISC_III,
         {III::Coding, III::Symbol_Search},
         {}},
        {"WISC-III Freedom from Distractibility",
         From_Case<Write_WISC_III_Freedom_From_Distractibility>,
         Wechsler_Scale::WISC_III,
         {III::Arithmetic, III::Digit_Span},
         {}},
        {"WISC-R verbal",
         From_Case<Write_WISC_R_Verbal>,
         Wechsler_Scale::WISC_R,
         {R::Information, R::Similarities, R::Vocabulary, R::Comprehension},
         {}},
        {"WISC-R perceptual",
         From_Case<Write_WISC_R_Perceptual>,
         Wechsler_Scale::WISC_R,
         {R::Picture_Completion, R::Picture_Arrangement, R::Block_Design, R::Object_Assembly},
         {}},
        {"WISC-R speed", From_Case<Write_WISC_R_Speed>, Wechsler_Scale::WISC_R, {R::Coding}, {}},
        {"WAIS-R verbal",
         From_Case<Write_WAIS_R_Verbal>,
         Wechsler_Scale::WAIS_R,
         {WAIS::Information, WAIS::Vocabulary, WAIS::Comprehension, WAIS::Similarities},
         {}},
        {"WAIS-R perceptual",
         From_Case<Write_WAIS_R_Perceptual>,
         Wechsler_Scale::WAIS_R,
         {WAIS::Picture_Completion, WAIS::Block_Design, WAIS::Object_Assembly},
         {}},
        {"WAIS-R speed",
         From_Case<Write_WAIS_R_Speed>,
         Wechsler_Scale::WAIS_R,
         {WAIS::Digit_Symbol},
         {}},
        {"WPPSI-R perceptual",
         From_Case<Write_WPPSI_R_Perceptual>,
         Wechsler_Scale::WPPSI_R,
         {},
         {Wechsler_IQ::Performance}},
        {"WPPSI-R verbal",
         From_Case<Write_WPPSI_R_Verbal>,
         Wechsler_Scale::WPPSI_R,
         {},
         {Wechsler_IQ::Verbal}},
    };
    for (const Example& c : cases) {
        // Adds the paragraph name to any failure in this pass, because the same checks run for
        // every writer.
        SCOPED_TRACE(c.paragraph);
        Fresh_Case();
        Enter_Every_Score();
        // Shows first that the paragraph is written with everything entered; otherwise the empty
        // results below would prove nothing.
        EXPECT_FALSE(Written(c.writer).empty());
        for (Position_Index subtest : c.subtests) {
            // Puts back the score removed in the previous pass, so exactly one is missing at a
            // time and each is shown to be needed by itself.
            Enter_Every_Score();
            Subtests_Of(c.scale)[static_cast<size_t>(subtest.index)] = 0;
            EXPECT_EQ(Written(c.writer), Lines{}) << "subtest " << subtest.index;
        }
        for (Wechsler_IQ iq : c.iqs) {
            Enter_Every_Score();
            // The other IQ scores stay at 100, so the paragraph must depend on this one and cannot
            // fall back on another.
            The_Case().wppsi_r.iq[iq] = 0;
            EXPECT_EQ(Written(c.writer), Lines{}) << "IQ " << static_cast<int>(iq);
        }
    }
}

TEST_F(Wechsler, WaisRPerceptualParagraphDoesNotUsePictureArrangement) {
    Enter_Every_Score();
    Case().wais_r.subtests[WAIS_R_Subtest::Picture_Arrangement] = 0;
    // Six lines are the opening break line, four lines of text and the closing one, so the
    // paragraph is complete. The test above lists the three subtests that it does need.
    EXPECT_EQ(Written(From_Case<Write_WAIS_R_Perceptual>).size(), 6u);
}

// A paragraph that leaves its last line open is ended by one break line
// when every paragraph after it is left out, and by nothing otherwise.
TEST_F(Wechsler, AnOpenEndingIsClosedWhenNothingFollowsIt) {
    Name_Student("Ann", "F");
    // The last text line of the verbal paragraph without a break character. The WISC-III leaves it
    // open like this, while the WAIS-R adds the break character itself, as the last check of this
    // test shows.
    const std::string Open_End =
        "problem solving that involve overt and/or covert verbal mediation. ";
    const Lines Attention = {
        "Poor attention span and concentration skills limit her ability ",
        "to remain focused and have recall for complex and complicated tasks. ",
    };

    // WISC-III: Picture Completion, Coding and Arithmetic not entered.
    Enter_Every_Score();
    // One missing score is enough to leave out a paragraph, so these three remove Perceptual
    // Organization, Processing Speed and Freedom from Distractibility and leave only the verbal
    // one.
    Case().wisc3.subtests[WISC_III_Subtest::Picture_Completion] = 0;
    Case().wisc3.subtests[WISC_III_Subtest::Coding] = 0;
    Case().wisc3.subtests[WISC_III_Subtest::Arithmetic] = 0;
    Lines lines = Written(From_Case<Write_WISC_III_Abilities>);
    // A break line, the heading, its underline and seven lines of text make ten; the eleventh is
    // the break line that closes the open ending.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "~");
    EXPECT_EQ(lines[1], "Verbal Comprehension:~");
    EXPECT_EQ(lines[9], Open_End);
    EXPECT_EQ(lines[10], "~");

    // Only Processing Speed follows: its own break line ends the paragraph.
    Case().wisc3.subtests[WISC_III_Subtest::Coding] = 10;
    lines = Written(From_Case<Write_WISC_III_Abilities>);
    // The first ten lines are as before and Processing Speed adds six. A closing line written in
    // addition to its own break line would give 17 and move the heading from index 11 to 12.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[9], Open_End);
    EXPECT_EQ(lines[10], "~");
    EXPECT_EQ(lines[11], "Processing Speed:~");
    EXPECT_EQ(lines.back(), "~");

    // Without Information the scale goes straight to Perceptual Organization.
    Enter_Every_Score();
    Case().wisc3.subtests[WISC_III_Subtest::Information] = 0;
    lines = Written(From_Case<Write_WISC_III_Abilities>);
    ASSERT_FALSE(lines.empty());
    // The double break belongs to the Perceptual Organization part, not to the verbal paragraph,
    // so it is written even when that paragraph is left out.
    EXPECT_EQ(lines[0], "~~");
    EXPECT_EQ(lines[1], "Perceptual Organization:~");

    // WAIS-R: the attention sentence holds; Information, Picture Completion
    // and Digit Symbol not entered.
    Enter_Every_Score();
    // Digit Span and Arithmetic at 10 give an attention estimate of 20 x 2.9 + 43 = 101, so an IQ
    // of 160 leaves a gap of 59 and the sentence is written.
    Case().wais_r.iq[Wechsler_IQ::Full_Scale] = 160;
    Case().wais_r.subtests[WAIS_R_Subtest::Information] = 0;
    Case().wais_r.subtests[WAIS_R_Subtest::Picture_Completion] = 0;
    Case().wais_r.subtests[WAIS_R_Subtest::Digit_Symbol] = 0;
    Lines expected = Attention;
    // The sentence leaves its last line open, and with all three paragraphs after it left out, a
    // single break line has to end it.
    expected.push_back("~");
    EXPECT_EQ(Written(From_Case<Write_WAIS_R_Abilities>), expected);

    // With the verbal paragraph entered it continues the sentence.
    Case().wais_r.subtests[WAIS_R_Subtest::Information] = 10;
    lines = Written(From_Case<Write_WAIS_R_Abilities>);
    // Two lines of the attention sentence and seven of the verbal paragraph, with nothing between
    // them. The last line ends itself, so no tenth line is added even though the perceptual and
    // speed paragraphs are still left out.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Ann has acquired an adequate verbal knowledge base that supports ");
    EXPECT_EQ(lines[8], Open_End + "~");
}

}  // namespace
}  // namespace qm
