// The fixed item texts of the check lists, in list order: the case's
// vocabulary, shown by the check-list windows and written by the report.
#pragma once

#include <array>
#include <string_view>

#include "case/case_record.h"

namespace qm {

extern const std::array<std::string_view, Intervention_Count> Prereferral_Intervention_Items;

constexpr int Kaufman_Choice_Count = 4;
constexpr int BES2_Rating_Count = 3;
constexpr int Emotional_Indicator_Count = 11;

extern const std::array<std::string_view, Reason_Count> Referral_Reason_Items;
extern const std::array<std::string_view, Recommendation_Count> Recommendation_Items;
// Choices A, B, C and D of Kaufman's WISC-R interpretation worksheet.
extern const std::array<std::string_view, Kaufman_Choice_Count> Kaufman_Worksheet_Items;
extern const std::array<std::string_view, Achenbach_Count> Achenbach_Checklist_Items;
// Each begins with a blank.
extern const std::array<std::string_view, BES2_Rating_Count> BES2_Rating_Items;
extern const std::array<std::string_view, Emotional_Indicator_Count> Emotional_Indicator_Items;

}  // namespace qm
