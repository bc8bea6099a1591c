// The achievement sections, line by line: tables, paragraphs, the bands
// that word them, and what a score not entered leaves out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "report/achievement_behaviour/achievement.h"
#include "report/achievement_behaviour/achievement_parts.h"
#include "report/compose.h"
#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;
using test::From_Case;
using test::Written;

// Write_WRAT takes the student and the score record as separate arguments. This wrapper fetches
// both from the current case, giving the void (*)(Text_Output&) shape that Written and the tables
// of writers below need. It reads the case when called, so a test sets its scores first and then
// passes the wrapper.
void WRAT_Of_Case(Text_Output& out) {
    Write_WRAT(out, test::Case_Part<Student>(), The_Case().wrat);
}
// Same shape as WRAT_Of_Case, but reads wrat_r. The two records are separate: a score set in
// Case().wrat does not reach this section.
void WRAT_R_Of_Case(Text_Output& out) {
    Write_WRAT_R(out, test::Case_Part<Student>(), The_Case().wrat_r);
}

// Starts each test with a girl named Ann, so expected texts read "Ann" where the name is used and
// "Her" or "her" where a pronoun stands. Scores a test does not set keep their starting value,
// which the tests below rely on to mean "not entered".
class Achievement_Section : public test::Report_Case {
  protected:
    // The base set-up runs first, so the name and sex assigned after it are the ones the test body
    // starts from.
    void SetUp() override {
        Report_Case::SetUp();
        Case().id.first_name = "Ann";
        Case().id.sex = "F";
    }
    // Replaces the student for tests where the wording depends on who it is: a name ending in s
    // changes the possessive, and "M" turns "Her" into "His". Call it before Written, since the
    // text is made from the case at that moment.
    static void Name(const char* first, const char* sex) {
        Case().id.first_name = first;
        Case().id.sex = sex;
    }
};

// True when the lines hold the run of lines, in order and next to each
// other.
bool Holds(const Lines& lines, const Lines& run) {
    // The match is on whole strings, so column padding, trailing spaces and the closing "~" all
    // count. A row missing from the middle of a run makes it fail, which is how the tests show
    // that nothing was written between two paragraphs. An empty run is found in any non-empty
    // output, so it would prove nothing.
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

// Used mostly to show that a paragraph is absent. Pass the heading with its colon: "Reading:"
// matches the paragraph heading but not the table row "Reading                *", which is there
// even when the score was not entered. An empty start matches any line.
bool Has_Line_Starting(const Lines& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(start); });
}

// ---- K-TEA ---------------------------------------------------------------------

