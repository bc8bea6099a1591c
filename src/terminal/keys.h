// Key codes as Get_Key returns them: a code 0..255 and an extended-key
// indicator.  Extended codes are 128 + scan code; mouse events use the
// codes 128..133 with the indicator on.
#pragma once

#include <cstdint>

namespace qm {

struct Key {
    uint8_t code = 0;
    bool extended = false;
    // Where a mouse button was pressed (1-based cell), 0 when not known.
    uint8_t x = 0, y = 0;
    // The key is part of text pasted into the terminal, not typed.
    bool pasted = false;
    // A key is its code: where it came from does not make it another key.
    bool operator==(const Key& other) const {
        return code == other.code && extended == other.extended;
    }
};

constexpr Key Plain_Key(uint8_t code) {
    return Key{code, false};
}
constexpr Key Extended_Key(uint8_t code) {
    return Key{code, true};
}

namespace keys {
// Ordinary keys.
constexpr Key Backspace = Plain_Key(8);
constexpr Key Tab = Plain_Key(9);
constexpr Key Enter = Plain_Key(13);
constexpr Key Esc = Plain_Key(27);
constexpr Key Space = Plain_Key(32);
// Extended keys (128 + scan code).
constexpr Key Shift_Tab = Extended_Key(143);
constexpr Key Alt_E = Extended_Key(146);
constexpr Key Alt_D = Extended_Key(160);
constexpr Key F1 = Extended_Key(187);
constexpr Key F10 = Extended_Key(196);
constexpr Key Home = Extended_Key(199);
constexpr Key Up = Extended_Key(200);
constexpr Key PgUp = Extended_Key(201);
constexpr Key Left = Extended_Key(203);
constexpr Key Right = Extended_Key(205);
constexpr Key End = Extended_Key(207);
constexpr Key Down = Extended_Key(208);
constexpr Key PgDn = Extended_Key(209);
constexpr Key Ctrl_PgUp = Extended_Key(138);
constexpr Key Ctrl_PgDn = Extended_Key(246);
constexpr Key Ins = Extended_Key(210);
constexpr Key Del = Extended_Key(211);
constexpr Key Ctrl_Left = Extended_Key(243);
constexpr Key Ctrl_Right = Extended_Key(244);
// Mouse events.
constexpr Key Mouse_Up = Extended_Key(128);
constexpr Key Mouse_Down = Extended_Key(129);
constexpr Key Mouse_Left = Extended_Key(130);
constexpr Key Mouse_Right = Extended_Key(131);
constexpr Key Right_Button = Extended_Key(132);
constexpr Key Left_Button = Extended_Key(133);
}  // namespace keys

// Alt+letter: 128 + the letter's scan code (Alt-E 146, Alt-D 160).
Key Alt_Letter(char letter);

}  // namespace qm
