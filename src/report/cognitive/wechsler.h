// The Wechsler intelligence scales in the report: WAIS-R, WISC-R, WISC-III
// and WPPSI-R.  Each scale's score section (opening paragraph, IQ box with
// percentiles, subtest table with strength and weakness marks, average
// subtest scores) is followed by its ability paragraphs
// (report/cognitive/wechsler_abilities.h).
#pragma once

#include <optional>
#include <span>

#include "case/case_record.h"
#include "report/text_output.h"

namespace qm {

enum class Wechsler_Scale { WAIS_R, WISC_R, WISC_III, WPPSI_R };

// A scale's scores as entered, 0 where not entered: the subtests in the
// order of the scale's form (subtest n is Subtest(n), counted from 1) and
// the three IQ scores by name (the WPPSI-R form stores its performance
// score before its verbal score).
struct Wechsler_View {
    std::span<const Score> subtests;
    int verbal_iq = 0;
    int performance_iq = 0;
    int full_scale_iq = 0;

    int Subtest(int number) const { return subtests[static_cast<size_t>(number - 1)]; }
};

Wechsler_View Wechsler_Scores_Of(Wechsler_Scale scale);

// The average of the entered subtests first..last, rounded half up;
// nothing when none of them was entered.
std::optional<int> Subtest_Average(const Wechsler_View& scores, int first, int last);

// "+" for a relative strength (3 or more above the group's average), "-"
// for a relative weakness (3 or more below), a space otherwise and for a
// subtest that was not entered (score 0).
char Subtest_Mark(int score, int average);

// The score sections.
void Write_WAIS_R_Scores(Text_Output& out);
void Write_WISC_R_Scores(Text_Output& out);
void Write_WISC_III_Scores(Text_Output& out);
void Write_WPPSI_R_Scores(Text_Output& out);

// Everything a scale brings to the report, in report order: its score
// section, then its ability paragraphs.
//   WAIS-R, WISC-R: attention sentence, verbal, perceptual and speed
//   paragraphs.
//   WISC-III: Verbal Comprehension, Perceptual Organization, Processing
//   Speed, Freedom from Distractibility.
//   WPPSI-R: perceptual paragraph, verbal paragraph.
void Write_WAIS_R(Text_Output& out);
void Write_WISC_R(Text_Output& out);
void Write_WISC_III(Text_Output& out);
void Write_WPPSI_R(Text_Output& out);

}  // namespace qm