TEST_F(Achievement_Section, KTeaBriefWholeWithAScoreNotEnteredAndTextsAsTyped) {
    // James brings out both forms of the opening sentence: the first paragraph written names him
    // ("James's standard score"), and the later ones say "His".
    Name("James", "M");
    auto& s = Case().ktea_brief;
    // In table order: Mathematics 85, Reading not entered, Spelling 100, Battery Composite 92.
    // Reading shows "*" and loses its paragraph, though its percentile "40" stays in the table.
    // The band of error gives the ranges in the sentences: 85 with 9 is 76 to 94, 100 with 8 is 92
    // to 108, 92 with 6 is 86 to 98.
    s.scores = {{85, 0, 100, 92}};
    // Percentiles are kept as typed text. "0" prints as "*" and an empty one as blanks, and the
    // same goes for the sentences: Spelling reads "* percent" and the Battery Composite "
    // percent". A missing percentile does not drop a paragraph; a missing standard score does.
    s.texts = {{"16", "40", "0", ""}};
    const Lines expected = {
        "~",
        "On the K/TEA, James received the following scores:~",
        "~",
        " Brief Form            Mean = 100,     SD = 15.~",
        " Subtests:~",
        "                        Standard     Band of   Percentile ~",
        "                         Score        Error~",
        "~",
        "Mathematics                85         +/- 9         16~",
        "Reading                     *         +/- 8         40~",
        "Spelling                  100         +/- 8          *~",
        "~",
        "Battery Composite          92         +/- 6           ~",
        "~",
        "~",
        "Mathematics:~",
        "-----------~",
        "This involves the ability to solve written computations ",
        "problems, to understand number concepts, and to apply ",
        "mathematics skills to solve \"real-life\" problems. ",
        "James's standard score of 85 was better than the scores of ",
        "16 percent of the students in the national norm group.  To ",
        "allow for error, add and subtract 9 points to the standard ",
        "score to obtain the range 76 to 94. ",
        "~",
        "~",
        "Spelling:~",
        "--------~",
        "This involves the ability to demonstrate spelling skills ",
        "by writing or printing the words that are spoken, and ",
        "used in a sentence, by the examiner. ",
        "His standard score of 100 was better than the scores of ",
        "* percent of the students in the national norm group.  To ",
        "allow for error, add and subtract 8 points to the standard ",
        "score to obtain the range 92 to 108. ",
        "~",
        "~",
        "Battery Composite:~",
        "------- ---------~",
        "His standard score of 92 was better than the scores of ",
        " percent of the students in the national norm group.  To ",
        "allow for error, add and subtract 6 points to the standard ",
        "score to obtain the range 86 to 98. ",
        "~",
    };
    // Compares the whole section, so an extra or missing break line fails here as surely as a
    // wrong word.
    EXPECT_EQ(Written(From_Case<Write_K_TEA_Brief>), expected);
    EXPECT_EQ(s.texts[K_TEA_Brief_Subtest::Spelling], "0");  // the case is only read
}

TEST_F(Achievement_Section, KTeaComprehensiveTableAndItsLastParagraph) {
    auto& s = Case().ktea_comp;
    // In table order, with Spelling (third) and the Battery Composite (last) at 0. The Reading and
    // Math Composites are entered as 97 and 88, yet no paragraph for them follows Math
    // Computation.
    s.scores = {{93, 108, 0, 111, 86, 97, 88, 0}};
    s.texts = {{"32", "70", "", "77", "18", "42", "0", ""}};
    const Lines lines = Written(From_Case<Write_K_TEA_Comprehensive>);
    EXPECT_TRUE(Holds(lines, {
                                 "~",
                                 "Math Applications          93     +/- 7         32~",
                                 "Reading Decoding          108     +/- 5         70~",
                                 "Spelling                    *     +/- 6           ~",
                                 "Reading Comprehension     111     +/- 6         77~",
                                 "Math Computation           86     +/- 7         18~",
                                 "~",
                                 "Composite Scales:~",
                                 "~",
                                 "Reading Composite          97     +/- 4         42~",
                                 "Math Composite             88     +/- 5          *~",
                                 "~",
                                 "Battery Composite           *     +/- 3           ~",
                                 "~",
                                 "~",
                                 "Mathematics Applications: solving story problems.~",
                                 "------------------------------------------------~",
                                 "Ann's standard score of 93 was better than the scores of ",
                             }));
    // Spelling and the Battery Composite were not entered: Math Computation
    // is the last paragraph and ends with one break line.
    EXPECT_FALSE(Has_Line_Starting(lines, "Spelling: writing"));
    // The colon matters: the table row for the Battery Composite is still written, with "*" as its
    // score.
    EXPECT_FALSE(Has_Line_Starting(lines, "Battery Composite:"));
    // Reading Decoding, 108 with a band of 5, gives 103 to 113. Reading Comprehension must come
    // straight after its two break lines, so the skipped Spelling paragraph leaves no gap of its
    // own.
    EXPECT_TRUE(Holds(lines, {"score to obtain the range 103 to 113. ", "~", "~",
                              "Reading Comprehension: understanding paragraphs.~"}));
    // Seven lines: heading, underline, four lines of sentence and the closing break line. Score 86
    // with a band of 7 gives 79 to 93. Counting back from the end needs an output of at least
    // seven lines, and ties the paragraph to the very end of the section.
    const Lines end(lines.end() - 7, lines.end());
    EXPECT_EQ(end, (Lines{"Mathematics Computation: pencil and paper math problems.~",
                          "-------------------------------------------------------~",
                          "Her standard score of 86 was better than the scores of ",
                          "18 percent of the students in the national norm group.  To ",
                          "allow for error, add and subtract 7 points to the standard ",
                          "score to obtain the range 79 to 93. ", "~"}));
}

