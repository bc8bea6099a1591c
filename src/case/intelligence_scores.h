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

struct DAS_Scores {
    std::array<Score, 10> subtests{};  // T scores 20..80
    std::array<Score, 8> clusters{};   // 45..155
    bool compare_with_gca = true;
};

struct SBFE_Scores {
    std::array<Score, 15> subtests{};  // 10..82
    std::array<Score, 5> areas{};      // 20..165
};

struct McCarthy_Scores {
    std::array<Score, 20> scores{};  // 0..30
    std::array<Score, 5> indexes{};  // 0..80
    Score general = 0;               // 0..160
};

struct Leiter_Scores {
    Score iq = 0;            // 20..160
    std::string mental_age;  // <= 5
};

struct KABC_Scores {
    std::array<Score, 10> scaled{};    // 1..20
    std::array<Score, 11> standard{};  // 40..160
};

}  // namespace qm
