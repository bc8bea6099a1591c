// Score sets of the intelligence tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"
#include "case/score_texts.h"

namespace qm {

// The Wechsler scales: subtests in the order of each scale's form, and the
// three IQ scores by name (the WPPSI-R form asks for its Performance score
// first; it is stored by name as on the other scales).
enum class WISC_III_Subtest {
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
    Count
};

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
    Coding,
    Mazes,
    Count
};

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

enum class Wechsler_IQ { Verbal, Performance, Full_Scale, Count };

template <typename Subtest>
struct Wechsler_Scores {
    Score_List<Subtest> subtests{};  // scaled scores 1..19
    Score_List<Wechsler_IQ> iq{};    // 40..160
};

using WISC_III_Scores = Wechsler_Scores<WISC_III_Subtest>;
using WISC_R_Scores = Wechsler_Scores<WISC_R_Subtest>;
using WAIS_R_Scores = Wechsler_Scores<WAIS_R_Subtest>;
using WPPSI_R_Scores = Wechsler_Scores<WPPSI_R_Subtest>;

// ---- DAS school-age ---------------------------------------------------------

// Core subtests 1..6, then the diagnostic subtests: T scores 20..80.
enum class DAS_Subtest {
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

// Clusters and composites, then the achievement tests: 45..155.
enum class DAS_Cluster {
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

struct DAS_Scores {
    Score_List<DAS_Subtest> subtests{};
    Score_List<DAS_Cluster> clusters{};
    // Yes: clusters and achievement are compared with the GCA; no: with the
    // Special Nonverbal Composite.
    bool compare_with_gca = true;
};

// ---- SB:FE ------------------------------------------------------------------

// Standard age scores 10..82.
enum class SBFE_Subtest {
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

// Area scores and the Test Composite: 20..165.
enum class SBFE_Area {
    Verbal_Reasoning,
    Abstract_Visual_Reasoning,
    Quantitative_Reasoning,
    Short_Term_Memory,
    Test_Composite,
    Count
};

struct SBFE_Scores {
    Score_List<SBFE_Subtest> subtests{};
    Score_List<SBFE_Area> areas{};
};

// ---- McCarthy -----------------------------------------------------------------

// Raw scores 0..30 (0 is a real score).
enum class McCarthy_Subtest {
    Block_Building,
    Puzzle_Solving,
    Pictorial_Memory,
    Word_Knowledge,
    Number_Questions,
    Tapping_Sequence,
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

// Scale indexes 0..80; the General Cognitive index is kept apart.
enum class McCarthy_Index { Verbal, Perceptual_Performance, Quantitative, Memory, Motor, Count };

struct McCarthy_Scores {
    Score_List<McCarthy_Subtest> scores{};
    Score_List<McCarthy_Index> indexes{};
    Score general = 0;  // 0..160
};

// ---- KBIT ---------------------------------------------------------------------

// Standard scores 40..160, each with its national percentile rank text.
enum class KBIT_Score { Vocabulary, Matrices, Composite, Count };

struct KBIT_Scores {
    Score_List<KBIT_Score> scores{};
    Score_List<KBIT_Score, std::string> texts{};  // <= 5
};

// ---- DTLA-2 -------------------------------------------------------------------

// Subtest standard scores 1..20.
enum class DTLA_2_Subtest {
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

using DTLA_2_Scores = Score_List<DTLA_2_Subtest>;

// ---- K-ABC --------------------------------------------------------------------

// Mental processing subtests, scaled scores 1..20.
enum class K_ABC_Scaled {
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

// Achievement subtests, then the global scales: standard scores 40..160.
enum class K_ABC_Standard {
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

struct KABC_Scores {
    Score_List<K_ABC_Scaled> scaled{};
    Score_List<K_ABC_Standard> standard{};
};

// ---- Leiter -------------------------------------------------------------------

enum class Leiter_Score { IQ, Count };  // 20..160

struct Leiter_Scores {
    Score_List<Leiter_Score> scores{};
    std::string mental_age;  // <= 5
};

}  // namespace qm
