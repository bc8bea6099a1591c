/*
 * Holds one line of text with a cursor and turns keys into edits or into a step for the caller.
 * Handle_Key tries the rules' table first, then the editing keys, then the rules' other action.
 * The text never outgrows max_ and pos_ never passes Highest(), so past_end_ records that the
 * cursor logically stands after the last cell of a full line. Draw changes only the screen model,
 * not the text.
 */
#include "terminal/line_editor.h"

#include <algorithm>

#include "terminal/services.h"
#include "text/cp437.h"

namespace qm {

Line_Rules Typing_Box_Rules(Line_Action other) {
    return Line_Rules{
        .keys = {{keys::Enter, Line_Action::Accept},
                 {keys::Left_Button, Line_Action::Accept},
                 {keys::Esc, Line_Action::Cancel},
                 {keys::Right_Button, Line_Action::Cancel},
                 {keys::Ins, Line_Action::Toggle_Insert}},
        .other = other,
        .start_insert = true,
        .overwrite_cursor = Cursor_Shape::Block,
        .insert_cursor = Cursor_Shape::Normal,
        .tone = Error_Beep,
    };
}

Line_Editor::Line_Editor(const Line_Rules& rules, std::string text, int max_length)
    : rules_(&rules), max_(std::max(max_length, 1)), insert_(rules.start_insert) {
    // Read before the move below, which may leave text empty.
    const int end = static_cast<int>(text.size());
    Set(std::move(text), end);
}

void Line_Editor::Set(std::string text, int cursor) {
    text_ = std::move(text);
    if (static_cast<int>(text_.size()) > max_) text_.resize(static_cast<size_t>(max_));
    if (rules_->upper)
        for (char& c : text_) c = static_cast<char>(Cp437_Upper(static_cast<uint8_t>(c)));
    // Clamped only after the cut, because Highest() depends on the final length.
    pos_ = std::clamp(cursor, 0, Highest());
    past_end_ = false;
}

// The cursor's last position: after the text, or the last cell of a full
// line.
int Line_Editor::Highest() const {
    // With max_ 8, a text of 3 gives 3 and a text of 8 gives 7. The constructor keeps max_ at
    // least 1, so this is never negative.
    return std::min(static_cast<int>(text_.size()), max_ - 1);
}

void Line_Editor::Refuse() const {
    if (rules_->tone) rules_->tone();
}

void Line_Editor::Type(uint8_t ch) {
    if (rules_->upper) ch = Cp437_Upper(ch);
    const int size = static_cast<int>(text_.size());
    // past_end_ implies a full line, so even in overwrite mode the next character is refused
    // instead of replacing the last one.
    if (insert_ || past_end_ || pos_ == size) {
        if (size >= max_) {
            Refuse();  // typing past the line's end would lose what was typed
            return;
        }
        text_.insert(static_cast<size_t>(pos_), 1, static_cast<char>(ch));
    } else {
        text_[static_cast<size_t>(pos_)] = static_cast<char>(ch);
    }
    // Must be set before pos_ moves: with max_ 8, typing at 6 also ends at 7, but with the last
    // cell still to be typed into.
    past_end_ = pos_ == max_ - 1;
    pos_ = std::min(pos_ + 1, max_ - 1);
}

// Backspace removes the character before the cursor; at the end of a full
// line, where the cursor is shown on the last character, that character.
void Line_Editor::Backspace() {
    const int size = static_cast<int>(text_.size());
    if (size == 0) return;
    // With max_ 4, "abcd" and the cursor at 3, this drops the d and leaves the cursor after "abc".
    if (past_end_ || (size == max_ && pos_ == size - 1)) {
        text_.pop_back();
        pos_ = Highest();
    } else if (pos_ > 0) {
        text_.erase(static_cast<size_t>(--pos_), 1);
    }
    past_end_ = false;
}

Line_Editor::Step Line_Editor::Handle_Key(Key key) {
    // A line end of pasted text ends nothing: the paste stays in the line.
    if (key.pasted && key == keys::Enter) return Step::Going;
    Line_Action action = rules_->other;
    bool in_table = false;
    // The first match wins and bypasses the editing keys. Key equality ignores the mouse cell, so
    // a click anywhere matches a button's entry.
    for (const Line_Key& k : rules_->keys) {
        if (k.key == key) {
            action = k.action;
            in_table = true;
            break;
        }
    }
    if (!in_table) {
        const int size = static_cast<int>(text_.size());
        bool edited = true;
        if (key == keys::Left) {
            pos_ = std::max(pos_ - 1, 0);
        } else if (key == keys::Right) {
            pos_ = std::min(pos_ + 1, Highest());
        } else if (key == keys::Home) {
            pos_ = 0;
        } else if (key == keys::End) {
            pos_ = Highest();
        } else if (key == keys::Del) {
            if (pos_ < size) text_.erase(static_cast<size_t>(pos_), 1);
            pos_ = std::min(pos_, Highest());
        } else if (key == keys::Backspace) {
            Backspace();
            return Step::Going;
        } else if (!key.extended && key.code >= ' ' && key.code != 127) {
            Type(key.code);
            return Step::Going;
        } else {
            edited = false;
        }
        if (edited) {
            past_end_ = false;  // moving or deleting puts the cursor back on a cell
            return Step::Going;
        }
    }
    switch (action) {
        case Line_Action::Ignore:
            break;
        case Line_Action::Refuse:
            Refuse();
            break;
        case Line_Action::Accept:
            return Step::Accepted;
        case Line_Action::Cancel:
            return Step::Cancelled;
        case Line_Action::Toggle_Insert:
            insert_ = !insert_;
            break;
        case Line_Action::Complete:
            return Step::Complete;
        case Line_Action::Command:
            return Step::Command;
    }
    return Step::Going;
}

void Line_Editor::Draw(int x, int y, int width, int fg, int bg, uint8_t pad) const {
    width = std::max(width, 1);
    // Scrolls just enough to keep the cursor visible: with width 10 and pos_ 14, first is 5 and
    // the cursor lands on the tenth cell.
    const int first = std::max(0, pos_ - (width - 1));
    std::string shown = text_.substr(static_cast<size_t>(first),
                                     static_cast<size_t>(width));
    shown.resize(static_cast<size_t>(width), static_cast<char>(pad));
    Write_At(x, y, fg, bg, shown);
    Goto_XY(x + pos_ - first, y);
    Screen().cursor_shape = insert_ ? rules_->insert_cursor : rules_->overwrite_cursor;
}

}  // namespace qm
