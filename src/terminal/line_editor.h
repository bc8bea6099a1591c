// The editing core of every one-line input: the path and name lines of the
// dialogs (Read_Line), the directory browser's name box and the preview's
// search box.  Each use gives a small key table (what Esc, Tab, Enter, Ins
// and the mouse buttons do), its start mode, cursor shapes and tone; the
// editing keys (arrows, Home, End, Del, Backspace, typed characters) are
// the same everywhere.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/keys.h"
#include "terminal/screen_model.h"

namespace qm {

// What a key of the use's table does.
enum class Line_Action {
    Ignore,         // nothing
    Refuse,         // the use's tone
    Accept,         // the text is taken
    Cancel,         // the input is left
    Toggle_Insert,  // insert and overwrite change places
    Complete,       // the use completes the text (Read_Line's Tab handler)
    Command,        // the line ends for the use to act on the key
};

struct Line_Key {
    Key key;
    Line_Action action;
};

struct Line_Rules {
    std::vector<Line_Key> keys;
    // What a key that neither edits nor is in the table does.
    Line_Action other = Line_Action::Ignore;
    bool start_insert = false;
    Cursor_Shape overwrite_cursor = Cursor_Shape::Normal;
    Cursor_Shape insert_cursor = Cursor_Shape::Half;
    // Typed letters are upper-cased (the screen's character set).
    bool upper = false;
    // The tone of a refused key: a character that does not fit, or a key
    // the table refuses.
    void (*tone)() = nullptr;
};

// The table of a box that is typed into: Enter and the left button take
// the text, Esc and the right button leave, Ins switches insert (the start
// mode, an underline cursor) and overwrite (a block); a refusal sounds the
// error tone.
Line_Rules Typing_Box_Rules(Line_Action other = Line_Action::Ignore);

class Line_Editor {
  public:
    enum class Step { Going, Accepted, Cancelled, Complete, Command };

    // The text is cut to max_length characters; the cursor starts after it
    // (on the last cell when the text fills the line).  The rules must
    // outlive the editor.
    Line_Editor(const Line_Rules& rules, std::string text, int max_length);

    // One key.  Complete is returned for the use to act on (then Set).
    Step Handle_Key(Key key);
    // New text and cursor (a completion).
    void Set(std::string text, int cursor);

    const std::string& Text() const { return text_; }
    int Cursor() const { return pos_; }
    bool Insert() const { return insert_; }
    int Max_Length() const { return max_; }

    // Shows the text in width cells from (x, y): pads in the empty cells,
    // the front scrolled out of view when the text is longer than the
    // cells, and the cursor placed with the shape of the mode.
    void Draw(int x, int y, int width, int fg, int bg, uint8_t pad) const;

  private:
    int Highest() const;
    void Type(uint8_t ch);
    void Backspace();
    void Refuse() const;

    const Line_Rules* rules_;
    std::string text_;
    int max_;
    // The cursor stands on text_[pos_] (after the text when pos_ is its
    // length); it never leaves the line's last cell.
    int pos_ = 0;
    bool insert_;
    // The last cell was just typed into: the cursor stands after it,
    // though it is shown on it.
    bool past_end_ = false;
};

}  // namespace qm