// With no standard score entered the table is followed by the paragraph
// writer's one break line.
TEST_F(Achievement_Section, KTeaWithNoScoresWritesTheTableAndOneBreakLine) {
    // The fixture sets no scores, so every row of the table shows "*".
    const Lines brief = Written(From_Case<Write_K_TEA_Brief>);
    // The size is asserted, not just expected, because the fixed indexes below it would otherwise
    // read past the end of a shorter output.
    ASSERT_EQ(brief.size(), 15u);
    EXPECT_EQ(brief[12], "Battery Composite           *         +/- 6           ~");
    EXPECT_EQ(brief[13], "~");
    EXPECT_EQ(brief[14], "~");
    const Lines comp = Written(From_Case<Write_K_TEA_Comprehensive>);
    // The longer form has the same ending: the last two of its 22 lines are the table's break line
    // and the paragraph writer's.
    ASSERT_EQ(comp.size(), 22u);
    EXPECT_EQ(comp[20], "~");
    EXPECT_EQ(comp[21], "~");
}

// James' with the shared possessive, James's where the name is followed by
// "'s" whatever it ends with.
TEST_F(Achievement_Section, TheNameOpensTheFirstSentence) {
    Name("James", "M");
    // One score in each record gives one paragraph in each section, so the sentence checked is the
    // opening one, where the name stands instead of the pronoun.
    Case().ktea_comp.scores[K_TEA_Comprehensive_Subtest::Mathematics] = 100;
    Case().ktea_brief.scores[K_TEA_Brief_Subtest::Mathematics] = 100;
    Case().wrat.scores[WRAT_Subtest::Reading] = 100;
    Case().wrat_r.scores[WRAT_Subtest::Reading] = 100;
    // Pairs a writer with the exact line it must produce. A plain function pointer is enough
    // because the writers take their scores from the case and carry no state of their own.
    struct Opening_Case {
        void (*writer)(Text_Output&);
        const char* line;
    };
    const Opening_Case cases[] = {
        {From_Case<Write_K_TEA_Comprehensive>,
         "James' standard score of 100 was better than the scores of "},
        {From_Case<Write_K_TEA_Brief>,
         "James's standard score of 100 was better than the scores of "},
        {WRAT_Of_Case, "James's standard score of 100 was better than the scores of "},
        {WRAT_R_Of_Case, "James's standard score of 100 was better than the scores of "},
    };
    for (const Opening_Case& oc : cases) {
        SCOPED_TRACE(oc.line);
        const Lines lines = Written(oc.writer);
        // Exactly one match: a second paragraph naming the student again would fail, and so would
        // the other form of the possessive.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), oc.line), 1);
    }
}

// ---- WRAT and WRAT-R -------------------------------------------------------------

TEST_F(Achievement_Section, WratComputesPercentilesAndLeavesOutWhatWasNotEntered) {
    auto& s = Case().wrat;
    // Reading not entered, Spelling 61, Arithmetic 139. The percentile is worked out from the
    // score here, not typed: on a scale with mean 100 and deviation 15, 61 and 139 lie 2.6
    // deviations out, below 1 and above 99, so they print as "<1" and ">99". A score of 0 prints
    // "*" with "N/A".
    s.scores = {{0, 61, 139}};
    // These are the grade ratings, kept as typed: "0" shows as "*", "2.5" as itself and an empty
    // one as blanks. They have no say in whether a paragraph is written: Arithmetic has no rating
    // but keeps its paragraph.
    s.texts = {{"0", "2.5", ""}};
    const Lines lines = Written(WRAT_Of_Case);
    EXPECT_TRUE(Holds(lines, {
                                 " Subject         Grade Rating   Standard Score  Percentile ~",
                                 " -------         ----- ------   -------- -----  ----------~",
                                 "Reading                *               *          N/A~",
                                 "Spelling             2.5              61           <1~",
                                 "Arithmetic                           139          >99~",
                                 "~",
                                 "Spelling:~",
                             }));
    // Reading keeps its table row and loses its paragraph, so Spelling is the first to be written
    // and directly follows the table.
    EXPECT_FALSE(Has_Line_Starting(lines, "Reading:"));
    EXPECT_TRUE(Holds(lines, {"Her standard score of 61 was better than the scores of ",
                              "<1 percent of the students in the national norm group. ", "~", "~",
                              "Arithmetic:~"}));
    EXPECT_EQ(lines.back(), "~");
    // With the sentence next to last and "~" last, the section ends in a single break line, where
    // two stand between paragraphs.
    EXPECT_EQ(lines[lines.size() - 2], ">99 percent of the students in the national norm group. ");
    // The "*" in the table is made while writing; the typed "0" must still be in the case
    // afterwards.
    EXPECT_EQ(s.texts[WRAT_Subtest::Reading], "0");
}

