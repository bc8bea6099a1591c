#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "text/cp437.h"

namespace qm {

namespace {

constexpr char Esc = '\x1b';
// Longest escape sequence looked at; anything longer is garbage.
constexpr size_t Max_Sequence = 32;
// Bracketed paste: ESC [ 200 ~ text ESC [ 201 ~.
constexpr int Paste_Start_Number = 200;
constexpr int Paste_End_Number = 201;
constexpr std::string_view Paste_End_Sequence = "\x1b[201~";

// The keys that terminals send as escape sequences.
enum class Named : uint8_t {
    Up,
    Down,
    Right,
    Left,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back_Tab,
    None,
};

// Get_Key codes of each key alone and with Shift, Ctrl and Alt, as the PC
// keyboard gives them (Shift leaves the cursor keys unchanged); 0 where
// the PC keyboard has no code for the combination.
struct Key_Codes {
    uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<Key_Codes, static_cast<size_t>(Named::None)> Codes = {{
    {200, 200, 0, 0},      // Up
    {208, 208, 0, 0},      // Down
    {205, 205, 244, 0},    // Right
    {203, 203, 243, 0},    // Left
    {199, 199, 247, 0},    // Home
    {207, 207, 245, 0},    // End
    {201, 201, 138, 0},    // PgUp
    {209, 209, 246, 0},    // PgDn
    {210, 210, 0, 0},      // Ins
    {211, 211, 0, 0},      // Del
    {187, 212, 222, 232},  // F1
    {188, 213, 223, 233},  // F2
    {189, 214, 224, 234},  // F3
    {190, 215, 225, 235},  // F4
    {191, 216, 226, 236},  // F5
    {192, 217, 227, 237},  // F6
    {193, 218, 228, 238},  // F7
    {194, 219, 229, 239},  // F8
    {195, 220, 230, 240},  // F9
    {196, 221, 231, 241},  // F10
    // F11 and F12 with a modifier would collide with Shift-Tab and Alt-E.
    {139, 0, 0, 0},        // F11
    {140, 0, 0, 0},        // F12
    {143, 143, 143, 143},  // Shift-Tab
}};

struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
};

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
Modifiers From_Parameter(int value) {
    const int bits = value > 1 ? value - 1 : 0;
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// Final letters of CSI and SS3 sequences.
struct Letter_Final {
    char final;
    Named key;
};
constexpr Letter_Final Letter_Finals[] = {
    {'A', Named::Up},   {'B', Named::Down}, {'C', Named::Right},    {'D', Named::Left},
    {'H', Named::Home}, {'F', Named::End},  {'P', Named::F1},       {'Q', Named::F2},
    {'R', Named::F3},   {'S', Named::F4},   {'Z', Named::Back_Tab},
};

// Numbers of the "CSI n ~" keys.  1/4 are Home/End on the Linux console
// and under tmux and screen, 7/8 on rxvt; 11..15 are F1..F5 on rxvt.
struct Tilde_Number {
    int number;
    Named key;
};
constexpr Tilde_Number Tilde_Numbers[] = {
    {1, Named::Home}, {2, Named::Ins},  {3, Named::Del},  {4, Named::End},  {5, Named::PgUp},
    {6, Named::PgDn}, {7, Named::Home}, {8, Named::End},  {11, Named::F1},  {12, Named::F2},
    {13, Named::F3},  {14, Named::F4},  {15, Named::F5},  {17, Named::F6},  {18, Named::F7},
    {19, Named::F8},  {20, Named::F9},  {21, Named::F10}, {23, Named::F11}, {24, Named::F12},
};

Named Letter_Key(char final) {
    for (const Letter_Final& f : Letter_Finals)
        if (f.final == final) return f.key;
    return Named::None;
}

Named Tilde_Key(int number) {
    for (const Tilde_Number& t : Tilde_Numbers)
        if (t.number == number) return t.key;
    return Named::None;
}

// rxvt sends the arrows with Shift as CSI a..d and with Ctrl as SS3 a..d.
Named Rxvt_Arrow(char final) {
    if (final < 'a' || final > 'd') return Named::None;
    return Letter_Key(static_cast<char>(final - 'a' + 'A'));
}

Decoded_Key Make(Decoded_Key::Kind kind, size_t length, Key key = {}) {
    Decoded_Key d;
    d.kind = kind;
    d.length = length;
    d.key = key;
    return d;
}

Decoded_Key Nothing(size_t length) {
    return Make(Decoded_Key::Kind::Nothing, length);
}

Decoded_Key Named_Key(Named key, Modifiers mods, size_t length) {
    if (key == Named::None) return Nothing(length);
    const Key_Codes& c = Codes[static_cast<size_t>(key)];
    const uint8_t code = mods.ctrl ? c.ctrl : mods.alt ? c.alt : mods.shift ? c.shift : c.plain;
    if (code == 0) return Nothing(length);
    return Make(Decoded_Key::Kind::Key, length, Extended_Key(code));
}

// A mouse report: button number as the terminal encodes it (bit 5 motion,
// bit 6 wheel, low bits the button; 3 is a release in the old encoding) and
// the cell it happened on.
Decoded_Key Mouse(int button, bool release, size_t length, int x, int y) {
    if (release || (button & 32) != 0) return Nothing(length);
    const int low = button & 3;
    if ((button & 64) != 0) {
        if (low == 0) return Make(Decoded_Key::Kind::Key, length, keys::Mouse_Up);
        if (low == 1) return Make(Decoded_Key::Kind::Key, length, keys::Mouse_Down);
        return Nothing(length);
    }
    if (low != 0 && low != 2) return Nothing(length);
    Key k = low == 0 ? keys::Left_Button : keys::Right_Button;
    k.x = static_cast<uint8_t>(std::clamp(x, 0, 255));
    k.y = static_cast<uint8_t>(std::clamp(y, 0, 255));
    return Make(Decoded_Key::Kind::Key, length, k);
}

// Up to three numeric parameters separated by ';' (missing ones are 0).
struct Parameters {
    std::array<int, 3> value{};
    int count = 0;
};

std::optional<Parameters> Parse_Parameters(std::string_view text) {
    Parameters p;
    if (text.empty()) return p;
    p.count = 1;
    for (char c : text) {
        if (c == ';') {
            if (p.count == static_cast<int>(p.value.size())) return std::nullopt;
            ++p.count;
        } else if (c >= '0' && c <= '9') {
            int& v = p.value[static_cast<size_t>(p.count - 1)];
            if (v < 10000) v = v * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return p;
}

// CSI: ESC [ parameters final.  The rxvt modifier finals '$', '^' and '@'
// end a sequence like '~' does.
Decoded_Key Decode_Csi(std::string_view in, Input_State state) {
    const bool more = state == Input_State::More_May_Follow;
    // The Linux console's F1..F5: ESC [ [ A..E.
    if (in.size() >= 3 && in[2] == '[') {
        if (in.size() < 4) return more ? Make(Decoded_Key::Kind::Incomplete, 0) : Nothing(3);
        if (in[3] >= 'A' && in[3] <= 'E')
            return Named_Key(static_cast<Named>(static_cast<int>(Named::F1) + (in[3] - 'A')), {},
                             4);
        return Nothing(4);
    }
    size_t i = 2;
    while (i < in.size() && i < Max_Sequence) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c == '$' || (c >= 0x40 && c <= 0x7E)) break;  // final byte
        if (c < 0x20 || c > 0x7E) return Nothing(i);      // not a sequence after all
        ++i;
    }
    if (i >= Max_Sequence) return Nothing(i);
    if (i >= in.size()) return more ? Make(Decoded_Key::Kind::Incomplete, 0) : Nothing(in.size());
    const char final = in[i];
    const std::string_view params = in.substr(2, i - 2);
    const size_t length = i + 1;

    // The old mouse encoding: ESC [ M and three bytes of 32 + value.
    if (final == 'M' && params.empty()) {
        if (in.size() < 6)
            return more ? Make(Decoded_Key::Kind::Incomplete, 0) : Nothing(in.size());
        const int b = static_cast<unsigned char>(in[3]) - 32;
        return Mouse(b, (b & 3) == 3 && (b & 64) == 0, 6, static_cast<unsigned char>(in[4]) - 32,
                     static_cast<unsigned char>(in[5]) - 32);
    }
    // SGR mouse reports: ESC [ < button ; x ; y M (press) or m (release).
    if (!params.empty() && params[0] == '<') {
        if (final != 'M' && final != 'm') return Nothing(length);
        const auto p = Parse_Parameters(params.substr(1));
        if (!p || p->count != 3) return Nothing(length);
        return Mouse(p->value[0], final == 'm', length, p->value[1], p->value[2]);
    }
    const auto p = Parse_Parameters(params);
    if (!p) return Nothing(length);
    switch (final) {
        case '~':
            if (p->value[0] == Paste_Start_Number && p->count == 1)
                return Make(Decoded_Key::Kind::Paste_Start, length);
            if (p->value[0] == Paste_End_Number && p->count == 1)
                return Make(Decoded_Key::Kind::Paste_End, length);
            return Named_Key(Tilde_Key(p->value[0]), From_Parameter(p->value[1]), length);
        case '^':
            return Named_Key(Tilde_Key(p->value[0]), {false, false, true}, length);
        case '$':
            return Named_Key(Tilde_Key(p->value[0]), {true, false, false}, length);
        case '@':
            return Named_Key(Tilde_Key(p->value[0]), {true, false, true}, length);
        default:
            break;
    }
    if (Named k = Rxvt_Arrow(final); k != Named::None)
        return Named_Key(k, {true, false, false}, length);
    // ESC [ 1 ; 5 D (xterm) and the older ESC [ 5 D.
    const int modifier = p->count >= 2 ? p->value[1] : p->value[0];
    return Named_Key(Letter_Key(final), From_Parameter(modifier), length);
}

// SS3: ESC O, an optional modifier digit and a final letter.
Decoded_Key Decode_Ss3(std::string_view in, Input_State state) {
    const bool more = state == Input_State::More_May_Follow;
    size_t i = 2;
    while (i < in.size() && in[i] >= '0' && in[i] <= '9' && i < 4) ++i;
    if (i >= in.size()) {
        if (more) return Make(Decoded_Key::Kind::Incomplete, 0);
        // ESC O alone is Alt+Shift+O.
        if (in.size() == 2) return Make(Decoded_Key::Kind::Key, 2, Alt_Letter('O'));
        return Nothing(in.size());
    }
    const char final = in[i];
    if (final < 0x40 || final > 0x7E) return Nothing(i);
    const size_t length = i + 1;
    const int modifier = i > 2 ? in[2] - '0' : 1;
    if (Named k = Rxvt_Arrow(final); k != Named::None)
        return Named_Key(k, {false, false, true}, length);
    return Named_Key(Letter_Key(final), From_Parameter(modifier), length);
}

Decoded_Key Decode_Escape(std::string_view in, Input_State state) {
    if (in.size() == 1) {
        if (state == Input_State::More_May_Follow) return Make(Decoded_Key::Kind::Incomplete, 0);
        return Make(Decoded_Key::Kind::Key, 1, keys::Esc);
    }
    const char c = in[1];
    if (c == '[') return Decode_Csi(in, state);
    if (c == 'O') return Decode_Ss3(in, state);
    if (c == Esc) return Make(Decoded_Key::Kind::Key, 1, keys::Esc);  // the first of two Escs
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return Make(Decoded_Key::Kind::Key, 2, Alt_Letter(c));
    if (c >= '1' && c <= '9')
        return Named_Key(static_cast<Named>(static_cast<int>(Named::F1) + (c - '1')), {}, 2);
    if (c == '0') return Named_Key(Named::F10, {}, 2);
    return Nothing(2);  // Alt with a key that has no Alt code
}

Decoded_Key Decode_Utf8(std::string_view in, Input_State state) {
    const auto lead = static_cast<unsigned char>(in[0]);
    size_t length;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return Nothing(1);  // a stray continuation byte or an invalid lead
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= in.size())
            return state == Input_State::More_May_Follow ? Make(Decoded_Key::Kind::Incomplete, 0)
                                                         : Nothing(in.size());
        const auto b = static_cast<unsigned char>(in[i]);
        if ((b & 0xC0) != 0x80) return Nothing(i);
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return Nothing(length);
    // The plain form first: the no-break space is in the set, but a
    // pasted one is meant as a space.
    if (const auto plain = Transliterated(cp)) {
        if (plain->size() == 1)
            return Make(Decoded_Key::Kind::Key, length, Plain_Key(static_cast<uint8_t>((*plain)[0])));
        if (plain->empty()) return Nothing(length);
        Decoded_Key d = Make(Decoded_Key::Kind::Text, length);
        d.text = *plain;
        return d;
    }
    if (auto ch = Unicode_To_Cp437(cp)) return Make(Decoded_Key::Kind::Key, length, Plain_Key(*ch));
    return Make(Decoded_Key::Kind::Beep, length);
}

Decoded_Key Pasted(Decoded_Key d) {
    d.key.pasted = true;
    return d;
}

}  // namespace

std::vector<Key> Keys_Of(const Decoded_Key& d) {
    if (d.kind == Decoded_Key::Kind::Key) return {d.key};
    std::vector<Key> keys;
    if (d.kind != Decoded_Key::Kind::Text) return keys;
    for (const char c : d.text) {
        Key k = Plain_Key(static_cast<uint8_t>(c));
        k.pasted = d.key.pasted;
        keys.push_back(k);
    }
    return keys;
}

Decoded_Key Decode_Pasted_Key(std::string_view input, Input_State state) {
    if (input.empty()) return Nothing(0);
    const bool more = state == Input_State::More_May_Follow;
    const auto b = static_cast<unsigned char>(input[0]);
    if (b == Esc) {
        if (input.starts_with(Paste_End_Sequence))
            return Make(Decoded_Key::Kind::Paste_End, Paste_End_Sequence.size());
        if (more && Paste_End_Sequence.starts_with(input))
            return Make(Decoded_Key::Kind::Incomplete, 0);
        return Nothing(1);
    }
    if (b == '\r') {
        if (input.size() == 1 && more) return Make(Decoded_Key::Kind::Incomplete, 0);
        const size_t length = input.size() > 1 && input[1] == '\n' ? 2 : 1;
        return Pasted(Make(Decoded_Key::Kind::Key, length, keys::Enter));
    }
    if (b == '\n') return Pasted(Make(Decoded_Key::Kind::Key, 1, keys::Enter));
    if (b == '\t') return Pasted(Make(Decoded_Key::Kind::Key, 1, keys::Space));
    if (b < 32 || b == 127) return Nothing(1);
    if (b >= 0x80) return Pasted(Decode_Utf8(input, state));
    return Pasted(Make(Decoded_Key::Kind::Key, 1, Plain_Key(b)));
}

Decoded_Key Decode_Key(std::string_view input, Input_State state) {
    if (input.empty()) return Nothing(0);
    const auto b = static_cast<unsigned char>(input[0]);
    if (b == Esc) return Decode_Escape(input, state);
    if (b >= 0x80) return Decode_Utf8(input, state);
    if (b == 0) return Nothing(1);  // Ctrl+Space has no code
    if (b == '\n') return Make(Decoded_Key::Kind::Key, 1, keys::Enter);
    if (b == 127) return Make(Decoded_Key::Kind::Key, 1, keys::Backspace);
    return Make(Decoded_Key::Kind::Key, 1, Plain_Key(b));
}

}  // namespace qm
