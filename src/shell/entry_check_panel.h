// The entry checks before a report is written: the warnings of the case
// (and a previous evaluation that could not be read) in a panel, Enter to write the report all the same, Esc to go back to the
// menu and mend them.
#pragma once

namespace qm {

// True when the report is to be written: no warnings, or Enter at the
// panel.  False after Esc (or the right mouse button).
bool Entry_Checks_Passed();

}  // namespace qm
