/*
 * Checks how the SB:FE and DAS sections turn entered scores into converted values, marks, table
 * rows and worded paragraphs. Tests set scores in one shared record, reached through Case() or
 * The_Case(), then either call a score function directly or run a writer and search its lines. For
 * SB:FE, subtests feed factors, and the factors that are usable choose the words of the
 * paragraphs. For DAS, subtests are compared with their mean and clusters with a chosen composite.
 * In both, 0 means not entered: it shows as a star and must not enter a comparison as a real
 * score.
 */
#include "report/cognitive/sbfe_das.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using SBFE = test::Report_Case;
using DAS = test::Report_Case;
using S = SBFE_Subtest;
using D = DAS_Subtest;
using C = DAS_Cluster;

// The sex decides between "He", "His" and "Her" in the expected sentences, so set it before
// running a writer whose text is compared.
void Name_Student(const char* first_name, const char* sex) {
    The_Case().id.first_name = first_name;
    The_Case().id.sex = sex;
}

// Matches a whole line exactly, spaces and closing "~" included, wherever it stands. That suits
// table rows whose index moves when optional rows come or go.
bool Has_Line(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The index of the first line that starts with the text; lines.size() when none.
size_t Find_Start(const Lines& lines, const std::string& start) {
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test that does not scan the rest of the line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return i;
    // The size is not a valid index. Callers compare the result with lines.size() before they use
    // it, or expect exactly this value to show that a line is absent.
    return lines.size();
}

// ---- SB:FE conversions and factors -------------------------------------------

TEST_F(SBFE, ClampedConversionsAtTheirLimitsAndExamples) {
    using K = SBFE_Conversion;
    // Results stay between 36 and 164. Inputs one apart show where the limits are met: 66 gives 36
    // and 67 gives 37, while 233 gives 163 and 234 gives 164. An input of 0 still gives 36.
    const struct {
        K k;
        long x;
        int expected;
    } cases[] = {
        {K::K1, 150, 100}, {K::K1, 137, 90},  {K::K1, 66, 36},   {K::K1, 67, 37},
        {K::K1, 233, 163}, {K::K1, 234, 164}, {K::K6, 55, 48},  // 47.5 rounds up
        {K::K4, 137, 36},  {K::K4, 138, 37},  {K::K4, 463, 164}, {K::K3, 44, 36},
        {K::K3, 156, 164}, {K::K5, 129, 36},  {K::K5, 471, 164}, {K::K7, 73, 36},
        {K::K7, 227, 164}, {K::K2, 0, 36},    {K::K2, 314, 164},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SBFE_Convert(c.k, c.x), c.expected) << static_cast<int>(c.k) << " " << c.x;
}

TEST_F(SBFE, FactorScoresFromTheSubtests) {
    // Scores are set through Case() and read back through The_Case(); both reach the same record.
    auto& s = Case().sbfe.subtests;
    s[S::Vocabulary] = s[S::Comprehension] = s[S::Absurdities] = 50;
    s[S::Memory_For_Sentences] = 50;
    EXPECT_EQ(SBFE_Factor_Value(The_Case().sbfe, SBFE_Factor::V2), 100);  // K1(150)
    EXPECT_EQ(SBFE_Factor_Value(The_Case().sbfe, SBFE_Factor::V1), 100);  // K2(100 + 100)
    // Whether a factor may be used is asked separately from its value and depends on its subtests
    // being entered. Code that picks words from a factor has to ask this first.
    EXPECT_TRUE(SBFE_Factor_Usable(The_Case().sbfe, SBFE_Factor::V1));
    EXPECT_FALSE(
        SBFE_Factor_Usable(The_Case().sbfe, SBFE_Factor::V3));  // Verbal Relations not entered

    // The N2 input passes K5's high limit: 164.
    s[S::Verbal_Relations] = s[S::Matrices] = s[S::Quantitative] = s[S::Bead_Memory] = 82;
    EXPECT_EQ(SBFE_Factor_Value(The_Case().sbfe, SBFE_Factor::N2), 164);
    // Verbal Relations + Matrices = 20: L = 8.36 rounds to 8, then K5(8 + 4 x 10).
    s[S::Verbal_Relations] = s[S::Matrices] = s[S::Quantitative] = s[S::Bead_Memory] = 10;
    // The input is 8 + 40 = 48. The conversion table above already gives 36 for 129, so 48 rests
    // on the low limit.
    EXPECT_EQ(SBFE_Factor_Value(The_Case().sbfe, SBFE_Factor::N2), 36);
}

// The verbal words change where the highest usable factor crosses a band.
TEST_F(SBFE, VerbalParagraphBandsFromTheHighestUsableFactor) {
    Name_Student("Ann", "F");
    // The rows come in pairs around each change of wording, at 67/68, 87/88, 112/113 and 131/132.
    // A sum one point higher is enough to change the words.
    const struct {
        int sum;  // Vocabulary + Comprehension + Verbal Relations: V3 = K1(sum)
        int v3;
        // Follows directly on "demonstrated a", so it starts with either a space or the "n" that
        // turns the article into "an", as in "n adequate".
        const char* r1;
        const char* r2;
        const char* r3;
    } cases[] = {
        {107, 67, " weak", "adversely affects ", "deficient"},
        {108, 68, " limited", "adversely affects ", "low average"},
        {133, 87, " limited", "adversely affects ", "low average"},
        {134, 88, "n adequate", "give support to ", "average"},
        {166, 112, "n adequate", "give support to ", "average"},
        {167, 113, " strong", "positively affects ", "high average"},
        {191, 131, " strong", "positively affects ", "high average"},
        {192, 132, "n excellent", "positively affects ", "superior"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        auto& s = Case().sbfe.subtests;
        // The loop reuses one record, so the scores of the previous row are cleared first.
        s = {};
        s[S::Vocabulary] = 40;
        s[S::Comprehension] = 40;
        // The two scores above supply 80 of the sum and this one the rest: 107 needs 27 and 192
        // needs 112. Absurdities stays at 0, which keeps factors that need it out of the choice.
        s[S::Verbal_Relations] = static_cast<Score>(c.sum - 80);
        // Settles the number before the words are looked at, so a wrong conversion is not mistaken
        // for a wrong band.
        ASSERT_EQ(SBFE_Factor_Value(The_Case().sbfe, SBFE_Factor::V3), c.v3);
        const Lines lines = Written(From_Case<Write_SBFE_Verbal>);
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0],
                  std::string("Ann has demonstrated a") + c.r1 + " verbal knowledge base that ");
        EXPECT_EQ(lines[1], std::string(c.r2) + "her reasoning and problem solving ability. ");
        EXPECT_EQ(lines[4],
                  std::string("skills are also in the ") + c.r3 + " range of functioning. ");
        EXPECT_EQ(lines[5], "~~");
    }
}

