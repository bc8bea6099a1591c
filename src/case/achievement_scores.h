// Score sets of the achievement tests, each list indexed by its named
// positions (in the order of the test's form).  Ranges and lengths:
// case/score_sets.h.
#pragma once

#include <string>

#include "case/score_list.h"

namespace qm {

// WRAT and WRAT-R.
enum class WRAT_Subtest { Reading, Spelling, Arithmetic, Count };
// Each row pairs an enumerator with its text, so the pairing doesn't depend on row order. The
// array bound comes from the rows, not from Count: a new enumerator needs its row added here by
// hand, 3 rows for Count = 3. Texts are unique only within one table; "spelling" also occurs in
// others below.
constexpr Position_Name WRAT_Subtest_Names[] = {
    {WRAT_Subtest::Reading, "reading"},
    {WRAT_Subtest::Spelling, "spelling"},
    {WRAT_Subtest::Arithmetic, "arithmetic"},
};
// The parameter has no name because only its type matters: it selects the overload, so generic
// code can pass a value of its position type and get the matching table. The span takes its length
// from the array and views static storage, so the result stays valid after the call.
constexpr std::span<const Position_Name> Position_Names(WRAT_Subtest) {
    return WRAT_Subtest_Names;
}

// Enumerators number from 0, so Count equals the number of positions before it, here 5. It must
// stay last, and giving an enumerator an explicit value would break that.
enum class PIAT_R_Subtest {
    Mathematics,
    Reading_Recognition,
    Reading_Comprehension,
    Spelling,
    General_Information,
    Count
};
// Position_Name is one plain type for all these enums, so a row's type no longer tells which test
// it belongs to. Keep the table together with its own position type.
constexpr Position_Name PIAT_R_Subtest_Names[] = {
    {PIAT_R_Subtest::Mathematics, "mathematics"},
    {PIAT_R_Subtest::Reading_Recognition, "reading_recognition"},
    {PIAT_R_Subtest::Reading_Comprehension, "reading_comprehension"},
    {PIAT_R_Subtest::Spelling, "spelling"},
    {PIAT_R_Subtest::General_Information, "general_information"},
};
constexpr std::span<const Position_Name> Position_Names(PIAT_R_Subtest) {
    return PIAT_R_Subtest_Names;
}

// The battery composite is a position like the subtests, so a loop up to Count includes it. Code
// that wants subtests alone must stop before index 3.
enum class K_TEA_Brief_Subtest { Mathematics, Reading, Spelling, Battery_Composite, Count };
constexpr Position_Name K_TEA_Brief_Subtest_Names[] = {
    {K_TEA_Brief_Subtest::Mathematics, "mathematics"},
    {K_TEA_Brief_Subtest::Reading, "reading"},
    {K_TEA_Brief_Subtest::Spelling, "spelling"},
    {K_TEA_Brief_Subtest::Battery_Composite, "battery_composite"},
};
constexpr std::span<const Position_Name> Position_Names(K_TEA_Brief_Subtest) {
    return K_TEA_Brief_Subtest_Names;
}

// Not an extension of the brief form: index 1 is Reading here and there only in part, and index 3
// is Reading_Comprehension here but Battery_Composite there. An index from one form must not be
// used with the other.
enum class K_TEA_Comprehensive_Subtest {
    Mathematics,  // written Math Applications in the report
    Reading_Decoding,
    Spelling,
    Reading_Comprehension,
    Math_Computation,
    // The composites stand together at 5 to 7, after the five subtests at 0 to 4.
    Reading_Composite,
    Math_Composite,
    Battery_Composite,
    Count
};
constexpr Position_Name K_TEA_Comprehensive_Subtest_Names[] = {
    {K_TEA_Comprehensive_Subtest::Mathematics, "mathematics"},
    {K_TEA_Comprehensive_Subtest::Reading_Decoding, "reading_decoding"},
    {K_TEA_Comprehensive_Subtest::Spelling, "spelling"},
    {K_TEA_Comprehensive_Subtest::Reading_Comprehension, "reading_comprehension"},
    {K_TEA_Comprehensive_Subtest::Math_Computation, "math_computation"},
    {K_TEA_Comprehensive_Subtest::Reading_Composite, "reading_composite"},
    {K_TEA_Comprehensive_Subtest::Math_Composite, "math_composite"},
    {K_TEA_Comprehensive_Subtest::Battery_Composite, "battery_composite"},
};
constexpr std::span<const Position_Name> Position_Names(K_TEA_Comprehensive_Subtest) {
    return K_TEA_Comprehensive_Subtest_Names;
}

// WJ-R achievement: the standard battery tests and the clusters.
enum class WJ_R_Test {
    // Several names recur in other tests at other indexes: Passage_Comprehension is 1 here and 5
    // in WRMT_R_Subtest, Word_Attack 9 here and 3 there. The scoped enums keep them from being
    // mixed without a cast.
    Letter_Word_ID,
    Passage_Comprehension,
    Calculation,
    Applied_Problems,
    Dictation,
    Writing_Samples,
    Science,
    Social_Studies,
    Humanities,
    Word_Attack,
    Reading_Vocabulary,
    Quantitative_Concepts,
    Proofing,
    Writing_Fluency,
    Punctuation_Capitalization,
    Spelling,
    Usage,
    Count
};
constexpr Position_Name WJ_R_Test_Names[] = {
    {WJ_R_Test::Letter_Word_ID, "letter_word_id"},
    {WJ_R_Test::Passage_Comprehension, "passage_comprehension"},
    {WJ_R_Test::Calculation, "calculation"},
    {WJ_R_Test::Applied_Problems, "applied_problems"},
    {WJ_R_Test::Dictation, "dictation"},
    {WJ_R_Test::Writing_Samples, "writing_samples"},
    {WJ_R_Test::Science, "science"},
    {WJ_R_Test::Social_Studies, "social_studies"},
    {WJ_R_Test::Humanities, "humanities"},
    {WJ_R_Test::Word_Attack, "word_attack"},
    {WJ_R_Test::Reading_Vocabulary, "reading_vocabulary"},
    {WJ_R_Test::Quantitative_Concepts, "quantitative_concepts"},
    {WJ_R_Test::Proofing, "proofing"},
    {WJ_R_Test::Writing_Fluency, "writing_fluency"},
    {WJ_R_Test::Punctuation_Capitalization, "punctuation_capitalization"},
    {WJ_R_Test::Spelling, "spelling"},
    {WJ_R_Test::Usage, "usage"},
};
constexpr std::span<const Position_Name> Position_Names(WJ_R_Test) {
    return WJ_R_Test_Names;
}
// Clusters count from 0 again in an enum of their own, so Broad_Reading shares index 0 with
// Letter_Word_ID and needs a separate list.
enum class WJ_R_Cluster {
    Broad_Reading,
    Broad_Mathematics,
    Broad_Written_Language,
    Broad_Knowledge,
    Skills,  // Skills (E Dev)
    Count
};
constexpr Position_Name WJ_R_Cluster_Names[] = {
    {WJ_R_Cluster::Broad_Reading, "broad_reading"},
    {WJ_R_Cluster::Broad_Mathematics, "broad_mathematics"},
    {WJ_R_Cluster::Broad_Written_Language, "broad_written_language"},
    {WJ_R_Cluster::Broad_Knowledge, "broad_knowledge"},
    {WJ_R_Cluster::Skills, "skills"},
};
constexpr std::span<const Position_Name> Position_Names(WJ_R_Cluster) {
    return WJ_R_Cluster_Names;
}

// All five positions are quotients, kept in one list, unlike the single quotient that
// Scaled_With_Quotient holds outside its list.
enum class DAB_Quotient { Listening, Speaking, Reading, Writing, Math, Count };
constexpr Position_Name DAB_Quotient_Names[] = {
    {DAB_Quotient::Listening, "listening"}, {DAB_Quotient::Speaking, "speaking"},
    {DAB_Quotient::Reading, "reading"},     {DAB_Quotient::Writing, "writing"},
    {DAB_Quotient::Math, "math"},
};
constexpr std::span<const Position_Name> Position_Names(DAB_Quotient) {
    return DAB_Quotient_Names;
}

enum class WRMT_R_Subtest {
    Visual_Auditory_Learning,
    Letter_Identification,
    Word_Identification,
    Word_Attack,
    Word_Comprehension,
    Passage_Comprehension,
    // The total is the last position, index 6, so a loop over the list reaches it along with the
    // six subtests.
    Total_Full_Scale,
    Count
};
constexpr Position_Name WRMT_R_Subtest_Names[] = {
    {WRMT_R_Subtest::Visual_Auditory_Learning, "visual_auditory_learning"},
    {WRMT_R_Subtest::Letter_Identification, "letter_identification"},
    {WRMT_R_Subtest::Word_Identification, "word_identification"},
    {WRMT_R_Subtest::Word_Attack, "word_attack"},
    {WRMT_R_Subtest::Word_Comprehension, "word_comprehension"},
    {WRMT_R_Subtest::Passage_Comprehension, "passage_comprehension"},
    {WRMT_R_Subtest::Total_Full_Scale, "total_full_scale"},
};
constexpr std::span<const Position_Name> Position_Names(WRMT_R_Subtest) {
    return WRMT_R_Subtest_Names;
}

// There is no position for the quotient, which Scaled_With_Quotient keeps in a field of its own;
// Count = 6 covers subtests only.
enum class TOWL_Subtest {
    Vocabulary,
    Thematic_Maturity,
    Spelling,
    Word_Usage,
    Style,
    Handwriting,
    Count
};
constexpr Position_Name TOWL_Subtest_Names[] = {
    {TOWL_Subtest::Vocabulary, "vocabulary"},
    {TOWL_Subtest::Thematic_Maturity, "thematic_maturity"},
    {TOWL_Subtest::Spelling, "spelling"},
    {TOWL_Subtest::Word_Usage, "word_usage"},
    {TOWL_Subtest::Style, "style"},
    {TOWL_Subtest::Handwriting, "handwriting"},
};
constexpr std::span<const Position_Name> Position_Names(TOWL_Subtest) {
    return TOWL_Subtest_Names;
}

// As with TOWL, the quotient has no position here, so walking the names yields five subtests and
// no overall score.
enum class TORC_Subtest {
    General_Vocabulary,
    Syntactic_Similarities,
    Paragraph_Reading,
    Sentence_Sequencing,
    Reading_Directions,
    Count
};
constexpr Position_Name TORC_Subtest_Names[] = {
    {TORC_Subtest::General_Vocabulary, "general_vocabulary"},
    {TORC_Subtest::Syntactic_Similarities, "syntactic_similarities"},
    {TORC_Subtest::Paragraph_Reading, "paragraph_reading"},
    {TORC_Subtest::Sentence_Sequencing, "sentence_sequencing"},
    {TORC_Subtest::Reading_Directions, "reading_directions"},
};
constexpr std::span<const Position_Name> Position_Names(TORC_Subtest) {
    return TORC_Subtest_Names;
}

// Total_Test is index 3, after the three areas, and is included when the list is walked.
enum class KeyMath_R_Area { Basic_Concepts, Operations, Applications, Total_Test, Count };
constexpr Position_Name KeyMath_R_Area_Names[] = {
    {KeyMath_R_Area::Basic_Concepts, "basic_concepts"},
    {KeyMath_R_Area::Operations, "operations"},
    {KeyMath_R_Area::Applications, "applications"},
    {KeyMath_R_Area::Total_Test, "total_test"},
};
constexpr std::span<const Position_Name> Position_Names(KeyMath_R_Area) {
    return KeyMath_R_Area_Names;
}

// These positions index only the typed texts. The two numeric PPVT results are plain fields of
// PPVT_Scores and have no name in this table.
enum class PPVT_R_Text { Percentile_Rank, Age_Equivalent, Count };
constexpr Position_Name PPVT_R_Text_Names[] = {
    {PPVT_R_Text::Percentile_Rank, "percentile_rank"},
    {PPVT_R_Text::Age_Equivalent, "age_equivalent"},
};
constexpr std::span<const Position_Name> Position_Names(PPVT_R_Text) {
    return PPVT_R_Text_Names;
}

// Standard scores with a text each, as typed:
// a percentile, a grade rating or a grade equivalent.
template <typename Position>
struct Achievement_Scores {
    // Both lists share one position type, so the same enumerator reads a score and the text that
    // belongs to it. Nothing here derives one from the other; code that changes a score must deal
    // with its text itself.
    Score_List<Position> scores{};
    Score_List<Position, std::string> texts{};
    // The defaulted comparison goes member by member, so a field added later takes part in it
    // automatically, and a difference in a text alone makes two sets unequal.
    bool operator==(const Achievement_Scores&) const = default;
};

struct WJ_R_Scores {
    // Two position types keep the lists apart: a cluster enumerator can't stand in for a test
    // enumerator, though their indexes overlap from 0 to 4.
    Score_List<WJ_R_Test> tests{};  // standard scores
    Score_List<WJ_R_Cluster> clusters{};
    bool operator==(const WJ_R_Scores&) const = default;
};

// TOWL, TORC: scaled subtest scores and the quotient.
template <typename Position>
struct Scaled_With_Quotient {
    Score_List<Position> subtests{};  // scaled scores
    // Outside the list because it is on another scale than the subtests; a loop over the positions
    // does not reach it, so it has to be handled separately.
    Score quotient = 0;               // a standard score
    bool operator==(const Scaled_With_Quotient&) const = default;
};

// The two scores and the texts are independent values: setting the standard score changes neither
// the stanine nor the percentile text.
struct PPVT_Scores {
    Score standard = 0;  // standard score equivalent
    Score stanine = 0;
    Score_List<PPVT_R_Text, std::string> texts{};
    bool operator==(const PPVT_Scores&) const = default;
};

}  // namespace qm
