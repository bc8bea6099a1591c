#include "report/chart.h"

#include <algorithm>

namespace qm {

namespace {

int Clamped(const Metric_Axis& axis, int score) {
    return std::clamp(score, axis.low, axis.high);
}

// The start of the line after the one that holds offset.
size_t Next_Line(std::string_view work, size_t offset) {
    const size_t end = work.find("\r\n", offset);
    return end == std::string_view::npos ? work.size() : end + 2;
}

// Where a table that holds the anchor at offset ends.
size_t Table_End(std::string_view work, std::span<const Block_Mark> marks, size_t offset) {
    for (const Block_Mark& m : marks)
        if (m.begin <= offset && offset < m.end) return m.end;
    // No block: the table runs to its first empty line (a hard break alone).
    for (size_t line = Next_Line(work, offset); line < work.size(); line = Next_Line(work, line)) {
        const std::string_view rest = work.substr(line);
        if (rest.starts_with("\r\n") || rest.starts_with("~\r\n")) return Next_Line(work, line);
    }
    return work.size();
}

}  // namespace

std::optional<Chart> Chart_Of(const Score_Table& table, const Case_Record& c) {
    Chart chart;
    chart.title = std::string(table.title);
    chart.metric = table.metric;
    chart.axis = Axis_Of(table.metric);
    for (const Descriptor_Band& b : Bands_Of(table.metric)) {
        const int low = std::max(b.low, chart.axis.low), high = std::min(b.high, chart.axis.high);
        if (low <= high) chart.bands.push_back({low, high, std::string(b.word)});
    }
    for (const Table_Score& s : table.scores) {
        const int score = s.score(c);
        if (score == 0) continue;
        Chart_Marker m{std::string(s.label), score, s.composite, std::nullopt};
        if (s.band != 0)
            m.range = {Clamped(chart.axis, score - s.band), Clamped(chart.axis, score + s.band)};
        chart.markers.push_back(std::move(m));
    }
    if (chart.markers.empty()) return std::nullopt;
    return chart;
}

std::string Chart_Description(const Chart& chart) {
    std::string text = chart.title + ":";
    for (size_t i = 0; i < chart.markers.size(); ++i) {
        const Chart_Marker& m = chart.markers[i];
        text += (i == 0 ? " " : "; ") + m.label + " " + std::to_string(m.score) + " (" +
                std::string(Descriptor_Of(chart.metric, m.score));
        if (m.range)
            text += ", band of error " + std::to_string(m.range->first) + " to " +
                    std::to_string(m.range->second);
        text += ")";
    }
    return text;
}

std::vector<Chart> Charts_Of(const Case_Record& c) {
    std::vector<Chart> charts;
    for (const Score_Table* t : Tables_Given(c))
        if (std::optional<Chart> chart = Chart_Of(*t, c)) charts.push_back(std::move(*chart));
    return charts;
}

std::vector<Placed_Chart> Place_Charts(const Case_Record& c, std::string_view work,
                                       std::span<const Block_Mark> marks) {
    std::vector<Placed_Chart> placed;
    size_t from = 0;
    for (const Score_Table* t : Tables_Given(c)) {
        const size_t at = work.find(t->anchor, from);
        if (at == std::string_view::npos) continue;
        const size_t end = Table_End(work, marks, at);
        from = end;
        if (std::optional<Chart> chart = Chart_Of(*t, c)) placed.push_back({end, std::move(*chart)});
    }
    return placed;
}

}  // namespace qm
