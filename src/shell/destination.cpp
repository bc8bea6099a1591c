#include "shell/destination.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "case/case_record.h"
#include "report/compose.h"
#include "text/text_output.h"
#include "output/report_documents.h"
#include "text/cp437.h"
#include "terminal/services.h"

namespace qm {

namespace {

// A free space of this many bytes or less is too little for a report.
constexpr unsigned long long Least_Free_Space = 40000;
// How many names beside the report are tried for a temporary file.
constexpr int Name_Attempts = 1000;

[[noreturn]] void Fail(int code) {
    throw File_Error(code, Error_Reason(code));
}
[[noreturn]] void Fail_Errno() {
    Fail(errno);
}

// --- Temporary files removed on every way out of the program ---
//
// The paths live in fixed buffers so that the clean-up, which may run in a
// signal handler, only reads memory and calls unlink.

struct Temporary_Slot {
    char path[PATH_MAX];
    volatile std::sig_atomic_t armed;
};
Temporary_Slot g_temporary[2];

void Remove_Temporary_Files() {
    for (Temporary_Slot& slot : g_temporary) {
        if (!slot.armed) continue;
        slot.armed = 0;
        ::unlink(slot.path);
    }
}

void Remember_Temporary_File(const std::string& path) {
    Add_Exit_Cleanup(Remove_Temporary_Files);
    for (Temporary_Slot& slot : g_temporary) {
        if (slot.armed) continue;
        if (path.size() >= sizeof slot.path) return;  // longer than any path can be
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.armed = 1;
        return;
    }
}

// The marked blocks of the work file last composed, for a document form.
std::vector<Block_Mark> g_work_marks;

// --- The file system ---

std::optional<unsigned long long> File_System_Free_Space(const std::string& directory) {
    struct statvfs info {};
    if (::statvfs(directory.c_str(), &info) != 0) return std::nullopt;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

Free_Space_Query g_free_space = File_System_Free_Space;

// How many symbolic links in a row are followed at the report path.
constexpr int Link_Depth = 40;

std::string Link_Text(const std::string& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
    if (n < 0) Fail_Errno();
    if (static_cast<size_t>(n) >= text.size()) Fail(ENAMETOOLONG);
    text.resize(static_cast<size_t>(n));
    return text;
}

// The file the report is to be.  A symbolic link at the path is followed,
// so that a linked report is rewritten where it lies, but only a link that
// belongs to the user or to the owner of the directory that holds it: a
// link planted by someone else in a shared directory (/tmp) must not
// redirect the report onto a file of that person's choice.
std::string Report_Target(const std::string& report_path) {
    std::string path = report_path;
    for (int depth = 0;; ++depth) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
        if (depth == Link_Depth) Fail(ELOOP);
        const std::string directory = Directory_Of(path);
        struct stat holder {};
        if (::stat(directory.c_str(), &holder) != 0) Fail_Errno();
        if (link.st_uid != ::geteuid() && link.st_uid != holder.st_uid)
            throw File_Error(EACCES, "The link at this path belongs to another user");
        const std::string text = Link_Text(path);
        if (text.empty()) Fail(ENOENT);
        path = text.front() == '/' ? text : directory + "/" + text;
    }
}

// What may stand at the report's place: nothing yet, or a regular file.
// A FIFO, a device or a socket is never replaced by the report.
void Check_Replaceable(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return;  // a new name, or left to the creation
    if (S_ISDIR(info.st_mode)) Fail(EISDIR);
    if (!S_ISREG(info.st_mode)) throw File_Error(EINVAL, "The path names no regular file");
}

// A report name must name a file: not nothing, not a directory, not a
// special file, not through a foreign link.
void Check_Report_Name(const std::string& report_path) {
    if (report_path.empty()) Fail(ENOENT);
    if (report_path.back() == '/') Fail(EISDIR);
    Check_Replaceable(Report_Target(report_path));
}

// The mode of the report file: a new report is the owner's alone (it holds
// a child's personal data); a replaced one keeps its permissions, but no
// set-user, set-group or sticky bit when the file changes hands.
mode_t Report_Mode(const std::string& target) {
    struct stat earlier {};
    if (::stat(target.c_str(), &earlier) != 0) return 0600;
    if (earlier.st_uid != ::geteuid()) return earlier.st_mode & 0777;
    return earlier.st_mode & 07777;
}

int System_Directory_Sync(int fd) {
    return ::fsync(fd);
}
Directory_Sync_Function g_directory_sync = System_Directory_Sync;

// Makes a rename in the directory survive a power cut.  A file system that
// cannot sync a directory says EINVAL; that is no fault of the report.
void Sync_Directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail_Errno();
    const int result = g_directory_sync(fd);
    const int code = errno;
    ::close(fd);
    if (result != 0 && code != EINVAL && code != EROFS) Fail(code);
}

// --- Screens ---

struct Example {
    std::string_view path, location;
};

constexpr std::array<Example, 4> Examples = {{
    {"smith.doc", "Current Directory"},
    {"~/smith.doc", "Home Directory"},
    {"~/wp/smith.doc", "Word Processing Directory"},
    {"/home/ann/wp/1996/smith.doc", "Nested Subdirectory"},
}};

std::string Example_Row(std::string_view path, std::string_view location) {
    constexpr size_t Path_Width = 34, Location_Width = 27;
    std::string row = "  ";
    row += path;
    row.resize(2 + Path_Width, ' ');
    row += location;
    row.resize(2 + Path_Width + Location_Width, ' ');
    return row;
}

// A file name from the file system (UTF-8) as the screen's characters;
// nothing when a character has no place in the set, so it cannot be typed.
std::optional<std::string> Screen_Name(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto decoded = Utf8_Decode(name, i);
        if (!decoded) return std::nullopt;
        const char32_t cp = *decoded;
        if (cp < 32 || cp == 127) return std::nullopt;
        if (cp < 128) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto ch = Unicode_To_Cp437(cp);
        if (!ch || !Cp437_Is_Letter(*ch)) return std::nullopt;
        out.push_back(static_cast<char>(*ch));
    }
    return out;
}

