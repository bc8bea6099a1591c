// Services shared by the report sections: the pronoun set, the
// standard-score descriptor, percentiles, the possessive of a name, score
// texts and exact half-up rounding.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qm {

// Sets the case's pronoun set from its sex field: exactly "F" gives the
// female forms, anything else the male ones.
void Choose_Pronouns();

// The descriptive phrase of a standard score 1..160; "*" for 0, a score
// that was not entered.
std::string_view Describe_Standard_Score(int score);

// A word for every score from low to high, bounds included.
struct Band_Word {
    int low, high;
    std::string_view word;
};
// The word of the first band that holds the score; otherwise when none does.
std::string_view Word_In_Bands(std::span<const Band_Word> bands, int score,
                               std::string_view otherwise);

// The percentile of a standard score (mean 100, standard deviation 15):
// "<1", "1".."99", ">99", or "N/A" outside 40..180 (0 included).
std::string Percentile_Text(int standard_score);
// The standard score of a T score (mean 50, standard deviation 10),
// truncated toward zero.
int Standard_Score_Of_T(int t_score);
// The percentile of a T score, through its standard score.
std::string T_Score_Percentile_Text(int t_score);

// "Charles'" for a name ending in s or S, "Ann's" otherwise.
std::string Possessive(std::string_view name);
// The possessive of the case's first name.
std::string First_Name_Possessive();

// A score in a report table: its digits, "*" for 0 (not given).
std::string Score_Text(long score);

// numerator / denominator rounded to the nearest whole number, halves
// rounded up (toward plus infinity); the denominator must not be 0.
long Round_Half_Up(long numerator, long denominator);

}  // namespace qm