TEST_F(Achievement_Section, WratRTableAndTheLastParagraphWritten) {
    auto& s = Case().wrat_r;
    // The columns differ from the WRAT table: score, percentile, then grade. The percentile is
    // computed, 100 giving 50 and 85 giving 16. Arithmetic has no score and so "N/A", but its
    // typed grade "3-2" is still shown.
    s.scores = {{100, 85, 0}};
    s.texts = {{"4E", "0", "3-2"}};
    const Lines lines = Written(WRAT_R_Of_Case);
    EXPECT_EQ(lines[1], "On the WRAT-R, Ann received the following scores:~");
    EXPECT_TRUE(Holds(lines, {
                                 "Reading                100           50            4E~",
                                 "Spelling                85           16             *~",
                                 "Arithmetic               *          N/A           3-2~",
                             }));
    // Arithmetic not entered: Spelling ends the section with one break line.
    const Lines end(lines.end() - 3, lines.end());
    EXPECT_EQ(end, (Lines{"Her standard score of 85 was better than the scores of ",
                          "16 percent of the students in the national norm group. ", "~"}));
}

// ---- KeyMath-R ----------------------------------------------------------------------

TEST_F(Achievement_Section, KeyMathParagraphsOnlyForScoresEntered) {
    auto& s = Case().keymath_r;
    // Basic Concepts and Operations are not entered, Applications is 116 and the Total Test 101.
    // The percentiles come from the typed texts, so the empty one prints blank and the "0" prints
    // "*".
    s.scores = {{0, 0, 116, 101}};
    s.texts = {{"", "0", "86", "53"}};
    const Lines lines = Written(From_Case<Write_KeyMath_R>);
    EXPECT_TRUE(Holds(lines, {
                                 "Basic Concepts              *               ~",
                                 "Operations                  *              *~",
                                 "Applications              116             86~",
                                 "~",
                                 "Total Test                101             53~",
                                 "~",
                                 "~",
                                 "Applications:~",
                             }));
    // Both rows are in the table; the colon limits the search to the paragraph headings.
    EXPECT_FALSE(Has_Line_Starting(lines, "Basic Concepts:"));
    EXPECT_FALSE(Has_Line_Starting(lines, "Operations:"));
    // The last thirteen lines hold both paragraphs written. In contrast to the K-TEA, a single
    // break line stands between them, and the score sentence runs on from the description in the
    // same paragraph instead of starting a new line.
    const Lines end(lines.end() - 13, lines.end());
    EXPECT_EQ(end, (Lines{
                       "Applications:~",
                       "------------~",
                       "This section includes Measurement, Time and Money, Estimation, ",
                       "and Interpretating Data.  Her standard score of 116 was better ",
                       "than the scores of 86 percent of the students in the national ",
                       "norm group. ~",
                       "~",
                       "Total Test:~",
                       "----------~",
                       "Her standard score of 101 was better than the scores of 53 percent ",
                       "of the students in the national norm group.  This is her overall ",
                       "total score in mathematics.~",
                       "~",
                   }));
}

