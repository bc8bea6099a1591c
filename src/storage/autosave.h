// Automatic recovery.  While the program runs, the case is written to an
// autosave file of this program's own under $XDG_STATE_HOME/quillmark/
// (~/.local/state/quillmark/ when not set, the home directory taken from
// the password database when HOME is not set; the directory 0700, the
// files 0600).  Each program holds a lock on a file beside its autosave
// for as long as it runs, so an autosave whose lock nobody holds was left
// by a program that was killed, hung up or crashed; the next program
// offers to recover it.  The lock file also names the case file the case
// was opened from or saved to, so that a recovered case keeps it.
//
// The directory is used only when it is a directory of the user's own
// (not a link) that nobody else can write; otherwise, or when it cannot
// be written, the program runs without recovery and says why once.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "case/case_record.h"

namespace qm {

// The directory of the autosave files.
std::string Autosave_Directory();

// Takes this program's autosave file and its lock.  False (and no
// autosaving, with the reason in Autosave_Notice) when the directory is
// not safe to use, cannot be made or the lock not taken.
bool Start_Autosave();
// Hands the case to the writer thread, which writes it beside the
// autosave, syncs it and renames it into place; the caller waits only for
// the hand-over.  The writer first compares what was entered with clean
// (Entered_Case_Text of the case when it needed no saving): a case without
// changes has nothing to recover, and its autosave is deleted instead; a
// case whose file would be the one on disk is not written again.
void Autosave_Case(Case_Record c, std::shared_ptr<const std::string> clean);
// Waits until the autosave being written is on disk.  True when the last
// one handed over reached it (or there was none to write).
bool Wait_For_Autosave();
// Deletes this program's autosave (the case was saved, reset or the
// program quits normally).
void Discard_Autosave();
// At a normal end: the autosave and the lock file are deleted.
void Stop_Autosave();
// The case file this program's case belongs to (empty for none), kept in
// the lock file for a program that recovers the case.
void Set_Autosave_Case_File(const std::string& path);

// Why recovery is off, once: the text is returned by the first call after
// the fault (the directory refused at start, an autosave that could not be
// written), empty otherwise.
std::string Autosave_Notice();

// What the writer has done: for the benchmark.
struct Autosave_Statistics {
    long writes = 0;
    long long bytes = 0;
    std::chrono::steady_clock::duration write_time{};  // making the text and writing it
};
Autosave_Statistics Autosave_Statistics_So_Far();

// The autosaves that no running program holds, oldest first.  Only
// regular files of the user's own count.
struct Orphaned_Autosave {
    std::string path;       // the case file, empty when only a leftover is there
    std::string leftover;   // an autosave cut short by the end ("...TMP"), or empty
    std::string lock_path;  // its lock file
    std::string case_file;  // the case file the case belonged to, or empty
    std::time_t saved = 0;  // when the newest of them was last written
};
std::vector<Orphaned_Autosave> Orphaned_Autosaves();
// Deletes an orphan: its case file, leftover and lock file.
void Delete_Autosave(const Orphaned_Autosave& orphan);

// True once Start_Autosave has succeeded.
bool Autosave_Started();
// Before orphans are offered: this program's autosave is on disk and the
// lock files of programs that ended without an autosave are gone.
void Prepare_Recovery();

}  // namespace qm
