/*
 * Draws a scrolling window of tickable items and runs the case's check lists in it. A list paints
 * its screen, hands the window its items with the ticks to start from, and writes the resulting
 * ticks back into the case; the Achenbach and BES-2 selections then open a score form for each
 * ticked entry. While the window is open its ticks stand only in the window, so most lists also
 * pass a store function through which a copy of the case can receive them. The ticks are kept
 * whichever key ended the run: Esc does not cancel.
 */
#include "entry/checklists.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "case/live_edits.h"
#include "entry/behaviour_forms.h"
#include "entry/entry_watch.h"
#include "entry/fields.h"
#include "terminal/services.h"

namespace qm {

namespace {

constexpr int Max_Items = 255;
constexpr int Frame_Top = 7;
// With the frame's top on row 7, ten items fill rows 8 to 17 and the bottom frame falls on row 18.
constexpr int Max_Rows = 10;
// The longest item text a window shows whole: its frame, markers and tick
// take seven columns of the screen.
constexpr int Max_Item_Width = Screen_Cols - 7;
constexpr uint8_t Tick_Char = 251;
constexpr uint8_t Left_Marker = 16;
constexpr uint8_t Right_Marker = 17;
constexpr uint8_t Arrow_Up = 24;
constexpr uint8_t Arrow_Down = 25;
constexpr uint8_t Frame_Vertical = 179;

// frame also colours the scroll arrows, hot the first letter of a line that is not current, and
// current the whole current line.
struct Window_Colours {
    Colour_Pair frame, line, hot, current;
};

constexpr Window_Colours Colour_Set = {{Yellow, Blue}, {Yellow, Blue}, {White, Blue}, {White, Red}};
// Here the current line has the same colours as a hot letter, so it is told apart by its two
// markers and by being brighter than the other lines.
constexpr Window_Colours Mono_Set = {
    {White, Black}, {Light_Grey, Black}, {White, Black}, {White, Black}};

// An item's hot letter is its first character when that is a capital;
// an item that begins otherwise (with a blank, say) has none.
bool Has_Hot_Letter(std::string_view text) {
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
}

// One run of the list. Item numbers are 1-based, so item i stands at index i - 1 of items_ and
// ticks_. Between keys, current_ lies within 1..n_ and within the visible items top_..Bottom();
// each key handler has to leave it so, because drawing indexes the vectors without a check.
class Window {
  public:
    // Needs at least one item, since current_ starts at 1; Check_List turns an empty list away
    // before it gets here.
    Window(std::span<const std::string_view> items, const std::vector<bool>& ticked)
        : colours_(Colour_Display() ? Colour_Set : Mono_Set) {
        // Items past the 255th are dropped, and the result then holds 255 ticks, not one per item
        // passed in.
        const size_t n = std::min<size_t>(items.size(), Max_Items);
        const size_t width = Max_Item_Width;
        size_t longest = 0;
        for (size_t i = 0; i < n; ++i) {
            items_.emplace_back(items[i].substr(0, std::min(items[i].size(), width)));
            longest = std::max(longest, items_.back().size());
        }
        n_ = static_cast<int>(n);
        // The extra column keeps a blank between the longest text and the right marker. With a
        // longest text of 40, w_ is 41 and the window takes 47 columns, both frame sides included.
        w_ = static_cast<int>(longest) + 1;
        left_ = std::max(1, (Screen_Cols - (w_ + 6)) / 2);
        right_ = left_ + w_ + 5;
        rows_ = std::min({Max_Rows, n_, Screen_Rows - Frame_Top - 1});
        ticks_.assign(n, false);
        // A shorter ticked, such as the empty default, leaves the remaining items unticked;
        // surplus entries are ignored.
        for (size_t i = 0; i < n && i < ticked.size(); ++i) ticks_[i] = ticked[i];
    }

