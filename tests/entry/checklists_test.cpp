/*
 * Tests the scrolling tick list, first as a bare window and then through the menu commands and
 * functions that use it. A run takes queued keys or clicks until an end key and returns the ticks,
 * the current item and that key. The tests compare these with the pictures recorded along the way,
 * one when the window opens and one after each key. The later tests follow the ticks into the case
 * record, including which stored ticks are shown again, which follow-on forms open and when a tick
 * is dropped. Those forms are replaced by hooks that write down the number they were called with
 * in a static list, which is emptied before each test.
 */
#include "entry/checklists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "shell/commands.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

// Shown in the second column of a ticked item. Casts to char are needed wherever it is looked for
// in a string.
constexpr uint8_t Tick = 251;

// The titles fill a screen row from edge to edge, which is why they carry so many blanks and can
// be compared with the whole row.
const std::string Reasons_Title =
    "    * Reasons for Referral: Check Items That Apply In The Scrolling Window *    ";
const std::string Prereferral_Title =
    "  * Prereferral Interventions: Check Items That Apply In The Scrolling Window * ";
const std::string Recommendations_Title =
    "    * Recommendations:   Check Items That Apply In The Scrolling Window *       ";
// One character longer than the 80 columns of a row, so comparisons use its first 80.
const std::string Worksheet_Title =
    "    * WISC-R Worksheet:   Check Items That Apply In The Scrolling Window *       ";
const std::string Achenbach_Title =
    "    * Achenbach:  Check Administered Checklists In The Scrolling Window *       ";
const std::string BES2_Title =
    "                      * Behavior Evaluation Scale - 2 *                         ";
const std::string Three_Year_Prompt = " Is This a 3 Year Reevaluation ? Y or N ";
const std::string Referral_Title = " **** Referral Information **** ";
// Fills row 24 in most of the lists. The reasons list and the emotional indicators have wordings
// or positions of their own.
const std::string Check_Hint =
    "  To Check:  Use <Arrows> & Press <Space Bar> or Mouse (Left), Exit with <F10>  ";

// The window of the 41 reasons: columns 9..69, frame rows 7..18, text from
// column 13.
constexpr int Reasons_Left = 9;
// The windows checked in this file are as wide as their longest item plus 7 and are centred by
// integer division. Here 54 characters give a width of 61, (80 - 61) / 2 is 9, and the right edge
// falls on 69.
constexpr int Reasons_Right = 69;
// After the frame come the marker in column 10, the tick in 11 and a blank in 12.
constexpr int Reasons_Text = 13;

// Records every picture and replaces nothing on its own. Tests that go through the Achenbach or
// BES-2 list set the hooks they need.
class Check_Lists : public test::Scripted_Session {
  protected:
    void SetUp() override {
        Scripted_Session::SetUp();
        console.Record_Screens(true);
        // The list is static and would still hold the calls of an earlier test.
        Calls().clear();
    }
    void TearDown() override {
        // Takes the tests' own hooks out again, so a later test cannot call into them.
        Behaviour_Selection_Forms() = {};
        Scripted_Session::TearDown();
    }

    // The keys, then F10, through the window.
    Check_List_Result Run(std::span<const std::string_view> items, std::vector<Key> keys) {
        // F10 is added after the given keys, so these must not contain one that ends the run, or
        // the F10 would stay in the queue.
        for (Key k : keys) console.Push(k);
        console.Push(keys::F10);
        return Check_List(items);
    }

    // What the follow-on forms were opened with, in order.
    static std::vector<int>& Calls() {
        // Static so that hooks written as lambdas without captures can reach it.
        static std::vector<int> calls;
        return calls;
    }

    // The line a window shows for an item: marker or blank, tick or blank,
    // blank, the text padded to w, marker or blank.
    static std::string Item_Line(std::string_view text, int w, bool current, bool ticked) {
        // The result is w + 4 characters long. With w = 55 that is 59, just the columns 10 to 68
        // inside the reasons window.
        std::string line;
        line += current ? '\x10' : ' ';
        line += ticked ? static_cast<char>(Tick) : ' ';
        line += ' ';
        line += text;
        // The text must not be longer than w: the difference is unsigned and would wrap to a huge
        // count. "Parent Request" has 14 characters and gets 41 blanks.
        line.append(static_cast<size_t>(w) - text.size(), ' ');
        line += current ? '\x11' : ' ';
        return line;
    }
};

// Makes single letters usable in key lists next to the named keys. The cast keeps a char with a
// negative value from being widened with its sign.
Key Letter(char c) {
    return Plain_Key(static_cast<uint8_t>(c));
}

