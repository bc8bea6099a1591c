// The Stanford-Binet Fourth Edition (SB:FE) and the Differential Ability
// Scales (DAS) in the report.
//
// SB:FE: a table of the subtest and area scores, then paragraphs on verbal
// reasoning, nonverbal reasoning and (from age 7) short-term memory, each
// worded from the highest of its factor scores.  A factor score is made
// from subtest scores through clamped linear conversions; a factor counts
// only when all its subtests were entered.
//
// DAS: the cluster and composite scores with percentiles, the core and
// diagnostic subtests marked against the mean core T score, the clusters
// and achievement tests marked against the GCA (or the Special Nonverbal
// Composite), the significant differences, and the verbal, nonverbal and
// diagnostic paragraphs.
#pragma once

#include <optional>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// ---- SB:FE ----------------------------------------------------------------

// The clamped conversions K1..K7: 36 at or below the low limit, 164 at or
// above the high limit, the linear formula rounded half up between.
enum class SBFE_Conversion { K1, K2, K3, K4, K5, K6, K7 };
int SBFE_Convert(SBFE_Conversion k, long x);

enum class SBFE_Factor { V1, V2, V3, N1, N2, M1, M2 };
// The factor's value, subtests not entered counting as 0.
int SBFE_Factor_Value(const SBFE_Scores& sbfe, SBFE_Factor factor);
// True when every subtest of the factor was entered.
bool SBFE_Factor_Usable(const SBFE_Scores& sbfe, SBFE_Factor factor);

void Write_SBFE_Table(Text_Output& out, const Student& student, const SBFE_Scores& sbfe);
// Each paragraph is written only when one of its factors is usable.
void Write_SBFE_Verbal(Text_Output& out, const Student& student, const SBFE_Scores& sbfe);
void Write_SBFE_Nonverbal(Text_Output& out, const Student& student, const SBFE_Scores& sbfe);
void Write_SBFE_Short_Term_Memory(Text_Output& out, const Student& student,
                                  const SBFE_Scores& sbfe);
// Table, verbal and nonverbal paragraphs, and the short-term memory
// paragraph when the student is 7 or older.
void Write_SB_FE(Text_Output& out, const Student& student, const SBFE_Scores& sbfe);

// ---- DAS ------------------------------------------------------------------

// The mean of the core subtests entered, rounded half up; 0 when none is.
int DAS_Mean_Core_T(const DAS_Scores& das);
// '+' when score - reference reaches the threshold, '-' when reference -
// score does, ' ' otherwise and whenever either score is 0 (not entered);
// no threshold: always ' '.
char DAS_Mark(int score, int reference, std::optional<int> threshold);

void Write_DAS_Table(Text_Output& out, const Student& student, const DAS_Scores& das);
// Only when the Verbal cluster was entered.
void Write_DAS_Verbal(Text_Output& out, const Student& student, const DAS_Scores& das);
// The nonverbal part only when Nonverbal was entered; the diagnostic part
// only when Speed of Information Processing and Recall of Digits were.
void Write_DAS_Nonverbal_Diagnostic(Text_Output& out, const Student& student,
                                    const DAS_Scores& das);
// Table, verbal paragraph, nonverbal and diagnostic paragraph.
void Write_DAS(Text_Output& out, const Student& student, const DAS_Scores& das);

}  // namespace qm
