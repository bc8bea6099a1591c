/*
 * Feeds keys to a line editor one at a time under a small rules table, then checks the text, the
 * cursor, the step returned and the cells drawn. Each test builds its own editor, but refusals are
 * counted in a global through the rules' tone, so the count has to be zeroed before a case that
 * reads it.
 */
#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_session.h"

namespace qm {
namespace {

using Line_Editor_Test = test::Scripted_Session;

int g_refusals = 0;
void Count_Refusal() {
    ++g_refusals;
}

// Home, Left, Del and Backspace need no entry here: the cases below use them and expect no
// refusal. F1 is in no entry either, but it falls to the refusing default and sounds the tone.
const Line_Rules Rules{
    .keys = {{keys::Enter, Line_Action::Accept},
             {keys::Esc, Line_Action::Cancel},
             {keys::Ins, Line_Action::Toggle_Insert},
             {keys::Tab, Line_Action::Complete}},
    .other = Line_Action::Refuse,
    .tone = Count_Refusal,
};

// The text's characters as keys, then the other keys.
std::vector<Key> Typed(std::string_view text, std::initializer_list<Key> then = {}) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Plain_Key(static_cast<uint8_t>(c)));
    keys.insert(keys.end(), then);
    return keys;
}

TEST_F(Line_Editor_Test, EditingKeysOnAFiveCharacterLine) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<Key> keys;
        std::string expected;
        int refusals = 0;
    };
    // On a full line Backspace takes the e under the cursor. After Left the cursor stands on the
    // d, so Backspace takes the c and leaves "abde". A pasted 13 must not match the Enter entry;
    // it adds no text, so the c lands straight after "ab".
    const Case cases[] = {
        {"full line: Backspace takes the last", "", Typed("abcde", {keys::Backspace}), "abcd"},
        {"full at the start: the same", "abcde", {keys::Backspace}, "abcd"},
        {"moved back onto the last cell", "abcde", {keys::Left, keys::Right, keys::Backspace}, "abcd"},
        {"within the text: the one before", "abcde", {keys::Left, keys::Backspace}, "abde"},
        {"typing past the end is refused", "", Typed("abcdefg"), "abcde", 2},
        {"overwrite on the text", "abc", {keys::Home, Plain_Key('X')}, "Xbc"},
        {"insert after Ins", "abc", {keys::Home, keys::Ins, Plain_Key('X')}, "Xabc"},
        {"Del under the cursor", "abc", {keys::Home, keys::Del}, "bc"},
        {"a key the table refuses", "abc", {keys::F1}, "abc", 1},
        {"a pasted line end ends nothing", "ab", {Key{13, false, 0, 0, true}, Plain_Key('c')}, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_refusals = 0;
        Line_Editor line(Rules, c.start, 5);
        // Each key must leave the line open, so a key that accepts, cancels or completes has no
        // place in this table.
        for (Key k : c.keys) EXPECT_EQ(line.Handle_Key(k), Line_Editor::Step::Going);
        EXPECT_EQ(line.Text(), c.expected);
        EXPECT_EQ(g_refusals, c.refusals);
    }
}

TEST_F(Line_Editor_Test, TheTableEndsOrHandsOverTheLine) {
    Line_Editor line(Rules, "abc", 5);
    EXPECT_EQ(line.Handle_Key(keys::Tab), Line_Editor::Step::Complete);
    line.Set("abcdefgh", 99);  // cut to the line, the cursor on its last cell
    EXPECT_EQ(line.Text(), "abcde");
    // The cursor counts from 0, so 4 is the fifth and last cell.
    EXPECT_EQ(line.Cursor(), 4);
    EXPECT_EQ(line.Handle_Key(keys::Enter), Line_Editor::Step::Accepted);
    // Accepting does not close the editor: the same object still answers Esc.
    EXPECT_EQ(line.Handle_Key(keys::Esc), Line_Editor::Step::Cancelled);
}

TEST_F(Line_Editor_Test, ALongTextShowsItsEndAndTheCursorWithTheModesShape) {
    Line_Editor line(Rules, "0123456789", 100);
    // The cursor stands after the ten digits, at index 10, so four cells show indexes 7 to 10:
    // "789" and one pad character. Home moves the window back to index 0.
    line.Draw(1, 1, 4, Black, Light_Grey, 250);
    EXPECT_EQ(Row(1, 1, 4), "789\xFA");
    EXPECT_EQ(Screen().cursor_x, 4);
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Normal);
    line.Handle_Key(keys::Home);
    line.Handle_Key(keys::Ins);
    line.Draw(1, 1, 4, Black, Light_Grey, 250);
    EXPECT_EQ(Row(1, 1, 4), "0123");
    EXPECT_EQ(Screen().cursor_x, 1);
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Half);
}

TEST_F(Line_Editor_Test, AnUpperCaseLineRaisesTheAccentedLettersToo) {
    // Rules is const and shared by the other tests, so the flag is set on a copy.
    Line_Rules upper = Rules;
    upper.upper = true;
    Line_Editor line(upper, "\x82t\x82", 10);  // "été"
    line.Handle_Key(Plain_Key(0xA4));          // ñ
    EXPECT_EQ(line.Text(), "\x90T\x90\xA5");
}

}  // namespace
}  // namespace qm
