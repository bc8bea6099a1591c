// A case with everything filled: every field of every score form holds a
// value within its range, every check list has ticks, every notepad is
// full to its last line and column.  For the case-file tests and the
// autosave benchmark.
#pragma once

#include <cstring>
#include <functional>
#include <span>
#include <string>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "case/dates.h"
#include "entry/achievement_forms.h"
#include "entry/behaviour_forms.h"
#include "entry/intelligence_forms.h"
#include "entry/score_form.h"

namespace qm::test {

// Calls visit for every score form of the menus.
inline void For_Every_Score_Form(const std::function<void(const char*, const Score_Form&)>& visit) {
    for (const auto& f : Intelligence_Forms()) visit(f.name, f.form);
    for (const auto& f : Achievement_Forms()) visit(f.name, f.form);
    for (const auto& f : Behaviour_Forms()) visit(f.name, f.form);
}

// Calls visit for every field of a form with the position it binds, as the
// form binds them (a field without a named position takes the one after
// its list's previous field).
inline void For_Every_Field(const Score_Form& form,
                            const std::function<void(const Score_Field&, size_t)>& visit) {
    size_t next[6] = {};
    for (const Score_Field& f : form.fields) {
        size_t& n = next[static_cast<size_t>(f.into)];
        const size_t at = f.at.index >= 0 ? static_cast<size_t>(f.at.index) : n;
        n = at + 1;
        visit(f, at);
    }
}

inline Case_Record Full_Case() {
    Case_Record c;
    Identification& id = c.id;
    id.first_name =
        "Ren\x82"
        "e";  // code page 437 e acute
    id.last_name = "Castellanos-Ruiz";
    id.last_name.resize(15);
    id.sex = "F";
    id.grade = "10";
    id.birth_date = *Day_Number_Of(1979, 2, 28);
    id.test_date = *Day_Number_Of(1994, 11, 3);
    id.age = "15-8";
    id.age_years = 15;
    id.race = "Hispanic";
    id.teacher = "Mr. O'Neil";
    id.school = "Franklin High School";
    id.examiner = "Dr. M. M\x81ller";  // u umlaut

    Referral& r = c.referral;
    r.three_year = true;
    r.source_name = "Mary Jones";
    r.source_position = "Classroom Teacher";
    for (size_t i = 0; i < r.reasons.size(); ++i)
        r.reasons[i] = {i % 3 == 0, std::string(Referral_Reason_Items[i])};
    for (size_t i = 0; i < r.prereferral.size(); ++i) {
        r.prereferral[i] = i % 4 == 1;
        r.prereferral_texts[i] = std::string(Prereferral_Intervention_Items[i]);
    }
    r.any_intervention = true;
    for (size_t i = 0; i < c.flags.size(); ++i) c.flags[i] = i != 2 && i != 5 && i != 7;

    int k = 0;
    For_Every_Score_Form([&](const char*, const Score_Form& form) {
        const Score_Slots s = form.set->slots(c);
        For_Every_Field(form, [&](const Score_Field& f, size_t at) {
            ++k;
            const Score_Range r = form.set->List_At(f.into, f.at)->range;
            switch (f.into) {
                case Into::First:
                case Into::Second:
                case Into::Third: {
                    const int span = r.high - r.low + 1;
                    const int v = r.low + (k * 7) % span;
                    s.scores[static_cast<size_t>(f.into)][at] = static_cast<Score>(v == 0 ? 1 : v);
                    break;
                }
                case Into::Signed: {
                    const int v = r.low + (k * 11) % (r.high - r.low + 1);
                    s.signed_scores[at] = static_cast<int16_t>(v == 0 ? 1 : v);
                    break;
                }
                case Into::Text:
                case Into::More_Text: {
                    std::string text = std::to_string(k) + ".5 yrs";
                    while (text.size() < std::strlen(f.mask)) text += " and more";
                    text.resize(std::strlen(f.mask));
                    (f.into == Into::Text ? s.texts : s.more_texts)[at] = text;
                    break;
                }
            }
        });
    });
    c.das.compare_with_gca = false;
    c.risa.informant = "grandmother";
    c.bgt.indicators_given = true;
    for (size_t i = 0; i < c.bgt.indicators.size(); ++i) c.bgt.indicators[i] = i % 2 == 0;
    for (size_t i = 0; i < c.checklists.size(); ++i) c.checklists[i] = true;
    c.kaufman = {true, false, true, true};
    for (size_t i = 0; i < c.recommendations.size(); ++i) c.recommendations[i] = i % 5 != 0;
    c.pronouns = Pronouns_Of(true);

    for (int p = 0; p < Notepad_Count; ++p) {
        Notepad& pad = c.notepads[static_cast<size_t>(p)];
        for (int line = 0; line < Notepad_Lines; ++line) {
            std::string text = "Pad " + std::to_string(p) + " line " + std::to_string(line) +
                               ": the student's work was careful and \x84"
                               "ccurate ";
            while (text.size() < Notepad_Width) text += "and so on ";
            text.resize(Notepad_Width);
            pad[static_cast<size_t>(line)] = text;
        }
    }
    return c;
}

}  // namespace qm::test
