// Turns the bytes a terminal sends into the key codes of Get_Key: escape
// sequences of the extended keys (xterm, tmux and screen, rxvt, the Linux
// console), Alt+letter, mouse reports and UTF-8 characters.  Pure, so the
// terminal console and the tests share it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "terminal/keys.h"

namespace qm {

// Whether more bytes of the same key may still arrive.  A terminal sends
// Alt+letter as Esc and the letter, so a lone Esc is only an Esc once the
// short wait after it has passed.
enum class Input_State { More_May_Follow, Nothing_Follows };

struct Decoded_Key {
    enum class Kind {
        Incomplete,   // the bytes so far begin a key; wait for more
        Key,          // key is set
        Text,         // text is set: a character the screen lacks, typed as its plain form
        Beep,         // a character the screen cannot show: ring and drop it
        Nothing,      // bytes without a key (unknown sequence, button release)
        Paste_Start,  // the terminal begins text pasted into it (bracketed paste)
        Paste_End,    // and ends it
    };
    Kind kind = Kind::Nothing;
    size_t length = 0;  // bytes taken from the front of the input
    Key key{};
    std::string_view text;  // the screen's characters of a Text, one key each
};

// The keys of a decoded Key (the key) or Text (a key for each character,
// pasted when the text was); none for the other kinds.
std::vector<Key> Keys_Of(const Decoded_Key& d);

// Decodes the first key at the front of input (which must not be empty).
// With Nothing_Follows the result is never Incomplete: a lone Esc is the
// Esc key and an unfinished sequence is dropped.  Esc and a digit is a
// function key, for terminals that keep the function keys for
// themselves: Esc 1 .. Esc 9 are F1 .. F9, Esc 0 is F10.
Decoded_Key Decode_Key(std::string_view input, Input_State state);

// Decodes the first key of pasted text, between Paste_Start and Paste_End:
// its characters as typed keys (one the screen lacks as its plain form), each line end (CR, LF or CR LF) as Enter
// and a tab as a space, all marked as pasted.  Nothing in it ends a screen:
// an Esc and the other control characters are dropped, and only the
// terminal's closing sequence ends the paste.
Decoded_Key Decode_Pasted_Key(std::string_view input, Input_State state);

// The sequences that switch the terminal's bracketed paste on and off.
inline constexpr const char* Bracketed_Paste_On = "\x1b[?2004h";
inline constexpr const char* Bracketed_Paste_Off = "\x1b[?2004l";

}  // namespace qm
