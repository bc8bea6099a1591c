/*
 * Shows a pull-down menu and returns the user's choice as a pair of numbers. The definition lines
 * are parsed into titles with their lists, the bar's geometry is worked out once, and a key loop
 * then moves through the picks and redraws after each key until a pair is chosen or the menu is
 * left. The screen is saved before the first drawing, and closing a list copies its area back from
 * there. Colours, frame and behaviour come from one shared settings object, which has to be set up
 * before the menu is started.
 */
#include "shell/menu.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "terminal/services.h"

namespace qm {

namespace {

// Hence nine titles at most: with nine stored, the test in Parse sees 9 + 1 >= 10 and refuses the
// next.
constexpr int Max_Main_Slots = 10;  // the end marker takes a slot too
constexpr int Max_Sub_Picks = Menu_Sub_Pick_Limit;

struct Main_Pick {
    std::string title;
    std::vector<std::string> subs;
    // Length of the longest sub pick; it sets the width of the list.
    int widest = 0;
    // The sub pick last marked, counted from 1, so that a list reopens where it was left; 0 for a
    // title without a list.
    int remembered = 1;
    int column = 0;  // where the title starts on the bar
};

// Does not return, so the code after a failed check can rely on the condition it tested.
[[noreturn]] void Menu_Error(const std::string& message) {
    Fatal_Exit(12, "\n" + message + "\n");
}

// Gives 0 when the text has no hot letter. Handle compares with an upper-case letter, which 0
// never equals.
char Hot_Letter(std::string_view text) {
    const size_t i = Hot_Letter_Index(text);
    return i == std::string_view::npos ? 0 : text[i];
}

// A line that starts with a backslash opens a new title, and the others join the list of the
// latest title. A File title followed by Open and Save becomes one pick with two subs and a widest
// of 4. A malformed definition ends the program.
std::vector<Main_Pick> Parse(const Menu_Definition& definition) {
    std::vector<Main_Pick> picks;
    bool ended = false;
    bool first = true;
    for (const std::string& raw : definition) {
        const std::string line = raw.substr(0, Menu_Line_Length);
        // Empty lines are passed over, even ahead of the first title, so unused entries in a
        // definition do no harm.
        if (line.empty()) continue;
        // Has to be tested before the titles, since the marker starts with a backslash too and
        // would be taken for one.
        if (line == "\\\\") {
            ended = true;
            break;
        }
        // Guarantees that picks is not empty when a sub pick asks for picks.back() below.
        if (first && line[0] != '\\')
            Menu_Error("Menu definiton must start with a Main (\"\\\") description");
        first = false;
        if (line[0] == '\\') {
            if (line.size() == 1) Menu_Error("Main menu definition must be at least 1 character");
            if (static_cast<int>(picks.size()) + 1 >= Max_Main_Slots)
                Menu_Error("Too many main menu picks.");
            picks.push_back(Main_Pick{line.substr(1), {}, 0, 1, 0});
        } else {
            Main_Pick& pick = picks.back();
            if (static_cast<int>(pick.subs.size()) >= Max_Sub_Picks)
                Menu_Error("Too many sub-menu picks.");
            pick.subs.push_back(line);
            pick.widest = std::max(pick.widest, static_cast<int>(line.size()));
        }
    }
    if (!ended) Menu_Error("No end of menu indicator found");
    if (picks.size() < 2) Menu_Error("Must be at least two main menu picks");
    return picks;
}

// Box-drawing characters by the directions a line leaves a cell.
enum : int { Up = 1, Down = 2, Left = 4, Right = 8 };

// Looks for exactly this set of directions. A line leaving in one direction only, or in none, has
// no entry and gives a blank.
uint8_t Joint(int directions, bool dbl) {
    struct Entry {
        int directions;
        uint8_t single, dbl;
    };
    static constexpr Entry table[] = {
        {Up | Down | Left | Right, 197, 206},
        {Down | Left | Right, 194, 203},
        {Up | Left | Right, 193, 202},
        {Up | Down | Left, 180, 185},
        {Up | Down | Right, 195, 204},
        {Down | Left, 191, 187},
        {Down | Right, 218, 201},
        {Up | Left, 217, 188},
        {Up | Right, 192, 200},
        {Left | Right, 196, 205},
        {Up | Down, 179, 186},
    };
    for (const Entry& e : table)
        if (e.directions == directions) return dbl ? e.dbl : e.single;
    return ' ';
}

// One showing of the menu. The constructor fixes the layout, Run owns the key loop, and Handle
// changes the state. Positions inside the class count from 0 for titles and from 1 for sub picks,
// while the caller's pair counts from 1 in both, with 0 for none.
class Menu {
  public:
    Menu(std::vector<Main_Pick> picks) : picks_(std::move(picks)), s_(The_Menu_Settings()) {
        framed_ = s_.frame_style == 1 || s_.frame_style == 2;
        // One gap before the first title and one after each, plus a column for the frame. With
        // left_column 1, gap 1 and titles of 5 and 4 letters, width_ is 2 + 6 + 5 = 13, the titles
        // start in columns 3 and 9, and the right edge is column 14.
        width_ = s_.gap + 1;
        for (const Main_Pick& p : picks_) width_ += static_cast<int>(p.title.size()) + s_.gap;
        // With a frame, the right edge at left_column + width_ may be column 80 at the furthest.
        if (s_.left_column + width_ + (framed_ ? 1 : 0) > 81)
            Menu_Error("Main menu will not fit in 80 characters");
        int column = s_.left_column + s_.gap + 1;
        for (Main_Pick& p : picks_) {
            p.column = column;
            column += static_cast<int>(p.title.size()) + s_.gap;
        }
        // A framed bar takes three rows: with bar_row 2 the titles are in row 3 and the bottom
        // line in row 4.
        title_row_ = framed_ ? s_.bar_row + 1 : s_.bar_row;
        bottom_row_ = framed_ ? s_.bar_row + 2 : s_.bar_row;
    }