TEST_F(SBFE, AFactorNotUsableNeverChoosesTheWords) {
    Name_Student("Ann", "F");
    auto& s = Case().sbfe.subtests;
    s[S::Vocabulary] = 50;
    s[S::Comprehension] = 50;
    // The three scores add up to 50 + 50 + 10 = 110. That lies between 108 and 133 in the band
    // table above, so the expected word is "limited".
    s[S::Verbal_Relations] = 10;
    s[S::Memory_For_Sentences] = 82;  // V1 would be high, but Absurdities is missing
    const Lines lines = Written(From_Case<Write_SBFE_Verbal>);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Ann has demonstrated a limited verbal knowledge base that ");
}

TEST_F(SBFE, ParagraphsWithoutAUsableFactorAreLeftOut) {
    Case().sbfe.subtests[S::Vocabulary] = 50;  // no factor complete
    // A composite is entered so that the form is not empty. The paragraphs must still stay away,
    // because they depend on the factors and not on the area scores.
    Case().sbfe.areas[SBFE_Area::Test_Composite] = 100;
    EXPECT_TRUE(Written(From_Case<Write_SBFE_Verbal>).empty());
    EXPECT_TRUE(Written(From_Case<Write_SBFE_Nonverbal>).empty());
    EXPECT_TRUE(Written(From_Case<Write_SBFE_Short_Term_Memory>).empty());
}

