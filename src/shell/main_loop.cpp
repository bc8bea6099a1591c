/*
 * Runs the interactive session from start-up to quit. Each round of the loop builds the menu
 * afresh, paints the screen behind it, waits for a pick and hands that pair to Run_Command. The
 * shared menu state carries the last picks into the next round and holds the flag that ends the
 * loop. A status text waits in g_status until the next paint shows and clears it.
 */
#include "shell/main_loop.h"

#include <string>
#include <string_view>

#include "case/case_record.h"
#include "shell/recovery.h"
#include "storage/autosave.h"
#include "shell/case_commands.h"
#include "shell/commands.h"
#include "shell/defined_menu.h"
#include "terminal/services.h"

namespace qm {

namespace {

constexpr std::string_view Keys_Line =
    "  Keys : <Enter>, <Arrows>, <Esc>, <Left/Right Mouse Button>, <Capital Letter>  ";

std::string g_status;  // for the next main screen's keys row

void Start_Up() {
    Reset_Menu_Settings();
    g_status.clear();
    Menu_State& state = The_Menu_State();
    state = Menu_State{};
    // The reset has to precede Apply_Start_Case, so that the case named on the command line is put
    // into a fresh record.
    Reset_Case();
    Apply_Start_Case();
    Show_Title_Screen();
    Offer_Recovery();
    // The tests defined by files are read here, after the title screen.
    Tell_Refused_Definitions();
    Warn_Of_Undefined_Tests();
    Flush_Keyboard();
}

}  // namespace

Menu_Definition Main_Menu_Definition() {
    Menu_Definition d;
    size_t i = 0;
    // The tests defined by files have their rows after the built-in ones.
    for (std::string& text : Main_Menu_Texts(The_Catalogue())) d[i++] = std::move(text);
    // Two backslashes: the end marker without which the menu engine stops with an error.
    d[i] = "\\\\";
    return d;
}

void Paint_Main_Screen() {
    Cursor_Hide();
    Paint_Backdrop();
    Write_Centred(1, White, Blue, " QUILLMARK ");
    Draw_Rule(23);
    // A fault of the autosave is told once, as the status.
    if (const std::string notice = Autosave_Notice(); !notice.empty()) Show_Status(notice);
    if (g_status.empty()) {
        Write_At(1, 24, White, Blue, Keys_Line);
    } else {
        Clear_Area(1, 24, Screen_Cols, 24, White, Blue);
        Write_Centred(24, White, Blue, g_status);
        g_status.clear();
    }
    Draw_Rule(25);
}

void Show_Status(std::string_view text) {
    // Two blanks on each side take four columns, so a longer text is cut to keep the whole within
    // one row.
    g_status = "  " + std::string(text.substr(0, Screen_Cols - 4)) + "  ";
}

// The menu engine reads one shared settings object, so these are set again before each main menu;
// fields not named here keep their values.
void Use_Main_Menu_Settings() {
    Menu_Settings& s = The_Menu_Settings();
    const int bg = Colour_Display() ? Blue : Black;
    s.text_fg = Yellow;
    s.text_bg = bg;
    s.hot_fg = White;
    s.hot_bg = bg;
    s.frame_style = 1;
    s.left_column = 1;
    s.bar_row = 2;
    s.gap = 1;
    s.esc_closes_all = false;
}

void Show_Title_Screen() {
    Cursor_Hide();
    Fill_Area(1, 1, 80, 25, White, Black, 177);
    Draw_Filled_Box(16, 6, 64, 17, White, Blue, 2);
    Write_Between(16, 64, 8, White, Blue, " >> Quillmark Report Writer <<");
    Write_Between(16, 64, 9, White, Blue, " * Version 2.3 * ");
    Pause(4000);
    Cursor_Normal();
}

void Run_Quillmark() {
    Start_Up();
    Menu_State& state = The_Menu_State();
    while (!state.quit_request) {
        const Menu_Definition menu = Main_Menu_Definition();
        Use_Main_Menu_Settings();
        Paint_Main_Screen();
        // The picks go in as the starting place and come back as the choice.
        Pull_Down_Menu(menu, state.main_pick, state.sub_pick);
        Cursor_Normal();
        Run_Command(state.main_pick, state.sub_pick);
    }
    Clear_Area(1, 1, 80, 25, Light_Grey, Black);
    Update_Display();
}

}  // namespace qm
