/*
 * Holds the score tables of the tests as constant data and puts descriptive words to a score. A
 * table row pairs a label with a small getter function that reads one score out of a Case_Record,
 * so the tables contain no scores and a case is needed only when a getter is called. The rows are
 * grouped into one array per table, and Tables lists those arrays in a fixed order, from which
 * Tables_Given picks the ones that apply to a case. For the words, Axis_Of gives a metric's range
 * and Words_Of its bands; Ascending_Bands joins the two for Bands_Of, while Descriptor_Of searches
 * the bands directly.
 */
#include "report/common/score_tables.h"

#include <algorithm>
#include <array>
#include <vector>

#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// Scores by the name of their list in the set the case holds.
template <auto Set, auto Which>
Score IQ(const Case_Record& c) {
    // Set is a pointer to a member of Case_Record. The brackets around c.*Set are needed because
    // .* binds more loosely than the dot and the subscript after it; without them the compiler
    // would look for iq on the pointer itself.
    return (c.*Set).iq[Which];
}
// Which getter a test uses follows from the shape of its set: this one for sets that keep their
// scores under subtests, Scores_At for those that keep them under scores, and In_Set for those
// indexed directly. Picking the wrong one fails to compile if the set lacks that member.
template <auto Set, auto Which>
Score Subtest(const Case_Record& c) {
    return (c.*Set).subtests[Which];
}
template <auto Set, auto Which>
Score Scores_At(const Case_Record& c) {
    return (c.*Set).scores[Which];
}
template <auto Set, auto Which>
Score In_Set(const Case_Record& c) {
    return (c.*Set)[Which];
}
// The K-ABC keeps two lists in one set, scaled and standard, so it has a getter for each, with the
// set fixed and only the enumerator left as a parameter.
template <auto Which>
Score KABC_Scaled(const Case_Record& c) {
    return c.kabc.scaled[Which];
}
template <auto Which>
Score KABC_Standard(const Case_Record& c) {
    return c.kabc.standard[Which];
}
template <auto Which>
Score WJ_R_Cluster_Score(const Case_Record& c) {
    return c.wj_r.clusters[Which];
}

// List picks the checklist and Which the scale in it. Which has to come from the enumeration that
// fits the list: Achenbach_Six for lists 0 and 1, Achenbach_Eight for lists 2 to 8, as the rows of
// Tables pair them.
template <int List, auto Which>
Score Achenbach_T(const Case_Record& c) {
    return c.achenbach[List][Which];
}
// Used as the last value of a checklist's row in Tables, where it decides whether the table is
// given. Its List must equal the one in the row's Six or Eight, or the table would appear on the
// strength of another checklist.
template <int List>
bool Checklist_Complete(const Case_Record& c) {
    return c.checklists[List];
}

// ---- Descriptor bands ------------------------------------------------------

// The words of the 1..20 scale, highest first, each band from its low
// bound up to the next band's.
constexpr std::array<Score_Band<std::string_view>, 7> Scaled_Words = {{
    {17, "Very Superior"},
    {15, "Superior"},
    {13, "Above Average"},
    {8, "Average"},
    {6, "Below Average"},
    {4, "Poor"},
    {Lowest_Score, "Very Poor"},
}};
// The ranges of the behaviour checklists' T scores.
constexpr std::array<Score_Band<std::string_view>, 3> T_Words = {{
    {70, "clinical"},
    {67, "borderline"},
    {Lowest_Score, "normal"},
}};

// The bands come back highest first, which Ascending_Bands relies on. The spans point at constants
// of static storage, so returning them from here leaves nothing dangling. On the T metric 66 is
// normal, 67 to 69 borderline and 70 upwards clinical.
std::span<const Score_Band<std::string_view>> Words_Of(Metric metric) {
    switch (metric) {
        case Metric::Scaled:
            return Scaled_Words;
        case Metric::T:
            return T_Words;
        // Standard leaves the switch and is answered by the return below it, so the function
        // returns a value on every path. With no default label, a compiler that checks switches
        // over enumerations can point out a metric added later.
        case Metric::Standard:
            break;
    }
    return Standard_Descriptor_Bands();
}