    void Run(int& main_pick, int& sub_pick) {
        Save_Area(1, 1, Screen_Cols, Screen_Rows, saved_);
        // A main pick of 0 means no earlier choice and starts at the first title; a number outside
        // the menu is brought to the nearest end.
        current_ = std::clamp(main_pick == 0 ? 1 : main_pick, 1, Count()) - 1;
        for (Main_Pick& p : picks_) p.remembered = 1;
        Pick().remembered = sub_pick;
        Draw_Bar();
        // A sub pick from last time opens its list at once, so the user comes back to the same
        // place.
        if (sub_pick != 0) Open();
        bool done = false;
        int chosen_main = 0, chosen_sub = 0;
        while (!done) {
            Key k = Get_Key();
            // The hook may replace the key before the menu sees it.
            if (s_.key_hook) k = s_.key_hook(k);
            done = Handle(k, chosen_main, chosen_sub);
            if (!done) {
                if (Pick().subs.empty()) Pick().remembered = 0;
                // The bar goes first: a framed list shares the bar's bottom line, and drawing the
                // bar later would wipe out the joints.
                Draw_Bar();
                if (open_) Draw_List();
            }
        }
        if (s_.restore_screen) Restore_Area(saved_);
        saved_.cells.clear();
        // The caller's variables change only here, when the menu has ended; 0 and 0 mean that it
        // was left without a choice.
        main_pick = chosen_main;
        sub_pick = chosen_sub;
    }

  private:
    int Count() const { return static_cast<int>(picks_.size()); }
    Main_Pick& Pick() { return picks_[static_cast<size_t>(current_)]; }
    bool Has_Subs() { return !Pick().subs.empty(); }
    int Sub_Count() { return static_cast<int>(Pick().subs.size()); }