    Check_List_Result Run(Tick_Store store) {
        // The scope lives exactly as long as the run. Its function reads ticks_ when it is called,
        // so it hands over the ticks as they stand at that moment, and it must not outlive this
        // window, whose address it holds.
        std::optional<Live_Edit_Scope> ticking;
        if (store) ticking.emplace([this, store](Case_Record& copy) { store(copy, ticks_); });
        Draw_Box(left_, Frame_Top, right_, Frame_Top + rows_ + 1, colours_.frame.fg,
                 colours_.frame.bg, 1);
        Clear_Area(left_ + 1, Frame_Top + 1, right_ - 1, Frame_Top + rows_, colours_.line.fg,
                   colours_.line.bg);
        for (;;) {
            Draw_Items();
            const Key k = Get_Key();
            // The three ending keys return before Handle, so none of them changes a tick or moves
            // the current line.
            if (k == keys::F10 || k == keys::Right_Button || k == keys::Esc)
                return {ticks_, k, current_};
            Handle(k);
        }
    }

  private:
    bool Fits() const { return n_ <= rows_; }
    // The highest top_ that still fills the window: 25 items in 10 rows give 16, showing 16 to 25.
    // A larger top_ would make Draw_Items run past the last item.
    int Last_Top() const { return std::max(1, n_ - rows_ + 1); }
    int Bottom() const { return top_ + rows_ - 1; }
    int Row_Of(int item) const { return Frame_Top + item - top_ + 1; }

    // Redraws all visible lines after each key, which is why the handlers only change state. The
    // right frame shows an arrow at the top or bottom item row when more items lie that way, and
    // the plain frame character otherwise, which also wipes an arrow no longer due.
    void Draw_Items() const {
        for (int i = top_; i <= Bottom(); ++i) Draw_Item(i);
        const Colour_Pair f = colours_.frame;
        const uint8_t up = top_ > 1 ? Arrow_Up : Frame_Vertical;
        const uint8_t down = Bottom() < n_ ? Arrow_Down : Frame_Vertical;
        Write_At(right_, Frame_Top + 1, f.fg, f.bg, std::string(1, static_cast<char>(up)));
        Write_At(right_, Frame_Top + rows_, f.fg, f.bg, std::string(1, static_cast<char>(down)));
    }

    void Draw_Item(int item) const {
        const std::string& text = items_[static_cast<size_t>(item - 1)];
        const bool current = item == current_;
        std::string line;
        line += static_cast<char>(current ? Left_Marker : ' ');
        line += static_cast<char>(ticks_[static_cast<size_t>(item - 1)] ? Tick_Char : ' ');
        line += ' ';
        line += text;
        // w_ is one more than the longest text, so this count is at least 1 and cannot wrap below
        // zero. The padding gives all lines the same length, and so each redraw covers the whole
        // line.
        line.append(static_cast<size_t>(w_) - text.size(), ' ');
        line += static_cast<char>(current ? Right_Marker : ' ');
        const int y = Row_Of(item);
        const Colour_Pair c = current ? colours_.current : colours_.line;
        Write_At(left_ + 1, y, c.fg, c.bg, line);
        // The current line keeps one colour throughout; on the others the first letter is written
        // again in the hot colour, at left_ + 4 because marker, tick and blank come before it.
        if (current) return;
        if (Has_Hot_Letter(text))
            Write_At(left_ + 4, y, colours_.hot.fg, colours_.hot.bg, text.substr(0, 1));
    }

    // Makes the item current and scrolls only as far as it must to show it.
    void Move_To(int item) {
        current_ = item;
        if (current_ < top_) top_ = current_;
        // Puts the item on the last visible line: with 10 rows and top_ at 1, moving to item 11
        // makes top_ 2.
        if (current_ > Bottom()) top_ = current_ - rows_ + 1;
    }