// The bands within the metric's axis, lowest first, each with both bounds.
std::vector<Descriptor_Band> Ascending_Bands(Metric metric) {
    // Supplies the outer limits the bands themselves lack: the top band has no upper bound of its
    // own, and the bottom one starts at Lowest_Score instead of a point on the axis.
    const Metric_Axis axis = Axis_Of(metric);
    const std::span<const Score_Band<std::string_view>> words = Words_Of(metric);
    std::vector<Descriptor_Band> bands;
    // The upper bound of the next band to be written. It starts at the top of the axis and moves
    // down as the loop goes, so the first band ends at the axis's high.
    int high = axis.high;
    for (const Score_Band<std::string_view>& band : words) {
        // Raises a low bound that lies under the axis to the axis's own low end. On the Scaled
        // metric the last band, Very Poor, thus runs from 1 to 3.
        const int low = std::max(band.low, axis.low);
        // Once a band has reached the bottom of the axis, high is one less than axis.low. A
        // further band would be clamped to axis.low, have low above high, and be dropped here as
        // empty.
        if (low <= high) bands.push_back({low, high, band.words});
        // The next band ends just under this one, so the bands neither overlap nor leave a gap.
        // For Scaled the walk gives 17 to 20, then 15 to 16, 13 to 14, 8 to 12, 6 to 7, 4 to 5 and
        // 1 to 3.
        high = low - 1;
    }
    // The walk has to go downwards because each upper bound comes from the band above it; the
    // result is turned round only when it is complete.
    std::reverse(bands.begin(), bands.end());
    return bands;
}

// ---- The tables --------------------------------------------------------------

template <auto Set>
constexpr Table_Score Wechsler_IQs[] = {
    {"Verbal IQ", IQ<Set, Wechsler_IQ::Verbal>, true},
    {"Performance IQ", IQ<Set, Wechsler_IQ::Performance>, true},
    // The report's estimated range: the Full Scale IQ 5 points each side.
    {"Full Scale IQ", IQ<Set, Wechsler_IQ::Full_Scale>, true, 5},
};
// The WPPSI-R names its Performance IQ first, as its report does.
constexpr Table_Score WPPSI_R_IQs[] = {
    {"Performance IQ", IQ<&Case_Record::wppsi_r, Wechsler_IQ::Performance>, true},
    {"Verbal IQ", IQ<&Case_Record::wppsi_r, Wechsler_IQ::Verbal>, true},
    {"Full Scale IQ", IQ<&Case_Record::wppsi_r, Wechsler_IQ::Full_Scale>, true, 5},
};

namespace wais_r {
using enum WAIS_R_Subtest;
// A pointer to member names which set to read without needing a case, which is why it can be a
// template argument and the table a compile-time constant. Each test has a namespace of its own
// because the enumerations share names such as Information and Vocabulary, which would collide if
// opened side by side.
constexpr auto S = &Case_Record::wais_r;
// Each row finds its score by enumerator and not by position, so moving a row changes the order of
// the table but not the score shown beside a label. A label and its enumerator must therefore be
// changed together.
constexpr Table_Score Subtests[] = {
    {"Information", Subtest<S, Information>},
    {"Digit Span", Subtest<S, Digit_Span>},
    {"Vocabulary", Subtest<S, Vocabulary>},
    {"Arithmetic", Subtest<S, Arithmetic>},
    {"Comprehension", Subtest<S, Comprehension>},
    {"Similarities", Subtest<S, Similarities>},
    {"Picture Completion", Subtest<S, Picture_Completion>},
    {"Picture Arrangement", Subtest<S, Picture_Arrangement>},
    {"Block Design", Subtest<S, Block_Design>},
    {"Object Assembly", Subtest<S, Object_Assembly>},
    {"Digit Symbol", Subtest<S, Digit_Symbol>},
};
}  // namespace wais_r

namespace wisc_r {
using enum WISC_R_Subtest;
constexpr auto S = &Case_Record::wisc_r;
constexpr Table_Score Subtests[] = {
    {"Information", Subtest<S, Information>},
    {"Similarities", Subtest<S, Similarities>},
    {"Arithmetic", Subtest<S, Arithmetic>},
    {"Vocabulary", Subtest<S, Vocabulary>},
    {"Comprehension", Subtest<S, Comprehension>},
    {"Digit Span", Subtest<S, Digit_Span>},
    {"Picture Completion", Subtest<S, Picture_Completion>},
    {"Picture Arrangement", Subtest<S, Picture_Arrangement>},
    {"Block Design", Subtest<S, Block_Design>},
    {"Object Assembly", Subtest<S, Object_Assembly>},
    {"Coding", Subtest<S, Coding>},
    {"Mazes", Subtest<S, Mazes>},
};
}  // namespace wisc_r

