// The real program in tmux: a left click acts where it points, on the menu
// bar, a list and a form field.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

// A left-button press and release at a cell, as a terminal reports it,
// a moment after the last one, as a person's clicks are apart.
std::string Click_At(int x, int y) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const std::string at = std::to_string(x) + ";" + std::to_string(y);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(E2E_Mouse, AClickOpensTheListUnderItChoosesAFormAndEntersAField) {
    std::string why;
    ASSERT_TRUE(Tmux_Session::Available(why)) << why;
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command("\"$QM_BINARY\"; echo \"EXIT=$?\"");
    ASSERT_TRUE(tmux.Wait_For(" Personal Data ", std::chrono::seconds(15))) << tmux.Screen();

    tmux.Type(Click_At(18, 3));  // the INTELLIGENCE title
    ASSERT_TRUE(tmux.Wait_For("wAis-R")) << tmux.Screen();
    tmux.Type(Click_At(20, 6));  // its second sub pick
    ASSERT_TRUE(tmux.Wait_For(" **** WAIS-R DATA INPUT **** ")) << tmux.Screen();
    tmux.Type(Click_At(51, 8));  // the Arithmetic field, four fields down
    tmux.Type("12");
    // The score stands in the clicked field, not in the first one.
    EXPECT_TRUE(tmux.Wait_Until([&] {
        const auto rows = tmux.Rows();
        return rows.size() > 7 && rows[7].find("Arithmetic:") != std::string::npos &&
               rows[7].find("12") != std::string::npos && rows[4].find("12") == std::string::npos;
    })) << tmux.Screen();
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.Wait_For("Wisc-III")) << tmux.Screen();  // back in the menu
    tmux.Type(Click_At(73, 3));  // the FILES title
    ASSERT_TRUE(tmux.Wait_For(" Write Report ")) << tmux.Screen();
    tmux.Type("QY");
    ASSERT_TRUE(tmux.Wait_For(" Save the case first?")) << tmux.Screen();
    tmux.Type("N");
    EXPECT_TRUE(tmux.Wait_For("EXIT=0")) << tmux.Screen();
}

}  // namespace
}  // namespace qm::test
