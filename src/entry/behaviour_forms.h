// Score forms of the BEHAVIOR and MOTOR menus: the nine Achenbach T-score
// forms and the three BES-2 ratings (reached through their selections),
// Vineland, SIB, DP-II, Devereux, RISA with its informant screen, the
// Bender-Gestalt test with the emotional-indicator question, and the VMI.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "entry/score_form.h"

namespace qm {

// The T-score form of Achenbach checklist 1..9; it rewrites the
// checklist's flag: true only when every one of its T scores is entered.
void Achenbach_Form(int checklist);
void Vineland_Form();
void SIB_Form();
// The form of BES-2 rating 1..3 (first, second, third teacher).
void BES2_Form(int rating);
void DP_II_Form();
void Devereux_Form();
// The informant screen, then the RISA form.
void RISA_Form();
// The form, then, when any score is entered, the emotional-indicator
// question.
void BGT_Form();
void VMI_Form();

// The informant as stored: blanks at both ends removed; nothing left gives
// "guardian".
std::string RISA_Informant_Of(std::string_view answer);

// The form tables, for the case files and the tests.
struct Behaviour_Form {
    const char* name;
    const Score_Form& form;
};
std::span<const Behaviour_Form> Behaviour_Forms();

}  // namespace qm