// ---- PPVT-R ------------------------------------------------------------------------------

TEST_F(Achievement_Section, PpvtRangeWordsAtTheirEdges) {
    // Each range is tried at a low and a high value, so moving a limit by one point makes a row
    // fail: 89 is "low average" and 90 "average", 110 still "average" and 111 "high average".
    const std::pair<Score, const char*> cases[] = {
        {40, "deficient"},
        {69, "deficient"},
        {70, "well below average"},
        {79, "well below average"},
        {80, "low average"},
        {89, "low average"},
        {90, "average"},
        {110, "average"},
        {111, "high average"},
        {129, "high average"},
        {130, "superior"},
        {160, "superior"},
    };
    // The percentile comes first and the age equivalent second, the reverse of their order in the
    // sentence checked at the end.
    Case().ppvt_r.texts = {{"75", "9-4"}};
    for (const auto& [score, word] : cases) {
        SCOPED_TRACE(score);
        Case().ppvt_r.standard = score;
        const Lines lines = Written(From_Case<Write_PPVT_R>);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[6], std::string("This skill level is within the ") + word +
                                " range of functioning. ");
    }
    // The record still holds 160 from the last turn of the loop. The sentence shows the typed "75"
    // all the same: the percentile is not worked out from the standard score.
    EXPECT_EQ(Written(From_Case<Write_PPVT_R>)[5],
              "This corresponds to an age equivalent of 9-4 a percentile of 75. ");
}

// The standard score alone decides. The typed texts and the stanine are present, but without it
// not even a heading or table appears, whereas the other sections tested here with no scores still
// write their table.
TEST_F(Achievement_Section, PpvtWithoutItsStandardScoreWritesNothing) {
    Case().ppvt_r.texts = {{"75", "9-4"}};
    Case().ppvt_r.stanine = 5;
    EXPECT_TRUE(Written(From_Case<Write_PPVT_R>).empty());
}

// ---- The four-band rule ------------------------------------------------------------------

TEST(Four_Band_Rule, EdgesOfTheBands) {
    // Band 1 starts at 111, band 2 runs from 90 to 110, band 3 from 70 to 89 and band 4 from 1 to
    // 69. Zero means not entered and must give No_Band; if it fell into band 4, a test that was
    // not given would be reported as a poor result.
    const std::pair<int, int> cases[] = {{255, 1}, {111, 1}, {110, 2}, {90, 2},     {89, 3},
                                         {70, 3},  {69, 4},  {1, 4},   {0, No_Band}};
    for (const auto& [score, band] : cases) EXPECT_EQ(Four_Band(score), band) << score;
}

TEST_F(Achievement_Section, DabSentencesByBandWithTheirOwnSpacing) {
    auto& s = Case().dab;
    // One score for each band, plus one not entered: Listening 111 is "Strong", Speaking 69
    // "Poor", Writing 75 "Low" and Math 90 "Average". Reading is 0, so the Writing sentence comes
    // straight after the Speaking one with no break line between.
    s = {{111, 69, 0, 75, 90}};
    const Lines lines = Written(From_Case<Write_DAB>);
    EXPECT_TRUE(
        Holds(lines, {
                         "            Subject                  Standard Score~",
                         "~",
                         "           Listening                      111~",
                         "           Speaking                        69~",
                         "           Reading                          *~",
                         "           Writing                         75~",
                         "           Math                            90~",
                         "~",
                         "Strong listening skills suggest good controlled attention to ",
                         "sounds and symbols(words) necessary for productive classroom work. ",
                         "Poor speaking abilities provide an unstable foundation for ",
                         "expressing thoughts to others and directing one's behavior. ",
                         "Low written language skills indicate deficient development and ",
                         "integration of her thoughts and feelings as expressed in ",
                         "writing. ",
                         "Average math computations show stable arithmetic operations and ",
                         "adequate prerequisite memory, reasoning processes and sequencing ",
                         "skills. ",
                         "~",
                     }));
    EXPECT_EQ(lines.back(), "~");
    // Together with the check before it, this shows one break line after the last sentence and not
    // two.
    EXPECT_EQ(lines[lines.size() - 2], "skills. ");
}

