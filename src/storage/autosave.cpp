#include "storage/autosave.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "case/case_record.h"
#include "storage/case_file.h"
#include "text/text_output.h"

namespace qm {

namespace {

constexpr std::string_view Prefix = "autosave-";
constexpr std::string_view Lock_Extension = ".lock";
constexpr std::string_view Leftover_Extension = ".TMP";

struct Autosave_State {
    bool started = false;
    int lock_fd = -1;
    std::string path;       // this program's autosave
    std::string leftover;   // the file it is written to before the rename
    std::string lock_path;  // and its lock
};
Autosave_State g_autosave;

// Why recovery is off, until Autosave_Notice hands it out; a write fault
// is told once until a write succeeds again.
std::string g_notice;
bool g_write_fault_told = false;

Autosave_Statistics g_statistics;

// Writes bytes to leftover, syncs it and renames it over path, then syncs
// the directory; 0, or the error number.  The leftover is removed on a
// fault; a kill in between leaves it for the next program to find.
int Write_Durably(const std::string& leftover, const std::string& path, const std::string& bytes) {
    const int fd =
        ::open(leftover.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int code = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    for (size_t done = 0; code == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) code = errno;
        else done += static_cast<size_t>(n);
    }
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(leftover.c_str(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(leftover.c_str());
        return code;
    }
    const std::string dir = path.substr(0, path.rfind('/'));
    const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return 0;
}

// The writer: one thread that writes the cases handed to it, the last one
// when several wait.
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<const Case_Record> pending;
    std::shared_ptr<const std::string> pending_clean;
    std::string path, leftover;
    bool busy = false;
    int fault = 0;  // the error of the last write, 0 when it reached the disk
    std::string on_disk;  // the autosave's text as it is on disk, empty for none
    bool stop = false;
    Autosave_Statistics statistics;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || pending; });
            if (!pending) return;
            const std::shared_ptr<const Case_Record> c = std::move(pending);
            const std::shared_ptr<const std::string> clean = std::move(pending_clean);
            pending.reset();
            pending_clean.reset();
            busy = true;
            lock.unlock();
            const auto start = std::chrono::steady_clock::now();
            int code = 0;
            std::string text;
            bool wrote = false;
            if (clean && Entered_Case_Text(*c) == *clean) {
                // Nothing to recover.
                if (::unlink(path.c_str()) != 0 && errno != ENOENT) code = errno;
            } else {
                text = Case_File_Text(*c);
                // The same case again (keys that changed nothing) is on disk already.
                if (text != on_disk) {
                    code = Write_Durably(leftover, path, text);
                    wrote = true;
                }
            }
            const auto took = std::chrono::steady_clock::now() - start;
            lock.lock();
            busy = false;
            fault = code;  // the work goes on; the next autosave tries again
            on_disk = code == 0 ? std::move(text) : std::string();
            if (wrote && code == 0) {
                ++statistics.writes;
                statistics.bytes += static_cast<long long>(on_disk.size());
                statistics.write_time += took;
            }
            changed.notify_all();
        }
    }
};
// Never destroyed: a program that ends by exit() must not find a thread
// still joinable in a destructor.
Writer* g_writer = nullptr;

// A missing directory is made, owner-only; one that is there is left as it is.
bool Make_Directories(const std::string& path, int& code) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            code = errno;
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// Why the directory must not hold a case, empty when it may.
std::string Unsafe_Directory(const std::string& dir) {
    struct stat info {};
    if (::lstat(dir.c_str(), &info) != 0) return Error_Reason(errno);
    if (S_ISLNK(info.st_mode)) return "the state directory is a link";
    if (!S_ISDIR(info.st_mode)) return "the state directory is not a directory";
    if (info.st_uid != ::geteuid()) return "the state directory belongs to another user";
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return "other users can write the state directory";
    return {};
}

// A file that may be read as an autosave: a regular file of the user's own.
bool Own_Regular_File(const std::string& path, std::time_t* modified = nullptr) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    if (modified) *modified = info.st_mtime;
    return true;
}

