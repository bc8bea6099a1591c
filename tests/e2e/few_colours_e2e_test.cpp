// The real program under TERM=screen, a terminal type with only 63 colour
// pairs: every cell that holds a character is shown in a colour other than
// its background, on the main screen, a form and a check list.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

// The cells of the screen whose text cannot be told from its background.
std::string Unreadable_Cells(const Tmux_Session& tmux) {
    std::ostringstream out;
    int count = 0;
    for (int y = 1; y <= 25; ++y) {
        const auto row = tmux.Styled_Row(y);
        for (size_t x = 0; x < row.size(); ++x) {
            const auto& c = row[x];
            if (c.ch == U' ' || c.ch == U'\u00a0') continue;
            // Default foreground on default background is readable; so is
            // any pair of different colours.
            if (c.fg != c.bg) continue;
            if (count++ < 10)
                out << "row " << y << " column " << x + 1 << " '" << Utf8(std::u32string(1, c.ch))
                    << "' colour " << c.fg << (c.bold ? " bold" : "") << "\n";
        }
    }
    if (count > 10) out << "... " << count << " cells in all\n";
    return out.str();
}

struct Seen {
    std::string text, unreadable;
};

// The main screen, the student form and the reasons-for-referral check
// list, as the program shows them under the terminal type.
std::vector<Seen> Three_Screens(const char* term) {
    std::vector<Seen> seen;
    Tmux_Session tmux(80, 25);
    EXPECT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command(std::string("TERM=") + term + " \"$QM_BINARY\"; echo \"EXIT=$?\"");
    const auto look = [&] { seen.push_back({tmux.Screen(), Unreadable_Cells(tmux)}); };
    if (!tmux.Wait_For(" Personal Data ", std::chrono::seconds(15))) return seen;
    look();
    tmux.Type("P");
    if (!tmux.Wait_For(" **** Student Information **** ")) return seen;
    look();
    tmux.Keys({"Escape"});
    if (!tmux.Wait_For(" Reason for Referral ")) return seen;
    tmux.Type("R");  // the reasons for referral, after its two questions
    if (!tmux.Wait_For(" Is This a 3 Year Reevaluation ? Y or N ")) return seen;
    tmux.Type("N");
    if (!tmux.Wait_For(" **** Referral Information **** ")) return seen;
    tmux.Keys({"F10"});
    if (!tmux.Wait_For("Reasons for Referral: Check Items")) return seen;
    look();
    tmux.Keys({"F10"});
    EXPECT_TRUE(Open_Files_List(tmux));
    tmux.Type("QY");
    EXPECT_TRUE(tmux.Wait_For("EXIT=0")) << tmux.Screen();
    return seen;
}

// Every cell is readable under TERM=screen and holds the character it
// holds on a terminal of 256 colours: nothing falls back to a blank.
TEST(E2E_Few_Colours, EveryCellIsReadableUnderAScreenTerminal) {
    std::string why;
    ASSERT_TRUE(Tmux_Session::Available(why)) << why;
    const std::vector<Seen> few = Three_Screens("screen");
    const std::vector<Seen> many = Three_Screens("xterm-256color");
    ASSERT_EQ(few.size(), 3u);
    ASSERT_EQ(many.size(), 3u);
    const char* names[] = {"main screen", "form", "check list"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(few[i].unreadable, "");
        EXPECT_EQ(few[i].text, many[i].text);
    }
}

}  // namespace
}  // namespace qm::test