namespace wisc_iii {
using enum WISC_III_Subtest;
constexpr auto S = &Case_Record::wisc3;
// The order differs from the WISC-R's: Coding stands between Picture Completion and Picture
// Arrangement, and Symbol Search is added before Mazes. The two tables cannot be shared in any
// case, as their enumerators belong to different enumerations.
constexpr Table_Score Subtests[] = {
    {"Information", Subtest<S, Information>},
    {"Similarities", Subtest<S, Similarities>},
    {"Arithmetic", Subtest<S, Arithmetic>},
    {"Vocabulary", Subtest<S, Vocabulary>},
    {"Comprehension", Subtest<S, Comprehension>},
    {"Digit Span", Subtest<S, Digit_Span>},
    {"Picture Completion", Subtest<S, Picture_Completion>},
    {"Coding", Subtest<S, Coding>},
    {"Picture Arrangement", Subtest<S, Picture_Arrangement>},
    {"Block Design", Subtest<S, Block_Design>},
    {"Object Assembly", Subtest<S, Object_Assembly>},
    {"Symbol Search", Subtest<S, Symbol_Search>},
    {"Mazes", Subtest<S, Mazes>},
};
}  // namespace wisc_iii

namespace wppsi_r {
using enum WPPSI_R_Subtest;
constexpr auto S = &Case_Record::wppsi_r;
// The performance subtests come before the verbal ones, in line with WPPSI_R_IQs. The label Animal
// House reads the enumerator Animal_Pegs; the two names differ but belong to the same row.
constexpr Table_Score Subtests[] = {
    {"Object Assembly", Subtest<S, Object_Assembly>},
    {"Geometric Design", Subtest<S, Geometric_Design>},
    {"Block Design", Subtest<S, Block_Design>},
    {"Mazes", Subtest<S, Mazes>},
    {"Picture Completion", Subtest<S, Picture_Completion>},
    {"Animal House", Subtest<S, Animal_Pegs>},
    {"Information", Subtest<S, Information>},
    {"Comprehension", Subtest<S, Comprehension>},
    {"Arithmetic", Subtest<S, Arithmetic>},
    {"Vocabulary", Subtest<S, Vocabulary>},
    {"Similarities", Subtest<S, Similarities>},
    {"Sentences", Subtest<S, Sentences>},
};
}  // namespace wppsi_r

namespace kbit {
using enum KBIT_Score;
constexpr auto S = &Case_Record::kbit;
// Composite IQ shares this table with the two subtests because all three are on the Standard
// metric; the true sets it apart from them.
constexpr Table_Score Scores[] = {
    {"Vocabulary", Scores_At<S, Vocabulary>},
    {"Matrices", Scores_At<S, Matrices>},
    {"Composite IQ", Scores_At<S, Composite>, true},
};
}  // namespace kbit

namespace kabc {
using enum K_ABC_Scaled;
// A Score_Table has a single metric, so the K-ABC's scores are split over three tables. These
// subtests are Scaled, on an axis of 1 to 20, while the achievement subtests and the global scales
// are Standard, on 40 to 160.
constexpr Table_Score Mental_Processing[] = {
    {"Magic Window", KABC_Scaled<Magic_Window>},
    {"Face Recognition", KABC_Scaled<Face_Recognition>},
    {"Hand Movements", KABC_Scaled<Hand_Movements>},
    {"Gestalt Closure", KABC_Scaled<Gestalt_Closure>},
    {"Number Recall", KABC_Scaled<Number_Recall>},
    {"Triangles", KABC_Scaled<Triangles>},
    {"Word Order", KABC_Scaled<Word_Order>},
    {"Matrix Analogies", KABC_Scaled<Matrix_Analogies>},
    {"Spatial Memory", KABC_Scaled<Spatial_Memory>},
    {"Photo Series", KABC_Scaled<Photo_Series>},
};
using KS = K_ABC_Standard;
// The enumerators are reached through KS because K_ABC_Standard has one called Achievement.
// Opening that enumeration here with using enum would clash with the name of this table.
constexpr Table_Score Achievement[] = {
    {"Expressive Vocabulary", KABC_Standard<KS::Expressive_Vocabulary>},
    {"Faces & Places", KABC_Standard<KS::Faces_Places>},
    {"Arithmetic", KABC_Standard<KS::Arithmetic>},
    {"Riddles", KABC_Standard<KS::Riddles>},
    {"Reading/Decoding", KABC_Standard<KS::Reading_Decoding>},
    {"Reading/Understanding", KABC_Standard<KS::Reading_Understanding>},
};
constexpr Table_Score Global_Scales[] = {
    {"Sequential", KABC_Standard<KS::Sequential>, true},
    {"Simultaneous", KABC_Standard<KS::Simultaneous>, true},
    {"Mental Composite", KABC_Standard<KS::Mental_Processing_Composite>, true},
    {"Achievement", KABC_Standard<KS::Achievement>, true},
    {"Nonverbal", KABC_Standard<KS::Nonverbal>, true},
};
}  // namespace kabc

