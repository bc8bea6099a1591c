// Four smaller batteries in the report: the Kaufman Brief Intelligence
// Test (KBIT), the Detroit Tests of Learning Aptitude (DTLA-2), the
// Kaufman Assessment Battery for Children (K-ABC) and the Leiter
// International Performance Scale.
#pragma once

#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// The KBIT difference between Vocabulary and Matrices that is significant
// at an age in years; 0 when no difference is (ages 0 to 3).
int KBIT_Significant_Difference(int age_years);
// The error band of the KBIT IQ Composite at an age in years ("7 ", ...).
std::string_view KBIT_Error_Band(int age_years);
// The table (percentile texts of "0" shown as "*"), then the difference,
// Vocabulary, Matrices and Composite parts for the scores that were
// entered.
void Write_KBIT(Text_Output& out, const Student& student, const KBIT_Scores& s);

// The word of a score on the 1..20 scale; outside it, not_given.
std::string_view Scaled_Score_Word(int score, std::string_view not_given);
// The word of a K-ABC standard score; "Not Given" outside 40..160.
std::string_view K_ABC_Standard_Word(int score);

// DTLA-2 composites: General Intelligence is the rounded mean of the
// subtests entered; every other composite is 0 unless all of its subtests
// were entered.
enum class DTLA_2_Composite {
    General_Intelligence,
    Verbal,
    Nonverbal,
    Conceptual,
    Structural,
    Attention_Enhanced,
    Attention_Reduced,
    Motor_Enhanced,
    Motor_Reduced,
};
int DTLA_2_Composite_Value(const DTLA_2_Scores& s, DTLA_2_Composite composite);
// Only when at least one subtest was entered.
void Write_DTLA_2(Text_Output& out, const Student& student, const DTLA_2_Scores& dtla2);

void Write_K_ABC_Table(Text_Output& out, const Student& student, const KABC_Scores& kabc);
// Each only when its global scale was entered.
void Write_K_ABC_Sequential(Text_Output& out, const Student& student, const KABC_Scores& kabc);
void Write_K_ABC_Simultaneous(Text_Output& out, const Student& student, const KABC_Scores& kabc);
// Table, sequential paragraph, simultaneous paragraph.
void Write_K_ABC(Text_Output& out, const Student& student, const KABC_Scores& kabc);

void Write_Leiter(Text_Output& out, const Student& student, const Leiter_Scores& leiter);

}  // namespace qm
