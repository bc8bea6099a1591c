// FILES / Open Case and Save Case, the case file given on the command
// line, and what the program remembers about the case's file: where it
// was opened from or last saved to, and whether it has changed since.
#pragma once

#include <memory>
#include <string>

#include "case/case_record.h"

namespace qm {

void Open_Case_Command();
void Save_Case_Command();
void Previous_Evaluation_Command();

// True when what was entered differs from the case as last opened, saved
// or started afresh (a screen left without typing is no change).
bool Case_Changed();
// The same for another record (an open screen's live copy of the case).
bool Case_Changed(const Case_Record& c);
// What Case_Changed compares with: Entered_Case_Text of the case when it
// needed no saving.
std::shared_ptr<const std::string> Clean_Case_Text();
// Before a case with changes not saved is dropped (Quit, a new case, Open
// Case): "Save the case first?"  Y runs Save Case with its file proposed,
// N drops the changes, Esc keeps everything.  True when the case may go:
// nothing to save, saved, or N; false after Esc or a save left undone.
bool Ask_Save_First();
// The case as it stands is the one that needs no saving (after a reset,
// an open or a save); path is its file, empty for none.
void Mark_Case_Clean(const std::string& path = {});

// A case recovered from an autosave becomes the case, with changes not
// saved, belonging to the file it belonged to (empty for none).
void Adopt_Recovered_Case(Case_Record c, const std::string& path);

// The case to start with instead of an empty one, read from the command
// line before the screen starts; applied by Apply_Start_Case at start-up.
void Set_Start_Case(const Case_Record& c, const std::string& path);
void Apply_Start_Case();

}  // namespace qm
