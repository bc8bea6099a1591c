/*
 * Checks the screen and keyboard services against a scripted console: drawing calls are read back
 * cell by cell, and input calls find their keys already queued. A service that waits for input
 * takes its keys inside the call, so each script is pushed first and must hold a key that ends the
 * wait. The console lives for a whole test, which is why tones are cleared between cases and clock
 * readings add up.
 */
#include "terminal/services.h"

#include <gtest/gtest.h>

#include "support/scripted_session.h"

namespace qm {
namespace {

using test::Scripted_Session;
using Services = Scripted_Session;

// Half of 31 rounds down to 15, so the text starts at 40 - 15 = 25 and ends at 55. The blanks at
// 24 and 56 pin both ends.
TEST_F(Services, WriteCentredStartsAtColumnFortyLessHalfTheLength) {
    const std::string text(31, 'x');
    Write_Centred(5, White, Blue, text);
    EXPECT_EQ(At(24, 5).ch, ' ');
    EXPECT_EQ(At(25, 5).ch, 'x');
    EXPECT_EQ(At(55, 5).ch, 'x');
    EXPECT_EQ(At(56, 5).ch, ' ');
    EXPECT_EQ(At(25, 5).attr, Make_Attr(White, Blue));
}

TEST_F(Services, TextsAreCutAtEightyCharactersAndAtTheScreenEdge) {
    // Columns 75 to 80 hold six of the ten characters; the other four are dropped.
    Write_At(75, 1, White, Black, "abcdefghij");
    EXPECT_EQ(Row(1, 75, 80), "abcdef");
    EXPECT_EQ(At(1, 2).ch, ' ');  // nothing wraps onto the next row
}

TEST_F(Services, BoxStylesUseTheirCorners) {
    struct Case {
        int style;
        uint8_t tl, tr, bl, br, h, v;
    };
    // Styles 3 and 4 mix single and double lines, so their horizontal and vertical characters
    // differ. Style 0 draws a blank frame, and a code such as '*' is itself the character used for
    // all sides and corners.
    const Case cases[] = {
        {1, 218, 191, 192, 217, 196, 179}, {2, 201, 187, 200, 188, 205, 186},
        {3, 214, 183, 211, 189, 196, 186}, {4, 213, 184, 212, 190, 205, 179},
        {0, ' ', ' ', ' ', ' ', ' ', ' '}, {'*', '*', '*', '*', '*', '*', '*'},
    };
    for (const Case& c : cases) {
        // Refilling with 177 wipes the previous case's box and makes any cell drawn outside the
        // new one show up.
        Fill_Area(1, 1, 80, 25, Light_Grey, Black, 177);
        Draw_Filled_Box(10, 5, 20, 8, White, Blue, c.style);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(At(10, 5).ch, c.tl);
        EXPECT_EQ(At(20, 5).ch, c.tr);
        EXPECT_EQ(At(10, 8).ch, c.bl);
        EXPECT_EQ(At(20, 8).ch, c.br);
        EXPECT_EQ(At(15, 5).ch, c.h);
        EXPECT_EQ(At(15, 8).ch, c.h);
        EXPECT_EQ(At(10, 6).ch, c.v);
        EXPECT_EQ(At(20, 7).ch, c.v);
        EXPECT_EQ(At(15, 6), (Cell{' ', Make_Attr(White, Blue)}));  // inside cleared
        EXPECT_EQ(At(21, 6).ch, 177);                               // outside untouched
    }
}

TEST_F(Services, LinesByStyle) {
    struct Case {
        int style;
        uint8_t horizontal, vertical;
    };
    // Styles 6 and 8 draw like 1, and 7 and 9 like 2. Style 5 and style 65 are drawn as the
    // character with that code, so 65 gives 'A'.
    const Case cases[] = {{0, ' ', ' '}, {1, 196, 179}, {2, 205, 186}, {3, 196, 186},
                          {4, 205, 179}, {5, 5, 5},     {6, 196, 179}, {7, 205, 186},
                          {8, 196, 179}, {9, 205, 186}, {65, 'A', 'A'}};
    for (const Case& c : cases) {
        Draw_HLine(1, 3, 1, 7, 0, c.style);
        Draw_VLine(10, 1, 3, 7, 0, c.style);
        EXPECT_EQ(At(2, 1).ch, c.horizontal) << c.style;
        EXPECT_EQ(At(10, 2).ch, c.vertical) << c.style;
    }
}

TEST_F(Services, SaveAndRestoreAreaCopyCharactersAndAttributes) {
    Write_At(5, 5, Yellow, Red, "abc");
    Area_Buffer saved;
    Save_Area(4, 5, 8, 6, saved);
    // Overwrites the whole screen, so the text found afterwards can only come from the saved area.
    // Column 9 lies just past that area and must keep the fill.
    Fill_Area(1, 1, 80, 25, Light_Grey, Black, 177);
    Restore_Area(saved);
    EXPECT_EQ(Row(5, 5, 7), "abc");
    EXPECT_EQ(At(6, 5).attr, Make_Attr(Yellow, Red));
    EXPECT_EQ(At(9, 5).ch, 177);
}

TEST_F(Services, AskYesNoShowsPresetAndStoresAtOnce) {
    bool answer = true;
    // No Enter follows the letter: "n" alone has to store the answer and end the question.
    console.Type("n");
    Ask_Yes_No(19, 12, " Quit ? ", 1, answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(At(19, 11).ch, 218);          // box from (x, y - 1)
    EXPECT_EQ(At(19 + 8 + 2, 13).ch, 217);  // to (x + prompt length + 2, y + 1)
    EXPECT_EQ(Row(12, 20, 27), " Quit ? ");
    // The prompt starts one cell inside the box, at 20, and is 8 long, so the answer letter stands
    // at 28.
    EXPECT_EQ(At(28, 12), (Cell{'N', Make_Attr(Black, Light_Grey)}));
    EXPECT_EQ(console.Pending(), 0u);

    // The pre-set letter is what the screen shows before a key is read.
    answer = true;
    console.Push(keys::Enter);
    Ask_Yes_No(19, 12, " Quit ? ", 1, answer);
    EXPECT_EQ(console.Shown().At(28, 12).ch, 'Y');
    EXPECT_TRUE(answer);
}

TEST_F(Services, AskYesNoKeys) {
    struct Case {
        bool preset;
        std::vector<Key> keys;
        bool expected;
        size_t beeps;
    };
    // Enter and the left button take whatever the cell shows, so a cell blanked by Del or Alt+D
    // counts as no. The right button leaves the pre-set answer. Esc and code 1 pass silently,
    // while 'q' and F10 sound two tones between them.
    const Case cases[] = {
        {false, {keys::Enter}, false, 0},
        {false, {keys::Left_Button}, false, 0},
        {false, {Plain_Key('y')}, true, 0},
        {true, {keys::Esc, Plain_Key(1), Plain_Key('N')}, false, 0},  // ignored keys
        {true, {keys::Right_Button}, true, 0},
        {true, {keys::Del, keys::Enter}, false, 0},  // blank cell: not "Y"
        {true, {keys::Alt_D, keys::Enter}, false, 0},
        {false, {Plain_Key('q'), keys::F10, keys::Enter}, false, 2},
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) console.Push(k);
        console.Clear_Tones();
        bool answer = c.preset;
        Ask_Yes_No(10, 10, " ? ", 1, answer);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(console.Tones().size(), c.beeps);
        // Nothing may be left over, or the next case would read this one's keys.
        EXPECT_EQ(console.Pending(), 0u);
    }
}

TEST_F(Services, ReadLineEditing) {
    struct Case {
        std::string start;
        std::vector<Key> keys;
        std::string typed;
        std::string expected;
        size_t beeps = 0;
    };
    // A full line behaves differently by how it was filled. Given "12345" at the start, a 9
    // replaces the last character; after typing "abcde", an X is refused with one tone. In
    // "r.docxy" the x and the y are each refused, hence two.
    const Case cases[] = {
        {"", {}, "abc", "abc"},
        {"abc", {keys::Home}, "X", "Xbc"},              // overwrite mode
        {"abc", {keys::Home, keys::Ins}, "X", "Xabc"},  // insert mode
        {"abc", {keys::Backspace}, "", "ab"},           // cursor starts after text
        {"abcd", {keys::Home, keys::Right, keys::Del}, "", "acd"},
        {"abc", {keys::Home, keys::End}, "d", "abcd"},
        {"abc", {keys::Left, keys::Left, keys::Backspace}, "", "bc"},
        {"abc", {keys::Esc}, "", "abc"},          // Esc is ignored
        {"12345", {}, "9", "12349"},              // the cursor stands on the last cell
        {"12345", {keys::Ins}, "9", "12345", 1},  // full in insert mode: beep
        // Typing past the end is refused, keeping what was typed.
        {"", {}, "r.docxy", "r.doc", 2},
        {"abc", {}, "de", "abcde"},
        {"abc", {}, "def", "abcde", 1},
        {"", {}, "abcdeX", "abcde", 1},
        {"",
         {},
         "abcde\x1b"
         "X",
         "abcde",
         1},  // an ignored key changes nothing
    };
    for (const Case& c : cases) {
        console.Clear_Tones();
        // Order matters: the case's editing keys come first, then its typed text, then the Enter
        // that ends the call.
        for (Key k : c.keys) console.Push(k);
        console.Type(c.typed);
        console.Push(keys::Enter);
        std::string text = c.start;
        Read_Line(5, 14, 5, " NAME => ", 1, text);
        EXPECT_EQ(text, c.expected) << c.start << " + " << c.typed;
        EXPECT_EQ(console.Tones().size(), c.beeps) << c.start << " + " << c.typed;
    }
    // Left then Right returns to the last cell, which is overwritten.
    console.Clear_Tones();
    // Without the two arrows the Z would be refused, as the X after "abcde" is in the table above.
    console.Type("abcde");
    console.Push_All({keys::Left, keys::Right});
    console.Type("Z");
    console.Push(keys::Enter);
    std::string text;
    Read_Line(5, 14, 5, " NAME => ", 1, text);
    EXPECT_EQ(text, "abcdZ");
    EXPECT_TRUE(console.Tones().empty());
}

TEST_F(Services, ReadLineRightButtonKeepsTextAndRestoresCursor) {
    // An unusual position and a hidden cursor, so that the checks at the end can tell a restored
    // cursor from one left in the input field.
    Goto_XY(3, 4);
    Cursor_Hide();
    std::string text = "old";
    console.Type("new");
    console.Push(keys::Right_Button);
    Read_Line(5, 14, 10, " P => ", 1, text);
    // The typed "new" must not reach the caller's string once the right button abandons the input.
    EXPECT_EQ(text, "old");
    EXPECT_EQ(Screen().cursor_x, 3);
    EXPECT_EQ(Screen().cursor_y, 4);
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Hidden);
}

TEST_F(Services, ReadLineShowsPadsAndUpperVariantUpperCases) {
    std::string text = "ab";
    console.Type("c");
    console.Push(keys::Enter);
    // The starting "ab" is raised as well as the typed c. The field begins at 5 + 1 + 6 = 12,
    // after the border and the six-character prompt, and its five cells end at 16.
    Read_Line_Upper(5, 14, 5, " P => ", 1, text);
    EXPECT_EQ(text, "ABC");
    // Field after the prompt: three letters then two pad characters.
    EXPECT_EQ(console.Shown().Text(14, 12, 16), std::string("ABC") + "\xFA\xFA");
}

TEST_F(Services, PauseLastsStepsLessOneUnlessAKeyIsPressed) {
    Pause(4000);
    // 4000 ms is 40 steps of 100 ms, and one step less gives 3900.
    EXPECT_EQ(console.Clock_Ms(), 3900);

    // The x arrives 1000 ms into the second pause and cuts it short. The clock still holds the
    // first pause, hence the sum below.
    console.Push(Plain_Key('x'), 1000);
    console.Push(Plain_Key('y'));
    Pause(4000);
    EXPECT_EQ(console.Clock_Ms(), 3900 + 1000);
    EXPECT_EQ(console.Pending(), 1u);  // the key that ended the pause was consumed
    EXPECT_EQ(Get_Key(), Plain_Key('y'));
}

TEST_F(Services, ErrorBeepIsTwoTones) {
    Error_Beep();
    // Stops the test here if the count is wrong, since the lines below index both tones.
    ASSERT_EQ(console.Tones().size(), 2u);
    EXPECT_EQ(console.Tones()[0], std::make_pair(800, 150));
    EXPECT_EQ(console.Tones()[1], std::make_pair(600, 100));
}

TEST_F(Services, PromptLineRestoresTheCellsUnderIt) {
    Fill_Area(1, 1, 80, 25, Light_Grey, Black, 177);
    console.Type("k");
    EXPECT_EQ(Prompt_Line(10, 24, Yellow, Blue, "Sure?"), Plain_Key('k'));
    // Shown still holds the frame with the prompt on it, while At reads the screen after the call,
    // where the fill is back.
    EXPECT_EQ(console.Shown().Text(24, 10, 14), "Sure?");
    EXPECT_EQ(At(10, 24).ch, 177);
}

}  // namespace
}  // namespace qm
