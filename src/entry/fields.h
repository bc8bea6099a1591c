// The form field engine: the single-line input fields of the one active
// entry form.  A form is built by a fixed sequence of calls:
//
//   Create_Fields(n);  Use_Form_Colours();
//   Set_Field_Rules(...), Add_Message(...)      optional, per field
//   Add_Field(id, up, down, left, right, x, y)  every field
//   String_Field / Byte_Field / Integer_Field / Date_Field (one per field)
//   Set_Leave_Hook(...) and the other hooks     optional
//   Process_Input(start);  Dispose_fields();
//
// Each binding keeps a reference to a case-record variable; the field
// edits a text and stores it into the variable whenever the cursor leaves
// the field or input ends with the end key.  Field ids are 1..n.
//
// Mask characters: '#' digits - . E e; '@' letters, space , . : ;
// '*' any character 32..255; '!' the same, upper-cased.  Any other mask
// character is a literal that is shown and skipped by the cursor.
//
// Misuse by the calling form (bad ids, coordinates, order of calls) is a
// programming error: the message is shown at column 1, row 12, a key is
// awaited and the program ends with exit code 10.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "case/dates.h"
#include "terminal/keys.h"

namespace qm {

constexpr int Max_Input_Fields = 100;

// Rule bits of Set_Field_Rules.
enum Field_Rule : unsigned {
    Rule_Empty_Allowed = 1u << 0,
    Rule_Zero_As_Empty = 1u << 1,  // a stored 0 is shown empty; an empty text reads as 0
    Rule_Right_Justified = 1u << 2,
    Rule_First_Key_Erases = 1u << 3,
    Rule_Advance_When_Full = 1u << 4,
};

// Rules of a field bound without Set_Field_Rules: empty allowed and zero
// shown as empty; numbers are entered right-justified, texts and dates
// left-justified, on every form.
constexpr unsigned Text_Field_Rules = Rule_Empty_Allowed | Rule_Zero_As_Empty;
constexpr unsigned Number_Field_Rules = Text_Field_Rules | Rule_Right_Justified;

// A set of characters (code page 437 bytes).  The empty set, and the set
// holding only character 0, restrict nothing.
class Char_Set {
  public:
    Char_Set() = default;
    Char_Set(const char* chars) : Char_Set(std::string_view(chars)) {}
    Char_Set(std::string_view chars);
    bool Contains(uint8_t ch) const { return bits_[ch]; }
    bool Restricts() const;

  private:
    std::bitset<256> bits_;
};

// Action codes a hook may return.
enum Field_Action : int {
    Action_None = 0,
    Action_Redraw_Field = 1,  // rebuild the hook's field from its variable and redraw it
    Action_Redraw_All = 2,    // rebuild and redraw every field
    Action_End_Input = 99,    // as Action_Redraw_All, then input ends
};

// Hooks.  target starts as the field the engine is about to use; a hook
// that changes it sends the cursor elsewhere (0 ends input).
//   Leave: field is the one being left, target the one to be entered.
//   Enter: field is the one being entered; runs again while it changes it.
//   Key:   runs before each key is handled; it may change the key (code 0
//          drops it) and move to another field.
//   Insert: told the new insert state (the default sets the cursor shape:
//          underline when inserting, block when overwriting).
using Leave_Hook = std::function<void(int field, int& target, int& action)>;
using Enter_Hook = std::function<void(int field, int& target, int& action)>;
using Key_Hook = std::function<void(Key& key, int field, int& target, int& action)>;
using Insert_Hook = std::function<void(bool insert)>;

// The hint line of the entry forms.
inline constexpr std::string_view Edit_Keys_Hint =
    " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ";

// Building a form.
void Create_Fields(int n);
void Use_Form_Colours();
void Set_Field_Colours(int active_fg, int active_bg, int inactive_fg, int inactive_bg,
                       int message_fg, int message_bg);
void Set_Field_Rules(int id, unsigned rules, const Char_Set& allowed = {},
                     const Char_Set& excluded = {});
// x = 0 centres the message on row y.
void Add_Message(int id, int x, int y, std::string_view text);
void Add_Field(int id, int up, int down, int left, int right, int x, int y);

// Bindings.  An empty mask means "###" (byte), "######" (integer) or the
// format's default mask (date).  max = 0, or max below min, means the
// kind's largest value; a min above the max means its smallest.
void String_Field(int id, std::string& variable, std::string_view mask);
void Byte_Field(int id, uint8_t& variable, std::string_view mask, uint8_t min, uint8_t max);
void Integer_Field(int id, int16_t& variable, std::string_view mask, int16_t min, int16_t max);
void Date_Field(int id, uint16_t& variable, Date_Format format, std::string_view mask, uint16_t min,
                uint16_t max);

// Table settings; Dispose_fields puts them back to the defaults shown.
void Set_Leave_Hook(Leave_Hook hook);    // nothing
void Set_Enter_Hook(Enter_Hook hook);    // nothing
void Set_Key_Hook(Key_Hook hook);        // nothing
void Set_Insert_Hook(Insert_Hook hook);  // cursor shape
void Set_Esc_Allowed(bool allowed);      // true: Esc and the right button end input
void Set_Field_Beep(bool on);            // true: 750 Hz for 150 ms on errors
void Set_End_Key(Key key);               // F10

// Runs the editing loop from the start field (1 when out of range) until
// input ends: by the end key once the current field checks and is stored,
// by Esc (the current field's typing dropped), or by a move to field 0.
void Process_Input(int start);
void Dispose_fields();

// State, for hooks and tests.
bool Fields_Created();
bool Insert_Mode();
// The characters typed into a field (only its input positions).
std::string Field_Text(int id);

}  // namespace qm
