// What the main menu runs: the menu state that commands may change and the
// one table from (main pick, sub pick) to command.
#pragma once

#include <span>

namespace qm {

struct Menu_State {
    int main_pick = 1;
    int sub_pick = 1;
    bool quit_request = false;
};
Menu_State& The_Menu_State();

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
