// Where the report goes: the destination dialog, the work file the report
// is composed into, and its conversion into the report file in
// word-processor or ASCII form.
#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_output.h"
#include "terminal/services.h"

namespace qm {

enum class Document_Format;

// The destination dialog.  True when the report file name (and the name
// the work file starts from) are set in the case; false when the user left
// it with an empty name.  The line starts with typed (after a write error,
// the path that failed, ready to correct) and holds what was typed after.
// Tab completes the file or directory name before the cursor.
bool Ask_Destination(std::string& typed);
bool Ask_Destination();

// Creates the work file beside the report file and composes the report
// into it.  Returns 0, or the system's error number after the write-error
// screen; then nothing is left on disk.
int Write_Work_File();

// Asks for the form (unless the report's name asks for a document: .docx,
// .odt), writes the report file from the work file and
// deletes the work file.  Returns 0, or the system's error number after
// the write-error screen; then the work file and any partial report are
// gone and an earlier report of the same name is as it was.
int Convert_Work_File();

void Show_Please_Wait();
// The write-error screen; the reason, when given, stands on a line of its own.
void Show_Write_Error(std::string_view reason = {});

// --- The pieces, for the dialog, the case files and the tests ---

// The dialog's screen with a title of its own and examples ending in the
// extension (".doc" for reports); the path is read on row 14.
void Paint_Path_Dialog(std::string_view title, std::string_view extension);
void Paint_Destination_Dialog();
// Tab completion in the dialog's path line.
std::optional<Line_Edit> Complete_In_Path_Dialog(const std::string& text, int cursor, int tabs);
// True when the path names something, a dangling link included.
bool Name_Exists(const std::string& path);

// The typed path without its spaces and the characters " ? * ,.
std::string Clean_Path(std::string_view typed);
// A leading "~/" becomes the home directory.
std::string Expand_Home(std::string_view path);
// The file system's name for a typed path: its accented letters (code page
// 437, as the screen holds them) in UTF-8, and the home directory expanded.
std::string File_System_Path(std::string_view typed);
// The directory that holds the file ("." when the path names none).
std::string Directory_Of(std::string_view path);
// Names for files beside the report: attempt 0 is the report's name with
// its extension replaced by ".TMP" (no extension: ".TMP" appended), then
// "-1.TMP", "-2.TMP", ... on the same stem.
std::string Work_File_Candidate(std::string_view report_path, int attempt);
// Creates a new file under the first candidate name that is free and is
// not the report itself; never replaces a file.  The file is removed if
// the program ends before Forget_Temporary_File is called for it.
// Throws File_Error.
int Create_Beside(std::string_view report_path, mode_t mode, std::string& chosen);
// Deletes a file made by Create_Beside, or just forgets it when keep.
void Forget_Temporary_File(const std::string& path, bool keep = false);

// Tab completion of a typed path (code page 437, as typed) whose name ends
// at the end of typed: the entries of its directory whose names start with
// that name, sorted, directories with "/" after them (names that begin
// with "." only when the typed name does), and the typed path extended by
// the choices' longest common start.
struct Path_Completion {
    std::string completed;
    std::vector<std::string> choices;
};
Path_Completion Complete_Path(std::string_view typed);

enum class Report_Form { Word_Processor, Ascii };

// The report file's bytes for a work file's bytes.  Word-processor form:
// "~" becomes CR LF and line ends are dropped, so lines flow into
// paragraphs.  ASCII form: "~" is dropped and the lines stay.  Both keep
// space through "}" and the accented letters of the screen's character
// set (in UTF-8), drop every other byte and stop at a byte 26.
std::string Convert_Report_Text(std::string_view work, Report_Form form);

// Converts the work file into the report file, written beside it and
// renamed into place, and deletes the work file.  Throws File_Error; an
// earlier report is then left as it was.
void Convert_File(const std::string& work_path, const std::string& report_path, Report_Form form);
// The same for a document form: the work file's paragraphs, styled by the
// marked blocks of its composition, on the user's paper.
void Convert_To_Document(const std::string& work_path, const std::string& report_path,
                         Document_Format format, std::span<const Block_Mark> marks);

// The whole of a file.  Throws File_Error.
std::string Read_File(const std::string& path);

// Writes a file as reports are written: into a new file beside it (a
// linked file where the link points), synced, then renamed over it.  The
// file gets the mode given, whatever the mask.  Throws File_Error; an
// earlier file is then left as it was.
void Replace_File(const std::string& path, std::string_view bytes, mode_t mode);

// The report of the case in the form given (a .docx or .odt name: that
// document), composed and written to report_path as Write Report writes
// it, without a screen.  Throws File_Error; then nothing is left of it on
// disk.
void Write_Report_File(const std::string& report_path, Report_Form form);

// The free space, in bytes, of the file system that holds a directory;
// nothing when it cannot be had.  Tests replace the query; nullptr
// restores the file system's.
using Free_Space_Query = std::optional<unsigned long long> (*)(const std::string& directory);
void Set_Free_Space_Query(Free_Space_Query query);

// Syncs an open directory after the report is renamed into it (fsync).
// Tests replace it to see the call; nullptr restores the system's.
using Directory_Sync_Function = int (*)(int directory_fd);
void Set_Directory_Sync_Function(Directory_Sync_Function sync);

}  // namespace qm
