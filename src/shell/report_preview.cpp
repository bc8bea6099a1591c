/*
 * A composed report's bytes become plain screen lines, with text charts spliced in at their
 * offsets, and a viewer pages through them in memory. The viewer owns the lines and changes its
 * scroll position, found line and search box only through key handling; drawing reads that state
 * and alters none of it. The run loop draws, waits for a key and hands it over until the viewer
 * reports that it is done. While the search box is open it receives every key, so the scrolling
 * keys and the viewer's own Esc are out of reach until it closes.
 */
#include "shell/report_preview.h"

#include <algorithm>

#include "case/case_record.h"
#include "report/chart.h"
#include "report/compose.h"
#include "report/text_chart.h"
#include "text/text_output.h"
#include "text/cp437.h"
#include "terminal/services.h"

namespace qm {

namespace {

// The wheel moves the text by this many lines.
constexpr int Wheel_Lines = 3;
// The longest search text the prompt takes.
constexpr int Search_Width = 40;
constexpr std::string_view Search_Prompt = " Find: ";

// The search box: Enter searches, Esc leaves it.
const Line_Rules Search_Rules = Typing_Box_Rules();

// The program's own colours: the text as the notepads show theirs, the
// found line as an answer cell, the bottom row as the dialogs' key lines.
constexpr Colour_Pair Text_Colours = Label_Colours;
constexpr Colour_Pair Found_Colours = Answer_Colours;
constexpr Colour_Pair Status_Colours = Prompt_Colours;

// The cast to unsigned keeps bytes from 128 up from turning negative where char is signed.
char Lower(char c) {
    return static_cast<char>(Cp437_Lower(static_cast<uint8_t>(c)));
}

// Tries each start at which the text still fits: a line of 10 and a text of 4 give starts 0 to 6.
// An empty text matches nothing.
bool Holds(std::string_view line, std::string_view text) {
    if (text.empty() || text.size() > line.size()) return false;
    for (size_t i = 0; i + text.size() <= line.size(); ++i) {
        size_t k = 0;
        while (k < text.size() && Lower(line[i + k]) == Lower(text[k])) ++k;
        if (k == text.size()) return true;
    }
    return false;
}

}  // namespace

// Begins with one open line that bytes are appended to, and each CR LF opens another. Empty input
// therefore ends as no lines at all.
std::vector<std::string> Preview_Lines(std::string_view work) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < work.size(); ++i) {
        const auto byte = static_cast<uint8_t>(work[i]);
        if (byte == 26) break;  // the old end-of-file mark
        if (byte == '\r' && i + 1 < work.size() && work[i + 1] == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (byte == '~') continue;
        // Control bytes fail this test, so a CR or LF standing alone vanishes without breaking the
        // line.
        const bool kept = (byte >= ' ' && byte <= '}') || Cp437_Is_Letter(byte);
        if (kept && lines.back().size() < static_cast<size_t>(Screen_Cols))
            lines.back().push_back(work[i]);
    }
    // A closing CR LF leaves an empty line open; "AB" and CR LF give one line, not two. Only one
    // is removed, so blank lines before it stay.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

// The charts must come in ascending offset order, with no offset past the end of work, since each
// piece of text runs from the previous offset to the next.
std::vector<std::string> Preview_Lines_With_Charts(std::string_view work,
                                                   std::span<const Placed_Chart> charts) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (const Placed_Chart& placed : charts) {
        for (std::string& line : Preview_Lines(work.substr(from, placed.offset - from)))
            lines.push_back(std::move(line));
        // Set apart from the table by an empty line.
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        for (std::string& line : Text_Chart(placed.chart)) lines.push_back(std::move(line));
        lines.emplace_back();
        from = placed.offset;
    }
    for (std::string& line : Preview_Lines(work.substr(from))) lines.push_back(std::move(line));
    return lines;
}

// The recorder keeps both the bytes and the marks made while composing, and the charts are placed
// from the two together.
std::vector<std::string> Compose_Preview_Lines(const Case_Record& c) {
    Mark_Recorder out;
    Compose_Report(c, out);
    return Preview_Lines_With_Charts(out.Bytes(), Place_Charts(c, out.Bytes(), out.Marks()));
}

Report_Viewer::Report_Viewer(std::vector<std::string> lines) : lines_(std::move(lines)) {}

// Callers may pass any row, as it is clamped here: 100 lines allow tops 0 to 76, and a report
// shorter than the screen stays at 0.
void Report_Viewer::Scroll_To(int top) {
    const int last_top = std::max(0, Line_Count() - Text_Rows);
    top_ = std::clamp(top, 0, last_top);
}

