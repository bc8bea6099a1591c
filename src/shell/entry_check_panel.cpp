/*
 * Gathers the warnings about the current case, shows them in one panel and lets the user decide
 * whether the report is written. Entry_Checks_Passed builds the list and reads the keys, while
 * Draw_Warnings paints it once. The case itself is not changed here.
 */
#include "shell/entry_check_panel.h"

#include <string>
#include <vector>

#include "case/case_record.h"
#include "case/entry_checks.h"
#include "entry/entry_warnings.h"
#include "terminal/keys.h"
#include "terminal/services.h"

namespace qm {

namespace {

constexpr int Panel_Top = 3, Panel_Bottom = 22;
constexpr int First_Line = Panel_Top + 3;
// 22 - 6 - 2 = 14 lines, on rows 6 to 19; row 20 stays blank above the keys line on row 21.
constexpr int Most_Lines = Panel_Bottom - First_Line - 2;

void Draw_Warnings(const std::vector<Entry_Warning>& warnings) {
    Paint_Backdrop();
    Draw_Panel(2, Panel_Top, 79, Panel_Bottom);
    Write_Centred(Panel_Top + 1, Panel_Colours.fg, Panel_Colours.bg,
                  " Please check these entries before the report is written: ");
    int row = First_Line;
    // Fourteen warnings all fit. With fifteen, 13 are shown and the last line says "... and 2
    // more".
    const int shown = static_cast<int>(warnings.size()) > Most_Lines ? Most_Lines - 1
                                                                      : static_cast<int>(warnings.size());
    for (int i = 0; i < shown; ++i)
        Write_At(4, row++, Panel_Colours.fg, Panel_Colours.bg,
                 warnings[static_cast<size_t>(i)].text.substr(0, 74));
    // (A longer line, a file's reason, is cut at the panel's edge.)
    if (shown < static_cast<int>(warnings.size()))
        Write_At(4, row, Panel_Colours.fg, Panel_Colours.bg,
                 "... and " + std::to_string(warnings.size() - static_cast<size_t>(shown)) +
                     " more");
    Write_Centred(Panel_Bottom - 1, Panel_Colours.fg, Panel_Colours.bg,
                  " <Enter> Write the report   <Esc> Go back ");
}

}  // namespace

bool Entry_Checks_Passed() {
    // The comparison problem is put in front of the other warnings, so it cannot fall among those
    // the panel merely counts.
    std::vector<Entry_Warning> warnings = Entry_Warnings(The_Case(), Today_Day_Number());
    // A previous evaluation named but not read: the report would lack its
    // comparison.
    if (const std::string& problem = The_Case().previous.problem; !problem.empty())
        warnings.insert(warnings.begin(), {std::nullopt, "No comparison: " + problem});
    if (warnings.empty()) return true;
    Cursor_Hide();
    Draw_Warnings(warnings);
    // Other keys are ignored, so a stray one neither starts the report nor drops it.
    for (;;) {
        const Key k = Get_Key();
        if (k == keys::Enter) return true;
        if (k == keys::Esc || k == keys::Right_Button) return false;
    }
}

}  // namespace qm
