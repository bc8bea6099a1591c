#include "shell/recovery.h"

#include <algorithm>

#include "case/case_record.h"
#include "shell/case_commands.h"
#include "storage/autosave.h"
#include "storage/case_file.h"
#include "terminal/services.h"

namespace qm {

void Autosave_Case() {
    Autosave_Case(The_Case(), Case_Changed());
}

void Offer_Recovery() {
    if (!Autosave_Started()) return;
    Prepare_Recovery();
    for (const Orphaned_Autosave& orphan : Orphaned_Autosaves()) {
        Case_Record found;
        std::string message;
        // One that cannot be read is left as it is, for whoever can.
        if (!Read_Case_File(orphan.path, found, message)) continue;
        std::string name = found.id.first_name;
        if (!found.id.last_name.empty()) name += (name.empty() ? "" : " ") + found.id.last_name;
        if (name.empty()) name = "a student without a name";
        const std::string tail = " (" + Autosave_Time_Text(orphan.saved) + ") ?  Y or N ";
        std::string prompt = " Recover the unsaved case of " + name + tail;
        constexpr size_t Widest = 76;
        if (prompt.size() > Widest) {
            const size_t keep = name.size() - (prompt.size() - Widest);
            prompt = " Recover the unsaved case of " + name.substr(0, keep) + tail;
        }
        Paint_Backdrop();
        Error_Beep();
        bool recover = true;
        const int x = std::max(1, (80 - static_cast<int>(prompt.size()) - 3) / 2);
        Ask_Yes_No(x, 12, prompt, 1, recover);
        Delete_Autosave(orphan);
        if (recover) {
            The_Case() = std::move(found);
            Autosave_Case();
            return;
        }
    }
}

}  // namespace qm
