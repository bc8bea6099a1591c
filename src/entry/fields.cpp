/*
 * Runs keyboard and mouse entry into the fields of one form at a time, kept in a single table.
 * After Create_Fields, each field is placed by Add_Field and bound to a caller's variable, whose
 * value becomes an editable text. Process_Input reads keys and Handle_Key applies them to the
 * current field; Move_To checks the text, stores it in the variable, calls the leave hook and
 * enters the next field. Hooks can redirect a move, redraw fields or end the run. The bound
 * variables must stay in place until Dispose_fields or the next Create_Fields.
 */
#include "entry/fields.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <optional>
#include <vector>

#include "case/live_edits.h"
#include "terminal/services.h"
#include "text/cp437.h"

namespace qm {

namespace {

// Lies past the last column, so it can mark a field without a message; 0 is already taken, for a
// centred one.
constexpr int No_Message = 81;
constexpr size_t Max_Mask = 80;
constexpr size_t Max_Message = 80;

enum class Kind { None, String, Byte, Integer, Date };

// The text holds only the typed characters, without the literals of the mask. The slots map them
// onto the mask: "##/##" has the slots 0, 1, 3 and 4. Editing changes the text alone; the variable
// is written only in Store.
struct Field_Record {
    // A neighbour of 0 ends the input when a move leads there.
    int up = 0, down = 0, left = 0, right = 0;  // the neighbour fields the moves lead to
    int x = 0, y = 0;
    bool placed = false;
    std::string message;
    int message_x = No_Message, message_y = 0;
    Kind kind = Kind::None;
    std::string* string_var = nullptr;
    uint8_t* byte_var = nullptr;
    int16_t* integer_var = nullptr;
    uint16_t* date_var = nullptr;
    std::string mask;
    std::vector<int> slots;  // mask index of each input position
    std::string text;
    // Cursor position, counted from 1 over the text: the cursor stands on
    // text[pos - 1].  Left-justified fields reach 1..length + 1 (after the
    // text, never past the last input position); right-justified fields
    // reach 1..length, and 0 (the position left of the text) when not full.
    int pos = 1;
    unsigned rules = 0;
    Char_Set allowed, excluded;
    long min = 0, max = 0;
    Date_Format format = Date_Format::MM_DD_YY;
    // Set once the field has rules, so that a later Bind does not replace them with its defaults.
    bool initialised = false;

    int Input_Length() const { return static_cast<int>(slots.size()); }
    int Length() const { return static_cast<int>(text.size()); }
    bool Right_Justified() const { return (rules & Rule_Right_Justified) != 0; }
    bool Has(unsigned rule) const { return (rules & rule) != 0; }
};

// Create_Fields replaces the fields and clears the leave, enter and key hooks, but keeps the
// colours, the end key and the insert state. Only Dispose_fields brings all of it back to these
// defaults.
struct Form_Table {
    std::vector<Field_Record> fields;  // field id i is fields[i - 1]
    int active_fg = White, active_bg = Blue;
    int inactive_fg = Blue, inactive_bg = Light_Grey;
    int message_fg = Yellow, message_bg = Red;
    // 0 while no field is current: during the first drawing and between leaving one field and
    // entering the next. Current must not be called then, as it would index before the first
    // field.
    int current = 1;
    bool esc_allowed = true;
    bool created = false;
    bool displayed = false;
    bool beep = true;
    uint8_t pad = 250;
    int message_row = 24;
    bool insert = true;
    Leave_Hook leave_hook;
    Enter_Hook enter_hook;
    Key_Hook key_hook;
    Insert_Hook insert_hook = Show_Typing_Mode;
    Key end_key = keys::F10;

    // The editing run.
    bool ending = false;
    // True from entering a field until its next key is handled. Type_Character uses it to erase
    // the old entry, Place_At_Column to leave the cursor alone.
    bool first_key = false;
    bool message_shown = false;
    Area_Buffer message_saved;

