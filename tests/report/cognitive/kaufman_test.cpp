/*
 * Checks the four Kaufman interpretation methods written from WISC-R subtest scores. A test puts
 * scores into the shared case, then either composes the whole report, to see the heading and the
 * order of the methods, or runs one writer alone, to see its exact lines. Each writer begins with
 * five opening lines and adds two lines, a sentence and a spacing line, for each mean whose
 * subtests were all entered. That is why the sizes below have the form 5 + 2 * n. A subtest score
 * of 0 counts as not entered.
 */
#include "report/cognitive/kaufman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/compose.h"
#include "report/report_lines.h"

namespace qm {
namespace {

using test::From_Case;
using test::Lines_Of;
using test::Written;
using Kaufman = test::Report_Case;

using WISC_R_List = Score_List<WISC_R_Subtest>;
// The WISC-R subtests by the short names of the worksheet's formulas.
constexpr auto Inf = WISC_R_Subtest::Information;
constexpr auto Ari = WISC_R_Subtest::Arithmetic;
constexpr auto DS = WISC_R_Subtest::Digit_Span;
constexpr auto Mz = WISC_R_Subtest::Mazes;

// Replaces the whole subtest list, so nothing stays from an earlier call. It leaves Flag_WISC_R
// alone; tests that expect the methods in a composed report must set the flag themselves.
void Enter_Scores(const WISC_R_List& scores) {
    The_Case().wisc_r.subtests = scores;
}

// In form order: Information, Similarities, Arithmetic, Vocabulary,
// Comprehension, Digit Span, Picture Completion, Picture Arrangement, Block
// Design, Object Assembly, Coding, Mazes.
const WISC_R_List Full_Set = {10, 12, 9, 11, 13, 10, 8, 14, 7, 9, 6, 12};

// Goes through the complete report because the heading is not part of what
// Write_Kaufman_Interpretations writes.
std::vector<std::string> Composed_Lines() {
    Memory_Output out;
    Compose_Report(The_Case(), out);
    return Lines_Of(out.Bytes());
}

// Compares whole lines, so a closing "~" or a blank at the end counts.
bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Matches by the beginning only. This suits checks that a line is absent, since it must be missing
// whatever score it would have shown.
bool Holds_Prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

// The scores and all four choices are there but Flag_WISC_R is not set. The choices alone bring
// out the heading, while the methods also need the flag.
TEST_F(Kaufman, HeadingOnlyWithoutTheWISC_R) {
    Enter_Scores(Full_Set);
    Case().kaufman = {true, true, true, true};
    const auto lines = Composed_Lines();
    const auto heading =
        std::find(lines.begin(), lines.end(), "KAUFMAN'S WORKSHEET INTERPRETATIONS:~");
    // An ASSERT, since the lines before and after the heading are read through this iterator.
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(*(heading - 1), "~~");
    EXPECT_EQ(*(heading + 1), "--------- --------- ---------------~");
    EXPECT_FALSE(Holds_Prefix(lines, "This is a"));
    EXPECT_FALSE(Holds_Prefix(lines, "The Sequencing score is "));
}

// The reverse of the test above: the flag is set and the scores are there, but no method is
// chosen, so the heading goes too.
TEST_F(Kaufman, NoHeadingWithoutAChoice) {
    Enter_Scores(Full_Set);
    Case().flags[Flag_WISC_R] = true;
    const auto lines = Composed_Lines();
    EXPECT_FALSE(Holds(lines, "KAUFMAN'S WORKSHEET INTERPRETATIONS:~"));
    EXPECT_FALSE(Holds_Prefix(lines, "This is a"));
}

TEST_F(Kaufman, MethodsFollowTheHeadingInTheOrderADBC) {
    Enter_Scores(Full_Set);
    Case().flags[Flag_WISC_R] = true;
    Case().kaufman = {true, true, true, true};
    const auto lines = Composed_Lines();
    const std::vector<std::string> in_order = {
        "KAUFMAN'S WORKSHEET INTERPRETATIONS:~",
        "This is a step-by-step method for interpreting subtest ",
        "This is a subtest profile method for interpreting subtest ",
        "This is a profile method for interpreting verbal subtest ",
        "This is a profile method for interpreting performance subtest ",
    };
    // Each search starts where the last one ended, so a line that comes too early is not found.
    // After a miss the iterator stays at the end and the remaining searches fail as well, without
    // reading past it.
    auto at = lines.begin();
    for (const std::string& line : in_order) {
        at = std::find(at, lines.end(), line);
        EXPECT_NE(at, lines.end()) << line;
    }
}

TEST_F(Kaufman, OnlyTheTickedMethodsAreWritten) {
    Enter_Scores(Full_Set);
    // The third choice is method C, the performance profile.
    Case().kaufman = {false, false, true, false};
    // The writer is run directly with Flag_WISC_R unset and still writes the chosen method: the
    // flag takes effect in Compose_Report, not here.
    const auto lines = Written(From_Case<Write_Kaufman_Interpretations>);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[1], "This is a profile method for interpreting performance subtest ");
    EXPECT_FALSE(Holds_Prefix(lines, "This is a step-by-step"));
    EXPECT_FALSE(Holds_Prefix(lines, "This is a subtest profile"));
    EXPECT_FALSE(Holds_Prefix(lines, "This is a profile method for interpreting verbal"));
}

TEST_F(Kaufman, SubtestProfileWithEveryScore) {
    Enter_Scores(Full_Set);
    Case().id.first_name = "Ann";
    // Each score is a mean rounded to the nearest whole number with halves going up: 25 / 3 = 8.33
    // gives 8, 17 / 2 = 8.5 gives 9 and 27 / 2 = 13.5 gives 14. The list ends with a single "~",
    // which belongs to the Reasoning line; the other score lines are followed by "~~".
    const std::vector<std::string> expected = {
        "~",
        "This is a subtest profile method for interpreting subtest ",
        "fluctuations.  These abilities are related to Ann's ",
        "overall functioning.  An average scale score is 10. ",
        "~~",
        "The Freedom from Distractibility (scale) score is 8. ",  // 25 / 3
        "~~",
        "Facility with numbers score is 8. ",
        "~~",
        "The Sequencing score is 10. ",  // 39 / 4
        "~~",
        "Guilford's Evaluation score is 10. ",  // 57 / 6
        "~~",
        "Social judgment and Common sense score is 14. ",  // 27 / 2
        "~~",
        "Distinguishing essential details score is 11. ",  // 34 / 3
        "~~",
        "The Learning ability score is 9. ",  // 17 / 2
        "~~",
        "Guilford's Cognition score is 10. ",  // 68 / 7
        "~~",
        "The Reasoning score is 12. ",  // 60 / 5
        "~",
    };
    EXPECT_EQ(Written(From_Case<Write_Kaufman_Subtest_Profile>), expected);
}

TEST_F(Kaufman, OpeningsOfTheOtherMethods) {
    Enter_Scores(Full_Set);
    Case().id.first_name = "Chris";
    struct Opening {
        void (*writer)(Text_Output&);
        std::vector<std::string> lines;
    };
    // The first spacing line differs: "~" before the verbal profile, "~~" before the other two.
    // Two openings also name the student, which is why the first name is set.
    const Opening openings[] = {
        {From_Case<Write_Kaufman_Influences>,
         {"~~", "This is a step-by-step method for interpreting subtest ",
          "fluctuations.  These are influences likely to affect a ",
          "student's overall functioning.  An average score is 10. ", "~~"}},
        {From_Case<Write_Kaufman_Verbal_Profile>,
         {"~", "This is a profile method for interpreting verbal subtest ",
          "fluctuations.  These abilities are related to Chris's ",
          "overall functioning.  An average scale score is 10. ", "~~"}},
        {From_Case<Write_Kaufman_Performance_Profile>,
         {"~~", "This is a profile method for interpreting performance subtest ",
          "fluctuations.  These abilities are related to Chris's ",
          "overall functioning.  An average scale score is 10. ", "~~"}},
    };
    for (const Opening& o : openings) {
        const auto lines = Written(o.writer);
        // The opening sentence names the method in the failure trace; at() throws if the writer
        // gave fewer than two lines.
        SCOPED_TRACE(lines.at(1));
        // Guards the range of five lines taken below, and also demands at least one line after the
        // opening.
        ASSERT_GT(lines.size(), o.lines.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), o.lines);
        EXPECT_EQ(lines.back(), "~~");
    }
}

