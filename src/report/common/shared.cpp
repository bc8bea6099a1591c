#include "report/common/shared.h"

#include <array>

#include "case/case_record.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

constexpr std::array<Score_Band<std::string_view>, 7> Standard_Score_Bands = {{
    {130, "upper extreme"},
    {120, "well above average"},
    {110, "above average"},
    {90, "average"},
    {80, "below average"},
    {70, "well below average"},
    {Lowest_Score, "lower extreme"},
}};

// 100 * Phi((x - 100) / 15) rounded to the nearest whole number, for the
// standard scores x = 62..138; below 62 the percentile is under 0.5, above
// 138 it is 99.5 or more.  No value lies within 0.006 of a half, so the
// rounding is exact.
constexpr int First_Tabled_Score = 62;
constexpr std::array<int, 77> Percentiles = {
    1,  1,  1,  1,  1,  1,  2,  2,  2,  3,  3,  4,  4,  5,  5,  6,  7,  8,  9,  10,
    12, 13, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 37, 39, 42, 45, 47, 50, 53,
    55, 58, 61, 63, 66, 68, 70, 73, 75, 77, 79, 81, 82, 84, 86, 87, 88, 90, 91, 92,
    93, 94, 95, 95, 96, 96, 97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99,
};
constexpr int Last_Tabled_Score = First_Tabled_Score + static_cast<int>(Percentiles.size()) - 1;

}  // namespace

Student Student_Of(const Identification& id) {
    return {id.first_name, Pronouns_Of(id.sex == "F"), id.age_years};
}

std::string_view Describe_Standard_Score(int score) {
    // A score that was not entered is never described as a result.
    if (score == 0) return "*";
    return Words_Of_Band<std::string_view>(Standard_Score_Bands, score);
}

std::span<const Score_Band<std::string_view>> Standard_Descriptor_Bands() {
    return Standard_Score_Bands;
}

std::string Percentile_Text(int standard_score) {
    if (standard_score < 40 || standard_score > 180) return "N/A";
    if (standard_score < First_Tabled_Score) return "<1";
    if (standard_score > Last_Tabled_Score) return ">99";
    return std::to_string(Percentiles[static_cast<size_t>(standard_score - First_Tabled_Score)]);
}

int Standard_Score_Of_T(int t_score) {
    // (t - 50) * 1.5 + 100 in tenths; C++ division truncates toward zero.
    return ((t_score - 50) * 15 + 1000) / 10;
}

std::string T_Score_Percentile_Text(int t_score) {
    return Percentile_Text(Standard_Score_Of_T(t_score));
}

std::string Possessive(std::string_view name) {
    std::string text(name);
    const bool ends_in_s = !name.empty() && (name.back() == 's' || name.back() == 'S');
    text += ends_in_s ? "'" : "'s";
    return text;
}

std::string First_Name_Possessive(const Student& student) {
    return Possessive(student.first_name);
}

std::string Score_Text(long score) {
    return score == 0 ? "*" : std::to_string(score);
}

long Round_Half_Up(long numerator, long denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // floor((2n + d) / 2d), with floor division for negative values.
    const long twice = 2 * numerator + denominator;
    const long divisor = 2 * denominator;
    long quotient = twice / divisor;
    if (twice % divisor != 0 && twice < 0) --quotient;
    return quotient;
}

}  // namespace qm
