#include "shell/main_loop.h"

#include <string_view>

#include "case/case_record.h"
#include "shell/commands.h"
#include "shell/screen/services.h"

namespace qm {

namespace {

// The main menu, in slot order; the texts set the widths of the bar and
// of the pull-downs.
constexpr std::string_view Main_Menu[] = {
    "\\ STUDENT ",
    " Personal Data              ",
    " Reason for Referral        ",
    " Background Information NP  ",
    " previous Assessment NP     ",
    " Observations of Behavior NP",
    "\\ INTELLIGENCE ",
    "  Wisc-III     ",
    "  wAis-R       ",
    "  wPpsi-R      ",
    "  wIsc-R       ",
    "  Sb:fe        ",
    "  DAS: Sch-Age ",
    "  McCarthy     ",
    "  kBit         ",
    "  dTla-2       ",
    "  K-ABC        ",
    "  Leiter       ",
    "  Cognitive NP ",
    "\\ ACHIEVE ",
    "  Wrat           ",
    "  wRat-R         ",
    "  Piat-R         ",
    "  Ktea-B         ",
    "  kTea-C         ",
    "  wJta-R         ",
    "  Dab            ",
    "  wrMt-R         ",
    "  Towl           ",
    "  tOrc           ",
    "  ppVt-R         ",
    "  kEyMath-R      ",
    "  Achievement NP ",
    "\\ BEHAVIOR ",
    " Checklists (9) ",
    " Vineland       ",
    " SIB            ",
    " BES-2   (3)    ",
    " Alpern-Boll    ",
    " DevA_Rs        ",
    " RISA           ",
    " Behavior NP ",
    "\\ MOTOR ",
    " Bgt      ",
    " Vmi-3R   ",
    " Motor NP ",
    "\\ UTIL & SUMM ",
    " Summary NP (Notepad)  ",
    " Recommedations        ",
    " Print All Recs        ",
    " print a DOS Text File ",
    " prInt Prereferrals    ",
    " List All Files        ",
    "\\ FILES ",
    " Write Report    ",
    " Quit            ",
    "\\\\",
};

constexpr std::string_view Keys_Line =
    "  Keys : <Enter>, <Arrows>, <Esc>, <Left/Right Mouse Button>, <Capital Letter>  ";

void Start_Up() {
    Reset_Menu_Settings();
    Menu_State& state = The_Menu_State();
    state = Menu_State{};
    Reset_Case();
    Show_Title_Screen();
    Flush_Keyboard();
}

}  // namespace

Menu_Definition Main_Menu_Definition() {
    Menu_Definition d;
    size_t i = 0;
    for (std::string_view line : Main_Menu) d[i++] = std::string(line);
    return d;
}

void Paint_Main_Screen() {
    Cursor_Hide();
    Fill_Area(1, 1, 80, 25, Light_Grey, Black, 177);
    Write_Centred(1, White, Blue, " QUILLMARK ");
    Draw_HLine(1, 80, 23, Light_Grey, Blue, 1);
    Write_At(1, 24, White, Blue, Keys_Line);
    Draw_HLine(1, 80, 25, Light_Grey, Blue, 1);
}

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
        Pull_Down_Menu(menu, state.main_pick, state.sub_pick);
        Cursor_Normal();
        Run_Command(state.main_pick, state.sub_pick);
    }
    Clear_Area(1, 1, 80, 25, Light_Grey, Black);
    Update_Display();
}

}  // namespace qm
