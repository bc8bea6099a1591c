// The real console: an 80 x 25 screen shown on a Linux terminal through
// ncursesw, keys and mouse read from it.
#pragma once

#include <memory>

#include "shell/screen/console_backend.h"

namespace qm {

// Takes over the terminal.  The returned backend restores it on Shutdown,
// on destruction, at exit and on the fatal signals.
std::unique_ptr<Console_Backend> Make_Terminal_Console();

}  // namespace qm