TEST_F(Check_Lists, TheReasonsWindowAndItsScreen) {
    // Three steps stand before the picture that is wanted: the question, the referral form and the
    // list itself, each ended by one key.
    console.Type("N");        // not a 3-year reevaluation
    console.Push(keys::F10);  // the referral information form
    console.Push(keys::F10);  // the reasons list
    Run_Command(1, 2);

    const Screen_Model* s = console.Find_Recorded(Reasons_Title);
    ASSERT_NE(s, nullptr);
    const uint8_t frame = Make_Attr(Yellow, Blue);
    EXPECT_EQ(s->At(Reasons_Left, 7), (Cell{218, frame}));
    EXPECT_EQ(s->At(Reasons_Right, 7), (Cell{191, frame}));
    EXPECT_EQ(s->At(Reasons_Left, 18), (Cell{192, frame}));
    EXPECT_EQ(s->At(Reasons_Right, 18), (Cell{217, frame}));
    // Background right beside the frame and below it proves that the window is no larger than its
    // corners say.
    EXPECT_EQ(s->At(Reasons_Left - 1, 12).ch, 177);
    EXPECT_EQ(s->At(Reasons_Right + 1, 12).ch, 177);
    EXPECT_EQ(s->At(Reasons_Left, 19).ch, 177);
    // Ten items show; the frame points down to the rest.
    EXPECT_EQ(s->At(Reasons_Right, 8), (Cell{179, frame}));
    EXPECT_EQ(s->At(Reasons_Right, 17), (Cell{25, frame}));

    EXPECT_EQ(s->Text(8, 10, 68), Item_Line("Parent Request", 55, true, false));
    // Item n stands on row 7 + n while the list is unscrolled, so row 17 holds the tenth.
    EXPECT_EQ(s->Text(17, 10, 68), Item_Line("Long-Term Memory Problems", 55, false, false));
    // The highlight runs across the full line, from the left marker to the right one.
    EXPECT_EQ(s->At(10, 8).attr, Make_Attr(White, Red));
    EXPECT_EQ(s->At(68, 8).attr, Make_Attr(White, Red));
    EXPECT_EQ(s->At(Reasons_Text, 8).attr, Make_Attr(White, Red));  // no hot letter when current
    EXPECT_EQ(s->At(Reasons_Text, 9), (Cell{'T', Make_Attr(White, Blue)}));
    EXPECT_EQ(s->At(Reasons_Text + 1, 9), (Cell{'e', Make_Attr(Yellow, Blue)}));
    EXPECT_EQ(s->At(10, 9).attr, Make_Attr(Yellow, Blue));

    EXPECT_EQ(s->Text(3), Reasons_Title);
    // One blank leads here where Check_Hint has two, so the shared constant cannot be used for
    // this screen.
    EXPECT_EQ(s->Text(24, 1, 79),
              " To Check:  Use <Arrows> & Press <Space Bar> or Mouse (Left), Exit with <F10>  ");
    EXPECT_EQ(s->At(1, 24).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(s->At(1, 2), (Cell{196, Make_Attr(Light_Grey, Blue)}));
    EXPECT_EQ(s->At(80, 4), (Cell{196, Make_Attr(Light_Grey, Blue)}));
    EXPECT_EQ(s->At(1, 1), (Cell{177, Make_Attr(Light_Grey, Black)}));
    // Hidden while the window is open and normal again on the live screen once the command has
    // returned.
    EXPECT_EQ(s->cursor_shape, Cursor_Shape::Hidden);
    EXPECT_EQ(Screen().cursor_shape, Cursor_Shape::Normal);
}

TEST_F(Check_Lists, MonochromeColours) {
    // Has to be set before the window opens, since the colours are checked in its first picture.
    console.Set_Colour(false);
    Run(Kaufman_Worksheet_Items, {});
    // The longest item has 55 characters: columns 9..70, text from column 13.
    const Screen_Model& s = console.Recorded().at(0);
    EXPECT_EQ(s.At(9, 7).attr, Make_Attr(White, Black));
    EXPECT_EQ(s.At(10, 8).attr, Make_Attr(White, Black));
    // The second item is used because the current line marks no hot letter. In monochrome the
    // letter stands out as white against light grey.
    EXPECT_EQ(s.At(Reasons_Text, 9), (Cell{'B', Make_Attr(White, Black)}));
    EXPECT_EQ(s.At(Reasons_Text + 1, 9), (Cell{'.', Make_Attr(Light_Grey, Black)}));
}

TEST_F(Check_Lists, PressingPThreeTimes) {
    const Check_List_Result r = Run(Referral_Reason_Items, {Letter('P'), Letter('P'), Letter('P')});
    // The presses stop at items 6, 15 and 17. Item 15 is outside the first ten and becomes the top
    // line, so the window then shows 15 to 24, and item 17 is found on row 10 without scrolling.
    EXPECT_EQ(r.current, 17);

    struct Step {
        const char* current;
        int row;
        const char* top_line;  // the item on the first row
    };
    const Step steps[] = {
        {"Poorly Developed Phonics Skills", 13, "Parent Request"},
        // Outside the window: it becomes the top line.
        {"Poor Organization Skills", 8, "Poor Organization Skills"},
        {"Poor Achievement Motivation", 10, "Poor Organization Skills"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].current);
        // Recording 0 is the window as it opened, so the picture after press i is one further on.
        const Screen_Model& s = console.Recorded().at(i + 1);
        EXPECT_EQ(s.Text(steps[i].row, 10, 68), Item_Line(steps[i].current, 55, true, false));
        const std::string top = steps[i].top_line;
        EXPECT_EQ(s.Text(8, Reasons_Text, Reasons_Text + static_cast<int>(top.size()) - 1), top);
    }
    // Scrolled: items lie above and below.
    EXPECT_EQ(console.Recorded().at(2).At(Reasons_Right, 8).ch, 24);
    EXPECT_EQ(console.Recorded().at(2).At(Reasons_Right, 17).ch, 25);
}

