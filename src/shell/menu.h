// The pull-down menu engine: a menu bar whose picks open lists of sub
// picks, defined by up to 60 text lines.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "terminal/keys.h"

namespace qm {

constexpr int Menu_Definition_Lines = 160;
// The most sub picks a main pick's list holds (the list then ends on row
// 23 under a bar on rows 2 to 4).
constexpr int Menu_Sub_Pick_Limit = 18;
constexpr int Menu_Line_Length = 30;
// Lines beginning with a backslash start a main pick, other lines are its
// sub picks, empty lines are skipped and "\\" ends the definition.
using Menu_Definition = std::array<std::string, Menu_Definition_Lines>;

struct Menu_Settings {
    int left_column = 1;
    int bar_row = 1;
    int frame_style = 1;  // 1 single line, 2 double line, other: no frame
    int gap = 2;
    uint8_t marker_left = 16;
    uint8_t marker_right = 17;
    bool esc_allowed = true;
    bool restore_screen = true;
    bool esc_closes_all = true;
    // Colours: text, hot letters, frame and the current title / sub pick.
    int text_fg = 14, text_bg = 1;
    int hot_fg = 5, hot_bg = 1;
    int frame_fg = 15;
    int current_fg = 0, current_bg = 7;
    // Sees every key first; may replace it (a zero key is ignored).
    std::function<Key(Key)> key_hook;
};

// The engine's settings; Reset_Menu_Settings puts back the defaults for
// the kind of display in use.
Menu_Settings& The_Menu_Settings();
void Reset_Menu_Settings();

// Runs the menu.  main_pick and sub_pick (1-based) give where it opens and
// return the choice; main_pick 0 on return means the user left with Esc or
// the right button.  A faulty definition ends the program with code 12.
void Pull_Down_Menu(const Menu_Definition& definition, int& main_pick, int& sub_pick);

}  // namespace qm
