// Percentiles and descriptors of a score in any metric a test definition
// may use.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "definitions/test_definition.h"

namespace qm {

// The percentile of a score from the normal curve as a report writes it:
// the whole number nearest to 100 Phi(z), "<1" below 0.5, ">99" from 99.5;
// a percentile rank as it stands; "*" for 0 (not entered).
std::string Metric_Percentile_Text(Score_Metric metric, int score);

// The descriptor of a score: the band of the group's own bands that holds
// it when it has bands; otherwise the report's standard-score bands at the
// equivalent standard score (100 + 15 z), and for a percentile rank the
// band whose percentiles hold it.  "*" for 0 (not entered).
std::string_view Metric_Descriptor(Score_Metric metric, int score,
                                   std::span<const Defined_Band> own_bands = {});

}  // namespace qm