// The same mean, (9 + 10) / 2 = 9.5, appears under a different label in two methods, and both must
// round it up.
TEST_F(Kaufman, AttentionSpanOfNineAndAHalfIsWrittenAsTen) {
    WISC_R_List scores = Full_Set;
    // These equal the values in Full_Set; setting them here keeps the half in place if that set is
    // changed.
    scores[Ari] = 9;
    scores[DS] = 10;
    Enter_Scores(scores);
    EXPECT_TRUE(Holds(Written(From_Case<Write_Kaufman_Influences>),
                      "The Attention Span scale score is 10. "));
    EXPECT_TRUE(Holds(Written(From_Case<Write_Kaufman_Verbal_Profile>),
                      "The mental alertness score is 10. "));
}

TEST_F(Kaufman, MazesNotEntered) {
    WISC_R_List scores = Full_Set;
    // Zero marks the subtest as not entered. It must not enter a mean as a score, which would pull
    // the result down.
    scores[Mz] = 0;
    Enter_Scores(scores);

    const auto influences = Written(From_Case<Write_Kaufman_Influences>);
    // Index 5 is the first line after the opening. The mean here is Picture Completion 8, Block
    // Design 7 and Object Assembly 9, none of which is Mazes.
    EXPECT_EQ(influences.at(5), "The Cognitive Style scale score is 8. ");  // 24 / 3
    // Nine of this method's eleven score lines are left, each with its spacing line.
    EXPECT_EQ(influences.size(), 5u + 2 * 9);

    const auto performance = Written(From_Case<Write_Kaufman_Performance_Profile>);
    // Picture Arrangement 14 and Coding 6 make the 20. Of the fourteen score lines in this method
    // eight remain.
    EXPECT_EQ(performance.at(5), "The convergent production (Guilford) score is 10. ");  // 20 / 2
    EXPECT_EQ(performance.size(), 5u + 2 * 8);

    const auto profile = Written(From_Case<Write_Kaufman_Subtest_Profile>);
    // Guilford's Cognition and the Reasoning score both use Mazes and are the last two of nine, so
    // Learning ability becomes the final score line. The size must hold before the index from the
    // end is used.
    ASSERT_EQ(profile.size(), 5u + 2 * 7);
    EXPECT_EQ(profile[profile.size() - 2], "The Learning ability score is 9. ");
    EXPECT_EQ(profile.back(), "~~");
}

