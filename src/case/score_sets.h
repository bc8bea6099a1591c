// Score sets described once.  For every score set of the case record: the
// lists it is seen as, each list's name in a case file, the names of its
// positions there, the range of its scores and the length of its texts.
// The score forms bind their fields to these positions and take ranges and
// lengths from here; the case files write and read every set through its
// description alone.
//
//   WISC_III_Set.lists[0]  {Into::First, "subtests", WISC_III_Subtest names, 1..19}
//   WISC_III_Set.slots(c).scores[0][WISC_III_Subtest::Coding]  the case's Coding score
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "case/case_record.h"

namespace qm {

// The lists a score set is seen as: up to three lists of scores, one of
// 16-bit signed scores and two of texts.
enum class Into { First, Second, Third, Text, Signed, More_Text };

// The position of a list that holds one value only (a quotient, a single
// index or score, a mental age).
enum class Single { Value };

// A value of its own seen as a list of one, its position Single::Value.
template <typename T>
constexpr std::span<T> Single_List(T& value) {
    return {&value, 1};
}

// The lists of one score set of a case: writable through a Case_Record,
// read-only through a const one.
template <typename Record>
struct Slots_Of {
    template <typename T>
    using List = std::span<std::conditional_t<std::is_const_v<Record>, const T, T>>;
    std::array<List<Score>, 3> scores;
    List<std::string> texts;
    List<int16_t> signed_scores = {};   // 0 = not given
    List<std::string> more_texts = {};  // a second list of texts
};
using Score_Slots = Slots_Of<Case_Record>;
using Score_View = Slots_Of<const Case_Record>;

// The scores a list accepts.  0 stands for a score not given, whatever the
// range.
struct Score_Range {
    int low = 0, high = 0;
    bool operator==(const Score_Range&) const = default;
};

// One list of a score set.
struct List_Description {
    Into into = Into::First;
    std::string_view key;  // its name in a case file; empty: no list
    // The names of its positions in a case file; none: a list of one value,
    // written as the value itself.
    std::span<const Position_Name> positions = {};
    Score_Range range = {};  // of its scores
    size_t length = 0;       // of its texts: the most characters
    constexpr bool Holds_Texts() const { return into == Into::Text || into == Into::More_Text; }
};

struct Score_Set_Description {
    const char* name;      // the test's name in the tables of its forms
    std::string_view key;  // the set's name in a case file
    std::array<List_Description, 3> lists;
    Score_Slots (*slots)(Case_Record&);
    Score_View (*view)(const Case_Record&);

