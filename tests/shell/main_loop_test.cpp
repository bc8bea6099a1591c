#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include "case/case_record.h"
#include "shell/commands.h"
#include "support/menu_rows.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

class Main_Loop : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        console.Record_Screens(true);
    }
};

const std::string Quit_Prompt = " Do You Want to Quit The Program ?   Y or N ";

TEST_F(Main_Loop, TitleThenMenuThenQuit) {
    console.Push(Plain_Key('P'), 1000);  // ends the title pause and is consumed
    console.Push(keys::Esc);             // close the STUDENT list
    console.Type("FQY");
    Run_Quillmark();

    const Screen_Model& title = console.Recorded().at(0);
    EXPECT_EQ(title.Text(8, 25, 54), " >> Quillmark Report Writer <<");
    EXPECT_EQ(title.Text(9, 32, 48), " * Version 2.3 * ");
    EXPECT_EQ(title.At(16, 6).ch, 201);
    EXPECT_EQ(title.At(64, 17).ch, 188);
    EXPECT_EQ(title.At(1, 1), (Cell{177, Make_Attr(White, Black)}));
    EXPECT_EQ(title.cursor_shape, Cursor_Shape::Hidden);

    // The menu opened on STUDENT / Personal Data over the main screen.
    const Screen_Model& menu = console.Recorded().at(1);
    EXPECT_EQ(menu.Text(1, 35, 45), " QUILLMARK ");
    EXPECT_EQ(menu.At(35, 1).attr, Make_Attr(White, Blue));
    EXPECT_EQ(menu.At(1, 23), (Cell{196, Make_Attr(Light_Grey, Blue)}));
    EXPECT_EQ(menu.Text(24, 1, 80),
              "  Keys : <Enter>, <Arrows>, <Esc>, <Left/Right Mouse Button>, <Capital Letter>  ");
    EXPECT_EQ(menu.At(1, 25).ch, 196);
    EXPECT_EQ(menu.At(3, 5).ch, 16);  // marker on Personal Data

    const Screen_Model* quit = console.Find_Recorded(Quit_Prompt);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->Text(12, 20, 63), Quit_Prompt);
    EXPECT_EQ(quit->At(64, 12).ch, 'N');  // pre-set N

    EXPECT_EQ(console.Clock_Ms(), 1000 + 150 + 100);       // title ended after 1 s; the quit beep
    EXPECT_FALSE(The_Case().flags[Flag_Student_Visited]);  // P never reached the menu
    EXPECT_EQ(Screen().At(40, 12), (Cell{' ', Make_Attr(Light_Grey, Black)}));
    EXPECT_EQ(console.Flushes(), 1);
}

TEST_F(Main_Loop, TitlePauseLastsWithoutAKey) {
    console.Push(keys::Esc, 5000);
    console.Type("FQY");
    Run_Quillmark();
    EXPECT_EQ(console.Clock_Ms(), 5000 + 250);  // 3.9 s of pause, then the key
}

TEST_F(Main_Loop, EscOnTheBarRunsNothingAndReopensOnStudent) {
    console.Push(keys::Esc, 5000);
    console.Push(keys::Esc);  // leaves the menu with main pick 0
    console.Type("FQY");
    Run_Quillmark();
    // After the second Esc the menu came back with the bar on STUDENT and no list.
    const Screen_Model& again = console.Recorded().at(3);
    EXPECT_EQ(again.At(3, 3).attr, Make_Attr(Black, Light_Grey));
    EXPECT_EQ(again.At(3, 5).ch, 177);
}

TEST_F(Main_Loop, QuitAnsweredNReturnsToTheMenuOnFilesQuit) {
    console.Push(keys::Esc, 5000);
    console.Type("FQN");
    console.Push(keys::Enter);  // the menu reopened on FILES / Quit
    console.Type("Y");
    Run_Quillmark();
    EXPECT_TRUE(The_Menu_State().quit_request);
    EXPECT_EQ(The_Menu_State().main_pick, 7);
    EXPECT_EQ(The_Menu_State().sub_pick, test::Files_Quit_Sub_Pick());
}

// The pairs the menu engine returns are numbered from the menu definition
// (titles start a main pick, other lines are its sub picks); the dispatch
// must hold each of them once, with the command of that line of the table.
TEST(Command_Table, HasEveryPairOfTheMenuOnceWithItsRowsCommand) {
    const Menu_Definition definition = Main_Menu_Definition();
    const auto rows = Main_Menu_Rows();
    int main = 0, sub = 0, pairs = 0;
    size_t line = 0;
    for (; line < definition.size() && definition[line] != "\\\\"; ++line) {
        ASSERT_LT(line, rows.size());
        const Menu_Row& row = rows[line];
        EXPECT_EQ(definition[line], row.text);
        if (definition[line].starts_with('\\')) {
            ++main;
            sub = 0;
            EXPECT_EQ(row.main_pick, main) << row.text;
            EXPECT_EQ(row.run, nullptr) << row.text;
            continue;
        }
        ++sub;
        ++pairs;
        EXPECT_EQ(row.main_pick, main) << row.text;
        int found = 0;
        for (const Command_Entry& c : Command_Table()) {
            if (c.main_pick != main || c.sub_pick != sub) continue;
            ++found;
            EXPECT_EQ(c.run, row.run) << row.text;
        }
        EXPECT_EQ(found, 1) << main << "," << sub << row.text;
    }
    EXPECT_EQ(line, rows.size());
    EXPECT_EQ(main, 7);
    EXPECT_EQ(static_cast<int>(Command_Table().size()), pairs);
}

}  // namespace
}  // namespace qm