    // Handles one key; true when the menu ends with the chosen pair.
    bool Handle(Key k, int& chosen_main, int& chosen_sub) {
        // Stores the pair and returns true, so that returning its result also ends the key loop.
        const auto end_with = [&](int main, int sub) {
            chosen_main = main;
            chosen_sub = sub;
            return true;
        };
        // The range test stands first so that isalpha is asked about ASCII codes only. Small
        // letters work like capitals.
        if (!k.extended && k.code < 128 && std::isalpha(k.code)) {
            const char letter = static_cast<char>(std::toupper(k.code));
            // While a list is open, letters belong to it alone, and one that matches nothing is
            // ignored instead of moving along the bar. Of two equal hot letters the first wins.
            if (open_) {
                for (int j = 0; j < Sub_Count(); ++j)
                    if (Hot_Letter(Pick().subs[static_cast<size_t>(j)]) == letter) {
                        Pick().remembered = j + 1;
                        return end_with(current_ + 1, j + 1);
                    }
                return false;
            }
            for (int i = 0; i < Count(); ++i)
                if (Hot_Letter(picks_[static_cast<size_t>(i)].title) == letter) {
                    // Opens the title's list but chooses nothing: a title without a list just
                    // becomes current and still needs Enter.
                    Move_To(i, true);
                    return false;
                }
            return false;
        }
        if (k == keys::Left_Button && k.x > 0 && k.y > 0) {
            // A click on a title opens its list; on a sub pick of the open
            // list, chooses it.  Elsewhere it is Enter.
            if (k.y == title_row_) {
                for (int i = 0; i < Count(); ++i) {
                    const Main_Pick& p = picks_[static_cast<size_t>(i)];
                    if (k.x < p.column || k.x >= p.column + static_cast<int>(p.title.size()))
                        continue;
                    // Unlike its hot letter, a click on a title without a list chooses it at once.
                    if (p.subs.empty()) return end_with(i + 1, 0);
                    Move_To(i, true);
                    return false;
                }
            }
            if (open_) {
                const List_Box box = Box_Of_List();
                // Turns the row into an index from 0. With the frame's top in row 4, a click in
                // row 5 gives 0; the frame's own rows give -1 or Sub_Count() and are turned away
                // below.
                const int j = k.y - box.y1 - 1;
                if (k.x > box.x1 && k.x < box.x2 && j >= 0 && j < Sub_Count()) {
                    Pick().remembered = j + 1;
                    return end_with(current_ + 1, j + 1);
                }
            }
        }
        if (k == keys::Enter || k == keys::Left_Button) {
            // Enter on a closed title that has a list only opens it; the choice takes a second
            // Enter. A title without a list ends with sub pick 0.
            if (open_ || !Has_Subs()) return end_with(current_ + 1, Has_Subs() ? Current_Sub() : 0);
            Open();
            return false;
        }
        if (k == keys::Esc || k == keys::Right_Button) {
            // The first Esc closes the list and the next one leaves the menu. With esc_closes_all
            // set, the list does not use up an Esc of its own, but leaving still needs
            // esc_allowed.
            if (open_ && !s_.esc_closes_all) {
                Close();
                return false;
            }
            if (s_.esc_allowed) return end_with(0, 0);
            return false;
        }
        if (k == keys::Left || k == keys::Right) {
            const int step = k == keys::Left ? -1 : 1;
            // Adding Count() keeps the remainder from going negative: with five titles, Left from
            // 0 gives (0 - 1 + 5) % 5 = 4.
            Move_To((current_ + step + Count()) % Count(), list_mode_);
            return false;
        }
        if (k == keys::Mouse_Left || k == keys::Mouse_Right) {
            const int target = current_ + (k == keys::Mouse_Left ? -1 : 1);
            // Mouse movement stops at the ends of the bar, where the arrow keys go round.
            if (target >= 0 && target < Count()) Move_To(target, list_mode_);
            return false;
        }
        if (k == keys::Up || k == keys::Down || k == keys::Mouse_Up || k == keys::Mouse_Down) {
            const bool down = k == keys::Down || k == keys::Mouse_Down;
            const bool wrap = k == keys::Up || k == keys::Down;
            if (open_) {
                // Sub picks count from 1, so the wrap shifts to 0 and back. In a list of four,
                // Down from 4 gives (5 - 1 + 4) % 4 + 1 = 1, and Up from 1 gives 4.
                int sub = Current_Sub() + (down ? 1 : -1);
                if (wrap)
                    sub = (sub - 1 + Sub_Count()) % Sub_Count() + 1;
                else
                    sub = std::clamp(sub, 1, Sub_Count());
                Pick().remembered = sub;
            } else if (down && Has_Subs()) {
                Open();
            }
            return false;
        }
        if (k == keys::Home || k == keys::End) {
            const bool home = k == keys::Home;
            if (open_) {
                Pick().remembered = home ? 1 : Sub_Count();
            } else {
                Move_To(home ? 0 : Count() - 1, list_mode_);
            }
            return false;
        }
        return false;
    }