    // The list that holds a position of the set; nullptr when the set has
    // no such position.
    constexpr const List_Description* List_At(Into into, Position_Index at) const {
        for (const List_Description& list : lists) {
            if (list.key.empty() || list.into != into) continue;
            if (list.positions.empty()) return at.index == 0 ? &list : nullptr;
            for (const Position_Name& p : list.positions)
                if (p.at.index == at.index) return &list;
            return nullptr;
        }
        return nullptr;
    }
};

// A set's description from its lists and one accessor written for both a
// writable and a read-only case: []<typename R>(R& c) { return Slots_Of<R>{...}; }.
template <typename Accessor>
constexpr Score_Set_Description Describe_Set(const char* name, std::string_view key,
                                             std::array<List_Description, 3> lists, Accessor) {
    return {name, key, lists, [](Case_Record& c) { return Accessor{}(c); },
            [](const Case_Record& c) { return Accessor{}(c); }};
}

// ---- Ranges and lengths shared by several sets --------------------------------

inline constexpr Score_Range Standard_Scores{40, 160};
inline constexpr Score_Range Wechsler_Scaled_Scores{1, 19};
inline constexpr Score_Range Scaled_Scores{1, 20};  // DTLA-2, K-ABC, TOWL, TORC
inline constexpr Score_Range Achenbach_T_Scores{50, 99};
inline constexpr Score_Range Minutes_Or_Seconds{0, 60};
// Percentiles, grade ratings, grade equivalents and ages, as typed.
inline constexpr size_t Short_Text = 5;

template <typename Position>
inline constexpr std::span<const Position_Name> Positions = Position_Names(Position{});

// ---- Intelligence ---------------------------------------------------------------

template <typename Subtest>
inline constexpr std::array<List_Description, 3> Wechsler_Lists = {{
    {Into::First, "subtests", Positions<Subtest>, Wechsler_Scaled_Scores},
    {Into::Second, "iq", Positions<Wechsler_IQ>, Standard_Scores},
    {},
}};

template <typename R, typename Scores>
constexpr Slots_Of<R> Wechsler_Slots(Scores& s) {
    return {{s.subtests, s.iq, {}}, {}};
}

inline constexpr Score_Set_Description WISC_III_Set =
    Describe_Set("WISC-III", "wisc_iii", Wechsler_Lists<WISC_III_Subtest>,
                 []<typename R>(R& c) { return Wechsler_Slots<R>(c.wisc3); });
inline constexpr Score_Set_Description WAIS_R_Set =
    Describe_Set("WAIS-R", "wais_r", Wechsler_Lists<WAIS_R_Subtest>,
                 []<typename R>(R& c) { return Wechsler_Slots<R>(c.wais_r); });
inline constexpr Score_Set_Description WPPSI_R_Set =
    Describe_Set("WPPSI-R", "wppsi_r", Wechsler_Lists<WPPSI_R_Subtest>,
                 []<typename R>(R& c) { return Wechsler_Slots<R>(c.wppsi_r); });
inline constexpr Score_Set_Description WISC_R_Set =
    Describe_Set("WISC-R", "wisc_r", Wechsler_Lists<WISC_R_Subtest>,
                 []<typename R>(R& c) { return Wechsler_Slots<R>(c.wisc_r); });

inline constexpr Score_Set_Description SB_FE_Set =
    Describe_Set("SB:FE", "sb_fe",
                 {{{Into::First, "subtests", Positions<SBFE_Subtest>, {10, 82}},
                   {Into::Second, "areas", Positions<SBFE_Area>, {20, 165}},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.sbfe.subtests, c.sbfe.areas, {}}, {}};
                 });

inline constexpr Score_Set_Description DAS_Set =
    Describe_Set("DAS", "das",
                 {{{Into::First, "subtests", Positions<DAS_Subtest>, {20, 80}},
                   {Into::Second, "clusters", Positions<DAS_Cluster>, {45, 155}},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.das.subtests, c.das.clusters, {}}, {}};
                 });

inline constexpr Score_Set_Description McCarthy_Set =
    Describe_Set("McCarthy", "mccarthy",
                 {{{Into::First, "scores", Positions<McCarthy_Subtest>, {0, 30}},
                   {Into::Second, "indexes", Positions<McCarthy_Index>, {0, 80}},
                   {Into::Third, "general_cognitive", {}, {0, 160}}}},
                 []<typename R>(R& c) {
                     auto& s = c.mccarthy;
                     return Slots_Of<R>{{s.scores, s.indexes, Single_List(s.general)}, {}};
                 });

inline constexpr Score_Set_Description KBIT_Set =
    Describe_Set("KBIT", "kbit",
                 {{{Into::First, "scores", Positions<KBIT_Score>, Standard_Scores},
                   {Into::Text, "percentiles", Positions<KBIT_Score>, {}, Short_Text},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.kbit.scores, {}, {}}, c.kbit.texts};
                 });

inline constexpr Score_Set_Description DTLA_2_Set =
    Describe_Set("DTLA-2", "dtla_2",
                 {{{Into::First, "subtests", Positions<DTLA_2_Subtest>, Scaled_Scores}, {}, {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.dtla2, {}, {}}, {}};
                 });

inline constexpr Score_Set_Description K_ABC_Set =
    Describe_Set("K-ABC", "k_abc",
                 {{{Into::First, "scaled", Positions<K_ABC_Scaled>, Scaled_Scores},
                   {Into::Second, "standard", Positions<K_ABC_Standard>, Standard_Scores},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.kabc.scaled, c.kabc.standard, {}}, {}};
                 });

