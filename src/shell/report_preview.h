// FILES / Preview Report: the report of the case composed in memory and
// shown in its ASCII form over the whole screen, to scroll through and
// search; nothing is written to disk.  Report_Viewer is the component (its
// own state, key handler and draw step); Preview_Report runs it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "report/chart.h"
#include "terminal/keys.h"
#include "terminal/line_editor.h"

namespace qm {

// The lines of the ASCII form of a composed report, in the screen's
// character set: "~" dropped, the bytes the form drops dropped, cut at the
// screen's width.
std::vector<std::string> Preview_Lines(std::string_view work);

// The preview lines of a composed report with the text chart of each
// score table under its table (report/text_chart.h).  The charts are the
// preview's own: the report files never hold them.
std::vector<std::string> Preview_Lines_With_Charts(std::string_view work,
                                                   std::span<const Placed_Chart> charts);

// The preview lines of the case's report, with its charts; the case is
// only read.
std::vector<std::string> Compose_Preview_Lines(const Case_Record& c);

class Report_Viewer {
  public:
    enum class Step { Going, Done };

    // The rows the text fills; the bottom row holds the line position or
    // the search prompt.
    static constexpr int Text_Rows = 24;

    explicit Report_Viewer(std::vector<std::string> lines);

    // Arrows, PgUp/PgDn, Home/End and the wheel scroll; "/" asks for a
    // text and moves to the next line holding it (letters in either case),
    // "n" moves to the next one after; Esc, F10 and the right button end.
    Step Handle_Key(Key key);
    void Draw() const;

    // The line shown on the first row, from 1.
    int Top() const { return top_ + 1; }
    // The line the last search found, from 1.
    std::optional<int> Found() const {
        return found_ ? std::optional<int>(*found_ + 1) : std::nullopt;
    }
    bool Prompting() const { return search_box_.has_value(); }
    const std::string& Search_Text() const { return search_; }
    int Line_Count() const { return static_cast<int>(lines_.size()); }
    // The bottom row's text as Draw writes it.
    std::string Status_Text() const;

  private:
    void Scroll_To(int top);
    void Find_Next();

    std::vector<std::string> lines_;
    int top_ = 0;
    std::optional<int> found_;
    std::optional<Line_Editor> search_box_;  // the search text being typed
    std::string search_;  // the last text searched for
    bool not_found_ = false;
    Step step_ = Step::Going;
};

// Composes the report and runs the viewer until Esc or F10.
void Preview_Report();

}  // namespace qm