namespace das {
using enum DAS_Cluster;
// The DAS getter needs no Set parameter, since only this test's table reads das.clusters through
// it.
template <auto Which>
Score Cluster(const Case_Record& c) {
    return c.das.clusters[Which];
}
// The three achievement scores at the end are read from the same clusters list as the rest, but
// are not marked true as the clusters are. The label Nonverbal Reasoning belongs to the enumerator
// Nonverbal, and Special Nonverbal is a separate score.
constexpr Table_Score Clusters[] = {
    {"GCA", Cluster<GCA>, true},
    {"Verbal", Cluster<Verbal>, true},
    {"Nonverbal Reasoning", Cluster<Nonverbal>, true},
    {"Spatial", Cluster<Spatial>, true},
    {"Special Nonverbal", Cluster<Special_Nonverbal>, true},
    {"Basic Number Skills", Cluster<Basic_Number_Skills>},
    {"Spelling", Cluster<Spelling>},
    {"Word Reading", Cluster<Word_Reading>},
};
}  // namespace das

namespace dtla_2 {
using enum DTLA_2_Subtest;
constexpr auto S = &Case_Record::dtla2;
constexpr Table_Score Subtests[] = {
    {"Word Opposites", In_Set<S, Word_Opposites>},
    {"Sentence Imitation", In_Set<S, Sentence_Imitation>},
    {"Oral Directions", In_Set<S, Oral_Directions>},
    {"Word Sequences", In_Set<S, Word_Sequences>},
    {"Story Construction", In_Set<S, Story_Construction>},
    {"Design Reproduction", In_Set<S, Design_Reproduction>},
    {"Object Sequences", In_Set<S, Object_Sequences>},
    {"Symbolic Relations", In_Set<S, Symbolic_Relations>},
    {"Conceptual Matching", In_Set<S, Conceptual_Matching>},
    {"Word Fragments", In_Set<S, Word_Fragments>},
    {"Letter Sequences", In_Set<S, Letter_Sequences>},
};
}  // namespace dtla_2

namespace wrat {
using enum WRAT_Subtest;
// A template over the set, because the WRAT and the WRAT-R have the same three subtests under the
// same enumeration. Tables instantiates it once with each set, so a change to a row here shows in
// both tests.
template <auto Set>
constexpr Table_Score Subtests[] = {
    {"Reading", Scores_At<Set, Reading>},
    {"Spelling", Scores_At<Set, Spelling>},
    {"Arithmetic", Scores_At<Set, Arithmetic>},
};
}  // namespace wrat

namespace piat_r {
using enum PIAT_R_Subtest;
constexpr auto S = &Case_Record::piat_r;
constexpr Table_Score Subtests[] = {
    {"Mathematics", Scores_At<S, Mathematics>},
    {"Reading Recognition", Scores_At<S, Reading_Recognition>},
    {"Reading Comprehension", Scores_At<S, Reading_Comprehension>},
    {"Spelling", Scores_At<S, Spelling>},
    {"General Information", Scores_At<S, General_Information>},
};
}  // namespace piat_r

