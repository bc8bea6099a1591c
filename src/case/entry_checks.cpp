/*
 * Compares the entries of a case with one another and returns each mismatch as a warning; the case
 * itself is not changed. Three constant tables drive the checks: age ranges, standard scores with
 * their percentiles, and composites with their parts. The last two reach into the case through
 * function pointers, so a further check of these kinds is a further row. Test_Warnings runs all
 * three for one test, and both public entry points collect its results in a list. Because a score
 * of 0 means not given, the checks can run on a half-filled case.
 */
#include "case/entry_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "case/dates.h"

namespace qm {

namespace {

// Ages are compared as completed months, so that one whole number holds both parts: 7-3 becomes
// 87. The upper end of a range is inclusive, so a range to 7-3 lasts until the child turns 7-4.
constexpr int Months(int years, int months = 0) {
    return years * 12 + months;
}

// Published age ranges, from each test's manual.
constexpr Age_Range Age_Ranges[] = {
    // Wechsler, WISC-R manual (1974): 6-0 to 16-11.
    {Flag_WISC_R, "WISC-R", Months(6), Months(16, 11)},
    // Wechsler, WISC-III manual (1991): 6-0 to 16-11.
    {Flag_WISC_III, "WISC-III", Months(6), Months(16, 11)},
    // Wechsler, WAIS-R manual (1981): 16-0 to 74-11.
    {Flag_WAIS_R, "WAIS-R", Months(16), Months(74, 11)},
    // Wechsler, WPPSI-R manual (1989): 3-0 to 7-3.
    {Flag_WPPSI_R, "WPPSI-R", Months(3), Months(7, 3)},
    // Elliott, DAS introductory and technical handbook (1990): the
    // school-age battery, 6-0 to 17-11.
    {Flag_DAS, "DAS", Months(6), Months(17, 11)},
    // Thorndike, Hagen & Sattler, SB:FE technical manual (1986): 2-0 to 23-11.
    {Flag_SB_FE, "SB:FE", Months(2), Months(23, 11)},
    // McCarthy, MSCA manual (1972): 2-6 to 8-7.
    {Flag_McCarthy, "McCarthy", Months(2, 6), Months(8, 7)},
    // Kaufman & Kaufman, KBIT manual (1990): 4-0 to 90-11.
    {Flag_KBIT, "KBIT", Months(4), Months(90, 11)},
    // Hammill, DTLA-2 examiner's manual (1985): 6-0 to 17-11.
    {Flag_DTLA_2, "DTLA-2", Months(6), Months(17, 11)},
    // Kaufman & Kaufman, K-ABC interpretive manual (1983): 2-6 to 12-6.
    {Flag_K_ABC, "K-ABC", Months(2, 6), Months(12, 6)},
    // Jastak & Wilkinson, WRAT-R administration manual (1984): 5-0 to 74-11.
    {Flag_WRAT_R, "WRAT-R", Months(5), Months(74, 11)},
    // Markwardt, PIAT-R manual (1989): 5-0 to 18-11.
    {Flag_PIAT_R, "PIAT-R", Months(5), Months(18, 11)},
    // Kaufman & Kaufman, K-TEA Brief Form manual (1985): 6-0 to 18-11.
    {Flag_K_TEA_Brief, "K-TEA Brief", Months(6), Months(18, 11)},
    // Kaufman & Kaufman, K-TEA Comprehensive Form manual (1985): 6-0 to 18-11.
    {Flag_K_TEA_Comprehensive, "K-TEA Comprehensive", Months(6), Months(18, 11)},
    // Newcomer & Curtis, DAB examiner's manual (1984): 6-0 to 14-11.
    {Flag_DAB, "DAB", Months(6), Months(14, 11)},
    // Woodcock, WRMT-R examiner's manual (1987): 5-0 to 75-11.
    {Flag_WRMT_R, "WRMT-R", Months(5), Months(75, 11)},
    // Hammill & Larsen, TOWL-2 examiner's manual (1988): 7-6 to 17-11.
    {Flag_TOWL, "TOWL", Months(7, 6), Months(17, 11)},
    // Brown, Hammill & Wiederholt, TORC-R examiner's manual (1986): 7-0 to 17-11.
    {Flag_TORC, "TORC", Months(7), Months(17, 11)},
    // Dunn & Dunn, PPVT-R manual (1981): 2-6 to 40-11.
    {Flag_PPVT_R, "PPVT-R", Months(2, 6), Months(40, 11)},
    // Sparrow, Balla & Cicchetti, Vineland survey form manual (1984):
    // birth to 18-11.
    {Flag_Vineland, "Vineland", Months(0), Months(18, 11)},
    // Koppitz, The Bender Gestalt Test for Young Children, vol. II (1975):
    // developmental norms 5-0 to 11-11.
    {Flag_BGT, "Bender-Gestalt", Months(5), Months(11, 11)},
    // Beery, VMI administration manual, third revision (1989): 3-0 to 17-11.
    {Flag_VMI, "VMI", Months(3), Months(17, 11)},
};

// The months are not padded: 83 gives "6-11" and 72 gives "6-0".
std::string Age_Text(int months) {
    return std::to_string(months / 12) + "-" + std::to_string(months % 12);
}

// ---- Percentiles beside standard scores ------------------------------------

using Scores_Of = std::span<const Score> (*)(const Case_Record&);
using Texts_Of = std::span<const std::string> (*)(const Case_Record&);

// A standard score and the percentile typed beside it.
struct Percentile_Pair {
    // Selects the rows that belong to a test. A test may have several, and their order in the
    // table is the order of its warnings.
    Flag test;
    const char* label;
    // A function and not a pointer to data, because the table is constant while the case is known
    // only when a check runs. The span it returns looks into that case and must not outlive it.
    Scores_Of scores;
    Texts_Of texts;
    // Kept apart because the two lists can be indexed differently: PPVT-R has a lone score at
    // position 0 beside a text list with positions of its own.
    Position_Index score_at, text_at;
};

// Set is a pointer to a member of Case_Record, so one template serves achievement sets of
// different types. The lambda captures nothing, which lets it convert to the plain function
// pointer the tables hold.
template <auto Set>
constexpr Scores_Of Achievement_Scores_Of = [](const Case_Record& c) -> std::span<const Score> {
    return (c.*Set).scores;
};
template <auto Set>
constexpr Texts_Of Achievement_Texts_Of = [](const Case_Record& c) -> std::span<const std::string> {
    return (c.*Set).texts;
};

constexpr Scores_Of KBIT_Scores_Of = [](const Case_Record& c) -> std::span<const Score> {
    return c.kbit.scores;
};
constexpr Texts_Of KBIT_Texts_Of = [](const Case_Record& c) -> std::span<const std::string> {
    return c.kbit.texts;
};
constexpr Scores_Of PPVT_Score_Of = [](const Case_Record& c) -> std::span<const Score> {
    // Presents the single score as a list of one, so that Only::Value, index 0, finds it the way a
    // position finds a score in the other sets.
    return {&c.ppvt_r.standard, 1};
};
constexpr Texts_Of PPVT_Texts_Of = [](const Case_Record& c) -> std::span<const std::string> {
    return c.ppvt_r.texts;
};

constexpr auto Brief_Scores = Achievement_Scores_Of<&Case_Record::ktea_brief>;
constexpr auto Brief_Texts = Achievement_Texts_Of<&Case_Record::ktea_brief>;
constexpr auto Comp_Scores = Achievement_Scores_Of<&Case_Record::ktea_comp>;
constexpr auto Comp_Texts = Achievement_Texts_Of<&Case_Record::ktea_comp>;
constexpr auto KeyMath_Scores = Achievement_Scores_Of<&Case_Record::keymath_r>;
constexpr auto KeyMath_Texts = Achievement_Texts_Of<&Case_Record::keymath_r>;

// The position of a score that stands alone.
enum class Only { Value };

using KB = KBIT_Score;
using KTB = K_TEA_Brief_Subtest;
using KTC = K_TEA_Comprehensive_Subtest;
using KM = KeyMath_R_Area;

// Take the positions of a row from the enumerations that belong to its two lists. At uses only the
// index and does not compare it with the length of the list, so a position from another scale
// would read the wrong score or run past the end.
constexpr Percentile_Pair Percentile_Pairs[] = {
    {Flag_KBIT, "KBIT Vocabulary", KBIT_Scores_Of, KBIT_Texts_Of, KB::Vocabulary, KB::Vocabulary},
    {Flag_KBIT, "KBIT Matrices", KBIT_Scores_Of, KBIT_Texts_Of, KB::Matrices, KB::Matrices},
    {Flag_KBIT, "KBIT Composite", KBIT_Scores_Of, KBIT_Texts_Of, KB::Composite, KB::Composite},
    {Flag_KeyMath_R, "KeyMath-R Basic Concepts", KeyMath_Scores, KeyMath_Texts, KM::Basic_Concepts,
     KM::Basic_Concepts},
    {Flag_KeyMath_R, "KeyMath-R Operations", KeyMath_Scores, KeyMath_Texts, KM::Operations,
     KM::Operations},
    {Flag_KeyMath_R, "KeyMath-R Applications", KeyMath_Scores, KeyMath_Texts, KM::Applications,
     KM::Applications},
    {Flag_KeyMath_R, "KeyMath-R Total Test", KeyMath_Scores, KeyMath_Texts, KM::Total_Test,
     KM::Total_Test},
    {Flag_PPVT_R, "PPVT-R", PPVT_Score_Of, PPVT_Texts_Of, Only::Value,
     PPVT_R_Text::Percentile_Rank},
    {Flag_K_TEA_Comprehensive, "K-TEA Math Applications", Comp_Scores, Comp_Texts,
     KTC::Mathematics, KTC::Mathematics},
    {Flag_K_TEA_Comprehensive, "K-TEA Reading Decoding", Comp_Scores, Comp_Texts,
     KTC::Reading_Decoding, KTC::Reading_Decoding},
    {Flag_K_TEA_Comprehensive, "K-TEA Spelling", Comp_Scores, Comp_Texts, KTC::Spelling,
     KTC::Spelling},
    {Flag_K_TEA_Comprehensive, "K-TEA Reading Comprehension", Comp_Scores, Comp_Texts,
     KTC::Reading_Comprehension, KTC::Reading_Comprehension},
    {Flag_K_TEA_Comprehensive, "K-TEA Math Computation", Comp_Scores, Comp_Texts,
     KTC::Math_Computation, KTC::Math_Computation},
    {Flag_K_TEA_Comprehensive, "K-TEA Reading Composite", Comp_Scores, Comp_Texts,
     KTC::Reading_Composite, KTC::Reading_Composite},
    {Flag_K_TEA_Comprehensive, "K-TEA Math Composite", Comp_Scores, Comp_Texts,
     KTC::Math_Composite, KTC::Math_Composite},
    {Flag_K_TEA_Comprehensive, "K-TEA Battery Composite", Comp_Scores, Comp_Texts,
     KTC::Battery_Composite, KTC::Battery_Composite},
    {Flag_K_TEA_Brief, "K-TEA Brief Math", Brief_Scores, Brief_Texts, KTB::Mathematics,
     KTB::Mathematics},
    {Flag_K_TEA_Brief, "K-TEA Brief Reading", Brief_Scores, Brief_Texts, KTB::Reading,
     KTB::Reading},
    {Flag_K_TEA_Brief, "K-TEA Brief Spelling", Brief_Scores, Brief_Texts, KTB::Spelling,
     KTB::Spelling},
    {Flag_K_TEA_Brief, "K-TEA Brief Battery Composite", Brief_Scores, Brief_Texts,
     KTB::Battery_Composite, KTB::Battery_Composite},
};

// The normal curve's percentile of a standard score, 0..100.
double Normal_Percentile(double standard_score) {
    // Assumes a mean of 100 and a standard deviation of 15. The share of the curve below z is
    // erfc(-z / sqrt(2)) / 2, and as a percentage the factor becomes 50: a score of 100 gives 50,
    // 115 about 84.1 and 85 about 15.9.
    return 50.0 * std::erfc(-(standard_score - 100.0) / (15.0 * std::sqrt(2.0)));
}

// The curve's percentiles at the two ends of the scores that fit.
struct Curve_Range {
    // Percentiles, not scores, and left unrounded so that the callers can apply their own
    // allowance of half a percentile.
    double low, high;
};
Curve_Range Curve_Range_Of(int standard_score) {
    // A whole score stands for values up to half a point to either side, so that half is added to
    // the margin. The reach is in score points: it spans many percentiles near 100 and very few in
    // the tails.
    const double reach = Percentile_Margin + 0.5;
    return {Normal_Percentile(standard_score - reach), Normal_Percentile(standard_score + reach)};
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // A text of blanks alone has to stop here, since substr throws when it is given npos as its
    // start.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The percentile as typed: "<1" is 0, ">99" is 100; nothing for a text
// that is not a percentile.
std::optional<double> Percentile_Value(const std::string& text) {
    const std::string t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    // The open-ended forms are matched whole after trimming, so "< 1" with a blank inside counts
    // as no percentile.
    if (t == "<1") return 0.0;
    if (t == ">99") return 100.0;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    // strtod has to use up the whole text, which turns away "84th". The character check turns away
    // what strtod alone would accept, such as "1e1", "+50", "inf" or "0x20".
    if (end != t.c_str() + t.size() || t.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    if (value < 0 || value > 100) return std::nullopt;
    return value;
}

std::string Percentile_Bound_Text(int percentile) {
    // Turns the end values 0 and 100 back into the open-ended forms, the reverse of
    // Percentile_Value, so a warning shows them as they would be typed.
    if (percentile <= 0) return "<1";
    if (percentile >= 100) return ">99";
    return std::to_string(percentile);
}

// ---- Subtests and composites -----------------------------------------------

// A composite and the subtests it is made of.
struct Composite_Group {
    Flag test;
    const char* composite;  // "WISC-III Verbal IQ"
    Scores_Of composite_list;
    Position_Index composite_at;
    // Can be the same list as composite_list: the SB:FE Test Composite is made of area scores, and
    // the KBIT and K-TEA composites are stored beside their parts.
    Scores_Of part_list;
    // Only a view, so the positions must live as long as the table. The arrays below are constants
    // at namespace scope for that reason.
    std::span<const Position_Index> part_at;
};

// The Wechsler sets differ in type but share the member names iq and subtests, which is all that
// this template and the next rely on.
template <auto Set>
constexpr Scores_Of Wechsler_IQ_Of = [](const Case_Record& c) -> std::span<const Score> {
    return (c.*Set).iq;
};
template <auto Set>
constexpr Scores_Of Wechsler_Subtests_Of = [](const Case_Record& c) -> std::span<const Score> {
    return (c.*Set).subtests;
};

// Every position of a score set.
template <typename Position>
constexpr std::array<Position_Index, Count_Of<Position>> All_Of() {
    std::array<Position_Index, Count_Of<Position>> all{};
    // Relies on the enumeration running from 0 without gaps, so that each index below the count is
    // a position.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Position>(i);
    return all;
}

// A list of positions of one scale as plain indexes.
template <auto& List>
constexpr auto Positions_Of = [] {
    // The lambda is called on the spot and its result becomes a variable, not a function's return
    // value. This gives the array the static storage that the spans in Composite_Groups point to.
    std::array<Position_Index, std::size(List)> positions{};
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = List[i];
    return positions;
}();

namespace wisc_iii {
constexpr auto& Verbal = Positions_Of<WISC_III_Verbal_Subtests>;
constexpr auto& Performance = Positions_Of<WISC_III_Performance_Subtests>;
// Takes every position of the enumeration, so a subtest added there counts towards the Full Scale
// IQ check without a change here.
constexpr auto All = All_Of<WISC_III_Subtest>();
}  // namespace wisc_iii
namespace wisc_r {
constexpr auto& Verbal = Positions_Of<WISC_R_Verbal_Subtests>;
constexpr auto& Performance = Positions_Of<WISC_R_Performance_Subtests>;
constexpr auto All = All_Of<WISC_R_Subtest>();
}  // namespace wisc_r
namespace wais_r {
constexpr auto& Verbal = Positions_Of<WAIS_R_Verbal_Subtests>;
constexpr auto& Performance = Positions_Of<WAIS_R_Performance_Subtests>;
constexpr auto All = All_Of<WAIS_R_Subtest>();
}  // namespace wais_r
namespace wppsi_r {
constexpr auto& Verbal = Positions_Of<WPPSI_R_Verbal_Subtests>;
constexpr auto& Performance = Positions_Of<WPPSI_R_Performance_Subtests>;
constexpr auto All = All_Of<WPPSI_R_Subtest>();
}  // namespace wppsi_r
namespace kabc {
using enum K_ABC_Scaled;
constexpr Position_Index Sequential[] = {Hand_Movements, Number_Recall, Word_Order};
constexpr Position_Index Simultaneous[] = {Magic_Window,     Face_Recognition, Gestalt_Closure,
                                           Triangles,        Matrix_Analogies, Spatial_Memory,
                                           Photo_Series};
constexpr auto All = All_Of<K_ABC_Scaled>();
}  // namespace kabc
namespace sbfe {
using enum SBFE_Subtest;
constexpr Position_Index Verbal[] = {Vocabulary, Comprehension, Absurdities, Verbal_Relations};
constexpr Position_Index Abstract[] = {Pattern_Analysis, Copying, Matrices, Paper_Folding_Cutting};
constexpr Position_Index Quantitative_Tests[] = {Quantitative, Number_Series, Equation_Building};
constexpr Position_Index Memory[] = {Bead_Memory, Memory_For_Sentences, Memory_For_Digits,
                                     Memory_For_Objects};
// These are positions in the areas list, not among the subtests, because the Test Composite is
// checked against the four area scores.
constexpr Position_Index Areas[] = {
    SBFE_Area::Verbal_Reasoning, SBFE_Area::Abstract_Visual_Reasoning,
    SBFE_Area::Quantitative_Reasoning, SBFE_Area::Short_Term_Memory};
}  // namespace sbfe
namespace das {
using enum DAS_Subtest;
constexpr Position_Index Verbal[] = {Word_Definitions, Similarities};
constexpr Position_Index Nonverbal[] = {Matrices, SQ_Reasoning};
constexpr Position_Index Spatial[] = {Recall_Of_Designs, Pattern_Construction};
// The subtests of the three cluster lists above taken together, as the parts of the GCA. A change
// to one of those lists has to be repeated here.
constexpr Position_Index Core[] = {Recall_Of_Designs, Word_Definitions, Pattern_Construction,
                                   Matrices,          Similarities,     SQ_Reasoning};
}  // namespace das
namespace ktea {
using enum K_TEA_Comprehensive_Subtest;
constexpr Position_Index Reading[] = {Reading_Decoding, Reading_Comprehension};
constexpr Position_Index Math[] = {Mathematics, Math_Computation};
}  // namespace ktea
constexpr Position_Index KBIT_Parts[] = {KBIT_Score::Vocabulary, KBIT_Score::Matrices};

constexpr auto WISC_III_IQ = Wechsler_IQ_Of<&Case_Record::wisc3>;
constexpr auto WISC_III_Tests = Wechsler_Subtests_Of<&Case_Record::wisc3>;
constexpr auto WISC_R_IQ = Wechsler_IQ_Of<&Case_Record::wisc_r>;
constexpr auto WISC_R_Tests = Wechsler_Subtests_Of<&Case_Record::wisc_r>;
constexpr auto WAIS_R_IQ = Wechsler_IQ_Of<&Case_Record::wais_r>;
constexpr auto WAIS_R_Tests = Wechsler_Subtests_Of<&Case_Record::wais_r>;
constexpr auto WPPSI_R_IQ = Wechsler_IQ_Of<&Case_Record::wppsi_r>;
constexpr auto WPPSI_R_Tests = Wechsler_Subtests_Of<&Case_Record::wppsi_r>;
constexpr Scores_Of KABC_Standard = [](const Case_Record& c) -> std::span<const Score> {
    return c.kabc.standard;
};
constexpr Scores_Of KABC_Scaled = [](const Case_Record& c) -> std::span<const Score> {
    return c.kabc.scaled;
};
constexpr Scores_Of SBFE_Areas = [](const Case_Record& c) -> std::span<const Score> {
    return c.sbfe.areas;
};
constexpr Scores_Of SBFE_Tests = [](const Case_Record& c) -> std::span<const Score> {
    return c.sbfe.subtests;
};
constexpr Scores_Of DAS_Clusters = [](const Case_Record& c) -> std::span<const Score> {
    return c.das.clusters;
};
constexpr Scores_Of DAS_Tests = [](const Case_Record& c) -> std::span<const Score> {
    return c.das.subtests;
};

using IQ = Wechsler_IQ;
using KS = K_ABC_Standard;
using SA = SBFE_Area;
using DC = DAS_Cluster;

// A part may belong to several composites, so one entry can give several warnings: with a single
// WISC-III verbal subtest entered and no IQ, both the Verbal IQ and the Full Scale IQ are reported
// missing.
constexpr Composite_Group Composite_Groups[] = {
    {Flag_WAIS_R, "WAIS-R Verbal IQ", WAIS_R_IQ, IQ::Verbal, WAIS_R_Tests,
     wais_r::Verbal},
    {Flag_WAIS_R, "WAIS-R Performance IQ", WAIS_R_IQ, IQ::Performance,
     WAIS_R_Tests, wais_r::Performance},
    {Flag_WAIS_R, "WAIS-R Full Scale IQ", WAIS_R_IQ, IQ::Full_Scale, WAIS_R_Tests,
     wais_r::All},
    {Flag_WISC_R, "WISC-R Verbal IQ", WISC_R_IQ, IQ::Verbal, WISC_R_Tests,
     wisc_r::Verbal},
    {Flag_WISC_R, "WISC-R Performance IQ", WISC_R_IQ, IQ::Performance,
     WISC_R_Tests, wisc_r::Performance},
    {Flag_WISC_R, "WISC-R Full Scale IQ", WISC_R_IQ, IQ::Full_Scale, WISC_R_Tests,
     wisc_r::All},
    {Flag_WISC_III, "WISC-III Verbal IQ", WISC_III_IQ, IQ::Verbal,
     WISC_III_Tests, wisc_iii::Verbal},
    {Flag_WISC_III, "WISC-III Performance IQ", WISC_III_IQ,
     IQ::Performance, WISC_III_Tests, wisc_iii::Performance},
    {Flag_WISC_III, "WISC-III Full Scale IQ", WISC_III_IQ, IQ::Full_Scale,
     WISC_III_Tests, wisc_iii::All},
    {Flag_WPPSI_R, "WPPSI-R Verbal IQ", WPPSI_R_IQ, IQ::Verbal, WPPSI_R_Tests,
     wppsi_r::Verbal},
    {Flag_WPPSI_R, "WPPSI-R Performance IQ", WPPSI_R_IQ, IQ::Performance,
     WPPSI_R_Tests, wppsi_r::Performance},
    {Flag_WPPSI_R, "WPPSI-R Full Scale IQ", WPPSI_R_IQ, IQ::Full_Scale, WPPSI_R_Tests,
     wppsi_r::All},
    {Flag_DAS, "DAS Verbal cluster", DAS_Clusters, DC::Verbal, DAS_Tests,
     das::Verbal},
    {Flag_DAS, "DAS Nonverbal Reasoning cluster", DAS_Clusters,
     DC::Nonverbal, DAS_Tests, das::Nonverbal},
    {Flag_DAS, "DAS Spatial cluster", DAS_Clusters, DC::Spatial, DAS_Tests,
     das::Spatial},
    {Flag_DAS, "DAS GCA", DAS_Clusters, DC::GCA, DAS_Tests, das::Core},
    {Flag_SB_FE, "SB:FE Verbal Reasoning", SBFE_Areas,
     SA::Verbal_Reasoning, SBFE_Tests, sbfe::Verbal},
    {Flag_SB_FE, "SB:FE Abstract/Visual Reasoning",
     SBFE_Areas, SA::Abstract_Visual_Reasoning, SBFE_Tests, sbfe::Abstract},
    {Flag_SB_FE, "SB:FE Quantitative Reasoning", SBFE_Areas,
     SA::Quantitative_Reasoning, SBFE_Tests, sbfe::Quantitative_Tests},
    {Flag_SB_FE, "SB:FE Short-Term Memory", SBFE_Areas,
     SA::Short_Term_Memory, SBFE_Tests, sbfe::Memory},
    {Flag_SB_FE, "SB:FE Test Composite", SBFE_Areas, SA::Test_Composite, SBFE_Areas,
     sbfe::Areas},
    {Flag_K_ABC, "K-ABC Sequential Processing", KABC_Standard,
     KS::Sequential, KABC_Scaled, kabc::Sequential},
    {Flag_K_ABC, "K-ABC Simultaneous Processing", KABC_Standard,
     KS::Simultaneous, KABC_Scaled, kabc::Simultaneous},
    {Flag_K_ABC, "K-ABC Mental Processing Composite", KABC_Standard,
     KS::Mental_Processing_Composite, KABC_Scaled, kabc::All},
    {Flag_KBIT, "KBIT Composite", KBIT_Scores_Of, KB::Composite, KBIT_Scores_Of,
     KBIT_Parts},
    {Flag_K_TEA_Comprehensive, "K-TEA Reading Composite", Comp_Scores,
     KTC::Reading_Composite, Comp_Scores, ktea::Reading},
    {Flag_K_TEA_Comprehensive, "K-TEA Math Composite", Comp_Scores,
     KTC::Math_Composite, Comp_Scores, ktea::Math},
};

Score At(std::span<const Score> list, Position_Index at) {
    return list[static_cast<size_t>(at.index)];
}

void Identification_Warnings(const Identification& id, Day_Number today,
                             std::vector<Entry_Warning>& out) {
    // Both checks need the test date. The other date of each may be 0, which skips that check
    // alone, and equal dates give no warning. The warnings name no test, as they concern the whole
    // case.
    if (id.test_date == 0) return;
    if (id.birth_date != 0 && id.test_date < id.birth_date)
        out.push_back({std::nullopt, "The test date is before the birth date"});
    if (today != 0 && id.test_date > today)
        out.push_back({std::nullopt, "The test date is after today"});
}

// The given argument decides only whether the age is checked. The percentile and composite checks
// go by the scores themselves, so they also run for a test that is not flagged. Warnings are
// appended in the order age, percentiles, composites.
void Test_Warnings(const Case_Record& c, Flag test, bool given, std::vector<Entry_Warning>& out) {
    const Identification& id = c.id;
    // A test date later than a known birth date cannot be 0, so both dates are known past this
    // point and stand in the order Age_Between needs.
    if (given && id.birth_date != 0 && id.test_date > id.birth_date) {
        // Tests with no row in Age_Ranges, such as Leiter or WJ-R, get no age warning.
        if (const std::optional<Age_Range> range = Age_Range_Of(test)) {
            const Years_Months age = Age_Between(id.birth_date, id.test_date);
            const int months = Months(age.years, age.months);
            // Both ends belong to the range: for the WISC-R, 72 to 203 months pass, while 71
            // (5-11) and 204 (17-0) give a warning.
            if (months < range->youngest || months > range->oldest)
                out.push_back({test, "Age " + Age_Text(months) + " is outside the " + range->name +
                                         " age range " + Age_Text(range->youngest) + " to " +
                                         Age_Text(range->oldest)});
        }
    }
    for (const Percentile_Pair& p : Percentile_Pairs) {
        if (p.test != test) continue;
        const int score = At(p.scores(c), p.score_at);
        const std::string& text = p.texts(c)[static_cast<size_t>(p.text_at.index)];
        // Also true for a score of 0 and for a text that is not a percentile, so past this line
        // there is a given score and a readable percentile to quote.
        if (Percentile_Fits(score, text)) continue;
        const Percentile_Range fit = Percentiles_Fitting(score);
        out.push_back({test, std::string(p.label) + " " + std::to_string(score) +
                                 ": percentile " + Trimmed(text) + " is outside " +
                                 Percentile_Bound_Text(fit.lowest) + " to " +
                                 Percentile_Bound_Text(fit.highest)});
    }
    for (const Composite_Group& g : Composite_Groups) {
        if (g.test != test) continue;
        const bool composite = At(g.composite_list(c), g.composite_at) != 0;
        const std::span<const Score> parts = g.part_list(c);
        // One entered part is enough. A composite with only some of its subtests entered is not
        // reported.
        const bool any_part = std::any_of(g.part_at.begin(), g.part_at.end(),
                                          [&](Position_Index at) { return At(parts, at) != 0; });
        // No warning arises when both sides are entered or both are empty. The two conditions
        // exclude each other, so a composite gives at most one warning.
        if (any_part && !composite)
            out.push_back({test, std::string(g.composite) + " is missing; its subtests are entered"});
        if (composite && !any_part)
            out.push_back({test, std::string(g.composite) + " is entered without its subtests"});
    }
}

// The tests in form order, as the checks list them.
constexpr Flag Checked_Tests[] = {
    Flag_WISC_R,  Flag_WISC_III, Flag_WAIS_R,  Flag_WPPSI_R,   Flag_DAS,   Flag_SB_FE,
    Flag_McCarthy, Flag_KBIT,    Flag_DTLA_2,  Flag_K_ABC,     Flag_Leiter, Flag_WRAT,
    Flag_WRAT_R,  Flag_PIAT_R,   Flag_K_TEA_Brief, Flag_K_TEA_Comprehensive, Flag_WJ_R,
    Flag_DAB,     Flag_WRMT_R,   Flag_TOWL,    Flag_TORC,      Flag_PPVT_R, Flag_KeyMath_R,
    Flag_Vineland, Flag_SIB,     Flag_DP_II,   Flag_BGT,       Flag_VMI,
};

}  // namespace

// Gives completed years and months by borrowing, as in written subtraction; birth must not be
// later than test. Born 20 November 1985 and tested 5 March 1994: day 5 is below 20, so the month
// drops to 2; 2 is below 11, so it becomes 14 in 1993; the result is 8 years and 3 months.
Years_Months Age_Between(Day_Number birth, Day_Number test) {
    const Date_Parts b = Date_Of(birth);
    Date_Parts t = Date_Of(test);
    if (t.day < b.day) {
        // Borrowing in January leads to December of the year before, which must be settled before
        // the length of the month is looked up.
        if (--t.month == 0) {
            t.month = 12;
            --t.year;
        }
        t.day += Days_In_Month(t.year, t.month);
    }
    // Has to follow the day step, which may have lowered the month: born 20 March and tested 10
    // March, the month is 2 by now, becomes 14 and leaves 11 months.
    if (t.month < b.month) {
        t.month += 12;
        --t.year;
    }
    return {t.year - b.year, t.month - b.month};
}

std::optional<Age_Range> Age_Range_Of(Flag test) {
    // The first matching row wins, so a test should have one row. An empty result means that no
    // range is known, not that any age is wrong.
    for (const Age_Range& r : Age_Ranges)
        if (r.test == test) return r;
    return std::nullopt;
}

Percentile_Range Percentiles_Fitting(int standard_score) {
    // Uses the same curve range and half-percentile allowance as Percentile_Fits, so that the
    // range named in a warning agrees with the test that raised it; change the two together. A
    // curve range of 40.2 to 60.1 gives ceil(39.7) = 40 and floor(60.6) = 60.
    const Curve_Range curve = Curve_Range_Of(standard_score);
    // Whole percentiles within half a percentile of the curve's range;
    // "<1" and ">99" where the range reaches past 1 and 99.
    return {curve.low < 1.0 ? 0 : static_cast<int>(std::ceil(curve.low - 0.5)),
            curve.high > 99.0 ? 100 : static_cast<int>(std::floor(curve.high + 0.5))};
}

bool Percentile_Fits(int standard_score, const std::string& percentile) {
    if (standard_score == 0) return true;
    const std::optional<double> value = Percentile_Value(percentile);
    // An empty or unreadable text passes because there is nothing to compare, not because it
    // agrees with the score.
    if (!value) return true;
    const Curve_Range curve = Curve_Range_Of(standard_score);
    // "<1" has the value 0, which the comparison below would refuse for a curve starting at 0.8,
    // since 0 is less than 0.3. The open-ended forms are therefore held against the limits 1 and
    // 99. Looking for the sign is enough, as Percentile_Value has already turned away other texts
    // that contain it.
    if (percentile.find('<') != std::string::npos) return curve.low < 1.0;
    if (percentile.find('>') != std::string::npos) return curve.high > 99.0;
    return *value >= curve.low - 0.5 && *value <= curve.high + 0.5;
}

std::vector<Entry_Warning> Entry_Warnings_About(const Case_Record& c, Day_Number today,
                                                std::optional<Flag> test) {
    std::vector<Entry_Warning> out;
    // Without a test only the dates are checked. A named test counts as given whether or not its
    // flag is set, so its age check runs.
    if (!test)
        Identification_Warnings(c.id, today, out);
    else
        Test_Warnings(c, *test, true, out);
    return out;
}

std::vector<Entry_Warning> Entry_Warnings(const Case_Record& c, Day_Number today,
                                          std::optional<Flag> also_given) {
    std::vector<Entry_Warning> out;
    Identification_Warnings(c.id, today, out);
    for (const Flag test : Checked_Tests)
        Test_Warnings(c, test, c.Flag_Set(test) || also_given == test, out);
    return out;
}

}  // namespace qm
