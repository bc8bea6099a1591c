// Test support: where a sub pick of the main menu stands, counted from the
// menu's table, so that tests need not change when a list gains a line.
#pragma once

#include <string_view>

#include "shell/commands.h"

namespace qm::test {

// The sub pick (from 1) of the row with the text in the main pick's list;
// 0 when there is none.
inline int Sub_Pick_Of(int main_pick, std::string_view text) {
    int sub = 0;
    for (const Menu_Row& row : Main_Menu_Rows()) {
        if (row.main_pick != main_pick || row.text.starts_with('\\')) continue;
        ++sub;
        if (row.text == text) return sub;
    }
    return 0;
}

inline int Files_Quit_Sub_Pick() {
    return Sub_Pick_Of(7, " Quit            ");
}

}  // namespace qm::test