namespace towl {
using enum TOWL_Subtest;
constexpr auto S = &Case_Record::towl;
constexpr Table_Score Subtests[] = {
    {"Vocabulary", Subtest<S, Vocabulary>},   {"Thematic Maturity", Subtest<S, Thematic_Maturity>},
    {"Spelling", Subtest<S, Spelling>},       {"Word Usage", Subtest<S, Word_Usage>},
    {"Style", Subtest<S, Style>},             {"Handwriting", Subtest<S, Handwriting>},
};
}  // namespace towl

namespace torc {
using enum TORC_Subtest;
constexpr auto S = &Case_Record::torc;
constexpr Table_Score Subtests[] = {
    {"General Vocabulary", Subtest<S, General_Vocabulary>},
    {"Syntactic Similarities", Subtest<S, Syntactic_Similarities>},
    {"Paragraph Reading", Subtest<S, Paragraph_Reading>},
    {"Sentence Sequencing", Subtest<S, Sentence_Sequencing>},
    {"Reading Directions", Subtest<S, Reading_Directions>},
};
}  // namespace torc

namespace wrmt_r {
using enum WRMT_R_Subtest;
constexpr auto S = &Case_Record::wrmt_r;
// Total Full Scale is read from the same scores list as the subtests and is the only row marked
// true.
constexpr Table_Score Subtests[] = {
    {"Visual-Auditory Learning", Scores_At<S, Visual_Auditory_Learning>},
    {"Letter Identification", Scores_At<S, Letter_Identification>},
    {"Word Identification", Scores_At<S, Word_Identification>},
    {"Word Attack", Scores_At<S, Word_Attack>},
    {"Word Comprehension", Scores_At<S, Word_Comprehension>},
    {"Passage Comprehension", Scores_At<S, Passage_Comprehension>},
    {"Total Full Scale", Scores_At<S, Total_Full_Scale>, true},
};
}  // namespace wrmt_r

namespace keymath {
using enum KeyMath_R_Area;
constexpr auto S = &Case_Record::keymath_r;
constexpr Table_Score Areas[] = {
    {"Basic Concepts", Scores_At<S, Basic_Concepts>},
    {"Operations", Scores_At<S, Operations>},
    {"Applications", Scores_At<S, Applications>},
    {"Total Test", Scores_At<S, Total_Test>, true},
};
}  // namespace keymath

namespace ktea {
using enum K_TEA_Comprehensive_Subtest;
constexpr auto S = &Case_Record::ktea_comp;
// The bands of error are the report's table's.
constexpr Table_Score Comprehensive[] = {
    {"Math Applications", Scores_At<S, Mathematics>, false, 7},
    {"Reading Decoding", Scores_At<S, Reading_Decoding>, false, 5},
    {"Spelling", Scores_At<S, Spelling>, false, 6},
    {"Reading Comprehension", Scores_At<S, Reading_Comprehension>, false, 6},
    {"Math Computation", Scores_At<S, Math_Computation>, false, 7},
    {"Reading Composite", Scores_At<S, Reading_Composite>, true, 4},
    {"Math Composite", Scores_At<S, Math_Composite>, true, 5},
    {"Battery Composite", Scores_At<S, Battery_Composite>, true, 3},
};
using KB = K_TEA_Brief_Subtest;
// B is the set of the brief form, next to S for the comprehensive one. The brief enumerators go
// through KB because Mathematics, Spelling and Battery_Composite exist in both enumerations, and
// only the comprehensive one is opened in this namespace.
constexpr auto B = &Case_Record::ktea_brief;
// The values are matched by position, so false has to be written out to reach the band of error
// after it. The bands are wider than the comprehensive form's: a Battery Composite of 100 spans 94
// to 106 here, against 97 to 103 there.
constexpr Table_Score Brief[] = {
    {"Mathematics", Scores_At<B, KB::Mathematics>, false, 9},
    {"Reading", Scores_At<B, KB::Reading>, false, 8},
    {"Spelling", Scores_At<B, KB::Spelling>, false, 8},
    {"Battery Composite", Scores_At<B, KB::Battery_Composite>, true, 6},
};
}  // namespace ktea

namespace wj_r {
using enum WJ_R_Cluster;
constexpr Table_Score Clusters[] = {
    {"Broad Reading", WJ_R_Cluster_Score<Broad_Reading>, true},
    {"Broad Mathematics", WJ_R_Cluster_Score<Broad_Mathematics>, true},
    {"Broad Written Language", WJ_R_Cluster_Score<Broad_Written_Language>, true},
    {"Broad Knowledge (E Dev)", WJ_R_Cluster_Score<Broad_Knowledge>, true},
    {"Skills (E Dev)", WJ_R_Cluster_Score<Skills>, true},
};
}  // namespace wj_r