// The closing break line follows the last sentence written, whichever it
// is; with no sentence there is none, and the table's break line ends the
// section.
TEST_F(Achievement_Section, TheClosingBreakLineFollowsTheLastSentenceWritten) {
    // A row is set up by fill and then written by writer. The lambdas capture nothing, so they
    // convert to plain function pointers; they reach the record through the static Case().
    struct Closing_Case {
        const char* what;
        void (*fill)();
        void (*writer)(Text_Output&);
        const char* last;  // nullptr: no sentence
    };
    // Each fill assigns a whole array, so scores from an earlier row for the same test cannot leak
    // into a later one. The cases leave out the section's final sentence, or all sentences, since
    // that is where a closing break line tied to a fixed last score would go missing.
    const Closing_Case cases[] = {
        {"PIAT-R without General Information",
         [] {
             Case().piat_r.scores = {{100, 0, 0, 70, 0}};
         },
         From_Case<Write_PIAT_R>, "a weak foundation for and written language skills at school. "},
        {"PIAT-R empty", [] { Case().piat_r.scores = {}; }, From_Case<Write_PIAT_R>, nullptr},
        {"WJ-R without Broad Knowledge",
         [] {
             // Written Language at 95 supplies the last sentence. Skills at 120 comes later in the
             // array but has no sentence, so it must not affect the ending.
             Case().wj_r.clusters = {{0, 0, 95, 0, 120}};
         },
         From_Case<Write_WJ_R>, "integration of her thoughts as expressed in writing at school. "},
        {"WJ-R with only Skills",
         [] {
             // Skills is entered and appears in the table, yet the section ends as if nothing
             // were: what counts is a written sentence, not an entered score.
             Case().wj_r.clusters = {{0, 0, 0, 0, 120}};
         },
         From_Case<Write_WJ_R>, nullptr},
        {"DAB without Math",
         [] {
             Case().dab = {{0, 100, 0, 0, 0}};
         },
         From_Case<Write_DAB>, "expressing thoughts to others and directing one's behavior. "},
        {"DAB empty", [] { Case().dab = {}; }, From_Case<Write_DAB>, nullptr},
    };
    for (const Closing_Case& cc : cases) {
        SCOPED_TRACE(cc.what);
        cc.fill();
        const Lines lines = Written(cc.writer);
        // Guards the look at the line before the last.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.back(), "~");
        if (cc.last) {
            EXPECT_EQ(lines[lines.size() - 2], cc.last);
        } else {
            // With no sentence, the line before the final "~" must be a table row: it ends in "~"
            // but is more than a lone "~", so a second break line would be caught.
            EXPECT_NE(lines[lines.size() - 2], "~");  // the last table row
            EXPECT_TRUE(lines[lines.size() - 2].ends_with("~"));
        }
    }
}

// ---- WJ-R ----------------------------------------------------------------------------