TEST_F(Kaufman, DigitSpanNotEntered) {
    WISC_R_List scores = Full_Set;
    scores[DS] = 0;
    Enter_Scores(scores);

    // Sequencing uses Digit Span too: the method begins with Guilford's
    // Evaluation.
    const auto profile = Written(From_Case<Write_Kaufman_Subtest_Profile>);
    // The first three score lines of the method all need Digit Span, so the fourth moves up to
    // index 5.
    EXPECT_EQ(profile.at(5), "Guilford's Evaluation score is 10. ");
    EXPECT_FALSE(Holds_Prefix(profile, "The Sequencing"));
    EXPECT_FALSE(Holds_Prefix(profile, "The Freedom from Distractibility"));
    EXPECT_FALSE(Holds_Prefix(profile, "Facility with numbers"));

    const auto influences = Written(From_Case<Write_Kaufman_Influences>);
    for (const char* gone :
         {"The Anxiety", "The Attention Span", "The Concentration", "The Distractibility"})
        EXPECT_FALSE(Holds_Prefix(influences, gone)) << gone;
    // Eleven score lines less the four named above. The size shows that no other line went with
    // them.
    EXPECT_EQ(influences.size(), 5u + 2 * 7);

    const auto verbal = Written(From_Case<Write_Kaufman_Verbal_Profile>);
    EXPECT_FALSE(Holds_Prefix(verbal, "The memory (Guilford)"));
    EXPECT_FALSE(Holds_Prefix(verbal, "The mental alertness"));
    // Ten score lines less the two named above.
    EXPECT_EQ(verbal.size(), 5u + 2 * 8);
}