    // Searches forward from the item after the current one and wraps round, so pressing a letter
    // repeatedly visits its items in turn. With 5 items and item 4 current, the order is 5, 1, 2,
    // 3. The current item is not tried; if no other has the letter, nothing moves.
    void Jump_To_Letter(char letter) {
        for (int step = 1; step < n_; ++step) {
            const int item = (current_ - 1 + step) % n_ + 1;
            const std::string& text = items_[static_cast<size_t>(item - 1)];
            if (!Has_Hot_Letter(text) || text[0] != letter) continue;
            current_ = item;
            // An item out of view goes to the top of the window, except near the end of the list:
            // of 25 items in 10 rows, item 20 gives top_ 16, not 20. An item already in view does
            // not scroll.
            if (item < top_ || item > Bottom()) top_ = std::min(item, Last_Top());
            return;
        }
    }

    // The item on a clicked cell, 0 when the click is not on an item's line.
    int Item_At(int x, int y) const {
        if (x <= left_ || x >= right_) return 0;
        // The inverse of Row_Of. A click on the top frame row gives top_ - 1 and one on the bottom
        // frame gives Bottom() + 1, and both are refused below.
        const int item = y - Frame_Top - 1 + top_;
        return item >= top_ && item <= Bottom() && item <= n_ ? item : 0;
    }

    void Handle(Key k) {
        // A click on a line makes it current and toggles its tick; a click
        // elsewhere toggles the current line, as Enter does.
        if (k == keys::Left_Button && k.x > 0 && k.y > 0)
            if (const int item = Item_At(k.x, k.y); item != 0) current_ = item;
        // Tested after the click has set current_, so that a click on a line toggles that line and
        // not the one left behind.
        if (k == keys::Space || k == keys::Enter || k == keys::Left_Button) {
            ticks_[static_cast<size_t>(current_ - 1)].flip();
        } else if (!k.extended && k.code >= 'A' && k.code <= 'Z') {
            Jump_To_Letter(static_cast<char>(k.code));
        } else if (!k.extended && k.code >= 'a' && k.code <= 'z') {
            // Hot letters are capitals only, so a small letter is raised before the search.
            Jump_To_Letter(static_cast<char>(k.code - 'a' + 'A'));
        } else if (k == keys::Up || k == keys::Mouse_Up) {
            // Up and Down wrap round only in a list that fits the window, and only from the
            // keyboard; the mouse movements stop at either end.
            if (current_ > 1)
                Move_To(current_ - 1);
            else if (Fits() && k == keys::Up)
                Move_To(n_);
        } else if (k == keys::Down || k == keys::Mouse_Down) {
            if (current_ < n_)
                Move_To(current_ + 1);
            else if (Fits() && k == keys::Down)
                Move_To(1);
        } else if (k == keys::Home) {
            current_ = top_ = 1;
        } else if (k == keys::End) {
            current_ = n_;
            top_ = Last_Top();
        } else if (k == keys::PgUp) {
            Page_Up();
        } else if (k == keys::PgDn) {
            Page_Down();
        }
    }

    // Moves current_ and top_ by the same page, so the current line keeps its place until top_
    // stops at 1. With 10 rows, top_ 6 and item 15 current, it gives top_ 1 and item 5. From the
    // first 10 items it goes straight to item 1.
    void Page_Up() {
        if (Fits() || current_ <= rows_) {
            current_ = top_ = 1;
            return;
        }
        current_ -= rows_;
        top_ = std::max(1, top_ - rows_);
    }

    void Page_Down() {
        if (Fits()) {
            current_ = n_;
            return;
        }
        // Both are capped separately, and the current item stays in view. Of 25 items in 10 rows,
        // top_ 5 with item 12 goes to 15 with 22, then to 16 with 25.
        current_ = std::min(current_ + rows_, n_);
        top_ = std::min(top_ + rows_, Last_Top());
    }

