// Score profile charts: the scores of one score table on one axis, the
// report's descriptor bands of the table's metric shaded and labelled
// behind them, each score a labelled marker and a composite's band of
// error, where the report states one, a bar.  A score not entered is not
// drawn; a table with none entered has no chart.
//
// The model is data only; renderers draw it: the text chart of the
// preview (report/text_chart.h) and the vector and image drawings of the
// documents.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "report/common/score_tables.h"
#include "text/text_output.h"

namespace qm {

struct Chart_Band {
    int low, high;  // scores, both included, within the axis
    std::string word;
    bool operator==(const Chart_Band&) const = default;
};

struct Chart_Marker {
    std::string label;
    int score;
    bool composite;
    // The band of error as a bar: lowest and highest score, within the axis.
    std::optional<std::pair<int, int>> range;
    bool operator==(const Chart_Marker&) const = default;
};

struct Chart {
    std::string title;  // "WISC-III IQ Scores"
    Metric metric;
    Metric_Axis axis;
    std::vector<Chart_Band> bands;      // low to high, covering the axis
    std::vector<Chart_Marker> markers;  // in the table's order
    bool operator==(const Chart&) const = default;
};

// The chart of a table, nothing when none of its scores was entered.
std::optional<Chart> Chart_Of(const Score_Table& table, const Case_Record& c);

// The chart in words, for a drawing's alternative text: "WISC-III IQ
// Scores: Verbal IQ 104 (average); Full Scale IQ 98 (average, band of error
// 93 to 103)".
std::string Chart_Description(const Chart& chart);

// A chart and where it goes in the composed report: the byte offset of
// the start of the line after its table.
struct Placed_Chart {
    size_t offset;
    Chart chart;
};

// Each table of the tests given, in report order, with its chart (none
// when no score of it was entered) and the anchor text that finds it in
// the report: what placing the charts needs of the case.  The score
// tables come first, each found after the one before; then the group
// tables of the tests defined by files, each found after its section's
// heading line wherever that stands.
struct Table_Chart {
    std::string anchor;
    std::optional<Chart> chart;
    std::string section;  // a defined test's heading line; empty: in turn
};
std::vector<Table_Chart> Table_Charts(const Case_Record& c);

// Where each chart goes in a composed report (the work file's bytes and
// its marked blocks): after the marked block that holds its table's
// anchor line, or when no block holds it, after the first empty line that
// follows the anchor.  A table whose anchor is not found gets no place.
std::vector<Placed_Chart> Place_Charts(std::span<const Table_Chart> charts, std::string_view work,
                                       std::span<const Block_Mark> marks);
// The same for the charts of the case.
std::vector<Placed_Chart> Place_Charts(const Case_Record& c, std::string_view work,
                                       std::span<const Block_Mark> marks);

}  // namespace qm
