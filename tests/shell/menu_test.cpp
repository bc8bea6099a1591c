#include "shell/menu.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/main_loop.h"
#include "support/menu_rows.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

using test::Fatal_Exit_Called;

class Menu_Engine : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        Reset_Menu_Settings();
        Use_Main_Menu_Settings();
        Paint_Main_Screen();
    }

    // Runs the main menu from (main, sub) with the queued keys.
    std::pair<int, int> Run(int main, int sub) {
        Pull_Down_Menu(Main_Menu_Definition(), main, sub);
        return {main, sub};
    }
    // The screen as the user saw it when the menu waited for its last key.
    const Screen_Model& Seen() const { return console.Shown(); }
};

TEST_F(Menu_Engine, TitlesStartAtColumnsThreeAndThirteen) {
    console.Push(keys::Esc);
    Run(1, 0);
    const Screen_Model& s = Seen();
    EXPECT_EQ(s.Text(3, 3, 11), " STUDENT ");
    EXPECT_EQ(s.Text(3, 13, 26), " INTELLIGENCE ");
    EXPECT_EQ(s.At(3, 3).attr, Make_Attr(Black, Light_Grey));  // current title
    EXPECT_EQ(s.At(14, 3).attr, Make_Attr(White, Blue));       // hot letter I
    EXPECT_EQ(s.At(15, 3).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(s.At(1, 2).ch, 218);  // bar box from column 1 to 79
    EXPECT_EQ(s.At(79, 4).ch, 217);
    EXPECT_EQ(s.At(80, 3).ch, 177);
    EXPECT_EQ(s.At(1, 5).ch, 177);  // no list open
}

// The left button acts where it points: a title opens its list, a sub pick
// of the open list is chosen; anywhere else it is Enter.
TEST_F(Menu_Engine, ClicksActWhereThePointerIs) {
    struct Case {
        const char* what;
        int main, sub;  // where the menu starts
        std::vector<std::pair<int, int>> clicks;
        std::pair<int, int> chosen;
    };
    const Case cases[] = {
        {"a sub pick of the open list", 1, 1, {{10, 7}}, {1, 3}},
        {"a title, then its second sub pick", 1, 1, {{18, 3}, {20, 6}}, {2, 2}},
        {"the FILES title with no list open, then Write Report", 1, 0, {{72, 3}, {70, 5}}, {7, 1}},
        {"outside every target: Enter on the current sub pick", 1, 2, {{60, 20}}, {1, 2}},
        {"the frame of the list is no sub pick", 1, 1, {{2, 7}}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [x, y] : c.clicks) console.Click(x, y);
        EXPECT_EQ(Run(c.main, c.sub), c.chosen);
        EXPECT_EQ(console.Pending(), 0u);
    }
}

TEST_F(Menu_Engine, FirstListGeometryAndCurrentSubPick) {
    Screen_Model seen;
    The_Menu_Settings().key_hook = [&](Key k) {
        seen = Screen();
        return k;
    };
    console.Push(keys::Enter);
    EXPECT_EQ(Run(1, 2), std::make_pair(1, 2));
    EXPECT_EQ(seen.At(2, 4).ch, 194);  // joints where the list meets the bar
    EXPECT_EQ(seen.At(33, 4).ch, 194);
    EXPECT_EQ(seen.At(2, 10).ch, 192);  // five sub picks: rows 5..9
    EXPECT_EQ(seen.At(33, 10).ch, 217);
    EXPECT_EQ(seen.Text(5, 3, 32), "  Personal Data               ");
    EXPECT_EQ(seen.Text(6, 3, 32), std::string("\x10") + " Reason for Referral        " + "\x11");
    EXPECT_EQ(seen.At(4, 6).attr, Make_Attr(Black, Light_Grey));
    EXPECT_EQ(seen.At(5, 5).attr, Make_Attr(White, Blue));  // hot letter P
    // The screen is restored when the menu ends.
    EXPECT_EQ(Screen().At(2, 4).ch, 177);
    EXPECT_EQ(Screen().At(3, 3).ch, 177);
}

TEST_F(Menu_Engine, ListOfALaterPickStartsThreeColumnsLeftOfItsTitle) {
    Screen_Model seen;
    The_Menu_Settings().key_hook = [&](Key k) {
        seen = Screen();
        return k;
    };
    console.Push(keys::Enter);
    Run(2, 1);
    EXPECT_EQ(seen.At(10, 4).ch, 194);
    EXPECT_EQ(seen.At(10 + 15 + 3, 4).ch, 194);
    EXPECT_EQ(seen.At(10, 4 + 12 + 1).ch, 192);
    // FILES: title at 73, box 70..70+21+3 = 94 (" Previous Evaluation "),
    // moved left to end at 80, past the bar's end at 79.
    console.Push(keys::Enter);
    Run(7, 1);
    EXPECT_EQ(seen.At(80 - 24, 4).ch, 194);
    EXPECT_EQ(seen.At(79, 4).ch, 193);  // the bar's corner under the list's top line
    EXPECT_EQ(seen.At(80, 4).ch, 191);
}

// The lists of UTIL & SUMM and FILES reach column 80, past the bar's end:
// closing them leaves nothing of their frame on the bar's bottom line.
TEST_F(Menu_Engine, ClosingAListWiderThanTheBarLeavesNoCorner) {
    for (int main : {6, 7}) {
        SCOPED_TRACE(main);
        Screen_Model seen;
        The_Menu_Settings().key_hook = [&](Key k) {
            seen = Screen();
            return k;
        };
        console.Push_All({keys::Esc, keys::Esc});  // closes the list, then leaves
        Run(main, 1);
        EXPECT_EQ(seen.At(80, 4), (Cell{177, Make_Attr(Light_Grey, Black)}));
        EXPECT_EQ(seen.At(79, 4).ch, 217);  // the bar's own corner
        EXPECT_EQ(seen.At(75, 5).ch, 177);
    }
}

TEST_F(Menu_Engine, HotLettersChooseTheFirstMatch) {
    struct Case {
        int main;
        char letter;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {3, 'T', {3, 5}},                    // K-TEA Comprehensive, never TOWL
        {3, 't', {3, 5}}, {4, 'B', {4, 4}},  // BES-2, never the behaviour notepad
        {2, 'A', {2, 2}}, {7, 'Q', {7, test::Files_Quit_Sub_Pick()}}, {7, 'O', {7, 2}},
        {7, 'S', {7, 3}},
    };
    for (const Case& c : cases) {
        console.Type(std::string(1, c.letter));
        EXPECT_EQ(Run(c.main, 1), c.expected) << c.letter;
        EXPECT_EQ(console.Pending(), 0u);
    }
}

TEST_F(Menu_Engine, LetterOnTheClosedBarOpensThatList) {
    console.Push(keys::Esc);  // close the STUDENT list
    console.Type("F");        // FILES, list opened on its remembered sub pick
    console.Push(keys::Enter);
    EXPECT_EQ(Run(1, 1), std::make_pair(7, 1));
}

TEST_F(Menu_Engine, EscClosesTheListThenLeaves) {
    console.Push(keys::Esc);
    console.Push(keys::Esc);
    EXPECT_EQ(Run(2, 3), std::make_pair(0, 0));
    EXPECT_EQ(console.Pending(), 0u);
    // When the second Esc was read the list was gone and the bar mended.
    EXPECT_EQ(Seen().At(10, 5).ch, 177);
    EXPECT_EQ(Seen().At(10, 4).ch, 196);

    The_Menu_Settings().esc_closes_all = true;
    console.Push(keys::Esc);
    EXPECT_EQ(Run(2, 3), std::make_pair(0, 0));
    The_Menu_Settings().esc_closes_all = false;
    console.Push(keys::Right_Button);
    console.Push(keys::Right_Button);
    EXPECT_EQ(Run(2, 3), std::make_pair(0, 0));
}

TEST_F(Menu_Engine, ReopensOnTheReturnedPair) {
    console.Push(keys::Down);
    console.Push(keys::Down);
    console.Push(keys::Enter);
    auto pair = Run(2, 2);
    EXPECT_EQ(pair, std::make_pair(2, 4));
    console.Push(keys::Enter);
    EXPECT_EQ(Run(pair.first, pair.second), pair);
    EXPECT_EQ(Seen().At(11, 4 + 4).ch, 16);  // marker on sub pick 4
}

TEST_F(Menu_Engine, Navigation) {
    struct Case {
        int main, sub;
        std::vector<Key> keys;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {1, 1, {keys::Up}, {1, 5}},        // Up wraps
        {1, 5, {keys::Down}, {1, 1}},      // Down wraps
        {1, 1, {keys::Mouse_Up}, {1, 1}},  // mouse does not wrap
        {1, 5, {keys::Mouse_Down}, {1, 5}},
        {1, 1, {keys::Left}, {7, 1}},        // Left wraps to FILES
        {7, 2, {keys::Right}, {1, 1}},       // a new list opens on its sub pick 1
        {1, 1, {keys::Mouse_Left}, {1, 1}},  // no wrap with the mouse
        {7, 1, {keys::Mouse_Right}, {7, 1}},
        {2, 3, {keys::End}, {2, 12}},  // open: last sub pick
        {2, 3, {keys::Home}, {2, 1}},
        {2, 3, {keys::Esc, keys::End, keys::Down}, {7, 1}},  // closed: last main pick
        {2, 0, {keys::Down}, {2, 1}},                        // Down opens a closed list
        {2, 0, {keys::Mouse_Down}, {2, 1}},
        {2, 0, {keys::Right, keys::Enter}, {3, 1}},     // closed: Enter opens the list
        {2, 0, {keys::Up, keys::Left_Button}, {2, 1}},  // Up on a closed pick does nothing
        {1, 1, {keys::Right, keys::Right, keys::Left}, {2, 1}},
        {1, 0, {keys::F10, Plain_Key('z'), keys::Down}, {1, 1}},  // other keys are ignored
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) console.Push(k);
        console.Push(keys::Enter);
        EXPECT_EQ(Run(c.main, c.sub), c.expected) << c.main << "," << c.sub;
        ASSERT_EQ(console.Pending(), 0u);
    }
}