TEST_F(SBFE, NonverbalAndMemoryWordsByBand) {
    Name_Student("Tom", "M");
    auto& s = Case().sbfe.subtests;
    s[S::Memory_For_Digits] = s[S::Memory_For_Objects] = 50;  // M1 = K6(100) = 100
    // Low scores here against average ones for memory show that the two paragraphs choose their
    // words independently: deficient in one, average in the other.
    s[S::Pattern_Analysis] = s[S::Copying] = s[S::Quantitative] = s[S::Bead_Memory] = 30;
    EXPECT_EQ(Written(From_Case<Write_SBFE_Short_Term_Memory>)[0],
              "He received an average score on tasks requiring short-term ");
    const Lines nonverbal = Written(From_Case<Write_SBFE_Nonverbal>);
    ASSERT_EQ(nonverbal.size(), 5u);
    EXPECT_EQ(nonverbal[0], "His nonverbal reasoning/visualization skills are deficient. ");
    // Changing the memory scores through the same reference is enough, since each call to Written
    // runs the writer again on the current record.
    s[S::Memory_For_Digits] = s[S::Memory_For_Objects] = 82;  // K6(164) = 164
    EXPECT_EQ(Written(From_Case<Write_SBFE_Short_Term_Memory>)[0],
              "He received a superior score on tasks requiring short-term ");
}

TEST_F(SBFE, ShortTermMemoryFromAgeSeven) {
    auto& s = Case().sbfe.subtests;
    s[S::Memory_For_Digits] = s[S::Memory_For_Objects] = 50;
    // The first element names std::pair so that the type of the list can be deduced; the bare
    // braces after it take on that type.
    for (const auto& [age, written] : {std::pair{0, false}, {6, false}, {7, true}, {99, true}}) {
        Case().id.age_years = static_cast<uint8_t>(age);
        // Runs the whole section, where the age rule takes effect. The test before this one calls
        // the paragraph writer directly and gets its text without setting an age.
        const Lines lines = Written(From_Case<Write_SB_FE>);
        // No sex is set in this test, and the search counts on "He" being written in that case.
        // Age 6 leaves the paragraph out and age 7 brings it in.
        EXPECT_EQ(Find_Start(lines, "He received a") < lines.size(), written) << age;
    }
}

TEST_F(SBFE, TableOfAnEmptyFormShowsStars) {
    Name_Student("Ann", "F");
    const Lines lines = Written(From_Case<Write_SBFE_Table>);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[1], "On the SB:FE, Ann received Test Composite IQ score of *. ");
    EXPECT_EQ(lines[10], "    Vocabulary         *         Pattern Analysis           *~");
    EXPECT_EQ(lines[15], "Verbal Reasoning SAS:   *     Abstract/Visual Reasoning SAS:   *~");
    // The right column has more subtests than the left, so the left half of this row is filled
    // with spaces to keep the columns aligned.
    EXPECT_EQ(lines[24], "                                    Memory For Objects     *~");
    EXPECT_EQ(lines[26], "Quantitative Reasoning SAS:   *     Short-Term Memory SAS:   *~");
}

// ---- DAS ------------------------------------------------------------------------

TEST_F(DAS, MarksAgainstAReference) {
    // A difference equal to the threshold is enough: 42 is 8 below 50 and gets a minus, 43 is 7
    // below and gets none. A score of 0 is not marked although it lies 50 below, because it was
    // not entered.
    const struct {
        int score, reference;
        // Without a threshold there is never a mark, not even for 80 against 20.
        std::optional<int> threshold;
        char mark;
    } cases[] = {
        {62, 50, 10, '+'},
        {61, 50, 12, ' '},
        {42, 50, 8, '-'},
        {43, 50, 8, ' '},
        {50, 50, 8, ' '},
        {0, 50, 8, ' '},
        {70, 0, 8, ' '},              // not entered
        {80, 20, std::nullopt, ' '},  // Delayed has none
    };
    for (const auto& c : cases)
        EXPECT_EQ(DAS_Mark(c.score, c.reference, c.threshold), c.mark)
            << c.score << " " << c.reference;
}

TEST_F(DAS, MeanCoreTCountsTheEnteredCoreSubtests) {
    auto& s = Case().das.subtests;
    // With no core subtest entered there is nothing to average, and the result is 0, which the
    // table shows as a star.
    EXPECT_EQ(DAS_Mean_Core_T(The_Case().das), 0);
    s[D::Recall_Of_Designs] = 50;
    s[D::Word_Definitions] = 51;
    s[D::Recall_Of_Digits] = 80;                     // diagnostic: not counted
    // The sum is 50 + 51 over two entered subtests. Counting the 80 as well would give 181 / 3, or
    // 60.
    EXPECT_EQ(DAS_Mean_Core_T(The_Case().das), 51);  // 50.5 rounds up
}

