// Start-up, the main screen and the main loop.
#pragma once

#include <string_view>

#include "shell/menu.h"

namespace qm {

// The fixed menu of the main screen.
Menu_Definition Main_Menu_Definition();
// Paints the main screen behind the menu.
void Paint_Main_Screen();
// A message for the main screen's keys row ("Saved to NAME"), shown the
// next time the screen is painted, in place of the keys, once.
void Show_Status(std::string_view text);
// Gives the menu engine the main screen's settings and colours.
void Use_Main_Menu_Settings();
// Title screen with its pause.
void Show_Title_Screen();
// Start-up, then the loop until the user quits; the console must be in use.
void Run_Quillmark();

}  // namespace qm
