// Sections of the achievement and language tests: a short opening, a
// score table and the prepared sentences set from the scores.  Each writer
// writes the whole section of its test; a paragraph or sentence whose
// score was not entered is left out.
#pragma once

#include "case/case_record.h"
#include "report/common/shared.h"
#include "text/text_output.h"

namespace qm {

// First group: score table, then one paragraph per subtest.
void Write_KeyMath_R(Text_Output& out, const Student& student,
                     const Achievement_Scores<KeyMath_R_Area>& s);
void Write_PPVT_R(Text_Output& out, const Student& student, const PPVT_Scores& s);
void Write_WRAT(Text_Output& out, const Student& student,
                const Achievement_Scores<WRAT_Subtest>& s);
void Write_WRAT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<WRAT_Subtest>& s);
void Write_K_TEA_Comprehensive(Text_Output& out, const Student& student,
                               const Achievement_Scores<K_TEA_Comprehensive_Subtest>& s);
void Write_K_TEA_Brief(Text_Output& out, const Student& student,
                       const Achievement_Scores<K_TEA_Brief_Subtest>& s);

// Second group: score table, then sentences worded by four score bands.
void Write_PIAT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<PIAT_R_Subtest>& s);
void Write_WJ_R(Text_Output& out, const Student& student, const WJ_R_Scores& s);
void Write_DAB(Text_Output& out, const Student& student, const Score_List<DAB_Quotient>& s);
void Write_TOWL(Text_Output& out, const Student& student,
                const Scaled_With_Quotient<TOWL_Subtest>& s);
void Write_TORC(Text_Output& out, const Student& student,
                const Scaled_With_Quotient<TORC_Subtest>& s);
void Write_WRMT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<WRMT_R_Subtest>& s);

}  // namespace qm
