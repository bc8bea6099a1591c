/*
 * Writes the SB:FE and DAS sections of the report, turning entered scores into tables and
 * paragraphs on a Text_Output. For SB:FE, subtests are combined into factors through linear
 * conversions, and the highest factor whose subtests are all present picks the words of a
 * paragraph. For DAS, the mean of the core subtests and one chosen cluster score are the
 * references against which rows are marked '+' or '-'. A score of 0 stands for "not entered", so a
 * factor value means something only after a zero check. Output follows call order, which
 * Write_SB_FE and Write_DAS fix.
 */
#include "report/cognitive/sbfe_das.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>

#include "case/case_record.h"
#include "report/cognitive/wechsler_abilities.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// ---- SB:FE ----------------------------------------------------------------

// a x + b with a and b scaled by 10^7 to whole numbers.
constexpr long Scale = 10'000'000;

// A straight line with a cut-off at each end. The fields low and high are inputs x, while 36 and
// 164 are the results returned there. Both a and b carry the factor Scale, so a x + b has to be
// divided by Scale once to give a score.
struct Conversion_Formula {
    long low;   // 36 at or below
    long high;  // 164 at or above
    long a, b;
};

// Indexed by the value of SBFE_Conversion, so the rows must stay in the enum's order. Each line
// gives 100 after rounding at the input that subtests of 50 produce: K1 and K7 at 150, K2 at 200,
// K3 and K6 at 100, K4 and K5 at 300. This is a quick check after editing a coefficient.
constexpr std::array<Conversion_Formula, 7> Conversions = {{
    {66, 234, 7'590'361, -138'554'180},   // K1: 0.7590361 x - 13.855418
    {86, 314, 5'575'221, -115'044'220},   // K2: 0.5575221 x - 11.504422
    {44, 156, 11'454'545, -145'454'520},  // K3: 1.1454545 x - 14.545452
    {137, 463, 3'888'888, -166'666'540},  // K4: 0.3888888 x - 16.666654
    {129, 471, 3'705'882, -111'764'660},  // K5: 0.3705882 x - 11.176466
    {45, 155, 11'666'666, -166'666'630},  // K6: 1.1666666 x - 16.666663
    {73, 227, 8'289'473, -243'421'000},   // K7: 0.8289473 x - 24.3421
}};

using S = SBFE_Subtest;

// Gives 0 for a subtest that was not entered. Code that calculates with the result has to rule
// this out first, which is the job of SBFE_Factor_Usable.
int Sub(const SBFE_Scores& sbfe, S subtest) {
    return sbfe.subtests[subtest];
}

// A missing subtest is added as 0 without any sign of it: 50, 50 and a missing third give 100,
// which looks like a low but real total.
int Sum(const SBFE_Scores& sbfe, std::initializer_list<S> subtests) {
    int sum = 0;
    for (S s : subtests) sum += Sub(sbfe, s);
    return sum;
}

// The subtests each factor is made from.
struct Factor_Inputs {
    // Must have the same value as the row's own index; In_Factor_Order checks this.
    SBFE_Factor factor;
    std::array<S, 4> subtests;
    // How many leading entries of subtests are in use. The entries after them are zero-initialised
    // and would still name whichever subtest has the value 0, so a loop must stop at count and not
    // at the array's size.
    int count;
};

// SBFE_Factor_Usable reads these lists, while SBFE_Factor_Value spells out the same subtests in
// its formulas. Change both together, or a factor could be computed from a score that was not
// checked for 0.
constexpr std::array<Factor_Inputs, 7> Factor_Subtests = {{
    {SBFE_Factor::V1,
     {S::Vocabulary, S::Comprehension, S::Absurdities, S::Memory_For_Sentences},
     4},
    {SBFE_Factor::V2, {S::Vocabulary, S::Comprehension, S::Absurdities}, 3},
    {SBFE_Factor::V3, {S::Vocabulary, S::Comprehension, S::Verbal_Relations}, 3},
    {SBFE_Factor::N1, {S::Pattern_Analysis, S::Copying, S::Quantitative, S::Bead_Memory}, 4},
    {SBFE_Factor::N2, {S::Verbal_Relations, S::Matrices, S::Quantitative, S::Bead_Memory}, 4},
    {SBFE_Factor::M1, {S::Memory_For_Digits, S::Memory_For_Objects}, 2},
    {SBFE_Factor::M2, {S::Memory_For_Sentences, S::Memory_For_Digits, S::Memory_For_Objects}, 3},
}};

// Evaluated at compile time by the static_assert below. The order matters because
// SBFE_Factor_Usable uses the factor's value as a plain index. Only the rows present are compared,
// so a further enumerator needs its own row and a larger array size.
constexpr bool In_Factor_Order() {
    for (size_t i = 0; i < Factor_Subtests.size(); ++i)
        if (static_cast<size_t>(Factor_Subtests[i].factor) != i) return false;
    return true;
}
static_assert(In_Factor_Order(), "the factors stand in the order of SBFE_Factor");

