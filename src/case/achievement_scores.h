// Score sets of the achievement tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"
#include "case/score_texts.h"

namespace qm {

template <int Subtests>
struct Subtests_With_Quotient {              // TOWL, TORC
    std::array<Score, Subtests> subtests{};  // 1..20
    Score quotient = 0;                      // 40..160
};

struct PPVT_Scores {
    Score standard = 0;  // 40..160
    std::string percentile;
    Score stanine = 0;  // 1..9
    std::string age_equivalent;
};

}  // namespace qm