TEST_F(Achievement_Section, WjDescriptionsAndClusterPercentiles) {
    auto& s = Case().wj_r;
    // Scores on both sides of the limits: 109 is "average" and 110 "above average", 130 is "upper
    // extreme", 20 "lower extreme". Outside the range, 19 and 161 read "not given" though the
    // number is still printed. These limits are not those of Four_Band, which keeps 110 in the
    // same band as 90.
    s.tests[WJ_R_Test::Letter_Word_ID] = 109;
    s.tests[WJ_R_Test::Passage_Comprehension] = 110;
    s.tests[WJ_R_Test::Calculation] = 20;
    s.tests[WJ_R_Test::Applied_Problems] = 19;
    s.tests[WJ_R_Test::Dictation] = 161;
    s.tests[WJ_R_Test::Usage] = 130;
    // Clusters add a computed percentile, 111 giving 77 and 89 giving 23, and their scores drive
    // the sentences: 111 opens with "Strong" and 89 with "Low". Clusters left at 0 show "N/A" and
    // "not given".
    s.clusters[WJ_R_Cluster::Broad_Reading] = 111;
    s.clusters[WJ_R_Cluster::Broad_Knowledge] = 89;
    const Lines lines = Written(From_Case<Write_WJ_R>);
    EXPECT_EQ(lines[1], "On the WJTA-R, Ann received the following scores:~");
    EXPECT_TRUE(Holds(lines, {
                                 " Letter-Word ID:                    109      average~",
                                 " Passage Comprehension:             110      above average~",
                                 " Calculation:                        20      lower extreme~",
                                 " Applied Problems:                   19      not given~",
                                 " Dictation:                         161      not given~",
                                 " Writing Samples:                     *      not given~",
                             }));
    // This run reaches from the last test row through the cluster table into the first sentence,
    // fixing the single break line between each of them. The test rows between Writing Samples and
    // Usage are not compared.
    EXPECT_TRUE(Holds(lines, {
                                 " Usage:                             130      upper extreme~",
                                 "~",
                                 "Standard Battery Clusters      SS    PR     Description~",
                                 "-------- ------- --------      --    --     -----------~",
                                 "Broad Reading                 111    77     above average~",
                                 "Broad Mathematics               *   N/A     not given~",
                                 "Broad Written Language          *   N/A     not given~",
                                 "Broad Knowledge (E Dev)        89    23     below average~",
                                 "Skills (E Dev)                  *   N/A     not given~",
                                 "~",
                                 "Strong word recognition skills provide a good foundation for ",
                             }));
    EXPECT_TRUE(
        Holds(lines, {
                         "Low general knowledge skills indicate a limited acquisition of ",
                         "subjects ranging from science, social studies, art, and literature. ",
                         "~",
                     }));
}

// ---- TOWL, TORC and WRMT-R -------------------------------------------------------------

TEST_F(Achievement_Section, TowlAndTorcTables) {
    // In table order, with Spelling not entered. The quotient is a field of its own and has its
    // own row below the subtests.
    Case().towl.subtests = {{10, 7, 0, 9, 11, 20}};
    Case().towl.quotient = 96;
    Case().torc.quotient = 94;
    const Lines towl = Written(From_Case<Write_TOWL>);
    // The full output shows that the section is a table alone: scores and quotient are entered,
    // but no sentence follows.
    EXPECT_EQ(towl, (Lines{
                        "~",
                        "On the TOWL, Ann received the following scores:~",
                        "~",
                        "          Subtest                  Standard Score~",
                        "~",
                        "        Vocabulary                       10~",
                        "        Thematic Maturity                 7~",
                        "        Spelling                          *~",
                        "        Word Usage                        9~",
                        "        Style                            11~",
                        "        Handwriting                      20~",
                        "~",
                        "     Written Language Quotient (WLQ)     96~",
                        "~",
                    }));
    const Lines torc = Written(From_Case<Write_TORC>);
    // Only the quotient was set for the TORC, so the subtest row checked next shows "*" while the
    // quotient row has its number.
    ASSERT_EQ(torc.size(), 13u);
    EXPECT_EQ(torc[8], "       (Sentence Sequencing)              *~");
    EXPECT_EQ(torc[11], "Reading Comprehension Quotient (RCQ)     94~");
}

TEST_F(Achievement_Section, WrmtSentenceIsLeftOpen) {
    auto& s = Case().wrmt_r;
    // In table order, with Word Identification not entered and the full scale total last. Passage
    // Comprehension at 89, the top of the "Low" band, is what brings the closing sentence.
    s.scores = {{88, 95, 0, 102, 79, 89, 84}};
    s.texts = {{"K.5", "1.2", "", "2.0", "0", "1.9", "1.5"}};
    const Lines lines = Written(From_Case<Write_WRMT_R>);
    // Nine lines of table and three of sentence. The sentence is the last thing written: no "~"
    // follows it, unlike the DAB or PIAT-R sections, so whatever is written next must not count on
    // a break line here.
    const Lines end(lines.end() - 12, lines.end());
    EXPECT_EQ(end, (Lines{
                       "Visual-Auditory Learning        K.5                   88~",
                       "Letter Identification           1.2                   95~",
                       "Word Identification                                    *~",
                       "Word Attack                     2.0                  102~",
                       "Word Comprehension                *                   79~",
                       "Passage Comprehension           1.9                   89~",
                       "-----------------------~",
                       "TOTAL FULL SCALE:               1.5                   84~",
                       "~",
                       "Low reading comprehension skills suggest deficient use of ",
                       "semantic and syntactic knowledge.  These are directly related ",
                       "to acquiring useful information. ",
                   }));
    // Without this score the sentence goes, even though the other subtests are entered, and the
    // table's own break line becomes the end.
    s.scores[WRMT_R_Subtest::Passage_Comprehension] = 0;
    EXPECT_EQ(Written(From_Case<Write_WRMT_R>).back(), "~");
}