TEST_F(Check_Lists, MovingAroundTheList) {
    struct Case {
        const char* name;
        bool reasons;  // else the four worksheet items
        std::vector<Key> keys;
        // Counted from 1, as in the result of a run.
        int current;
        // The item on the first row of the window, counted from 1.
        int top;
    };
    const Key R = Letter('R');
    // Ten steps from item 1 end on item 11, one past the window, so it scrolls by exactly one
    // line.
    const std::vector<Key> down_10(10, keys::Down);
    std::vector<Key> down_10_up_10 = down_10;
    down_10_up_10.insert(down_10_up_10.end(), 10, keys::Up);
    // Up and Down wrap in the list that fits its window and stop at the ends of the long one; the
    // mouse movements stop in the short one too. The top can go no further than 41 - 10 + 1 = 32,
    // which keeps ten lines filled: four page downs give 11, 21, 31 and 41, but the top stays at
    // 32. The letter R visits 3, 32 and 41 and then starts over at 3, which lies outside the
    // window by then and so becomes the top line.
    const Case cases[] = {
        {"up on the first reason stays", true, {keys::Up}, 1, 1},
        {"up on the first worksheet item wraps", false, {keys::Up}, 4, 1},
        {"mouse up on the first worksheet item stays", false, {keys::Mouse_Up}, 1, 1},
        {"down on the last worksheet item wraps", false, {keys::End, keys::Down}, 1, 1},
        {"mouse down on the last worksheet item stays", false, {keys::End, keys::Mouse_Down}, 4, 1},
        {"down on the last reason stays", true, {keys::End, keys::Down}, 41, 32},
        {"down scrolls by one", true, down_10, 11, 2},
        {"up scrolls back", true, down_10_up_10, 1, 1},
        {"home", true, {keys::End, keys::Home}, 1, 1},
        {"end shows the last ten", true, {keys::End}, 41, 32},
        {"page down", true, {keys::PgDn}, 11, 11},
        {"page down to the end keeps the window full",
         true,
         {keys::PgDn, keys::PgDn, keys::PgDn, keys::PgDn},
         41,
         32},
        {"page up", true, {keys::End, keys::PgUp}, 31, 22},
        {"page up within the first page",
         true,
         {keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::PgUp},
         1,
         1},
        {"page down when the list fits", false, {keys::PgDn}, 4, 1},
        {"page up when the list fits", false, {keys::End, keys::PgUp}, 1, 1},
        {"a letter inside the window", true, {R}, 3, 1},
        {"a letter near the end keeps the window full", true, {R, R}, 32, 32},
        {"a letter wraps past the end", true, {R, R, R, R}, 3, 3},
        {"small letters", true, {Letter('r'), Letter('r')}, 32, 32},
        {"the only item with the letter", false, {Letter('A')}, 1, 1},
        {"a letter no item has", false, {Letter('Z')}, 1, 1},
        {"a worksheet letter", false, {Letter('d')}, 4, 1},
        {"other keys are ignored",
         true,
         {keys::Left, Letter('1'), keys::Tab, keys::Mouse_Left},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two item arrays differ in size and hence in type, so both branches have to be turned
        // into spans for the condition to compile.
        const std::span<const std::string_view> items =
            c.reasons ? std::span<const std::string_view>(Referral_Reason_Items)
                      : std::span<const std::string_view>(Kaufman_Worksheet_Items);
        const Check_List_Result r = Run(items, c.keys);
        EXPECT_EQ(r.current, c.current);
        const std::string_view top = items[static_cast<size_t>(c.top - 1)];
        // Reads the live screen, where the window still stands after the run.
        EXPECT_EQ(Row(8, Reasons_Text, Reasons_Text + static_cast<int>(top.size()) - 1), top);
    }
}

TEST_F(Check_Lists, TicksToggleAndAreReturned) {
    // Item 1 is ticked with Space, item 2 ticked and unticked with Enter, item 3 ticked with the
    // button and item 41 with Space. The button is pushed as a key here, without a place on the
    // screen, and acts on the current line.
    const Check_List_Result r =
        Run(Referral_Reason_Items, {keys::Space, keys::Down, keys::Enter, keys::Enter, keys::Down,
                                    keys::Left_Button, keys::End, keys::Space});
    std::vector<bool> expected(41, false);
    expected[0] = expected[2] = expected[40] = true;
    EXPECT_EQ(r.ticks, expected);
    EXPECT_EQ(r.end_key, keys::F10);
    EXPECT_EQ(r.current, 41);

    // After the left button: items 1 and 3 ticked, 2 ticked and unticked.
    const Screen_Model& s = console.Recorded().at(6);
    EXPECT_EQ(s.Text(8, 10, 68), Item_Line("Parent Request", 55, false, true));
    EXPECT_EQ(s.Text(9, 10, 68), Item_Line("Teacher Request", 55, false, false));
    EXPECT_EQ(s.Text(10, 10, 68), Item_Line("Reading Comprehension Problems", 55, true, true));
    EXPECT_EQ(s.At(11, 8).attr, Make_Attr(Yellow, Blue));
    // Taken from the live screen after the run, where End has brought the last ten items into view
    // and item 41 stands on row 17.
    EXPECT_EQ(Row(17, 10, 68),
              Item_Line("Rushes Through Work, Resulting in Poor Quality", 55, true, true));
}

// A click on a line makes it current and toggles its tick; a click
// elsewhere (the frame, outside the window) toggles the current line.
TEST_F(Check_Lists, AClickTicksTheLineUnderThePointer) {
    // A row y holds item y - 7, so rows 10 and 12 mean items 3 and 5. Item 3 is ticked, then
    // unticked by the third click, ticked again from outside the window and unticked from the
    // frame. That leaves item 5 alone, with item 3 current.
    console.Click(20, 10);  // item 3
    console.Click(30, 12);  // item 5
    console.Click(30, 10);  // item 3 again: unticked
    console.Click(5, 20);   // outside the window: the current item 3
    console.Click(9, 12);   // the frame: item 3 again
    const Check_List_Result r = Run(Referral_Reason_Items, {});
    std::vector<bool> expected(41, false);
    expected[4] = true;
    EXPECT_EQ(r.ticks, expected);
    EXPECT_EQ(r.current, 3);
}

TEST_F(Check_Lists, TheKeysThatEndARun) {
    // Ticks are returned for each of these keys, Esc included. What an Esc should mean is up to
    // the caller, who can tell by end_key.
    for (Key end : {keys::F10, keys::Esc, keys::Right_Button}) {
        SCOPED_TRACE(end.code);
        console.Push(keys::Down);
        console.Push(keys::Space);
        console.Push(end);
        const Check_List_Result r = Check_List(Kaufman_Worksheet_Items);
        EXPECT_EQ(r.end_key, end);
        EXPECT_EQ(r.current, 2);
        EXPECT_EQ(r.ticks, (std::vector<bool>{false, true, false, false}));
    }
}

TEST_F(Check_Lists, ThreeYearReevaluationSkipsTheFormAndTheList) {
    // Runs with the flag both set and clear, since a Y must leave it as it was rather than set or
    // reset it.
    for (bool visited_before : {true, false}) {
        SCOPED_TRACE(visited_before);
        Reset_Case();
        Case_Record& c = The_Case();
        c.flags[Flag_Reasons_Visited] = visited_before;
        // Tick and text are planted to show that the stored reasons are left alone.
        c.referral.reasons[4] = {true, "Written Language Problems"};
        // The one key of the visit. Had the referral form or the list opened, it would have found
        // no input.
        console.Type("Y");
        Reason_For_Referral();

        EXPECT_TRUE(c.referral.three_year);
        EXPECT_EQ(c.flags[Flag_Reasons_Visited], visited_before);
        EXPECT_TRUE(c.referral.reasons[4].ticked);
        // Texts are copied into the record when the list has run, so an empty one shows that it
        // did not.
        EXPECT_EQ(c.referral.reasons[0].text, "");
        EXPECT_EQ(console.Find_Recorded(Referral_Title), nullptr);
        EXPECT_EQ(console.Find_Recorded(Reasons_Title), nullptr);
    }
    const Screen_Model* question = console.Find_Recorded(Three_Year_Prompt);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Text(12, 18, 57), Three_Year_Prompt);
    // The answer stands in the column right after the prompt, which ends in 57.
    EXPECT_EQ(question->At(58, 12).ch, 'N');  // pre-set N
    EXPECT_EQ(question->At(1, 1), (Cell{177, Make_Attr(Light_Grey, Black)}));
}

