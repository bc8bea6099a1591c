// Turns the bytes a terminal sends into the key codes of Get_Key: escape
// sequences of the extended keys (xterm, tmux and screen, rxvt, the Linux
// console), Alt+letter, mouse reports and UTF-8 characters.  Pure, so the
// terminal console and the tests share it.
#pragma once

#include <cstddef>
#include <string_view>

#include "shell/screen/keys.h"

namespace qm {

// Whether more bytes of the same key may still arrive.  A terminal sends
// Alt+letter as Esc and the letter, so a lone Esc is only an Esc once the
// short wait after it has passed.
enum class Input_State { More_May_Follow, Nothing_Follows };

struct Decoded_Key {
    enum class Kind {
        Incomplete,  // the bytes so far begin a key; wait for more
        Key,         // key is set
        Beep,        // a character the screen cannot show: ring and drop it
        Nothing,     // bytes without a key (unknown sequence, button release)
    };
    Kind kind = Kind::Nothing;
    size_t length = 0;  // bytes taken from the front of the input
    Key key{};
    // The cell under the pointer for a mouse button (1-based; 0 when the
    // report gives none).
    int pointer_x = 0;
    int pointer_y = 0;
};

// Decodes the first key at the front of input (which must not be empty).
// With Nothing_Follows the result is never Incomplete: a lone Esc is the
// Esc key and an unfinished sequence is dropped.
Decoded_Key Decode_Key(std::string_view input, Input_State state);

}  // namespace qm
