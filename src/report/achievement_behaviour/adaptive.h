// The adaptive-behaviour sections: the RISA (on its own, after the
// visual-motor sections), the ADAPTIVE BEHAVIOR heading, and the SIB,
// DP-II and Vineland of the adaptive-behaviour block.
#pragma once

#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

void Write_RISA(Text_Output& out, const Student& student, const RISA_Scores& r);
void Write_Adaptive_Heading(Text_Output& out);
void Write_SIB(Text_Output& out, const SIB_Scores& s);
void Write_DP_II(Text_Output& out, const Student& student, const DPII_Scores& d);
// The score table, then the sentence of every domain entered.
void Write_Vineland(Text_Output& out, const Student& student, const Vineland_Scores& v);

// The DP-II level word of a month differential.
std::string_view DP_II_Level(int months);

}  // namespace qm
