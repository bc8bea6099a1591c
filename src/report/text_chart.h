// The text chart of a score table: characters only, at most 80 columns,
// for the report preview.
//
//   WISC-III IQ Scores (mean 100, SD 15)
//                           55    70    85   100   115   130   145
//                        le  |wba |ba  | average  |aa  |waa |  ue
//   Verbal IQ           86 ...........    ..*....     ....
//   Full Scale IQ       98 ...........    [==*=]      ....
//   le = lower extreme, wba = well below average, ...
//
// The bands alternate between blanks and dots behind the scores; each
// score is a "*" at its place, a band of error a bar of "=" between "["
// and "]".
#pragma once

#include <string>
#include <vector>

#include "report/chart.h"

namespace qm {

// Columns of the text chart.
constexpr int Text_Chart_Label_Width = 20;
constexpr int Text_Chart_Track = 55;  // after the label and a score of 4
constexpr int Text_Chart_Width = Text_Chart_Label_Width + 4 + 1 + Text_Chart_Track;

// The column of a score on the track, 0 .. Text_Chart_Track - 1.
int Text_Chart_Column(const Metric_Axis& axis, int score);

// The chart's lines, none longer than Text_Chart_Width.
std::vector<std::string> Text_Chart(const Chart& chart);

}  // namespace qm
