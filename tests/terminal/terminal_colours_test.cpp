#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "terminal/services.h"

namespace qm {
namespace {

struct Made {
    std::map<short, std::pair<short, short>> pairs;
    Colour_Table::Make_Pair Recorder() {
        return [this](short pair, short fg, short bg) { pairs[pair] = {fg, bg}; };
    }
};

// Every combination a screen can use is readable: its text has a colour
// other than its background, whatever the terminal offers.
TEST(Colour_Table, EveryCombinationIsReadableOnEveryTerminal) {
    struct Terminal {
        const char* what;
        int colours, pairs;
    };
    const Terminal terminals[] = {
        {"TERM=screen", 8, 64}, {"xterm-16color", 16, 256}, {"xterm-256color", 256, 65536},
        {"eight pairs only", 8, 8},
    };
    for (const Terminal& t : terminals) {
        SCOPED_TRACE(t.what);
        Made made;
        Colour_Table table(t.colours, t.pairs, made.Recorder());
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                if (fg == bg) continue;  // text meant not to be seen
                const Terminal_Style s = table.Style(fg, bg);
                if (s.pair == 0) continue;  // the default colours, see below
                ASSERT_TRUE(made.pairs.count(s.pair)) << fg << " on " << bg;
                const auto [tfg, tbg] = made.pairs[s.pair];
                EXPECT_NE(tfg, tbg) << fg << " on " << bg;
            }
        }
        EXPECT_LT(table.Pairs_Made(), t.pairs);
    }
}

TEST(Colour_Table, PairsAreMadeOnFirstUseAndKept) {
    Made made;
    Colour_Table table(8, 64, made.Recorder());
    const Terminal_Style first = table.Style(Yellow, Blue);
    EXPECT_EQ(first, (Terminal_Style{1, true, false}));  // bright on eight colours: bold
    EXPECT_EQ(made.pairs[1], (std::pair<short, short>{3, 4}));
    EXPECT_EQ(table.Style(Yellow, Blue), first);
    EXPECT_EQ(table.Style(Black, Light_Grey).pair, 2);
    EXPECT_EQ(table.Pairs_Made(), 2);
    // White on light grey would be grey on grey with eight colours: black.
    const Terminal_Style white_on_grey = table.Style(White, Light_Grey);
    EXPECT_EQ(made.pairs[white_on_grey.pair], (std::pair<short, short>{0, 7}));
    // Sixteen colours keep it white.
    Made sixteen;
    Colour_Table wide(16, 256, sixteen.Recorder());
    EXPECT_EQ(sixteen.pairs[wide.Style(White, Light_Grey).pair], (std::pair<short, short>{15, 7}));
    EXPECT_FALSE(wide.Style(White, Light_Grey).bold);
}

TEST(Colour_Table, WhenNoPairIsLeftTheDefaultColoursStandIn) {
    Made made;
    Colour_Table table(8, 3, made.Recorder());  // pairs 1 and 2 only
    table.Style(Yellow, Blue);
    table.Style(White, Red);
    EXPECT_EQ(table.Style(Black, Light_Grey), (Terminal_Style{0, false, true}));  // reversed
    EXPECT_EQ(table.Style(White, Light_Grey), (Terminal_Style{0, true, false}));
    EXPECT_EQ(table.Style(Light_Grey, Black), (Terminal_Style{0, false, false}));
    EXPECT_EQ(table.Style(Yellow, Cyan), (Terminal_Style{0, true, false}));
    EXPECT_EQ(made.pairs.size(), 2u);
}

}  // namespace
}  // namespace qm
