// Services shared by the report sections: the student as the sentences
// name them, the standard-score descriptor, percentiles, the possessive of
// a name, score texts and exact half-up rounding.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "report/common/word_bands.h"

namespace qm {

// The student as the report's sentences name and place them.
struct Student {
    std::string first_name;
    Pronoun_Set pronouns;
    int age_years = 0;
};

// The student of an identification: exactly "F" in the sex field gives the
// female pronouns, anything else the male ones.
Student Student_Of(const Identification& id);

// The descriptive phrase of a standard score 1..160; "*" for 0, a score
// that was not entered.
std::string_view Describe_Standard_Score(int score);
// Its bands, highest first.
std::span<const Score_Band<std::string_view>> Standard_Descriptor_Bands();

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
// The possessive of the student's first name.
std::string First_Name_Possessive(const Student& student);

// A grade or percentile text typed as exactly "0" becomes "*": in the
// report, and in the case when its report is written
// (Record_Written_Report).
template <typename Texts>
void Star_Zero_Texts(Texts& texts) {
    for (std::string& t : texts)
        if (t == "0") t = "*";
}
// A copy of a score set with its "0" texts starred.
template <typename Scores>
Scores Starred(Scores scores) {
    Star_Zero_Texts(scores.texts);
    return scores;
}

// A score in a report table: its digits, "*" for 0 (not given).
std::string Score_Text(long score);

// numerator / denominator rounded to the nearest whole number, halves
// rounded up (toward plus infinity); the denominator must not be 0.
long Round_Half_Up(long numerator, long denominator);

}  // namespace qm
