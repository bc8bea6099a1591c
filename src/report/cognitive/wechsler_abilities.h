// The Wechsler ability paragraphs: short narratives on verbal ability,
// nonverbal (perceptual) ability, speed of paper-and-pencil work and
// attention, worded from a score or an estimated factor score by fixed
// bands.  Each writer appends whole lines.  Missing scores are never
// interpreted: a paragraph is written only when every score it uses was
// entered, and otherwise left out whole with the lines around it.
#pragma once

#include <optional>
#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// Estimated factor scores, computed from named subtests of a scale's
// score set, rounded half up on exact decimal arithmetic.
enum class Wechsler_Estimate {
    WISC_III_Verbal,            // (Inf + Sim + Voc + Com) x 1.47 + 41.2
    WISC_III_Perceptual,        // (PC + PA + BD + OA) x 1.6 + 36
    WISC_III_Processing_Speed,  // (Coding + Symbol Search) x 3 + 40
    WISC_III_Distractibility,   // (Arithmetic + Digit Span) x 3 + 40
    WISC_R_Verbal,              // (Inf + Sim + Voc + Com) x 1.47 + 41.2
    WISC_R_Perceptual,          // (PC + PA + BD + OA) x 1.6 + 36
    WISC_R_Attention,           // (Arithmetic + Digit Span + Coding) x 2.2 + 34
    WAIS_R_Verbal,              // (Inf + Voc + Com + Sim) x 1.4 + 44
    WAIS_R_Perceptual,          // (PC + BD + OA) x 2.1 + 38
    WAIS_R_Attention,           // (Digit Span + Arithmetic) x 2.9 + 43
};

// The estimate from its scale's scores in the case; nothing when one of its
// subtests was not entered.
std::optional<int> Estimated_Score(const Case_Record& c, Wechsler_Estimate estimate);

// The words of the verbal paragraph for a verbal score.
struct Verbal_Words {
    std::string_view w1, w2, w3, w4, w5, w6;
};
const Verbal_Words& Verbal_Words_For(int score);

// The words of the perceptual paragraph for a perceptual score.
struct Perceptual_Words {
    std::string_view p1, p2;
};
const Perceptual_Words& Perceptual_Words_For(int score);

// The seven lines of the verbal paragraph for the score, the last one
// ending in last_line_end, naming the student.
void Write_Verbal_Lines(Text_Output& out, const Student& student, int score,
                        std::string_view last_line_end);

// The paragraphs of each scale.
void Write_WISC_III_Verbal_Comprehension(Text_Output& out, const Student& student,
                                         const WISC_III_Scores& scores);
void Write_WISC_III_Perceptual_Organization(Text_Output& out, const Student& student,
                                            const WISC_III_Scores& scores);
void Write_WISC_III_Processing_Speed(Text_Output& out, const Student& student,
                                     const WISC_III_Scores& scores);
void Write_WISC_III_Freedom_From_Distractibility(Text_Output& out, const Student& student,
                                                 const WISC_III_Scores& scores);

// The attention sentences: only when the Full Scale IQ is at least the
// attention estimate + 15.
void Write_WISC_R_Attention(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_R_Verbal(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_R_Perceptual(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_R_Speed(Text_Output& out, const Student& student, const WISC_R_Scores& scores);

void Write_WAIS_R_Attention(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WAIS_R_Verbal(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WAIS_R_Perceptual(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WAIS_R_Speed(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);

void Write_WPPSI_R_Perceptual(Text_Output& out, const Student& student,
                              const WPPSI_R_Scores& scores);
void Write_WPPSI_R_Verbal(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores);

// A scale's paragraphs in report order.  A paragraph that ends on an open
// line (WISC-III Verbal Comprehension, the attention sentence) gets one
// break line when none of the paragraphs after it is written.
void Write_WAIS_R_Abilities(Text_Output& out, const Student& student, const WAIS_R_Scores& scores);
void Write_WISC_R_Abilities(Text_Output& out, const Student& student, const WISC_R_Scores& scores);
void Write_WISC_III_Abilities(Text_Output& out, const Student& student,
                              const WISC_III_Scores& scores);
void Write_WPPSI_R_Abilities(Text_Output& out, const Student& student,
                             const WPPSI_R_Scores& scores);

}  // namespace qm
