#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"

namespace qm {
namespace {

using Kind = Decoded_Key::Kind;

// Decodes the whole input as a terminal would deliver it, with the Esc
// wait over at the end.
struct Decoded_Run {
    std::vector<Key> keys;
    int beeps = 0;
};

Decoded_Run Decode_All(std::string_view input) {
    Decoded_Run run;
    while (!input.empty()) {
        Decoded_Key d = Decode_Key(input, Input_State::More_May_Follow);
        if (d.kind == Kind::Incomplete) d = Decode_Key(input, Input_State::Nothing_Follows);
        EXPECT_GT(d.length, 0u);
        if (d.length == 0) break;
        for (const Key k : Keys_Of(d)) run.keys.push_back(k);
        if (d.kind == Kind::Beep) ++run.beeps;
        input.remove_prefix(d.length);
    }
    return run;
}

TEST(KeyDecoder, TerminalSequencesGiveThePcKeyCodes) {
    struct Case {
        const char* bytes;
        Key key;
    };
    const Case cases[] = {
        // Cursor keys: xterm and tmux (CSI), application mode (SS3).
        {"\x1b[A", keys::Up},
        {"\x1b[B", keys::Down},
        {"\x1b[C", keys::Right},
        {"\x1b[D", keys::Left},
        {"\x1bOA", keys::Up},
        {"\x1bOD", keys::Left},
        {"\x1b[1;2A", keys::Up},  // Shift leaves the cursor keys as they are
        // Home and End in every form terminals use.
        {"\x1b[H", keys::Home},
        {"\x1bOH", keys::Home},
        {"\x1b[1~", keys::Home},
        {"\x1b[7~", keys::Home},
        {"\x1b[F", keys::End},
        {"\x1bOF", keys::End},
        {"\x1b[4~", keys::End},
        {"\x1b[8~", keys::End},
        {"\x1b[2~", keys::Ins},
        {"\x1b[3~", keys::Del},
        {"\x1b[5~", keys::PgUp},
        {"\x1b[6~", keys::PgDn},
        // Ctrl with the arrows: xterm, old xterm, rxvt.
        {"\x1b[1;5D", keys::Ctrl_Left},
        {"\x1b[1;5C", keys::Ctrl_Right},
        {"\x1b[5D", keys::Ctrl_Left},
        {"\x1bO5C", keys::Ctrl_Right},
        {"\x1bOd", keys::Ctrl_Left},
        {"\x1bOc", keys::Ctrl_Right},
        {"\x1b[d", keys::Left},  // rxvt Shift+Left
        {"\x1b[1;5A", Key{}},    // Ctrl+Up has no PC code
        {"\x1b[Z", keys::Shift_Tab},
        // Function keys: xterm F1..F4, rxvt and tmux F1..F10, the Linux console.
        {"\x1bOP", keys::F1},
        {"\x1bOS", Extended_Key(190)},
        {"\x1b[11~", keys::F1},
        {"\x1b[15~", Extended_Key(191)},
        {"\x1b[17~", Extended_Key(192)},
        {"\x1b[21~", keys::F10},
        {"\x1b[[A", keys::F1},
        {"\x1b[[E", Extended_Key(191)},
        {"\x1b[1;2P", Extended_Key(212)},   // Shift+F1
        {"\x1b[21;5~", Extended_Key(231)},  // Ctrl+F10
        {"\x1b[3^", Key{}},                 // rxvt Ctrl+Del has no PC code
        // Alt+letter: Esc and the letter.
        {"\x1b"
         "e",
         keys::Alt_E},
        {"\x1b"
         "D",
         keys::Alt_D},
        // Esc and a digit: a function key, for terminals that keep them.
        {"\x1b"
         "1",
         keys::F1},
        {"\x1b"
         "5",
         Extended_Key(191)},
        {"\x1b"
         "9",
         Extended_Key(195)},
        {"\x1b"
         "0",
         keys::F10},
        // Ordinary keys; LF and DEL as the PC keyboard's Enter and Backspace.
        {"\r", keys::Enter},
        {"\n", keys::Enter},
        {"\x7f", keys::Backspace},
        {"\b", keys::Backspace},
        {"\t", keys::Tab},
        {"\x03", Plain_Key(3)},  // Ctrl-C is a key like any other
        {"F", Plain_Key('F')},
        // Mouse: SGR and the old encoding; releases and motion give nothing.
        {"\x1b[<0;10;5M", keys::Left_Button},
        {"\x1b[<2;10;5M", keys::Right_Button},
        {"\x1b[<64;1;1M", keys::Mouse_Up},
        {"\x1b[<65;1;1M", keys::Mouse_Down},
        {"\x1b[<0;10;5m", Key{}},
        {"\x1b[<32;10;5M", Key{}},
        {"\x1b[M !!", keys::Left_Button},
        {"\x1b[M\"!!", keys::Right_Button},
        {"\x1b[M#!!", Key{}},
        // Unknown sequences are dropped whole.
        {"\x1b[99~", Key{}},
        {"\x1b[?1;2c", Key{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        const Decoded_Run run = Decode_All(c.bytes);
        if (c.key == Key{}) {
            EXPECT_TRUE(run.keys.empty());
        } else {
            ASSERT_EQ(run.keys.size(), 1u);
            EXPECT_EQ(run.keys[0].code, c.key.code);
            EXPECT_EQ(run.keys[0].extended, c.key.extended);
        }
    }
}

TEST(KeyDecoder, EscWaitsForWhatFollowsAndThenStandsAlone) {
    // While more may come, Esc and unfinished sequences wait.
    for (const char* start : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[<0;1", "\x1b[M !"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(start)));
        EXPECT_EQ(Decode_Key(start, Input_State::More_May_Follow).kind, Kind::Incomplete);
    }
    // Once the wait is over, a lone Esc is the Esc key and a cut sequence
    // is dropped.
    Decoded_Key esc = Decode_Key("\x1b", Input_State::Nothing_Follows);
    EXPECT_EQ(esc.kind, Kind::Key);
    EXPECT_EQ(esc.key, keys::Esc);
    Decoded_Key cut = Decode_Key("\x1b[1;", Input_State::Nothing_Follows);
    EXPECT_EQ(cut.kind, Kind::Nothing);
    EXPECT_EQ(cut.length, 4u);

    // Esc followed by a letter in the same read is Alt+letter; two Escs
    // are two Esc keys; a key after a sequence is left for the next call.
    EXPECT_EQ(Decode_All("\x1b"
                         "f")
                  .keys,
              (std::vector<Key>{Alt_Letter('F')}));
    EXPECT_EQ(Decode_All("\x1b\x1b").keys, (std::vector<Key>{keys::Esc, keys::Esc}));
    EXPECT_EQ(Decode_All("\x1b[Cq\x1b[D").keys,
              (std::vector<Key>{keys::Right, Plain_Key('q'), keys::Left}));
    EXPECT_EQ(Decode_All("\x1b\x1b[A").keys, (std::vector<Key>{keys::Esc, keys::Up}));
}

TEST(KeyDecoder, Utf8CharactersBecomeCodePage437OrABeep) {
    // Characters of the code page come through as their byte.
    for (uint8_t ch : {uint8_t{130}, uint8_t{154}, uint8_t{164}, uint8_t{225}, uint8_t{177}}) {
        const std::string bytes = Utf8_Encode(Cp437_To_Unicode(ch));
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(Decode_All(bytes).keys, (std::vector<Key>{Plain_Key(ch)}));
    }
    // A character the screen cannot show beeps and gives no key; so do
    // the bytes of neither, silently.
    const Decoded_Run euro = Decode_All(
        "a\xe2\x82\xac"
        "b");
    EXPECT_EQ(euro.keys, (std::vector<Key>{Plain_Key('a'), Plain_Key('b')}));
    EXPECT_EQ(euro.beeps, 1);
    const Decoded_Run invalid = Decode_All("\xc3(\x80\xed\xa0\x80");
    EXPECT_EQ(invalid.keys, (std::vector<Key>{Plain_Key('(')}));
    EXPECT_EQ(invalid.beeps, 0);
    // A character split over two reads waits for its second byte.
    EXPECT_EQ(Decode_Key("\xc3", Input_State::More_May_Follow).kind, Kind::Incomplete);
}

// A character the screen lacks comes as its plain form, typed or pasted:
// one key for each of its characters, none for an invisible one.
TEST(KeyDecoder, TypographicCharactersGiveTheirPlainForms) {
    const Decoded_Run run = Decode_All("\xe2\x80\x99\xe2\x80\xa6\xc2\xa0\xc2\xad\xe2\x80\x94");
    EXPECT_EQ(run.keys, (std::vector<Key>{Plain_Key('\''), Plain_Key('.'), Plain_Key('.'),
                                          Plain_Key('.'), keys::Space, Plain_Key('-')}));
    EXPECT_EQ(run.beeps, 0);
    const Decoded_Key pasted = Decode_Pasted_Key("\xe2\x80\xa6", Input_State::Nothing_Follows);
    ASSERT_EQ(pasted.kind, Kind::Text);
    EXPECT_EQ(pasted.length, 3u);
    const std::vector<Key> keys = Keys_Of(pasted);
    ASSERT_EQ(keys.size(), 3u);
    for (const Key& k : keys) EXPECT_TRUE(k.pasted);
}

TEST(KeyDecoder, AButtonPressCarriesTheCellUnderThePointer) {
    struct Case {
        const char* bytes;
        Key key;
        int x, y;
    };
    const Case cases[] = {
        {"\x1b[<0;12;7M", keys::Left_Button, 12, 7},  // SGR report
        {"\x1b[<2;80;25M", keys::Right_Button, 80, 25},
        {"\x1b[M !(", keys::Left_Button, 1, 8},  // the old encoding: 32 + value
    };
    for (const Case& c : cases) {
        const Decoded_Key d = Decode_Key(c.bytes, Input_State::Nothing_Follows);
        EXPECT_EQ(d.kind, Kind::Key) << c.bytes;
        EXPECT_EQ(d.key, c.key) << c.bytes;
        EXPECT_EQ(d.key.x, c.x) << c.bytes;
        EXPECT_EQ(d.key.y, c.y) << c.bytes;
    }
}

// Bracketed paste: the brackets are told apart; between them the text is
// decoded as typed keys marked as pasted, each line end as one Enter, and
// an Esc is only a byte of text, never the Esc key.
TEST(KeyDecoder, BracketedPaste) {
    EXPECT_EQ(Decode_Key("\x1b[200~abc", Input_State::More_May_Follow).kind, Kind::Paste_Start);
    EXPECT_EQ(Decode_Key("\x1b[200~abc", Input_State::More_May_Follow).length, 6u);

    std::string_view input = "a\r\nb\rc\nd\te\x1b[Af\x1b\xc3\xa9\x1b[201~x";
    std::vector<Key> keys;
    size_t end_at = 0;
    for (size_t taken = 0; taken < input.size();) {
        const Decoded_Key d = Decode_Pasted_Key(input.substr(taken), Input_State::Nothing_Follows);
        ASSERT_GT(d.length, 0u);
        taken += d.length;
        if (d.kind == Kind::Paste_End) {
            end_at = taken;
            break;
        }
        if (d.kind == Kind::Key) keys.push_back(d.key);
    }
    const std::vector<Key> expected = {
        Plain_Key('a'), keys::Enter,    Plain_Key('b'), keys::Enter,    Plain_Key('c'),
        keys::Enter,    Plain_Key('d'), keys::Space,    Plain_Key('e'), Plain_Key('['),
        Plain_Key('A'), Plain_Key('f'), Plain_Key(130),
    };
    EXPECT_EQ(keys, expected);
    for (const Key& k : keys) EXPECT_TRUE(k.pasted);
    EXPECT_EQ(end_at, input.size() - 1);  // the "x" after the paste is typed again

    // A line end or the closing bracket cut short by a read waits for the rest.
    EXPECT_EQ(Decode_Pasted_Key("\r", Input_State::More_May_Follow).kind, Kind::Incomplete);
    EXPECT_EQ(Decode_Pasted_Key("\x1b[20", Input_State::More_May_Follow).kind, Kind::Incomplete);
    EXPECT_EQ(Decode_Pasted_Key("\x1b[20", Input_State::Nothing_Follows).kind, Kind::Nothing);
}

TEST(KeyDecoder, AMouseButtonPressCarriesItsCell) {
    for (const char* bytes : {"\x1b[<0;12;7M", "\x1b[M ,'"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        const Decoded_Key d = Decode_Key(bytes, Input_State::Nothing_Follows);
        ASSERT_EQ(d.kind, Kind::Key);
        EXPECT_EQ(d.key, keys::Left_Button);
        EXPECT_EQ(d.key.x, 12);
        EXPECT_EQ(d.key.y, 7);
    }
}

}  // namespace
}  // namespace qm