TEST_F(Check_Lists, ReferralInformationThenReasons) {
    Case_Record& c = The_Case();
    // Set to true so that the N has something to undo.
    c.referral.three_year = true;
    c.referral.reasons[5].ticked = true;  // from an earlier run
    console.Type("N");
    // The form raises the first letter of the name and leaves the rest, hence the small j in the
    // stored text.
    console.Type("mrs. jones");
    console.Push(keys::Enter);
    console.Type("teacher");
    console.Push(keys::F10);
    // Ticks items 1 and 3. Item 5's neighbour at index 5 is already ticked and is passed by.
    console.Push_All({keys::Space, keys::Down, keys::Down, keys::Space, keys::F10});
    Reason_For_Referral();

    EXPECT_FALSE(c.referral.three_year);
    EXPECT_TRUE(c.flags[Flag_Reasons_Visited]);
    EXPECT_EQ(c.referral.source_name, "Mrs. jones");
    EXPECT_EQ(c.referral.source_position, "teacher");
    // Each text is stored whether or not its item is ticked, while the tick planted at index 5
    // joins the two new ones.
    for (size_t i = 0; i < Referral_Reason_Items.size(); ++i) {
        EXPECT_EQ(c.referral.reasons[i].text, Referral_Reason_Items[i]);
        EXPECT_EQ(c.referral.reasons[i].ticked, i == 0 || i == 2 || i == 5) << i;
    }

    const Screen_Model* form = console.Find_Recorded(Referral_Title);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Text(5, 24, 55), Referral_Title);
    EXPECT_EQ(form->Text(7, 2, 31), " Name of Referral Source:     ");
    EXPECT_EQ(form->Text(9, 2, 31), " Position of Referral Source: ");
    EXPECT_EQ(form->At(2, 7).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(form->Text(24, 2, 78),
              " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ");
    // The cursor waits in the first field, whose column is the one where the typed name begins.
    EXPECT_EQ(form->cursor_x, 34);
    EXPECT_EQ(form->cursor_y, 7);
    // Texts are typed from the left of their field.
    const Screen_Model* typed = console.Find_Recorded("teacher");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Text(7, 34, 43), "Mrs. jones");
    EXPECT_EQ(typed->Text(9, 34, 40), "teacher");
}

