/*
 * Translates between code page 437 bytes, Unicode characters and UTF-8 text by way of constant
 * tables. Byte to Unicode is an index into Low or High; the way back is a hash map made from High
 * on first use. Cp437_Of_Utf8 joins the parts: Utf8_Decode steps through the text,
 * Unicode_To_Cp437 finds the byte, and the caller's takes may refuse it. That map is the only
 * thing kept between calls.
 */
#include "text/cp437.h"

#include <array>
#include <unordered_map>

namespace qm {

namespace {

// Indexed by the byte itself. Unicode_To_Cp437 does not search this table, so U+263A gives nothing
// there and no symbol turns into a control byte.
constexpr std::array<char32_t, 32> Low = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by the byte less 128, so the order is the mapping; the number ending each row is its
// first entry's byte. Byte 225 is the second entry of row 224, U+00DF.
constexpr std::array<char32_t, 128> High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

}  // namespace

char32_t Cp437_To_Unicode(uint8_t ch) {
    if (ch < 32) return Low[ch];
    if (ch == 127) return 0x2302;
    if (ch < 128) return ch;
    return High[ch - 128];
}

std::optional<uint8_t> Unicode_To_Cp437(char32_t cp) {
    // 127 is left out: neither U+007F nor the house U+2302 has a byte in this direction.
    if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
    // Built once, at the first call that gets past the ASCII test; later calls only read it.
    static const std::unordered_map<char32_t, uint8_t> reverse = [] {
        std::unordered_map<char32_t, uint8_t> m;
        for (int i = 0; i < 128; ++i) m.emplace(High[i], static_cast<uint8_t>(128 + i));
        // A second key for byte 225. Cp437_To_Unicode still gives U+00DF for it, so a beta does
        // not survive a round trip.
        m.emplace(0x03B2, 225);  // Greek beta is typed for the sharp s as well
        return m;
    }();
    auto it = reverse.find(cp);
    if (it == reverse.end()) return std::nullopt;
    return it->second;
}

namespace {

struct Plain {
    char32_t cp;
    std::string_view text;
};
constexpr Plain Plain_Forms[] = {
    // Quotation marks and primes.
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""},
    {0x2039, "<"}, {0x203A, ">"},
    // Hyphens and dashes, the minus sign.
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2212, "-"},
    // Bullets.
    {0x2022, "-"}, {0x2023, "-"}, {0x2043, "-"}, {0x25E6, "-"},
    // Spaces, the no-break space among them.
    {0x00A0, " "}, {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "}, {0x2006, " "},
    {0x2007, " "}, {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x202F, " "}, {0x205F, " "},
    // Characters a word processor leaves unseen.
    {0x00AD, ""}, {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""},
    // Others with a plain spelling.
    {0x2026, "..."}, {0x00D7, "x"}, {0x2044, "/"}, {0x00BE, "3/4"},
    {0x00A9, "(C)"}, {0x00AE, "(R)"}, {0x2122, "(TM)"},
};

}  // namespace

// The view points at a string literal and stays valid. U+00A0 is also in High, so Unicode_To_Cp437
// gives 255 for it; a caller who wants a plain space must ask here first.
std::optional<std::string_view> Transliterated(char32_t cp) {
    for (const Plain& p : Plain_Forms)
        if (p.cp == cp) return p.text;
    return std::nullopt;
}

// The gaps are signs among the letters: 155..158 are currency signs, 236 is infinity and 239 the
// intersection sign. ASCII letters give false.
bool Cp437_Is_Letter(uint8_t ch) {
    return (ch >= 128 && ch <= 154) || (ch >= 159 && ch <= 167) || (ch >= 224 && ch <= 235) ||
           ch == 237 || ch == 238 || ch == 252;
}

namespace {

// Lower and upper forms of the accented letters that have both.
struct Case_Pair {
    uint8_t lower, upper;
};
// A table is needed because the two forms lie at no fixed distance: 135 goes down to 128, 129 up
// to 154. A letter with one form in the set, such as 138 (è), has no entry.
constexpr Case_Pair Case_Pairs[] = {
    {135, 128},  // ç Ç
    {129, 154},  // ü Ü
    {130, 144},  // é É
    {132, 142},  // ä Ä
    {134, 143},  // å Å
    {145, 146},  // æ Æ
    {148, 153},  // ö Ö
    {164, 165},  // ñ Ñ
};

}  // namespace

uint8_t Cp437_Lower(uint8_t ch) {
    if (ch >= 'A' && ch <= 'Z') return static_cast<uint8_t>(ch - 'A' + 'a');
    for (const Case_Pair& p : Case_Pairs)
        if (p.upper == ch) return p.lower;
    return ch;
}

uint8_t Cp437_Upper(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    for (const Case_Pair& p : Case_Pairs)
        if (p.lower == ch) return p.upper;
    return ch;
}

// The lead byte's top bits tell the length and each following byte carries six bits. U+2502
// becomes E2 94 82.
std::string Utf8_Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

// i must be below text.size() on entry. Every call moves i forward, so a loop over bad input still
// ends.
std::optional<char32_t> Utf8_Decode(std::string_view text, size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length; 0 marks a continuation byte or a byte of 0xF8 and
    // up.
    const size_t n = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
    if (n == 0 || i + n > text.size()) {
        ++i;
        return std::nullopt;
    }
    // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is skipped, since the byte that broke the sequence may start a
            // character: C3 41 gives nothing, then 'A'.
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n;
    return cp;
}

std::optional<std::string> Cp437_Of_Utf8(std::string_view utf8, bool (*takes)(uint8_t),
                                         char stand_in) {
    std::string out;
    // Enough for any text, as each step uses at least one byte and adds at most one.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> cp = Utf8_Decode(utf8, i);
        std::optional<uint8_t> ch;
        if (cp && *cp >= 32 && *cp < 127)
            ch = static_cast<uint8_t>(*cp);
        else if (cp && *cp >= 128)
            ch = Unicode_To_Cp437(*cp);
        // takes is asked only about bytes from 128 up; printable ASCII is not put to it. With
        // Cp437_Is_Letter and stand_in '?', é gives byte 130 and U+2502, byte 179, gives '?'.
        if (ch && *ch >= 128 && takes && !takes(*ch)) ch.reset();
        if (ch)
            out.push_back(static_cast<char>(*ch));
        else if (stand_in != 0)
            out.push_back(stand_in);
        else
            return std::nullopt;
    }
    return out;
}

}  // namespace qm
