// Work to do on every way out of the program, normal or not: removing a
// temporary file.  The storage layer registers its clean-ups here and the
// terminal, which catches the signals, runs them.
#pragma once

namespace qm {

// The functions must be safe to call from a signal handler; each runs at
// most once.
using Exit_Cleanup = void (*)();
void Add_Exit_Cleanup(Exit_Cleanup cleanup);
void Run_Exit_Cleanups();

}  // namespace qm
