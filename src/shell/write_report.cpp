#include "shell/write_report.h"

namespace qm {

// Not built yet: returns to the menu.
void Write_Report_Sequence() {}

}  // namespace qm
