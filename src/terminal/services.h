// Screen, keyboard and mouse services.  Every screen of the system draws
// through these operations into the one screen model and reads keys
// through Get_Key; the console backend in use shows the model and
// supplies the keys.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/console_backend.h"
#include "terminal/screen_model.h"
#include "text/exit_cleanup.h"

namespace qm {

// DOS colours, in DOS order.
enum Colour : int {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    Light_Grey = 7,
    Dark_Grey = 8,
    Light_Blue = 9,
    Light_Green = 10,
    Light_Cyan = 11,
    Light_Red = 12,
    Light_Magenta = 13,
    Yellow = 14,
    White = 15,
};

// The backend that shows the screen and supplies keys.  The program uses
// the terminal; tests use the scripted console.
void Use_Console(Console_Backend* backend);
Console_Backend& Console();
Screen_Model& Screen();

// Shows the model now (Get_Key and Pause do this themselves).
void Update_Display();

// Screen.  Coordinates are 1-based (column x, row y); cells outside the
// screen are not written and texts are cut at 80 characters.
void Fill_Area(int x1, int y1, int x2, int y2, int fg, int bg, uint8_t ch);
// The backdrop of every entry screen, question and panel: the whole screen
// filled with character 177 in light grey on black.
void Paint_Backdrop();

// Screen roles: the colour sets and paints that the screens share.
struct Colour_Pair {
    int fg, bg;
};
// Titles, labels and hint lines of the entry screens: yellow on blue.
constexpr int Label_Fg = Yellow, Label_Bg = Blue;
constexpr Colour_Pair Label_Colours{Label_Fg, Label_Bg};
// The full-width lines above and below a title.
constexpr Colour_Pair Rule_Colours{Light_Grey, Blue};
// Message panels: a double frame, text in the label colours.
constexpr Colour_Pair Panel_Colours{Yellow, Blue};
// Question and input boxes, and the answer cells inside them.
constexpr Colour_Pair Prompt_Colours{White, Black};
constexpr Colour_Pair Answer_Colours{Black, Light_Grey};
// The row of the hint line at the foot of an entry screen.
constexpr int Hint_Row = 24;

void Write_Label(int x, int y, std::string_view text);
void Write_Centred_Label(int y, std::string_view text);
// A single line across the screen on row y (fg on blue).
void Draw_Rule(int y, int fg = Rule_Colours.fg);
// A message panel: a filled double frame in the panel colours.
void Draw_Panel(int x1, int y1, int x2, int y2);
void Clear_Area(int x1, int y1, int x2, int y2, int fg, int bg);
void Write_At(int x, int y, int fg, int bg, std::string_view text);
void Write_Centred(int y, int fg, int bg, std::string_view text);
void Write_Between(int x1, int x2, int y, int fg, int bg, std::string_view text);
void Draw_Box(int x1, int y1, int x2, int y2, int fg, int bg, int style);
void Draw_Filled_Box(int x1, int y1, int x2, int y2, int fg, int bg, int style);
void Draw_HLine(int x1, int x2, int y, int fg, int bg, int style);
void Draw_VLine(int x, int y1, int y2, int fg, int bg, int style);

struct Area_Buffer {
    int x1 = 1, y1 = 1, x2 = 0, y2 = 0;
    std::vector<Cell> cells;
};
void Save_Area(int x1, int y1, int x2, int y2, Area_Buffer& buffer);
void Restore_Area(const Area_Buffer& buffer);

bool Colour_Display();
void Goto_XY(int x, int y);
void Cursor_Normal();
void Cursor_Block();
void Cursor_Half();
void Cursor_Hide();
// The cursor of a text being typed: the underline while inserting, the
// block while overwriting (form fields and the notepads alike).
void Show_Typing_Mode(bool insert);
void Show_Wait_Panel(std::string_view text);

// Keyboard and mouse.
Key Get_Key();
// A key when one comes within wait_ms, the screen shown first: for a
// screen that waits on something else as well.
std::optional<Key> Poll_Key(int wait_ms);
// Where the pointer stood when the last mouse button was pressed, when the
// console knows it.
std::optional<Screen_Cell> Pointer_Position();
void Pause(int ms);
Key Prompt_Line(int x, int y, int fg, int bg, std::string_view text);
void Sound(int hz, int ms);
void Error_Beep();
void Flush_Keyboard();
// The mouse's horizontal movement threshold in columns (the pointer is not
// tracked on a terminal; the value is kept for the menu engine).
void Set_Mouse_Threshold(int columns);
int Mouse_Threshold();

void Ask_Yes_No(int x, int y, std::string_view prompt, int box_style, bool& answer);
// The same question that Esc (and the right button) leaves unanswered:
// nothing then, else the answer; it starts showing answer.
std::optional<bool> Ask_Yes_No_Or_Esc(int x, int y, std::string_view prompt, int box_style,
                                      bool answer);
// A one-line input: a box from (x, y - 1) holding the prompt and width
// cells for the text, edited by the keys of Line_Editor (overwriting at
// first, Ins switches; typing past the width is refused with a tone).
// Enter and the left button take the text; the right button leaves it as
// it was.  Returns how the input ended.
enum class Line_End { Accepted, Cancelled, Command };
Line_End Read_Line(int x, int y, int width, std::string_view prompt, int box_style,
                   std::string& text);
// What Tab does in a one-line input: given the text, the cursor position
// and how many Tabs in a row were pressed (1, 2, ...), the handler returns
// the new text and cursor, or nothing to leave them (it may sound a tone
// or paint elsewhere on the screen itself).
struct Line_Edit {
    std::string text;
    int cursor = 0;
};
using Tab_Handler = std::optional<Line_Edit> (*)(const std::string& text, int cursor, int tabs);
struct Line_Options {
    Tab_Handler on_tab = nullptr;
    // The right button leaves with an empty text instead of the text the
    // line started with: for a line that starts filled in, so that leaving
    // it still means "nothing".
    bool cancel_empties = false;
    // Esc leaves the line as the right button does.
    bool esc_cancels = false;
    // A key that ends the line for the caller to act on (Command), the
    // text kept as typed; none when its code is 0.
    Key command_key{};
};
Line_End Read_Line(int x, int y, int width, std::string_view prompt, int box_style,
                   std::string& text, const Line_Options& options);
void Read_Line_Upper(int x, int y, int width, std::string_view prompt, int box_style,
                     std::string& text);

// What the program keeps of an open screen while keys are awaited: idle
// runs when input has rested Idle_Ms after a key, and after every
// Idle_Key_Count keys; ending runs once on the main thread before the
// program ends on a hang-up, SIGTERM or SIGINT (their handlers only ask for
// the end) or on a lost terminal.  Either may be null.
struct Input_Watch {
    void (*idle)() = nullptr;
    void (*ending)() = nullptr;
};
constexpr int Idle_Ms = 2000;
constexpr int Idle_Key_Count = 200;
void Set_Input_Watch(const Input_Watch& watch);
// Ends the program with the exit code after the ending watch has run:
// cleanups, the display restored.  A fatal handler (tests) sees it first.
[[noreturn]] void End_Program(int code);

// The hot letter of a menu title or menu entry: the index of its first
// character in A..Z, npos when it has none.  (A check-list item's hot
// letter is its first character, and only when that is a capital.)
size_t Hot_Letter_Index(std::string_view text);

// Ends the program: the display is restored, the message (if any) goes to
// standard output and the process exits with the code.  Tests replace the
// handler so that a fatal exit can be observed.
using Fatal_Handler = std::function<void(int code, const std::string& message)>;
void Set_Fatal_Handler(Fatal_Handler handler);
[[noreturn]] void Fatal_Exit(int code, const std::string& message);

}  // namespace qm
