// The real console: an 80 x 25 screen shown on a Linux terminal through
// ncursesw, keys and mouse read from it.
#pragma once

#include <cstdio>
#include <memory>

#include "terminal/console_backend.h"

namespace qm {

// Takes over the terminal.  The returned backend restores it on Shutdown,
// on destruction, at exit and on the fatal signals.
std::unique_ptr<Console_Backend> Make_Terminal_Console();
// The same on a given terminal: keys read from input_fd, the screen
// written to output (both must be the same terminal, e.g. a
// pseudo-terminal's slave side).
std::unique_ptr<Console_Backend> Make_Terminal_Console(int input_fd, FILE* output);

}  // namespace qm
