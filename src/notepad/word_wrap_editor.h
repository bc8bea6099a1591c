// The word-wrap editor of the notepads: a text of a fixed number of lines
// of a fixed width, shown through a window of the screen.  It is a
// component: its state, a key handler and a draw step, fed one key at a
// time by whoever runs it.
//
// Lines that follow each other without an empty line form a paragraph.
// Within a paragraph, a line that ends in a space (or is a full line
// holding one long word) flows on into the next line: typing and deleting
// re-flow such lines, words moving up when they fit and down when a line
// overflows.  A line that ends otherwise was ended with Enter and stays
// the end of its line.  No keystroke ever pushes text out of the last
// line: such a keystroke is refused and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "terminal/keys.h"

namespace qm {

// The cells of the screen the editor shows its text in.
struct Editor_Window {
    int x1, y1, x2, y2;
    int Rows() const { return y2 - y1 + 1; }
};

class Word_Wrap_Editor {
  public:
    enum class Outcome {
        Handled,  // the key did what it does (possibly nothing)
        Refused,  // the key would lose text or is not allowed here: nothing changed
        Ended,    // F10, Esc or the right button: editing is over
    };

    // An editor over lines of at most width characters; the number of
    // lines is that of the text attached.
    Word_Wrap_Editor(Editor_Window window, int width);

    // The text to edit; the cursor goes to line 1, column 1.
    void Attach(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }

    Outcome Handle_Key(Key key);
    // Paints the visible lines into the screen model and places the cursor
    // with the shape of the typing mode.
    void Draw() const;

    // Cursor: line 1..line count, column 1..width + 1.
    int Line() const { return line_ + 1; }
    int Column() const { return column_ + 1; }
    // The line shown on the window's first row, from 1.
    int Top() const { return top_ + 1; }
    bool Inserting() const { return insert_; }

  private:
    struct Cursor {
        int line = 0;    // 0-based
        int column = 0;  // 0-based, at most the line's length
    };
    // The stretch of lines that flow into each other around a line.
    struct Unit {
        int first = 0, last = 0;  // lines, 0-based, inclusive
    };

    int Count() const { return static_cast<int>(lines_.size()); }
    int Length(int line) const {
        return static_cast<int>(lines_[static_cast<size_t>(line)].size());
    }
    bool Flows_On(const std::vector<std::string>& lines, int line) const;
    Unit Unit_Of(int line) const;
    int Offset_In(const Unit& unit, Cursor at) const;
    std::string Text_Of(const Unit& unit) const;

    // Puts the unit's text (one raw line, or two around a hard line end)
    // in place of the unit's lines, re-flows the whole text and puts the
    // cursor at the given place of the raw lines.  Refused when the text
    // no longer fits.
    Outcome Replace(const Unit& unit, const std::vector<std::string>& raw, Cursor at);
    bool Reflow(std::vector<std::string>& lines, Cursor& at) const;
    std::vector<std::string> Wrap(const std::string& text) const;

    Outcome Type(uint8_t ch);
    Outcome Enter();
    Outcome Delete();
    Outcome Backspace();
    void Move(Key key);
    void Click(int x, int y);
    void Scroll(int lines);
    void Keep_In_View();

    Editor_Window window_;
    int width_;
    std::vector<std::string> lines_;
    int line_ = 0, column_ = 0, top_ = 0;
    bool insert_ = true;
};

}  // namespace qm
