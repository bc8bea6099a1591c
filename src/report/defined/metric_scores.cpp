#include "report/defined/metric_scores.h"

#include <cmath>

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

}  // namespace

double Percentile_Of(Metric metric, int score) {
    if (metric == Metric::Percentile) return score;
    const Metric_Scale scale = Scale_Of(metric);
    const double z = static_cast<double>(score - scale.mean) / scale.deviation;
    return 50.0 * std::erfc(-z / std::sqrt(2.0));
}

std::string Metric_Percentile_Text(Metric metric, int score) {
    if (score == 0) return "*";
    if (metric == Metric::Percentile) return std::to_string(score);
    const double p = Percentile_Of(metric, score);
    if (p < 0.5) return "<1";
    if (p >= 99.5) return ">99";
    // No whole score of these metrics lies within 1e-6 of a half (the
    // tests check every one), so rounding the double is exact.
    return std::to_string(static_cast<int>(std::floor(p + 0.5)));
}

std::string_view Metric_Descriptor(Metric metric, int score, std::span<const Defined_Band> own) {
    if (score == 0) return "*";
    if (!own.empty()) {
        for (const Defined_Band& band : own)
            if (score >= band.low) return band.word;
        return own.back().word;
    }
    if (metric == Metric::Percentile) {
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