// A DAS filled for the table tests: mean core T 50.
void Fill_DAS() {
    // The six core scores are 50, 62, 42, 50, 50 and 46, which add up to 300 and so give the mean
    // of 50. Changing one of them moves the reference for all the subtest marks.
    Name_Student("Ann", "F");
    auto& s = The_Case().das.subtests;
    s[D::Recall_Of_Designs] = 50;
    s[D::Word_Definitions] = 62;
    s[D::Pattern_Construction] = 42;
    s[D::Matrices] = 50;
    s[D::Similarities] = 50;
    s[D::SQ_Reasoning] = 46;
    s[D::Recall_Of_Digits] = 50;
    s[D::Recall_Of_Objects_Immediate] = 50;
    // 13 below the Immediate score, one point short of the difference that brings the Delayed row
    // into the table.
    s[D::Recall_Of_Objects_Delayed] = 37;
    s[D::Speed_Of_Information_Processing] = 55;
    auto& k = The_Case().das.clusters;
    k[C::Verbal] = 110;
    k[C::Nonverbal] = 100;
    // Lies 10 below the GCA and 10 above the Special Nonverbal score, so its mark flips from minus
    // to plus when the reference is switched.
    k[C::Spatial] = 90;
    k[C::GCA] = 100;
    k[C::Special_Nonverbal] = 80;
}

TEST_F(DAS, SubtestRowsCarryTheirMarksAndPercentiles) {
    Fill_DAS();
    const Lines lines = Written(From_Case<Write_DAS_Table>);
    // 62 is 12 above the mean of 50 and earns a plus; 42 is 8 below it and earns a minus. The
    // percentile comes from the score itself and not from the mark.
    EXPECT_TRUE(Has_Line(lines, " Word Definitions ..................:  62 +  Percentile: 88~"));
    EXPECT_TRUE(Has_Line(lines, " Pattern Construction ..............:  42 -  Percentile: 21~"));
    EXPECT_TRUE(Has_Line(lines, "                  Mean Core T Score: 50.~"));
}

TEST_F(DAS, DelayedRowOnlyForADifferenceOfFourteen) {
    Fill_DAS();
    // The text stops before the score, so the row is found whatever number it carries.
    const std::string delayed = " Recall of Objects-Delayed .........:";
    Lines lines = Written(From_Case<Write_DAS_Table>);
    EXPECT_EQ(Find_Start(lines, delayed), lines.size());  // 50 - 37 = 13
    Case().das.subtests[D::Recall_Of_Objects_Delayed] = 36;
    lines = Written(From_Case<Write_DAS_Table>);
    const size_t row = Find_Start(lines, delayed);
    ASSERT_LT(row, lines.size());
    // 36 is also 14 below the mean of 50, yet the mark column stays blank because this subtest has
    // no threshold.
    EXPECT_EQ(lines[row], delayed + "  36    Percentile: 8~");  // never marked
    EXPECT_EQ(lines[row - 1].rfind(" Recall of Objects-Immediate", 0), 0u);
}

TEST_F(DAS, ClustersAreComparedWithTheAnswerOfTheForm) {
    Fill_DAS();
    // Against the GCA 100: Verbal 110 is a strength, Spatial 90 a weakness.
    Lines lines = Written(From_Case<Write_DAS_Table>);
    EXPECT_TRUE(Has_Line(lines, "                  GCA Standard Score: 100.~"));
    EXPECT_TRUE(Has_Line(lines, "   Verbal .................: 110 +   Percentile : 75~"));
    EXPECT_TRUE(Has_Line(lines, "   Nonverbal Reasoning.....: 100     Percentile : 50~"));
    EXPECT_TRUE(Has_Line(lines, "   Spatial ................:  90 -   Percentile : 25~"));
    // Against the Special Nonverbal Composite 80 every cluster is a
    // strength, Spatial too (10 above, threshold 9).
    Case().das.compare_with_gca = false;
    lines = Written(From_Case<Write_DAS_Table>);
    // The reference line names one composite at a time: switching the comparison replaces the GCA
    // line and does not add a second one.
    EXPECT_FALSE(Has_Line(lines, "                  GCA Standard Score: 100.~"));
    EXPECT_TRUE(Has_Line(lines, "            Special Nonverbal Composite Score: 80.~"));
    EXPECT_TRUE(Has_Line(lines, "   Verbal .................: 110 +   Percentile : 75~"));
    EXPECT_TRUE(Has_Line(lines, "   Nonverbal Reasoning.....: 100 +   Percentile : 50~"));
    EXPECT_TRUE(Has_Line(lines, "   Spatial ................:  90 +   Percentile : 25~"));
    // With no reference entered, no cluster is marked.
    Case().das.clusters[C::Special_Nonverbal] = 0;
    lines = Written(From_Case<Write_DAS_Table>);
    EXPECT_TRUE(Has_Line(lines, "            Special Nonverbal Composite Score: *.~"));
    // Only the mark depends on the reference. The percentile of 75 follows from the cluster's own
    // score of 110 and stays.
    EXPECT_TRUE(Has_Line(lines, "   Verbal .................: 110     Percentile : 75~"));
}

