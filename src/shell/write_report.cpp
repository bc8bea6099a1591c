#include "shell/write_report.h"

#include <string>

#include "case/case_record.h"
#include "report/compose.h"
#include "shell/case_commands.h"
#include "shell/commands.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "shell/entry_check_panel.h"
#include "storage/files.h"
#include "terminal/services.h"

namespace qm {

namespace {

void Ask_Write_Another() {
    Paint_Backdrop();
    bool another = false;
    Ask_Yes_No(25, 12, " Write Another Report?  Y or N ", 1, another);
    // Either way the case goes: it is offered for saving first, and Esc
    // there returns to the menu with the case as it is.
    if (!Ask_Save_First()) return;
    Menu_State& menu = The_Menu_State();
    if (another) {
        Reset_Case();
        Mark_Case_Clean();
        menu.main_pick = 1;
        menu.sub_pick = 1;
    } else {
        menu.quit_request = true;
    }
}

}  // namespace

// A file failure at any point returns to the dialog with the case as it
// was and the path that failed on its line, ready to correct; only a
// report that is complete reaches the question.
void Write_Report_Sequence() {
    if (!Entry_Checks_Passed()) return;
    Cursor_Hide();
    std::string typed;
    Report_Destination to;
    for (;;) {
        if (!Ask_Destination(typed, to)) break;
        if (Write_Work_File(The_Case(), to) != 0) continue;
        if (Convert_Work_File(to) != 0) continue;
        Record_Written_Report(The_Case());
        Ask_Write_Another();
        break;
    }
    Cursor_Normal();
}

}  // namespace qm