// The band words of the three paragraphs, from the highest usable factor
// of the paragraph's group.
struct SBFE_Words {
    // r1 directly follows "has demonstrated a" and completes the article: "n excellent" gives "an
    // excellent", " strong" gives "a strong". r2 ends in a space because the pronoun is appended
    // straight after it.
    std::string_view r1, r2, r3;  // verbal paragraph
    std::string_view nonverbal;
    // Follows "received a", so it begins with a space or with "n " as r1 does. The nonverbal word
    // comes after "are " and needs no such beginning.
    std::string_view memory;
};

constexpr std::array<Score_Band<SBFE_Words>, 5> SBFE_Bands = {{
    {132, {"n excellent", "positively affects ", "superior", "superior", " superior"}},
    {113, {" strong", "positively affects ", "high average", "high average", " high average"}},
    {88, {"n adequate", "give support to ", "average", "average", "n average"}},
    {68, {" limited", "adversely affects ", "low average", "low average", " low average"}},
    {Lowest_Score, {" weak", "adversely affects ", "deficient", "deficient", " deficient"}},
}};

// The words of the highest usable factor of the group; nothing when no
// factor of the group is usable.
const SBFE_Words* Group_Words(const SBFE_Scores& sbfe, std::initializer_list<SBFE_Factor> group) {
    // Tells "no usable factor yet" apart from a real value, so the first usable factor sets
    // highest without being compared with the initial 0.
    bool any = false;
    int highest = 0;
    for (SBFE_Factor f : group) {
        // An unusable factor is passed over and the search goes on. With Memory For Sentences at
        // 0, V1 drops out, but V2 can still supply the words if its three subtests were entered.
        if (!SBFE_Factor_Usable(sbfe, f)) continue;
        const int value = SBFE_Factor_Value(sbfe, f);
        highest = any ? std::max(highest, value) : value;
        any = true;
    }
    // Callers take null as the sign to leave out the whole paragraph, so they must test the
    // pointer before reading any word.
    if (!any) return nullptr;
    return &Words_Of_Band<SBFE_Words>(SBFE_Bands, highest);
}

// ---- DAS ------------------------------------------------------------------

using D = DAS_Subtest;
using C = DAS_Cluster;

// The threshold is the smallest distance from the mean core T score that earns a mark, and it
// differs between subtests. With a mean of 50, a score of 60 is marked for Word Definitions (10)
// but not for Similarities (11).
struct Subtest_Row {
    std::string_view label;
    D subtest;
    std::optional<int> threshold;
};

constexpr Subtest_Row Word_Definitions_Row = {
    " Word Definitions ..................:", D::Word_Definitions, 10};
constexpr Subtest_Row Similarities_Row = {" Similarities ......................:", D::Similarities,
                                          11};
constexpr Subtest_Row Matrices_Row = {" Matrices ...........................:", D::Matrices, 11};
constexpr Subtest_Row SQ_Reasoning_Row = {" Sequential & Quantitative Reasoning.:", D::SQ_Reasoning,
                                          10};
constexpr Subtest_Row Recall_Of_Designs_Row = {
    " Recall of Designs .................:", D::Recall_Of_Designs, 10};
constexpr Subtest_Row Pattern_Construction_Row = {
    " Pattern Construction ..............:", D::Pattern_Construction, 8};
constexpr Subtest_Row Recall_Of_Digits_Row = {
    " Recall of Digits ..................:", D::Recall_Of_Digits, 11};
constexpr Subtest_Row Objects_Immediate_Row = {
    " Recall of Objects-Immediate .......:", D::Recall_Of_Objects_Immediate, 14};
// Without a threshold DAS_Mark returns a blank, whatever the score. Whether the row appears at all
// is decided in Write_DAS_Table.
constexpr Subtest_Row Objects_Delayed_Row = {
    " Recall of Objects-Delayed .........:", D::Recall_Of_Objects_Delayed, std::nullopt};
constexpr Subtest_Row Speed_Row = {
    " Speed of Information Processing ...:", D::Speed_Of_Information_Processing, 9};

void Write_Subtest_Row(Text_Output& out, const DAS_Scores& das, const Subtest_Row& row, int mean) {
    const int score = das.subtests[row.subtest];
    // DAS_Mark returns a single character; the added '\0' turns it into a string for Cell_Of.
    const char mark[] = {DAS_Mark(score, mean, row.threshold), '\0'};
    // T scores have a mean of 50 and a standard deviation of 10, so their percentile comes from a
    // function of their own. The cluster rows hold standard scores and use Percentile_Text; the
    // two are not interchangeable.
    out.Row_Of({Label_Of(row.label), Right(Score_Text(score), 4), " ", Cell_Of(mark),
                "  Percentile: ", Cell_Of(T_Score_Percentile_Text(score)), "~"});
}

