// The real program in a real terminal (tmux): start-up, the menu, quitting,
// and the terminal as the program leaves it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

constexpr const char* Run_Binary = "\"$QM_BINARY\"; echo \"EXIT=$?\"";
constexpr const char* Title = " >> Quillmark Report Writer <<";
constexpr const char* Quit_Question = " Do You Want to Quit The Program ?   Y or N ";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
        if (w == word) return true;
    return false;
}

// From the main menu as start-up leaves it (the STUDENT list open): Esc
// closes the list, F opens FILES, Q picks Quit and Y confirms.
testing::AssertionResult Quit_From_Menu(Tmux_Session& tmux) {
    if (auto opened = Open_Files_List(tmux); !opened) return opened;
    tmux.Type("Q");
    if (!tmux.Wait_For(Quit_Question))
        return testing::AssertionFailure() << "no quit question\n" << tmux.Screen();
    tmux.Type("Y");
    if (!tmux.Wait_For("EXIT=0"))
        return testing::AssertionFailure() << "no exit with code 0\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

class E2E : public Tmux_Test {};

TEST_F(E2E, StartsShowsTheMenuAndQuitsLeavingTheTerminalUsable) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command(Run_Binary);
    ASSERT_TRUE(tmux.Wait_For(Title)) << tmux.Screen();
    // Code page 437 on the terminal: the shaded background, the double box.
    EXPECT_EQ(tmux.Row(1), std::u32string(80, U'\u2592'));
    EXPECT_EQ(tmux.Row(6)[15], U'\u2554');
    EXPECT_EQ(tmux.Row(17)[63], U'\u255D');
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_sgr_flag} #{mouse_standard_flag}"), "1 1 1");

    tmux.Keys({"Space"});  // ends the title pause
    ASSERT_TRUE(tmux.Wait_For(" QUILLMARK ")) << tmux.Screen();
    const std::string bar = Utf8(tmux.Row(3));
    EXPECT_NE(Utf8(tmux.Row(1)).find(" QUILLMARK "), std::string::npos);
    EXPECT_NE(bar.find(" STUDENT "), std::string::npos) << bar;
    EXPECT_NE(bar.find(" FILES "), std::string::npos) << bar;
    EXPECT_EQ(tmux.Row(23), std::u32string(80, U'\u2500'));

    ASSERT_TRUE(Quit_From_Menu(tmux));
    // Back on the shell's screen, mouse reporting off, cursor shown, and
    // the line discipline cooked again.
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    tmux.Command("stty -a");
    ASSERT_TRUE(tmux.Wait_For("icanon")) << tmux.Screen();
    const std::vector<std::string> words = Words(tmux.Screen(true));
    EXPECT_TRUE(Has(words, "icanon") && Has(words, "echo")) << tmux.Screen(true);
    EXPECT_FALSE(Has(words, "-icanon") || Has(words, "-echo")) << tmux.Screen(true);
}

TEST_F(E2E, LargerTerminalShowsTheScreenTopLeftAndSurvivesAResize) {
    // An eight-colour terminal type, as tmux and screen set by default.
    Tmux_Session tmux(100, 30);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command(std::string("clear; TERM=screen ") + Run_Binary);
    ASSERT_TRUE(tmux.Wait_For(Title)) << tmux.Screen();
    EXPECT_EQ(tmux.Row(6)[15], U'\u2554');
    EXPECT_EQ(tmux.Row(25).substr(0, 80), std::u32string(80, U'\u2592'));
    for (int y = 1; y <= 30; ++y) {
        const std::u32string row = tmux.Row(y);
        const size_t from = y <= 25 ? 80 : 0;
        EXPECT_EQ(row.substr(from), std::u32string(100 - from, U' ')) << "row " << y;
    }

    tmux.Keys({"Space"});
    ASSERT_TRUE(tmux.Wait_For(" QUILLMARK ")) << tmux.Screen();
    tmux.Resize(70, 20);
    ASSERT_TRUE(tmux.Wait_For("Please enlarge the terminal to at least 80 x 25 (now 70 x 20)."))
        << tmux.Screen();
    tmux.Type("P");  // read and dropped while the screen cannot be shown
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tmux.Resize(100, 30);
    ASSERT_TRUE(tmux.Wait_For(" QUILLMARK ")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(23).substr(0, 80), std::u32string(80, U'\u2500'));
    EXPECT_EQ(tmux.Row(23).substr(80), std::u32string(20, U' '));

    ASSERT_TRUE(Quit_From_Menu(tmux));
}

}  // namespace
}  // namespace qm::test
