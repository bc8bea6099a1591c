// Code page 437, the screen's character set, and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The Unicode character shown for a code page 437 byte (0..31 as the
// PC's graphic symbols, 127 as the house).
char32_t Cp437_To_Unicode(uint8_t ch);
// The code page 437 byte for a Unicode character, when it has one.
std::optional<uint8_t> Unicode_To_Cp437(char32_t cp);
// The plain form, in the set's characters, of a typographic character the
// set lacks (’ as ', “ as ", – as -, … as ...) and of the no-break space
// (a space); empty for an invisible one (a soft hyphen, a zero-width
// space); nothing for a character without one.
std::optional<std::string_view> Transliterated(char32_t cp);
// True for the 51 bytes 128..255 that are letters (the accented Latin
// letters, ƒ, ª, º, ß, the Greek letters and ⁿ), which may appear in
// names and free text and reach the reports.
bool Cp437_Is_Letter(uint8_t ch);
// The other case of a letter, for ASCII and for the accented letters that
// have both forms in the set (ç/Ç, ü/Ü, é/É, ä/Ä, å/Å, æ/Æ, ö/Ö, ñ/Ñ); any
// other byte is returned as it is.
uint8_t Cp437_Lower(uint8_t ch);
uint8_t Cp437_Upper(uint8_t ch);
// UTF-8 bytes of a Unicode character.
std::string Utf8_Encode(char32_t cp);
// The Unicode character whose UTF-8 bytes start at text[i], moving i past
// them; nothing for a byte that starts no whole character (i moves one).
std::optional<char32_t> Utf8_Decode(std::string_view text, size_t& i);
// The screen's characters of a whole UTF-8 text.  A character is taken
// when it is printable ASCII, or when the set holds it and takes (when
// given) accepts its byte.  Anything else (a control character, a byte
// that starts no whole character, a character not taken) becomes
// stand_in, or, when stand_in is 0, makes the result nothing.
std::optional<std::string> Cp437_Of_Utf8(std::string_view utf8, bool (*takes)(uint8_t) = nullptr,
                                         char stand_in = 0);

}  // namespace qm
