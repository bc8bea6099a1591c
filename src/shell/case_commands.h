// FILES / Open Case and Save Case, the case file given on the command
// line, and what the program remembers about the case's file: where it
// was opened from or last saved to, and whether it has changed since.
#pragma once

#include <string>

#include "case/case_record.h"

namespace qm {

void Open_Case_Command();
void Save_Case_Command();
void Previous_Evaluation_Command();

// True when the case differs from the case as last opened, saved or
// started afresh.
bool Case_Changed();
// The case as it stands is the one that needs no saving (after a reset,
// an open or a save); path is its file, empty for none.
void Mark_Case_Clean(const std::string& path = {});

// The case to start with instead of an empty one, read from the command
// line before the screen starts; applied by Apply_Start_Case at start-up.
void Set_Start_Case(const Case_Record& c, const std::string& path);
void Apply_Start_Case();

}  // namespace qm
