#include "report/achievement_behaviour/prose.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qm {
namespace {

// A mark is replaced where it stands, a value is never read again for marks,
// and text that is no mark stays as it is.
TEST(Fill_Marks, ReplacesEachMarkOnceAndLeavesOtherTextAlone) {
    const Text_Mark marks[] = {{"{S}", "{P}"}, {"{P}", "42"}, {"<his>", "her"}};
    struct Case {
        std::string_view line, filled;
    };
    const Case cases[] = {
        {"score {S} and {P}", "score {P} and 42"},
        {"<his> <his>{P}", "her her42"},
        {"{Q} <him> {S", "{Q} <him> {S"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Fill_Marks(c.line, marks), c.filled) << c.line;
}

}  // namespace
}  // namespace qm