// The completion choices, shown in the dialog's box in place of the
// examples: as many columns as fit, the last cell telling how many more.
void Show_Completion_Choices(const std::vector<std::string>& choices) {
    constexpr int First_Row = 5, Rows = 6, Left = 3, Width = 76;
    Fill_Area(2, First_Row, 79, First_Row + Rows - 1, White, Blue, ' ');
    size_t widest = 0;
    for (const std::string& c : choices) widest = std::max(widest, c.size());
    const int column_width = static_cast<int>(std::min<size_t>(widest + 2, Width));
    const int columns = std::max(1, Width / column_width);
    const size_t cells = static_cast<size_t>(columns * Rows);
    for (size_t i = 0; i < choices.size() && i < cells; ++i) {
        std::string text = choices[i].substr(0, static_cast<size_t>(column_width - 1));
        if (i + 1 == cells && choices.size() > cells)
            text = "... " + std::to_string(choices.size() - cells + 1) + " more";
        const int col = static_cast<int>(i) / Rows, row = static_cast<int>(i) % Rows;
        Write_At(Left + col * column_width, First_Row + row, White, Blue, text);
    }
}

std::optional<Line_Edit> Complete_In_Dialog(const std::string& text, int cursor, int tabs) {
    const size_t at = std::min(static_cast<size_t>(std::max(cursor, 0)), text.size());
    const std::string before = text.substr(0, at);
    const Path_Completion c = Complete_Path(before);
    if (c.choices.empty()) {
        Sound(500, 50);
        return std::nullopt;
    }
    if (c.completed.size() > before.size())
        return Line_Edit{c.completed + text.substr(at), static_cast<int>(c.completed.size())};
    if (c.choices.size() > 1) {
        if (tabs >= 2)
            Show_Completion_Choices(c.choices);
        else
            Sound(500, 50);  // more than one way to go on: a second Tab lists them
    }
    return std::nullopt;
}

void Show_Drive_Full() {
    Error_Beep();
    Draw_Filled_Box(10, 21, 70, 23, Light_Grey, Black, 1);
    Write_Centred(22, White, Black, " Drive Almost Full!.. Change Drive or Disk. ");
    Pause(5000);
}

