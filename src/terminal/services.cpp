/*
 * Draws text, boxes and input dialogs into one shared in-memory screen and reads the user's keys.
 * Drawing calls only change cells; nothing reaches the backend until Update_Display presents the
 * model, which the key-reading calls do before they wait. The yes/no and line dialogs draw a box,
 * loop on Get_Key and leave their box in the model when they return. Use_Console must come before
 * anything that presents, reads or sounds, because Console throws without a backend. Both ways of
 * ending the program call the fatal handler, then the exit cleanups, then the backend's Shutdown.
 */
#include "terminal/services.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "terminal/line_editor.h"

namespace qm {

namespace {

Console_Backend* g_backend = nullptr;
Screen_Model g_screen;
int g_mouse_threshold = 4;
Fatal_Handler g_fatal_handler;
// Where the pointer stood at the last mouse button pressed.
std::optional<Screen_Cell> g_pointer;

constexpr size_t Max_Text = Screen_Cols;

// Drops a cell outside the screen, so callers may pass boxes and texts that hang over an edge
// without checking them first.
void Put(int x, int y, uint8_t ch, uint8_t attr) {
    if (Screen_Model::Inside(x, y)) g_screen.At(x, y) = Cell{ch, attr};
}

struct Box_Chars {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// A style outside 0 to 4 is itself the character of the whole frame: 42 draws a box of asterisks.
// Only the low byte of the number counts.
Box_Chars Box_Style(int style) {
    switch (style) {
        case 0:
            return {' ', ' ', ' ', ' ', ' ', ' '};
        case 1:
            return {218, 191, 192, 217, 196, 179};
        case 2:
            return {201, 187, 200, 188, 205, 186};
        case 3:
            return {214, 183, 211, 189, 196, 186};
        case 4:
            return {213, 184, 212, 190, 205, 179};
        default: {
            auto c = static_cast<uint8_t>(style);
            return {c, c, c, c, c, c};
        }
    }
}

// The flag tells vertical from horizontal lines, which differ for styles 3 and 4. Style 3 gives
// 196 across and 186 down, the same characters Box_Style uses, so a rule matches a box of its own
// style.
uint8_t Line_Char(int style, uint8_t single, uint8_t dbl, bool single_styles_34_swapped) {
    // Horizontal lines: single for 1, 3, 6, 8 and double for 2, 4, 7, 9;
    // vertical lines: single for 1, 4, 6, 8 and double for 2, 3, 7, 9.
    switch (style) {
        case 0:
            return ' ';
        case 1:
        case 6:
        case 8:
            return single;
        case 2:
        case 7:
        case 9:
            return dbl;
        case 3:
            return single_styles_34_swapped ? dbl : single;
        case 4:
            return single_styles_34_swapped ? single : dbl;
        default:
            return static_cast<uint8_t>(style);
    }
}

// The input box shared by Ask_Yes_No and Read_Line: a filled box from
// (x, y - 1) to the cell after the field, the prompt at (x + 1, y).
void Draw_Prompt_Box(int x, int y, std::string_view prompt, int field_width, int box_style) {
    // With x 10, a prompt of 5 characters and a field of 8, the prompt takes columns 11 to 15, the
    // field 16 to 23 and the right frame 24. The callers compute the field's first column as x + 1
    // + prompt length, so the two sums must change together.
    int right = x + static_cast<int>(prompt.size()) + field_width + 1;
    Draw_Filled_Box(x, y - 1, right, y + 1, Prompt_Colours.fg, Prompt_Colours.bg, box_style);
    Write_At(x + 1, y, Prompt_Colours.fg, Prompt_Colours.bg, prompt);
}

void Line_Tone() {
    Sound(500, 50);
}

Line_End Read_Line_Impl(int x, int y, int width, std::string_view prompt, int box_style,
                        std::string& text, bool upper, const Line_Options& options = {}) {
    // The cursor belongs to the caller's screen; its place and shape are put back after the loop,
    // whether the line was accepted or cancelled.
    const int saved_x = g_screen.cursor_x, saved_y = g_screen.cursor_y;
    const Cursor_Shape saved_shape = g_screen.cursor_shape;
    width = std::clamp(width, 1, Screen_Cols);
    Line_Rules rules{
        .keys = {{keys::Enter, Line_Action::Accept},
                 {keys::Left_Button, Line_Action::Accept},
                 {keys::Right_Button, Line_Action::Cancel},
                 {keys::Esc, options.esc_cancels ? Line_Action::Cancel : Line_Action::Ignore},
                 {keys::Ins, Line_Action::Toggle_Insert},
                 {keys::Tab, options.on_tab ? Line_Action::Complete : Line_Action::Ignore}},
        .upper = upper,
        .tone = Line_Tone,
    };
    if (options.command_key.code != 0)
        rules.keys.insert(rules.keys.begin(), {options.command_key, Line_Action::Command});
    Line_Editor line(rules, text, width);
    Draw_Prompt_Box(x, y, prompt, width, box_style);
    const int field_x = x + 1 + static_cast<int>(prompt.size());
    int tabs = 0;  // Tabs pressed in a row
    Line_End end = Line_End::Accepted;
    for (;;) {
        line.Draw(field_x, y, width, Answer_Colours.fg, Answer_Colours.bg, 250);
        const Key k = Get_Key();
        // Any other key restarts the count: Tab, Tab, a letter, Tab gives 1, 2, 0, 1.
        tabs = k == keys::Tab ? tabs + 1 : 0;
        const Line_Editor::Step step = line.Handle_Key(k);
        // Tab is bound to Complete only when on_tab is set, which is what makes the call through
        // that pointer valid. A handler that returns nothing leaves the line as it is.
        if (step == Line_Editor::Step::Complete) {
            if (auto edit = options.on_tab(line.Text(), line.Cursor(), tabs)) {
                if (static_cast<int>(edit->text.size()) > width)
                    Line_Tone();  // the completed name would not fit
                else
                    line.Set(std::move(edit->text), edit->cursor);
            }
        } else if (step == Line_Editor::Step::Accepted || step == Line_Editor::Step::Command) {
            // The caller's text is replaced only here, when the line ends by accepting or by the
            // command key; a cancelled line at most empties it.
            text = line.Text();
            end = step == Line_Editor::Step::Command ? Line_End::Command : Line_End::Accepted;
            break;
        } else if (step == Line_Editor::Step::Cancelled) {
            if (options.cancel_empties) text.clear();
            end = Line_End::Cancelled;
            break;
        }
    }
    g_screen.cursor_x = saved_x;
    g_screen.cursor_y = saved_y;
    g_screen.cursor_shape = saved_shape;
    return end;
}

}  // namespace

// The extended code is 128 plus the letter's scan code, in either case: 'q' becomes 'Q', index 16,
// scan code 16, so 144. A character that is no letter gives a default Key.
Key Alt_Letter(char letter) {
    // Scan codes of the letter keys on the PC keyboard, A..Z.
    static constexpr uint8_t scan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return Key{};
    return Extended_Key(static_cast<uint8_t>(128 + scan[letter - 'A']));
}

// Keeps the bare pointer and never deletes it, so the backend must outlive its use here. With
// null, Console throws, while the two ending functions just skip the shutdown.
void Use_Console(Console_Backend* backend) {
    g_backend = backend;
}

Console_Backend& Console() {
    if (!g_backend) throw std::logic_error("no console backend in use");
    return *g_backend;
}

Screen_Model& Screen() {
    return g_screen;
}

void Update_Display() {
    Console().Present(g_screen);
}

void Fill_Area(int x1, int y1, int x2, int y2, int fg, int bg, uint8_t ch) {
    const uint8_t attr = Make_Attr(fg, bg);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) Put(x, y, ch, attr);
}

void Clear_Area(int x1, int y1, int x2, int y2, int fg, int bg) {
    Fill_Area(x1, y1, x2, y2, fg, bg, ' ');
}

void Write_At(int x, int y, int fg, int bg, std::string_view text) {
    text = text.substr(0, std::min(text.size(), Max_Text));
    const uint8_t attr = Make_Attr(fg, bg);
    for (size_t i = 0; i < text.size(); ++i)
        Put(x + static_cast<int>(i), y, static_cast<uint8_t>(text[i]), attr);
}

void Write_Centred(int y, int fg, int bg, std::string_view text) {
    text = text.substr(0, std::min(text.size(), Max_Text));
    Write_At(40 - static_cast<int>(text.size()) / 2, y, fg, bg, text);
}

void Write_Between(int x1, int x2, int y, int fg, int bg, std::string_view text) {
    text = text.substr(0, std::min(text.size(), Max_Text));
    const int width = x2 - x1 + 1;
    const int length = static_cast<int>(text.size());
    // For columns 10 to 20 and a text of 4, the width is 11 and the start 10 + 7 / 2 = 13, the odd
    // spare column falling to the right. A text as wide as the span or wider starts at x1 and may
    // run past x2.
    Write_At(length < width ? x1 + (width - length) / 2 : x1, y, fg, bg, text);
}

void Draw_Box(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
    const Box_Chars b = Box_Style(style);
    const uint8_t attr = Make_Attr(fg, bg);
    for (int x = x1 + 1; x < x2; ++x) {
        Put(x, y1, b.horizontal, attr);
        Put(x, y2, b.horizontal, attr);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        Put(x1, y, b.vertical, attr);
        Put(x2, y, b.vertical, attr);
    }
    Put(x1, y1, b.top_left, attr);
    Put(x2, y1, b.top_right, attr);
    Put(x1, y2, b.bottom_left, attr);
    Put(x2, y2, b.bottom_right, attr);
}

void Draw_Filled_Box(int x1, int y1, int x2, int y2, int fg, int bg, int style) {
    Draw_Box(x1, y1, x2, y2, fg, bg, style);
    Clear_Area(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fg, bg);
}

void Draw_HLine(int x1, int x2, int y, int fg, int bg, int style) {
    Fill_Area(x1, y, x2, y, fg, bg, Line_Char(style, 196, 205, false));
}

void Draw_VLine(int x, int y1, int y2, int fg, int bg, int style) {
    Fill_Area(x, y1, x, y2, fg, bg, Line_Char(style, 179, 186, true));
}

// Cells off the screen are stored as default cells rather than skipped, so that the buffer holds
// one entry for each position, row by row. Restore_Area walks the same order and relies on that to
// put each cell back in its place.
void Save_Area(int x1, int y1, int x2, int y2, Area_Buffer& buffer) {
    buffer.x1 = x1;
    buffer.y1 = y1;
    buffer.x2 = x2;
    buffer.y2 = y2;
    buffer.cells.clear();
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            buffer.cells.push_back(Screen_Model::Inside(x, y) ? g_screen.At(x, y) : Cell{});
}

// A buffer that was never filled has y2 below y1, so restoring it changes nothing.
void Restore_Area(const Area_Buffer& buffer) {
    size_t i = 0;
    for (int y = buffer.y1; y <= buffer.y2; ++y)
        for (int x = buffer.x1; x <= buffer.x2 && i < buffer.cells.size(); ++x, ++i)
            if (Screen_Model::Inside(x, y)) g_screen.At(x, y) = buffer.cells[i];
}

bool Colour_Display() {
    return Console().Colour();
}

// A position off the screen is moved to the nearest edge, unlike cells, which are dropped there.
void Goto_XY(int x, int y) {
    g_screen.cursor_x = std::clamp(x, 1, Screen_Cols);
    g_screen.cursor_y = std::clamp(y, 1, Screen_Rows);
}

void Cursor_Normal() {
    g_screen.cursor_shape = Cursor_Shape::Normal;
}
void Cursor_Block() {
    g_screen.cursor_shape = Cursor_Shape::Block;
}
void Cursor_Half() {
    g_screen.cursor_shape = Cursor_Shape::Half;
}
void Cursor_Hide() {
    g_screen.cursor_shape = Cursor_Shape::Hidden;
}
void Show_Typing_Mode(bool insert) {
    if (insert)
        Cursor_Normal();
    else
        Cursor_Block();
}

void Paint_Backdrop() {
    Fill_Area(1, 1, Screen_Cols, Screen_Rows, Light_Grey, Black, 177);
}

void Write_Label(int x, int y, std::string_view text) {
    Write_At(x, y, Label_Colours.fg, Label_Colours.bg, text);
}

void Write_Centred_Label(int y, std::string_view text) {
    Write_Centred(y, Label_Colours.fg, Label_Colours.bg, text);
}

void Draw_Rule(int y, int fg) {
    Draw_HLine(1, Screen_Cols, y, fg, Rule_Colours.bg, 1);
}

void Draw_Panel(int x1, int y1, int x2, int y2) {
    Draw_Filled_Box(x1, y1, x2, y2, Panel_Colours.fg, Panel_Colours.bg, 2);
}

void Show_Wait_Panel(std::string_view text) {
    Clear_Area(1, 1, Screen_Cols, Screen_Rows, Light_Grey, Black);
    Cursor_Hide();
    Paint_Backdrop();
    Draw_Panel(10, 8, 70, 14);
    Write_Centred(11, Panel_Colours.fg, Panel_Colours.bg,
                  text.substr(0, std::min<size_t>(text.size(), 70)));
    Update_Display();
    // Changes the model only: the panel was presented with the cursor hidden, and the normal
    // cursor shows at the next update.
    Cursor_Normal();
}

namespace {

Input_Watch g_input_watch;
// Keys taken since the idle watch last ran.
int g_keys_since_idle = 0;

void Run_Idle_Watch() {
    // Cleared before the callback and even when there is none, so the count starts afresh
    // whichever way the watch was reached.
    g_keys_since_idle = 0;
    if (g_input_watch.idle) g_input_watch.idle();
}

}  // namespace

void Set_Input_Watch(const Input_Watch& watch) {
    g_input_watch = watch;
    g_keys_since_idle = 0;
}

// Unlike Fatal_Exit, this runs the ending watch first. The flag is set before that call and never
// reset, so a nested or later End_Program skips the watch and goes on to the exit.
void End_Program(int code) {
    static bool ending = false;
    if (!ending) {
        ending = true;
        if (g_input_watch.ending) g_input_watch.ending();
    }
    // A handler that throws leaves the function here, and the cleanups and the exit do not happen.
    if (g_fatal_handler) g_fatal_handler(code, "");
    Run_Exit_Cleanups();
    if (g_backend) g_backend->Shutdown();
    // _Exit runs no atexit handlers and no static destructors, so whatever must be undone has to
    // be done above.
    std::_Exit(code);
}

Key Get_Key() {
    Update_Display();
    for (;;) {
        // The wait has a time limit only while a key has been taken since the idle watch last ran.
        // After one key and 2000 ms of rest the watch runs, the count is 0 and the next wait is
        // endless, so a long rest runs it once and not every two seconds.
        const bool watching = g_input_watch.idle && g_keys_since_idle > 0;
        if (auto k = Console().Wait_Key(watching ? Idle_Ms : -1)) {
            // Cells count from 1, so a press with a 0 coordinate carries no position and the last
            // known one stays.
            if ((*k == keys::Left_Button || *k == keys::Right_Button) && k->x > 0 && k->y > 0)
                g_pointer = Screen_Cell{k->x, k->y};
            // The watch runs before the key is returned, so it sees the screen's state without
            // that key's effect.
            if (++g_keys_since_idle >= Idle_Key_Count) Run_Idle_Watch();
            return *k;
        }
        if (watching) Run_Idle_Watch();
    }
}

std::optional<Key> Poll_Key(int wait_ms) {
    Update_Display();
    // A negative wait becomes 0, since a negative time means waiting without end. Keys taken here
    // do not count towards the idle watch and do not move the pointer position.
    return Console().Wait_Key(std::max(wait_ms, 0));
}

std::optional<Screen_Cell> Pointer_Position() {
    return g_pointer;
}

void Pause(int ms) {
    // The wait is one step of 100 shorter than asked: 500 waits 400, 250 waits 100. Anything under
    // 200 returns at once, without even showing the screen.
    const int steps = ms / 100 - 1;
    if (steps <= 0) return;
    Update_Display();
    (void)Console().Wait_Key(steps * 100);  // a key ends the pause and is consumed
}

Key Prompt_Line(int x, int y, int fg, int bg, std::string_view text) {
    Area_Buffer saved;
    // The saved strip is exactly as wide as the text; an empty text gives an end column before x
    // and saves nothing. The restored cells show at the next update.
    Save_Area(x, y, x + static_cast<int>(text.size()) - 1, y, saved);
    Write_At(x, y, fg, bg, text);
    Key k = Get_Key();
    Restore_Area(saved);
    return k;
}

void Sound(int hz, int ms) {
    Console().Tone(hz, ms);
}

void Error_Beep() {
    Sound(800, 150);
    Sound(600, 100);
}

void Flush_Keyboard() {
    Console().Flush_Input();
}

void Set_Mouse_Threshold(int columns) {
    g_mouse_threshold = columns;
}
int Mouse_Threshold() {
    return g_mouse_threshold;
}

namespace {

// The Y-or-N answer cell after the prompt; nothing when Esc (if it may
// cancel) or the right button leaves it.
std::optional<bool> Yes_No_Answer(int x, int y, std::string_view prompt, int box_style,
                                  bool answer, bool esc_cancels) {
    Draw_Prompt_Box(x, y, prompt, 1, box_style);
    const int field_x = x + 1 + static_cast<int>(prompt.size());
    uint8_t shown = answer ? 'Y' : 'N';
    for (;;) {
        Put(field_x, y, shown, Make_Attr(Answer_Colours.fg, Answer_Colours.bg));
        Goto_XY(field_x, y);
        Key k = Get_Key();
        // A letter answers at once, without Enter, and is put in the cell first so that the box
        // still in the model shows the answer given.
        if (!k.extended && (k.code == 'Y' || k.code == 'y' || k.code == 'N' || k.code == 'n')) {
            shown = (k.code == 'Y' || k.code == 'y') ? 'Y' : 'N';
            Put(field_x, y, shown, Make_Attr(Answer_Colours.fg, Answer_Colours.bg));
            return shown == 'Y';
        }
        // Enter takes what the cell shows, so after Del has blanked it the answer is no, even if
        // the question started at yes.
        if (k == keys::Enter || k == keys::Left_Button) return shown == 'Y';
        if (k == keys::Right_Button || (esc_cancels && k == keys::Esc)) return std::nullopt;
        if (k == keys::Del || k == keys::Alt_D) {
            shown = ' ';
            continue;
        }
        if (!k.extended && k.code < 32) continue;  // Esc and other control keys
        // Reached by other printable characters and by extended keys not matched above; the loop
        // then asks again with the cell unchanged.
        Sound(500, 50);
    }
}

}  // namespace

void Ask_Yes_No(int x, int y, std::string_view prompt, int box_style, bool& answer) {
    // Esc is passed as not cancelling, so it is ignored without a tone. The right button still
    // leaves the question, and answer then keeps its value.
    if (const auto given = Yes_No_Answer(x, y, prompt, box_style, answer, false)) answer = *given;
}

std::optional<bool> Ask_Yes_No_Or_Esc(int x, int y, std::string_view prompt, int box_style,
                                      bool answer) {
    return Yes_No_Answer(x, y, prompt, box_style, answer, true);
}

Line_End Read_Line(int x, int y, int width, std::string_view prompt, int box_style,
                   std::string& text) {
    return Read_Line_Impl(x, y, width, prompt, box_style, text, false);
}

Line_End Read_Line(int x, int y, int width, std::string_view prompt, int box_style,
                   std::string& text, const Line_Options& options) {
    return Read_Line_Impl(x, y, width, prompt, box_style, text, false, options);
}

void Read_Line_Upper(int x, int y, int width, std::string_view prompt, int box_style,
                     std::string& text) {
    (void)Read_Line_Impl(x, y, width, prompt, box_style, text, true);
}

size_t Hot_Letter_Index(std::string_view text) {
    // Looks at A to Z only, so "save As" gives 5 and a text all in small letters gives npos.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') return i;
    return std::string_view::npos;
}

void Set_Fatal_Handler(Fatal_Handler handler) {
    g_fatal_handler = std::move(handler);
}

void Fatal_Exit(int code, const std::string& message) {
    if (g_fatal_handler) g_fatal_handler(code, message);
    // The default, and what follows a handler that returns: restore the
    // display, report, end.
    Run_Exit_Cleanups();
    // Shutdown comes before the message, so that the text is written to the restored display.
    if (g_backend) g_backend->Shutdown();
    if (!message.empty()) {
        std::fputs(message.c_str(), stdout);
        std::fflush(stdout);
    }
    std::exit(code);
}

}  // namespace qm
