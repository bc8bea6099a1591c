// Score sets of the intelligence tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"
#include "case/score_texts.h"

namespace qm {

template <int Subtests>
struct Wechsler_Scores {
    std::array<Score, Subtests> subtests{};  // scaled scores 1..19
    std::array<Score, 3> iq{};               // 40..160
};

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