void Show_Conversion_Question(bool& word_processor) {
    Paint_Backdrop();
    Cursor_Hide();
    Draw_Panel(10, 6, 70, 14);
    static constexpr std::array<std::string_view, 5> Lines = {
        " Respond with \"Y\" if you have a major word processor, ",
        " such as Wordperfect, MS Works, Wordstar , MS Word....",
        " or any word processor that has paragraph word wrap   ",
        " formatting.  See the QMRK.DOC for details.  For those",
        " with Text editors, respond with \"N\" for ASCII file.  ",
    };
    int row = 8;
    for (std::string_view line : Lines)
        Write_Centred(row++, Panel_Colours.fg, Panel_Colours.bg, line);
    Ask_Yes_No(16, 20, " Convert to Word Processing File?  Y or N ", 1, word_processor);
}

}  // namespace

void Paint_Path_Dialog(std::string_view title, std::string_view extension) {
    Paint_Backdrop();
    Draw_Filled_Box(1, 2, 80, 11, White, Blue, 1);
    Write_Centred(3, White, Blue, title);
    const std::string heading = Example_Row("Path File Name Examples", "File Location");
    Write_Centred(5, White, Blue, heading);
    Write_Centred(6, White, Blue, "  " + std::string(heading.size() - 4, '=') + "  ");
    int row = 7;
    for (const Example& e : Examples) {
        std::string path(e.path);
        path.replace(path.size() - 4, 4, extension);  // each example ends in ".doc"
        Write_Centred(row++, White, Blue, Example_Row(path, e.location));
    }
    Draw_Filled_Box(1, 23, 80, 25, White, Black, 1);
    Write_Centred(24, White, Black,
                  "    Press <Enter> to Return to the Menu or Proceed with Writing the File.   ");
}

std::optional<Line_Edit> Complete_In_Path_Dialog(const std::string& text, int cursor, int tabs) {
    return Complete_In_Dialog(text, cursor, tabs);
}

void Paint_Destination_Dialog() {
    Paint_Path_Dialog(" ** DRIVE, FILE LOCATION & FILE NAME  ** ", ".doc");
}

bool Name_Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void Set_Free_Space_Query(Free_Space_Query query) {
    g_free_space = query ? query : File_System_Free_Space;
}

void Set_Directory_Sync_Function(Directory_Sync_Function sync) {
    g_directory_sync = sync ? sync : System_Directory_Sync;
}

std::string Clean_Path(std::string_view typed) {
    std::string text;
    for (char ch : typed)
        if (ch != ' ' && ch != '"' && ch != '?' && ch != '*' && ch != ',') text.push_back(ch);
    return text;
}

std::string File_System_Path(std::string_view typed) {
    std::string path;
    for (const char c : typed) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 128)
            path.push_back(c);
        else
            path += Utf8_Encode(Cp437_To_Unicode(byte));
    }
    return Expand_Home(path);
}

std::string Expand_Home(std::string_view path) {
    if (!path.starts_with("~/")) return std::string(path);
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) return std::string(path);
    if (home.back() == '/') home.pop_back();
    return home + std::string(path.substr(1));
}

std::string Directory_Of(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string Work_File_Candidate(std::string_view report_path, int attempt) {
    const size_t slash = report_path.rfind('/');
    const size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view stem = report_path;
    const size_t dot = report_path.rfind('.');
    // A dot that starts the name (".profile") begins no extension.
    if (dot != std::string_view::npos && dot > name_start) stem = report_path.substr(0, dot);
    std::string name(stem);
    if (attempt > 0) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += ".TMP";
    return name;
}

int Create_Beside(std::string_view report_path, mode_t mode, std::string& chosen) {
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        std::string name = Work_File_Candidate(report_path, attempt);
        if (name == report_path) continue;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            Remember_Temporary_File(name);
            chosen = std::move(name);
            return fd;
        }
        if (errno != EEXIST) Fail_Errno();
    }
    Fail(EEXIST);
}

void Forget_Temporary_File(const std::string& path, bool keep) {
    for (Temporary_Slot& slot : g_temporary) {
        if (!slot.armed || path != slot.path) continue;
        slot.armed = 0;
        if (!keep) ::unlink(slot.path);
    }
}

