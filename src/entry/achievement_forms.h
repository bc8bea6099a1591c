// ACHIEVE menu: one score form per achievement test.  Each types the
// test's scores into its score set of the case record and sets the test's
// administered-test flag when a counted score was given.
#pragma once

#include <span>

#include "entry/score_form.h"

namespace qm {

void WRAT_Form();
void WRAT_R_Form();
void PIAT_R_Form();
void K_TEA_Brief_Form();
void K_TEA_Comprehensive_Form();
void WJ_R_Form();
void DAB_Form();
void WRMT_R_Form();
void TOWL_Form();
void TORC_Form();
void PPVT_R_Form();
void KeyMath_R_Form();

// The form tables, for tests.
struct Achievement_Form {
    const char* name;
    const Score_Form& form;
    void (*run)();  // the menu command that shows the form
};
std::span<const Achievement_Form> Achievement_Forms();

}  // namespace qm