inline constexpr Score_Set_Description Leiter_Set =
    Describe_Set("Leiter", "leiter",
                 {{{Into::First, "scores", Positions<Leiter_Score>, {20, 160}},
                   {Into::Text, "mental_age", {}, {}, Short_Text},
                   {}}},
                 []<typename R>(R& c) {
                     auto& s = c.leiter;
                     return Slots_Of<R>{{s.scores, {}, {}}, Single_List(s.mental_age)};
                 });

// ---- Achievement ----------------------------------------------------------------

// Standard scores with a text each, the texts under the key given.
template <typename Position>
constexpr std::array<List_Description, 3> Scores_And(std::string_view texts) {
    return {{{Into::First, "scores", Positions<Position>, Standard_Scores},
             {Into::Text, texts, Positions<Position>, {}, Short_Text},
             {}}};
}

template <typename Position>
inline constexpr std::array<List_Description, 3> Scaled_And_Quotient = {{
    {Into::First, "subtests", Positions<Position>, Scaled_Scores},
    {Into::Second, "quotient", {}, Standard_Scores},
    {},
}};

template <typename R, typename Scores>
constexpr Slots_Of<R> Scores_And_Texts(Scores& s) {
    return {{s.scores, {}, {}}, s.texts};
}

template <typename R, typename Scores>
constexpr Slots_Of<R> Subtests_And_Quotient(Scores& s) {
    return {{s.subtests, Single_List(s.quotient), {}}, {}};
}

inline constexpr Score_Set_Description WRAT_Set =
    Describe_Set("WRAT", "wrat", Scores_And<WRAT_Subtest>("grade_ratings"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.wrat); });
inline constexpr Score_Set_Description WRAT_R_Set =
    Describe_Set("WRAT-R", "wrat_r", Scores_And<WRAT_Subtest>("grade_equivalents"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.wrat_r); });
inline constexpr Score_Set_Description PIAT_R_Set =
    Describe_Set("PIAT-R", "piat_r", Scores_And<PIAT_R_Subtest>("grade_ratings"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.piat_r); });
inline constexpr Score_Set_Description K_TEA_Brief_Set =
    Describe_Set("K-TEA Brief", "k_tea_brief", Scores_And<K_TEA_Brief_Subtest>("percentiles"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.ktea_brief); });
inline constexpr Score_Set_Description K_TEA_Comprehensive_Set =
    Describe_Set("K-TEA Comprehensive", "k_tea_comprehensive",
                 Scores_And<K_TEA_Comprehensive_Subtest>("percentiles"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.ktea_comp); });

inline constexpr Score_Set_Description WJ_R_Set =
    Describe_Set("WJ-R", "wj_r",
                 {{{Into::First, "tests", Positions<WJ_R_Test>, Standard_Scores},
                   {Into::Second, "clusters", Positions<WJ_R_Cluster>, Standard_Scores},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.wj_r.tests, c.wj_r.clusters, {}}, {}};
                 });

inline constexpr Score_Set_Description DAB_Set = Describe_Set(
    "DAB", "dab", {{{Into::First, "quotients", Positions<DAB_Quotient>, Standard_Scores}, {}, {}}},
    []<typename R>(R& c) {
        return Slots_Of<R>{{c.dab, {}, {}}, {}};
    });

inline constexpr Score_Set_Description WRMT_R_Set =
    Describe_Set("WRMT-R", "wrmt_r", Scores_And<WRMT_R_Subtest>("grade_ratings"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.wrmt_r); });
inline constexpr Score_Set_Description TOWL_Set =
    Describe_Set("TOWL", "towl", Scaled_And_Quotient<TOWL_Subtest>,
                 []<typename R>(R& c) { return Subtests_And_Quotient<R>(c.towl); });