std::string Convert_Report_Text(std::string_view work, Report_Form form) {
    const bool word_processor = form == Report_Form::Word_Processor;
    std::string out;
    out.reserve(work.size() + work.size() / 16);
    for (const char c : work) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 26) break;  // the old end-of-file mark
        if (byte == '~') {
            if (word_processor) out += "\r\n";
        } else if (byte == '\r' || byte == '\n') {
            if (!word_processor) out.push_back(c);
        } else if (byte >= ' ' && byte <= '}') {
            out.push_back(c);
        } else if (Cp437_Is_Letter(byte)) {
            out += Utf8_Encode(Cp437_To_Unicode(byte));
        }
    }
    return out;
}

namespace {

// Writes the bytes to a new file beside the target, with the mode set before
// any byte is in it, then renames it into place and syncs the directory;
// before_rename runs once the bytes are on the disk.
template <typename Before_Rename>
void Write_Into_Place(const std::string& target, std::string_view bytes, mode_t mode,
                      Before_Rename before_rename) {
    std::string copy;
    const int fd = Create_Beside(target, 0600, copy);
    try {
        File_Output out(fd);
        if (::fchmod(fd, mode) != 0) Fail_Errno();
        out.Text(bytes);
        out.Sync();
        out.Close();
        before_rename();
        if (::rename(copy.c_str(), target.c_str()) != 0) Fail_Errno();
        Forget_Temporary_File(copy, true);
        Sync_Directory(Directory_Of(target));
    } catch (...) {
        Forget_Temporary_File(copy);
        throw;
    }
}

// Writes the report file's bytes, made from the work file's, beside the
// report and renames them into place, then deletes the work file.
template <typename Make_Bytes>
void Replace_Report(const std::string& work_path, const std::string& report_path,
                    Make_Bytes make_bytes) {
    const std::string report = Report_Target(report_path);
    Check_Replaceable(report);
    const std::string text = make_bytes(Read_File(work_path));
    const mode_t mode = Report_Mode(report);
    Write_Into_Place(report, text, mode, [&] {
        if (::unlink(work_path.c_str()) != 0 && errno != ENOENT) Fail_Errno();
        Forget_Temporary_File(work_path, true);
    });
}

}  // namespace

void Convert_File(const std::string& work_path, const std::string& report_path, Report_Form form) {
    Replace_Report(work_path, report_path,
                   [form](const std::string& work) { return Convert_Report_Text(work, form); });
}

void Convert_To_Document(const std::string& work_path, const std::string& report_path,
                         Document_Format format, std::span<const Block_Mark> marks) {
    Replace_Report(work_path, report_path, [&](const std::string& work) {
        return Document_Bytes(Report_Paragraphs(work, marks), format, User_Paper());
    });
}

std::string Read_File(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail_Errno();
    std::string bytes;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            Fail(code);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// The same rules as a report's (only a regular file or a new name is
// replaced, a foreign link is refused, the rename reaches the disk), but the
// file always gets the mode given: a case file is its owner's only.
void Replace_File(const std::string& path, std::string_view bytes, mode_t mode) {
    Check_Report_Name(path);
    Write_Into_Place(Report_Target(path), bytes, mode, [] {});
}

void Write_Report_File(const std::string& report_path, Report_Form form) {
    Check_Report_Name(report_path);
    std::string work;
    const int fd = Create_Beside(report_path, 0600, work);
    try {
        File_Output out(fd);
        Mark_Recorder marked(&out);
        Compose_Report(The_Case(), marked);
        out.Close();
        // A document name (.docx, .odt) says the form, as in the dialog.
        if (const auto document = Document_Format_Of(report_path))
            Convert_To_Document(work, report_path, *document, marked.Marks());
        else
            Convert_File(work, report_path, form);
    } catch (...) {
        Forget_Temporary_File(work);
        throw;
    }
}

Path_Completion Complete_Path(std::string_view typed) {
    const size_t slash = typed.rfind('/');
    const std::string directory(slash == std::string_view::npos ? "" : typed.substr(0, slash + 1));
    const std::string_view name = typed.substr(directory.size());
    const std::string listed = File_System_Path(directory.empty() ? "." : directory);
    Path_Completion result{std::string(typed), {}};
    DIR* dir = ::opendir(listed.c_str());
    if (dir == nullptr) return result;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (file == "." || file == "..") continue;
        if (file.starts_with('.') && !name.starts_with('.')) continue;
        const auto shown = Screen_Name(file);
        if (!shown || !shown->starts_with(name)) continue;
        struct stat info {};
        const std::string full = listed + (listed.ends_with('/') ? "" : "/") + std::string(file);
        const bool is_directory = ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        result.choices.push_back(*shown + (is_directory ? "/" : ""));
    }
    ::closedir(dir);
    std::sort(result.choices.begin(), result.choices.end());
    if (result.choices.empty()) return result;
    std::string common = result.choices.front();
    for (const std::string& choice : result.choices) {
        size_t n = 0;
        while (n < common.size() && n < choice.size() && common[n] == choice[n]) ++n;
        common.resize(n);
    }
    result.completed = directory + common;
    return result;
}

