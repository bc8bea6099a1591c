/*
 * Follows scores from a case record to a drawn chart. A score table found by its title goes with
 * the record into Chart_Of, which gives a title, a metric and one marker for each score entered;
 * the metric alone decides the axis and the descriptor bands. Text_Chart turns such a chart into
 * plain text lines, and Place_Charts finds the byte offsets in a composed report where charts
 * belong. Most tests build a small record of their own, while the golden test runs complete saved
 * cases through Compose_Report first.
 */
#include "report/chart.h"

#include <gtest/gtest.h>

#include "report/compose.h"
#include "report/text_chart.h"
#include "storage/case_file.h"
#include "support/golden_charts.h"

namespace qm {
namespace {

// Searches by the exact title and throws when none matches, so a retitled table stops the test
// with the title in the message. There is no empty table to return by reference.
const Score_Table& Table_Titled(std::string_view title) {
    for (const Score_Table& t : Score_Tables())
        if (t.title == title) return t;
    throw std::runtime_error("no table " + std::string(title));
}

TEST(Chart, ScoresNotEnteredAreNotDrawnAndATableWithNoneHasNoChart) {
    Case_Record c;
    const Score_Table& iq = Table_Titled("WISC-III IQ Scores");
    EXPECT_EQ(Chart_Of(iq, c), std::nullopt);
    // Verbal and Full Scale leave a hole in the middle of the table. The markers must close up to
    // two entries in table order, with no placeholder for Performance.
    c.wisc3.iq[Wechsler_IQ::Verbal] = 104;
    c.wisc3.iq[Wechsler_IQ::Full_Scale] = 98;  // Performance IQ not entered
    const std::optional<Chart> chart = Chart_Of(iq, c);
    // This has to be an ASSERT, because the lines after it dereference the optional.
    ASSERT_TRUE(chart.has_value());
    EXPECT_EQ(chart->title, "WISC-III IQ Scores");
    EXPECT_EQ(chart->metric, Metric::Standard);
    // The Full Scale IQ carries the report's estimated range, 5 either side.
    EXPECT_EQ(chart->markers, (std::vector<Chart_Marker>{
                                  {"Verbal IQ", 104, true, std::nullopt},
                                  {"Full Scale IQ", 98, true, std::pair{93, 103}},
                              }));
    // The same data in words, a drawing's alternative text.
    EXPECT_EQ(Chart_Description(*chart),
              "WISC-III IQ Scores: Verbal IQ 104 (average); Full Scale IQ 98 (average, band of "
              "error 93 to 103)");
}

// Walks the bands of each metric from the bottom of its axis to the top, then pins single scores
// on both sides of a band edge.
TEST(Chart, TheBandsAreTheReportsDescriptorsOfTheMetricAcrossTheAxis) {
    struct Case {
        Metric metric;
        int low, high;
        std::vector<std::string> words;
    };
    // The words stand from the lowest band to the highest, since they are compared in order; low
    // and high are the ends of the axis, both included.
    const Case cases[] = {
        {Metric::Standard, 40, 160,
         {"lower extreme", "well below average", "below average", "average", "above average",
          "well above average", "upper extreme"}},
        {Metric::Scaled, 1, 20,
         {"Very Poor", "Poor", "Below Average", "Average", "Above Average", "Superior",
          "Very Superior"}},
        {Metric::T, 20, 100, {"normal", "borderline", "clinical"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.words.front());
        const Metric_Axis axis = Axis_Of(k.metric);
        EXPECT_EQ(axis.low, k.low);
        EXPECT_EQ(axis.high, k.high);
        std::vector<std::string> words;
        // The score at which the coming band has to begin. The lowest band may reach below the
        // axis, so its start is raised to axis.low before comparing.
        int next = axis.low;
        for (const Descriptor_Band& b : Bands_Of(k.metric)) {
            words.emplace_back(b.word);
            // Each band starts where the one below ends: no gap, no overlap.
            EXPECT_EQ(std::max(b.low, axis.low), next) << b.word;
            // Band ends are inclusive: a band that ends at 89 must be followed by one that starts
            // at 90.
            next = b.high + 1;
        }
        // The top band may run past the axis but must cover its last score, so for Standard the
        // next start is at least 161.
        EXPECT_GE(next, axis.high + 1);
        EXPECT_EQ(words, k.words);
    }
    // Band edges as the report words them.
    EXPECT_EQ(Descriptor_Of(Metric::Standard, 89), "below average");
    EXPECT_EQ(Descriptor_Of(Metric::Standard, 90), "average");
    EXPECT_EQ(Descriptor_Of(Metric::Scaled, 7), "Below Average");
    EXPECT_EQ(Descriptor_Of(Metric::Scaled, 8), "Average");
    // For T the words go from normal to clinical as the score rises, so here a higher score is the
    // less favourable one, unlike the other two metrics.
    EXPECT_EQ(Descriptor_Of(Metric::T, 66), "normal");
    EXPECT_EQ(Descriptor_Of(Metric::T, 67), "borderline");
}

TEST(Chart, TheGoldenCasesHaveOneChartPerEligibleTableInReportOrder) {
    for (const test::Golden_Charts& k : test::Golden_Chart_Titles()) {
        SCOPED_TRACE(k.name);
        const Case_Record c = test::Golden_Case_Record(k.name);
        // Keeps the report's bytes and the marks made while composing. Both must come from the
        // same run, because the offsets of the placed charts are checked against these bytes.
        Mark_Recorder out;
        Compose_Report(c, out);
        const std::vector<Placed_Chart> placed = Place_Charts(c, out.Bytes(), out.Marks());
        std::vector<std::string> titles;
        // Starting from 0 with a strict comparison means that two charts cannot share an offset
        // and that the first cannot stand at the very beginning, where no line end precedes it.
        size_t last = 0;
        for (const Placed_Chart& p : placed) {
            titles.push_back(p.chart.title);
            // In order, each at the start of a line.
            EXPECT_GT(p.offset, last);
            last = p.offset;
            EXPECT_EQ(out.Bytes().substr(p.offset - 2, 2), "\r\n");
        }
        // Comparing the whole list catches a missing, an extra and a misplaced chart alike.
        EXPECT_EQ(titles, k.titles);
    }
}

// Uses the two ends and the middle of the 40 to 160 axis, whose columns can be told without
// repeating the scaling formula.
TEST(Text_Chart, EveryScoreAMarkerAtItsColumnWithinEightyColumns) {
    Case_Record c;
    c.wisc3.iq[Wechsler_IQ::Verbal] = 40;  // the axis's ends
    c.wisc3.iq[Wechsler_IQ::Performance] = 160;
    c.wisc3.iq[Wechsler_IQ::Full_Scale] = 100;
    const Chart chart = *Chart_Of(Table_Titled("WISC-III IQ Scores"), c);
    const std::vector<std::string> lines = Text_Chart(chart);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(lines[0], "WISC-III IQ Scores (mean 100, SD 15)");
    // Index in a line where the track begins: the label's width and then five characters for the
    // score.
    const int track = Text_Chart_Label_Width + 5;
    EXPECT_EQ(Text_Chart_Column(chart.axis, 40), 0);
    EXPECT_EQ(Text_Chart_Column(chart.axis, 160), Text_Chart_Track - 1);
    // 100 lies halfway, (100 - 40) / (160 - 40) = 1/2, and so does its column on a track numbered
    // from 0 to Text_Chart_Track - 1.
    EXPECT_EQ(Text_Chart_Column(chart.axis, 100), (Text_Chart_Track - 1) / 2);
    // One line per score: label, score, track with its marker.
    const auto row = [&](std::string_view label) {
        for (const std::string& l : lines)
            if (l.starts_with(label)) return l;
        return std::string();
    };
    EXPECT_EQ(row("Verbal IQ").substr(0, 25), "Verbal IQ             40 ");
    EXPECT_EQ(row("Verbal IQ")[track], '*');
    EXPECT_EQ(row("Performance IQ")[track + Text_Chart_Track - 1], '*');
    const std::string full = row("Full Scale IQ");
    const int mean = track + (Text_Chart_Track - 1) / 2;
    EXPECT_EQ(full[mean], '*');
    // The band of error 95..105 as a bar around it.
    EXPECT_EQ(full[track + Text_Chart_Column(chart.axis, 95)], '[');
    EXPECT_EQ(full[track + Text_Chart_Column(chart.axis, 105)], ']');
    // The marker is drawn over the bar, so the star keeps the middle column and the bar shows from
    // the column next to it.
    EXPECT_EQ(full[mean - 1], '=');
    // The scale's ends, and the legend of the bar and the shortened words.
    EXPECT_TRUE(lines[1].ends_with("160"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[===] band of error, wba = well below average, "
                                                    "ba = below average,"),
              lines.end());
}

TEST(Text_Chart, AScoreNotEnteredHasNoLine) {
    Case_Record c;
    c.kbit.scores[KBIT_Score::Matrices] = 85;
    const std::vector<std::string> lines = Text_Chart(*Chart_Of(Table_Titled("KBIT Standard Scores"), c));
    // Rows are counted by their star, which works only as long as the title, scale and legend
    // lines contain none.
    int rows = 0;
    for (const std::string& l : lines) rows += l.find('*') != std::string::npos;
    EXPECT_EQ(rows, 1);
    // The blanks after the label belong to the search, so a longer label that merely begins with
    // this word would not count.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Matrices  "); }));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("Vocabulary"); }));
}

}  // namespace
}  // namespace qm