// ---- Composition -----------------------------------------------------------------------

TEST_F(Achievement_Section, EveryAchievementSectionInItsPlace) {
    // A reference to the live record, the same one The_Case() hands to Compose_Report below.
    Case_Record& c = Case();
    // One score in each record is enough to give its section something to report. The PPVT-R needs
    // it most, as it writes nothing without a standard score.
    c.keymath_r.scores[KeyMath_R_Area::Total_Test] = 100;
    c.ppvt_r.standard = 100;
    c.wrat.scores[WRAT_Subtest::Reading] = 100;
    c.wrat_r.scores[WRAT_Subtest::Reading] = 100;
    c.ktea_comp.scores[K_TEA_Comprehensive_Subtest::Spelling] = 100;
    c.ktea_brief.scores[K_TEA_Brief_Subtest::Spelling] = 100;
    c.piat_r.scores[PIAT_R_Subtest::Spelling] = 100;
    c.wj_r.clusters[WJ_R_Cluster::Broad_Reading] = 100;
    c.dab[DAB_Quotient::Math] = 100;
    c.towl.quotient = 100;
    c.torc.quotient = 100;
    c.wrmt_r.scores[WRMT_R_Subtest::Passage_Comprehension] = 100;
    // The order of this list is not the order of the report: WRAT is set first here, but KeyMath-R
    // must come first below. The sequence is thus the composer's and does not follow the flags.
    for (Flag f :
         {Flag_WRAT, Flag_WRAT_R, Flag_PIAT_R, Flag_K_TEA_Brief, Flag_K_TEA_Comprehensive,
          Flag_WJ_R, Flag_DAB, Flag_WRMT_R, Flag_TOWL, Flag_TORC, Flag_PPVT_R, Flag_KeyMath_R})
        c.flags[f] = true;
    Memory_Output out;
    Compose_Report(The_Case(), out);
    const std::string& report = out.Bytes();
    // Each text must point to one section. The comma in "On the WRAT, Ann" keeps it from matching
    // "On the WRAT-R, Ann", and the two K-TEA forms are told apart by their form lines. The first
    // and last entries pin the sections between the achievement heading and the summary.
    const char* order[] = {
        "Achievement Assessment:~",
        "On the KeyMath, Ann",
        "On the Peabody Picture Vocabulary Test-Revised, Ann",
        "On the WRAT, Ann",
        "On the WRAT-R, Ann",
        "Comprehensive Form ",
        " Brief Form ",
        "On the PIAT-R, Ann",
        "On the WJTA-R, Ann",
        "On the DAB, Ann",
        "On the TOWL, Ann",
        "On the TORC, Ann",
        "On the WRMT, Ann",
        "SUMMARY & RECOMMENDATIONS:~",
    };
    // Each search starts where the previous text was found, so a section that stands too early is
    // not seen again and the search fails. For example, a TORC section placed before the TOWL
    // would give npos when its turn comes.
    size_t at = 0;
    for (const char* text : order) {
        const size_t found = report.find(text, at);
        // Has to stop the test: npos as the next starting point would make all later searches fail
        // too and hide which section was out of place.
        ASSERT_NE(found, std::string::npos) << text;
        at = found;
    }
}

}  // namespace
}  // namespace qm
