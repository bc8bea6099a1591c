/*
 * Weaves the tests defined by files into the main menu behind the built-in rows of their pick, and
 * runs the form of the one chosen. Defined_Rows_Of does the central work: Main_Menu_Texts lays the
 * menu out from it, while Is_Defined_Command and Run_Defined_Command build the same rows again to
 * turn a sub-pick back into a test. No layout is kept between calls, so drawing and dispatch agree
 * as long as both are given the same catalogue. The rows hold pointers into that catalogue, which
 * must outlive them unchanged. Two further screens report definition problems and wait for a key.
 */
#include "shell/defined_menu.h"

#include <algorithm>
#include <cctype>

#include "case/case_record.h"
#include "entry/defined_form.h"
#include "shell/menu.h"
#include "terminal/keys.h"
#include "terminal/services.h"

namespace qm {

namespace {

// The pick that holds each kind of test.
struct Kind_Pick {
    // Ties a kind to its main pick number. A pick without an entry here gets no defined rows,
    // whatever the catalogue holds.
    int main_pick;
    Test_Kind kind;
};
constexpr Kind_Pick Kind_Picks[] = {
    {2, Test_Kind::Intelligence},
    {3, Test_Kind::Achievement},
    {4, Test_Kind::Behaviour},
    {5, Test_Kind::Motor},
};

constexpr std::string_view More_Text = "More...";

// The pointer returned leads into the constant table, so it stays valid; nullptr means the pick
// takes no defined tests.
const Kind_Pick* Kind_Pick_Of(int main_pick) {
    for (const Kind_Pick& k : Kind_Picks)
        if (k.main_pick == main_pick) return &k;
    return nullptr;
}

// The built-in rows of a pick.
std::vector<std::string_view> Built_In_Rows(int main_pick) {
    // The views refer to the texts of the menu table and copy nothing. Titles are skipped because
    // they take no sub-pick number, so the size of this list is also the number of the last
    // built-in sub-pick.
    std::vector<std::string_view> rows;
    for (const Menu_Row& row : Main_Menu_Rows())
        if (row.main_pick == main_pick && !row.text.starts_with('\\')) rows.push_back(row.text);
    return rows;
}

// A row's text in the look of the pick's rows: their indent and width,
// lower case with the first letter that no row before it has as its hot
// letter in capitals (none when every letter is taken).
std::string Row_Text(std::string_view name, std::vector<std::string>& taken,
                     std::string_view model) {
    // With "A" already taken, the name "ABLE" becomes "aBle": the a stays small, B is free and is
    // added to taken, and the rest is lower case. A model of blanks alone gives an indent of one
    // space. The caller passes the same taken list for row after row, so their order decides who
    // gets a letter.
    const size_t indent = model.find_first_not_of(' ');
    std::string text(indent == std::string_view::npos ? 1 : indent, ' ');
    bool hot = false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        char shown = static_cast<char>(c < 0x80 ? std::tolower(c) : c);
        const std::string upper(1,
                                static_cast<char>(std::toupper(static_cast<unsigned char>(shown))));
        // Digits, signs and bytes from 0x80 up cannot be hot letters. Those high bytes are also
        // copied unchanged above, which keeps multi-byte characters whole.
        if (!hot && c < 0x80 && std::isalpha(c) &&
            std::find(taken.begin(), taken.end(), upper) == taken.end()) {
            shown = upper[0];
            taken.push_back(upper);
            hot = true;
        }
        text.push_back(shown);
    }
    // Short rows are padded to the model's width; a longer one is left at its full length, not
    // cut.
    if (text.size() < model.size()) text.resize(model.size(), ' ');
    return text;
}

// The chooser of the "More..." row: the tests in a framed list under the
// bar, moved through with the arrows, Home, End, PgUp and PgDn, chosen
// with Enter or a click; Esc or the right button leaves it.  The index
// chosen, or -1.
int Choose_Test(const std::vector<const Test_Definition*>& tests) {
    // The list must not be empty, since the arrow keys divide by count. Run_Defined_Command keeps
    // to this: it comes here for a "More..." row, which exists only when there are tests left
    // over.
    const Menu_Settings& s = The_Menu_Settings();
    constexpr int Visible = 16;
    const int count = static_cast<int>(tests.size());
    const int shown = std::min(count, Visible);
    // Titles count for 12 to 50 columns. The 16 added to them hold the 15 columns of the menu name
    // with its leading blank, and one blank at the right edge.
    size_t widest = 12;
    for (const Test_Definition* d : tests)
        widest = std::max(widest, d->title.size() > 50 ? 50 : d->title.size());
    const int width = static_cast<int>(widest) + 16;
    const int x1 = (Screen_Cols - width) / 2, x2 = x1 + width + 1;
    const int y1 = 5, y2 = y1 + shown + 1;
    // The screen is saved before the first drawing and put back after the loop. All ways out of
    // the loop are breaks, so none of them skips the restoring.
    Area_Buffer saved;
    Save_Area(1, 1, Screen_Cols, Screen_Rows, saved);
    int current = 0, top = 0;
    int chosen = -1;
    for (;;) {
        Draw_Filled_Box(x1, y1, x2, y2, s.frame_fg, s.text_bg, s.frame_style);
        Write_Between(x1, x2, y1, s.frame_fg, s.text_bg, " More Tests ");
        for (int i = 0; i < shown; ++i) {
            const Test_Definition& d = *tests[static_cast<size_t>(top + i)];
            std::string text = " " + d.menu;
            // This resize cuts as well as pads, so a long menu name cannot push the title out of
            // its column.
            text.resize(15, ' ');
            text += d.title.substr(0, widest);
            text.resize(static_cast<size_t>(width), ' ');
            const bool here = top + i == current;
            Write_At(x1 + 1, y1 + 1 + i, here ? s.current_fg : s.text_fg,
                     here ? s.current_bg : s.text_bg, text);
        }
        Goto_XY(x1 + 2, y1 + 1 + current - top);
        const Key k = Get_Key();
        if (k == keys::Esc || k == keys::Right_Button) break;
        // A click strictly inside the frame picks the row under it: with top at 3, a click on the
        // first row (y1 + 1) gives 3. This test must come before the next one, where a left click
        // anywhere else counts as Enter and takes the current row.
        if (k == keys::Left_Button && k.x > x1 && k.x < x2 && k.y > y1 && k.y < y2) {
            chosen = top + k.y - y1 - 1;
            break;
        }
        if (k == keys::Enter || k == keys::Left_Button) {
            chosen = current;
            break;
        }
        // Adding count before the remainder keeps the value from going negative: from 0 in a list
        // of 20, Up gives 19. The page keys stop at the ends instead of wrapping.
        if (k == keys::Up || k == keys::Mouse_Up) current = (current + count - 1) % count;
        if (k == keys::Down || k == keys::Mouse_Down) current = (current + 1) % count;
        if (k == keys::Home) current = 0;
        if (k == keys::End) current = count - 1;
        if (k == keys::PgUp) current = std::max(0, current - Visible);
        if (k == keys::PgDn) current = std::min(count - 1, current + Visible);
        // Scrolls just far enough to keep the current row in view. Going from 15 to 16 with top at
        // 0 makes the lower bound 1, so top becomes 1. As current stays below count, top + i never
        // runs past the list.
        top = std::clamp(top, current - Visible + 1, current);
    }
    Restore_Area(saved);
    return chosen;
}

}  // namespace

