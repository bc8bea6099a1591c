// Score sets of the behaviour, adaptive and visual-motor tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "case/score_list.h"
#include "case/score_texts.h"

namespace qm {

struct SIB_Scores {
    std::array<std::string, 5> age_scores{};            // <= 5
    std::array<std::string, 5> instructional_ranges{};  // <= 14
};

struct BES2_Scores {
    std::array<Score, 5> subscales{};  // 0..20
    Score quotient = 0;                // 50..150
};

struct DPII_Scores {
    std::array<int16_t, 5> scores{};     // -80..80
    std::array<std::string, 5> texts{};  // <= 5
};

struct RISA_Scores {
    std::array<std::string, 3> percentiles{};  // <= 5
    std::array<Score, 3> scores{};             // 40..160
    std::string informant = "guardian";        // <= 80
};

constexpr int Achenbach_Count = 9;
struct Achenbach_Scores {
    std::array<Score, 8> t_scores{};  // 50..99; the two 2-3 checklists use 6
};
// Number of T scores of each checklist, in list order.
constexpr std::array<int, Achenbach_Count> Achenbach_Scale_Counts = {6, 6, 8, 8, 8, 8, 8, 8, 8};

struct BGT_Scores {
    Score errors = 0;   // Koppitz errors 0..25
    Score minutes = 0;  // 0..60
    Score seconds = 0;  // 0..60
    std::array<bool, 11> indicators{};
    bool indicators_given = false;
};

struct VMI_Scores {
    Score raw = 0;  // 0..50
    std::string age_equivalent;
    Score standard = 0;  // 55..145
};

}  // namespace qm
