#include "storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "text/cp437.h"
#include "text/exit_cleanup.h"

namespace qm {

namespace {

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

}  // namespace

namespace {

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

}  // namespace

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

namespace {

int System_Directory_Sync(int fd) {
    return ::fsync(fd);
}
Directory_Sync_Function g_directory_sync = System_Directory_Sync;

}  // namespace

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

std::optional<unsigned long long> Free_Space(const std::string& directory) {
    return g_free_space(directory);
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

// Writes the bytes to a new file beside the target, with the mode set before
// any byte is in it, then renames it into place and syncs the directory;
// before_rename runs once the bytes are on the disk.
void Write_Into_Place(const std::string& target, std::string_view bytes, mode_t mode,
                      const std::function<void()>& before_rename) {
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

Read_Refusal Read_Regular_File(const std::string& path, size_t max_bytes, std::string& bytes,
                               int& code) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        code = errno;
        return Read_Refusal::System_Error;
    }
    struct stat info {};
    Read_Refusal refusal = Read_Refusal::None;
    if (::fstat(fd, &info) != 0) {
        code = errno;
        refusal = Read_Refusal::System_Error;
    } else if (S_ISDIR(info.st_mode)) {
        refusal = Read_Refusal::Directory;
    } else if (!S_ISREG(info.st_mode)) {
        refusal = Read_Refusal::Not_Regular;
    } else if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
        refusal = Read_Refusal::Too_Large;
    }
    bytes.clear();
    char chunk[64 * 1024];
    while (refusal == Read_Refusal::None) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            code = errno;
            refusal = Read_Refusal::System_Error;
        }
        if (n <= 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > max_bytes) refusal = Read_Refusal::Too_Large;
    }
    ::close(fd);
    if (refusal != Read_Refusal::None) bytes.clear();
    return refusal;
}

// The same rules as a report's (only a regular file or a new name is
// replaced, a foreign link is refused, the rename reaches the disk), but the
// file always gets the mode given: a case file is its owner's only.
void Replace_File(const std::string& path, std::string_view bytes, mode_t mode) {
    Check_Report_Name(path);
    Write_Into_Place(Report_Target(path), bytes, mode, [] {});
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
        // Only a name whose characters can all be typed is offered.
        const auto shown = Cp437_Of_Utf8(file, Cp437_Is_Letter);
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

}  // namespace qm