// A score line is written only when every subtest of its mean was
// entered; the lines after it follow directly.
TEST_F(Kaufman, AScoreLineNeedsEverySubtestOfItsMean) {
    // A writer with the number of score lines it gives when every subtest was entered.
    struct Method {
        void (*writer)(Text_Output&);
        size_t score_lines;
    };
    // The letters are those of the order test above, where the methods come out as A, D, B, C.
    const Method A{From_Case<Write_Kaufman_Influences>, 11},
        D{From_Case<Write_Kaufman_Subtest_Profile>, 9},
        B{From_Case<Write_Kaufman_Verbal_Profile>, 10},
        C{From_Case<Write_Kaufman_Performance_Profile>, 14};
    struct Example {
        WISC_R_Subtest missing;
        Method method;
        std::vector<std::string> left_out;  // the labels' beginnings
    };
    // Information and Coding are each tried against all four methods. An empty list means the
    // method does not use that subtest and must keep all its lines.
    const Example cases[] = {
        {Inf,
         A,
         {"The Cultural Opportunities", "The Extent of Outside Reading",
          "The Richness of Early Environment", "The School Learning"}},
        {Inf,
         B,
         {"The verbal comprehension", "The acquired knowledge", "The memory",
          "The fund of information", "The long-term memory"}},
        {Inf, D, {}},
        {Inf, C, {}},
        {WISC_R_Subtest::Coding,
         A,
         {"The Achievement Pressure", "The Anxiety", "The Distractibility"}},
        {WISC_R_Subtest::Coding,
         D,
         {"The Freedom from Distractibility", "Facility with numbers", "The Sequencing",
          "Guilford's Evaluation", "The Learning ability"}},
        {WISC_R_Subtest::Coding,
         C,
         {"The laterated brain function", "The pencil and paper", "The visual-motor coordination",
          "The convergent production", "The reproduction of a model", "The visual memory",
          "The visual perception of abstract stimuli"}},
        {WISC_R_Subtest::Coding, B, {}},
    };
    for (const Example& c : cases) {
        // A fresh copy for each case, so that exactly one subtest is missing at a time.
        WISC_R_List scores = Full_Set;
        scores[c.missing] = 0;
        Enter_Scores(scores);
        const auto lines = Written(c.method.writer);
        // Several cases share an opening sentence, so the number of the missing subtest is traced
        // as well to tell them apart.
        SCOPED_TRACE(lines.at(1));
        SCOPED_TRACE(static_cast<int>(c.missing));
        for (const std::string& label : c.left_out)
            EXPECT_FALSE(Holds_Prefix(lines, label)) << label;
        // The prefixes prove that the listed lines are gone, the size that nothing else is.
        // Without Information, method A gives 5 + 2 * (11 - 4) = 19 lines, while D keeps 5 + 2 * 9
        // = 23.
        EXPECT_EQ(lines.size(), 5 + 2 * (c.method.score_lines - c.left_out.size()));
    }
}

TEST_F(Kaufman, NoEndingMovesWhenTheReasoningLineIsLeftOut) {
    WISC_R_List scores = Full_Set;
    // Both the Cognition and the Reasoning mean need Similarities, so the method stops at Learning
    // ability.
    scores[WISC_R_Subtest::Similarities] = 0;
    Enter_Scores(scores);
    const auto profile = Written(From_Case<Write_Kaufman_Subtest_Profile>);
    // Needed before size() - 2, which would wrap round to a huge index on a shorter list.
    ASSERT_GE(profile.size(), 2u);
    EXPECT_EQ(profile[profile.size() - 2], "The Learning ability score is 9. ");
    // The single "~" goes away together with the Reasoning line. The new last line keeps its own
    // "~~".
    EXPECT_EQ(profile.back(), "~~");
}

// The subtests stay at zero, so no mean can be formed, and the IQ scores do not stand in for them.
// Each method shrinks to its opening.
TEST_F(Kaufman, OnlyIqScoresGiveTheHeadingAndTheOpeningsAlone) {
    Case().flags[Flag_WISC_R] = true;
    Case().wisc_r.iq = {100, 100, 100};
    Case().kaufman = {true, true, true, true};
    const auto lines = Composed_Lines();
    const auto heading =
        std::find(lines.begin(), lines.end(), "KAUFMAN'S WORKSHEET INTERPRETATIONS:~");
    ASSERT_NE(heading, lines.end());
    // One opening sentence per method; the count would also show a method written twice.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("This is a"); }),
              4);
    EXPECT_FALSE(Holds_Prefix(lines, "The Cognitive Style"));
    EXPECT_FALSE(Holds_Prefix(lines, "The Reasoning"));
    EXPECT_FALSE(Holds_Prefix(lines, "The verbal expression"));
    EXPECT_FALSE(Holds_Prefix(lines, "The synthesis"));
}

}  // namespace
}  // namespace qm
