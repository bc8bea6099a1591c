/*
 * Keeps clean-up functions in a fixed array, without allocating, and runs them in slot order.
 */
#include "text/exit_cleanup.h"

namespace qm {

namespace {

constexpr int Max_Cleanups = 8;
Exit_Cleanup g_cleanups[Max_Cleanups] = {};

}  // namespace

void Add_Exit_Cleanup(Exit_Cleanup cleanup) {
    for (Exit_Cleanup& slot : g_cleanups) {
        if (slot == cleanup) return;
        if (!slot) {
            slot = cleanup;
            return;
        }
    }
}

void Run_Exit_Cleanups() {
    for (Exit_Cleanup& slot : g_cleanups) {
        Exit_Cleanup fn = slot;
        // Emptied before the call, so a signal arriving during fn cannot start it again.
        slot = nullptr;
        if (fn) fn();
    }
}

}  // namespace qm
