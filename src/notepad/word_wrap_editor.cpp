#include "notepad/word_wrap_editor.h"

#include <algorithm>

#include "terminal/services.h"

namespace qm {

namespace {

// The wheel moves the window by this many lines.
constexpr int Wheel_Lines = 3;

}  // namespace

Word_Wrap_Editor::Word_Wrap_Editor(Editor_Window window, int width)
    : window_(window), width_(width) {}

void Word_Wrap_Editor::Attach(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    if (lines_.empty()) lines_.emplace_back();
    line_ = column_ = top_ = 0;
}

// A line flows on into the next when both hold text and it ends in a space,
// or is a full line of one word broken at the width.
bool Word_Wrap_Editor::Flows_On(const std::vector<std::string>& lines, int line) const {
    const auto i = static_cast<size_t>(line);
    if (i + 1 >= lines.size() || lines[i].empty() || lines[i + 1].empty()) return false;
    const std::string& text = lines[i];
    return text.back() == ' ' ||
           (static_cast<int>(text.size()) == width_ && text.find(' ') == std::string::npos);
}

Word_Wrap_Editor::Unit Word_Wrap_Editor::Unit_Of(int line) const {
    Unit u{line, line};
    while (u.first > 0 && Flows_On(lines_, u.first - 1)) --u.first;
    while (Flows_On(lines_, u.last)) ++u.last;
    return u;
}

int Word_Wrap_Editor::Offset_In(const Unit& unit, Cursor at) const {
    int offset = 0;
    for (int i = unit.first; i < at.line; ++i) offset += Length(i);
    return offset + at.column;
}

std::string Word_Wrap_Editor::Text_Of(const Unit& unit) const {
    std::string text;
    for (int i = unit.first; i <= unit.last; ++i) text += lines_[static_cast<size_t>(i)];
    return text;
}

// Lines of at most the width: each break comes after the last space that
// still fits (the space stays on the line), or at the width when a word is
// longer than a line.
std::vector<std::string> Word_Wrap_Editor::Wrap(const std::string& text) const {
    std::vector<std::string> pieces;
    const auto width = static_cast<size_t>(width_);
    size_t start = 0;
    while (text.size() - start > width) {
        const size_t space = text.rfind(' ', start + width - 1);
        const size_t cut = space == std::string::npos || space < start ? start + width : space + 1;
        pieces.push_back(text.substr(start, cut - start));
        start = cut;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Wraps every stretch of flowing lines anew and follows the cursor through
// it.  False when the text needs more lines than the editor has; only
// empty lines may fall off the end.
bool Word_Wrap_Editor::Reflow(std::vector<std::string>& lines, Cursor& at) const {
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    Cursor mapped{-1, 0};
    const int n = static_cast<int>(lines.size());
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int first = i;
        while (Flows_On(lines, i)) ++i;
        text.clear();
        int offset = -1;
        for (int k = first; k <= i; ++k) {
            if (k == at.line) offset = static_cast<int>(text.size()) + at.column;
            text += lines[static_cast<size_t>(k)];
        }
        std::vector<std::string> pieces = Wrap(text);
        if (offset >= 0) {
            // At the end of a piece that another follows, the cursor stands
            // at the start of the next one.
            int j = 0;
            while (j + 1 < static_cast<int>(pieces.size()) &&
                   offset >= static_cast<int>(pieces[static_cast<size_t>(j)].size())) {
                offset -= static_cast<int>(pieces[static_cast<size_t>(j)].size());
                ++j;
            }
            mapped = {static_cast<int>(out.size()) + j, offset};
        }
        for (std::string& piece : pieces) out.push_back(std::move(piece));
    }
    while (out.size() > static_cast<size_t>(Count()) && out.back().empty()) out.pop_back();
    if (out.size() > static_cast<size_t>(Count()) || mapped.line < 0 || mapped.line >= Count())
        return false;
    out.resize(static_cast<size_t>(Count()));
    lines = std::move(out);
    at = mapped;
    return true;
}

Word_Wrap_Editor::Outcome Word_Wrap_Editor::Replace(const Unit& range,
                                                    const std::vector<std::string>& raw,
                                                    Cursor at) {
    std::vector<std::string> lines;
    lines.reserve(lines_.size() + raw.size());
    lines.insert(lines.end(), lines_.begin(), lines_.begin() + range.first);
    lines.insert(lines.end(), raw.begin(), raw.end());
    lines.insert(lines.end(), lines_.begin() + range.last + 1, lines_.end());
    if (at.line >= static_cast<int>(lines.size())) lines.emplace_back();
    if (!Reflow(lines, at)) return Outcome::Refused;
    lines_ = std::move(lines);
    line_ = at.line;
    column_ = at.column;
    Keep_In_View();
    return Outcome::Handled;
}

Word_Wrap_Editor::Outcome Word_Wrap_Editor::Type(uint8_t ch) {
    if (line_ == Count() - 1 && column_ >= width_) return Outcome::Refused;
    const Unit u = Unit_Of(line_);
    std::string text = Text_Of(u);
    const auto o = static_cast<size_t>(Offset_In(u, {line_, column_}));
    if (insert_ || o >= text.size())
        text.insert(o, 1, static_cast<char>(ch));
    else
        text[o] = static_cast<char>(ch);
    return Replace(u, {text}, {u.first, static_cast<int>(o) + 1});
}

// The rest of the text after the cursor starts a line of its own; the line
// left behind loses its trailing blanks, so that it ends where Enter was
// pressed instead of flowing on.
Word_Wrap_Editor::Outcome Word_Wrap_Editor::Enter() {
    if (line_ >= Count() - 2) return Outcome::Refused;
    const Unit u = Unit_Of(line_);
    const std::string text = Text_Of(u);
    const auto o = static_cast<size_t>(Offset_In(u, {line_, column_}));
    std::string left = text.substr(0, o);
    left.erase(left.find_last_not_of(' ') + 1);
    return Replace(u, {left, text.substr(o)}, {u.first + 1, 0});
}

// The character at the cursor; at the end of a line ended with Enter the
// line below joins it; an empty line is removed.
Word_Wrap_Editor::Outcome Word_Wrap_Editor::Delete() {
    const Unit u = Unit_Of(line_);
    std::string text = Text_Of(u);
    const auto o = static_cast<size_t>(Offset_In(u, {line_, column_}));
    if (o < text.size()) {
        text.erase(o, 1);
        return Replace(u, {text}, {u.first, static_cast<int>(o)});
    }
    if (text.empty()) return Replace(u, {}, {u.first, 0});
    if (u.last + 1 >= Count()) return Outcome::Handled;
    const Unit next = Unit_Of(u.last + 1);
    return Replace({u.first, next.last}, {text + Text_Of(next)}, {u.first, static_cast<int>(o)});
}

// The character before the cursor; at the start of a line that does not
// continue the one above, the two lines join (an empty line above is
// removed).
Word_Wrap_Editor::Outcome Word_Wrap_Editor::Backspace() {
    const Unit u = Unit_Of(line_);
    std::string text = Text_Of(u);
    const auto o = static_cast<size_t>(Offset_In(u, {line_, column_}));
    if (o > 0) {
        text.erase(o - 1, 1);
        return Replace(u, {text}, {u.first, static_cast<int>(o) - 1});
    }
    if (u.first == 0) return Outcome::Handled;
    const Unit above = Unit_Of(u.first - 1);
    const std::string before = Text_Of(above);
    return Replace({above.first, u.last}, {before + text},
                   {above.first, static_cast<int>(before.size())});
}

void Word_Wrap_Editor::Move(Key key) {
    const int rows = window_.Rows();
    if (key == keys::Left) {
        if (column_ > 0) --column_;
    } else if (key == keys::Right) {
        if (column_ < Length(line_)) {
            ++column_;
        } else if (line_ + 1 < Count()) {
            ++line_;
            column_ = 0;
        }
    } else if (key == keys::Up) {
        line_ = std::max(line_ - 1, 0);
    } else if (key == keys::Down) {
        line_ = std::min(line_ + 1, Count() - 1);
    } else if (key == keys::Home) {
        column_ = 0;
    } else if (key == keys::End) {
        column_ = Length(line_);
    } else if (key == keys::PgUp) {
        line_ = std::max(line_ - rows, 0);
        top_ = std::max(top_ - rows, 0);
    } else if (key == keys::PgDn) {
        line_ = std::min(line_ + rows, Count() - 1);
        top_ = std::clamp(top_ + rows, 0, std::max(Count() - rows, 0));
    } else if (key == keys::Ctrl_PgUp) {
        line_ = column_ = 0;
    } else if (key == keys::Ctrl_PgDn) {
        line_ = Count() - 1;
        column_ = 0;
    }
    column_ = std::min(column_, Length(line_));
    Keep_In_View();
}

void Word_Wrap_Editor::Click(int x, int y) {
    if (x < window_.x1 || x > window_.x2 || y < window_.y1 || y > window_.y2) return;
    line_ = std::min(top_ + (y - window_.y1), Count() - 1);
    column_ = std::min(x - window_.x1, Length(line_));
}

void Word_Wrap_Editor::Scroll(int lines) {
    const int rows = window_.Rows();
    top_ = std::clamp(top_ + lines, 0, std::max(Count() - rows, 0));
    line_ = std::clamp(line_, top_, std::min(top_ + rows, Count()) - 1);
    column_ = std::min(column_, Length(line_));
}

void Word_Wrap_Editor::Keep_In_View() {
    const int rows = window_.Rows();
    if (line_ < top_) top_ = line_;
    if (line_ >= top_ + rows) top_ = line_ - rows + 1;
}

Word_Wrap_Editor::Outcome Word_Wrap_Editor::Handle_Key(Key key) {
    if (key == keys::Esc && key.pasted) return Outcome::Handled;
    if (key == keys::F10 || key == keys::Esc || key == keys::Right_Button) return Outcome::Ended;
    if (key == keys::Enter) return Enter();
    if (key == keys::Backspace) return Backspace();
    if (key == keys::Del) return Delete();
    if (key == keys::Ins) {
        insert_ = !insert_;
        return Outcome::Handled;
    }
    if (key == keys::Left_Button) {
        Click(key.x, key.y);
        return Outcome::Handled;
    }
    if (key == keys::Mouse_Up || key == keys::Mouse_Down) {
        Scroll(key == keys::Mouse_Up ? -Wheel_Lines : Wheel_Lines);
        return Outcome::Handled;
    }
    if (key.extended) {
        Move(key);
        return Outcome::Handled;
    }
    if (key.code >= 32) return Type(key.code);
    return Outcome::Handled;  // other control keys do nothing
}

void Word_Wrap_Editor::Draw() const {
    const int width = window_.x2 - window_.x1 + 1;
    for (int r = 0; r < window_.Rows(); ++r) {
        const int line = top_ + r;
        std::string text = line < Count() ? lines_[static_cast<size_t>(line)] : std::string();
        text.resize(static_cast<size_t>(width), ' ');
        Write_At(window_.x1, window_.y1 + r, Label_Fg, Label_Bg, text);
    }
    Goto_XY(window_.x1 + column_, window_.y1 + line_ - top_);
    Show_Typing_Mode(insert_);
}

}  // namespace qm
