// What the autosave takes from an open screen: the input watch runs after
// input has rested and every 200 keys, and the live case it reads holds
// what the screen shows before the screen stores it.

#include "case/live_edits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case/checklist_items.h"
#include "entry/checklists.h"
#include "entry/student_form.h"
#include "notepad/notepad.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

std::vector<Case_Record> g_taken;

class Live_Case_Test : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        g_taken.clear();
        Set_Input_Watch({[] { g_taken.push_back(Live_Case()); }, nullptr});
    }
    void TearDown() override {
        Set_Input_Watch({});
        Scripted_Session::TearDown();
    }
};

TEST_F(Live_Case_Test, ANotepadsTextIsTakenWhileItIsOpen) {
    console.Type("Calm");
    console.Push(keys::F10, Idle_Ms + 500);  // input rests before the notepad ends
    Edit_Notepad(Notepad_Id::Observations);
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0].Pad(Notepad_Id::Observations)[0], "Calm");
    EXPECT_TRUE(Live_Case() == The_Case()) << "nothing is left open";
}

TEST_F(Live_Case_Test, TheFieldBeingTypedIsTaken) {
    console.Type("ann");
    console.Push(keys::Down);
    console.Type("smith");
    console.Push(keys::Esc, Idle_Ms + 1);  // Esc drops the typing of the field...
    Student_Information_Form();
    ASSERT_EQ(g_taken.size(), 1u);
    // ...but while it was open the autosave had it.
    EXPECT_EQ(g_taken[0].id.first_name, "Ann");
    EXPECT_EQ(g_taken[0].id.last_name, "Smith");
    EXPECT_EQ(The_Case().id.last_name, "");
}

TEST_F(Live_Case_Test, AHalfTypedDateLeavesTheStoredOne) {
    The_Case().id.birth_date = 30000;
    console.Push(keys::Down);  // last name
    console.Push(keys::Down);  // sex
    console.Push(keys::Down);  // grade
    console.Push(keys::Down);  // birth date
    console.Push(keys::Alt_D);  // cleared...
    console.Type("12");         // ...and half typed again
    console.Push(keys::Esc, Idle_Ms + 1);
    Student_Information_Form();
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0].id.birth_date, 30000);
}

TEST_F(Live_Case_Test, TheTicksOfAnOpenListAreTakenEvery200Keys) {
    console.Push(keys::Space);  // the first recommendation ticked
    for (int i = 1; i < Idle_Key_Count - 1; ++i) console.Push(i % 2 == 1 ? keys::Down : keys::Up);
    console.Push(keys::Home);
    // The 200th key: the ticks are taken before it is handled.
    console.Push(keys::Space);  // and unticked again
    console.Push(keys::F10);
    Recommendations_List();
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_TRUE(g_taken[0].recommendations[0]);
    EXPECT_FALSE(The_Case().recommendations[0]);
}

TEST_F(Live_Case_Test, NothingIsTakenWithoutAKeySinceTheLastTime) {
    console.Push(keys::F10, 3 * Idle_Ms);
    Edit_Notepad(Notepad_Id::Summary);
    EXPECT_TRUE(g_taken.empty());
}

}  // namespace
}  // namespace qm