TEST_F(Check_Lists, PrereferralInterventions) {
    Case_Record& c = The_Case();
    // Three steps from item 1 lead to item 4, and thirteen more to item 17. In the record these
    // are indexes 3 and 16.
    std::vector<Key> keys(3, keys::Down);
    keys.push_back(keys::Space);  // 4
    keys.insert(keys.end(), 13, keys::Down);
    keys.push_back(keys::Space);  // 17
    console.Push(keys::F10);  // the background-information notepad comes first
    for (Key k : keys) console.Push(k);
    console.Push(keys::F10);
    Run_Command(1, 3);

    // Set by the menu command, which opens the notepad before the list.
    EXPECT_TRUE(c.flags[Flag_Background_Visited]);
    EXPECT_TRUE(c.referral.any_intervention);
    for (size_t i = 0; i < Prereferral_Intervention_Items.size(); ++i) {
        EXPECT_EQ(c.referral.prereferral[i], i == 3 || i == 16) << i;
        EXPECT_EQ(c.referral.prereferral_texts[i], Prereferral_Intervention_Items[i]);
    }
    const Screen_Model* s = console.Find_Recorded(Prereferral_Title);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text(24), Check_Hint);

    // Run again: the first item is added, the earlier ticks are kept.
    console.Push_All({keys::Space, keys::F10});
    // Called directly this time, so no notepad comes first and the keys go straight to the window.
    Prereferral_Interventions_List();
    EXPECT_TRUE(c.referral.any_intervention);
    for (size_t i = 0; i < Prereferral_Intervention_Items.size(); ++i)
        EXPECT_EQ(c.referral.prereferral[i], i == 0 || i == 3 || i == 16) << i;

    // The next student's list opens unticked, though the ticks outlive the
    // new case.
    Reset_Case();
    // F10 alone stores what the window opened with, so the checks below show that it opened
    // without ticks.
    console.Push(keys::F10);
    Prereferral_Interventions_List();
    // Worked out again from the ticks on each run: true before, false now that none is set.
    EXPECT_FALSE(c.referral.any_intervention);
    EXPECT_TRUE(std::none_of(c.referral.prereferral.begin(), c.referral.prereferral.end(),
                             [](bool b) { return b; }));
}

