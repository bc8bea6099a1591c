// Files on disk: typed paths and their file-system names, the files made
// beside a target and removed on every way out, and the durable write that
// reports and case files share (a new file beside the target, synced,
// renamed into place, the directory synced).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_output.h"

namespace qm {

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

// The report's target:
// the file a path names, a symbolic link followed only when it belongs to
// the user or to its directory's owner.  Throws File_Error.
std::string Report_Target(const std::string& report_path);
// What may stand at a target: nothing yet, or a regular file.  Throws File_Error.
void Check_Replaceable(const std::string& target);
// A report or case-file name must name a file: not nothing, not a
// directory, not a special file, not through a foreign link.
void Check_Report_Name(const std::string& report_path);
// The mode a replaced file keeps (a new one: owner only).
mode_t Report_Mode(const std::string& target);

// Writes the bytes to a new file beside the target, with the mode set before
// any byte is in it, then renames it into place and syncs the directory;
// before_rename runs once the bytes are on the disk.  Throws File_Error.
void Write_Into_Place(const std::string& target, std::string_view bytes, mode_t mode,
                      const std::function<void()>& before_rename);

// The whole of a file.  Throws File_Error.
std::string Read_File(const std::string& path);

// Why Read_Regular_File read nothing.
enum class Read_Refusal { None, System_Error, Directory, Not_Regular, Too_Large };
// Reads a regular file of at most max_bytes whole.  The open never waits
// (a FIFO, a terminal) and the type and size are those of the file opened,
// not of its name; a file that grows past the limit while it is read is
// refused.  code holds the error number of a System_Error.
Read_Refusal Read_Regular_File(const std::string& path, size_t max_bytes, std::string& bytes,
                               int& code);

// Writes a file as reports are written: into a new file beside it (a
// linked file where the link points), synced, then renamed over it.  The
// file gets the mode given, whatever the mask.  Throws File_Error; an
// earlier file is then left as it was.
void Replace_File(const std::string& path, std::string_view bytes, mode_t mode);

// The free space, in bytes, of the file system that holds a directory;
// nothing when it cannot be had.  Tests replace the query; nullptr
// restores the file system's.
using Free_Space_Query = std::optional<unsigned long long> (*)(const std::string& directory);
void Set_Free_Space_Query(Free_Space_Query query);

// Syncs an open directory after the report is renamed into it (fsync).
// Tests replace it to see the call; nullptr restores the system's.
using Directory_Sync_Function = int (*)(int directory_fd);
void Set_Directory_Sync_Function(Directory_Sync_Function sync);

std::optional<unsigned long long> Free_Space(const std::string& directory);

}  // namespace qm
