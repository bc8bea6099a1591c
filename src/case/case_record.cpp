/*
 * Holds the run's one case, created on first use, supplies the pronoun words, and clears the case
 * by building a fresh one.
 */
#include "case/case_record.h"

#include <utility>

namespace qm {

Case_Record& The_Case() {
    static Case_Record record;
    return record;
}

Pronoun_Set Pronouns_Of(bool female) {
    return female ? Pronoun_Set{"She", "she", "Her", "her", "Her", "her", "herself"}
                  : Pronoun_Set{"He", "he", "His", "his", "Him", "him", "himself"};
}

void Reset_Case() {
    Case_Record& c = The_Case();
    // The kept fields go into the fresh record before it replaces the old one, so a field not
    // named here returns to its default.
    Case_Record fresh;
    fresh.referral.prereferral = c.referral.prereferral;
    fresh.referral.any_intervention = c.referral.any_intervention;
    fresh.referral.prereferral_texts = std::move(c.referral.prereferral_texts);
    fresh.risa.informant = std::move(c.risa.informant);
    fresh.pronouns = std::move(c.pronouns);
    fresh.das.compare_with_gca = c.das.compare_with_gca;
    c = std::move(fresh);
}

}  // namespace qm
