// Score sets that pair standard scores with a text each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"

namespace qm {

// Standard scores with a text each (KBIT, K-TEA, KeyMath-R, WRAT, WRAT-R,
// PIAT-R, WRMT-R, RISA): the texts are percentiles, grade ratings or
// grade equivalents as typed.
template <int N>
struct Scores_With_Texts {
    std::array<Score, N> scores{};       // 40..160
    std::array<std::string, N> texts{};  // <= 5
    bool operator==(const Scores_With_Texts&) const = default;
};

}  // namespace qm