inline constexpr Score_Set_Description TORC_Set =
    Describe_Set("TORC", "torc", Scaled_And_Quotient<TORC_Subtest>,
                 []<typename R>(R& c) { return Subtests_And_Quotient<R>(c.torc); });

inline constexpr Score_Set_Description PPVT_R_Set = Describe_Set(
    "PPVT-R", "ppvt_r",
    {{{Into::First, "standard", {}, Standard_Scores},
      {Into::Second, "stanine", {}, {1, 9}},
      {Into::Text, "texts", Positions<PPVT_R_Text>, {}, Short_Text}}},
    []<typename R>(R& c) {
        auto& s = c.ppvt_r;
        return Slots_Of<R>{{Single_List(s.standard), Single_List(s.stanine), {}}, s.texts};
    });

inline constexpr Score_Set_Description KeyMath_R_Set =
    Describe_Set("KeyMath-R", "keymath_r", Scores_And<KeyMath_R_Area>("percentiles"),
                 []<typename R>(R& c) { return Scores_And_Texts<R>(c.keymath_r); });

// ---- Behaviour, adaptive and visual-motor -------------------------------------

// A checklist's T scores: the first six or all eight places of its list.
template <int K>
constexpr Score_Set_Description Achenbach_Set(const char* name, std::string_view key) {
    constexpr auto scales = static_cast<size_t>(Achenbach_Scale_Counts[K]);
    constexpr std::span<const Position_Name> names =
        scales == 6 ? Positions<Achenbach_Six> : Positions<Achenbach_Eight>;
    return Describe_Set(name, key, {{{Into::First, "t_scores", names, Achenbach_T_Scores}, {}, {}}},
                        []<typename R>(R& c) {
                            auto& t = c.achenbach[K].t_scores;
                            return Slots_Of<R>{{std::span(t.data(), scales), {}, {}}, {}};
                        });
}

inline constexpr Score_Set_Description Achenbach_Sets[Achenbach_Count] = {
    Achenbach_Set<0>("Achenbach 1", "cbcl_2_3_mother"),
    Achenbach_Set<1>("Achenbach 2", "cbcl_2_3_father"),
    Achenbach_Set<2>("Achenbach 3", "cbcl_mother"),
    Achenbach_Set<3>("Achenbach 4", "cbcl_father"),
    Achenbach_Set<4>("Achenbach 5", "ysr_pretest"),
    Achenbach_Set<5>("Achenbach 6", "ysr_posttest"),
    Achenbach_Set<6>("Achenbach 7", "trf_first"),
    Achenbach_Set<7>("Achenbach 8", "trf_second"),
    Achenbach_Set<8>("Achenbach 9", "trf_third"),
};

inline constexpr Score_Set_Description Vineland_Set =
    Describe_Set("Vineland", "vineland",
                 {{{Into::First, "domains", Positions<Vineland_Domain>, {20, 160}}, {}, {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.vineland, {}, {}}, {}};
                 });

inline constexpr Score_Set_Description SIB_Set = Describe_Set(
    "SIB", "sib",
    {{{Into::Text, "age_scores", Positions<SIB_Cluster>, {}, Short_Text},
      {Into::More_Text, "instructional_ranges", Positions<SIB_Cluster>, {}, 14},
      {}}},
    []<typename R>(R& c) {
        return Slots_Of<R>{
            .scores = {}, .texts = c.sib.age_scores, .more_texts = c.sib.instructional_ranges};
    });

// One rating of the three.
template <int N>
constexpr Score_Set_Description BES2_Set(const char* name, std::string_view key) {
    return Describe_Set(name, key,
                        {{{Into::First, "subscales", Positions<BES2_Subtest>, {0, 20}},
                          {Into::Second, "quotient", {}, {50, 150}},
                          {}}},
                        []<typename R>(R& c) {
                            auto& s = c.bes2[N];
                            return Slots_Of<R>{{s.subscales, Single_List(s.quotient), {}}, {}};
                        });
}