// True when a running program holds the lock file; a missing lock file is
// held by nobody.
bool Lock_Held(const std::string& lock_path) {
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// The case file named in a lock file.
std::string Case_File_In(const std::string& lock_path) {
    if (!Own_Regular_File(lock_path)) return {};
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    char text[4096];
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

std::string Home_Directory() {
    if (const char* home = std::getenv("HOME"); home && home[0]) return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

bool Refuse(const std::string& why) {
    g_notice = "Recovery is off: " + why;
    return false;
}

// Once a write has failed, the next call after it tells why.
void Note_Write_Fault(int code) {
    if (code == 0) {
        g_write_fault_told = false;
        return;
    }
    if (g_write_fault_told) return;
    g_write_fault_told = true;
    g_notice = "Recovery is off: an autosave could not be written (" + Error_Reason(code) + ")";
}

}  // namespace

std::string Autosave_Directory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // As the XDG base directories are read: a relative path is ignored.
    if (state && state[0] == '/') return std::string(state) + "/quillmark";
    return Home_Directory() + "/.local/state/quillmark";
}

bool Start_Autosave() {
    if (g_autosave.started) return true;
    const std::string dir = Autosave_Directory();
    if (!dir.starts_with('/') || dir == "/.local/state/quillmark")
        return Refuse("no home directory is known");
    int code = 0;
    if (!Make_Directories(dir, code))
        return Refuse("the state directory cannot be made (" + Error_Reason(code) + ")");
    if (const std::string why = Unsafe_Directory(dir); !why.empty()) return Refuse(why);
    const std::string stem = dir + "/" + std::string(Prefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(std::time(nullptr));
    const std::string lock_path = stem + std::string(Lock_Extension);
    const int fd = ::open(lock_path.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Refuse("the state directory cannot be written (" + Error_Reason(errno) + ")");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        ::unlink(lock_path.c_str());
        return Refuse("the autosave cannot be locked");
    }
    g_autosave = {true, fd, stem + std::string(Case_File_Extension),
                  stem + std::string(Leftover_Extension), lock_path};
    g_writer = new Writer;
    g_writer->path = g_autosave.path;
    g_writer->leftover = g_autosave.leftover;
    // The writer takes no signal: every signal goes to the main thread,
    // whose handlers restore the terminal (a signal taken by the writer
    // could end the program past them).
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    g_writer->thread = std::thread([] { g_writer->Run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
}

bool Wait_For_Autosave() {
    if (!g_writer) return true;
    int fault = 0;
    {
        std::unique_lock lock(g_writer->mutex);
        g_writer->changed.wait(lock, [] { return !g_writer->pending && !g_writer->busy; });
        fault = g_writer->fault;
    }
    Note_Write_Fault(fault);
    return fault == 0;
}

void Autosave_Case(Case_Record c, std::shared_ptr<const std::string> clean) {
    if (!g_autosave.started) return;
    {
        std::lock_guard lock(g_writer->mutex);
        if (!g_writer->busy && !g_writer->pending) Note_Write_Fault(g_writer->fault);
    }
    auto copy = std::make_shared<const Case_Record>(std::move(c));
    {
        std::lock_guard lock(g_writer->mutex);
        g_writer->pending = std::move(copy);
        g_writer->pending_clean = std::move(clean);
    }
    g_writer->changed.notify_all();
}

void Discard_Autosave() {
    if (!g_autosave.started) return;
    Wait_For_Autosave();
    ::unlink(g_autosave.path.c_str());
    std::lock_guard lock(g_writer->mutex);
    g_writer->on_disk.clear();
}

void Stop_Autosave() {
    if (!g_autosave.started) return;
    Discard_Autosave();
    {
        std::lock_guard lock(g_writer->mutex);
        g_writer->stop = true;
        g_writer->changed.notify_all();
    }
    g_writer->thread.join();
    g_statistics = g_writer->statistics;
    delete g_writer;
    g_writer = nullptr;
    ::unlink(g_autosave.lock_path.c_str());
    ::close(g_autosave.lock_fd);
    g_autosave = {};
}

void Set_Autosave_Case_File(const std::string& path) {
    if (!g_autosave.started) return;
    if (::ftruncate(g_autosave.lock_fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t n = ::pwrite(g_autosave.lock_fd, path.data(), path.size(), 0);
}

std::string Autosave_Notice() {
    return std::exchange(g_notice, std::string());
}

Autosave_Statistics Autosave_Statistics_So_Far() {
    if (!g_writer) return g_statistics;
    std::lock_guard lock(g_writer->mutex);
    return g_writer->statistics;
}

std::vector<Orphaned_Autosave> Orphaned_Autosaves() {
    std::vector<Orphaned_Autosave> found;
    const std::string dir = Autosave_Directory();
    if (!Unsafe_Directory(dir).empty()) return found;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    // Every stem that has an autosave or a leftover, whatever else is there.
    std::map<std::string, Orphaned_Autosave> stems;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(Prefix)) continue;
        const bool complete = name.ends_with(Case_File_Extension);
        if (!complete && !name.ends_with(Leftover_Extension)) continue;
        const size_t extension = complete ? Case_File_Extension.size() : Leftover_Extension.size();
        const std::string stem = dir + "/" + std::string(name.substr(0, name.size() - extension));
        const std::string path = dir + "/" + std::string(name);
        if (path == g_autosave.path || path == g_autosave.leftover) continue;
        std::time_t modified = 0;
        if (!Own_Regular_File(path, &modified)) continue;
        Orphaned_Autosave& o = stems[stem];
        (complete ? o.path : o.leftover) = path;
        o.saved = std::max(o.saved, modified);
    }
    ::closedir(d);
    for (auto& [stem, o] : stems) {
        o.lock_path = stem + std::string(Lock_Extension);
        if (Lock_Held(o.lock_path)) continue;
        o.case_file = Case_File_In(o.lock_path);
        found.push_back(std::move(o));
    }
    std::sort(
        found.begin(), found.end(),
        [](const Orphaned_Autosave& a, const Orphaned_Autosave& b) { return a.saved < b.saved; });
    return found;
}

void Delete_Autosave(const Orphaned_Autosave& orphan) {
    for (const std::string* file : {&orphan.path, &orphan.leftover, &orphan.lock_path})
        if (!file->empty()) ::unlink(file->c_str());
}

namespace {

// The lock files of programs that ended before they wrote an autosave.
void Remove_Stale_Locks() {
    const std::string dir = Autosave_Directory();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(Prefix) || !name.ends_with(Lock_Extension)) continue;
        const std::string lock = dir + "/" + std::string(name);
        const std::string stem = lock.substr(0, lock.size() - Lock_Extension.size());
        struct stat info {};
        if (lock == g_autosave.lock_path ||
            ::lstat((stem + std::string(Case_File_Extension)).c_str(), &info) == 0 ||
            ::lstat((stem + std::string(Leftover_Extension)).c_str(), &info) == 0)
            continue;
        if (Own_Regular_File(lock) && !Lock_Held(lock)) ::unlink(lock.c_str());
    }
    ::closedir(d);
}

}  // namespace

bool Autosave_Started() {
    return g_autosave.started;
}

void Prepare_Recovery() {
    if (!g_autosave.started) return;
    Wait_For_Autosave();
    Remove_Stale_Locks();
}

}  // namespace qm
