/*
 * Looks up the warnings about the case and shows the first of them, centred, on the message row.
 * Between calls it keeps the row's former content and whether a warning covers it, so that
 * Show_Entry_Warnings can put the row back; End_Entry_Warnings has to follow when the form's
 * screen goes.
 */
#include "entry/entry_warnings.h"

#include <algorithm>

#include "case/dates.h"
#include "case/entry_checks.h"
#include "terminal/services.h"

namespace qm {

namespace {

// The message row and its colours (the field engine's error messages).
constexpr int Warning_Row = 24;
constexpr Colour_Pair Warning_Colours{Yellow, Red};

struct Shown_Warning {
    bool shown = false;
    Area_Buffer saved;
};
Shown_Warning g_shown;

std::string Centred(const std::string& text) {
    std::string line(Screen_Cols, ' ');
    const size_t length = std::min(text.size(), line.size());
    const size_t start = (line.size() - length) / 2;
    line.replace(start, length, text.substr(0, length));
    return line;
}

}  // namespace

Day_Number Today_Day_Number() {
    const Civil_Date today = Console().Today();
    return Day_Number_Of(today.year, today.month, today.day).value_or(0);
}

void Show_Entry_Warnings(std::optional<Flag> test) {
    const std::vector<Entry_Warning> warnings =
        Entry_Warnings_About(The_Case(), Today_Day_Number(), test);
    if (warnings.empty()) {
        if (g_shown.shown) Restore_Area(g_shown.saved);
        g_shown.shown = false;
        return;
    }
    // Saved only for the first of successive warnings; a second save would keep the earlier
    // warning as the row to put back.
    if (!g_shown.shown) Save_Area(1, Warning_Row, Screen_Cols, Warning_Row, g_shown.saved);
    g_shown.shown = true;
    Write_At(1, Warning_Row, Warning_Colours.fg, Warning_Colours.bg, Centred(warnings.front().text));
}

void End_Entry_Warnings() {
    g_shown.shown = false;
}

}  // namespace qm