bool Ask_Destination() {
    std::string typed;
    return Ask_Destination(typed);
}

bool Ask_Destination(std::string& typed) {
    Case_Record& c = The_Case();
    c.report_file_name.clear();
    c.work_file_name.clear();
    std::string text = typed;
    for (;;) {
        Paint_Destination_Dialog();
        Read_Line(5, 14, 50, " PATH FILE NAME => ", 1, text,
                  Line_Options{.on_tab = Complete_In_Path_Dialog, .cancel_empties = true});
        typed = text;
        if (text.empty()) return false;
        text = Clean_Path(text);
        const std::string path = File_System_Path(text);
        // A free space that cannot be had (no such directory) is left to the
        // creation of the work file, which then tells why.
        const auto free_space = g_free_space(Directory_Of(path));
        if (free_space && *free_space <= Least_Free_Space) {
            Show_Drive_Full();
            continue;
        }
        if (Name_Exists(path)) {
            Error_Beep();
            bool overwrite = false;
            Ask_Yes_No(28, 18, " OVERWRITE THIS FILE? ", 1, overwrite);
            if (!overwrite) continue;
        }
        c.report_file_name = path;
        c.work_file_name = Work_File_Candidate(path, 0);
        return true;
    }
}

int Write_Work_File() {
    Case_Record& c = The_Case();
    try {
        Check_Report_Name(c.report_file_name);
        std::string work;
        const int fd = Create_Beside(c.report_file_name, 0600, work);
        c.work_file_name = work;
        try {
            Cursor_Hide();
            Show_Please_Wait();
            File_Output out(fd);
            Mark_Recorder marked(&out);
            Compose_Report(c, marked);
            out.Close();
            g_work_marks = marked.Marks();
            Cursor_Normal();
        } catch (...) {
            Forget_Temporary_File(work);
            throw;
        }
        return 0;
    } catch (const File_Error& e) {
        Show_Write_Error(e.what());
        return e.code;
    }
}

int Convert_Work_File() {
    const Case_Record& c = The_Case();
    // A document name (.docx, .odt) says the form; no question is asked.
    const auto document = Document_Format_Of(c.report_file_name);
    bool word_processor = true;
    if (!document) Show_Conversion_Question(word_processor);
    try {
        Show_Please_Wait();
        if (document)
            Convert_To_Document(c.work_file_name, c.report_file_name, *document, g_work_marks);
        else
            Convert_File(c.work_file_name, c.report_file_name,
                         word_processor ? Report_Form::Word_Processor : Report_Form::Ascii);
        Cursor_Normal();
        return 0;
    } catch (const File_Error& e) {
        Forget_Temporary_File(c.work_file_name);
        Show_Write_Error(e.what());
        return e.code;
    }
}

void Show_Please_Wait() {
    Paint_Backdrop();
    Draw_Panel(10, 9, 70, 13);
    Write_Centred(11, Panel_Colours.fg, Panel_Colours.bg,
                  " Please Wait...Your File Will Be Ready Soon. ");
    Update_Display();
}

void Show_Write_Error(std::string_view reason) {
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(11, Yellow, Black, " This is a File Writing Error ! ");
    Write_Centred(12, Yellow, Black, " Press Any Key To Continue. ");
    Write_Centred(14, Yellow, Black, " Probable Cause: Incorrect Path File Name. ");
    Write_Centred(15, Yellow, Black, " Check To See If The Directory Exists. ");
    if (!reason.empty()) {
        std::string line = " ";
        line += reason;
        line += ". ";
        Write_Centred(17, Yellow, Black, line);
    }
    Get_Key();
    Cursor_Normal();
}

}  // namespace qm
