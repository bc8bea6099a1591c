/*
 * Drives the form engine with scripted keys and clicks, then checks the bound variables, the
 * screen and the tones. A typical test builds a field table, binds local variables to the fields,
 * queues the keys and runs the form. A true result means input ended; false means the engine was
 * still waiting when the keys ran out, so unsaved typing and the cursor can be inspected. Tones,
 * recorded screens and unread keys pile up within a test, so looping tests clear, mark or drain
 * them where it matters. The engine keeps fields and hooks between calls, so looping cases dispose
 * their form before the variables it refers to go out of scope.
 */
#include "entry/fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "case/dates.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

using test::Fatal_Exit_Called;

// Shown in field positions that hold no character. It is a display filler and does not appear in
// Field_Text or in the stored values.
constexpr char Pad = '\xFA';
// Compared with whole entries of console.Tones(), so both numbers must match for a tone to count
// as the field beep.
const std::pair<int, int> Field_Beep{750, 150};

// The message texts are compared character for character, so the odd wording and the double blanks
// in them are part of what is tested.
const std::string Range_1_19 = "Error value must be in the range 1 to 19 - press any key & correct";
const std::string Invalid_Number = "Invalid number - press any key ... and make correction!";
const std::string Bad_Date = "Error format is MM/DD/YY  - press any key ... and make correction!";
const std::string Erase_Prompt = "Erase all entries!  Are you sure? (Y/N)";

// The text of a row without its leading and trailing blanks.
std::string Trimmed(const std::string& row) {
    // A row of blanks gives npos here. It must return early, because substr with a start beyond
    // the string's end throws.
    const size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

// Forms built in the test; field 1 at (10, 5), field 2 at (10, 6), ...
class Form : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        // A message is gone from the screen once it has been answered, so a test can find it after
        // Run returns only if the screens were recorded along the way.
        console.Record_Screens(true);
    }
    void TearDown() override {
        // Disposing when no fields exist is itself a fatal error (Error 10), and many tests have
        // already disposed their form by the time they get here.
        if (Fields_Created()) Dispose_fields();
        Scripted_Session::TearDown();
    }

    // n fields in a column, each leading up and left to the previous one
    // and down and right to the next, round the ends.
    static void Column_Of(int n) {
        // Creating the table comes first, because adding a field without one stops the program.
        // Tests that look at the default colours build their fields by hand, since this helper
        // switches to the form colours.
        Create_Fields(n);
        Use_Form_Colours();
        for (int id = 1; id <= n; ++id) {
            // With n = 3, field 1 gets previous 3 and next 2, and field 3 gets previous 2 and next
            // 1. With n = 1 both are field 1 itself, so Down stores the value and comes back to
            // the same field.
            const int previous = id == 1 ? n : id - 1, next = id == n ? 1 : id + 1;
            // The neighbours are passed in the order up, down, left, right. The row is 4 + id, so
            // field 1 stands on row 5 and a test can tell the current field from cursor_y.
            Add_Field(id, previous, next, previous, next, 10, 4 + id);
        }
    }

    // Runs the form from field 1; false when the script ran out first, with
    // the engine still waiting (Screen() shows what waited).
    static bool Run(int start = 1) {
        // The exception unwinds out of the engine but leaves its fields in place, so Field_Text
        // and the cursor still show the interrupted state. The form still has to be disposed or
        // replaced afterwards.
        try {
            Process_Input(start);
            return true;
        } catch (const Script_Exhausted&) {
            return false;
        }
    }

    // Fields start at column 10, so a width of 3 reads columns 10 to 12 of row 4 + id, pads and
    // mask literals included.
    static std::string Field_Row(int id, int width) { return Row(4 + id, 10, 9 + width); }
    // Zero is the field's first column. Literals of the mask count too: in "(##/##/##)" the first
    // digit is at offset 1.
    static int Cursor_Offset() { return Screen().cursor_x - 10; }

    // Looks at the tones since the last Clear_Tones, not just those of the last run, so a loop
    // that expects silence in some cases has to clear them first.
    bool Beeped() const {
        for (const auto& tone : console.Tones())
            if (tone == Field_Beep) return true;
        return false;
    }
    // The first screen shown since recorded screen `from` that held the
    // text on a row, nullptr if none.
    const Screen_Model* Seen_Message(const std::string& text, size_t from = 0) const {
        const auto& screens = console.Recorded();
        for (size_t i = from; i < screens.size(); ++i)
            for (int y = 1; y <= Screen_Rows; ++y)
                if (screens[i].Text(y).find(text) != std::string::npos) return &screens[i];
        return nullptr;
    }
    // Gives the index that the next recorded screen will have. Passed as `from` to Seen_Message,
    // it keeps a message shown in an earlier case from satisfying the current one.
    size_t Screens_So_Far() const { return console.Recorded().size(); }
    // Drops the keys a case left unread.
    void Drain() {
        while (console.Pending()) (void)console.Wait_Key(0);
    }
};

// Down tries to leave with 25, which is outside 1 to 19, so the message comes up and Esc answers
// it. The keys run out right after that, which lets the test look at the field while it is still
// being edited.
TEST_F(Form, RangeMessageNamesTheLimitsAndEscBringsBackTheStoredValue) {
    uint8_t score = 7, other = 0;
    Column_Of(2);
    Byte_Field(1, score, "##", 1, 19);
    Byte_Field(2, other, "##", 1, 19);
    console.Push(keys::Del);  // the 7 goes
    console.Type("25");
    console.Push_All({keys::Down, keys::Esc});
    EXPECT_FALSE(Run());

    const Screen_Model* seen = Seen_Message(Range_1_19);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(Trimmed(seen->Text(24)), Range_1_19);
    // The message is centred on column 40. It has 66 characters, so it starts at column 40 - 33 =
    // 7, which is index 6 in the zero-based string.
    EXPECT_EQ(seen->Text(24).find(Range_1_19), 40u - 1 - Range_1_19.size() / 2);
    // Column 1 lies left of the centred text, so this shows that the message colour reaches beyond
    // the words themselves.
    EXPECT_EQ(seen->At(1, 24).attr, Make_Attr(Yellow, Blue));
    // The refused typing stays visible in the field while the message is up. The stored value
    // comes back only after Esc.
    EXPECT_EQ(seen->Text(5, 10, 11), "25");
    EXPECT_TRUE(Beeped());

    // Esc at the message: the stored 7 is back, the cursor still in field 1.
    EXPECT_EQ(Field_Row(1, 2),
              "\xFA"
              "7");
    EXPECT_EQ(Screen().cursor_y, 5);
    EXPECT_EQ(Trimmed(Row(24)), "");  // the row is restored
    EXPECT_EQ(score, 7);
}

