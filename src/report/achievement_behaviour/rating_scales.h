// The behaviour rating scales at the start of the adaptive-behaviour
// block: the Behavior Evaluation Scale-2 of up to three teachers and the
// Devereux Adolescent Behavior Rating Scale.
#pragma once

#include <string_view>

#include "text/text_output.h"

namespace qm {

// The section of BES-2 rating 0, 1 or 2 (first, second, third teacher).
void Write_BES2(Text_Output& out, int rating);
// The section of every BES-2 rating whose flag is set, in order.
void Write_BES2_Ratings(Text_Output& out);
void Write_Devereux(Text_Output& out);

// Adjustment words of a BES-2 subtest score and Behavior Quotient.
std::string_view BES2_Subtest_Adjustment(int score);
std::string_view BES2_Quotient_Adjustment(int quotient);

}  // namespace qm
