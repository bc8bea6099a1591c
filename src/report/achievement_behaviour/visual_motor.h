// The visual-motor sections: the Bender-Gestalt Test (Koppitz's scoring)
// and the Developmental Test of Visual-Motor Integration.
#pragma once

#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

void Write_BGT(Text_Output& out, const Student& student, const BGT_Scores& b);
void Write_VMI(Text_Output& out, const Student& student, const VMI_Scores& v);

// The visual-motor integration age range of a Koppitz error count; counts
// above 21 read as 21 ("below 4-0").
std::string_view BGT_Age_Range(int errors);

}  // namespace qm
