// The whole report of the current case, composed in its fixed order of
// sections.
#pragma once

#include "text/text_output.h"

namespace qm {

// Writes the whole report of the case to out.  Changes the case only in
// its pronoun set and the behaviour-checklists flag.
void Compose_Report(Text_Output& out);

}  // namespace qm
