// What the main menu runs: the menu state that commands may change and the
// one table of the main menu, {main pick, text, command}, from which both
// the menu definition and the dispatch are made.
#pragma once

#include <span>
#include <string_view>

namespace qm {

struct Menu_State {
    int main_pick = 1;
    int sub_pick = 1;
    bool quit_request = false;
};
Menu_State& The_Menu_State();

struct Menu_Row {
    int main_pick;
    std::string_view text;  // a main pick's title starts with "\\"
    void (*run)();          // nullptr for a title
};
// The main menu's rows in slot order, without the end marker.
std::span<const Menu_Row> Main_Menu_Rows();

struct Command_Entry {
    int main_pick;
    int sub_pick;
    void (*run)();
};

// Every command of the menu.  A pair that is not listed runs nothing.
std::span<const Command_Entry> Command_Table();
// Runs the command of the pair, if any.
void Run_Command(int main_pick, int sub_pick);

}  // namespace qm
