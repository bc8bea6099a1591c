#include "notepad/word_wrap_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

using Outcome = Word_Wrap_Editor::Outcome;
using Lines = std::vector<std::string>;

constexpr Editor_Window Window{8, 8, 73, 20};

// An editor over 50 empty lines of 65 characters, fed one key at a time.
class Editor : public ::testing::Test {
  protected:
    Editor() : editor(Window, 65) { editor.Attach(Lines(50)); }

    Outcome Key_In(Key k) { return editor.Handle_Key(k); }
    // Types the text; every key must be taken.
    void Type(std::string_view text) {
        for (char c : text) {
            ASSERT_EQ(Key_In(Plain_Key(static_cast<uint8_t>(c))), Outcome::Handled) << c;
        }
    }
    void Keys(std::initializer_list<Key> keys) {
        for (Key k : keys) Key_In(k);
    }
    void Start_With(Lines lines) {
        lines.resize(50);
        editor.Attach(lines);
    }
    // The lines up to the last one with text.
    Lines Text() const {
        Lines lines = editor.Lines();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    void Expect_Cursor(int line, int column) const {
        EXPECT_EQ(editor.Line(), line);
        EXPECT_EQ(editor.Column(), column);
    }

    Word_Wrap_Editor editor;
};

// "word1 word2 ..." up to the given length.
std::string Words(size_t length, char letter = 'a') {
    std::string text;
    while (text.size() < length) text += std::string(4, letter) + " ";
    text.resize(length);
    return text;
}

TEST_F(Editor, AParagraphWrapsAfterTheLastSpaceThatFits) {
    // Twelve words of four letters with their spaces, and a thirteenth.
    Type(Words(64));
    Type("b");  // 65 characters still fit
    EXPECT_EQ(Text(), (Lines{Words(64) + "b"}));
    Expect_Cursor(1, 66);
    Type("b");  // the word that no longer fits moves down whole
    EXPECT_EQ(Text(), (Lines{Words(60), "aaaabb"}));
    EXPECT_EQ(Text()[0].back(), ' ');  // the space stays at the end of the line
    Expect_Cursor(2, 7);
    // A space typed at column 65 fits; the next word starts the next line.
    editor.Attach(Lines(50));
    Type(Words(64) + " cc");
    EXPECT_EQ(Text(), (Lines{Words(64) + " ", "cc"}));
}

TEST_F(Editor, AWordLongerThanALineIsBrokenAtTheWidth) {
    Type("go " + std::string(70, 'x'));
    EXPECT_EQ(Text(), (Lines{"go ", std::string(65, 'x'), std::string(5, 'x')}));
    Expect_Cursor(3, 6);
}

TEST_F(Editor, WordsFlowUpAndDownWithinTheParagraphOnly) {
    Start_With({Words(60) + "bbb ", "cccc dddd", "", "next paragraph"});
    // Inserting at the start pushes words down through the paragraph...
    Type("zzzzzz ");
    EXPECT_EQ(Text(), (Lines{"zzzzzz " + Words(55), "aaaa bbb cccc dddd", "", "next paragraph"}));
    // ...and deleting them lets the words move back up; the empty line is
    // never filled and the next paragraph never moves up into it.
    Keys({keys::Home});
    for (int i = 0; i < 7; ++i) Key_In(keys::Del);
    EXPECT_EQ(Text(), (Lines{Words(60) + "bbb ", "cccc dddd", "", "next paragraph"}));
    for (int i = 0; i < 60; ++i) Key_In(keys::Del);
    EXPECT_EQ(Text(), (Lines{"bbb cccc dddd", "", "next paragraph"}));
}

TEST_F(Editor, ALineEndedWithEnterKeepsItsEnd) {
    Type("Shy");
    Key_In(keys::Enter);
    Type("but friendly");
    EXPECT_EQ(Text(), (Lines{"Shy", "but friendly"}));
    // Deleting on the second line does not pull it up into the first.
    Keys({keys::Home, keys::Del});
    EXPECT_EQ(Text(), (Lines{"Shy", "ut friendly"}));
}

TEST_F(Editor, EnterSplitsTheLineAtTheCursor) {
    Start_With({"first second third", "more"});
    Keys({keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Right});
    Key_In(keys::Enter);  // after "first ": the line left behind loses its blank
    EXPECT_EQ(Text(), (Lines{"first", "second third", "more"}));
    Expect_Cursor(2, 1);
    Keys({keys::End});
    Key_In(keys::Enter);  // at the end of a line: an empty line below
    EXPECT_EQ(Text(), (Lines{"first", "second third", "", "more"}));
    Expect_Cursor(3, 1);
}

TEST_F(Editor, EnterIsRefusedOnTheLastTwoLinesAndWhenTextWouldFallOff) {
    Start_With({});
    for (int line : {49, 50}) {
        SCOPED_TRACE(line);
        editor.Attach(Lines(50));
        for (int i = 1; i < line; ++i) Key_In(keys::Down);
        EXPECT_EQ(Key_In(keys::Enter), Outcome::Refused);
        EXPECT_EQ(editor.Line(), line);
    }
    Lines lines(50);
    lines[49] = "the last line";
    editor.Attach(lines);
    EXPECT_EQ(Key_In(keys::Enter), Outcome::Refused);
    EXPECT_EQ(editor.Lines(), lines);
}

TEST_F(Editor, DelRemovesAnEmptyLineAndJoinsAtTheEndOfALine) {
    Start_With({"one", "", "two", "three"});
    Key_In(keys::Down);
    Key_In(keys::Del);  // on the empty line: the lines below move up
    EXPECT_EQ(Text(), (Lines{"one", "two", "three"}));
    Expect_Cursor(2, 1);
    Keys({keys::End, keys::Del});  // at the end of "two": "three" joins it
    EXPECT_EQ(Text(), (Lines{"one", "twothree"}));
    Expect_Cursor(2, 4);
}

TEST_F(Editor, BackspaceAtColumnOne) {
    struct Case {
        const char* what;
        Lines before;
        Lines after;
        int line, column;  // the cursor afterwards
    };
    const Case cases[] = {
        {"line 1 does nothing", {"one", "two"}, {"one", "two"}, 1, 1},
        {"an empty line above is removed", {"", "two"}, {"two"}, 1, 1},
        {"a line ended with Enter takes the line", {"one", "two"}, {"onetwo"}, 1, 4},
        {"a wrapped line loses its space, and the joined word moves down",
         {Words(63) + " ", "bb cc"},
         {Words(60), "aaabb cc"},
         2,
         4},
        {"a wrapped line loses its space", {"aa ", "bb"}, {"aabb"}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start_With(c.before);
        if (std::string(c.what) != "line 1 does nothing") Key_In(keys::Down);
        Key_In(keys::Backspace);
        EXPECT_EQ(Text(), c.after);
        Expect_Cursor(c.line, c.column);
    }
}

TEST_F(Editor, TypingOnTheLastLineStopsAtItsWidth) {
    Key_In(keys::Ctrl_PgDn);
    Expect_Cursor(50, 1);
    Type(std::string(65, 'z'));
    EXPECT_EQ(Key_In(Plain_Key('z')), Outcome::Refused);
    EXPECT_EQ(editor.Lines()[49], std::string(65, 'z'));
    Expect_Cursor(50, 66);
}

TEST_F(Editor, TextIsNeverPushedPastTheLastLine) {
    Lines lines(50);
    for (int i = 0; i < 50; ++i) lines[static_cast<size_t>(i)] = "line " + std::to_string(i + 1);
    lines[0] = Words(64);
    Start_With(lines);
    Keys({keys::End});
    Type("b");
    const Lines before = editor.Lines();
    // Each of these would need one more line; line 50 holds text.
    for (Key k : {Plain_Key('b'), Plain_Key('b'), keys::Enter}) {
        EXPECT_EQ(Key_In(k), Outcome::Refused) << k.code;
        EXPECT_EQ(editor.Lines(), before);
        Expect_Cursor(1, 66);
    }
    Keys({keys::Home});
    EXPECT_EQ(Key_In(Plain_Key('w')), Outcome::Refused);
    EXPECT_EQ(editor.Lines(), before);
    EXPECT_EQ(Key_In(keys::Del), Outcome::Handled);  // shorter is always possible
}

TEST_F(Editor, APasteOfTooManyLinesKeepsTheTextWritten) {
    Type("Written before.");
    Key_In(keys::Enter);
    Scripted_Console pasted;
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Pasted line " + std::to_string(i) + "\n";
    pasted.Paste(text);
    int refused = 0;
    while (pasted.Pending() > 0) {
        const Key k = *pasted.Wait_Key(-1);
        EXPECT_TRUE(k.pasted);
        if (Key_In(k) == Outcome::Refused) ++refused;
    }
    EXPECT_GT(refused, 0);
    const Lines& lines = editor.Lines();
    EXPECT_EQ(lines[0], "Written before.");
    EXPECT_EQ(lines[1], "Pasted line 1");
    EXPECT_EQ(lines[47], "Pasted line 47");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 65u);
}

TEST_F(Editor, AnEscInsidePastedTextDoesNotEndTheEditor) {
    Key esc = keys::Esc;
    esc.pasted = true;
    EXPECT_EQ(Key_In(esc), Outcome::Handled);
    for (Key k : {keys::F10, keys::Esc, keys::Right_Button}) {
        EXPECT_EQ(Key_In(k), Outcome::Ended);
    }
}

TEST_F(Editor, OverwriteModeReplacesTheCharacterAtTheCursor) {
    Type("cat");
    Keys({keys::Home, keys::Ins});
    EXPECT_FALSE(editor.Inserting());
    Type("b");
    EXPECT_EQ(Text(), (Lines{"bat"}));
    Keys({keys::End});
    Type("s");  // past the end it adds
    EXPECT_EQ(Text(), (Lines{"bats"}));
}

TEST_F(Editor, MovementKeys) {
    Lines lines(50);
    for (int i = 0; i < 50; ++i) lines[static_cast<size_t>(i)] = "line " + std::to_string(i + 1);
    Start_With(lines);
    struct Step {
        Key key;
        int line, column, top;
    };
    const Step steps[] = {
        {keys::End, 1, 7, 1},        {keys::Right, 2, 1, 1},       {keys::Left, 2, 1, 1},
        {keys::Up, 1, 1, 1},         {keys::PgDn, 14, 1, 14},      {keys::Down, 15, 1, 14},
        {keys::PgUp, 2, 1, 1},       {keys::Ctrl_PgDn, 50, 1, 38}, {keys::Ctrl_PgUp, 1, 1, 1},
        {keys::Mouse_Down, 4, 1, 4}, {keys::Mouse_Up, 4, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key.code);
        Key_In(s.key);
        Expect_Cursor(s.line, s.column);
        EXPECT_EQ(editor.Top(), s.top);
    }
}

TEST_F(Editor, ALeftClickPlacesTheCursor) {
    Start_With({"first line", "second"});
    Key click = keys::Left_Button;
    click.x = 8 + 3;
    click.y = 8 + 1;
    Key_In(click);
    Expect_Cursor(2, 4);
    click.x = 60;  // beyond the text: after its last character
    Key_In(click);
    Expect_Cursor(2, 7);
    click.y = 3;  // outside the window: nothing
    Key_In(click);
    Expect_Cursor(2, 7);
}

class Editor_Drawing : public test::Scripted_Session {};

TEST_F(Editor_Drawing, TheWindowShowsThirteenLinesAndTheCursorShowsTheMode) {
    Word_Wrap_Editor editor(Window, 65);
    Lines lines(50);
    for (int i = 0; i < 50; ++i) lines[static_cast<size_t>(i)] = "line " + std::to_string(i + 1);
    editor.Attach(lines);
    editor.Draw();
    EXPECT_EQ(Row(8, 8, 73), "line 1" + std::string(60, ' '));
    EXPECT_EQ(Row(20, 8, 14), "line 13");
    EXPECT_EQ(At(8, 8).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Normal);
    editor.Handle_Key(keys::Ins);
    editor.Handle_Key(keys::Ctrl_PgDn);
    editor.Draw();
    EXPECT_EQ(Row(20, 8, 14), "line 50");
    EXPECT_EQ(Screen().cursor_x, 8);
    EXPECT_EQ(Screen().cursor_y, 20);
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Block);
}

}  // namespace
}  // namespace qm
