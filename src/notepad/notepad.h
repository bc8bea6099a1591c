// The eight notepads of a case: each is edited full screen in the
// word-wrap editor and kept in the case record.
#pragma once

#include "case/case_record.h"

namespace qm {

// Opens the notepad in the editor over a copy of its lines and copies them
// back when the editor ends, whichever key ended it.
void Edit_Notepad(Notepad_Id notepad);

}  // namespace qm