namespace dab {
using enum DAB_Quotient;
constexpr auto S = &Case_Record::dab;
// The DAB set is indexed directly by quotient, hence In_Set. Every row is marked true, as in the
// Vineland table, since neither table lists subtests.
constexpr Table_Score Quotients[] = {
    {"Listening", In_Set<S, Listening>, true}, {"Speaking", In_Set<S, Speaking>, true},
    {"Reading", In_Set<S, Reading>, true},     {"Writing", In_Set<S, Writing>, true},
    {"Math", In_Set<S, Math>, true},
};
}  // namespace dab

namespace vineland {
using enum Vineland_Domain;
constexpr auto S = &Case_Record::vineland;
constexpr Table_Score Domains[] = {
    {"Communication", In_Set<S, Communication>, true},
    {"Daily Living Skills", In_Set<S, Daily_Living_Skills>, true},
    {"Socialization", In_Set<S, Socialization>, true},
    {"Motor Skills", In_Set<S, Motor_Skills>, true},
    {"Adaptive Behavior Composite", In_Set<S, Adaptive_Behavior_Composite>, true},
};
}  // namespace vineland

// The behaviour checklists' T scores: the 2-3 checklists' six scales, the
// others' eight, in the order of the report's table.
namespace achenbach {
// Instantiated for lists 0 and 1, the mother's and the father's 2-3 checklists. Some labels, such
// as Withdrawn, also occur in Eight, but there they are read through a different enumeration, so
// rows cannot be copied from one table to the other unchanged.
template <int List>
constexpr Table_Score Six[] = {
    {"Anxious/Depressed", Achenbach_T<List, Achenbach_Six::Anxious_Depressed>},
    {"Withdrawn", Achenbach_T<List, Achenbach_Six::Withdrawn>},
    {"Sleep Problems", Achenbach_T<List, Achenbach_Six::Sleep_Problems>},
    {"Somatic Problems", Achenbach_T<List, Achenbach_Six::Somatic_Problems>},
    {"Aggressive Behavior", Achenbach_T<List, Achenbach_Six::Aggressive_Behavior>},
    {"Destructive Behavior", Achenbach_T<List, Achenbach_Six::Destructive_Behavior>},
};
// Instantiated for lists 2 to 8: two parent checklists, two self-reports and three teacher forms.
// Each instantiation has its own getters, with the list number built in.
template <int List>
constexpr Table_Score Eight[] = {
    {"Withdrawn", Achenbach_T<List, Achenbach_Eight::Withdrawn>},
    {"Somatic Complaints", Achenbach_T<List, Achenbach_Eight::Somatic_Complaints>},
    {"Anxious/Depressed", Achenbach_T<List, Achenbach_Eight::Anxious_Depressed>},
    {"Social Problems", Achenbach_T<List, Achenbach_Eight::Social_Problems>},
    {"Thought Problems", Achenbach_T<List, Achenbach_Eight::Thought_Problems>},
    {"Attention Problems", Achenbach_T<List, Achenbach_Eight::Attention_Problems>},
    {"Delinquent Behavior", Achenbach_T<List, Achenbach_Eight::Delinquent_Behavior>},
    {"Aggressive Behavior", Achenbach_T<List, Achenbach_Eight::Aggressive_Behavior>},
};
constexpr std::string_view Key = "'**' indicates clinical range of scale.";
}  // namespace achenbach

using enum Metric;
constexpr auto Wechsler = Score_Family::Wechsler_IQ;
// Spelled out in the checklists' rows because Checklist_Complete comes after it and values are
// matched by position; a row that has no such function can stop earlier.
constexpr auto Own = Score_Family::Own_Test;

constexpr std::string_view IQ_Box = "Full Scale IQ :";
constexpr std::string_view Subtest_Key = "'-' = Relative Subtest Weakness";

