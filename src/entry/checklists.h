// The scrolling check-list window and the check lists that use it: the
// reasons for referral (with the 3-year question and the referral
// information form before them), the prereferral interventions, the
// recommendations, Kaufman's WISC-R worksheet, the Achenbach and BES-2
// selections and the Bender-Gestalt emotional indicators.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "terminal/keys.h"

namespace qm {

struct Case_Record;
using Tick_Store = void (*)(Case_Record& c, const std::vector<bool>& ticks);

// What one run of the window gives back.
struct Check_List_Result {
    std::vector<bool> ticks;  // one per item, in list order
    Key end_key;              // F10, Esc or the right button
    int current = 0;          // the item current at the end, 1..n
};

// Runs the window over the items (at most 255) until F10, Esc or the
// right button.  The run starts with the items of `ticked` that are true
// ticked.  The window is centred and as wide as the longest item (cut to
// fit the screen), its frame starts on row 7 and it shows at most 10
// items; the caller paints the screen around it.
// store, when given, puts ticks where the list keeps them in a copy of the
// case: the autosave takes the ticks of the open window through it.
Check_List_Result Check_List(std::span<const std::string_view> items,
                             const std::vector<bool>& ticked = {}, Tick_Store store = nullptr);

// STUDENT / Reason for Referral: the 3-year reevaluation question; when it
// is answered N, the referral information form and the reasons list.
void Reason_For_Referral();
// The referral source's name and position.
void Referral_Information_Form();
// The prereferral interventions list, which follows the
// background-information notepad.
void Prereferral_Interventions_List();
// UTIL & SUMM / Recommedations.
void Recommendations_List();
// Kaufman's WISC-R worksheet, run when the question after the WISC-R form
// is answered Y.
void Kaufman_Worksheet_List();
// BEHAVIOR / Checklists: which Achenbach checklists were given, then the
// T-score form of each one ticked.
void Achenbach_Selection();
// BEHAVIOR / BES-2: which ratings were given, then the form of each one
// ticked.
void BES2_Selection();
// Asked by the BGT form: the emotional indicators found.
void Emotional_Indicators_List();

// The forms that follow the two BEHAVIOR selections: the T-score form of
// Achenbach checklist 1..9 and the BES-2 form of rating 1..3.  They belong
// to the behaviour forms, which connect them here; while one is null a
// ticked item opens nothing.
struct Selection_Forms {
    void (*achenbach)(int checklist) = nullptr;
    void (*bes2)(int rating) = nullptr;
};
Selection_Forms& Behaviour_Selection_Forms();

}  // namespace qm