    // Falls back to 1 when the remembered number is 0 or past the end of the list. It also gives 1
    // for an empty list, so callers check Has_Subs() first.
    int Current_Sub() {
        int r = Pick().remembered;
        return (r >= 1 && r <= Sub_Count()) ? r : 1;
    }

    // Makes main pick i current; its list is opened when open is true.
    void Move_To(int i, bool open) {
        // Must run while current_ still names the old title. Close clears list_mode_, but open is
        // a copy, so a caller that passed list_mode_ loses nothing.
        if (open_) Close();
        current_ = i;
        list_mode_ = open;
        if (open) Open();
    }

    void Open() {
        // Set even when this title has no list, so that moving on along the bar opens the next one
        // that has.
        list_mode_ = true;
        if (!Has_Subs()) return;
        open_ = true;
        Pick().remembered = Current_Sub();
        Draw_List();
    }

    void Close() {
        open_ = false;
        list_mode_ = false;
        // Everything from the bar's bottom line down comes back from the
        // saved screen (a list wider than the bar drew its corner on that
        // line), then the bar is drawn again without the joints.
        Area_Buffer below;
        below.x1 = 1;
        below.x2 = Screen_Cols;
        below.y1 = bottom_row_;
        below.y2 = Screen_Rows;
        // The saved cells lie row by row from the top left. For bottom row 4 the first three rows
        // are skipped, which holds only because Run saved the whole screen.
        below.cells.assign(saved_.cells.begin() + (bottom_row_ - 1) * Screen_Cols,
                           saved_.cells.end());
        Restore_Area(below);
        Draw_Bar();
    }

    void Draw_Bar() {
        const int right = s_.left_column + width_;
        if (framed_) {
            Draw_Filled_Box(s_.left_column, s_.bar_row, right, s_.bar_row + 2, s_.frame_fg,
                            s_.text_bg, s_.frame_style);
            Clear_Area(s_.left_column + 1, title_row_, right - 1, title_row_, s_.text_fg,
                       s_.text_bg);
        } else {
            Clear_Area(s_.left_column, s_.bar_row, right, s_.bar_row, s_.text_fg, s_.text_bg);
        }
        for (int i = 0; i < Count(); ++i) {
            const Main_Pick& p = picks_[static_cast<size_t>(i)];
            // The current title is written in one colour pair, without a separate hot letter.
            if (i == current_) {
                Write_At(p.column, title_row_, s_.current_fg, s_.current_bg, p.title);
            } else {
                Write_Text(p.column, title_row_, p.title);
            }
        }
        Goto_XY(Pick().column, title_row_);
    }

    // A text in the text colours with its hot letter in the hot-letter colours.
    void Write_Text(int x, int y, const std::string& text) {
        Write_At(x, y, s_.text_fg, s_.text_bg, text);
        // The hot letter is written over the finished text, so its cell is drawn twice and the
        // order matters.
        const size_t hot = Hot_Letter_Index(text);
        if (hot != std::string::npos)
            Write_At(x + static_cast<int>(hot), y, s_.hot_fg, s_.hot_bg, text.substr(hot, 1));
    }

    struct List_Box {
        int x1, y1, x2, y2;
    };

    // Where the current pick's list stands: its frame's corners.
    List_Box Box_Of_List() {
        const Main_Pick& p = Pick();
        int x1 = current_ == 0 ? s_.left_column + 1 : p.column - 3;
        // The frame, a marker column on each side and the text need widest + 4 columns. From x1 =
        // 5 with a widest of 10, the text fills 7 to 16 and the right frame is in column 18.
        int x2 = x1 + p.widest + 3;
        if (x2 > Screen_Cols) {
            // A list that would pass the right edge is moved left by exactly the overhang and
            // keeps its width.
            x1 -= x2 - Screen_Cols;
            x2 = Screen_Cols;
        }
        // With a frame the list's top line lies on the bar's bottom line; without one the list
        // starts a row lower.
        const int y1 = framed_ ? bottom_row_ : bottom_row_ + 1;
        return {x1, y1, x2, y1 + static_cast<int>(p.subs.size()) + 1};
    }