// Every list that stores its ticks opens with them shown, so that a second
// visit changes the earlier choice: here items 1 and 3 were ticked before,
// item 1 is unticked and item 4 ticked.
TEST_F(Check_Lists, EveryListOpensWithItsStoredTicks) {
    // One row for each list, with functions for the parts that differ: where the ticks are kept
    // and how the list is started.
    struct List {
        const char* name;
        std::string title;                        // shown with the window
        std::function<void(Case_Record&)> store;  // ticks items 1 and 3
        void (*run)();
        // Turns the stored ticks into a vector, so lists of different lengths and types can be
        // compared in one way.
        std::function<std::vector<bool>(const Case_Record&)> stored;
        std::vector<Key> before = {};  // keys answered before the window opens
    };
    Behaviour_Selection_Forms() = {};  // no T-score forms after the Achenbach list
    // Generic because the tick arrays differ in size. The rows below capture it by reference, so
    // it has to live as long as they do.
    const auto set = [](auto& ticks) { ticks[0] = ticks[2] = true; };
    const auto as_vector = [](const auto& ticks) {
        return std::vector<bool>(ticks.begin(), ticks.end());
    };
    const std::vector<List> lists = {
        {"reasons",
         Reasons_Title,
         [](Case_Record& c) { c.referral.reasons[0].ticked = c.referral.reasons[2].ticked = true; },
         Reason_For_Referral,
         [](const Case_Record& c) {
             // The reasons keep each tick next to its text, so they are gathered one by one
             // instead of being copied as an array.
             std::vector<bool> ticks;
             for (const auto& r : c.referral.reasons) ticks.push_back(r.ticked);
             return ticks;
         },
         // not a 3-year reevaluation; the referral information form
         {Letter('N'), keys::F10}},
        {"prereferral", Prereferral_Title,
         [&](Case_Record& c) {
             set(c.referral.prereferral);
             // Marks the stored ticks as belonging to this case. Without the flag the list opens
             // unticked, as it does for the next student.
             c.flags[Flag_Background_Visited] = true;
         },
         Prereferral_Interventions_List,
         [&](const Case_Record& c) { return as_vector(c.referral.prereferral); }},
        {"recommendations", Recommendations_Title, [&](Case_Record& c) { set(c.recommendations); },
         Recommendations_List, [&](const Case_Record& c) { return as_vector(c.recommendations); }},
        {"worksheet", Worksheet_Title.substr(0, 80), [&](Case_Record& c) { set(c.kaufman); },
         Kaufman_Worksheet_List, [&](const Case_Record& c) { return as_vector(c.kaufman); }},
        {"Achenbach", Achenbach_Title,
         [&](Case_Record& c) {
             set(c.checklists);
             // A checklist keeps its tick only when its scores are complete. With the scores left
             // empty, item 4 would be dropped again after the run.
             for (auto& checklist : c.achenbach) checklist.t_scores.fill(60);
         },
         Achenbach_Selection, [&](const Case_Record& c) { return as_vector(c.checklists); }},
        {"emotional indicators", " * Bender-Gestalt Test: Emotional Indicators * ",
         [&](Case_Record& c) { set(c.bgt.indicators); }, Emotional_Indicators_List,
         [&](const Case_Record& c) { return as_vector(c.bgt.indicators); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        // The rows share one record, so each starts from a new case and then plants its own ticks.
        Reset_Case();
        list.store(The_Case());
        for (Key k : list.before) console.Push(k);
        // The first Space unticks item 1, three steps down lead to item 4, and the second Space
        // ticks it. Item 3 is passed over and stays.
        console.Push_All({keys::Space, keys::Down, keys::Down, keys::Down, keys::Space, keys::F10});
        list.run();

        // Read from the record merely to get a vector of the right length; its values are
        // overwritten in the next line.
        std::vector<bool> expected = list.stored(The_Case());
        std::fill(expected.begin(), expected.end(), false);
        expected[2] = expected[3] = true;
        EXPECT_EQ(list.stored(The_Case()), expected);
        // The first picture of the window shows the stored ticks.
        const Screen_Model* opened = console.Find_Recorded(list.title);
        ASSERT_NE(opened, nullptr);
        // Items 1 to 4 stand on these rows. Four is the length of the shortest list, so the same
        // rows can be checked for each.
        for (int row = 8; row <= 11; ++row)
            EXPECT_EQ(opened->Text(row).find(static_cast<char>(Tick)) != std::string::npos,
                      row == 8 || row == 10)
                << row;
    }
}

TEST_F(Check_Lists, ReopenedRecommendationsShowTheirTicks) {
    Case_Record& c = The_Case();
    // The last of these lies far below the window. It shows that ticks out of sight are kept as
    // well.
    c.recommendations[0] = c.recommendations[2] = c.recommendations[44] = true;
    // Leaves the list untouched, so the ticks found afterwards went through the window and back.
    console.Push(keys::F10);
    Run_Command(6, 2);

    EXPECT_TRUE(c.flags[Flag_Recommendations_Visited]);
    for (size_t i = 0; i < c.recommendations.size(); ++i)
        EXPECT_EQ(c.recommendations[i], i == 0 || i == 2 || i == 44) << i;
    // Longest item 57 characters: the window spans columns 8..71 and the
    // ticks stand in column 10.
    const Screen_Model* s = console.Find_Recorded(Recommendations_Title);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->At(8, 7).ch, 218);
    EXPECT_EQ(s->At(71, 7).ch, 191);
    // Two ticks can be seen among the ten rows, on 8 and 10; the one at index 44 is out of view.
    for (int y = 8; y <= 17; ++y) EXPECT_EQ(s->At(10, y).ch, y == 8 || y == 10 ? Tick : ' ') << y;
    EXPECT_EQ(s->Text(24), Check_Hint);
}

TEST_F(Check_Lists, KaufmanWorksheetList) {
    // Ticks items 1, 2 and 4, with two steps down to pass over item 3.
    console.Push_All(
        {keys::Space, keys::Down, keys::Space, keys::Down, keys::Down, keys::Space, keys::F10});
    Kaufman_Worksheet_List();
    EXPECT_EQ(The_Case().kaufman, (std::array<bool, 4>{true, true, false, true}));

    const Screen_Model* s = console.Find_Recorded(Worksheet_Title.substr(0, 80));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text(2), Worksheet_Title.substr(0, 80));
    EXPECT_EQ(s->Text(4),
              "                   Kaufman's WISC-R Interpretation Worksheet.                   ");
    // Lines above, between and below the two title rows.
    for (int y : {1, 3, 5}) EXPECT_EQ(s->At(40, y), (Cell{196, Make_Attr(Light_Grey, Blue)}));
    EXPECT_EQ(s->Text(24), Check_Hint);
    // Four items: frame rows 7 to 12, no arrows.
    EXPECT_EQ(s->At(9, 12).ch, 192);
    EXPECT_EQ(s->At(70, 12).ch, 217);
    EXPECT_EQ(s->At(70, 8).ch, 179);
    EXPECT_EQ(s->At(70, 11).ch, 179);
}

