/*
 * Edits one notepad of the current case full screen. Edit_Notepad paints the frame, gives a
 * Word_Wrap_Editor a copy of the notepad's lines, and passes it keys until it reports that it has
 * ended; only then do the lines go back into the record. Until that point, a Live_Edit_Scope can
 * put the unfinished text into a record handed to its callback.
 */
#include "notepad/notepad.h"

#include <array>
#include <string_view>
#include <vector>

#include "case/live_edits.h"
#include "notepad/word_wrap_editor.h"
#include "terminal/services.h"

namespace qm {

namespace {

struct Notepad_Title {
    Notepad_Id notepad;
    std::string_view title;
};

constexpr std::array<Notepad_Title, Notepad_Count> Titles = {{
    {Notepad_Id::Previous_Assessment, " * Previous Assessment Notepad * "},
    {Notepad_Id::Background, " * Background Information Notepad * "},
    {Notepad_Id::Observations, " * Observations of Behavior Notepad * "},
    {Notepad_Id::Cognitive, " * Cognitive Ability Notepad * "},
    {Notepad_Id::Achievement, " * Achievement Notepad * "},
    {Notepad_Id::Behaviour, " * Behavior Notepad * "},
    {Notepad_Id::Visual_Motor, " * Visual-Motor Notepad * "},
    {Notepad_Id::Summary, " * Summary Notepad * "},
}};

// The text shows in columns 8 to 73 of rows 8 to 20: 65 characters and the
// cell after them, where the cursor stands at the end of a full line.
constexpr Editor_Window Notepad_Window{8, 8, 73, 20};

// Searches by id, so the order of Titles does not matter; an id without a row gives an empty
// title.
std::string_view Title_Of(Notepad_Id notepad) {
    for (const Notepad_Title& t : Titles)
        if (t.notepad == notepad) return t.title;
    return {};
}

void Paint_Notepad_Screen(Notepad_Id notepad) {
    Fill_Area(1, 1, Screen_Cols, Screen_Rows, White, Black, 176);
    Clear_Area(1, 25, Screen_Cols, 25, Label_Fg, Label_Bg);
    Write_Centred(25, Label_Fg, Label_Bg, "*  Word Wrap Notepad * Press F10 to Finish  *");
    // The panel is cleared before its rules and title are drawn, as clearing it later would wipe
    // them out.
    Clear_Area(5, 4, 74, 22, Label_Fg, Label_Bg);
    Fill_Area(5, 4, 74, 4, Label_Fg, Label_Bg, 223);
    Fill_Area(5, 6, 74, 6, Label_Fg, Label_Bg, '_');
    Write_Centred(5, Black, Light_Grey, Title_Of(notepad));
}

}  // namespace

void Edit_Notepad(Notepad_Id notepad) {
    Notepad& pad = The_Case().Pad(notepad);
    Clear_Area(1, 1, Screen_Cols, Screen_Rows, Light_Grey, Black);
    Paint_Notepad_Screen(notepad);

    Word_Wrap_Editor editor(Notepad_Window, Notepad_Width);
    editor.Attach(std::vector<std::string>(pad.begin(), pad.end()));
    // Declared after editor and so destroyed before it; the lambda holds a reference to editor and
    // must not outlive it.
    const Live_Edit_Scope typing([&](Case_Record& copy) {
        const std::vector<std::string>& lines = editor.Lines();
        Notepad& kept = copy.Pad(notepad);
        for (size_t i = 0; i < kept.size() && i < lines.size(); ++i) kept[i] = lines[i];
    });
    for (;;) {
        editor.Draw();
        const Word_Wrap_Editor::Outcome outcome = editor.Handle_Key(Get_Key());
        if (outcome == Word_Wrap_Editor::Outcome::Ended) break;
        // A refused key leaves the text as it was, so the loop only beeps and goes on.
        if (outcome == Word_Wrap_Editor::Outcome::Refused) Error_Beep();
    }
    Goto_XY(1, 20);
    Cursor_Normal();
    const std::vector<std::string>& lines = editor.Lines();
    // Reflow pads its result back to the editor's line count, so there is a line for each index of
    // pad.
    for (size_t i = 0; i < pad.size(); ++i) pad[i] = lines[i];
}

}  // namespace qm
