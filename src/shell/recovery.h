// The shell's side of autosaving: the case autosaved as it stands, and the
// recovery question at start-up.
#pragma once

namespace qm {

// Autosaves the case (storage/autosave.h), or removes the autosave when the
// case has no changes to keep.
void Autosave_Case();
// The same for the case as the open screen shows it (the field being
// typed, a notepad's text, a list's ticks): the input watch's idle work.
void Autosave_Open_Screen();
// And before the program ends on a signal or a lost terminal: written and
// on disk before it returns.
void Autosave_Before_End();

// At start-up, for each orphan that can be read: " Recover the unsaved case
// of <first> <last> (<date> <time>) ?  Y or N ".  Y loads it into the case
// (it becomes this program's unsaved case), N deletes it.  Does nothing
// unless autosaving was started.
void Offer_Recovery();

}  // namespace qm