TEST_F(Form, AKeyOtherThanEscAtTheMessageKeepsTheTyping) {
    uint8_t score = 7, other = 0;
    Column_Of(2);
    Byte_Field(1, score, "##", 1, 19);
    Byte_Field(2, other, "##", 1, 19);
    console.Push(keys::Del);
    console.Type("25");
    // Down brings up the message and Space answers it. Backspace then cuts "25" to "2", which is
    // in range, so the second Down stores it and moves on. F10 ends in field 2, whose empty text
    // passes although 0 is below its minimum.
    console.Push_All({keys::Down, keys::Space, keys::Backspace, keys::Down, keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(score, 2);  // "25" kept, then its last digit removed
}

TEST_F(Form, NumbersThatDoNotConvertShowTheInvalidNumberMessage) {
    uint8_t value = 0;
    Column_Of(1);
    Byte_Field(1, value, "###", 0, 0);
    // The mask accepts a minus sign at any position, so "1-" can be typed without a beep. It is
    // refused only on leaving, when it has to become a number.
    console.Type("1-");
    // Esc at the message brings back the stored 0, which shows as an empty field, so F10 can then
    // end the input.
    console.Push_All({keys::Down, keys::Esc, keys::F10});
    EXPECT_TRUE(Run());
    const Screen_Model* seen = Seen_Message(Invalid_Number);
    ASSERT_NE(seen, nullptr);
    // The screen found is the one with the message, and the refused text still stands in it
    // right-justified: one pad, then "1-".
    EXPECT_EQ(seen->Text(5, 10, 12), std::string(1, Pad) + "1-");
    EXPECT_EQ(value, 0);
}

TEST_F(Form, AnEmptyByteFieldStoresZeroAndZeroIsShownAsPads) {
    uint8_t value = 42, untouched = 0;
    Column_Of(2);
    Byte_Field(1, value, "###", 1, 19);  // 42 is out of range, but an empty text passes
    Byte_Field(2, untouched, "###", 1, 19);
    // The two Dels take 42 to "4" and then to nothing. The empty text skips the range check and is
    // stored as 0.
    console.Push_All({keys::Del, keys::Del, keys::Down, keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(Beeped());
    EXPECT_EQ(Field_Row(1, 3), std::string(3, Pad));
    EXPECT_EQ(Field_Row(2, 3), std::string(3, Pad));
}

// The user types digits alone and the mask supplies the parentheses and slashes. A refused date
// leaves the engine waiting at its message, so Run is false and row 24 still holds the text. An
// empty entry is accepted and stored as 0.
TEST_F(Form, DatesWithLiteralsInTheMask) {
    struct Case {
        const char* digits;
        bool accepted;
        Day_Number stored;
    };
    // 1993 has no February 29 while 1992 has one, and 133192 fails on month 13. Day_Number_Of's
    // result is dereferenced here, so the expected dates must be ones it accepts.
    const Case cases[] = {
        {"022993", false, 0}, {"022992", true, *Day_Number_Of(1992, 2, 29)},
        {"133192", false, 0}, {"0229", false, 0},  // no year
        {"", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        Day_Number date = 0;
        Column_Of(1);
        Date_Field(1, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
        console.Type(c.digits);
        console.Push(keys::F10);
        EXPECT_EQ(Run(), c.accepted);  // the format message waits for a key
        EXPECT_EQ(date, c.stored);
        if (!c.accepted) {
            EXPECT_EQ(Trimmed(Row(24)), Bad_Date);
        }
        // Some cases end with the engine interrupted at its message. The form is dropped here in
        // either case so that the next one starts from a new table.
        Dispose_fields();
    }
}

TEST_F(Form, DatesAreShownInTheMask) {
    Day_Number empty = 0, date = *Day_Number_Of(1992, 2, 29);
    Column_Of(2);
    Date_Field(1, empty, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
    Date_Field(2, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field_Row(1, 10), "(\xFA\xFA/\xFA\xFA/\xFA\xFA)");
    EXPECT_EQ(Field_Row(2, 10), "(02/29/92)");
    // Field_Text gives the typed characters without the mask's literals, while the row on the
    // screen shows both.
    EXPECT_EQ(Field_Text(2), "022992");
}

// In insert mode a longer field that is full refuses a further character with a beep. A field of
// one position replaces its character instead: "abc" leaves "c", silently, under the rules for
// text and for numbers alike.
TEST_F(Form, AOnePositionFieldInInsertModeHoldsTheLastCharacter) {
    for (const unsigned rules : {Text_Field_Rules, Number_Field_Rules}) {
        SCOPED_TRACE(rules);
        std::string text;
        Column_Of(1);
        Set_Field_Rules(1, rules);
        String_Field(1, text, "*");
        console.Type("abc");
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(text, "c");
        EXPECT_FALSE(Beeped());
        Dispose_fields();
    }
}

TEST_F(Form, EscDropsTheFieldBeingTyped) {
    uint8_t first = 0, second = 9;
    Column_Of(2);
    Byte_Field(1, first, "##", 0, 0);
    Byte_Field(2, second, "##", 0, 0);
    console.Type("12");
    console.Push(keys::Down);
    console.Type("34");
    console.Push(keys::Esc);
    // Down stored 12 in field 1. Esc ends input without storing field 2, so that one keeps its 9
    // whatever was typed there.
    EXPECT_TRUE(Run());
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 9);
}

// Alt_E asks before it clears the fields. Y in either case confirms, and the other answers tried
// here leave everything as it was. After an erase the form goes on in field 1 rather than where
// Alt_E was pressed.
TEST_F(Form, EraseAllEntriesAsksFirst) {
    struct Case {
        char answer;
        bool erased;
    };
    for (const Case c : {Case{'Y', true}, Case{'y', true}, Case{'N', false}, Case{'x', false}}) {
        SCOPED_TRACE(c.answer);
        console.Clear_Tones();
        // The prompt is shown in every case, so without this mark a prompt from an earlier case
        // would satisfy the search.
        const size_t from = Screens_So_Far();
        std::string name = "Ann";
        uint8_t score = 12;
        Day_Number date = 33661;
        Column_Of(3);
        String_Field(1, name, "**********");
        Byte_Field(2, score, "###", 0, 0);
        Date_Field(3, date, Date_Format::MM_DD_YY, "", 0, 0);
        std::vector<int> fields;
        // Records the field that was current at each key. F10 is the last key, so fields.back()
        // tells where the cursor stood after the answer.
        Set_Key_Hook([&](Key&, int field, int&, int&) { fields.push_back(field); });
        console.Push_All({keys::Down, keys::Down, keys::Alt_E, Plain_Key(c.answer), keys::F10});
        EXPECT_TRUE(Run());

        EXPECT_NE(Seen_Message(Erase_Prompt, from), nullptr);
        EXPECT_TRUE(Beeped());
        EXPECT_EQ(name, c.erased ? "" : "Ann");
        EXPECT_EQ(score, c.erased ? 0 : 12);
        EXPECT_EQ(date, c.erased ? 0 : 33661);
        // F10 came in field 1 after an erase, in field 3 otherwise.
        EXPECT_EQ(fields.back(), c.erased ? 1 : 3);
        EXPECT_EQ(Field_Row(1, 3), c.erased ? std::string(3, Pad) : "Ann");
        EXPECT_EQ(Trimmed(Row(24)), "");
        Dispose_fields();
    }
}

// Alt_D empties the field and writes 0 to the variable straight away. The Esc that follows would
// discard an ordinary edit, so a score of 0 shows that the clearing did not wait for the field to
// be left.
TEST_F(Form, ClearFieldStoresAtOnce) {
    uint8_t score = 12;
    Column_Of(1);
    Byte_Field(1, score, "###", 0, 0);
    console.Push_All({keys::Alt_D, keys::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(score, 0);
}

// Editing inside one field: the keys, then the text and the cursor.
TEST_F(Form, EditingKeys) {
    // One run of keys in a field of five positions, with the cursor given as offset 0 to 4. No key
    // here ends the input, so the text is read from the field and not from the variable.
    struct Case {
        const char* name;
        bool right;
        const char* initial;
        std::vector<Key> keys;
        const char* text;
        int cursor;  // columns from the field's first
        bool beep = false;
    };
    const Key X = Plain_Key('X');
    // Left-justified text puts the cursor after its last character, but no further than offset 4.
    // Right-justified "25" stands at offsets 3 and 4; the cursor starts on the 5, and Left or Home
    // goes no further than the pad at offset 2. Typing 7 with the cursor on the 2 inserts after it
    // and shifts the 2 left, giving "275" with the cursor still at offset 3.
    const std::vector<Case> cases = {
        {"left entry after the text", false, "abc", {}, "abc", 3},
        {"left entry when full", false, "abcde", {}, "abcde", 4},
        {"left entry when empty", false, "", {}, "", 0},
        {"Home and End", false, "abc", {keys::Home}, "abc", 0},
        {"End returns after the text", false, "abc", {keys::Home, keys::End}, "abc", 3},
        {"Left stops at the first",
         false,
         "abc",
         {keys::Left, keys::Left, keys::Left, keys::Left},
         "abc",
         0},
        {"Right stops after the text",
         false,
         "ab",
         {keys::Home, keys::Right, keys::Right, keys::Right},
         "ab",
         2},
        {"insert", false, "abc", {keys::Left, keys::Left, X}, "aXbc", 2},
        {"insert into a full field beeps", false, "abcde", {keys::Home, X}, "abcde", 0, true},
        {"overwrite", false, "abc", {keys::Ins, keys::Left, keys::Left, X}, "aXc", 2},
        {"overwrite at the end", false, "abcde", {keys::Ins, X}, "abcdX", 4},
        {"Backspace", false, "abc", {keys::Backspace}, "ab", 2},
        {"Backspace at the first", false, "abc", {keys::Home, keys::Backspace}, "abc", 0},
        {"Del", false, "abc", {keys::Home, keys::Del}, "bc", 0},
        {"right entry on the last", true, "25", {}, "25", 4},
        {"right typing shifts left", true, "25", {Plain_Key('7')}, "257", 4},
        {"right Left reaches the pad",
         true,
         "25",
         {keys::Left, keys::Left, keys::Left, keys::Left, keys::Left},
         "25",
         2},
        {"right full: Left stops on the first",
         true,
         "12345",
         {keys::Left, keys::Left, keys::Left, keys::Left, keys::Left},
         "12345",
         0},
        {"right insert after the cursor", true, "25", {keys::Left, Plain_Key('7')}, "275", 3},
        {"right Del", true, "25", {keys::Del}, "2", 4},
        {"right Del keeps the cursor's column", true, "123", {keys::Left, keys::Del}, "13", 3},
        {"right Backspace", true, "25", {keys::Backspace}, "2", 4},
        {"right Backspace inside", true, "123", {keys::Left, keys::Backspace}, "23", 3},
        {"right Home", true, "25", {keys::Home}, "25", 2},
        {"right overwrite", true, "25", {keys::Ins, Plain_Key('7')}, "27", 4},
        {"right overwrite on the pad",
         true,
         "25",
         {keys::Ins, keys::Home, Plain_Key('7')},
         "725",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.Clear_Tones();
        std::string text = c.initial;
        Column_Of(1);
        // The rules decide the justification, not the kind of field: with Number_Field_Rules a
        // string field is right-justified as well.
        Set_Field_Rules(1, c.right ? Number_Field_Rules : Text_Field_Rules);
        String_Field(1, text, "*****");
        for (Key k : c.keys) console.Push(k);
        EXPECT_FALSE(Run());
        EXPECT_EQ(Field_Text(1), c.text);
        EXPECT_EQ(Cursor_Offset(), c.cursor);
        EXPECT_EQ(Beeped(), c.beep);
        // Disposing also turns insert mode back on. Without it, a case that pressed Ins would
        // leave the next one overwriting.
        Dispose_fields();
    }
}

// With the cursor at the end of the text, Backspace removes the last
// character, whatever the field's kind and justification.
TEST_F(Form, BackspaceAtTheEndRemovesTheLastCharacter) {
    uint8_t byte = 0;
    int16_t integer = 0;
    std::string text;
    Day_Number date = 0;
    const auto byte_field = [&] { Byte_Field(1, byte, "###", 0, 0); };
    // to_string promotes the byte to int, so this gives the digits "112" and not the character
    // with that code.
    const auto byte_value = [&] { return std::to_string(byte); };
    const auto text_value = [&] { return text; };
    // Each case binds its own kind of field through a function, types, presses Backspace, types
    // again and ends with F10, so the result is checked in the variable. For the date, 031584
    // loses its 4 and gains a 5, which gives 03/15/85.
    struct Case {
        const char* name;
        std::function<void()> bind;
        const char* typed;
        const char* after_backspace;  // typed after the Backspace, then F10
        std::function<std::string()> stored;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"byte", byte_field, "115", "2", byte_value, "112"},
        {"byte, a single digit", byte_field, "5", "", byte_value, "0"},
        {"integer", [&] { Integer_Field(1, integer, "######", 0, 0); }, "115", "2",
         [&] { return std::to_string(integer); }, "112"},
        {"full date", [&] { Date_Field(1, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0); },
         "031584", "5", [&] { return Date_Text(date, Date_Format::MM_DD_YY); }, "03/15/85"},
        {"full text", [&] { String_Field(1, text, "***"); }, "abc", "X", text_value, "abX"},
        {"text, not full", [&] { String_Field(1, text, "*****"); }, "abc", "X", text_value, "abX"},
        {"right-justified text",
         [&] {
             Set_Field_Rules(1, Number_Field_Rules);
             String_Field(1, text, "*****");
         },
         "abc", "X", text_value, "abX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        byte = 0;
        integer = 0;
        text.clear();
        date = 0;
        Column_Of(1);
        // The binding is kept as a function because it can run only once the field table exists.
        c.bind();
        console.Type(c.typed);
        console.Push(keys::Backspace);
        console.Type(c.after_backspace);
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(c.stored(), c.expected);
        Dispose_fields();
    }
}

// In "(##/##/##)" the typing positions are offsets 1, 2, 4, 5, 7 and 8. After 0229 the cursor
// jumps over the slash at offset 6 to 7, and Home goes to 1 because offset 0 is the parenthesis.
TEST_F(Form, TheCursorSkipsLiteralsAndHomeFindsTheFirstPosition) {
    Day_Number date = 0;
    Column_Of(1);
    Date_Field(1, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
    console.Type("0229");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field_Row(1, 10), "(02/29/\xFA\xFA)");
    EXPECT_EQ(Cursor_Offset(), 7);
    console.Push(keys::Home);
    Dispose_fields();

    Column_Of(1);
    Date_Field(1, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
    console.Push(keys::Home);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Cursor_Offset(), 1);
}

TEST_F(Form, InsertKeyTogglesTheModeAndTheCursorShape) {
    std::string text;
    Column_Of(1);
    String_Field(1, text, "*****");
    // The cursor is hidden beforehand so that a Normal shape after the run can only come from the
    // engine.
    Cursor_Hide();
    EXPECT_TRUE(Insert_Mode());
    EXPECT_FALSE(Run());
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Normal);
    Dispose_fields();

    Column_Of(1);
    String_Field(1, text, "*****");
    std::vector<bool> told;
    console.Push(keys::Ins);
    EXPECT_FALSE(Run());
    EXPECT_FALSE(Insert_Mode());
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Block);
    Dispose_fields();
    EXPECT_TRUE(Insert_Mode());  // back to the default

    Column_Of(1);
    String_Field(1, text, "*****");
    // The hook is told the mode once before Ins has changed anything and again after each toggle,
    // hence true, false, true for two presses.
    Set_Insert_Hook([&](bool insert) { told.push_back(insert); });
    console.Push_All({keys::Ins, keys::Ins});
    EXPECT_FALSE(Run());
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

// Each mask character decides what its own position accepts: `#` takes digits and number signs,
// `@` letters, blanks and punctuation, `*` anything tried here, and `!` also raises letters to
// capitals. Since it works by position, "!*****" turns "abc" into "Abc". A refused character beeps
// and leaves the text unchanged.
TEST_F(Form, MaskCharacters) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;
        bool beep;
    };
    const Case cases[] = {
        {"#####", "1-.Ee", "1-.Ee", false},
        {"#####", "a", "", true},
        {"#####", " ", "", true},
        {"@@@@@@", "aZ ,.:", "aZ ,.:", false},
        {"@@@@@@", ";\x81\x84\x8E\x94\x99", ";\x81\x84\x8E\x94\x99", false},
        {"@@@@@@", "\x9A\xE1", "\x9A\xE1", false},
        {"@@@@@@", "1", "", true},
        {"@@@@@@", "-", "", true},
        {"******", "a1-~\xB1", "a1-~\xB1", false},
        {"!!!!!!", "ab1z", "AB1Z", false},
        {"!!!!!!", "\xA4\x87\x82\xA0", "\xA5\x80\x90\xA0", false},  // ñçé raised, á has no capital
        {"!*****", "abc", "Abc", false},
        {"a#b#", "12", "12", false},  // literals are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        console.Clear_Tones();
        std::string text;
        Column_Of(1);
        String_Field(1, text, c.mask);
        console.Type(c.typed);
        EXPECT_FALSE(Run());
        // The literals a and b of the mask "a#b#" are not part of the text, so typing 12 gives
        // "12" and not "a1b2".
        EXPECT_EQ(Field_Text(1), c.text);
        EXPECT_EQ(Beeped(), c.beep);
        Dispose_fields();
    }
}

TEST_F(Form, LiteralsAreShownAndPadsFillTheRest) {
    std::string text = "12";
    uint8_t number = 7;
    Column_Of(2);
    String_Field(1, text, "a#b##");
    Byte_Field(2, number, "###", 0, 0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field_Row(1, 5), "a1b2\xFA");
    // The digit 7 is written as \x37 because a plain 7 after \xFA would be taken into the hex
    // escape.
    EXPECT_EQ(Field_Row(2, 3), "\xFA\xFA\x37");  // numbers right-justified
}

TEST_F(Form, ColoursOfTheCurrentAndOtherFields) {
    struct Case {
        bool colour;
        uint8_t active, inactive;
    };
    const Case cases[] = {
        {true, Make_Attr(Yellow, Red), Make_Attr(Black, Light_Grey)},
        {false, Make_Attr(White, Black), Make_Attr(Light_Grey, Black)},
    };
    for (const Case& c : cases) {
        // The mode is set before Column_Of, so that Use_Form_Colours already finds it when the
        // form is built.
        console.Set_Colour(c.colour);
        std::string a, b;
        Column_Of(2);
        String_Field(1, a, "***");
        String_Field(2, b, "***");
        EXPECT_FALSE(Run());
        EXPECT_EQ(At(10, 5).attr, c.active);
        EXPECT_EQ(At(10, 6).attr, c.inactive);
        Dispose_fields();
    }
}

// Built by hand because Column_Of would replace the default colours. Field 1 is current and shows
// the active colour, field 2 the inactive one, and the message of the current field has a colour
// of its own.
TEST_F(Form, DefaultColoursWithoutTheFormColours) {
    std::string a, b;
    Create_Fields(2);
    Add_Field(1, 2, 2, 2, 2, 10, 5);
    Add_Field(2, 1, 1, 1, 1, 10, 6);
    Add_Message(1, 10, 7, "help");
    String_Field(1, a, "***");
    String_Field(2, b, "***");
    EXPECT_FALSE(Run());
    EXPECT_EQ(At(10, 5).attr, Make_Attr(White, Blue));
    EXPECT_EQ(At(10, 6).attr, Make_Attr(Blue, Light_Grey));
    EXPECT_EQ(At(10, 7).attr, Make_Attr(Yellow, Red));
}

// The left button acts where it points: on another field it moves there,
// at the clicked column as far as the field's cursor may go; anywhere else
// it is Enter.
TEST_F(Form, AClickMovesIntoTheFieldAtTheClickedColumn) {
    std::string a = "abcde", b = "fgh", c = "ijklm";
    uint8_t score = 42;
    Column_Of(4);
    String_Field(1, a, "**********");
    String_Field(2, b, "**********");
    String_Field(3, c, "**********");
    Byte_Field(4, score, "###", 0, 200);  // right-justified: "42" stands in columns 11..12
    struct Case {
        const char* what;
        std::pair<int, int> click;
        int field, cursor_offset;
    };
    // The clicks run in one session, each starting where the previous one left off. The click at
    // (18, 6) is at offset 8, but "fgh" has three characters, so the cursor stops at 3. The last
    // click hits no field and acts as Enter in field 4, whose next field wraps round to 1, where
    // the cursor goes after "abcde".
    const Case cases[] = {
        {"inside the text of field 3", {13, 7}, 3, 3},
        {"past the end of field 2's text: just after it", {18, 6}, 2, 3},
        {"the first column of field 1", {10, 5}, 1, 0},
        {"left of a right-justified number: its first digit's left", {10, 8}, 4, 0},
        {"on the last digit", {12, 8}, 4, 2},
        {"outside every field: Enter, to the next field", {50, 20}, 1, 5},
    };
    for (const Case& k : cases) console.Click(k.click.first, k.click.second);
    console.Push(keys::F10);
    std::vector<std::pair<int, int>> seen;
    // The key hook runs before its key takes effect, so it records the position the previous key
    // led to. Entry 0 is the start in field 4, and entry i + 1 shows the result of click i.
    Set_Key_Hook([&](Key, int id, int&, int&) { seen.push_back({id, Cursor_Offset()}); });
    ASSERT_TRUE(Run(4));
    // One entry for each click and one for the final F10, which exposes the result of the last
    // click. The assertion also keeps the indexing below within bounds.
    ASSERT_EQ(seen.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i + 1].first, cases[i].field);
        EXPECT_EQ(seen[i + 1].second, cases[i].cursor_offset);
    }
}

TEST_F(Form, TypingGoesInWhereTheClickPutTheCursor) {
    std::string a = "abcde", b;
    Column_Of(2);
    String_Field(1, a, "**********");
    String_Field(2, b, "**********");
    console.Click(12, 5);  // field 1 is current already: on its "c"
    console.Type("X");
    console.Push(keys::F10);
    // Input starts in field 2, so the click moves into field 1 at offset 12 - 10 = 2, and the X is
    // inserted before the c.
    ASSERT_TRUE(Run(2));
    EXPECT_EQ(a, "abXcde");
}

// Field 1 has a different neighbour in each direction, so the cursor's row alone tells which of
// the four a key chose. A left button pushed as a plain key goes where Enter goes.
TEST_F(Form, NeighboursByKey) {
    struct Case {
        Key key;
        int field;
    };
    const Case cases[] = {
        {keys::Up, 2},          {keys::Mouse_Up, 2},   {keys::Down, 3},
        {keys::Mouse_Down, 3},  {keys::Shift_Tab, 4},  {keys::Ctrl_Left, 4},
        {keys::Mouse_Left, 4},  {keys::Ctrl_Right, 5}, {keys::Mouse_Right, 5},
        {keys::Left_Button, 5}, {keys::Tab, 5},        {keys::Enter, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.code);
        std::string texts[5];
        Create_Fields(5);
        Add_Field(1, 2, 3, 4, 5, 10, 5);
        // The other fields lead back to field 1. Their neighbours play no part, since the script
        // holds a single key and ends after the first move.
        for (int id = 2; id <= 5; ++id) Add_Field(id, 1, 1, 1, 1, 10, 4 + id);
        for (int id = 1; id <= 5; ++id) String_Field(id, texts[id - 1], "***");
        console.Push(c.key);
        EXPECT_FALSE(Run());
        EXPECT_EQ(Screen().cursor_y, 4 + c.field);
        Dispose_fields();
    }
}

// Pasted characters are treated as text, not as commands: the line feed does not act as Enter and
// the escape character does not end the input, so all four letters land in field 1.
TEST_F(Form, ALineEndInPastedTextEndsNothing) {
    std::string texts[2];
    Column_Of(2);
    String_Field(1, texts[0], "**********");
    String_Field(2, texts[1], "**********");
    console.Paste("ab\ncd\x1b");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field_Text(1), "abcd");  // still in field 1
    EXPECT_EQ(Screen().cursor_y, 5);
}

// A neighbour of 0 means there is nowhere to go. Moving that way still checks and stores the field
// first, then ends the input as F10 would.
TEST_F(Form, NeighbourZeroEndsInputAfterStoring) {
    std::string text;
    Create_Fields(1);
    Add_Field(1, 0, 0, 0, 0, 10, 5);
    String_Field(1, text, "***");
    console.Type("ab");
    console.Push(keys::Down);
    EXPECT_TRUE(Run());
    EXPECT_EQ(text, "ab");
}

// The right button does what Esc does. When Esc is allowed, input ends at once and nothing is
// stored; when it is not, the key beeps and editing goes on, so the a is typed and F10 stores it.
TEST_F(Form, EscAndTheRightButton) {
    struct Case {
        Key key;
        bool allowed;
    };
    for (const Case c : {Case{keys::Esc, true}, Case{keys::Right_Button, true},
                         Case{keys::Esc, false}, Case{keys::Right_Button, false}}) {
        SCOPED_TRACE(c.allowed);
        console.Clear_Tones();
        std::string text;
        Column_Of(1);
        String_Field(1, text, "***");
        if (!c.allowed) Set_Esc_Allowed(false);
        console.Push_All({c.key, Plain_Key('a'), keys::F10});
        EXPECT_TRUE(Run());
        EXPECT_EQ(text, c.allowed ? "" : "a");
        EXPECT_EQ(Beeped(), !c.allowed);
        Dispose_fields();
        // In the allowed cases the first key ended the form, so the a and F10 are still queued and
        // would be read by the next case.
        Drain();
    }
}

TEST_F(Form, UnknownExtendedKeysBeep) {
    std::string text = "ab";
    Column_Of(1);
    String_Field(1, text, "***");
    // Neither key moves, edits or ends anything, and each gives one beep, so exactly two tones are
    // expected.
    console.Push_All({keys::PgUp, keys::F1});
    EXPECT_FALSE(Run());
    EXPECT_EQ(console.Tones(), (std::vector<std::pair<int, int>>{Field_Beep, Field_Beep}));
    EXPECT_EQ(Field_Text(1), "ab");
}

TEST_F(Form, BeepOffAndAnotherEndKey) {
    uint8_t score = 0;
    Column_Of(1);
    Byte_Field(1, score, "##", 1, 19);
    Set_Field_Beep(false);
    Set_End_Key(keys::PgDn);
    console.Type("25");
    // The first PgDn acts as the end key, but the field is checked before input may end, so it
    // brings up the range message. Esc answers that, F10 no longer ends anything, and the last
    // PgDn ends with the field empty.
    console.Push_All({keys::PgDn, keys::Esc, keys::F10, keys::Backspace, keys::PgDn});
    EXPECT_TRUE(Run());
    EXPECT_NE(Seen_Message(Range_1_19), nullptr);
    EXPECT_TRUE(console.Tones().empty());
    EXPECT_EQ(score, 0);  // Esc at the message brought back the empty field; F10 did nothing
    EXPECT_EQ(console.Pending(), 0u);
}

// An allowed set lets through nothing but its own characters and some editing keys: Left and Del
// still work, while Home is refused with a beep. An excluded character is dropped without a sound,
// and it is compared after the mask has raised it, so a typed x meets the X in the set.
TEST_F(Form, AllowedAndExcludedCharacters) {
    struct Case {
        const char* name;
        Char_Set allowed, excluded;
        std::vector<Key> keys;
        const char* text;
        bool beep;
    };
    // The length is given explicitly because a string built from the literal alone would end at
    // the zero character and hold nothing.
    const Char_Set only_zero{std::string_view("\0", 1)};
    const std::vector<Case> cases = {
        {"allowed", "FMfm", {}, {Plain_Key('m')}, "M", false},
        {"not allowed", "FMfm", {}, {Plain_Key('x')}, "", true},
        {"Home is not let through", "FMfm", {}, {Plain_Key('F'), keys::Home}, "F", true},
        {"Left and Del are", "FMfm", {}, {Plain_Key('F'), keys::Left, keys::Del}, "", false},
        {"excluded after upper-casing", {}, "XY", {Plain_Key('a'), Plain_Key('x')}, "A", false},
        {"character 0 alone restricts nothing", only_zero, only_zero, {Plain_Key('a')}, "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.Clear_Tones();
        std::string text;
        Column_Of(1);
        Set_Field_Rules(1, Text_Field_Rules, c.allowed, c.excluded);
        String_Field(1, text, "!!!");
        for (Key k : c.keys) console.Push(k);
        EXPECT_FALSE(Run());
        EXPECT_EQ(Field_Text(1), c.text);
        EXPECT_EQ(Beeped(), c.beep);
        Dispose_fields();
    }
}

// With no rules set an empty text may not be left, and that holds for F10 as well as for Down.
// Both keys beep and the cursor stays in field 1, so the run ends for lack of keys and not because
// input was finished.
TEST_F(Form, AStringFieldThatMustNotBeEmptyBeepsWithoutAMessage) {
    std::string text, other;
    Column_Of(2);
    Set_Field_Rules(1, 0);
    String_Field(1, text, "***");
    String_Field(2, other, "***");
    console.Push_All({keys::Down, keys::F10});
    EXPECT_FALSE(Run());
    EXPECT_EQ(console.Tones(), (std::vector<std::pair<int, int>>{Field_Beep, Field_Beep}));
    EXPECT_EQ(Screen().cursor_y, 5);
    EXPECT_EQ(Trimmed(Row(24)), "");  // no message
}

// Leaving out Rule_Zero_As_Empty makes a stored 0 appear as the digit 0 after the pads, where the
// default rules would show pads alone.
TEST_F(Form, ZeroShownAsItselfWhenTheRuleIsOff) {
    uint8_t score = 0;
    Column_Of(1);
    Set_Field_Rules(1, Rule_Empty_Allowed | Rule_Right_Justified);
    Byte_Field(1, score, "###", 0, 0);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Field_Row(1, 3), "\xFA\xFA\x30");
}

TEST_F(Form, EmptyNumberWithoutEmptyAllowed) {
    struct Case {
        unsigned rules;
        const std::string* message;
    };
    // Neither case allows an empty field, and the rules decide how it fails. If zero counts as
    // empty, the empty text is taken as 0 and falls outside 1 to 19; otherwise it is not a number
    // at all.
    const Case cases[] = {
        {Rule_Zero_As_Empty | Rule_Right_Justified, &Range_1_19},  // counts as 0, out of range
        {Rule_Right_Justified, &Invalid_Number},
    };
    for (const Case& c : cases) {
        const size_t from = Screens_So_Far();
        uint8_t score = 0;
        Column_Of(1);
        Set_Field_Rules(1, c.rules);
        Byte_Field(1, score, "##", 1, 19);
        // Alt_D makes sure the field is empty, since the second case starts out showing a 0. F10
        // brings up the message, the first Esc answers it and the second ends the input.
        console.Push_All({keys::Alt_D, keys::F10, keys::Esc, keys::Esc});
        EXPECT_TRUE(Run());
        EXPECT_NE(Seen_Message(*c.message, from), nullptr);
        Dispose_fields();
    }
}

TEST_F(Form, FirstKeyErasesAndAdvanceWhenFull) {
    uint8_t first = 12, second = 0;
    Column_Of(2);
    Set_Field_Rules(1, Number_Field_Rules | Rule_First_Key_Erases | Rule_Advance_When_Full);
    Byte_Field(1, first, "##", 0, 0);
    Byte_Field(2, second, "##", 0, 0);
    std::vector<int> fields;
    Set_Key_Hook([&](Key&, int field, int&, int&) { fields.push_back(field); });
    console.Type("34");  // 12 erased by the 3; the 4 fills the field and moves on
    console.Type("5");
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    EXPECT_EQ(first, 34);
    EXPECT_EQ(second, 5);
    // The 3 and the 4 are both seen in field 1. The 4 fills the field's two positions and moves on
    // without a further key, so the 5 and F10 are seen in field 2.
    EXPECT_EQ(fields, (std::vector<int>{1, 1, 2, 2}));
}

// Moving the cursor first uses up the first key, so the 3 is added to 12 instead of replacing it
// and 123 is stored.
TEST_F(Form, FirstKeyErasesOnlyAsTheFirstKey) {
    uint8_t score = 12;
    Column_Of(1);
    Set_Field_Rules(1, Number_Field_Rules | Rule_First_Key_Erases);
    Byte_Field(1, score, "###", 0, 0);
    console.Push_All({keys::Left, keys::Right, Plain_Key('3'), keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(score, 123);
}

TEST_F(Form, IntegerFields) {
    struct Case {
        const char* typed;
        int16_t stored;
        const char* message;
    };
    // Both ends of the range are accepted, and -81 is one below it. The texts "--1" and "1.5" get
    // past the mask but are not whole numbers, so they bring the other message.
    const Case cases[] = {
        {"-80", -80, nullptr},
        {"80", 80, nullptr},
        {"-81", 0, "Error value must be in the range -80 to 80 - press any key & correct"},
        {"--1", 0, "Invalid number - press any key ... and make correction!"},
        {"1.5", 0, "Invalid number - press any key ... and make correction!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t from = Screens_So_Far();
        int16_t value = 0;
        Column_Of(1);
        Integer_Field(1, value, "###", -80, 80);
        console.Type(c.typed);
        // A valid number ends at F10 and leaves both Escs queued, which is why the case drains the
        // script. For a refused one, the first Esc answers the message and brings back 0, and the
        // second ends the input.
        console.Push_All({keys::F10, keys::Esc, keys::Esc});
        EXPECT_TRUE(Run());
        EXPECT_EQ(value, c.stored);
        if (c.message) {
            EXPECT_NE(Seen_Message(c.message, from), nullptr);
        }
        Dispose_fields();
        Drain();
    }
}

TEST_F(Form, ANegativeNumberIsShownWithItsSign) {
    int16_t value = -5;
    Column_Of(1);
    Integer_Field(1, value, "", 0, 0);
    EXPECT_FALSE(Run());
    // With an empty mask an integer field is six positions wide, enough for "-32768". The -5
    // therefore follows four pads.
    EXPECT_EQ(Field_Row(1, 6), "\xFA\xFA\xFA\xFA-5");
}

TEST_F(Form, DefaultMasksAndRanges) {
    struct Case {
        std::function<void()> bind;
        const char* typed;
        const char* message;
    };
    uint8_t byte = 0;
    int16_t integer = 0;
    Day_Number date = 0;
    // A range of 0 to 0 means the whole range of the type, and a maximum below the minimum is
    // replaced by the type's largest value while the minimum stays: 30, 20 becomes 30 to 255. The
    // typed numbers lie just outside the type, so they show that such values are refused and not
    // wrapped round.
    const Case cases[] = {
        {[&] { Byte_Field(1, byte, "", 0, 0); }, "256",
         "Error value must be in the range 0 to 255 - press any key & correct"},
        {[&] { Byte_Field(1, byte, "", 30, 20); }, "256",  // max below min
         "Error value must be in the range 30 to 255 - press any key & correct"},
        {[&] { Integer_Field(1, integer, "", 0, 0); }, "-32769",
         "Error value must be in the range -32768 to 32767 - press any key & correct"},
        {[&] { Integer_Field(1, integer, "", 5, 0); }, "32768",
         "Error value must be in the range 5 to 32767 - press any key & correct"},
        {[&] {
             Date_Field(1, date, Date_Format::MM_DD_YY, "", *Day_Number_Of(1990, 1, 1),
                        *Day_Number_Of(1999, 12, 31));
         },
         "010189",
         "Error value must be in the range 01/01/90 to 12/31/99 - press any key & correct"},
        {[&] { Date_Field(1, date, Date_Format::MM_YYYY, "", 0, 0); }, "13",
         "Error format is MM/YYYY  - press any key ... and make correction!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const size_t from = Screens_So_Far();
        Column_Of(1);
        c.bind();
        console.Type(c.typed);
        console.Push_All({keys::F10, keys::Esc, keys::Esc});
        EXPECT_TRUE(Run());
        EXPECT_NE(Seen_Message(c.message, from), nullptr);
        Dispose_fields();
    }
    // The variables are shared by all the cases. Every entry was refused, so none of them may have
    // changed.
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(integer, 0);
    EXPECT_EQ(date, 0);
}

TEST_F(Form, DateFormats) {
    struct Case {
        Date_Format format;
        const char* typed;
        Date_Parts date;
        const char* shown;
    };
    // Formats without a day store the first of the month. In a four-digit field the years 0000 and
    // 0100 are both taken as 2000 and 0092 as 1992, whereas 0999 is refused, as the next test
    // shows.
    const Case cases[] = {
        {Date_Format::MM_DD_YY, "123199", {1999, 12, 31}, "12/31/99"},
        {Date_Format::MM_DD_YYYY, "02291992", {1992, 2, 29}, "02/29/1992"},
        {Date_Format::MM_DD_YYYY, "01010000", {2000, 1, 1}, "01/01/2000"},
        {Date_Format::MM_DD_YYYY, "01010092", {1992, 1, 1}, "01/01/1992"},
        {Date_Format::MM_DD_YYYY, "01010100", {2000, 1, 1}, "01/01/2000"},
        {Date_Format::MM_YY, "0593", {1993, 5, 1}, "05/93"},
        {Date_Format::MM_YYYY, "052078", {2078, 5, 1}, "05/2078"},
        {Date_Format::DD_MM_YY, "310193", {1993, 1, 31}, "31/01/93"},
        {Date_Format::DD_MM_YYYY, "29021992", {1992, 2, 29}, "29/02/1992"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Day_Number date = 0;
        Column_Of(1);
        Date_Field(1, date, c.format, "", 0, 0);
        console.Type(c.typed);
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(date, *Day_Number_Of(c.date.year, c.date.month, c.date.day));
        Dispose_fields();
        // A second form bound to the same variable shows the date built from the stored day
        // number, so the display is checked apart from the typing.
        Column_Of(1);
        Date_Field(1, date, c.format, "", 0, 0);
        EXPECT_FALSE(Run());
        EXPECT_EQ(Field_Row(1, static_cast<int>(std::string(c.shown).size())), c.shown);
        Dispose_fields();
    }
}

TEST_F(Form, FourDigitYearsOutsideTheCalendarAreRefused) {
    // 1850 and 2079 lie before and after the years the engine stores, 1900 was not a leap year and
    // so has no February 29, and 0999 is not taken for a short year. All of them bring the format
    // message, not a range message.
    for (const char* typed : {"01011850", "01012079", "02291900", "01010999"}) {
        SCOPED_TRACE(typed);
        const size_t from = Screens_So_Far();
        Day_Number date = 0;
        Column_Of(1);
        Date_Field(1, date, Date_Format::MM_DD_YYYY, "", 0, 0);
        console.Type(typed);
        console.Push_All({keys::F10, keys::Esc, keys::Esc});
        EXPECT_TRUE(Run());
        EXPECT_EQ(date, 0);
        EXPECT_NE(Seen_Message(
                      "Error format is MM/DD/YYYY  - press any key ... and make correction!", from),
                  nullptr);
        Dispose_fields();
    }
}

// A two-digit year is the one ending in its digits between 79 years before
// and 20 years after the current year.
TEST_F(Form, TwoDigitYearsLieInAWindowAroundToday) {
    struct Case {
        int today;
        const char* yy;
        int year;
    };
    // The cases sit on both edges of the window. In 2026 it runs from 1947 to 2046, so 46 is 2046
    // and 47 is 1947; in 1995 it runs from 1916 to 2015. It spans exactly 100 years, so each pair
    // of digits fits one year.
    const Case cases[] = {
        {2026, "15", 2015}, {2026, "46", 2046}, {2026, "47", 1947}, {2026, "84", 1984},
        {2026, "00", 2000}, {2026, "26", 2026}, {1995, "15", 2015}, {1995, "16", 1916},
        {1995, "95", 1995}, {2000, "20", 2020}, {2000, "21", 1921},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.today) + " " + c.yy);
        console.Set_Today({c.today, 6, 1});
        Day_Number date = 0;
        Column_Of(1);
        Date_Field(1, date, Date_Format::MM_DD_YY, "(##/##/##)", 0, 0);
        console.Type(std::string("0101") + c.yy);
        console.Push(keys::F10);
        EXPECT_TRUE(Run());
        EXPECT_EQ(date, *Day_Number_Of(c.year, 1, 1));
        Dispose_fields();
    }
}

// The window for 2070 runs from 1991 to 2090, so 79 can only mean 2079. That year is refused here
// just as when it is typed with four digits, and the date stays 0.
TEST_F(Form, YearsPastTheLastDayNumberAreRefused) {
    console.Set_Today({2070, 1, 1});  // 79 is 2079
    Day_Number date = 0;
    Column_Of(1);
    Date_Field(1, date, Date_Format::MM_DD_YY, "", 0, 0);
    console.Type("010179");
    console.Push_All({keys::F10, keys::Esc, keys::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(date, 0);
    EXPECT_NE(Seen_Message(Bad_Date), nullptr);
}

TEST_F(Form, FieldMessagesWhileCurrent) {
    std::string a, b;
    Column_Of(2);
    Add_Message(1, 30, 5, " help one ");
    Add_Message(2, 0, 20, " help two ");
    String_Field(1, a, "***");
    String_Field(2, b, "***");
    // Fills row 20, where the message of field 2 would go. Field 1 is current, so the row must
    // come through untouched.
    Fill_Area(1, 20, 80, 20, Light_Grey, Black, 177);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Row(5, 30, 39), " help one ");
    EXPECT_EQ(At(30, 5).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(Row(20), std::string(80, '\xB1'));
    Dispose_fields();
    // Clears the screen between the two forms, so that the blanks expected below are what really
    // stood under the first message.
    Screen() = Screen_Model{};

    Column_Of(2);
    // The column 0 given for the second message asks for centring. Its ten characters then start
    // at column 35 and end at 44.
    Add_Message(1, 30, 5, " help one ");
    Add_Message(2, 0, 20, " help two ");
    String_Field(1, a, "***");
    String_Field(2, b, "***");
    console.Push(keys::Down);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Row(5, 30, 39), std::string(10, ' '));  // restored
    EXPECT_EQ(Row(20, 35, 44), " help two ");         // centred: from column 40 - 10 / 2
}

TEST_F(Form, TheLeaveHookSeesTheMoveAndCanRedirectIt) {
    std::string texts[3];
    Column_Of(3);
    for (int id = 1; id <= 3; ++id) String_Field(id, texts[id - 1], "***");
    std::vector<std::pair<int, int>> seen;
    // The hook gets the field being left and the field about to be entered, and may change the
    // latter. Down from 1 is reported as going to 2 but ends in 3, and Up from 3 then goes to 2.
    // F10 there adds no entry, because ending the input does not call the hook.
    Set_Leave_Hook([&](int field, int& target, int&) {
        seen.emplace_back(field, target);
        if (field == 1) target = 3;
    });
    console.Type("ab");
    console.Push_All({keys::Down, keys::Up, keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {3, 2}}));
    EXPECT_EQ(texts[0], "ab");  // stored before the hook ran
}

// The hook changes both variables behind the form's back, and the action decides how much of the
// screen catches up. Action_None leaves even field 1 showing "abc", Action_Redraw_Field updates
// field 1 alone, and the last two also update field 2. Apart from Action_End_Input, the move to
// the target still takes place.
TEST_F(Form, LeaveHookActions) {
    struct Case {
        int action;
        bool ended;
        const char* shown_two;
    };
    const Case cases[] = {
        {Action_None, false, "old"},
        {Action_Redraw_Field, false, "old"},  // only the field left
        {Action_Redraw_All, false, "new"},
        {Action_End_Input, true, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::string one = "abc", two = "old";
        Column_Of(3);
        String_Field(1, one, "***");
        String_Field(2, two, "***");
        std::string three;
        String_Field(3, three, "***");
        Set_Leave_Hook([&](int, int& target, int& action) {
            two = "new";
            one = "xyz";
            target = 3;
            action = c.action;
        });
        console.Push(keys::Down);
        EXPECT_EQ(Run(), c.ended);
        EXPECT_EQ(Field_Row(2, 3), c.shown_two);
        EXPECT_EQ(Field_Row(1, 3), c.action == Action_None ? "abc" : "xyz");
        if (!c.ended) {
            EXPECT_EQ(Screen().cursor_y, 7);
        }
        Dispose_fields();
    }
}

// Both ways of ending input are tried, one that stores the field and one that drops it. Neither
// counts as leaving for another field.
TEST_F(Form, HooksDoNotRunWhenInputEnds) {
    for (const Key end : {keys::F10, keys::Esc}) {
        std::string text;
        Column_Of(2);
        String_Field(1, text, "***");
        std::string other;
        String_Field(2, other, "***");
        int calls = 0;
        Set_Leave_Hook([&](int, int&, int&) { ++calls; });
        console.Push(end);
        EXPECT_TRUE(Run());
        EXPECT_EQ(calls, 0);
        Dispose_fields();
    }
}

TEST_F(Form, TheEnterHookRunsUntilItKeepsTheField) {
    std::string texts[4];
    Column_Of(4);
    for (int id = 1; id <= 4; ++id) String_Field(id, texts[id - 1], "***");
    std::vector<int> entered;
    // After a redirect the hook is called again for the new target, until it leaves the target
    // alone. Starting at 1, it passes through 2 and settles in 3; Down then enters 4. A hook that
    // redirected every field would never settle.
    Set_Enter_Hook([&](int field, int& target, int&) {
        entered.push_back(field);
        if (field == 1 || field == 2) target = field + 1;  // 1 and 2 are skipped
    });
    console.Push(keys::Down);
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Screen().cursor_y, 8);
}

TEST_F(Form, TheKeyHookSeesEveryKeyFirst) {
    std::string texts[2];
    Column_Of(2);
    String_Field(1, texts[0], "***");
    String_Field(2, texts[1], "***");
    // The hook receives the key by reference before the engine acts on it. It can replace the key,
    // or change the target so that the field moves first and the same key is then handled in the
    // new field.
    Set_Key_Hook([&](Key& key, int field, int& target, int&) {
        if (key == Plain_Key('q')) key = Plain_Key(0);  // dropped without a beep
        if (key == Plain_Key('j') && field == 1) target = 2;
    });
    console.Type("aqj");  // j moves to field 2 and is then typed there
    console.Push(keys::F10);
    EXPECT_TRUE(Run());
    EXPECT_EQ(texts[0], "a");
    EXPECT_EQ(texts[1], "j");
    EXPECT_TRUE(console.Tones().empty());
}

// A start field beyond the table falls back to field 1, whereas a hook that sets such a target
// stops the program with Error 4.
TEST_F(Form, StartFieldOutOfRangeMeansFieldOne) {
    std::string texts[2];
    Column_Of(2);
    String_Field(1, texts[0], "***");
    String_Field(2, texts[1], "***");
    EXPECT_FALSE(Run(7));
    EXPECT_EQ(Screen().cursor_y, 5);
}

// The first form changes the colours, the leave hook, the Esc setting and the insert mode, and the
// second checks that each is back to its default. It is built without Column_Of, which would set
// colours of its own.
TEST_F(Form, DisposeRestoresTheDefaults) {
    std::string text = "xy";
    Column_Of(1);
    Set_Field_Colours(1, 2, 3, 4, 5, 6);
    Set_Leave_Hook([](int, int&, int& action) { action = Action_End_Input; });
    Set_Esc_Allowed(false);
    String_Field(1, text, "***");
    console.Push(keys::Ins);
    EXPECT_FALSE(Run());
    Dispose_fields();
    EXPECT_FALSE(Fields_Created());

    Create_Fields(1);
    Add_Field(1, 1, 1, 1, 1, 10, 5);
    String_Field(1, text, "***");
    // Home and the a show the insert mode: inserting gives "axy", overwriting would give "ay".
    // Down leads back to the same field and would end the input if the old leave hook were still
    // there, and Esc works only if it is allowed again.
    console.Push_All({keys::Home, Plain_Key('a'), keys::Down, keys::Esc});
    EXPECT_TRUE(Run());
    EXPECT_EQ(console.Pending(), 0u);  // no hook ended input at Down; Esc did
    EXPECT_EQ(At(10, 5).attr, Make_Attr(White, Blue));
    EXPECT_EQ(text, "axy");  // inserted: the mode is on again
}

// Misuse of the engine stops the program with its message on row 12.
TEST_F(Form, ProgrammingErrors) {
    // One wrong call, or a short series ending in one, with the text it must put on row 12. The
    // engine shows the text, waits for a key and then leaves through the fatal exit, so each case
    // needs a key for that wait.
    struct Case {
        std::function<void()> misuse;
        std::string text;
        std::vector<Key> keys = {Plain_Key('k')};  // the last is the one waited for
    };
    // Static, so that the lambdas can use it without capturing it.
    static std::string text;
    // Cases that need "no fields" create a form and dispose it first. Calling an operation before
    // any table has existed gives a different error, Error 14, which has its own test below. The
    // coordinates tried lie just outside columns 1 to 80 and rows 1 to 25.
    const std::vector<Case> cases = {
        {[] { Create_Fields(0); },
         "Error 1: Invalid value of 0 in Create_Fields with a MaxInputFields of 100"},
        {[] { Create_Fields(101); },
         "Error 1: Invalid value of 101 in Create_Fields with a MaxInputFields of 100"},
        {[] {
             Create_Fields(2);
             Add_Field(3, 0, 0, 0, 0, 1, 1);
         },
         "Error 4 : Field ID: 3 out of range"},
        {[] {
             Create_Fields(2);
             String_Field(0, text, "*");
         },
         "Error 4 : Field ID: 0 out of range"},
        {[] {
             Create_Fields(2);
             Set_Field_Rules(3, 0);
         },
         "Error 4 : Field ID: 3 out of range"},
        {[] {
             Create_Fields(2);
             Add_Field(1, 0, 3, 0, 0, 1, 1);  // a neighbour beyond the fields
         },
         "Error 4 : Field ID: 3 out of range"},
        {[] {
             Create_Fields(2);
             Add_Field(1, 0, 0, 0, 0, 81, 1);
         },
         "Error 6 : Invalid X or Y value defined in Add_Field ID: 1"},
        {[] {
             Create_Fields(2);
             Add_Field(2, 0, 0, 0, 0, 1, 26);
         },
         "Error 6 : Invalid X or Y value defined in Add_Field ID: 2"},
        {[] {
             Create_Fields(2);
             Add_Field(2, 0, 0, 0, 0, 0, 1);
         },
         "Error 6 : Invalid X or Y value defined in Add_Field ID: 2"},
        {[] {
             Create_Fields(1);
             Dispose_fields();
             Add_Message(1, 1, 1, "x");
         },
         "Error 7 : Cannot Add_message before calling Add_Field"},
        {[] {
             Create_Fields(2);
             Add_Message(3, 1, 1, "x");
         },
         "Error 8 : Cannot Add_Message, invalid Field ID: 3"},
        {[] {
             Create_Fields(2);
             Add_Message(1, 81, 1, "x");
         },
         "Error 9 : Invalid X or Y coordinate defined in Add_Message ID: 1"},
        {[] {
             Create_Fields(2);
             Add_Message(2, 1, 0, "x");
         },
         "Error 9 : Invalid X or Y coordinate defined in Add_Message ID: 2"},
        {[] {
             Create_Fields(1);
             Dispose_fields();
             Dispose_fields();
         },
         "Error 10 : Cannot Dispose_fields, no fields exist"},
        {[] {
             Create_Fields(1);
             Dispose_fields();
             Add_Field(1, 0, 0, 0, 0, 1, 1);
         },
         "Error 3 : Field operation not allowed before before Create_Fields"},
        {[] {
             Create_Fields(1);
             Dispose_fields();
             Process_Input(1);
         },
         "Error 3 : Field operation not allowed before before Create_Fields"},
        {[] {
             Create_Fields(1);
             Add_Field(1, 1, 1, 1, 1, 1, 1);
             String_Field(1, text, "*");
             Set_Leave_Hook([](int, int& target, int&) { target = 5; });  // beyond the fields
             Process_Input(1);
         },
         "Error 4 : Field ID: 5 out of range",
         {keys::Down, Plain_Key('k')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Screen() = Screen_Model{};
        for (Key k : c.keys) console.Push(k);
        // The fatal exit reaches the test as an exception, so the process survives and the loop
        // can go on. If the call returns normally, the misuse went unnoticed and the case fails.
        try {
            c.misuse();
            ADD_FAILURE() << "no fatal exit";
        } catch (const Fatal_Exit_Called& e) {
            EXPECT_EQ(e.code, 10);
        }
        EXPECT_EQ(Row(12, 1, static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(At(1, 12).attr, Make_Attr(Black, Light_Grey));
        EXPECT_EQ(console.Pending(), 0u);  // the key was waited for
        // Some cases stop with their table still in place and others have already disposed it, so
        // the check is needed before disposing.
        if (Fields_Created()) Dispose_fields();
    }
}

// Before any form table exists; a fresh process is needed for that.
TEST(Form_Table_DeathTest, OperationsBeforeAnyTableStopTheProgram) {
    // In this style the child process starts the program again and runs just this test, so it does
    // not inherit a table that an earlier test left behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto misuse = [] {
        Scripted_Console console;
        Use_Console(&console);
        console.Push(keys::Enter);
        // The handler runs in the child process, where a failed expectation would not reach the
        // parent. It folds its checks into the exit code instead: the engine's own code if the
        // text is on row 12 and the key was read, otherwise 1.
        Set_Fatal_Handler([&](int code, const std::string&) {
            const std::string text = "Error 14 : call Create_Tables or Create_Fields first";
            const bool shown = Screen().Text(12, 1, static_cast<int>(text.size())) == text;
            std::exit(shown && console.Pending() == 0 ? code : 1);
        });
        Set_Leave_Hook(nullptr);
    };
    EXPECT_EXIT(misuse(), ::testing::ExitedWithCode(10), "");
}

// A form that never reached Dispose_fields (its input ran out) leaves no
// hook to the next form: the hooks' captures are gone with it.
TEST_F(Form, ANewFormRunsNoHookOfAnEarlierOne) {
    int entered = 0, left = 0, keyed = 0;
    Column_Of(1);
    Set_Enter_Hook([&](int, int&, int&) { ++entered; });
    Set_Leave_Hook([&](int, int&, int&) { ++left; });
    Set_Key_Hook([&](Key&, int, int&, int&) { ++keyed; });
    EXPECT_FALSE(Run());  // no keys: the script runs out inside the form
    // The first form may already have called its hooks, so the counters start again from zero and
    // any later call must come from the second form.
    entered = left = keyed = 0;

    int16_t value = 0;
    // The first form is deliberately not disposed before this. Creating the new table has to drop
    // the old hooks by itself.
    Column_Of(1);
    Integer_Field(1, value, "##", 1, 19);
    console.Type("7");
    console.Push_All({keys::F10});
    EXPECT_TRUE(Run());
    EXPECT_EQ(value, 7);
    EXPECT_EQ(entered + left + keyed, 0);
}

}  // namespace
}  // namespace qm
