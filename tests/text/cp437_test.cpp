/*
 * Checks how UTF-8 text becomes code page 437 bytes, which bytes above 127 count as letters, and
 * how single bytes change case.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {
namespace {

TEST(Cp437_Of_Utf8, TakesWhatTheSetHoldsAndStandsInOrRefusesTheRest) {
    struct Case {
        const char* name;
        std::string utf8;
        // Null sets no filter. A function judges only characters above ASCII: with Cp437_Is_Letter
        // the '5' and the space still pass in "5 ?".
        bool (*takes)(uint8_t);
        // Written in place of a refused character or broken sequence; with 0, one refusal makes
        // the whole result nullopt.
        char stand_in;
        std::optional<std::string> expected;
    };
    // The literal "Ren\x82" "e" is split because a hex escape swallows every hex digit after it,
    // and 'e' is one.
    const Case cases[] = {
        {"ASCII", "Ann Smith", nullptr, 0, "Ann Smith"},
        {"letters", "Ren\xC3\xA9\x65 \xC3\x91o\xC3\xB1o", Cp437_Is_Letter, 0, "Ren\x82" "e \xA5o\xA4o"},
        {"a symbol of the set", "5 \xC2\xB0", nullptr, 0, "5 \xF8"},
        {"a symbol not taken", "5 \xC2\xB0", Cp437_Is_Letter, 0, std::nullopt},
        {"a symbol not taken, stood in", "5 \xC2\xB0", Cp437_Is_Letter, '?', "5 ?"},
        {"a control character", "a\tb", nullptr, 0, std::nullopt},
        {"a character outside the set", "\xE2\x82\xAC", nullptr, '?', "?"},
        {"a cut sequence", "ab\xC3", nullptr, '?', "ab?"},
        {"a stray continuation byte", "\x80z", nullptr, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp437_Of_Utf8(c.utf8, c.takes, c.stand_in), c.expected) << c.name;
}

// The letters above ASCII that reach a report, as the project's decisions
// list them; every other byte above 127 is no letter.
TEST(Cp437_Letters, AreTheFiftyOneOfTheDecisions) {
    const std::string listed =
        "Çüéâäàåçêëèïîì"
        "ÄÅÉæÆôöòûùÿÖÜƒ"
        "áíóúñÑªºαßΓπΣσ"
        "µτΦΘΩδφεⁿ";
    const std::optional<std::string> bytes = Cp437_Of_Utf8(listed);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 51u);
    // The counter is an int, since a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 128; b <= 255; ++b) {
        const bool in_list = bytes->find(static_cast<char>(b)) != std::string::npos;
        EXPECT_EQ(Cp437_Is_Letter(static_cast<uint8_t>(b)), in_list) << b;
    }
}

// A byte without a counterpart in the set comes back unchanged.
TEST(Cp437_Case, UpperAndLowerChangeTheLettersWithBothFormsOnly) {
    EXPECT_EQ(Cp437_Upper('a'), 'A');
    EXPECT_EQ(Cp437_Upper(0xA4), 0xA5);  // ñ Ñ
    EXPECT_EQ(Cp437_Upper(0xA0), 0xA0);  // á has no capital in the set
    EXPECT_EQ(Cp437_Lower(0x90), 0x82);  // É é
    EXPECT_EQ(Cp437_Lower('1'), '1');
}

}  // namespace
}  // namespace qm