TEST_F(Menu_Engine, MainPickZeroIsTakenAsOne) {
    console.Push(keys::Down);
    console.Push(keys::Enter);
    EXPECT_EQ(Run(0, 0), std::make_pair(1, 1));
}

TEST_F(Menu_Engine, PickWithoutSubPicks) {
    Menu_Definition d{"\\ ONE ", " a One ", " b Two ", "\\ ALONE ", "\\\\"};
    int main = 2, sub = 0;
    console.Push(keys::Enter);
    Pull_Down_Menu(d, main, sub);
    EXPECT_EQ(main, 2);
    EXPECT_EQ(sub, 0);

    // Moving through it with a list open keeps lists opening on the way.
    main = 1, sub = 2;
    console.Push(keys::Right);
    console.Push(keys::Right);
    console.Push(keys::Enter);
    Pull_Down_Menu(d, main, sub);
    EXPECT_EQ(main, 1);
    EXPECT_EQ(sub, 2);  // the list reopens on the sub pick it was closed on
}

TEST(Menu_Definition_Errors, StopTheProgramWithCodeTwelve) {
    Scripted_Console console;
    Use_Console(&console);
    Set_Fatal_Handler([](int code, const std::string& message) {
        throw Fatal_Exit_Called{code, message};
    });
    Reset_Menu_Settings();
    Menu_Definition too_long;
    too_long[0] = "\\ A ";
    too_long[1] = "\\ B ";
    Menu_Definition nineteen{"\\ A "};
    for (int i = 1; i <= 19; ++i) nineteen[static_cast<size_t>(i)] = " x";
    nineteen[20] = "\\ B ";
    nineteen[21] = "\\\\";
    Menu_Definition ten;
    for (int i = 0; i < 10; ++i) ten[static_cast<size_t>(i)] = "\\ P ";
    ten[10] = "\\\\";
    Menu_Definition wide{"\\" + std::string(29, 'W'), "\\" + std::string(29, 'X'),
                         "\\" + std::string(20, 'Y'), "\\\\"};
    struct Case {
        Menu_Definition definition;
        std::string message;
    };
    const Case cases[] = {
        {{" sub first", "\\ A ", "\\ B ", "\\\\"},
         "Menu definiton must start with a Main (\"\\\") description"},
        {{"\\ A ", "\\", "\\\\"}, "Main menu definition must be at least 1 character"},
        {ten, "Too many main menu picks."},
        {nineteen, "Too many sub-menu picks."},
        {too_long, "No end of menu indicator found"},
        {{"\\ A ", " a", "\\\\"}, "Must be at least two main menu picks"},
        {wide, "Main menu will not fit in 80 characters"},
    };
    for (const Case& c : cases) {
        int main = 1, sub = 0;
        try {
            Pull_Down_Menu(c.definition, main, sub);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Fatal_Exit_Called& e) {
            EXPECT_EQ(e.code, 12);
            EXPECT_EQ(e.message, "\n" + c.message + "\n");
        }
    }
    // Nine main picks fit (the end marker takes the tenth slot); an end
    // marker in the last line is still found.
    ten[9] = "\\\\";
    Menu_Definition last_line{"\\ A ", "\\ B "};
    last_line[Menu_Definition_Lines - 1] = "\\\\";
    for (const Menu_Definition& d : {ten, last_line}) {
        int main = 1, sub = 0;
        console.Push(keys::Enter);
        Pull_Down_Menu(d, main, sub);
        EXPECT_EQ(main, 1);
    }
    Set_Fatal_Handler(nullptr);
    Use_Console(nullptr);
}

TEST_F(Menu_Engine, MonochromeColours) {
    console.Set_Colour(false);
    Reset_Menu_Settings();
    Use_Main_Menu_Settings();
    console.Push(keys::Esc);
    Run(1, 0);
    EXPECT_EQ(Seen().At(14, 3).attr, Make_Attr(White, Black));
    EXPECT_EQ(Seen().At(15, 3).attr, Make_Attr(Yellow, Black));
    EXPECT_EQ(Seen().At(3, 3).attr, Make_Attr(Black, Light_Grey));
}

}  // namespace
}  // namespace qm