    Window_Colours colours_;
    // Own copies, already cut to the width of the screen.
    std::vector<std::string> items_;
    std::vector<bool> ticks_;
    int n_ = 0, w_ = 0, left_ = 0, right_ = 0, rows_ = 0;
    int current_ = 1, top_ = 1;
};

// The screen of most lists: the title between two lines, the hint below.
void Paint_List_Screen(std::string_view title, std::string_view hint) {
    // Uses rows 1 to 4 and the hint row, clear of the window's frame on row 7.
    Paint_Backdrop();
    Draw_Rule(2);
    Write_Label(1, 3, title);
    Draw_Rule(4);
    Write_Label(1, Hint_Row, hint);
}

// The window with the cursor hidden, as every list but one runs it.
Check_List_Result Run_Hidden(std::span<const std::string_view> items,
                             const std::vector<bool>& ticked = {}, Tick_Store store = nullptr) {
    Cursor_Hide();
    Check_List_Result result = Check_List(items, ticked, store);
    Cursor_Normal();
    return result;
}

// The ticks stored in the case, for a list to open with.
template <size_t N>
std::vector<bool> Stored_Ticks(const std::array<bool, N>& stored) {
    return std::vector<bool>(stored.begin(), stored.end());
}

// Copies as many ticks as both sides have; stored places beyond the end of ticks keep their old
// value.
template <size_t N>
void Store_Ticks(const std::vector<bool>& ticks, std::array<bool, N>& stored) {
    for (size_t i = 0; i < N && i < ticks.size(); ++i) stored[i] = ticks[i];
}

template <size_t N>
void Store_Ticks(const Check_List_Result& result, std::array<bool, N>& stored) {
    Store_Ticks(result.ticks, stored);
}

// Where each list keeps its ticks, for the window's live ticks.
void Store_Reasons(Case_Record& c, const std::vector<bool>& ticks) {
    for (size_t i = 0; i < c.referral.reasons.size() && i < ticks.size(); ++i)
        c.referral.reasons[i].ticked = ticks[i];
}
// Works out any_intervention from all the ticks each time, so removing the last tick clears it
// again. The live copy and the final result both go through here and so cannot disagree.
void Store_Prereferrals(Case_Record& c, const std::vector<bool>& ticks) {
    Store_Ticks(ticks, c.referral.prereferral);
    c.referral.any_intervention = std::find(ticks.begin(), ticks.end(), true) != ticks.end();
}
void Store_Recommendations(Case_Record& c, const std::vector<bool>& ticks) {
    Store_Ticks(ticks, c.recommendations);
}
void Store_Kaufman(Case_Record& c, const std::vector<bool>& ticks) {
    Store_Ticks(ticks, c.kaufman);
}
void Store_Checklists(Case_Record& c, const std::vector<bool>& ticks) {
    Store_Ticks(ticks, c.checklists);
}
void Store_Indicators(Case_Record& c, const std::vector<bool>& ticks) {
    Store_Ticks(ticks, c.bgt.indicators);
}

constexpr std::string_view Reasons_Hint =
    " To Check:  Use <Arrows> & Press <Space Bar> or Mouse (Left), Exit with <F10>  ";
constexpr std::string_view Check_Hint =
    "  To Check:  Use <Arrows> & Press <Space Bar> or Mouse (Left), Exit with <F10>  ";

// Store_Ticks shortens silently when the sizes differ, so a list that outgrew its array in the
// case would lose ticks unnoticed; these checks stop the build instead.
static_assert(Kaufman_Choice_Count == std::tuple_size_v<decltype(Case_Record::kaufman)>);
static_assert(Emotional_Indicator_Count == std::tuple_size_v<decltype(BGT_Scores::indicators)>);
static_assert(BES2_Rating_Count == std::tuple_size_v<decltype(Case_Record::bes2)>);

}  // namespace

Check_List_Result Check_List(std::span<const std::string_view> items,
                             const std::vector<bool>& ticked, Tick_Store store) {
    // An empty list ends at once as if by Esc, with no ticks and current 0, and draws nothing.
    if (items.empty()) return {{}, keys::Esc, 0};
    Window window(items, ticked);
    Check_List_Result result = window.Run(store);
    Watch_Check_List(items.size(), result);
    return result;
}

// One table shared by all callers and returned by reference, so an entry can be replaced or set to
// null. It is built on the first call, which makes it usable at any point of the program's start.
Selection_Forms& Behaviour_Selection_Forms() {
    static Selection_Forms forms{Achenbach_Form, BES2_Form};
    return forms;
}

void Reason_For_Referral() {
    Case_Record& c = The_Case();
    Paint_Backdrop();
    bool three_year = false;
    Ask_Yes_No(17, 12, " Is This a 3 Year Reevaluation ? Y or N ", 1, three_year);
    c.referral.three_year = three_year;
    // A 3-year reevaluation ends here: the visited flag, the referral source and the stored
    // reasons stay as they were.
    if (three_year) return;

    c.flags[Flag_Reasons_Visited] = true;
    Referral_Information_Form();
    Paint_List_Screen(
        "    * Reasons for Referral: Check Items That Apply In The Scrolling Window *    ",
        Reasons_Hint);
    std::vector<bool> ticked;
    for (size_t i = 0; i < Referral_Reason_Items.size(); ++i) {
        // The text is written into the case beside its tick at each visit, before the window
        // opens, so a copy taken during the run already has the wording.
        c.referral.reasons[i].text = Referral_Reason_Items[i];
        ticked.push_back(c.referral.reasons[i].ticked);
    }
    const Check_List_Result result = Run_Hidden(Referral_Reason_Items, ticked, Store_Reasons);
    for (size_t i = 0; i < Referral_Reason_Items.size(); ++i)
        c.referral.reasons[i].ticked = result.ticks[i];
}

void Referral_Information_Form() {
    Referral& r = The_Case().referral;
    Paint_Backdrop();
    Write_Centred_Label(5, " **** Referral Information **** ");
    Write_Label(2, 7, " Name of Referral Source:     ");
    Write_Label(2, 9, " Position of Referral Source: ");
    Write_Centred_Label(Hint_Row, Edit_Keys_Hint);
    // The fields have to be created before they are placed and bound to their strings, and
    // disposed of once input ends. Each of the two names the other as its neighbour in all four
    // directions, so moving on from either one goes round.
    Create_Fields(2);
    Use_Form_Colours();
    Add_Field(1, 2, 2, 2, 2, 34, 7);
    Add_Field(2, 1, 1, 1, 1, 34, 9);
    String_Field(1, r.source_name, "!*******************");
    String_Field(2, r.source_position, "********************");
    Process_Input(1);
    Dispose_fields();
}

void Prereferral_Interventions_List() {
    Case_Record& c = The_Case();
    // A new case keeps the last student's ticks: they are shown only once
    // this case has visited the list.
    const std::vector<bool> ticked = c.flags[Flag_Background_Visited]
                                         ? Stored_Ticks(c.referral.prereferral)
                                         : std::vector<bool>{};
    // Must come after ticked is chosen above; set earlier, it would make the last student's ticks
    // show in a new case.
    c.flags[Flag_Background_Visited] = true;
    for (size_t i = 0; i < Prereferral_Intervention_Items.size(); ++i)
        c.referral.prereferral_texts[i] = Prereferral_Intervention_Items[i];
    Paint_List_Screen(
        "  * Prereferral Interventions: Check Items That Apply In The Scrolling Window * ",
        Check_Hint);
    const Check_List_Result result =
        Run_Hidden(Prereferral_Intervention_Items, ticked, Store_Prereferrals);
    // Stores through the same function as the live ticks, so that any_intervention is updated
    // along with them.
    Store_Prereferrals(c, result.ticks);
}

void Recommendations_List() {
    Case_Record& c = The_Case();
    // Set before the window opens, so the list counts as visited even when nothing is ticked.
    c.flags[Flag_Recommendations_Visited] = true;
    Paint_List_Screen(
        "    * Recommendations:   Check Items That Apply In The Scrolling Window *       ",
        Check_Hint);
    Store_Recommendations(
        c, Run_Hidden(Recommendation_Items, Stored_Ticks(c.recommendations), Store_Recommendations)
               .ticks);
}

// Paints its own screen because a second title line needs a third rule; the last rule is on row 5,
// still above the window's frame.
void Kaufman_Worksheet_List() {
    Paint_Backdrop();
    Draw_Rule(1);
    Write_Label(
        1, 2, "    * WISC-R Worksheet:   Check Items That Apply In The Scrolling Window *       ");
    Draw_Rule(3);
    Write_Label(1, 4,
                "                   Kaufman's WISC-R Interpretation Worksheet.                   ");
    Draw_Rule(5);
    Write_Label(1, Hint_Row, Check_Hint);
    std::array<bool, Kaufman_Choice_Count>& kaufman = The_Case().kaufman;
    Store_Ticks(Run_Hidden(Kaufman_Worksheet_Items, Stored_Ticks(kaufman), Store_Kaufman), kaufman);
}

void Achenbach_Selection() {
    Case_Record& c = The_Case();
    Paint_List_Screen(
        "    * Achenbach:  Check Administered Checklists In The Scrolling Window *       ",
        Check_Hint);
    // The ticks must be in the case before the loop below, which reads them there to decide which
    // forms to open, in checklist order.
    Store_Ticks(Run_Hidden(Achenbach_Checklist_Items, Stored_Ticks(c.checklists), Store_Checklists),
                c.checklists);
    // Each form rewrites its checklist's flag from the scores left in it.
    for (int k = 1; k <= Achenbach_Count; ++k)
        if (c.checklists[static_cast<size_t>(k - 1)] && Behaviour_Selection_Forms().achenbach)
            Behaviour_Selection_Forms().achenbach(k);
    // A checklist counts only with every one of its T scores entered, so a
    // tick without scores (or a form left incomplete) never reaches the
    // report.
    for (size_t k = 0; k < c.checklists.size(); ++k) {
        // A T score of 0 means not entered. Only the first entries, as many as this checklist has
        // scales, are looked at: with three scales, scores of 60, 0 and 55 clear the tick. A
        // checklist that was not ticked stays so, whatever scores it holds.
        const auto& t = c.achenbach[k].t_scores;
        const auto scales = static_cast<size_t>(Achenbach_Scale_Counts[k]);
        c.checklists[k] = c.checklists[k] && std::all_of(t.begin(), t.begin() + scales,
                                                         [](Score s) { return s != 0; });
    }
}

void BES2_Selection() {
    Paint_Backdrop();
    Draw_Rule(2, Cyan);
    Write_Label(1, 3,
                "                      * Behavior Evaluation Scale - 2 *                         ");
    Draw_Rule(4, Cyan);
    Write_Label(1, Hint_Row, Check_Hint);
    // Its ticks are not stored: the list opens unticked every time.
    const Check_List_Result result = Run_Hidden(BES2_Rating_Items);
    // Opens the forms of the ticked ratings in order, first to third, also when the list was left
    // with Esc.
    for (int r = 1; r <= BES2_Rating_Count; ++r)
        if (result.ticks[static_cast<size_t>(r - 1)] && Behaviour_Selection_Forms().bes2)
            Behaviour_Selection_Forms().bes2(r);
}

void Emotional_Indicators_List() {
    BGT_Scores& bgt = The_Case().bgt;
    // Set before the window opens, so that a list left with nothing ticked still counts as given.
    bgt.indicators_given = true;
    Cursor_Hide();
    Paint_Backdrop();
    Write_Centred_Label(4, " * Bender-Gestalt Test: Emotional Indicators * ");
    Write_Centred_Label(Hint_Row,
                        " Use <Arrows> & Press <Space Bar> or Mouse Left, Exit with <F10> ");
    // The cursor is hidden only while the screen is painted and is back before the window runs, so
    // this list calls Check_List directly and not Run_Hidden.
    Cursor_Normal();
    Store_Ticks(
        Check_List(Emotional_Indicator_Items, Stored_Ticks(bgt.indicators), Store_Indicators),
        bgt.indicators);
}

}  // namespace qm