// The order here is the order in which Tables_Given returns the tables. A test with several tables
// repeats its flag, so setting Flag_K_ABC brings in three rows at once. The metric in a row must
// suit the scores its getters read, because it selects both the axis and the words. The checklists
// all carry one flag and are told apart by the function at the end of their rows.
constexpr Score_Table Tables[] = {
    {Flag_WAIS_R, "WAIS-R", "WAIS-R IQ Scores", Standard, Wechsler_IQs<&Case_Record::wais_r>,
     IQ_Box, Wechsler},
    {Flag_WAIS_R, "WAIS-R", "WAIS-R Subtest Scaled Scores", Scaled, wais_r::Subtests,
     Subtest_Key},
    {Flag_WISC_R, "WISC-R", "WISC-R IQ Scores", Standard, Wechsler_IQs<&Case_Record::wisc_r>,
     IQ_Box, Wechsler},
    {Flag_WISC_R, "WISC-R", "WISC-R Subtest Scaled Scores", Scaled, wisc_r::Subtests,
     Subtest_Key},
    {Flag_WISC_III, "WISC-III", "WISC-III IQ Scores", Standard, Wechsler_IQs<&Case_Record::wisc3>,
     IQ_Box, Wechsler},
    {Flag_WISC_III, "WISC-III", "WISC-III Subtest Scaled Scores", Scaled, wisc_iii::Subtests,
     Subtest_Key},
    {Flag_WPPSI_R, "WPPSI-R", "WPPSI-R IQ Scores", Standard, WPPSI_R_IQs, IQ_Box, Wechsler},
    {Flag_WPPSI_R, "WPPSI-R", "WPPSI-R Subtest Scaled Scores", Scaled, wppsi_r::Subtests,
     Subtest_Key},
    {Flag_DAS, "DAS", "DAS Cluster and Achievement Standard Scores", Standard, das::Clusters,
     "'-' = Relative Cluster or Achievement Subtest Weakness"},
    {Flag_KBIT, "KBIT", "KBIT Standard Scores", Standard, kbit::Scores, "Composite IQ:"},
    {Flag_DTLA_2, "DTLA-2", "DTLA-2 Subtest Standard Scores", Scaled, dtla_2::Subtests,
     "Letter Sequences:"},
    {Flag_K_ABC, "K-ABC", "K-ABC Mental Processing Subtests", Scaled, kabc::Mental_Processing,
     "Photo Series:"},
    {Flag_K_ABC, "K-ABC", "K-ABC Achievement Subtests", Standard, kabc::Achievement,
     "Reading/Understanding:"},
    {Flag_K_ABC, "K-ABC", "K-ABC Global Scales", Standard, kabc::Global_Scales,
     "Mental Composite"},
    {Flag_KeyMath_R, "KeyMath-R", "KeyMath-R Standard Scores", Standard, keymath::Areas,
     "Total Test "},
    {Flag_WRAT, "WRAT", "WRAT Standard Scores", Standard, wrat::Subtests<&Case_Record::wrat>,
     " Subject         Grade Rating   Standard Score  Percentile "},
    {Flag_WRAT_R, "WRAT-R", "WRAT-R Standard Scores", Standard,
     wrat::Subtests<&Case_Record::wrat_r>, " Subject         Standard Score  Percentile  Grade "},
    {Flag_K_TEA_Comprehensive, "K-TEA Comprehensive", "K-TEA Comprehensive Standard Scores",
     Standard, ktea::Comprehensive, "Battery Composite "},
    {Flag_K_TEA_Brief, "K-TEA Brief", "K-TEA Brief Standard Scores", Standard, ktea::Brief,
     "Battery Composite "},
    {Flag_PIAT_R, "PIAT-R", "PIAT-R Standard Scores", Standard, piat_r::Subtests,
     "General Information "},
    {Flag_WJ_R, "WJ-R", "WJ-R Cluster Standard Scores", Standard, wj_r::Clusters,
     "Skills (E Dev) "},
    {Flag_DAB, "DAB", "DAB Quotients", Standard, dab::Quotients, "           Math "},
    {Flag_TOWL, "TOWL", "TOWL Subtest Standard Scores", Scaled, towl::Subtests,
     "Written Language Quotient (WLQ)"},
    {Flag_TORC, "TORC", "TORC Subtest Standard Scores", Scaled, torc::Subtests,
     "Reading Comprehension Quotient (RCQ)"},
    {Flag_WRMT_R, "WRMT-R", "WRMT-R Standard Scores", Standard, wrmt_r::Subtests,
     "TOTAL FULL SCALE:"},
    {Flag_Behaviour_Checklists, "CBCL/2-3 (mother)",
     "Child Behavior Checklist/2-3: Mother's Viewpoint", T, achenbach::Six<0>, achenbach::Key, Own,
     Checklist_Complete<0>},
    {Flag_Behaviour_Checklists, "CBCL/2-3 (father)",
     "Child Behavior Checklist/2-3: Father's Viewpoint", T, achenbach::Six<1>, achenbach::Key, Own,
     Checklist_Complete<1>},
    {Flag_Behaviour_Checklists, "CBCL (mother)", "Child Behavior Checklist: Mother's Viewpoint", T,
     achenbach::Eight<2>, achenbach::Key, Own, Checklist_Complete<2>},
    {Flag_Behaviour_Checklists, "CBCL (father)", "Child Behavior Checklist: Father's Viewpoint", T,
     achenbach::Eight<3>, achenbach::Key, Own, Checklist_Complete<3>},
    {Flag_Behaviour_Checklists, "YSR (first)", "Youth Self-Report: First Self-Report", T,
     achenbach::Eight<4>, achenbach::Key, Own, Checklist_Complete<4>},
    {Flag_Behaviour_Checklists, "YSR (second)", "Youth Self-Report: Second Self-Report", T,
     achenbach::Eight<5>, achenbach::Key, Own, Checklist_Complete<5>},
    {Flag_Behaviour_Checklists, "TRF (first teacher)", "Teacher Report Form: First Teacher", T,
     achenbach::Eight<6>, achenbach::Key, Own, Checklist_Complete<6>},
    {Flag_Behaviour_Checklists, "TRF (second teacher)", "Teacher Report Form: Second Teacher", T,
     achenbach::Eight<7>, achenbach::Key, Own, Checklist_Complete<7>},
    {Flag_Behaviour_Checklists, "TRF (third teacher)", "Teacher Report Form: Third Teacher", T,
     achenbach::Eight<8>, achenbach::Key, Own, Checklist_Complete<8>},
    {Flag_Vineland, "Vineland", "Vineland Standard Scores", Standard, vineland::Domains,
     "Adaptive Behavior Composite "},
};

}  // namespace

