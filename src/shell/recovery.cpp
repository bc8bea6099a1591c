#include "shell/recovery.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "case/dates.h"
#include "case/live_edits.h"
#include "shell/case_commands.h"
#include "storage/autosave.h"
#include "storage/case_file.h"
#include "terminal/services.h"

namespace qm {

namespace {

// "12/26/26 3:05p": the program's date form and the 12-hour time of the
// file browser.
std::string Saved_Text(std::time_t t) {
    std::tm local{};
    if (!::localtime_r(&t, &local)) return {};
    const auto day = Day_Number_Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return (day ? Date_Text(*day, Date_Format::MM_DD_YY) + " " : std::string()) +
           std::to_string(hour12) + ":" + (local.tm_min < 10 ? "0" : "") +
           std::to_string(local.tm_min) + (local.tm_hour >= 12 ? "p" : "a");
}

// The newest case of an orphan: an autosave cut short by the end holds a
// newer case than the autosave when it can be read whole.
bool Read_Newest(const Orphaned_Autosave& orphan, Case_Record& found) {
    std::string message;
    if (!orphan.leftover.empty() && Read_Case_File(orphan.leftover, found, message)) return true;
    return !orphan.path.empty() && Read_Case_File(orphan.path, found, message);
}

// Y or N for one orphan, the student named in full.
bool Ask_To_Recover(const Case_Record& found, std::time_t saved) {
    std::string name = found.id.first_name;
    if (!found.id.last_name.empty()) name += (name.empty() ? "" : " ") + found.id.last_name;
    if (name.empty()) name = "a student without a name";
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(10, Prompt_Colours.fg, Prompt_Colours.bg,
                  " The unsaved case of " + name + " (" + Saved_Text(saved) + ") ");
    constexpr std::string_view Question = " Recover it ?  Y or N ";
    bool recover = true;
    Ask_Yes_No((80 - static_cast<int>(Question.size()) - 3) / 2, 12, Question, 1, recover);
    return recover;
}

}  // namespace

void Autosave_Case() {
    if (Autosave_Started()) Autosave_Case(The_Case(), Clean_Case_Text());
}

void Autosave_Open_Screen() {
    if (Autosave_Started()) Autosave_Case(Live_Case(), Clean_Case_Text());
}

void Autosave_Before_End() {
    Autosave_Open_Screen();
    Wait_For_Autosave();
}

void Offer_Recovery() {
    if (!Autosave_Started()) return;
    Prepare_Recovery();
    struct Offer {
        Orphaned_Autosave orphan;
        Case_Record found;
    };
    std::vector<Offer> offers;
    for (Orphaned_Autosave& orphan : Orphaned_Autosaves()) {
        Case_Record found;
        if (Read_Newest(orphan, found)) {
            offers.push_back({std::move(orphan), std::move(found)});
        } else if (orphan.path.empty()) {
            Delete_Autosave(orphan);  // a leftover alone is a first write cut short
        }
        // An autosave that cannot be read is left as it is, for whoever can.
    }
    for (Offer& offer : offers) {
        if (!Ask_To_Recover(offer.found, offer.orphan.saved)) {
            Delete_Autosave(offer.orphan);
            continue;
        }
        Adopt_Recovered_Case(std::move(offer.found), offer.orphan.case_file);
        // The old autosave goes only once this program's own holds the case.
        Autosave_Case();
        if (Wait_For_Autosave()) Delete_Autosave(offer.orphan);
        return;
    }
}

}  // namespace qm