inline constexpr Score_Set_Description BES2_Sets[3] = {
    BES2_Set<0>("BES-2 1", "bes_2_first"),
    BES2_Set<1>("BES-2 2", "bes_2_second"),
    BES2_Set<2>("BES-2 3", "bes_2_third"),
};

inline constexpr Score_Set_Description DP_II_Set = Describe_Set(
    "DP-II", "dp_ii",
    {{{Into::Signed, "differentials", Positions<DPII_Scale>, {-80, 80}},
      {Into::Text, "ages", Positions<DPII_Scale>, {}, Short_Text},
      {}}},
    []<typename R>(R& c) {
        return Slots_Of<R>{.scores = {}, .texts = c.dp2.texts, .signed_scores = c.dp2.scores};
    });

inline constexpr Score_Set_Description Devereux_Set = Describe_Set(
    "Devereux", "devereux", {{{Into::First, "sums", Positions<Devereux_Sum>, {1, 40}}, {}, {}}},
    []<typename R>(R& c) {
        return Slots_Of<R>{{c.devereux, {}, {}}, {}};
    });

inline constexpr Score_Set_Description RISA_Set =
    Describe_Set("RISA", "risa",
                 {{{Into::First, "scores", Positions<RISA_Scale>, Standard_Scores},
                   {Into::Text, "percentiles", Positions<RISA_Scale>, {}, Short_Text},
                   {}}},
                 []<typename R>(R& c) {
                     return Slots_Of<R>{{c.risa.scores, {}, {}}, c.risa.percentiles};
                 });

inline constexpr Score_Set_Description BGT_Set = Describe_Set(
    "BGT", "bgt",
    {{{Into::First, "errors", {}, {0, 25}},
      {Into::Second, "minutes", {}, Minutes_Or_Seconds},
      {Into::Third, "seconds", {}, Minutes_Or_Seconds}}},
    []<typename R>(R& c) {
        auto& b = c.bgt;
        return Slots_Of<R>{{Single_List(b.errors), Single_List(b.minutes), Single_List(b.seconds)},
                           {}};
    });

inline constexpr Score_Set_Description VMI_Set =
    Describe_Set("VMI", "vmi",
                 {{{Into::First, "standard", {}, {55, 145}},
                   {Into::Second, "raw", {}, {0, 50}},
                   {Into::Text, "age_equivalent", {}, {}, 27}}},
                 []<typename R>(R& c) {
                     auto& v = c.vmi;
                     return Slots_Of<R>{{Single_List(v.standard), Single_List(v.raw), {}},
                                        Single_List(v.age_equivalent)};
                 });

// Every score set, in the order a case file writes them.
inline constexpr const Score_Set_Description* All_Score_Sets[] = {
    &WISC_III_Set,      &WAIS_R_Set,        &WPPSI_R_Set,       &WISC_R_Set,
    &SB_FE_Set,         &DAS_Set,           &McCarthy_Set,      &KBIT_Set,
    &DTLA_2_Set,        &K_ABC_Set,         &Leiter_Set,        &WRAT_Set,
    &WRAT_R_Set,        &PIAT_R_Set,        &K_TEA_Brief_Set,   &K_TEA_Comprehensive_Set,
    &WJ_R_Set,          &DAB_Set,           &WRMT_R_Set,        &TOWL_Set,
    &TORC_Set,          &PPVT_R_Set,        &KeyMath_R_Set,     &Achenbach_Sets[0],
    &Achenbach_Sets[1], &Achenbach_Sets[2], &Achenbach_Sets[3], &Achenbach_Sets[4],
    &Achenbach_Sets[5], &Achenbach_Sets[6], &Achenbach_Sets[7], &Achenbach_Sets[8],
    &Vineland_Set,      &SIB_Set,           &BES2_Sets[0],      &BES2_Sets[1],
    &BES2_Sets[2],      &DP_II_Set,         &Devereux_Set,      &RISA_Set,
    &BGT_Set,           &VMI_Set,
};

}  // namespace qm
