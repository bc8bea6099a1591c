// Score sets of the intelligence tests: their positions and the names the
// positions have in a case file.  Ranges and lengths: case/score_sets.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"

namespace qm {

// The Wechsler scales: subtests in the order of each scale's form, and the
// three IQ scores by name (the WPPSI-R form asks for its Performance score
// first; it is stored by name as on the other scales).
enum class WISC_III_Subtest {
    // Values start at 0 and follow the form: Information is 0 and Mazes is 12. The six verbal
    // subtests fill positions 0 to 5, the seven performance subtests 6 to 12.
    Information,
    Similarities,
    Arithmetic,
    Vocabulary,
    Comprehension,
    Digit_Span,
    Picture_Completion,
    Coding,
    Picture_Arrangement,
    Block_Design,
    Object_Assembly,
    Symbol_Search,
    Mazes,
    // Not a subtest. Standing last, it gets the value 13, the number of subtests before it; a new
    // subtest must go above it or that equality is lost.
    Count
};
// Each row ties an enumerator to its text, so reordering the enum leaves every name with its own
// subtest. The array takes its length from the rows and not from Count, so a new subtest needs a
// row here too. Changing a text changes the name used in the case file.
constexpr Position_Name WISC_III_Subtest_Names[] = {
    {WISC_III_Subtest::Information, "information"},
    {WISC_III_Subtest::Similarities, "similarities"},
    {WISC_III_Subtest::Arithmetic, "arithmetic"},
    {WISC_III_Subtest::Vocabulary, "vocabulary"},
    {WISC_III_Subtest::Comprehension, "comprehension"},
    {WISC_III_Subtest::Digit_Span, "digit_span"},
    {WISC_III_Subtest::Picture_Completion, "picture_completion"},
    {WISC_III_Subtest::Coding, "coding"},
    {WISC_III_Subtest::Picture_Arrangement, "picture_arrangement"},
    {WISC_III_Subtest::Block_Design, "block_design"},
    {WISC_III_Subtest::Object_Assembly, "object_assembly"},
    {WISC_III_Subtest::Symbol_Search, "symbol_search"},
    {WISC_III_Subtest::Mazes, "mazes"},
};
// The argument is unnamed because only its type matters: overload resolution picks the table of
// that enum, and the value passed is ignored. A template can therefore call
// Position_Names(Subtest{}) without knowing which test it serves. The span refers to a
// namespace-scope constant, so it stays valid after the return.
constexpr std::span<const Position_Name> Position_Names(WISC_III_Subtest) {
    return WISC_III_Subtest_Names;
}

// Kept apart from WISC_III_Subtest because the positions differ: there is no Symbol_Search, and
// Count is 12. As scoped enums the two do not convert into each other, so a position of one scale
// cannot index the other by mistake.
enum class WISC_R_Subtest {
    Information,
    Similarities,
    Arithmetic,
    Vocabulary,
    Comprehension,
    Digit_Span,
    Picture_Completion,
    Picture_Arrangement,
    Block_Design,
    Object_Assembly,
    // Coding is position 10 here but 7 in WISC_III_Subtest, which moves Picture_Arrangement,
    // Block_Design and Object_Assembly up to 7, 8 and 9. A bare number carried from one scale to
    // the other would name the wrong subtest.
    Coding,
    Mazes,
    Count
};
// These texts also occur in the WISC_III table; a text such as "coding" identifies a subtest only
// together with the scale it belongs to.
constexpr Position_Name WISC_R_Subtest_Names[] = {
    {WISC_R_Subtest::Information, "information"},
    {WISC_R_Subtest::Similarities, "similarities"},
    {WISC_R_Subtest::Arithmetic, "arithmetic"},
    {WISC_R_Subtest::Vocabulary, "vocabulary"},
    {WISC_R_Subtest::Comprehension, "comprehension"},
    {WISC_R_Subtest::Digit_Span, "digit_span"},
    {WISC_R_Subtest::Picture_Completion, "picture_completion"},
    {WISC_R_Subtest::Picture_Arrangement, "picture_arrangement"},
    {WISC_R_Subtest::Block_Design, "block_design"},
    {WISC_R_Subtest::Object_Assembly, "object_assembly"},
    {WISC_R_Subtest::Coding, "coding"},
    {WISC_R_Subtest::Mazes, "mazes"},
};
constexpr std::span<const Position_Name> Position_Names(WISC_R_Subtest) {
    return WISC_R_Subtest_Names;
}

// The verbal subtests again fill 0 to 5, but in an order of their own: Digit_Span is 1 here and 5
// on both WISC scales. Digit_Symbol takes position 10, and with no Mazes the Count is 11.
enum class WAIS_R_Subtest {
    Information,
    Digit_Span,
    Vocabulary,
    Arithmetic,
    Comprehension,
    Similarities,
    Picture_Completion,
    Picture_Arrangement,
    Block_Design,
    Object_Assembly,
    Digit_Symbol,
    Count
};
// Digit_Symbol has its own text, "digit_symbol"; the "coding" of the WISC tables is not a name on
// this scale.
constexpr Position_Name WAIS_R_Subtest_Names[] = {
    {WAIS_R_Subtest::Information, "information"},
    {WAIS_R_Subtest::Digit_Span, "digit_span"},
    {WAIS_R_Subtest::Vocabulary, "vocabulary"},
    {WAIS_R_Subtest::Arithmetic, "arithmetic"},
    {WAIS_R_Subtest::Comprehension, "comprehension"},
    {WAIS_R_Subtest::Similarities, "similarities"},
    {WAIS_R_Subtest::Picture_Completion, "picture_completion"},
    {WAIS_R_Subtest::Picture_Arrangement, "picture_arrangement"},
    {WAIS_R_Subtest::Block_Design, "block_design"},
    {WAIS_R_Subtest::Object_Assembly, "object_assembly"},
    {WAIS_R_Subtest::Digit_Symbol, "digit_symbol"},
};
constexpr std::span<const Position_Name> Position_Names(WAIS_R_Subtest) {
    return WAIS_R_Subtest_Names;
}

// The performance subtests come first on this scale, at 0 to 5, and the verbal ones follow at 6 to
// 11. A test such as "position below 6 means verbal" holds for the other three Wechsler scales and
// gives the opposite answer here, so use the subtest lists below instead.
enum class WPPSI_R_Subtest {
    Object_Assembly,
    Geometric_Design,
    Block_Design,
    Mazes,
    Picture_Completion,
    Animal_Pegs,
    Information,
    Comprehension,
    Arithmetic,
    Vocabulary,
    Similarities,
    Sentences,
    Count
};
// Rows follow the enum, performance subtests first. The order differs from the other Wechsler
// tables, although many of the texts are the same.
constexpr Position_Name WPPSI_R_Subtest_Names[] = {
    {WPPSI_R_Subtest::Object_Assembly, "object_assembly"},
    {WPPSI_R_Subtest::Geometric_Design, "geometric_design"},
    {WPPSI_R_Subtest::Block_Design, "block_design"},
    {WPPSI_R_Subtest::Mazes, "mazes"},
    {WPPSI_R_Subtest::Picture_Completion, "picture_completion"},
    {WPPSI_R_Subtest::Animal_Pegs, "animal_pegs"},
    {WPPSI_R_Subtest::Information, "information"},
    {WPPSI_R_Subtest::Comprehension, "comprehension"},
    {WPPSI_R_Subtest::Arithmetic, "arithmetic"},
    {WPPSI_R_Subtest::Vocabulary, "vocabulary"},
    {WPPSI_R_Subtest::Similarities, "similarities"},
    {WPPSI_R_Subtest::Sentences, "sentences"},
};
constexpr std::span<const Position_Name> Position_Names(WPPSI_R_Subtest) {
    return WPPSI_R_Subtest_Names;
}

// The subtests of each scale's Verbal and Performance IQ, in form order;
// the Full Scale IQ is every subtest.
constexpr WISC_III_Subtest WISC_III_Verbal_Subtests[] = {
    WISC_III_Subtest::Information,   WISC_III_Subtest::Similarities,
    WISC_III_Subtest::Arithmetic,    WISC_III_Subtest::Vocabulary,
    WISC_III_Subtest::Comprehension, WISC_III_Subtest::Digit_Span,
};
// Together with the verbal list this covers the scale once, without overlap: 6 verbal and 7
// performance subtests make the 13 of Count. A subtest added to the enum must also join one of the
// two lists to keep that true.
constexpr WISC_III_Subtest WISC_III_Performance_Subtests[] = {
    WISC_III_Subtest::Picture_Completion, WISC_III_Subtest::Coding,
    WISC_III_Subtest::Picture_Arrangement, WISC_III_Subtest::Block_Design,
    WISC_III_Subtest::Object_Assembly,    WISC_III_Subtest::Symbol_Search,
    WISC_III_Subtest::Mazes,
};
// The same six verbal subtests in the same order as on the WISC-III, but typed by this scale's
// enum, so the lists cannot be exchanged.
constexpr WISC_R_Subtest WISC_R_Verbal_Subtests[] = {
    WISC_R_Subtest::Information, WISC_R_Subtest::Similarities,  WISC_R_Subtest::Arithmetic,
    WISC_R_Subtest::Vocabulary,  WISC_R_Subtest::Comprehension, WISC_R_Subtest::Digit_Span,
};
// Six entries, which with the six verbal ones make the Count of 12. Coding comes after
// Object_Assembly, as in the enum.
constexpr WISC_R_Subtest WISC_R_Performance_Subtests[] = {
    WISC_R_Subtest::Picture_Completion, WISC_R_Subtest::Picture_Arrangement,
    WISC_R_Subtest::Block_Design,       WISC_R_Subtest::Object_Assembly,
    WISC_R_Subtest::Coding,             WISC_R_Subtest::Mazes,
};
constexpr WAIS_R_Subtest WAIS_R_Verbal_Subtests[] = {
    WAIS_R_Subtest::Information, WAIS_R_Subtest::Digit_Span,    WAIS_R_Subtest::Vocabulary,
    WAIS_R_Subtest::Arithmetic,  WAIS_R_Subtest::Comprehension, WAIS_R_Subtest::Similarities,
};
// Only five entries, so the two lists of this scale differ in length: 6 verbal and 5 performance
// make 11. Take the length from the array rather than assuming six.
constexpr WAIS_R_Subtest WAIS_R_Performance_Subtests[] = {
    WAIS_R_Subtest::Picture_Completion, WAIS_R_Subtest::Picture_Arrangement,
    WAIS_R_Subtest::Block_Design,       WAIS_R_Subtest::Object_Assembly,
    WAIS_R_Subtest::Digit_Symbol,
};
constexpr WPPSI_R_Subtest WPPSI_R_Verbal_Subtests[] = {
    WPPSI_R_Subtest::Information, WPPSI_R_Subtest::Comprehension, WPPSI_R_Subtest::Arithmetic,
    WPPSI_R_Subtest::Vocabulary,  WPPSI_R_Subtest::Similarities,  WPPSI_R_Subtest::Sentences,
};
// Covers positions 0 to 5 of the enum, while the verbal list above covers 6 to 11. The lists are
// declared verbal first as for the other scales, whatever the order of the form.
constexpr WPPSI_R_Subtest WPPSI_R_Performance_Subtests[] = {
    WPPSI_R_Subtest::Object_Assembly, WPPSI_R_Subtest::Geometric_Design,
    WPPSI_R_Subtest::Block_Design,    WPPSI_R_Subtest::Mazes,
    WPPSI_R_Subtest::Picture_Completion, WPPSI_R_Subtest::Animal_Pegs,
};

// One enum serves all four scales, so Verbal is 0, Performance is 1 and Full_Scale is 2
// everywhere, even where the form asks for Performance first.
enum class Wechsler_IQ { Verbal, Performance, Full_Scale, Count };
constexpr Position_Name Wechsler_IQ_Names[] = {
    {Wechsler_IQ::Verbal, "verbal"},
    {Wechsler_IQ::Performance, "performance"},
    {Wechsler_IQ::Full_Scale, "full_scale"},
};
constexpr std::span<const Position_Name> Position_Names(Wechsler_IQ) {
    return Wechsler_IQ_Names;
}

// The subtest enum is the only thing that varies between the Wechsler scales. Each instantiation
// is a separate type, so WISC-III scores cannot be assigned to or compared with WISC-R scores.
template <typename Subtest>
struct Wechsler_Scores {
    Score_List<Subtest> subtests{};  // scaled scores
    // Indexed by the shared Wechsler_IQ and not by the template parameter, so code that reads only
    // these scores is the same for every scale.
    Score_List<Wechsler_IQ> iq{};
    // Compares the subtests first and then the IQ scores; one differing position makes two sets
    // unequal. A member added later takes part without further work, provided its type has an
    // equality operator.
    bool operator==(const Wechsler_Scores&) const = default;
};

using WISC_III_Scores = Wechsler_Scores<WISC_III_Subtest>;
using WISC_R_Scores = Wechsler_Scores<WISC_R_Subtest>;
using WAIS_R_Scores = Wechsler_Scores<WAIS_R_Subtest>;
using WPPSI_R_Scores = Wechsler_Scores<WPPSI_R_Subtest>;

// ---- DAS school-age ---------------------------------------------------------

// Core subtests 1..6, then the diagnostic subtests: T scores.
enum class DAS_Subtest {
    // The existing numbering 1..6 counts from one, whereas the enum starts at 0: the core subtests
    // are values 0 to 5 and the diagnostic ones 6 to 9.
    Recall_Of_Designs,
    Word_Definitions,
    Pattern_Construction,
    Matrices,
    Similarities,
    SQ_Reasoning,
    Recall_Of_Digits,
    Recall_Of_Objects_Immediate,
    Recall_Of_Objects_Delayed,
    Speed_Of_Information_Processing,
    Count
};
// "similarities" and "matrices" also name subtests of other tests, so a lookup has to start from
// the DAS table.
constexpr Position_Name DAS_Subtest_Names[] = {
    {DAS_Subtest::Recall_Of_Designs, "recall_of_designs"},
    {DAS_Subtest::Word_Definitions, "word_definitions"},
    {DAS_Subtest::Pattern_Construction, "pattern_construction"},
    {DAS_Subtest::Matrices, "matrices"},
    {DAS_Subtest::Similarities, "similarities"},
    {DAS_Subtest::SQ_Reasoning, "sq_reasoning"},
    {DAS_Subtest::Recall_Of_Digits, "recall_of_digits"},
    {DAS_Subtest::Recall_Of_Objects_Immediate, "recall_of_objects_immediate"},
    {DAS_Subtest::Recall_Of_Objects_Delayed, "recall_of_objects_delayed"},
    {DAS_Subtest::Speed_Of_Information_Processing, "speed_of_information_processing"},
};
constexpr std::span<const Position_Name> Position_Names(DAS_Subtest) {
    return DAS_Subtest_Names;
}

// Clusters and composites, then the achievement tests: standard scores.
enum class DAS_Cluster {
    // Three groups share this enum: clusters at 0 to 2, the composites GCA and Special_Nonverbal
    // at 3 and 4, and achievement tests at 5 to 7. A loop up to Count passes through all three, so
    // code meant for one group must set its own bounds.
    Verbal,
    Nonverbal,
    Spatial,
    GCA,
    Special_Nonverbal,
    Basic_Number_Skills,
    Spelling,
    Word_Reading,
    Count
};
constexpr Position_Name DAS_Cluster_Names[] = {
    {DAS_Cluster::Verbal, "verbal"},
    {DAS_Cluster::Nonverbal, "nonverbal"},
    {DAS_Cluster::Spatial, "spatial"},
    {DAS_Cluster::GCA, "gca"},
    {DAS_Cluster::Special_Nonverbal, "special_nonverbal"},
    {DAS_Cluster::Basic_Number_Skills, "basic_number_skills"},
    {DAS_Cluster::Spelling, "spelling"},
    {DAS_Cluster::Word_Reading, "word_reading"},
};
constexpr std::span<const Position_Name> Position_Names(DAS_Cluster) {
    return DAS_Cluster_Names;
}

// Two lists are needed because the subtests are T scores and the clusters standard scores; a
// number from one cannot be read on the scale of the other.
struct DAS_Scores {
    Score_List<DAS_Subtest> subtests{};
    Score_List<DAS_Cluster> clusters{};
    // Yes: clusters and achievement are compared with the GCA; no: with the
    // Special Nonverbal Composite.
    bool compare_with_gca = true;
    // The comparison choice counts as well: two records with identical scores but a different
    // compare_with_gca are unequal.
    bool operator==(const DAS_Scores&) const = default;
};

// ---- SB:FE ------------------------------------------------------------------

// Standard age scores.
enum class SBFE_Subtest {
    // Fifteen subtests at positions 0 to 14. Quantitative, at 8, is a single subtest and not the
    // area, which is Quantitative_Reasoning in SBFE_Area.
    Vocabulary,
    Comprehension,
    Absurdities,
    Verbal_Relations,
    Pattern_Analysis,
    Copying,
    Matrices,
    Paper_Folding_Cutting,
    Quantitative,
    Number_Series,
    Equation_Building,
    Bead_Memory,
    Memory_For_Sentences,
    Memory_For_Digits,
    Memory_For_Objects,
    Count
};
constexpr Position_Name SBFE_Subtest_Names[] = {
    {SBFE_Subtest::Vocabulary, "vocabulary"},
    {SBFE_Subtest::Comprehension, "comprehension"},
    {SBFE_Subtest::Absurdities, "absurdities"},
    {SBFE_Subtest::Verbal_Relations, "verbal_relations"},
    {SBFE_Subtest::Pattern_Analysis, "pattern_analysis"},
    {SBFE_Subtest::Copying, "copying"},
    {SBFE_Subtest::Matrices, "matrices"},
    {SBFE_Subtest::Paper_Folding_Cutting, "paper_folding_cutting"},
    {SBFE_Subtest::Quantitative, "quantitative"},
    {SBFE_Subtest::Number_Series, "number_series"},
    {SBFE_Subtest::Equation_Building, "equation_building"},
    {SBFE_Subtest::Bead_Memory, "bead_memory"},
    {SBFE_Subtest::Memory_For_Sentences, "memory_for_sentences"},
    {SBFE_Subtest::Memory_For_Digits, "memory_for_digits"},
    {SBFE_Subtest::Memory_For_Objects, "memory_for_objects"},
};
constexpr std::span<const Position_Name> Position_Names(SBFE_Subtest) {
    return SBFE_Subtest_Names;
}

// Area scores and the Test Composite.
enum class SBFE_Area {
    Verbal_Reasoning,
    Abstract_Visual_Reasoning,
    Quantitative_Reasoning,
    Short_Term_Memory,
    // The composite shares the list with the four areas, at position 4. A loop over the areas
    // alone must stop before it, not at Count.
    Test_Composite,
    Count
};
constexpr Position_Name SBFE_Area_Names[] = {
    {SBFE_Area::Verbal_Reasoning, "verbal_reasoning"},
    {SBFE_Area::Abstract_Visual_Reasoning, "abstract_visual_reasoning"},
    {SBFE_Area::Quantitative_Reasoning, "quantitative_reasoning"},
    {SBFE_Area::Short_Term_Memory, "short_term_memory"},
    {SBFE_Area::Test_Composite, "test_composite"},
};
constexpr std::span<const Position_Name> Position_Names(SBFE_Area) {
    return SBFE_Area_Names;
}

// Subtests and areas have separate enums, so a subtest position cannot be used to look up an area
// score.
struct SBFE_Scores {
    Score_List<SBFE_Subtest> subtests{};
    Score_List<SBFE_Area> areas{};
    bool operator==(const SBFE_Scores&) const = default;
};

// ---- McCarthy -----------------------------------------------------------------

// Raw scores.
enum class McCarthy_Subtest {
    Block_Building,
    Puzzle_Solving,
    Pictorial_Memory,
    Word_Knowledge,
    Number_Questions,
    Tapping_Sequence,
    // The two parts of Verbal Memory are separate positions, 6 and 7, as are those of Numeral
    // Memory at 14 and 15; each has its own raw score and name.
    Verbal_Memory_I,
    Verbal_Memory_II,
    Right_Left_Orientation,
    Leg_Coordination,
    Arm_Coordination,
    Imitative_Action,
    Draw_A_Design,
    Draw_A_Child,
    Numeral_Memory_I,
    Numeral_Memory_II,
    Verbal_Fluency,
    Counting_Sorting,
    Opposite_Analogies,
    Conceptual_Grouping,
    Count
};
// The parts are told apart by the lower-case endings "_i" and "_ii", which belong to the case-file
// names and must stay distinct.
constexpr Position_Name McCarthy_Subtest_Names[] = {
    {McCarthy_Subtest::Block_Building, "block_building"},
    {McCarthy_Subtest::Puzzle_Solving, "puzzle_solving"},
    {McCarthy_Subtest::Pictorial_Memory, "pictorial_memory"},
    {McCarthy_Subtest::Word_Knowledge, "word_knowledge"},
    {McCarthy_Subtest::Number_Questions, "number_questions"},
    {McCarthy_Subtest::Tapping_Sequence, "tapping_sequence"},
    {McCarthy_Subtest::Verbal_Memory_I, "verbal_memory_i"},
    {McCarthy_Subtest::Verbal_Memory_II, "verbal_memory_ii"},
    {McCarthy_Subtest::Right_Left_Orientation, "right_left_orientation"},
    {McCarthy_Subtest::Leg_Coordination, "leg_coordination"},
    {McCarthy_Subtest::Arm_Coordination, "arm_coordination"},
    {McCarthy_Subtest::Imitative_Action, "imitative_action"},
    {McCarthy_Subtest::Draw_A_Design, "draw_a_design"},
    {McCarthy_Subtest::Draw_A_Child, "draw_a_child"},
    {McCarthy_Subtest::Numeral_Memory_I, "numeral_memory_i"},
    {McCarthy_Subtest::Numeral_Memory_II, "numeral_memory_ii"},
    {McCarthy_Subtest::Verbal_Fluency, "verbal_fluency"},
    {McCarthy_Subtest::Counting_Sorting, "counting_sorting"},
    {McCarthy_Subtest::Opposite_Analogies, "opposite_analogies"},
    {McCarthy_Subtest::Conceptual_Grouping, "conceptual_grouping"},
};
constexpr std::span<const Position_Name> Position_Names(McCarthy_Subtest) {
    return McCarthy_Subtest_Names;
}

// Scale indexes; the General Cognitive index is kept apart.
enum class McCarthy_Index { Verbal, Perceptual_Performance, Quantitative, Memory, Motor, Count };
// Five rows and none for the General Cognitive index, so code that walks this table does not reach
// that score and must handle it by itself.
constexpr Position_Name McCarthy_Index_Names[] = {
    {McCarthy_Index::Verbal, "verbal"},
    {McCarthy_Index::Perceptual_Performance, "perceptual_performance"},
    {McCarthy_Index::Quantitative, "quantitative"},
    {McCarthy_Index::Memory, "memory"},
    {McCarthy_Index::Motor, "motor"},
};
constexpr std::span<const Position_Name> Position_Names(McCarthy_Index) {
    return McCarthy_Index_Names;
}

struct McCarthy_Scores {
    Score_List<McCarthy_Subtest> scores{};
    Score_List<McCarthy_Index> indexes{};
    // Outside the indexes list, unlike the SB:FE composite, which is a position of its list. It
    // needs its own initializer, since a plain numeric member would otherwise be left undefined.
    Score general = 0;
    bool operator==(const McCarthy_Scores&) const = default;
};

// ---- KBIT ---------------------------------------------------------------------

// Standard scores, each with its national percentile rank text.
enum class KBIT_Score { Vocabulary, Matrices, Composite, Count };
constexpr Position_Name KBIT_Score_Names[] = {
    {KBIT_Score::Vocabulary, "vocabulary"},
    {KBIT_Score::Matrices, "matrices"},
    {KBIT_Score::Composite, "composite"},
};
constexpr std::span<const Position_Name> Position_Names(KBIT_Score) {
    return KBIT_Score_Names;
}

struct KBIT_Scores {
    Score_List<KBIT_Score> scores{};
    // Runs parallel to scores: both lists use KBIT_Score, so the text at Composite belongs to the
    // score at Composite. Text rather than a number lets an entry such as "<1" or ">99" be kept as
    // typed.
    Score_List<KBIT_Score, std::string> texts{};
    // The percentile texts are compared character by character, so "45" and " 45" make two records
    // unequal even when the scores agree.
    bool operator==(const KBIT_Scores&) const = default;
};

// ---- DTLA-2 -------------------------------------------------------------------

// Subtest standard scores.
enum class DTLA_2_Subtest {
    // Eleven subtests at 0 to 10. There is no enum of composites for this test, so its score set
    // is a plain list and not a struct.
    Word_Opposites,
    Sentence_Imitation,
    Oral_Directions,
    Word_Sequences,
    Story_Construction,
    Design_Reproduction,
    Object_Sequences,
    Symbolic_Relations,
    Conceptual_Matching,
    Word_Fragments,
    Letter_Sequences,
    Count
};
constexpr Position_Name DTLA_2_Subtest_Names[] = {
    {DTLA_2_Subtest::Word_Opposites, "word_opposites"},
    {DTLA_2_Subtest::Sentence_Imitation, "sentence_imitation"},
    {DTLA_2_Subtest::Oral_Directions, "oral_directions"},
    {DTLA_2_Subtest::Word_Sequences, "word_sequences"},
    {DTLA_2_Subtest::Story_Construction, "story_construction"},
    {DTLA_2_Subtest::Design_Reproduction, "design_reproduction"},
    {DTLA_2_Subtest::Object_Sequences, "object_sequences"},
    {DTLA_2_Subtest::Symbolic_Relations, "symbolic_relations"},
    {DTLA_2_Subtest::Conceptual_Matching, "conceptual_matching"},
    {DTLA_2_Subtest::Word_Fragments, "word_fragments"},
    {DTLA_2_Subtest::Letter_Sequences, "letter_sequences"},
};
constexpr std::span<const Position_Name> Position_Names(DTLA_2_Subtest) {
    return DTLA_2_Subtest_Names;
}

using DTLA_2_Scores = Score_List<DTLA_2_Subtest>;

// ---- K-ABC --------------------------------------------------------------------

// Mental processing subtests, scaled scores.
enum class K_ABC_Scaled {
    // Ten subtests at 0 to 9, kept apart from K_ABC_Standard because scaled scores and standard
    // scores are on different scales.
    Magic_Window,
    Face_Recognition,
    Hand_Movements,
    Gestalt_Closure,
    Number_Recall,
    Triangles,
    Word_Order,
    Matrix_Analogies,
    Spatial_Memory,
    Photo_Series,
    Count
};
constexpr Position_Name K_ABC_Scaled_Names[] = {
    {K_ABC_Scaled::Magic_Window, "magic_window"},
    {K_ABC_Scaled::Face_Recognition, "face_recognition"},
    {K_ABC_Scaled::Hand_Movements, "hand_movements"},
    {K_ABC_Scaled::Gestalt_Closure, "gestalt_closure"},
    {K_ABC_Scaled::Number_Recall, "number_recall"},
    {K_ABC_Scaled::Triangles, "triangles"},
    {K_ABC_Scaled::Word_Order, "word_order"},
    {K_ABC_Scaled::Matrix_Analogies, "matrix_analogies"},
    {K_ABC_Scaled::Spatial_Memory, "spatial_memory"},
    {K_ABC_Scaled::Photo_Series, "photo_series"},
};
constexpr std::span<const Position_Name> Position_Names(K_ABC_Scaled) {
    return K_ABC_Scaled_Names;
}

// Achievement subtests, then the global scales: standard scores.
enum class K_ABC_Standard {
    // The achievement subtests fill 0 to 5 and the global scales 6 to 10. Achievement, at 9, is
    // the global scale and not one of the subtests.
    Expressive_Vocabulary,
    Faces_Places,
    Arithmetic,
    Riddles,
    Reading_Decoding,
    Reading_Understanding,
    Sequential,
    Simultaneous,
    Mental_Processing_Composite,
    Achievement,
    Nonverbal,
    Count
};
constexpr Position_Name K_ABC_Standard_Names[] = {
    {K_ABC_Standard::Expressive_Vocabulary, "expressive_vocabulary"},
    {K_ABC_Standard::Faces_Places, "faces_places"},
    {K_ABC_Standard::Arithmetic, "arithmetic"},
    {K_ABC_Standard::Riddles, "riddles"},
    {K_ABC_Standard::Reading_Decoding, "reading_decoding"},
    {K_ABC_Standard::Reading_Understanding, "reading_understanding"},
    {K_ABC_Standard::Sequential, "sequential"},
    {K_ABC_Standard::Simultaneous, "simultaneous"},
    {K_ABC_Standard::Mental_Processing_Composite, "mental_processing_composite"},
    {K_ABC_Standard::Achievement, "achievement"},
    {K_ABC_Standard::Nonverbal, "nonverbal"},
};
constexpr std::span<const Position_Name> Position_Names(K_ABC_Standard) {
    return K_ABC_Standard_Names;
}

// The lists are split by kind of score, not by subtest against composite: the achievement subtests
// sit in standard beside the global scales.
struct KABC_Scores {
    Score_List<K_ABC_Scaled> scaled{};
    Score_List<K_ABC_Standard> standard{};
    bool operator==(const KABC_Scores&) const = default;
};

// ---- Leiter -------------------------------------------------------------------

enum class Leiter_Score { IQ, Count };
constexpr Position_Name Leiter_Score_Names[] = {
    {Leiter_Score::IQ, "iq"},
};
constexpr std::span<const Position_Name> Position_Names(Leiter_Score) {
    return Leiter_Score_Names;
}

struct Leiter_Scores {
    Score_List<Leiter_Score> scores{};
    // Held as text beside the score list, with no position or name in the table above, so code
    // walking Position_Names does not meet it. It needs no initializer because a std::string
    // starts empty.
    std::string mental_age;
    bool operator==(const Leiter_Scores&) const = default;
};

}  // namespace qm
