// Kaufman's WISC-R interpretation worksheet in the report: a heading, then
// up to four methods, each a list of ability or influence scores.  A score
// is the mean of the WISC-R subtests that share the ability, rounded half
// up.  A score line is written only when every subtest of its mean was
// entered (and Digit Span or Mazes for the lines that need them); the
// heading and each method's opening lines are always written.
#pragma once

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

void Write_Kaufman_Heading(Text_Output& out);
// Choice A: the step-by-step influences method.
void Write_Kaufman_Influences(Text_Output& out, const Student& student,
                              const WISC_R_Scores& wisc_r);
// Choice D: abilities shared by all subtests.
void Write_Kaufman_Subtest_Profile(Text_Output& out, const Student& student,
                                   const WISC_R_Scores& wisc_r);
// Choice B: abilities shared by two or more verbal subtests.
void Write_Kaufman_Verbal_Profile(Text_Output& out, const Student& student,
                                  const WISC_R_Scores& wisc_r);
// Choice C: abilities shared by two or more performance subtests.
void Write_Kaufman_Performance_Profile(Text_Output& out, const Student& student,
                                       const WISC_R_Scores& wisc_r);

// The method of every ticked choice, in report order: A, D, B, C.
void Write_Kaufman_Interpretations(Text_Output& out, const Student& student,
                                   const WISC_R_Scores& wisc_r, const std::array<bool, 4>& choices);

}  // namespace qm