// Rows are made in catalogue order. When rows.more is filled, rows.rows is one longer than
// rows.shown, and that extra last row is "More..."; Run_Defined_Command relies on this to tell the
// two apart.
Defined_Rows Defined_Rows_Of(const Test_Catalogue& catalogue, int main_pick) {
    Defined_Rows rows;
    const Kind_Pick* pick = Kind_Pick_Of(main_pick);
    if (!pick) return rows;
    std::vector<const Test_Definition*> tests;
    for (const Test_Definition& d : catalogue.tests)
        if (d.kind == pick->kind) tests.push_back(&d);
    if (tests.empty()) return rows;
    const std::vector<std::string_view> built_in = Built_In_Rows(main_pick);
    // The hot letters of the built-in rows are entered first, so a defined test cannot take one of
    // them over.
    std::vector<std::string> taken;
    for (std::string_view row : built_in)
        if (const size_t hot = Hot_Letter_Index(row); hot != std::string_view::npos)
            taken.emplace_back(row.substr(hot, 1));
    // With room for 15 rows, 15 tests are all listed, but of 16 only 14 are: the last row goes to
    // "More...", which then holds 2. The built-in rows must number fewer than Menu_Sub_Pick_Limit,
    // because these subtractions are unsigned.
    const size_t room = static_cast<size_t>(Menu_Sub_Pick_Limit) - built_in.size();
    const size_t listed = tests.size() <= room ? tests.size() : room - 1;
    const std::string_view model = built_in.empty() ? "  " : built_in.back();
    for (size_t i = 0; i < listed; ++i) {
        rows.rows.push_back(Row_Text(tests[i]->menu, taken, model));
        rows.shown.push_back(tests[i]);
    }
    if (listed < tests.size()) {
        std::string more(model.find_first_not_of(' '), ' ');
        more += More_Text;
        if (more.size() < model.size()) more.resize(model.size(), ' ');
        rows.rows.push_back(more);
        rows.more.assign(tests.begin() + static_cast<long>(listed), tests.end());
    }
    return rows;
}

