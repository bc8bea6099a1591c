// Sections of the achievement and language tests: a short opening, a
// score table and the prepared sentences set from the scores.  Each writer
// writes the whole section of its test; a paragraph or sentence whose
// score was not entered is left out.
#pragma once

#include "text/text_output.h"

namespace qm {

// First group: score table, then one paragraph per subtest.
void Write_KeyMath_R(Text_Output& out);
void Write_PPVT_R(Text_Output& out);
void Write_WRAT(Text_Output& out);
void Write_WRAT_R(Text_Output& out);
void Write_K_TEA_Comprehensive(Text_Output& out);
void Write_K_TEA_Brief(Text_Output& out);

// Second group: score table, then sentences worded by four score bands.
void Write_PIAT_R(Text_Output& out);
void Write_WJ_R(Text_Output& out);
void Write_DAB(Text_Output& out);
void Write_TOWL(Text_Output& out);
void Write_TORC(Text_Output& out);
void Write_WRMT_R(Text_Output& out);

}  // namespace qm