TEST_F(DAS, AchievementBlockOnlyWithAnAchievementScore) {
    Fill_DAS();
    const std::string core_heading = "     Significant Differences Between Core Subtests~";
    Lines lines = Written(From_Case<Write_DAS_Table>);
    size_t core = Find_Start(lines, core_heading);
    ASSERT_LT(core, lines.size());
    EXPECT_EQ(Find_Start(lines, "                     * ACHIEVEMENT *~"), lines.size());
    // The clusters block runs straight into the core differences.
    EXPECT_EQ(lines[core - 2], "-------------------------------------------------------------~");
    EXPECT_EQ(lines[core - 1], "~");

    // One achievement score brings in the whole block, with stars and N/A for the two that are
    // missing. 88 is 12 below the GCA of 100, hence the minus.
    Case().das.clusters[C::Spelling] = 88;
    lines = Written(From_Case<Write_DAS_Table>);
    const size_t heading = Find_Start(lines, "                     * ACHIEVEMENT *~");
    ASSERT_LT(heading, lines.size());
    // Twelve lines reach from the block's heading to the core heading after it, so the test also
    // shows that nothing comes between the two. The casts are there because iterator offsets are
    // signed.
    const Lines block(lines.begin() + static_cast<long>(heading),
                      lines.begin() + static_cast<long>(heading) + 12);
    EXPECT_EQ(block, (Lines{
                         "                     * ACHIEVEMENT *~",
                         "                       -----------~",
                         "   Basic Number Skills ..:   *    Percentile : N/A~",
                         "   Spelling .............:  88 -  Percentile : 21~",
                         "   Word Reading .........:   *    Percentile : N/A~",
                         "~",
                         "-------------------------------------------------------------~",
                         "  '+' = Relative Cluster or Achievement Subtest Strength~",
                         "  '-' = Relative Cluster or Achievement Subtest Weakness~",
                         "=============================================================~",
                         "~",
                         "     Significant Differences Between Core Subtests~",
                     }));
}

TEST_F(DAS, SignificantDifferencesNeedBothScoresAndTheLimit) {
    Fill_DAS();
    auto& s = Case().das.subtests;
    auto& k = Case().das.clusters;
    // Word Definitions 62 - Similarities 50 = 12: listed; Recall of Designs
    // 50 - Pattern Construction 42 = 8: not; Matrices 50 - S. & Q. 46 = 4.
    // Verbal 110 - Spatial 90 = 20: listed; Verbal - Nonverbal = 10: not.
    Lines lines = Written(From_Case<Write_DAS_Table>);
    EXPECT_TRUE(Has_Line(lines, "  *  Word Definitions and Similarities~"));
    EXPECT_FALSE(Has_Line(lines, "  *  Recall of Designs and Pattern Construction~"));
    EXPECT_FALSE(Has_Line(lines, "  *  Matrices and Sequential & Quantitative Reasoning~"));
    EXPECT_TRUE(Has_Line(lines, "  *  Verbal and Spatial~"));
    EXPECT_FALSE(Has_Line(lines, "  *  Verbal and Nonverbal Reasoning~"));
    EXPECT_EQ(lines.back(), "~");
    EXPECT_EQ(lines[lines.size() - 2], "  *  Verbal and Spatial~");

    // A pair with a score not entered is never listed; with none listed
    // both no-differences lines are written, the cluster one without "~".
    s[D::Similarities] = 0;
    // As real scores these zeros would give differences of 62 and 110, far over the limits.
    // Leaving them out of the lists shows that entry is checked before the subtraction counts.
    k[C::Spatial] = 0;
    lines = Written(From_Case<Write_DAS_Table>);
    EXPECT_FALSE(Has_Line(lines, "  *  Word Definitions and Similarities~"));
    EXPECT_TRUE(Has_Line(lines, "There were no significant differences between Core subtests.~"));
    EXPECT_EQ(lines[lines.size() - 2],
              "There were no significant differences between Cluster subtests.");
    EXPECT_EQ(lines.back(), "~");
}