TEST_F(Check_Lists, UntickingEveryAchenbachChecklistClearsEveryFlag) {
    Case_Record& c = The_Case();
    c.checklists.fill(true);
    // With complete scores each checklist could keep its tick, so the flags must have been cleared
    // by the unticking.
    for (auto& checklist : c.achenbach) checklist.t_scores.fill(60);
    Behaviour_Selection_Forms().achenbach = [](int k) { Calls().push_back(k); };
    // Each round unticks one line and moves on. The ninth Down wraps to the first item, because
    // the list fits its window, and nothing is pressed there but F10.
    for (int i = 0; i < Achenbach_Count; ++i) console.Push_All({keys::Space, keys::Down});
    console.Push(keys::F10);
    Run_Command(4, 1);
    EXPECT_TRUE(std::none_of(c.checklists.begin(), c.checklists.end(), [](bool b) { return b; }));
    // No ticked checklist is left, so no form may open.
    EXPECT_TRUE(Calls().empty());
    const Screen_Model* s = console.Find_Recorded(Achenbach_Title);
    ASSERT_NE(s, nullptr);
    // Longest item 36 characters: columns 18..60.
    EXPECT_EQ(s->At(18, 7).ch, 218);
    EXPECT_EQ(s->At(60, 7).ch, 191);
    // Nine items fit: frame rows 7 to 17, no arrows.
    EXPECT_EQ(s->At(60, 16).ch, 179);
    EXPECT_EQ(s->At(60, 17).ch, 217);
}

TEST_F(Check_Lists, TickedAchenbachChecklistsOpenTheirFormsInListOrder) {
    Case_Record& c = The_Case();
    // The forms of checklists 2 and 9 are completed; that of checklist 5 is
    // left with its scores empty.
    Behaviour_Selection_Forms().achenbach = [](int k) {
        // The lambda captures nothing, so it fetches the record anew.
        Case_Record& c = The_Case();
        // The tick is already stored when the form opens.
        EXPECT_TRUE(c.checklists[static_cast<size_t>(k - 1)]);
        Calls().push_back(k);
        if (k != 5) c.achenbach[static_cast<size_t>(k - 1)].t_scores.fill(60);
    };
    // Ticks item 9 first and item 2 after it, so the order of ticking differs from the order of
    // the list.
    console.Push_All({keys::End, keys::Space, keys::Home, keys::Down, keys::Space});
    console.Type("Y");  // Youth Self-Report: Pretest
    console.Push_All({keys::Space, keys::F10});
    Achenbach_Selection();
    // The forms follow the list and not the order of the keys, which was 9, 2, 5.
    EXPECT_EQ(Calls(), (std::vector<int>{2, 5, 9}));
    // Item 5 was ticked too, but its form left the scores at 0, so its flag is taken back once the
    // forms are done.
    EXPECT_EQ(c.checklists,
              (std::array<bool, 9>{false, true, false, false, false, false, false, false, true}));
}

