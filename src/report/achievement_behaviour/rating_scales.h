// The behaviour rating scales at the start of the adaptive-behaviour
// block: the Behavior Evaluation Scale-2 of up to three teachers and the
// Devereux Adolescent Behavior Rating Scale.
#pragma once

#include <array>
#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// The section of BES-2 rating 0, 1 or 2 (first, second, third teacher).
void Write_BES2(Text_Output& out, const Student& student, int rating, const BES2_Scores& s);
// The section of every BES-2 rating whose flag is set, in order.
void Write_BES2_Ratings(Text_Output& out, const Student& student,
                        const std::array<bool, Flag_Count>& flags,
                        const std::array<BES2_Scores, 3>& ratings);
void Write_Devereux(Text_Output& out, const Student& student, const Devereux_Scores& d);

// Adjustment words of a BES-2 subtest score and Behavior Quotient.
std::string_view BES2_Subtest_Adjustment(int score);
std::string_view BES2_Quotient_Adjustment(int quotient);

}  // namespace qm