TEST_F(DAS, VerbalParagraphOnlyWithTheVerbalCluster) {
    Fill_DAS();
    Lines lines = Written(From_Case<Write_DAS_Verbal>);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "~");
    EXPECT_EQ(lines[1], "Ann has acquired an adequate verbal knowledge base that supports ");
    EXPECT_EQ(lines[7], "problem solving that involve overt and/or covert verbal mediation. ~");
    // The other clusters and all subtests remain entered, so the missing Verbal score alone takes
    // the paragraph away.
    Case().das.clusters[C::Verbal] = 0;
    EXPECT_TRUE(Written(From_Case<Write_DAS_Verbal>).empty());
}

TEST_F(DAS, NonverbalAndDiagnosticParts) {
    Fill_DAS();
    Lines lines = Written(From_Case<Write_DAS_Nonverbal_Diagnostic>);
    // Eight lines belong to the nonverbal part and eight to the diagnostic part. Each is removed
    // in turn below, leaving the other eight.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[1], "Ann has shown adequate ability to recognize complex nonverbal ");
    EXPECT_EQ(lines[2], "relations between relatively simple elements of a problem.  Her ");
    EXPECT_EQ(lines[13], "demonstrated adequate  information processing speed and ");
    EXPECT_EQ(lines[14], "average auditory and verbal memory skills. ");

    Case().das.clusters[C::Nonverbal] = 0;
    lines = Written(From_Case<Write_DAS_Nonverbal_Diagnostic>);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "The DAS Diagnostic subtests provide specific, reliable, and ");

    // Restored first, so that the next run lacks just the digits score. The other diagnostic
    // subtests are still entered, yet the diagnostic part disappears.
    Case().das.clusters[C::Nonverbal] = 100;
    Case().das.subtests[D::Recall_Of_Digits] = 0;
    lines = Written(From_Case<Write_DAS_Nonverbal_Diagnostic>);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.back(), "~~");
}

TEST_F(DAS, SpeedAndMemoryWordsByTScore) {
    Fill_DAS();
    // Both words change at the same scores: 70, 57, 44 and 30 are the lowest of their bands, and
    // one point less falls into the next band down.
    const struct {
        int t;
        const char* speed;
        const char* memory;
    } cases[] = {
        {70, "outstanding", "superior"},     {69, "very strong", "high average"},
        {57, "very strong", "high average"}, {56, "adequate", "average"},
        {44, "adequate", "average"},         {43, "limited", "low average"},
        {30, "limited", "low average"},      {29, "very poor", "deficient"},
        {20, "very poor", "deficient"},
    };
    for (const auto& c : cases) {
        Case().das.subtests[D::Speed_Of_Information_Processing] = static_cast<Score>(c.t);
        // Recall of Objects keeps its values from Fill_DAS throughout, so the change of the memory
        // word can be traced to this score.
        Case().das.subtests[D::Recall_Of_Digits] = static_cast<Score>(c.t);
        const Lines lines = Written(From_Case<Write_DAS_Nonverbal_Diagnostic>);
        ASSERT_EQ(lines.size(), 16u);
        // The two spaces before "information" are part of the expected text whichever word is
        // chosen.
        EXPECT_EQ(lines[13],
                  std::string("demonstrated ") + c.speed + "  information processing speed and ");
        EXPECT_EQ(lines[14], std::string(c.memory) + " auditory and verbal memory skills. ");
    }
}

TEST_F(DAS, AnEmptyFormWritesTheTableWithStars) {
    Name_Student("Ann", "F");
    const Lines lines = Written(From_Case<Write_DAS>);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "On the DAS, Ann received a Verbal score of *, a Nonverbal ");
    EXPECT_EQ(lines[1], "Reasoning score of *, and a Spatial score of *.  These ");
    EXPECT_EQ(lines[2], "results indicate that Ann is functioning in the * ");
    // The stars around GCA belong to the label; the one in the score column stands for the missing
    // score, and N/A takes the place of its percentile.
    EXPECT_TRUE(Has_Line(lines, "     * GCA *           :   *     Percentile : N/A~"));
    EXPECT_TRUE(Has_Line(lines, "                  Mean Core T Score: *.~"));
    EXPECT_TRUE(Has_Line(lines, " Word Definitions ..................:   *    Percentile: N/A~"));
    // No paragraph: the table ends the section.
    EXPECT_EQ(lines[lines.size() - 2],
              "There were no significant differences between Cluster subtests.");
}

}  // namespace
}  // namespace qm
