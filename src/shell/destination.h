// Where the report goes: the destination dialog, the work file the report
// is composed into, and the screens around its conversion into the report
// file (output/conversion.h does the converting).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "output/conversion.h"
#include "text/text_output.h"
#include "terminal/services.h"

namespace qm {

// Where FILES / Write Report sends a report: the report file the dialog
// named, the work file its composition is written into, and the marked
// blocks of that composition (headings and tables, for a document form).
struct Report_Destination {
    std::string report_path;  // <= 80
    std::string work_path;
    Report_Marks marks;  // of the composed report, for a document form
    Document_Case document;  // what a document form takes of the case
};

// The destination dialog.  True when the report file name (and the name
// the work file starts from) are set in the destination; false when the
// user left it with an empty name.  The line starts with typed (after a
// write error, the path that failed, ready to correct) and holds what was
// typed after.  Tab completes the file or directory name before the cursor.
bool Ask_Destination(std::string& typed, Report_Destination& to);
bool Ask_Destination(Report_Destination& to);

// Creates the work file beside the report file and composes the case's
// report into it, keeping the marks of its composition in the destination.
// Returns 0, or the system's error number after the write-error screen;
// then nothing is left on disk.
int Write_Work_File(const Case_Record& c, Report_Destination& to);

// Asks for the form (unless the report's name asks for a document: .docx,
// .odt, .pdf), writes the report file from the work file and deletes the work
// file.  Returns 0, or the system's error number after the write-error
// screen; then the work file and any partial report are gone and an
// earlier report of the same name is as it was.
int Convert_Work_File(const Report_Destination& to);

void Show_Please_Wait();
// The write-error screen; the reason, when given, stands on a line of its own.
void Show_Write_Error(std::string_view reason = {});

// --- The pieces, for the dialog, the case files and the tests ---

// The dialog's screen with a title of its own, examples ending in the
// extension (".doc" for reports) and the keys line at its foot; the path
// is read on row 14.
inline constexpr std::string_view Writing_Keys_Line =
    "    Press <Enter> to Return to the Menu or Proceed with Writing the File.   ";
void Paint_Path_Dialog(std::string_view title, std::string_view extension,
                       std::string_view keys_line = Writing_Keys_Line);
void Paint_Destination_Dialog();
// Tab completion in the dialog's path line.
std::optional<Line_Edit> Complete_In_Path_Dialog(const std::string& text, int cursor, int tabs);
}  // namespace qm
