// The closing part of the report: the SUMMARY & RECOMMENDATIONS heading and
// the recommendations block.
#pragma once

#include <array>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

void Write_Summary_Heading(Text_Output& out);
// The fixed opening of the recommendations, then the paragraph of every
// ticked recommendation in list order.  Writes to whichever output it is
// given: the report, or the printer when all recommendations are printed.
void Write_Recommendations(Text_Output& out, const Student& student,
                           const std::array<bool, Recommendation_Count>& ticked);

}  // namespace qm
