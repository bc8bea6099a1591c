// INTELLIGENCE menu: one score form per test.  Each types the test's
// scores into its score set of the case record and sets the test's
// administered-test flag when a counted score was given.
#pragma once

#include "entry/score_form.h"

namespace qm {

void WISC_III_Form();
void WAIS_R_Form();
void WPPSI_R_Form();
// Followed by the Kaufman worksheet question.
void WISC_R_Form();
void SB_FE_Form();
// Followed, before its rule, by the compare-with-GCA question.
void DAS_Form();
void McCarthy_Form();
void KBIT_Form();
void DTLA_2_Form();
void K_ABC_Form();
void Leiter_Form();

// " Use Kaufman's WISC-R Interpretation Worksheet ? ", asked after the
// WISC-R form with N pre-set; a Y runs the worksheet check list.
void Kaufman_Worksheet_Question();

// The form tables, for tests.  A form's place in the menu is where the
// main menu's table lists its command.
struct Intelligence_Form {
    const char* name;
    const Score_Form& form;
    void (*run)();  // the menu command that shows the form
};
std::span<const Intelligence_Form> Intelligence_Forms();

}  // namespace qm