// Starts after the last find, or at the top row for a new search, and wraps round. With 10 lines
// and a find at index 9, start is 10 and the first line tried is 0. The found line itself is tried
// last, so a sole match is found again.
void Report_Viewer::Find_Next() {
    not_found_ = false;
    const int count = Line_Count();
    const int start = found_ ? *found_ + 1 : top_;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (Holds(lines_[static_cast<size_t>(i)], search_)) {
            found_ = i;
            // A match already on screen leaves the scroll position alone.
            if (i < top_ || i >= top_ + Text_Rows) Scroll_To(i);
            return;
        }
    }
    not_found_ = true;
    Error_Beep();
}

Report_Viewer::Step Report_Viewer::Handle_Key(Key key) {
    if (search_box_) {
        const Line_Editor::Step step = search_box_->Handle_Key(key);
        if (step == Line_Editor::Step::Accepted && !search_box_->Text().empty()) {
            search_ = search_box_->Text();
            // Forgetting the old find makes a new text search from the top row shown.
            found_.reset();
            Find_Next();
        }
        // Accepting an empty text just closes the box, and the earlier search text stays ready for
        // "n".
        if (step == Line_Editor::Step::Accepted || step == Line_Editor::Step::Cancelled)
            search_box_.reset();
        return step_;
    }
    not_found_ = false;
    if (key == keys::Esc || key == keys::F10 || key == keys::Right_Button) {
        step_ = Step::Done;
    } else if (key == keys::Up) {
        Scroll_To(top_ - 1);
    } else if (key == keys::Down) {
        Scroll_To(top_ + 1);
    } else if (key == keys::PgUp) {
        Scroll_To(top_ - Text_Rows);
    } else if (key == keys::PgDn) {
        Scroll_To(top_ + Text_Rows);
    } else if (key == keys::Home) {
        Scroll_To(0);
    } else if (key == keys::End) {
        // Deliberately past the last top; the clamp brings it back to the final full screen.
        Scroll_To(Line_Count());
    } else if (key == keys::Mouse_Up) {
        Scroll_To(top_ - Wheel_Lines);
    } else if (key == keys::Mouse_Down) {
        Scroll_To(top_ + Wheel_Lines);
    } else if (key == Plain_Key('/')) {
        search_box_.emplace(Search_Rules, std::string(), Search_Width);
    } else if (key == Plain_Key('n') || key == Plain_Key('N')) {
        if (search_.empty())
            Error_Beep();
        else
            Find_Next();
    }
    return step_;
}

std::string Report_Viewer::Status_Text() const {
    if (search_box_) return std::string(Search_Prompt) + search_box_->Text();
    std::string text = " Lines ";
    if (lines_.empty()) {
        text += "0 of 0";
    } else {
        const int last = std::min(Line_Count(), top_ + Text_Rows);
        text += std::to_string(top_ + 1) + "-" + std::to_string(last) + " of " +
                std::to_string(Line_Count());
    }
    if (not_found_) {
        text += "   Not found: " + search_;
        return text;
    }
    // Pads a short position so the key help starts in column 25; taking the larger size keeps a
    // longer position from being cut.
    text.resize(std::max<size_t>(text.size(), 24), ' ');
    text += "<Arrows> <PgUp/PgDn> <Home/End> / Find n Next <Esc/F10>";
    return text;
}

void Report_Viewer::Draw() const {
    for (int row = 0; row < Text_Rows; ++row) {
        const int y = row + 1;
        const int i = top_ + row;
        const bool found = found_ && *found_ == i;
        const Colour_Pair colours = found ? Found_Colours : Text_Colours;
        // Clearing the whole row first removes what a longer line left there and carries the found
        // colour across the full width.
        Fill_Area(1, y, Screen_Cols, y, colours.fg, colours.bg, ' ');
        if (i < Line_Count())
            Write_At(1, y, colours.fg, colours.bg, lines_[static_cast<size_t>(i)]);
    }
    const int bottom = Text_Rows + 1;
    Fill_Area(1, bottom, Screen_Cols, bottom, Status_Colours.fg, Status_Colours.bg, ' ');
    const std::string status = Status_Text();
    Write_At(1, bottom, Status_Colours.fg, Status_Colours.bg, status);
    if (search_box_) {
        // The prompt is 7 characters, so the box starts in column 8, over the typed text the
        // status line has just written.
        search_box_->Draw(static_cast<int>(Search_Prompt.size()) + 1, bottom, Search_Width,
                          Status_Colours.fg, Status_Colours.bg, ' ');
    } else {
        Cursor_Hide();
    }
}

void Preview_Report() {
    Report_Viewer viewer(Compose_Preview_Lines(The_Case()));
    while (true) {
        viewer.Draw();
        if (viewer.Handle_Key(Get_Key()) == Report_Viewer::Step::Done) break;
    }
    // Draw hides the cursor whenever no search box is open, so it has to be brought back on
    // leaving.
    Cursor_Normal();
}

}  // namespace qm