    void Draw_List() {
        const Main_Pick& p = Pick();
        const auto [x1, y1, x2, y2] = Box_Of_List();
        Draw_Filled_Box(x1, y1, x2, y2, s_.frame_fg, s_.text_bg, framed_ ? s_.frame_style : 0);
        // Comes after the box, whose top line has just covered the bar's bottom line.
        if (framed_) Draw_Joints(x1, x2);
        for (size_t j = 0; j < p.subs.size(); ++j) {
            const int y = y1 + 1 + static_cast<int>(j);
            std::string text = p.subs[j];
            // Padded to the widest text so that the highlight spans the whole list and both
            // markers line up.
            text.resize(static_cast<size_t>(p.widest), ' ');
            if (static_cast<int>(j) + 1 == Current_Sub()) {
                const std::string shown = std::string(1, static_cast<char>(s_.marker_left)) + text +
                                          std::string(1, static_cast<char>(s_.marker_right));
                Write_At(x1 + 1, y, s_.current_fg, s_.current_bg, shown);
                Goto_XY(x1 + 2, y);
            } else {
                Write_At(x1 + 1, y, s_.text_fg, s_.text_bg, " ");
                Write_Text(x1 + 2, y, text);
                Write_At(x1 + 2 + p.widest, y, s_.text_fg, s_.text_bg, " ");
            }
        }
    }

    // The list's top line is the bar's bottom line: draw the joints where
    // the two frames meet.
    void Draw_Joints(int x1, int x2) {
        const bool dbl = s_.frame_style == 2;
        const int bar_left = s_.left_column, bar_right = s_.left_column + width_;
        const uint8_t attr = Make_Attr(s_.frame_fg, s_.text_bg);
        // Collects the directions in which either frame leaves the cell. A list corner in the
        // middle of the bar's line gets Down, Left and Right; one exactly under the bar's right
        // end gets Up, Down and Left when it is the list's right corner.
        const auto joint_at = [&](int x) {
            int d = 0;
            const bool on_bar = x >= bar_left && x <= bar_right;
            if (x == bar_left || x == bar_right) d |= Up;
            if (x == x1 || x == x2) d |= Down;
            if ((x > bar_left && on_bar) || (x > x1 && x <= x2)) d |= Left;
            if ((x < bar_right && x >= bar_left) || (x >= x1 && x < x2)) d |= Right;
            if (Screen_Model::Inside(x, bottom_row_))
                Screen().At(x, bottom_row_) = Cell{Joint(d, dbl), attr};
        };
        joint_at(x1);
        joint_at(x2);
        // A corner of the bar strictly inside the list's top line was painted over by it and needs
        // its upward branch back.
        if (bar_right > x1 && bar_right < x2) joint_at(bar_right);
        if (bar_left > x1 && bar_left < x2) joint_at(bar_left);
    }

    std::vector<Main_Pick> picks_;
    // A reference, so colours and Esc rules are read afresh at each use, while the layout stays as
    // the constructor worked it out.
    const Menu_Settings& s_;
    bool framed_ = true;
    int width_ = 0;
    int title_row_ = 0, bottom_row_ = 0;
    int current_ = 0;
    bool open_ = false;       // a list is shown
    bool list_mode_ = false;  // lists open as the bar moves
    Area_Buffer saved_;
};

}  // namespace

Menu_Settings& The_Menu_Settings() {
    static Menu_Settings settings;
    return settings;
}

// Starts from the defaults, then replaces the colours on a display without colour, where the
// current pick shows as black on light grey.
void Reset_Menu_Settings() {
    Menu_Settings& s = The_Menu_Settings();
    s = Menu_Settings{};
    if (!Colour_Display()) {
        s.text_fg = Light_Grey;
        s.text_bg = Black;
        s.hot_fg = White;
        s.hot_bg = Black;
        s.frame_fg = Light_Grey;
        s.current_fg = Black;
        s.current_bg = Light_Grey;
    }
    Set_Mouse_Threshold(4);
}

// Both picks are read as the starting place and overwritten with the choice. The settings must be
// ready before the call, since the layout is worked out from them at once.
void Pull_Down_Menu(const Menu_Definition& definition, int& main_pick, int& sub_pick) {
    Menu menu(Parse(definition));
    menu.Run(main_pick, sub_pick);
}

}  // namespace qm
