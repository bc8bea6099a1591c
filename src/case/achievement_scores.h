// Score sets of the achievement tests, each list indexed by its named
// positions (in the order of the test's form).
#pragma once

#include <string>

#include "case/score_list.h"

namespace qm {

// WRAT and WRAT-R.
enum class WRAT_Subtest { Reading, Spelling, Arithmetic, Count };

enum class PIAT_R_Subtest {
    Mathematics,
    Reading_Recognition,
    Reading_Comprehension,
    Spelling,
    General_Information,
    Count
};

enum class K_TEA_Brief_Subtest { Mathematics, Reading, Spelling, Battery_Composite, Count };

enum class K_TEA_Comprehensive_Subtest {
    Mathematics,  // written Math Applications in the report
    Reading_Decoding,
    Spelling,
    Reading_Comprehension,
    Math_Computation,
    Reading_Composite,
    Math_Composite,
    Battery_Composite,
    Count
};

// WJ-R achievement: the standard battery tests and the clusters.
enum class WJ_R_Test {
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
enum class WJ_R_Cluster {
    Broad_Reading,
    Broad_Mathematics,
    Broad_Written_Language,
    Broad_Knowledge,
    Skills,  // Skills (E Dev)
    Count
};

enum class DAB_Quotient { Listening, Speaking, Reading, Writing, Math, Count };

enum class WRMT_R_Subtest {
    Visual_Auditory_Learning,
    Letter_Identification,
    Word_Identification,
    Word_Attack,
    Word_Comprehension,
    Passage_Comprehension,
    Total_Full_Scale,
    Count
};

enum class TOWL_Subtest {
    Vocabulary,
    Thematic_Maturity,
    Spelling,
    Word_Usage,
    Style,
    Handwriting,
    Count
};

enum class TORC_Subtest {
    General_Vocabulary,
    Syntactic_Similarities,
    Paragraph_Reading,
    Sentence_Sequencing,
    Reading_Directions,
    Count
};

enum class KeyMath_R_Area { Basic_Concepts, Operations, Applications, Total_Test, Count };

enum class PPVT_R_Text { Percentile_Rank, Age_Equivalent, Count };

// Standard scores (40..160) with a text each, as typed (<= 5 characters):
// a percentile, a grade rating or a grade equivalent.
template <typename Position>
struct Achievement_Scores {
    Score_List<Position> scores{};
    Score_List<Position, std::string> texts{};
};

struct WJ_R_Scores {
    Score_List<WJ_R_Test> tests{};        // 40..160
    Score_List<WJ_R_Cluster> clusters{};  // 40..160
};

// TOWL, TORC: scaled subtest scores and the quotient.
template <typename Position>
struct Scaled_With_Quotient {
    Score_List<Position> subtests{};  // 1..20
    Score quotient = 0;               // 40..160
};

struct PPVT_Scores {
    Score standard = 0;  // standard score equivalent, 40..160
    Score stanine = 0;   // 1..9
    Score_List<PPVT_R_Text, std::string> texts{};
};

}  // namespace qm
