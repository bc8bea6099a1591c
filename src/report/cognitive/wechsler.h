// The Wechsler intelligence scales in the report: WAIS-R, WISC-R, WISC-III
// and WPPSI-R.  Each scale's score section (opening paragraph, IQ box with
// percentiles, subtest table with strength and weakness marks, average
// subtest scores) is followed by its ability paragraphs
// (report/cognitive/wechsler_abilities.h).  Scores are read by name from
// the scale's score set (case/intelligence_scores.h).
#pragma once

#include <optional>
#include <span>
#include <type_traits>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// The average of the listed subtests that were entered, rounded half up;
// nothing when none of them was entered.
template <typename Subtest>
std::optional<int> Subtest_Average(const Score_List<Subtest>& scores,
                                   std::type_identity_t<std::span<const Subtest>> group) {
    long sum = 0, count = 0;
    for (Subtest s : group) {
        if (scores[s] == 0) continue;
        sum += scores[s];
        ++count;
    }
    if (count == 0) return std::nullopt;
    return static_cast<int>(Round_Half_Up(sum, count));
}

// "+" for a relative strength (3 or more above the group's average), "-"
// for a relative weakness (3 or more below), a space otherwise and for a
// subtest that was not entered (score 0).
char Subtest_Mark(int score, int average);

// The score sections.
void Write_WAIS_R_Scores(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WISC_R_Scores(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_III_Scores(Text_Output& out, const Student& student, const WISC_III_Scores& scores);
void Write_WPPSI_R_Scores(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores);

// Everything a scale brings to the report, in report order: its score
// section, then its ability paragraphs.
//   WAIS-R, WISC-R: attention sentence, verbal, perceptual and speed
//   paragraphs.
//   WISC-III: Verbal Comprehension, Perceptual Organization, Processing
//   Speed, Freedom from Distractibility.
//   WPPSI-R: perceptual paragraph, verbal paragraph.
void Write_WAIS_R(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WISC_R(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_III(Text_Output& out, const Student& student, const WISC_III_Scores& scores);
void Write_WPPSI_R(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores);

}  // namespace qm