TEST_F(Check_Lists, ATickedChecklistCountsOnlyWithEveryTScoreEntered) {
    Case_Record& c = The_Case();
    // No form opens, so the scores planted below are what the ticks are judged by.
    Behaviour_Selection_Forms().achenbach = nullptr;
    c.achenbach[0].t_scores = {60, 61, 62, 63, 64, 65, 0, 0};   // six scales: complete
    c.achenbach[2].t_scores = {60, 61, 62, 63, 64, 65, 66, 0};  // eight scales: one missing
    // Ticks the first three. The second has no scores at all and the third lacks its eighth, so
    // only the first remains.
    console.Push_All({keys::Space, keys::Down, keys::Space, keys::Down, keys::Space, keys::F10});
    Achenbach_Selection();
    EXPECT_EQ(c.checklists,
              (std::array<bool, 9>{true, false, false, false, false, false, false, false, false}));
}

TEST_F(Check_Lists, BES2RatingsOpenTheirFormsWithoutStoringTicks) {
    // Records the rating and enters no scores, so nothing but the list itself could set a flag
    // here.
    Behaviour_Selection_Forms().bes2 = [](int r) { Calls().push_back(r); };
    // The items begin with a blank and have no hot letter: B moves nothing.
    console.Push_All({Letter('B'), keys::Space, keys::Down, keys::Down, keys::Space, keys::F10});
    Run_Command(4, 4);
    EXPECT_EQ(Calls(), (std::vector<int>{1, 3}));
    // The list merely chooses which ratings to open. The flags are left to the forms.
    for (int f : {Flag_BES2_First, Flag_BES2_Second, Flag_BES2_Third})
        EXPECT_FALSE(The_Case().flags[static_cast<size_t>(f)]);

    const Screen_Model* s = console.Find_Recorded(BES2_Title);
    ASSERT_NE(s, nullptr);
    // The lines around this title are cyan, where the other lists use light grey.
    EXPECT_EQ(s->At(1, 2), (Cell{196, Make_Attr(Cyan, Blue)}));
    EXPECT_EQ(s->At(80, 4), (Cell{196, Make_Attr(Cyan, Blue)}));
    EXPECT_EQ(s->Text(24), Check_Hint);
    // The window is as wide as the longest item, 44 characters: columns
    // 14..64.  No letter is marked.
    EXPECT_EQ(s->At(14, 7).ch, 218);
    EXPECT_EQ(s->At(64, 11).ch, 217);
    EXPECT_EQ(s->Text(9, 15, 63),
              Item_Line(" Behavior Evaluation Scales: Second Teacher.", 45, false, false));
    // Column 18 is the first of the text, four past the frame, and holds the item's own blank. The
    // B after it is in the plain colour, which shows that it is no hot letter.
    EXPECT_EQ(s->At(18, 9), (Cell{' ', Make_Attr(Yellow, Blue)}));
    EXPECT_EQ(s->At(19, 9), (Cell{'B', Make_Attr(Yellow, Blue)}));
}

TEST_F(Check_Lists, EmotionalIndicators) {
    BGT_Scores& bgt = The_Case().bgt;
    bgt.indicators[1] = true;  // from an earlier run, kept
    // Ticks the first and the last of the eleven items. With the one from before, three must be
    // stored.
    console.Push_All({keys::Space, keys::End, keys::Space, keys::F10});
    Emotional_Indicators_List();
    // Set by running the list, which is what distinguishes it from ticks that were merely kept.
    EXPECT_TRUE(bgt.indicators_given);
    std::array<bool, 11> expected{};
    expected[0] = expected[1] = expected[10] = true;
    EXPECT_EQ(bgt.indicators, expected);

    const Screen_Model* s =
        console.Find_Recorded(" * Bender-Gestalt Test: Emotional Indicators * ");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text(4, 17, 63), " * Bender-Gestalt Test: Emotional Indicators * ");
    // A shorter hint than in the other lists, standing in columns 8 to 72 instead of filling the
    // row.
    EXPECT_EQ(s->Text(24, 8, 72),
              " Use <Arrows> & Press <Space Bar> or Mouse Left, Exit with <F10> ");
    EXPECT_EQ(s->At(17, 4).attr, Make_Attr(Yellow, Blue));
    EXPECT_EQ(s->cursor_shape, Cursor_Shape::Normal);  // the cursor stays visible
}

}  // namespace
}  // namespace qm
