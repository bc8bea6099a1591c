#include "report/chart.h"

#include <algorithm>

#include "definitions/catalogue.h"
#include "report/defined/defined_tests.h"
#include "report/defined/metric_scores.h"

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

// The word of the chart's band that holds the score (the end band for a
// score beyond the axis).
std::string_view Band_Word(const Chart& chart, int score) {
    if (chart.bands.empty()) return Descriptor_Of(chart.metric, score);
    for (const Chart_Band& b : chart.bands)
        if (score <= b.high) return b.word;
    return chart.bands.back().word;
}

std::string Chart_Description(const Chart& chart) {
    std::string text = chart.title + ":";
    for (size_t i = 0; i < chart.markers.size(); ++i) {
        const Chart_Marker& m = chart.markers[i];
        text += (i == 0 ? " " : "; ") + m.label + " " + std::to_string(m.score) + " (" +
                std::string(Band_Word(chart, m.score));
        if (m.range)
            text += ", band of error " + std::to_string(m.range->first) + " to " +
                    std::to_string(m.range->second);
        text += ")";
    }
    return text;
}

namespace {

// The chart metric of a defined score; none for those the charts do not
// draw (percentile ranks, the adaptive subdomains' scale).
std::optional<Metric> Chart_Metric(Score_Metric metric) {
    switch (metric) {
        case Score_Metric::Standard: return Metric::Standard;
        case Score_Metric::Scaled: return Metric::Scaled;
        case Score_Metric::T: return Metric::T;
        default: return std::nullopt;
    }
}

// The chart of a defined test's group: its scores of the metric of the
// first one entered that the charts draw, on that metric's axis, the bands
// the words the report gives those scores (the group's own bands, or the
// report's at the equivalent standard score).
std::optional<Chart> Defined_Chart(const Test_Definition& d, const Score_Group& g,
                                   const Defined_Test_Scores& t) {
    std::optional<Score_Metric> metric;
    Chart chart;
    chart.title = d.name + " " + g.name;
    for (const Defined_Score& s : g.scores) {
        const Defined_Value* v = t.Value_Of(s.key);
        if (!v || v->score == 0 || !Chart_Metric(s.metric)) continue;
        if (!metric) metric = s.metric;
        if (s.metric != *metric) continue;
        Chart_Marker m{s.name, v->score, s.composite, std::nullopt};
        if (v->low != 0 && v->high != 0)
            m.range = {std::min(v->low, v->high), std::max(v->low, v->high)};
        chart.markers.push_back(std::move(m));
    }
    if (!metric) return std::nullopt;
    chart.metric = *Chart_Metric(*metric);
    chart.axis = Axis_Of(chart.metric);
    for (Chart_Marker& m : chart.markers)
        if (m.range)
            m.range = {Clamped(chart.axis, m.range->first), Clamped(chart.axis, m.range->second)};
    for (int score = chart.axis.low; score <= chart.axis.high; ++score) {
        const std::string_view word = Metric_Descriptor(*metric, score, g.bands);
        if (!chart.bands.empty() && chart.bands.back().word == word)
            chart.bands.back().high = score;
        else
            chart.bands.push_back({score, score, std::string(word)});
    }
    return chart;
}

}  // namespace

std::vector<Table_Chart> Table_Charts(const Case_Record& c) {
    std::vector<Table_Chart> charts;
    for (const Score_Table* t : Tables_Given(c))
        charts.push_back({std::string(t->anchor), Chart_Of(*t, c), {}});
    // The catalogue is read only for a case that holds defined tests.
    if (c.defined_tests.empty()) return charts;
    for (const Defined_Test_Scores& t : c.defined_tests) {
        const Test_Definition* d = The_Catalogue().Find(t.test, t.edition);
        if (!t.given || !d) continue;
        for (const Score_Group& g : d->groups)
            charts.push_back({Group_Table_Anchor(g), Defined_Chart(*d, g, t), d->name + ":~"});
    }
    return charts;
}

std::vector<Placed_Chart> Place_Charts(std::span<const Table_Chart> charts, std::string_view work,
                                       std::span<const Block_Mark> marks) {
    std::vector<Placed_Chart> placed;
    size_t from = 0;
    for (const Table_Chart& t : charts) {
        size_t search = from;
        if (!t.section.empty()) {
            search = work.find(t.section);
            if (search == std::string_view::npos) continue;
        }
        const size_t at = work.find(t.anchor, search);
        if (at == std::string_view::npos) continue;
        const size_t end = Table_End(work, marks, at);
        if (t.section.empty()) from = end;
        if (t.chart) placed.push_back({end, *t.chart});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed_Chart& a, const Placed_Chart& b) { return a.offset < b.offset; });
    return placed;
}

std::vector<Placed_Chart> Place_Charts(const Case_Record& c, std::string_view work,
                                       std::span<const Block_Mark> marks) {
    return Place_Charts(Table_Charts(c), work, marks);
}

}  // namespace qm