// Cluster and achievement rows differ only in the text before the
// percentile.
struct Cluster_Row {
    std::string_view label;
    C cluster;
    // Measured from the score that Cluster_Reference returns, not from the mean core T score.
    int threshold;
};

constexpr std::array<Cluster_Row, 3> Cluster_Rows = {{
    {"   Verbal .................:", C::Verbal, 9},
    {"   Nonverbal Reasoning.....:", C::Nonverbal, 9},
    {"   Spatial ................:", C::Spatial, 9},
}};

// Against a reference of 100, a score of 89 is marked '-' for Spelling (11) and Word Reading (10),
// but stays blank for Basic Number Skills (12).
constexpr std::array<Cluster_Row, 3> Achievement_Rows = {{
    {"   Basic Number Skills ..:", C::Basic_Number_Skills, 12},
    {"   Spelling .............:", C::Spelling, 11},
    {"   Word Reading .........:", C::Word_Reading, 10},
}};

// Picks the score that both cluster and achievement rows are compared with. Write_DAS_Table makes
// the same choice again when it prints the reference above the cluster table, so the two must
// change together. If the chosen cluster is 0, DAS_Mark leaves the marks blank.
int Cluster_Reference(const DAS_Scores& das) {
    return das.compare_with_gca ? das.clusters[C::GCA] : das.clusters[C::Special_Nonverbal];
}

void Write_Cluster_Rows(Text_Output& out, const DAS_Scores& das, std::span<const Cluster_Row> rows,
                        std::string_view before_percentile) {
    const int reference = Cluster_Reference(das);
    for (const Cluster_Row& row : rows) {
        const int score = das.clusters[row.cluster];
        const char mark[] = {DAS_Mark(score, reference, row.threshold), '\0'};
        out.Row_Of({Label_Of(row.label), Right(Score_Text(score), 4), " ", Cell_Of(mark),
                    before_percentile, Cell_Of(Percentile_Text(score)), "~"});
    }
}

// A pair listed under the significant differences when both scores were
// entered and they differ by the limit or more.
template <typename Position>
struct Difference_Pair {
    // Keys into the scores passed to Write_Differences: D with the subtests, C with the clusters.
    Position first, second;
    int limit;
    std::string_view line;
};

// Each pair joins the two core subtests that share a heading in the table. The limit itself
// counts: Matrices 50 with Sequential & Quantitative Reasoning 39 is listed, with 40 it is not.
constexpr std::array<Difference_Pair<D>, 3> Core_Pairs = {{
    {D::Word_Definitions, D::Similarities, 12, "  *  Word Definitions and Similarities~"},
    {D::Matrices, D::SQ_Reasoning, 11, "  *  Matrices and Sequential & Quantitative Reasoning~"},
    {D::Recall_Of_Designs, D::Pattern_Construction, 10,
     "  *  Recall of Designs and Pattern Construction~"},
}};

constexpr std::array<Difference_Pair<C>, 3> Cluster_Pairs = {{
    {C::Verbal, C::Nonverbal, 16, "  *  Verbal and Nonverbal Reasoning~"},
    {C::Verbal, C::Spatial, 16, "  *  Verbal and Spatial~"},
    {C::Nonverbal, C::Spatial, 16, "  *  Nonverbal Reasoning and Spatial~"},
}};

// Position cannot be deduced when a std::array is passed for the span, because deduction ignores
// that conversion. Callers therefore name it, as in Write_Differences<D>.
template <typename Position, typename List>
void Write_Differences(Text_Output& out, std::span<const Difference_Pair<Position>> pairs,
                       const List& scores, std::string_view none) {
    bool any = false;
    for (const Difference_Pair<Position>& pair : pairs) {
        const int a = scores[pair.first], b = scores[pair.second];
        // Without the zero tests, an entered 50 beside a missing score would count as a difference
        // of 50 and be listed.
        if (a == 0 || b == 0 || std::abs(a - b) < pair.limit) continue;
        out.Line(pair.line);
        any = true;
    }
    // Keeps the heading written by the caller from standing without text. Pairs passed over
    // because of a zero score lead here as well.
    if (!any) out.Line(none);
}

// The speed and memory words of the diagnostic part, by T score.
constexpr std::array<Score_Band<std::string_view>, 5> Speed_Words = {{
    {70, "outstanding"},
    {57, "very strong"},
    {44, "adequate"},
    {30, "limited"},
    {Lowest_Score, "very poor"},
}};