std::vector<std::string> Main_Menu_Texts(const Test_Catalogue& catalogue) {
    std::vector<std::string> texts;
    const auto rows = Main_Menu_Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        texts.emplace_back(rows[i].text);
        // The defined rows follow the last table row of a pick, so the table must keep the rows of
        // one pick together; a pick split in two would get its defined rows twice.
        const bool last_of_pick =
            i + 1 == rows.size() || rows[i + 1].main_pick != rows[i].main_pick;
        if (!last_of_pick) continue;
        // Binding the loop to a member of the returned temporary keeps the whole object alive
        // until the loop ends, so its strings can be moved out.
        for (std::string& row : Defined_Rows_Of(catalogue, rows[i].main_pick).rows)
            texts.push_back(std::move(row));
    }
    return texts;
}

// The row's place among the pick's defined rows; -1 when it is not one.
int Defined_Row_Of(const Defined_Rows& rows, int main_pick, int sub_pick) {
    // Sub-picks count from 1 and the built-in rows come first: with 5 built-in rows, sub-pick 6 is
    // defined row 0, and sub-pick 5 gives -1.
    const int at = sub_pick - static_cast<int>(Built_In_Rows(main_pick).size()) - 1;
    return at >= 0 && at < static_cast<int>(rows.rows.size()) ? at : -1;
}

bool Is_Defined_Command(const Test_Catalogue& catalogue, int main_pick, int sub_pick) {
    return Defined_Row_Of(Defined_Rows_Of(catalogue, main_pick), main_pick, sub_pick) >= 0;
}

void Run_Defined_Command(const Test_Catalogue& catalogue, int main_pick, int sub_pick) {
    const Defined_Rows rows = Defined_Rows_Of(catalogue, main_pick);
    const int at = Defined_Row_Of(rows, main_pick, sub_pick);
    // A pair that is not a defined row runs nothing, so a call without asking Is_Defined_Command
    // first does no harm.
    if (at < 0) return;
    const Test_Definition* test = nullptr;
    if (at < static_cast<int>(rows.shown.size())) {
        test = rows.shown[static_cast<size_t>(at)];
    } else {
        // Past the shown tests there is just the "More..." row. Leaving its list without a choice
        // opens no form.
        const int chosen = Choose_Test(rows.more);
        if (chosen < 0) return;
        test = rows.more[static_cast<size_t>(chosen)];
    }
    Run_Defined_Form(*test, The_Case());
}

void Tell_Refused_Definitions() {
    const std::vector<std::string>& problems = The_Catalogue().problems;
    if (problems.empty()) return;
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(4, Yellow, Black, " These Test Definitions Could Not Be Read: ");
    // Each problem on up to two rows of 76, file names shown in ASCII.
    constexpr size_t Width = 76;
    int row = 6;
    for (const std::string& problem : problems) {
        std::string shown = problem;
        for (char& ch : shown)
            if (static_cast<unsigned char>(ch) >= 0x7F || static_cast<unsigned char>(ch) < 0x20)
                ch = '?';
        for (size_t at = 0; at < shown.size() && at < 2 * Width && row <= 20; at += Width, ++row)
            Write_Centred(row, Yellow, Black, " " + shown.substr(at, Width) + " ");
        if (row > 20) break;
    }
    Write_Centred(22, Yellow, Black,
                  " The Other Tests Are In The Menus.  Press Any Key To Continue. ");
    Get_Key();
    Cursor_Normal();
}

void Warn_Of_Undefined_Tests() {
    const Case_Record& c = The_Case();
    if (c.defined_tests.empty()) return;
    // The catalogue is consulted only when the case names defined tests at all.
    const std::vector<std::string> names = Undefined_Tests(c.defined_tests, The_Catalogue());
    if (names.empty()) return;
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(8, Yellow, Black, " This Case Names Tests That Are Not Defined Any More: ");
    // Rows 10 to 16 hold up to seven names, cut to 70 bytes, above the closing lines on rows 18
    // and 19.
    int row = 10;
    for (size_t i = 0; i < names.size() && row <= 16; ++i, ++row)
        Write_Centred(row, Yellow, Black, " " + names[i].substr(0, 70) + " ");
    Write_Centred(18, Yellow, Black, " Their Scores Are Kept And Reported As Entered. ");
    Write_Centred(19, Yellow, Black, " Press Any Key To Continue. ");
    Get_Key();
    Cursor_Normal();
}

}  // namespace qm
