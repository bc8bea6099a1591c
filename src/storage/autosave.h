// Automatic recovery.  While the program runs, the case is written after
// every command to an autosave file of this program's own under
// $XDG_STATE_HOME/quillmark/ (~/.local/state/quillmark/ when not set;
// the directory 0700, the files 0600).  Each program holds a lock on a
// file beside its autosave for as long as it runs, so an autosave whose
// lock nobody holds was left by a program that was killed, hung up or
// crashed; the next program offers to recover it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "case/case_record.h"

namespace qm {

// The directory of the autosave files.
std::string Autosave_Directory();

// Takes this program's autosave file and its lock.  False (and no
// autosaving) when the directory cannot be made or the lock not taken.
bool Start_Autosave();
// Writes the case when it has changes not saved; a case without such
// changes has nothing to recover, and its autosave is deleted.  The
// document is made and written by a thread of its own from a copy of the
// case, so the caller only waits for the copy.
void Autosave_Case(const Case_Record& c, bool changed);
// Waits until the autosave being written is on disk.  Every command waits
// first, so that no other file work of the program runs beside it.
void Wait_For_Autosave();
// Deletes this program's autosave (the case was saved, reset or the
// program quits normally).
void Discard_Autosave();
// At a normal end: the autosave and the lock file are deleted.
void Stop_Autosave();

// The autosaves that no running program holds, oldest first.
struct Orphaned_Autosave {
    std::string path;       // the case file
    std::string lock_path;  // its lock file
    std::time_t saved = 0;  // when it was last written
};
std::vector<Orphaned_Autosave> Orphaned_Autosaves();
// Deletes an orphan and its lock file.
void Delete_Autosave(const Orphaned_Autosave& orphan);

// True once Start_Autosave has succeeded.
bool Autosave_Started();
// Before orphans are offered: this program's autosave is on disk and the
// lock files of programs that ended without an autosave are gone.
void Prepare_Recovery();
// When an autosave was written, as the recovery question names it.
std::string Autosave_Time_Text(std::time_t t);

}  // namespace qm
