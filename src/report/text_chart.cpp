/*
 * Draws a score chart as plain text lines, for output with fixed-width characters. A score becomes
 * a column through one linear mapping, which the scale numbers, band edges, error bars and score
 * marks share, so they line up below one another. The lines are built in order: title, scale, band
 * words, markers, legend. Each row between title and legend starts as blanks that are overwritten
 * in place, so what is put later covers what was there; band words and error bars collect legend
 * entries along the way.
 */
#include "report/text_chart.h"

#include <algorithm>
#include <sstream>

namespace qm {

namespace {

constexpr int Track_Start = Text_Chart_Label_Width + 4 + 1;

// The band's first column on the track.
int Band_Start(const Chart& chart, size_t band) {
    // The first band starts at column 0 whatever its low score is, so the track has no gap at its
    // left.
    return band == 0 ? 0 : Text_Chart_Column(chart.axis, chart.bands[band].low);
}
int Band_End(const Chart& chart, size_t band) {
    // Ending one column before the next band keeps the bands from overlapping; the last runs to
    // the track's end.
    return band + 1 == chart.bands.size() ? Text_Chart_Track - 1 : Band_Start(chart, band + 1) - 1;
}

// The first letters of the band's words: "well below average" is "wba".
std::string Initials(const std::string& word) {
    std::string initials;
    std::istringstream words(word);
    for (std::string w; words >> w;) initials.push_back(w.front());
    return initials;
}

std::string Blank_Line() {
    return std::string(static_cast<size_t>(Text_Chart_Width), ' ');
}

// Overwrites without lengthening the line: characters past the right end are dropped, and so are
// those at negative columns, whose index wraps to a huge value.
void Put(std::string& line, int column, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t at = static_cast<size_t>(column) + i;
        if (at < line.size()) line[at] = text[i];
    }
}

std::string Trimmed_Right(std::string line) {
    // On an all-blank line the search gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The track behind the scores: the bands alternately blank and dotted.
std::string Shaded_Track(const Chart& chart) {
    std::string track(static_cast<size_t>(Text_Chart_Track), ' ');
    for (size_t b = 0; b < chart.bands.size(); ++b)
        if (b % 2 == 0)
            for (int col = Band_Start(chart, b); col <= Band_End(chart, b); ++col)
                track[static_cast<size_t>(col)] = '.';
    return track;
}

std::string Metric_Words(const Metric_Axis& axis) {
    return " (mean " + std::to_string(axis.mean) + ", SD " + std::to_string(axis.deviation) + ")";
}

// The legend of the initials used, in lines of the chart's width.
std::vector<std::string> Legend(const std::vector<std::string>& entries) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = entries[i] + (i + 1 < entries.size() ? "," : "");
        // The extra 1 is the space between entries. An entry is never split.
        if (!line.empty() && line.size() + 1 + entry.size() > static_cast<size_t>(Text_Chart_Width)) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + entry;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

int Text_Chart_Column(const Metric_Axis& axis, int score) {
    // Scores off the axis are pinned to its end columns.
    const int s = std::clamp(score, axis.low, axis.high);
    // The axis needs high above low, since span divides. On an axis of 40 to 160, score 50 lies at
    // 4.5: (10 * 54 * 2 + 120) / 240 gives column 5.
    const int span = axis.high - axis.low;
    // Rounded to the nearest column, halves up.
    return ((s - axis.low) * (Text_Chart_Track - 1) * 2 + span) / (2 * span);
}

std::vector<std::string> Text_Chart(const Chart& chart) {
    std::vector<std::string> lines;
    lines.push_back(chart.title + Metric_Words(chart.axis));

    // The scale: the mean and each standard deviation either side.
    std::string scale = Blank_Line();
    for (int k = -6; k <= 6; ++k) {
        const int score = chart.axis.mean + k * chart.axis.deviation;
        if (score < chart.axis.low || score > chart.axis.high) continue;
        const std::string number = std::to_string(score);
        // Centred on its column, and kept within the chart at the ends.
        const int centred = Track_Start + Text_Chart_Column(chart.axis, score) -
                            static_cast<int>(number.size()) / 2;
        Put(scale, std::min(centred, Text_Chart_Width - static_cast<int>(number.size())), number);
    }
    lines.push_back(Trimmed_Right(scale));

    // The band words, or their initials where the word does not fit.
    std::string words = Blank_Line();
    std::vector<std::string> legend;
    for (size_t b = 0; b < chart.bands.size(); ++b) {
        const int start = Band_Start(chart, b), end = Band_End(chart, b);
        if (b > 0) Put(words, Track_Start + start, "|");
        // Every band but the first gives its first column to the "|": columns 10 to 15 leave room
        // for 5 characters.
        const int room = end - start + (b > 0 ? 0 : 1);
        const std::string& word = chart.bands[b].word;
        std::string shown = word;
        if (static_cast<int>(word.size()) > room) {
            shown = Initials(word);
            // Not even the initials fit: the band keeps its "|" but gets no legend entry.
            if (static_cast<int>(shown.size()) > room) continue;
            legend.push_back(shown + " = " + word);
        }
        const int first = start + (b > 0 ? 1 : 0);
        Put(words, Track_Start + first + (room - static_cast<int>(shown.size())) / 2, shown);
    }
    lines.push_back(Trimmed_Right(words));

    bool any_range = false;
    const std::string track = Shaded_Track(chart);
    for (const Chart_Marker& m : chart.markers) {
        std::string line = Blank_Line();
        // A label that would touch its score stands on a line of its own.
        const std::string score = std::to_string(m.score);
        // With 24 columns to share, a 21-character label fits beside a two-digit score but not a
        // three-digit one.
        if (m.label.size() + 1 + score.size() > static_cast<size_t>(Text_Chart_Label_Width + 4))
            lines.push_back(m.label);
        else
            Put(line, 0, m.label);
        Put(line, Text_Chart_Label_Width + 4 - static_cast<int>(score.size()), score);
        // The order matters from here: track, bar, brackets, then the "*", which stays visible
        // even on a bracket.
        Put(line, Track_Start, track);
        if (m.range) {
            any_range = true;
            const int low = Text_Chart_Column(chart.axis, m.range->first);
            const int high = Text_Chart_Column(chart.axis, m.range->second);
            for (int col = low; col <= high; ++col) Put(line, Track_Start + col, "=");
            Put(line, Track_Start + low, "[");
            Put(line, Track_Start + high, "]");
        }
        Put(line, Track_Start + Text_Chart_Column(chart.axis, m.score), "*");
        lines.push_back(Trimmed_Right(line));
    }
    if (any_range) legend.insert(legend.begin(), "[===] band of error");
    for (std::string& line : Legend(legend)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace qm