    int Count() const { return static_cast<int>(fields.size()); }
};

// The table exists from the first Create_Fields on; Dispose_fields empties
// it but keeps it.
std::optional<Form_Table> g_table;

// ---------------------------------------------------------------------------
// Programming errors.

struct Error_Text {
    int number;
    const char* before;
    const char* between;  // after the first value
    const char* after;    // after the second value
    int values;
};

constexpr Error_Text Error_Texts[] = {
    {1, "Error 1: Invalid value of ", " in Create_Fields with a MaxInputFields of ", "", 2},
    {2, "Error 2 : Insufficient Memory on Heap. Available ", ". Required ", "", 2},
    {3, "Error 3 : Field operation not allowed before before Create_Fields", "", "", 0},
    {4, "Error 4 : Field ID: ", " out of range", "", 1},
    {6, "Error 6 : Invalid X or Y value defined in Add_Field ID: ", "", "", 1},
    {7, "Error 7 : Cannot Add_message before calling Add_Field", "", "", 0},
    {8, "Error 8 : Cannot Add_Message, invalid Field ID: ", "", "", 1},
    {9, "Error 9 : Invalid X or Y coordinate defined in Add_Message ID: ", "", "", 1},
    {10, "Error 10 : Cannot Dispose_fields, no fields exist", "", "", 0},
    {14, "Error 14 : call Create_Tables or Create_Fields first", "", "", 0},
};

// Shows the message, waits for a key and ends the program. Callers rely on it never returning:
// they go on to use the pointer or index they have just tested. A number without an entry in the
// table shows "Aborting".
[[noreturn]] void Field_Error(int number, long first = 0, long second = 0) {
    std::string text = "Aborting";
    for (const Error_Text& e : Error_Texts) {
        if (e.number != number) continue;
        text = e.before;
        if (e.values >= 1) text += std::to_string(first) + e.between;
        if (e.values >= 2) text += std::to_string(second) + e.after;
    }
    Write_At(1, 12, Black, Light_Grey, text);
    Get_Key();
    Fatal_Exit(10, "");
}

// Enough for settings, which can be changed after Dispose_fields too; the table only has to have
// been made once.
Form_Table& Table() {
    if (!g_table) Field_Error(14);
    return *g_table;
}

// Asks for a live form as well, so it fails between Dispose_fields and the next Create_Fields.
Form_Table& Fields_Table() {
    Form_Table& t = Table();
    if (!t.created) Field_Error(3);
    return t;
}

Field_Record& Field(int id) {
    Form_Table& t = Fields_Table();
    if (id < 1 || id > t.Count()) Field_Error(4, id);
    return t.fields[static_cast<size_t>(id - 1)];
}

// ---------------------------------------------------------------------------
// Masks, numbers and dates as field texts.

bool Is_Input_Position(char m) {
    return m == '#' || m == '@' || m == '*' || m == '!';
}

// Judges one character at a time, so '#' lets through texts that are no number, such as "1.5" or
// "--"; Check has to parse the whole text later.
bool Mask_Accepts(char m, uint8_t ch) {
    switch (m) {
        case '#':
            return (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == 'E' || ch == 'e';
        case '@': {
            static constexpr uint8_t others[] = {129, 132, 142, 148, 153, 154,
                                                 225, ' ', ',', '.', ':', ';'};
            if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
            return std::find(std::begin(others), std::end(others), ch) != std::end(others);
        }
        case '*':
        case '!':
            return ch >= 32;
        default:
            return false;
    }
}

std::string Number_Text(long value, bool zero_as_empty) {
    if (value == 0 && zero_as_empty) return "";
    return std::to_string(value);
}

// The whole text as a signed decimal number that fits 32 bits.
std::optional<long> Parse_Number(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // An empty text or a lone sign is no number.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Tested at every digit so that a long text cannot overflow. The bound is one above the
        // largest positive value to let -2147483648 through; the test after the sign is applied
        // refuses +2147483648.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<long>(value);
}

struct Date_Layout {
    Date_Format format;
    const char* display;
    const char* default_mask;
    bool day_first;
    bool has_day;
    int year_digits;
};

constexpr Date_Layout Date_Layouts[] = {
    {Date_Format::MM_DD_YY, "MM/DD/YY", "##/##/##", false, true, 2},
    {Date_Format::MM_DD_YYYY, "MM/DD/YYYY", "##/##/####", false, true, 4},
    {Date_Format::MM_YY, "MM/YY", "##/##", false, false, 2},
    {Date_Format::MM_YYYY, "MM/YYYY", "##/####", false, false, 4},
    {Date_Format::DD_MM_YY, "DD/MM/YY", "##/##/##", true, true, 2},
    {Date_Format::DD_MM_YYYY, "DD/MM/YYYY", "##/##/####", true, true, 4},
};

const Date_Layout& Layout_Of(Date_Format format) {
    for (const Date_Layout& l : Date_Layouts)
        if (l.format == format) return l;
    return Date_Layouts[0];
}

// A two-digit year is the year ending in those digits that lies between 79
// years before and 20 years after the current year.
int Two_Digit_Year(int yy) {
    // With 2024 as the current year the first year is 1945: 45 gives 1945, and 44 gives 1945 + 99
    // = 2044. Adding 100 before the second remainder is needed because yy - first is negative and
    // so is its remainder.
    const int first = Console().Today().year - 79;
    return first + ((yy - first) % 100 + 100) % 100;
}

// A year typed into a four-digit position: 0 is 2000, 1..999 are 1901..2899.
int Four_Digit_Year(int year) {
    if (year == 0) return 2000;
    if (year < 1000) return year + 1900;
    return year;
}

// Takes digits only, no sign or blank. It has no overflow test, since the pieces of a date are at
// most four characters long.
std::optional<int> Digits_Value(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Empty when the text ends before the piece, where substr would throw for a start beyond the end.
std::string_view Piece(std::string_view text, size_t at, size_t width) {
    return at < text.size() ? text.substr(at, width) : std::string_view{};
}

// The day number of a date field's digits, nothing when they are no date.
std::optional<Day_Number> Parse_Date(std::string_view text, Date_Format format) {
    const Date_Layout& l = Layout_Of(format);
    const size_t year_digits = static_cast<size_t>(l.year_digits);
    // Widths in typing order; without a day the second piece is the year. For MM_DD_YYYY they are
    // 2, 2 and 4, so "010224" splits into 1, 2 and 24: the last piece may be short, and
    // Four_Digit_Year makes 1924 of it.
    const size_t widths[3] = {2, l.has_day ? 2 : year_digits, l.has_day ? year_digits : 0};
    const int count = l.has_day ? 3 : 2;
    int parts[3] = {};
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<int> part = Digits_Value(Piece(text, at, widths[i]));
        if (!part) return std::nullopt;
        parts[i] = *part;
        at += widths[i];
    }
    // Digits left over after the last piece make the text no date.
    if (at < text.size()) return std::nullopt;
    // A format without a day means the first of the month.
    int day = 1, month = parts[0], year = parts[1];
    if (l.has_day) {
        day = l.day_first ? parts[0] : parts[1];
        month = l.day_first ? parts[1] : parts[0];
        year = parts[2];
    }
    year = l.year_digits == 2 ? Two_Digit_Year(year) : Four_Digit_Year(year);
    return Day_Number_Of(year, month, day);
}

// Drops the separators, because the mask supplies them when the field is drawn.
std::string Date_Digits(Day_Number day, Date_Format format) {
    std::string digits;
    for (char c : Date_Text(day, format))
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

// A message line: the text centred in 80 blanks.
std::string Centred_Line(std::string_view text) {
    std::string line(Screen_Cols, ' ');
    text = text.substr(0, std::min(text.size(), line.size()));
    // A text of 20 characters starts at index 39 - 10 = 29, which is column 30.
    const int start = std::max(0, Screen_Cols / 2 - 1 - static_cast<int>(text.size()) / 2);
    line.replace(static_cast<size_t>(start), text.size(), text);
    return line.substr(0, Screen_Cols);
}

// ---------------------------------------------------------------------------
// Field texts, display and cursor.

int Lowest_Pos(const Field_Record& f) {
    if (!f.Right_Justified()) return 1;
    // Position 0 needs a free cell to the left of the text, so a full field starts at 1.
    return f.Length() < f.Input_Length() ? 0 : 1;
}

int Highest_Pos(const Field_Record& f) {
    if (f.Right_Justified()) return f.Length();
    // With six input positions, a text of three characters allows 1 to 4; a full one stops at 6,
    // on its last character.
    return std::max(1, std::min(f.Length() + 1, f.Input_Length()));
}

// Where the cursor stands on entering a field: on the last character when right-justified,
// otherwise behind the text, or on its last character when the field is full.
int Entry_Pos(const Field_Record& f) {
    return f.Right_Justified() ? f.Length() : Highest_Pos(f);
}

// The input position (from 0) under the cursor, -1 for a field without any.
int Cursor_Slot(const Field_Record& f) {
    if (f.slots.empty()) return -1;
    // A right-justified text ends in the last slot: "42" in six slots with pos 2 gives 6 - 2 + 2 -
    // 1 = 5, and pos 0 gives 3, the free cell before the 4.
    const int slot = f.Right_Justified() ? f.Input_Length() - f.Length() + f.pos - 1 : f.pos - 1;
    return std::clamp(slot, 0, f.Input_Length() - 1);
}

char Mask_Under_Cursor(const Field_Record& f) {
    const int slot = Cursor_Slot(f);
    return slot < 0 ? '\0' : f.mask[static_cast<size_t>(f.slots[static_cast<size_t>(slot)])];
}

// Replaces the text with the variable's value, so anything typed but not yet stored is lost. It
// draws nothing; the caller has to do that.
void Rebuild(Field_Record& f) {
    switch (f.kind) {
        case Kind::None:
            break;
        case Kind::String:
            f.text = *f.string_var;
            break;
        case Kind::Byte:
            f.text = Number_Text(*f.byte_var, f.Has(Rule_Zero_As_Empty));
            break;
        case Kind::Integer:
            f.text = Number_Text(*f.integer_var, f.Has(Rule_Zero_As_Empty));
            break;
        case Kind::Date:
            f.text = Date_Digits(*f.date_var, f.format);
            break;
    }
    // The mask needs a slot for each character of the value, since the shortened text is what a
    // later Store writes.
    if (f.Length() > f.Input_Length()) f.text.resize(static_cast<size_t>(f.Input_Length()));
    f.pos = Entry_Pos(f);
}

// Shows no error. Move_To and the end key call it only after Check has passed, but the erasing
// functions call it directly: there an empty number or date is stored as 0 even when 0 lies
// outside the field's range.
void Store(Field_Record& f) {
    switch (f.kind) {
        case Kind::None:
            break;
        case Kind::String:
            *f.string_var = f.text;
            break;
        case Kind::Byte:
        case Kind::Integer: {
            // Only a value of the field's range is ever stored; anything
            // else (an empty or unconvertible text) is stored as 0.
            long value = Parse_Number(f.text).value_or(0);
            if (value < f.min || value > f.max) value = 0;
            if (f.kind == Kind::Byte)
                *f.byte_var = static_cast<uint8_t>(value);
            else
                *f.integer_var = static_cast<int16_t>(value);
            break;
        }
        case Kind::Date: {
            Day_Number day = f.text.empty() ? 0 : Parse_Date(f.text, f.format).value_or(0);
            if (day < f.min || day > f.max) day = 0;
            *f.date_var = day;
            break;
        }
    }
}

// Writes the whole mask, literals included, with the text in the slots and the pad character in
// the free ones. A field that was never placed has no cells and is skipped.
void Draw(const Field_Record& f, bool active) {
    if (!f.placed) return;
    const Form_Table& t = *g_table;
    std::string shown = f.mask;
    // The free slots come first in a right-justified field: "7" in three slots has the offset 2
    // and is drawn after two pads.
    const int offset = f.Right_Justified() ? f.Input_Length() - f.Length() : 0;
    for (int i = 0; i < f.Input_Length(); ++i) {
        const int at = i - offset;
        shown[static_cast<size_t>(f.slots[static_cast<size_t>(i)])] =
            at >= 0 && at < f.Length() ? f.text[static_cast<size_t>(at)] : static_cast<char>(t.pad);
    }
    Write_At(f.x, f.y, active ? t.active_fg : t.inactive_fg, active ? t.active_bg : t.inactive_bg,
             shown);
}

// Takes the colours from whether the field is current, so while current is 0 every field is drawn
// inactive.
void Draw_Id(int id) {
    Draw(g_table->fields[static_cast<size_t>(id - 1)], id == g_table->current);
}

void Place_Cursor(const Field_Record& f) {
    const int slot = Cursor_Slot(f);
    Goto_XY(f.x + (slot < 0 ? 0 : f.slots[static_cast<size_t>(slot)]), f.y);
}

void Show_Field_Message(const Field_Record& f) {
    Form_Table& t = *g_table;
    if (f.message_x == No_Message || f.message.empty()) return;
    const int length = static_cast<int>(f.message.size());
    const int x = f.message_x == 0 ? Screen_Cols / 2 - length / 2 : f.message_x;
    // There is one buffer for what lies under the message, so the message before has to be removed
    // before this one is shown.
    Save_Area(x, f.message_y, x + length - 1, f.message_y, t.message_saved);
    Write_At(x, f.message_y, t.message_fg, t.message_bg, f.message);
    t.message_shown = true;
}

void Remove_Field_Message() {
    Form_Table& t = *g_table;
    if (!t.message_shown) return;
    Restore_Area(t.message_saved);
    t.message_shown = false;
}

void Beep() {
    if (g_table->beep) Sound(750, 150);
}

// ---------------------------------------------------------------------------
// Checking a field.

// A user error: the message on the message row until a key is pressed;
// Esc at the message brings back the field's stored value.
void Show_Error(Field_Record& f, std::string_view text) {
    Form_Table& t = *g_table;
    Beep();
    Area_Buffer saved;
    Save_Area(1, t.message_row, Screen_Cols, t.message_row, saved);
    Write_At(1, t.message_row, t.message_fg, t.message_bg, Centred_Line(text));
    const Key k = Get_Key();
    Restore_Area(saved);
    // The key is used up here. Either way the caller's check has failed and the cursor stays in
    // the field.
    if (k == keys::Esc) Rebuild(f);
}

std::string Range_Text(std::string_view low, std::string_view high) {
    return "Error value must be in the range " + std::string(low) + " to " + std::string(high) +
           " - press any key & correct";
}

// Decides whether the field may be left, and tells the user why not. It stores nothing, but Esc at
// an error message can replace the text through Show_Error.
bool Check(Field_Record& f) {
    // Comes before the range test, so an allowed empty field passes even where the 0 that Store
    // writes is out of range.
    if (f.text.empty() && f.Has(Rule_Empty_Allowed)) return true;
    switch (f.kind) {
        case Kind::None:
            return true;
        case Kind::String:
            if (!f.text.empty()) return true;
            Beep();
            return false;
        case Kind::Byte:
        case Kind::Integer: {
            std::optional<long> value;
            // Here the empty text stands for 0 and still has to lie in the range: with a range of
            // 1 to 10 it is refused.
            if (f.text.empty() && f.Has(Rule_Zero_As_Empty))
                value = 0;
            else
                value = Parse_Number(f.text);
            if (!value) {
                Show_Error(f, "Invalid number - press any key ... and make correction!");
                return false;
            }
            if (*value < f.min || *value > f.max) {
                Show_Error(f, Range_Text(std::to_string(f.min), std::to_string(f.max)));
                return false;
            }
            return true;
        }
        case Kind::Date: {
            const std::optional<Day_Number> day = Parse_Date(f.text, f.format);
            if (!day) {
                Show_Error(f, std::string("Error format is ") + Layout_Of(f.format).display +
                                  "  - press any key ... and make correction!");
                return false;
            }
            if (*day < f.min || *day > f.max) {
                Show_Error(f, Range_Text(Date_Text(static_cast<Day_Number>(f.min), f.format),
                                         Date_Text(static_cast<Day_Number>(f.max), f.format)));
                return false;
            }
            return true;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Moving between fields.

void End_Input() {
    g_table->ending = true;
}

// Carries out what a hook asked for. Other values, Action_None among them, do nothing. The redraws
// take the texts from the variables again, so a hook can change variables and have them shown;
// unstored typing in those fields is dropped.
void Apply_Action(int action, int id) {
    Form_Table& t = *g_table;
    if (action == Action_Redraw_Field) {
        if (id < 1 || id > t.Count()) Field_Error(4, id);
        Rebuild(t.fields[static_cast<size_t>(id - 1)]);
        Draw_Id(id);
    } else if (action == Action_Redraw_All || action == Action_End_Input) {
        for (Field_Record& f : t.fields) Rebuild(f);
        for (int i = 1; i <= t.Count(); ++i) Draw_Id(i);
        if (action == Action_End_Input) End_Input();
    }
}

// Makes a field current: the enter-field hook first, as long as it sends
// the cursor on, then the field drawn active with its message.
void Enter_Field(int id) {
    Form_Table& t = *g_table;
    for (;;) {
        // Field 0 ends the input, whether it comes from a neighbour, from a hook or as the target
        // of a move.
        if (id == 0) {
            End_Input();
            return;
        }
        if (id < 0 || id > t.Count()) Field_Error(4, id);
        if (!t.enter_hook) break;
        int target = id, action = Action_None;
        // The hook may change target, and is then asked again about the new field. It has to leave
        // target alone at some point, or set it to 0, for the loop to end.
        t.enter_hook(id, target, action);
        Apply_Action(action, id);
        if (t.ending) return;
        if (target == id) break;
        id = target;
    }
    t.current = id;
    Field_Record& f = t.fields[static_cast<size_t>(id - 1)];
    // Set after the hook has run, as its redraws may have given the text another length.
    f.pos = Entry_Pos(f);
    t.first_key = true;
    Draw(f, true);
    Show_Field_Message(f);
    Place_Cursor(f);
}

Field_Record& Current() {
    return g_table->fields[static_cast<size_t>(g_table->current - 1)];
}

// Leaves the current field for target, unless the field fails its check.
void Move_To(int target) {
    Form_Table& t = *g_table;
    Field_Record& f = Current();
    // A failed check leaves everything as it was, so callers cannot assume that the current field
    // has changed.
    if (!Check(f)) return;
    Store(f);
    const int left = t.current;
    // Cleared before drawing and before the hook, so that a redraw the hook asks for shows no
    // field as active. The hook gets the old number from left.
    t.current = 0;
    Draw(f, false);
    Remove_Field_Message();
    if (t.leave_hook) {
        int action = Action_None;
        // The value is already stored here, so the hook can read the variable; it can also change
        // target.
        t.leave_hook(left, target, action);
        Apply_Action(action, left);
        // When the hook has ended the input, no field is entered and current stays 0.
        if (t.ending) return;
    }
    Enter_Field(target);
}

// ---------------------------------------------------------------------------
// Editing keys.

void Erase_All_Entries() {
    Form_Table& t = *g_table;
    Beep();
    const Key k = Prompt_Line(1, t.message_row, t.message_fg, t.message_bg,
                              Centred_Line("Erase all entries!  Are you sure? (Y/N)"));
    if (k != Plain_Key('Y') && k != Plain_Key('y')) return;
    // Done while the old field's message is still the saved one; the message of field 1 follows
    // below.
    Remove_Field_Message();
    t.current = 1;
    for (Field_Record& f : t.fields) {
        f.text.clear();
        Store(f);
        f.pos = Entry_Pos(f);
    }
    for (int i = 1; i <= t.Count(); ++i) Draw_Id(i);
    // Field 1 counts as newly entered, although Enter_Field was not called.
    t.first_key = true;
    Show_Field_Message(Current());
}

// Takes a character through the mask and the character sets and puts it into the text, by
// inserting or overwriting. The sets drop a character silently, the mask with a beep.
void Type_Character(Field_Record& f, uint8_t ch, bool first_key) {
    Form_Table& t = *g_table;
    const char m = Mask_Under_Cursor(f);
    if (m == '!') ch = Cp437_Upper(ch);
    // Handle_Key has already tested the key as typed; this test sees the character after
    // upper-casing.
    if (f.allowed.Restricts() && !f.allowed.Contains(ch)) return;
    if (f.excluded.Restricts() && f.excluded.Contains(ch)) return;
    if (!Mask_Accepts(m, ch)) {
        Beep();
        return;
    }
    // Comes after the tests, so a refused character does not erase the old entry.
    if (first_key && f.Has(Rule_First_Key_Erases)) {
        f.text.clear();
        f.pos = Entry_Pos(f);
    }
    const char c = static_cast<char>(ch);
    // Worked out after the possible erasing, which makes room in a full field.
    const bool full = f.Length() >= f.Input_Length();
    if (t.insert) {
        if (!full) {
            // Left-justified: in front of the character under the cursor;
            // right-justified: after it, the text shifting left.
            f.text.insert(static_cast<size_t>(f.Right_Justified() ? f.pos : f.pos - 1), 1, c);
            // In a left-justified "AC" with the cursor on C, a B goes to index 1 and gives "ABC",
            // the cursor still on C. In a right-justified "12" with the cursor on the 2, a 3 goes
            // to index 2 and gives "123", the cursor on the 3.
            f.pos = std::min(f.pos + 1, Highest_Pos(f));
        } else if (f.Input_Length() == 1) {
            // A full field of one position takes the new character in place of the old one, so it
            // need not be erased first.
            f.text.assign(1, c);
            f.pos = 1;
        } else {
            Beep();
            return;
        }
        // Has to be the last step, because after the move f may no longer be the current field.
        if (f.Has(Rule_Advance_When_Full) && f.Length() == f.Input_Length()) Move_To(f.right);
        return;
    }
    if (f.pos >= 1 && f.pos <= f.Length()) {
        f.text[static_cast<size_t>(f.pos - 1)] = c;
        f.pos = std::min(f.pos + 1, Highest_Pos(f));
    } else if (!full) {
        // After the text of a left-justified field, or on the position left
        // of a right-justified one.
        if (f.Right_Justified()) {
            f.text.insert(0, 1, c);
            // Typing 3 in front of "45" gives "345" with the cursor on the 4. In an empty field
            // the only position is 1.
            f.pos = std::min(2, Highest_Pos(f));
        } else {
            f.text.push_back(c);
            f.pos = std::min(f.pos + 1, Highest_Pos(f));
        }
    } else {
        Beep();
    }
}

// Keys that Handle_Key lets through even when the field's set of allowed characters does not hold
// them, so that moving, erasing and leaving still work there.
bool Always_Accepted(Key k) {
    static constexpr Key accepted[] = {
        keys::Backspace,   keys::Tab,        keys::Enter,      keys::Esc,
        keys::Shift_Tab,   keys::Alt_E,      keys::Alt_D,      keys::Up,
        keys::Left,        keys::Right,      keys::Down,       keys::Ins,
        keys::Del,         keys::Ctrl_Left,  keys::Ctrl_Right, keys::Left_Button,
        keys::Right_Button, keys::Mouse_Up,  keys::Mouse_Down,
    };
    return std::find(std::begin(accepted), std::end(accepted), k) != std::end(accepted);
}

// Backspace removes the character before the cursor; with the cursor at
// the end of the text (on the last character of a right-justified field or
// of a full one) it removes that last character.
void Erase_Before_Cursor(Field_Record& f) {
    if (f.text.empty()) return;
    // In a left-justified field that is not full, standing on the last character is not the end:
    // the position after the text is higher, and the character before the cursor goes instead.
    const bool at_end = f.pos == f.Length() && (f.Right_Justified() || f.pos == Highest_Pos(f));
    if (at_end) {
        f.text.pop_back();
        if (f.Right_Justified()) --f.pos;
        f.pos = std::clamp(f.pos, Lowest_Pos(f), Highest_Pos(f));
    } else if (f.pos >= 2 && f.pos - 1 <= f.Length()) {
        f.text.erase(static_cast<size_t>(f.pos - 2), 1);
        // Keeps the cursor on the same character, which has moved down one index.
        --f.pos;
    }
}

// The field whose cells hold the point, 0 when none does.
int Field_At(int x, int y) {
    const Form_Table& t = *g_table;
    // The lowest number wins where fields overlap. Literals of the mask count as cells of the
    // field.
    for (int id = 1; id <= t.Count(); ++id) {
        const Field_Record& f = t.fields[static_cast<size_t>(id - 1)];
        if (f.placed && y == f.y && x >= f.x && x < f.x + static_cast<int>(f.mask.size()))
            return id;
    }
    return 0;
}

// Puts the cursor of the current field on the clicked column, as near as
// the positions the field's cursor may take allow.  A field whose first
// key erases it keeps its entry position until that key.
void Place_At_Column(Field_Record& f, int x) {
    if (f.slots.empty() || (g_table->first_key && f.Has(Rule_First_Key_Erases))) return;
    // The first slot at or right of the click is taken, and the last one when there is none. With
    // "##/##/##" at column 10, a click on the first slash, column 12, gives slot 2 at column 13.
    int slot = f.Input_Length() - 1;
    for (int i = 0; i < f.Input_Length(); ++i)
        if (f.x + f.slots[static_cast<size_t>(i)] >= x) {
            slot = i;
            break;
        }
    // The reverse of Cursor_Slot: with "42" right-justified in six slots, slot 4 gives 4 - 4 + 1 =
    // 1, the 4. A slot too far left comes out negative and is raised to the lowest position.
    const int pos = f.Right_Justified() ? slot - (f.Input_Length() - f.Length()) + 1 : slot + 1;
    f.pos = std::clamp(pos, Lowest_Pos(f), Highest_Pos(f));
}

// Keys that lead to a neighbour field.
struct Neighbour_Key {
    Key key;
    // A pointer to the member of Field_Record that holds the neighbour's number; Edit applies it
    // to the current field.
    int Field_Record::*neighbour;
};
constexpr Neighbour_Key Neighbour_Keys[] = {
    {keys::Up, &Field_Record::up},
    {keys::Mouse_Up, &Field_Record::up},
    {keys::Down, &Field_Record::down},
    {keys::Mouse_Down, &Field_Record::down},
    {keys::Shift_Tab, &Field_Record::left},
    {keys::Ctrl_Left, &Field_Record::left},
    {keys::Mouse_Left, &Field_Record::left},
    {keys::Ctrl_Right, &Field_Record::right},
    {keys::Mouse_Right, &Field_Record::right},
    {keys::Left_Button, &Field_Record::right},  // a click beside the fields is Enter
    {keys::Tab, &Field_Record::right},
    {keys::Enter, &Field_Record::right},
};

// Keys that act on the current field: move its cursor, change its text or
// the insert state, or leave the form.
struct Field_Key {
    Key key;
    void (*act)(Field_Record& f);
};

// Ends the input without Check or Store, so the variable keeps the value it last had.
void Leave_Form(Field_Record&) {
    if (g_table->esc_allowed)
        End_Input();
    else
        Beep();
}

// The state belongs to the table, not to the field, and carries over to the next form unless
// Dispose_fields resets it.
void Toggle_Insert(Field_Record&) {
    Form_Table& t = *g_table;
    t.insert = !t.insert;
    if (t.insert_hook) t.insert_hook(t.insert);
}

void Delete_Under_Cursor(Field_Record& f) {
    if (f.pos < 1 || f.pos > f.Length()) return;
    f.text.erase(static_cast<size_t>(f.pos - 1), 1);
    // The rest of a right-justified text shifts right, so the index drops by one to keep the
    // cursor on the same screen cell: "123" with the cursor on the 2 becomes "13" with it on the
    // 1.
    if (f.Right_Justified()) --f.pos;
    f.pos = std::clamp(f.pos, Lowest_Pos(f), Highest_Pos(f));
}

// Stores the empty value at once, without Check; leaving the field afterwards still needs the
// check to pass.
void Erase_Field(Field_Record& f) {
    f.text.clear();
    Store(f);
    f.pos = Entry_Pos(f);
}

const Field_Key Field_Keys[] = {
    {keys::Esc, Leave_Form},
    {keys::Right_Button, Leave_Form},
    {keys::Left, [](Field_Record& f) { f.pos = std::max(f.pos - 1, Lowest_Pos(f)); }},
    {keys::Right, [](Field_Record& f) { f.pos = std::min(f.pos + 1, Highest_Pos(f)); }},
    {keys::Home, [](Field_Record& f) { f.pos = Lowest_Pos(f); }},
    {keys::End, [](Field_Record& f) { f.pos = Entry_Pos(f); }},
    {keys::Ins, Toggle_Insert},
    {keys::Del, Delete_Under_Cursor},
    {keys::Backspace, Erase_Before_Cursor},
    {keys::Alt_E, [](Field_Record&) { Erase_All_Entries(); }},
    {keys::Alt_D, Erase_Field},
};

// A click on a field moves into it, at the clicked column; true when the
// key was such a click.
bool Click_On_Field(Key k) {
    Form_Table& t = *g_table;
    // A button key without a position cannot be matched to a field and goes on as an ordinary key.
    if (k != keys::Left_Button || k.x == 0 || k.y == 0) return false;
    const int id = Field_At(k.x, k.y);
    if (id == 0) return false;  // a click anywhere else is Enter
    if (id != t.current) Move_To(id);
    // The move may have failed its check, or a hook may have led elsewhere, so the column counts
    // only when the clicked field is the current one.
    if (!t.ending && t.current == id) Place_At_Column(Current(), k.x);
    return true;
}

void Edit(Field_Record& f, Key k, bool first_key) {
    // Clicks on fields go first, because Left_Button is also in the neighbour table, where it acts
    // like Enter.
    if (Click_On_Field(k)) return;
    for (const Neighbour_Key& n : Neighbour_Keys) {
        if (n.key == k) {
            Move_To(f.*n.neighbour);
            return;
        }
    }
    for (const Field_Key& key : Field_Keys) {
        if (key.key == k) {
            key.act(f);
            return;
        }
    }
    // An unknown extended key beeps; an unknown control code below 32 is ignored silently.
    if (k.extended)
        Beep();
    else if (k.code >= 32)
        Type_Character(f, k.code, first_key);
}

void Handle_Key(Key k) {
    Form_Table& t = *g_table;
    // Text pasted into a field stays in it: a line end of the paste ends
    // nothing.
    if (k.pasted && k == keys::Enter) return;
    // The hook sees the key before the field does. If it names another field, the move is made
    // first and the key is then handled by whichever field is current.
    if (t.key_hook) {
        const int id = t.current;
        int target = id, action = Action_None;
        t.key_hook(k, id, target, action);
        Apply_Action(action, id);
        if (t.ending) return;
        if (target != id) {
            Move_To(target);
            if (t.ending) return;
        }
    }
    // Fetched only now, since the hook may have changed the current field.
    Field_Record& f = Current();
    // Read after the hook, as a move it caused sets the flag again. Cleared for any key, so typing
    // after a cursor key no longer erases the entry.
    const bool first_key = t.first_key;
    t.first_key = false;

    // Tested before the allowed characters, so no set can block the end key. The field must pass
    // its check and is stored, but the leave hook is not called.
    if (k == t.end_key) {
        if (Check(f)) {
            Store(f);
            End_Input();
        }
        return;
    }
    if (f.allowed.Restricts() && !(!k.extended && f.allowed.Contains(k.code)) &&
        !Always_Accepted(k)) {
        if (k.code != 0) Beep();
        return;
    }
    Edit(f, k, first_key);
}

}  // namespace

// ---------------------------------------------------------------------------
// Character sets.

Char_Set::Char_Set(std::string_view chars) {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed.
    for (char c : chars) bits_.set(static_cast<uint8_t>(c));
}

bool Char_Set::Restricts() const {
    // A set that is empty or holds only character 0 counts as no restriction.
    return bits_.any() && !(bits_.count() == 1 && bits_[0]);
}

// ---------------------------------------------------------------------------
// Building a form.

void Create_Fields(int n) {
    if (n < 1 || n > Max_Input_Fields) Field_Error(1, n, Max_Input_Fields);
    if (!g_table) g_table.emplace();
    Form_Table& t = *g_table;
    try {
        // Fresh records drop all bindings, rules and messages of the form before.
        t.fields.assign(static_cast<size_t>(n), Field_Record{});
    } catch (const std::bad_alloc&) {
        Field_Error(2, 0, static_cast<long>(sizeof(Field_Record)) * n);
    }
    t.created = true;
    // Makes the next Process_Input rebuild and draw all fields.
    t.displayed = false;
    t.current = 1;
    // A new form starts with no hook of an earlier one, even of one that
    // never reached Dispose_fields (its captures are gone).
    t.leave_hook = nullptr;
    t.enter_hook = nullptr;
    t.key_hook = nullptr;
}

void Set_Field_Colours(int active_fg, int active_bg, int inactive_fg, int inactive_bg,
                       int message_fg, int message_bg) {
    Form_Table& t = Table();
    t.active_fg = active_fg;
    t.active_bg = active_bg;
    t.inactive_fg = inactive_fg;
    t.inactive_bg = inactive_bg;
    t.message_fg = message_fg;
    t.message_bg = message_bg;
}

namespace {

// The colours of the entry forms' fields: the active one, the others, and
// the field messages.
struct Field_Colour_Set {
    Colour_Pair active, inactive, message;
};
constexpr Field_Colour_Set Form_Colours = {{Yellow, Red}, {Black, Light_Grey}, Label_Colours};
constexpr Field_Colour_Set Mono_Form_Colours = {
    {White, Black}, {Light_Grey, Black}, {White, Black}};

}  // namespace

// Sets the colours in the table, so Create_Fields must have been called at least once before.
void Use_Form_Colours() {
    const Field_Colour_Set& c = Colour_Display() ? Form_Colours : Mono_Form_Colours;
    Set_Field_Colours(c.active.fg, c.active.bg, c.inactive.fg, c.inactive.bg, c.message.fg,
                      c.message.bg);
}

void Set_Field_Rules(int id, unsigned rules, const Char_Set& allowed, const Char_Set& excluded) {
    Field_Record& f = Field(id);
    // Keeps the five lowest bits; a rule added with a higher bit would be lost here.
    f.rules = rules & 0x1Fu;
    f.allowed = allowed;
    f.excluded = excluded;
    // Makes these rules hold against the defaults of a binding, whichever of the two calls comes
    // first.
    f.initialised = true;
}

void Add_Message(int id, int x, int y, std::string_view text) {
    Form_Table& t = Table();
    if (!t.created) Field_Error(7);
    if (id < 1 || id > t.Count()) Field_Error(8, id);
    // Column 0 is allowed and asks for centring; a row has no such value.
    if (x < 0 || x > Screen_Cols || y < 1 || y > Screen_Rows) Field_Error(9, id);
    Field_Record& f = t.fields[static_cast<size_t>(id - 1)];
    f.message = std::string(text.substr(0, std::min(text.size(), Max_Message)));
    f.message_x = x;
    f.message_y = y;
}

void Add_Field(int id, int up, int down, int left, int right, int x, int y) {
    Field_Record& f = Field(id);
    if (x < 1 || x > Screen_Cols || y < 1 || y > Screen_Rows) Field_Error(6, id);
    for (int neighbour : {up, down, left, right})
        if (neighbour < 0 || neighbour > g_table->Count()) Field_Error(4, neighbour);
    f.up = up;
    f.down = down;
    f.left = left;
    f.right = right;
    f.x = x;
    f.y = y;
    f.placed = true;
}

namespace {

// What every binding does: the kind, mask and rules, then the text from
// the variable.
void Bind(Field_Record& f, Kind kind, std::string_view mask, unsigned default_rules) {
    // The slots come from the mask after it is cut to Max_Mask, and Rebuild comes last, as it
    // needs the kind, the slots and the rules. The variable's pointer and the range must be set
    // before the call.
    f.kind = kind;
    f.mask = std::string(mask.substr(0, std::min(mask.size(), Max_Mask)));
    f.slots.clear();
    for (size_t i = 0; i < f.mask.size(); ++i)
        if (Is_Input_Position(f.mask[i])) f.slots.push_back(static_cast<int>(i));
    if (!f.initialised) {
        f.rules = default_rules;
        f.allowed = Char_Set{};
        f.excluded = Char_Set{};
        f.initialised = true;
    }
    Rebuild(f);
}

}  // namespace

void String_Field(int id, std::string& variable, std::string_view mask) {
    Field_Record& f = Field(id);
    // Only the address is kept, so the variable must outlive its binding; the same holds for the
    // other kinds of field.
    f.string_var = &variable;
    Bind(f, Kind::String, mask, Text_Field_Rules);
}

void Byte_Field(int id, uint8_t& variable, std::string_view mask, uint8_t min, uint8_t max) {
    Field_Record& f = Field(id);
    f.byte_var = &variable;
    // A maximum of 0 or below the minimum means no upper limit: 5 and 0 give 5 to 255.
    f.max = max == 0 || max < min ? 255 : max;
    f.min = min > f.max ? 0 : min;
    Bind(f, Kind::Byte, mask.empty() ? "###" : mask, Number_Field_Rules);
}

void Integer_Field(int id, int16_t& variable, std::string_view mask, int16_t min, int16_t max) {
    Field_Record& f = Field(id);
    f.integer_var = &variable;
    f.max = max == 0 || max < min ? 32767 : max;
    // Only when both limits are 0 is the lower one opened as well, giving -32768 to 32767. A
    // minimum of 0 with a maximum of 100 stays 0 to 100.
    f.min = (min == 0 && max == 0) || min > f.max ? -32768 : min;
    Bind(f, Kind::Integer, mask.empty() ? "######" : mask, Number_Field_Rules);
}

void Date_Field(int id, uint16_t& variable, Date_Format format, std::string_view mask, uint16_t min,
                uint16_t max) {
    Field_Record& f = Field(id);
    f.date_var = &variable;
    f.format = format;
    // Limits are day numbers, with a maximum of 0 again meaning none.
    f.max = max == 0 || max < min ? 65535 : max;
    f.min = min > f.max ? 0 : min;
    Bind(f, Kind::Date, mask.empty() ? Layout_Of(format).default_mask : mask, Text_Field_Rules);
}

// To be called after Create_Fields, which clears this hook and the enter and key hooks.
void Set_Leave_Hook(Leave_Hook hook) {
    Table().leave_hook = std::move(hook);
}
void Set_Enter_Hook(Enter_Hook hook) {
    Table().enter_hook = std::move(hook);
}
void Set_Key_Hook(Key_Hook hook) {
    Table().key_hook = std::move(hook);
}
// Create_Fields leaves this hook in place; Dispose_fields brings back Show_Typing_Mode.
void Set_Insert_Hook(Insert_Hook hook) {
    Table().insert_hook = std::move(hook);
}
void Set_Esc_Allowed(bool allowed) {
    Table().esc_allowed = allowed;
}
void Set_Field_Beep(bool on) {
    Table().beep = on;
}
void Set_End_Key(Key key) {
    Table().end_key = key;
}

// ---------------------------------------------------------------------------
// Running and disposing.

// The text being typed into the current field, put where its variable
// stands in a copy of the case, when it is a value the field could store
// (a half-typed date leaves the copy's value as it was).
void Put_Typing_Into(Case_Record& copy) {
    // Nothing is being typed without a form or between two fields, when current is 0.
    if (!g_table || g_table->current < 1 || g_table->current > g_table->Count()) return;
    // A copy of the record, so that pointing it into the copied case leaves the real field's
    // binding alone.
    Field_Record f = Current();
    switch (f.kind) {
        case Kind::None:
            return;
        case Kind::String:
            f.string_var = Same_Place_In(copy, f.string_var);
            // With no such place in the copy there is nothing to write.
            if (!f.string_var) return;
            break;
        case Kind::Byte:
        case Kind::Integer: {
            f.byte_var = Same_Place_In(copy, f.byte_var);
            f.integer_var = Same_Place_In(copy, f.integer_var);
            if (!f.byte_var && !f.integer_var) return;
            const auto value = Parse_Number(f.text);
            // Store would turn an unusable number into 0, so the function returns before reaching
            // it. An empty text goes on and is stored as 0.
            if (!f.text.empty() && (!value || *value < f.min || *value > f.max)) return;
            break;
        }
        case Kind::Date: {
            f.date_var = Same_Place_In(copy, f.date_var);
            if (!f.date_var) return;
            const auto day = Parse_Date(f.text, f.format);
            if (!f.text.empty() && (!day || *day < f.min || *day > f.max)) return;
            break;
        }
    }
    Store(f);
}

void Process_Input(int start) {
    const Live_Edit_Scope typing(Put_Typing_Into);
    Form_Table& t = Fields_Table();
    t.ending = false;
    t.message_shown = false;
    // Only the first run of a form builds and draws all fields, taking up values the variables
    // were given after binding. A later run keeps the texts and the screen as they are.
    if (!t.displayed) {
        for (Field_Record& f : t.fields) Rebuild(f);
        t.current = 0;
        for (const Field_Record& f : t.fields) Draw(f, false);
        t.displayed = true;
    }
    t.current = 0;
    // A start outside the form means field 1; the enter hook can still lead elsewhere or end the
    // input.
    Enter_Field(start < 1 || start > t.Count() ? 1 : start);
    if (!t.ending && t.insert_hook) t.insert_hook(t.insert);
    while (!t.ending) {
        Handle_Key(Get_Key());
        // Must come before the drawing: when the last move ended the input, current may be 0 and
        // Current would have no field.
        if (t.ending) break;
        Draw(Current(), true);
        Place_Cursor(Current());
    }
    Remove_Field_Message();
}

void Dispose_fields() {
    Form_Table& t = Table();
    if (!t.created) Field_Error(10);
    // Resets colours, hooks, end key and insert state along with the fields. The bound variables
    // keep their values.
    t = Form_Table{};
}

bool Fields_Created() {
    return g_table && g_table->created;
}

// Without a table the answer is true, the state a new table starts with.
bool Insert_Mode() {
    return g_table ? g_table->insert : true;
}

// The text as edited so far, which may differ from the variable until the field is stored.
std::string Field_Text(int id) {
    return Field(id).text;
}

}  // namespace qm