// The first two values are the low and high ends of the axis, which Ascending_Bands uses as the
// outer limits of the bands. Changing them moves the ends of the outermost bands but not what
// Descriptor_Of answers.
Metric_Axis Axis_Of(Metric metric) {
    switch (metric) {
        case Metric::Scaled:
            return {1, 20, 10, 3};
        case Metric::T:
            return {20, 100, 50, 10};
        case Metric::Standard:
            break;
    }
    return {40, 160, 100, 15};
}

std::span<const Descriptor_Band> Bands_Of(Metric metric) {
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid after the function ends. The language makes the initialisation of a local static
    // happen once even when threads call together.
    static const std::array<std::vector<Descriptor_Band>, 3> bands = {
        Ascending_Bands(Metric::Standard), Ascending_Bands(Metric::Scaled),
        Ascending_Bands(Metric::T)};
    // The metric's numeric value is the index, so the entries above must stand in the order in
    // which Metric numbers its enumerators. A new metric needs a further entry and a larger array,
    // or this would read past the end.
    return bands[static_cast<size_t>(metric)];
}

// Searches the bands as written, not the bounded ones from Bands_Of, so the axis plays no part. A
// Scaled score of 12 lies between the low bounds 8 and 13 and is Average; 13 is Above Average.
std::string_view Descriptor_Of(Metric metric, int score) {
    return Words_Of_Band<std::string_view>(Words_Of(metric), score);
}

// Every table, whether or not a case has it; Tables_Given makes the choice for a case.
std::span<const Score_Table> Score_Tables() {
    return Tables;
}

// The pointers lead into Tables, which lasts as long as the program, so they may be kept after the
// case is gone. The result is empty when no table applies.
std::vector<const Score_Table*> Tables_Given(const Case_Record& c) {
    std::vector<const Score_Table*> given;
    // A row with its own function is decided by that function alone, without a look at the flag,
    // so one completed checklist does not bring in the other eight. Other rows go by their test's
    // flag; whether any score was entered is not checked here.
    for (const Score_Table& t : Tables)
        if (t.given ? t.given(c) : c.Flag_Set(t.test)) given.push_back(&t);
    return given;
}

}  // namespace qm
