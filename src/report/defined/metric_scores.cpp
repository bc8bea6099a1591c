#include "report/defined/metric_scores.h"

#include <array>

#include "report/common/shared.h"

namespace qm {

namespace {

// A percentile rank's band: the ranks that lie within a standard-score
// band's percentiles (70 is at 2.3, 80 at 9.1, 90 at 25.2, 110 at 74.8,
// 120 at 90.9, 130 at 97.7), named by a standard score of that band.
struct Rank_Band {
    int lowest_rank;
    int standard_score;
};
constexpr Rank_Band Rank_Bands[] = {
    {98, 130}, {91, 120}, {75, 110}, {26, 90}, {10, 80}, {3, 70}, {1, 69},
};

// 100 * Phi((T - 50) / 10) rounded to the nearest whole number, for the T
// scores 25..75; below 25 the percentile is under 0.5, above 75 it is 99.5
// or more.  No value lies within 0.006 of a half, so the rounding is exact.
constexpr int First_Tabled_T = 25;
constexpr std::array<int, 51> T_Percentiles = {
    1,  1,  1,  1,  2,  2,  3,  4,  4,  5,  7,  8,  10, 12, 14, 16, 18,
    21, 24, 27, 31, 34, 38, 42, 46, 50, 54, 58, 62, 66, 69, 73, 76, 79,
    82, 84, 86, 88, 90, 92, 93, 95, 96, 96, 97, 98, 98, 99, 99, 99, 99,
};

}  // namespace

std::string Metric_Percentile_Text(Score_Metric metric, int score) {
    if (score == 0) return "*";
    switch (metric) {
        case Score_Metric::Percentile:
            return std::to_string(score);
        case Score_Metric::T: {
            const int at = score - First_Tabled_T;
            if (at < 0) return "<1";
            if (at >= static_cast<int>(T_Percentiles.size())) return ">99";
            return std::to_string(T_Percentiles[static_cast<size_t>(at)]);
        }
        case Score_Metric::Standard:
        case Score_Metric::Scaled:
        case Score_Metric::V_Scale:
            break;
    }
    // The equivalent standard score is whole (a point is 5 of them), and
    // the report's own table holds its percentile.
    const Metric_Scale scale = Scale_Of(metric);
    const int standard = 100 + (score - scale.mean) * 15 / scale.deviation;
    return standard < 62 ? "<1" : Percentile_Text(standard);
}

std::string_view Metric_Descriptor(Score_Metric metric, int score,
                                   std::span<const Defined_Band> own) {
    if (score == 0) return "*";
    if (!own.empty()) {
        for (const Defined_Band& band : own)
            if (score >= band.low) return band.word;
        return own.back().word;
    }
    if (metric == Score_Metric::Percentile) {
        for (const Rank_Band& band : Rank_Bands)
            if (score >= band.lowest_rank) return Describe_Standard_Score(band.standard_score);
        return Describe_Standard_Score(Rank_Bands[std::size(Rank_Bands) - 1].standard_score);
    }
    // Twice the equivalent standard score, a whole number for every metric
    // (30 / deviation is): the bands' bounds are whole, so its floor
    // falls in the same band.
    const Metric_Scale scale = Scale_Of(metric);
    const int twice = 200 + (score - scale.mean) * 30 / scale.deviation;
    const int standard = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
    return Describe_Standard_Score(standard < 1 ? 1 : standard);
}

}  // namespace qm