// The limits match those of Speed_Words row for row. These words are chosen by the Recall of
// Digits score, the others by Speed of Information Processing.
constexpr std::array<Score_Band<std::string_view>, 5> Memory_Words = {{
    {70, "superior"},
    {57, "high average"},
    {44, "average"},
    {30, "low average"},
    {Lowest_Score, "deficient"},
}};

}  // namespace

// ---- SB:FE ----------------------------------------------------------------

int SBFE_Convert(SBFE_Conversion k, long x) {
    const Conversion_Formula& f = Conversions[static_cast<size_t>(k)];
    // The limits are part of the result, not just a shortcut. For K4 at x = 137 the formula gives
    // 36.61, which would round to 37, but this line returns 36; at 138 the formula takes over with
    // 37. Returning early also bounds the product a x below.
    if (x <= f.low) return 36;
    if (x >= f.high) return 164;
    // The rounding is essential because the coefficients are cut to seven decimals. K1 at 150
    // gives 1'138'554'150 - 138'554'180 = 999'999'970, just under 100 times Scale; plain integer
    // division would return 99 instead of 100.
    return static_cast<int>(Round_Half_Up(f.a * x + f.b, Scale));
}

// Does not check that the subtests were entered: zeros go into the sums and still give a plausible
// number, never less than 36 for a listed factor. Call SBFE_Factor_Usable first, as Group_Words
// does.
int SBFE_Factor_Value(const SBFE_Scores& sbfe, SBFE_Factor factor) {
    using K = SBFE_Conversion;
    // Used by N1 and N2. Doubling lifts a subtest score to the size of a converted one: with all
    // subtests at 50, N1 adds 100 from K3 to 100 + 100 from here, and K4 turns 300 into 100.
    const int q_bm = 2 * Sub(sbfe, S::Quantitative) + 2 * Sub(sbfe, S::Bead_Memory);
    switch (factor) {
        case SBFE_Factor::V1:
            // Two conversions, one inside the other: the three verbal subtests become one score
            // through K1, which K2 then combines with the doubled memory subtest. With all four at
            // 50, K1 turns 150 into 100, and K2 turns 100 + 100 into 100.
            return SBFE_Convert(
                K::K2,
                SBFE_Convert(K::K1, Sum(sbfe, {S::Vocabulary, S::Comprehension, S::Absurdities})) +
                    2 * Sub(sbfe, S::Memory_For_Sentences));
        case SBFE_Factor::V2:
            return SBFE_Convert(K::K1,
                                Sum(sbfe, {S::Vocabulary, S::Comprehension, S::Absurdities}));
        case SBFE_Factor::V3:
            return SBFE_Convert(K::K1,
                                Sum(sbfe, {S::Vocabulary, S::Comprehension, S::Verbal_Relations}));
        case SBFE_Factor::N1:
            return SBFE_Convert(
                K::K4, SBFE_Convert(K::K3, Sum(sbfe, {S::Pattern_Analysis, S::Copying})) + q_bm);
        case SBFE_Factor::N2: {
            // K3's formula without its limits, never below 0.
            const Conversion_Formula& k3 = Conversions[static_cast<size_t>(K::K3)];
            // Calling SBFE_Convert here would change the extremes. A sum of 30 gives 20 here but
            // 36 there, and a sum of 160 gives 169 here but 164 there. A sum of 10 comes out near
            // -3 and is raised to 0. Only the K5 step that follows applies limits.
            const long l = std::max(
                0L,
                Round_Half_Up(k3.a * Sum(sbfe, {S::Verbal_Relations, S::Matrices}) + k3.b, Scale));
            return SBFE_Convert(K::K5, l + q_bm);
        }
        case SBFE_Factor::M1:
            return SBFE_Convert(K::K6, Sum(sbfe, {S::Memory_For_Digits, S::Memory_For_Objects}));
        case SBFE_Factor::M2:
            return SBFE_Convert(K::K7, Sum(sbfe, {S::Memory_For_Sentences, S::Memory_For_Digits,
                                                  S::Memory_For_Objects}));
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return 0;
}

// One missing subtest rules out the whole factor, because its 0 would pull the converted value
// down instead of being ignored.
bool SBFE_Factor_Usable(const SBFE_Scores& sbfe, SBFE_Factor factor) {
    const Factor_Inputs& inputs = Factor_Subtests[static_cast<size_t>(factor)];
    for (int i = 0; i < inputs.count; ++i)
        if (Sub(sbfe, inputs.subtests[static_cast<size_t>(i)]) == 0) return false;
    return true;
}

// Writes two tables, each with two areas side by side, so a row holds a subtest and its score from
// the left area and then from the right. Begin_Table, Begin_Plain and Begin_Row each need their
// matching End call in the reverse order.
void Write_SBFE_Table(Text_Output& out, const Student& student, const SBFE_Scores& sbfe) {
    const auto text = [&](S s) { return Score_Text(Sub(sbfe, s)); };
    const auto area = [&](SBFE_Area a) { return Score_Text(sbfe.areas[a]); };
    const std::string_view rule = "   ----------------------------------------------------------~";

    out.Break_Line();
    out.Line_Of({"On the SB:FE, ", student.first_name, " received Test Composite IQ score of ",
                 area(SBFE_Area::Test_Composite), ". "});
    out.Line("An average standard age score is 50, with a standard deviation ");
    out.Line("of 8.  The following standard age scores were recorded: ");
    out.Break_Line();
    out.Begin_Table({{"Verbal Reasoning"},
                     {"SAS", Align::Right},
                     {"Abstract/Visual Reasoning"},
                     {"SAS", Align::Right}});
    out.Line(rule);
    out.Break_Line();
    // These headings repeat the names already given to Begin_Table as columns, which is why they
    // are set apart between Begin_Plain and End_Plain.
    out.Begin_Plain();
    out.Line_Of({Right("VERBAL REASONING", 20), Right("ABSTRACT/VISUAL REASONING", 38), "~"});
    out.Line_Of({Right("------ ---------", 20), Right("--------------- ---------", 38), "~"});
    out.End_Plain();
    out.Break_Line();
    out.Row_Of({Right("Vocabulary      ", 20), Right(text(S::Vocabulary), 4),
                 Right("  Pattern Analysis        ", 33), Right(text(S::Pattern_Analysis), 4),
                 "~"});
    out.Row_Of({Right("Comprehension   ", 20), Right(text(S::Comprehension), 4),
                 Right("  Copying                 ", 33), Right(text(S::Copying), 4), "~"});
    out.Row_Of({Right("Absurdities     ", 20), Right(text(S::Absurdities), 4),
                 Right("  Matrices                ", 33), Right(text(S::Matrices), 4), "~"});
    out.Row_Of({Right("Verbal Relations", 20), Right(text(S::Verbal_Relations), 4),
                 Right("  Paper Folding & Cutting ", 33), Right(text(S::Paper_Folding_Cutting), 4),
                 "~"});
    out.Break_Line();
    out.Row_Of({Right("Verbal Reasoning SAS: ", 22), Right(area(SBFE_Area::Verbal_Reasoning), 3),
                 Right("Abstract/Visual Reasoning SAS: ", 36),
                 Right(area(SBFE_Area::Abstract_Visual_Reasoning), 3), "~"});
    out.Line(rule);
    out.End_Table();
    out.Break_Line();
    out.Begin_Table({{"Quantitative Reasoning"},
                     {"SAS", Align::Right},
                     {"Short-Term Memory"},
                     {"SAS", Align::Right}});
    out.Begin_Plain();
    out.Line_Of({Right("QUANTITATIVE REASONING", 25), Right("SHORT-TERM MEMORY", 28), "~"});
    out.Line_Of({Right("------------ ---------", 25), Right("---------- ------", 28), "~"});
    out.End_Plain();
    out.Break_Line();
    out.Row_Of({Right("Quantitative     ", 20), Right(text(S::Quantitative), 4),
                 Right("  Bead Memory         ", 32), Right(text(S::Bead_Memory), 4), "~"});
    out.Row_Of({Right("Number Series    ", 20), Right(text(S::Number_Series), 4),
                 Right("  Memory For Sentences", 32), Right(text(S::Memory_For_Sentences), 4),
                 "~"});
    out.Row_Of({Right("Equation Building", 20), Right(text(S::Equation_Building), 4),
                 Right("  Memory For Digits   ", 32), Right(text(S::Memory_For_Digits), 4), "~"});
    // Short-Term Memory has four subtests and Quantitative Reasoning three, so the left half of
    // this row is empty. Skip_Cells(2) passes over its label and score. The width 56 does the same
    // for the padded text: 20 + 4 + 32 of the rows above.
    out.Begin_Row();
    out.Skip_Cells(2);
    out.Row_Of({Right("  Memory For Objects  ", 56), Right(text(S::Memory_For_Objects), 4), "~"});
    out.End_Row();
    out.Break_Line();
    out.Row_Of({Right("Quantitative Reasoning SAS: ", 25),
                 Right(area(SBFE_Area::Quantitative_Reasoning), 3),
                 Right("Short-Term Memory SAS: ", 28), Right(area(SBFE_Area::Short_Term_Memory), 3),
                 "~"});
    out.Line(rule);
    out.End_Table();
    out.Break_Line();
}

void Write_SBFE_Verbal(Text_Output& out, const Student& student, const SBFE_Scores& sbfe) {
    // One usable factor of the three is enough for the paragraph. All its band words come from the
    // same row, so they describe the same level.
    const SBFE_Words* words =
        Group_Words(sbfe, {SBFE_Factor::V1, SBFE_Factor::V2, SBFE_Factor::V3});
    if (!words) return;
    out.Line_Of(
        {student.first_name, " has demonstrated a", words->r1, " verbal knowledge base that "});
    out.Line_Of(
        {words->r2, student.pronouns.possessive, " reasoning and problem solving ability. "});
    out.Line_Of({"These skills are dependent on ", student.pronouns.possessive,
                 " accumulated verbal experience "});
    out.Line("and repertoire of verbal knowledge.  Auditory-vocal processing ");
    out.Line_Of({"skills are also in the ", words->r3, " range of functioning. "});
    out.Line("~~");
}

void Write_SBFE_Nonverbal(Text_Output& out, const Student& student, const SBFE_Scores& sbfe) {
    // N1 and N2 share Quantitative and Bead Memory, so a zero in either one rules out both factors
    // and the paragraph is left out.
    const SBFE_Words* words = Group_Words(sbfe, {SBFE_Factor::N1, SBFE_Factor::N2});
    if (!words) return;
    out.Line_Of({student.pronouns.possessive_cap, " nonverbal reasoning/visualization skills are ",
                 words->nonverbal, ". "});
    out.Lines({
        "These skills are dependent on immediate problem solving. ",
        "ability.  The tasks are nonverbal and presented visually. ",
        "Solutions require motor, pointing, or verbal responses. ",
        "~~",
    });
}

void Write_SBFE_Short_Term_Memory(Text_Output& out, const Student& student,
                                  const SBFE_Scores& sbfe) {
    // M2 needs the subtests of M1 and Memory For Sentences as well, so whenever M2 is usable M1 is
    // too, and the higher of the two decides the words.
    const SBFE_Words* words = Group_Words(sbfe, {SBFE_Factor::M1, SBFE_Factor::M2});
    if (!words) return;
    out.Line_Of({student.pronouns.subject_cap, " received a", words->memory,
                 " score on tasks requiring short-term "});
    out.Lines({
        "memory  and sustained attention.  These activities include ",
        "encoding (sequencing) ability, use of rehearsal strategies, ",
        "rapid shifting mental operations on symbolic material and ",
        "self-monitoring behavior. ",
        "~~",
    });
}

void Write_SB_FE(Text_Output& out, const Student& student, const SBFE_Scores& sbfe) {
    Write_SBFE_Table(out, student, sbfe);
    Write_SBFE_Verbal(out, student, sbfe);
    Write_SBFE_Nonverbal(out, student, sbfe);
    // Below the age of 7 this paragraph is left out even when all memory subtests were entered;
    // the table still shows their scores.
    if (student.age_years >= 7) Write_SBFE_Short_Term_Memory(out, student, sbfe);
}

// ---- DAS ------------------------------------------------------------------

int DAS_Mean_Core_T(const DAS_Scores& das) {
    // Averages only the core subtests that were entered; the diagnostic ones never count. Scores
    // of 50, 55 and 60 with three missing give 165 / 3 = 55, whereas dividing by six would give
    // about 28 and distort every mark.
    int sum = 0, entered = 0;
    for (D s : {D::Recall_Of_Designs, D::Word_Definitions, D::Pattern_Construction, D::Matrices,
                D::Similarities, D::SQ_Reasoning}) {
        const int score = das.subtests[s];
        if (score == 0) continue;
        sum += score;
        ++entered;
    }
    // The test avoids a division by zero. The 0 it returns also tells DAS_Mark that there is no
    // reference, so no subtest is marked.
    return entered == 0 ? 0 : static_cast<int>(Round_Half_Up(sum, entered));
}

char DAS_Mark(int score, int reference, std::optional<int> threshold) {
    // This test has to stay ahead of the comparisons, which dereference the threshold. It also
    // keeps a missing score from being marked as a weakness.
    if (!threshold || score == 0 || reference == 0) return ' ';
    if (score - reference >= *threshold) return '+';
    if (reference - score >= *threshold) return '-';
    return ' ';
}

void Write_DAS_Table(Text_Output& out, const Student& student, const DAS_Scores& das) {
    const auto cluster = [&](C k) { return Score_Text(das.clusters[k]); };
    // The opening text describes this score even when compare_with_gca is false. The flag affects
    // only the cluster and achievement marks and the reference line above them.
    const int gca = das.clusters[C::GCA];
    const std::string_view double_rule =
        "==============================================================~";
    const std::string_view rule = "--------------------------------------------------------------~";
    const std::string_view short_rule =
        "-------------------------------------------------------------~";

    out.Line_Of({"On the DAS, ", student.first_name, " received a Verbal score of ",
                 cluster(C::Verbal), ", a Nonverbal "});
    out.Line_Of({"Reasoning score of ", cluster(C::Nonverbal), ", ", "and a Spatial score of ",
                 cluster(C::Spatial), ".  These "});
    out.Line_Of({"results indicate that ", student.first_name, " is functioning in the ",
                 Describe_Standard_Score(gca), " "});
    out.Line("range of General Cognitive Ability (GCA).~");
    out.Break_Line();
    out.Begin_Table({{"Cluster"}, {"Standard Score", Align::Right}, {"Percentile", Align::Right}});
    out.Line(double_rule);
    struct Composite_Row {
        std::string_view label;
        C cluster;
    };
    constexpr Composite_Row Composites[] = {
        {"     Verbal            : ", C::Verbal},
        {"     Nonverbal         : ", C::Nonverbal},
        {"     Spatial           : ", C::Spatial},
        {"     * GCA *           : ", C::GCA},
        {"     Special Nonverbal : ", C::Special_Nonverbal},
    };
    for (const Composite_Row& row : Composites)
        out.Row_Of({Label_Of(row.label), Right(cluster(row.cluster), 3), "     Percentile : ",
                    Cell_Of(Percentile_Text(das.clusters[row.cluster])), "~"});
    out.Line(double_rule);
    // Computed once and used both for the line printed here and as the reference of each subtest
    // row below, so the marks agree with the printed mean.
    const int mean = DAS_Mean_Core_T(das);
    out.Line_Of({"                  Mean Core T Score: ", Score_Text(mean), ".~"});
    out.Line(rule);
    out.End_Table();
    out.Break_Line();
    // Naming the list keeps its backing array alive until the function ends, so both Begin_Table
    // calls can use it. The empty title is the column of the '+' or '-' mark.
    const std::initializer_list<Column> subtest_columns = {
        {"Subtest"}, {"T Score", Align::Right}, {""}, {"Percentile", Align::Right}};
    out.Begin_Table(subtest_columns);
    out.Lines({
        "                    * DAS CORE SUBTESTS *~",
        "             (Mean = 50; Standard Deviation = 10)~",
        "~",
        "                            Verbal~",
        "                            ------~",
    });
    Write_Subtest_Row(out, das, Word_Definitions_Row, mean);
    Write_Subtest_Row(out, das, Similarities_Row, mean);
    out.Lines({
        "~",
        "                     Nonverbal Reasoning~",
        "                     --------- ---------~",
    });
    Write_Subtest_Row(out, das, Matrices_Row, mean);
    Write_Subtest_Row(out, das, SQ_Reasoning_Row, mean);
    out.Lines({
        "~",
        "                            Spatial~",
        "                            -------~",
    });
    Write_Subtest_Row(out, das, Recall_Of_Designs_Row, mean);
    Write_Subtest_Row(out, das, Pattern_Construction_Row, mean);
    out.End_Table();
    out.Break_Line();
    out.Block_Of(Block_Kind::Aligned, {short_rule});
    out.Break_Line();
    out.Begin_Table(subtest_columns);
    out.Lines({
        "                  * DIAGNOSTIC SUBTESTS *~",
        "                    ---------- --------~",
    });
    Write_Subtest_Row(out, das, Recall_Of_Digits_Row, mean);
    Write_Subtest_Row(out, das, Objects_Immediate_Row, mean);
    // The delayed score is shown only when it lies at least 14 points from the immediate one, in
    // either direction: 50 and 36 bring the row in, 50 and 37 do not.
    if (std::abs(das.subtests[D::Recall_Of_Objects_Immediate] -
                 das.subtests[D::Recall_Of_Objects_Delayed]) >= 14)
        Write_Subtest_Row(out, das, Objects_Delayed_Row, mean);
    Write_Subtest_Row(out, das, Speed_Row, mean);
    out.Break_Line();
    out.Lines({
        "-------------------------------------------------------------~",
        "  '+' = Relative Core or Diagnostic Subtest Strength~",
        "  '-' = Relative Core or Diagnostic Subtest Weakness~",
        "~",
    });
    out.Line(double_rule);
    // Has to name the same cluster that Cluster_Reference returns, since readers take this line as
    // the basis of the marks in the rows below.
    if (das.compare_with_gca)
        out.Line_Of({"                  GCA Standard Score: ", cluster(C::GCA), ".~"});
    else
        out.Line_Of({"            Special Nonverbal Composite Score: ",
                     cluster(C::Special_Nonverbal), ".~"});
    out.Line(rule);
    out.End_Table();
    out.Break_Line();
    const std::initializer_list<Column> cluster_columns = {
        {"Cluster"}, {"Standard Score", Align::Right}, {""}, {"Percentile", Align::Right}};
    out.Begin_Table(cluster_columns);
    out.Lines({
        "                      * CLUSTERS *~",
        "                        --------~",
    });
    Write_Cluster_Rows(out, das, Cluster_Rows, "   Percentile : ");
    out.End_Table();
    out.Break_Line();
    out.Block_Of(Block_Kind::Aligned, {short_rule});
    out.Break_Line();
    // One entered achievement score is enough for the whole table, legend included; with none,
    // nothing of it is written.
    const bool any_achievement =
        std::any_of(Achievement_Rows.begin(), Achievement_Rows.end(),
                    [&](const Cluster_Row& row) { return das.clusters[row.cluster] != 0; });
    if (any_achievement) {
        out.Begin_Table({{"Subtest"}, {"Standard Score", Align::Right}, {""},
                         {"Percentile", Align::Right}});
        out.Lines({
            "                     * ACHIEVEMENT *~",
            "                       -----------~",
        });
        Write_Cluster_Rows(out, das, Achievement_Rows, "  Percentile : ");
        out.Break_Line();
        out.Lines({
            "-------------------------------------------------------------~",
            "  '+' = Relative Cluster or Achievement Subtest Strength~",
            "  '-' = Relative Cluster or Achievement Subtest Weakness~",
            "=============================================================~",
            "~",
        });
        out.End_Table();
    }
    out.Begin_Block(Block_Kind::Aligned);
    out.Lines({
        "     Significant Differences Between Core Subtests~",
        "     ----------- ----------- ------- ---- --------~",
    });
    Write_Differences<D>(out, Core_Pairs, das.subtests,
                         "There were no significant differences between Core subtests.~");
    out.End_Block();
    out.Begin_Block(Block_Kind::Aligned);
    out.Lines({
        "~",
        "=============================================================~",
        "~",
        "     Significant Differences Between Cluster Subtests~",
        "     ----------- ----------- ------- ------- --------~",
    });
    Write_Differences<C>(out, Cluster_Pairs, das.clusters,
                         "There were no significant differences between Cluster subtests.");
    out.End_Block();
    out.Break_Line();
}

void Write_DAS_Verbal(Text_Output& out, const Student& student, const DAS_Scores& das) {
    const int verbal = das.clusters[C::Verbal];
    if (verbal == 0) return;
    out.Break_Line();
    Write_Verbal_Lines(out, student, verbal, "~");
}

void Write_DAS_Nonverbal_Diagnostic(Text_Output& out, const Student& student,
                                    const DAS_Scores& das) {
    // This part is wrapped in an if and does not return early, because the diagnostic paragraph
    // below depends on other scores and must still be tried when the Nonverbal score is missing.
    const int nonverbal = das.clusters[C::Nonverbal];
    if (nonverbal != 0) {
        const Perceptual_Words& p = Perceptual_Words_For(nonverbal);
        out.Break_Line();
        out.Line_Of(
            {student.first_name, " has shown ", p.p1, " ability to recognize complex nonverbal "});
        out.Line_Of({"relations between relatively simple elements of a problem.  ",
                     student.pronouns.possessive_cap, " "});
        out.Line("visuo-spatial and perceptual-organization skills are in the ");
        out.Line_Of({p.p2, " range of nonverbal/performance functioning.  These results "});
        out.Line_Of({"indicate ", p.p1, " development of visuo-spatial memory and processing "});
        out.Line("abilities. ");
        out.Line("~~");
    }
    const int speed = das.subtests[D::Speed_Of_Information_Processing];
    const int digits = das.subtests[D::Recall_Of_Digits];
    // Both scores are needed, since the closing sentence joins a speed word with a memory word.
    // This return ends the function, so a part added later that does not depend on these scores
    // must come before it.
    if (speed == 0 || digits == 0) return;
    out.Lines({
        "The DAS Diagnostic subtests provide specific, reliable, and ",
        "sensitive measures of short-term memory, attention span, and ",
        "concentration in the areas of auditory memory (Recall of Digits), ",
        "verbal-associative memory (Recall of  Objects) and information ",
    });
    out.Line_Of({"processing rate (Speed of Information  Processing).  ", student.first_name, " "});
    out.Line_Of({"demonstrated ", Words_Of_Band<std::string_view>(Speed_Words, speed),
                 "  information processing speed and "});
    out.Line_Of({Words_Of_Band<std::string_view>(Memory_Words, digits),
                 " auditory and verbal memory skills. "});
    out.Line("~~");
}

// The table is written in any case. The two functions after it check their own scores and write
// nothing for a part whose scores are missing.
void Write_DAS(Text_Output& out, const Student& student, const DAS_Scores& das) {
    Write_DAS_Table(out, student, das);
    Write_DAS_Verbal(out, student, das);
    Write_DAS_Nonverbal_Diagnostic(out, student, das);
}

}  // namespace qm
