#include "storage/autosave.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "case/case_record.h"
#include "text/text_output.h"
#include "storage/case_file.h"
#include "storage/files.h"

namespace qm {

namespace {

constexpr std::string_view Prefix = "autosave-";
constexpr std::string_view Lock_Extension = ".lock";

struct Autosave_State {
    bool started = false;
    int lock_fd = -1;
    std::string path;       // this program's autosave
    std::string lock_path;  // and its lock
    // The case last handed to the writer, none when the file is not there.
    std::shared_ptr<const Case_Record> written;
};
Autosave_State g_autosave;

// The writer: one thread that writes the cases handed to it, the last one
// when several wait.
struct Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<const Case_Record> pending;
    std::string path;
    bool busy = false;
    bool failed = false;  // the last write did not reach the disk
    bool stop = false;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || pending; });
            if (!pending) return;
            const std::shared_ptr<const Case_Record> c = std::move(pending);
            pending.reset();
            busy = true;
            const std::string target = path;
            lock.unlock();
            bool ok = true;
            try {
                Replace_File(target, Case_File_Text(*c), 0600);
            } catch (const File_Error&) {
                ok = false;  // the work goes on; the next command tries again
            }
            lock.lock();
            busy = false;
            failed = !ok;
            changed.notify_all();
        }
    }
};
// Never destroyed: a program that ends by exit() must not find a thread
// still joinable in a destructor.
Writer* g_writer = nullptr;

// Makes a directory with mode 0700 unless it is there.
bool Make_Directory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
}

bool Make_Directories(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (!Make_Directory(path.substr(0, slash))) return false;
    }
    return Make_Directory(path);
}

std::string Lock_Path_Of(const std::string& case_path) {
    return case_path.substr(0, case_path.size() - Case_File_Extension.size()) +
           std::string(Lock_Extension);
}

// True when a running program holds the lock file; a missing lock file is
// held by nobody.
bool Lock_Held(const std::string& lock_path) {
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

std::string When(std::time_t t) {
    char text[32] = "";
    std::tm local{};
    if (::localtime_r(&t, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

std::string Autosave_Directory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // As the XDG base directories are read: a relative path is ignored.
    if (state && state[0] == '/') return std::string(state) + "/quillmark";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "") + "/.local/state/quillmark";
}

bool Start_Autosave() {
    if (g_autosave.started) return true;
    const std::string dir = Autosave_Directory();
    if (!Make_Directories(dir) || ::chmod(dir.c_str(), 0700) != 0) return false;
    const std::string stem = dir + "/" + std::string(Prefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(std::time(nullptr));
    const std::string lock_path = stem + std::string(Lock_Extension);
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    g_autosave = {true, fd, stem + std::string(Case_File_Extension), lock_path, {}};
    g_writer = new Writer;
    g_writer->path = g_autosave.path;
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

void Wait_For_Autosave() {
    if (!g_writer) return;
    std::unique_lock lock(g_writer->mutex);
    g_writer->changed.wait(lock, [] { return !g_writer->pending && !g_writer->busy; });
    if (g_writer->failed) g_autosave.written.reset();
}

void Autosave_Case(const Case_Record& c, bool changed) {
    if (!g_autosave.started) return;
    if (!changed) {
        Discard_Autosave();
        return;
    }
    {
        std::lock_guard lock(g_writer->mutex);
        if (g_writer->failed) g_autosave.written.reset();
    }
    if (g_autosave.written && *g_autosave.written == c) return;
    auto copy = std::make_shared<const Case_Record>(c);
    g_autosave.written = copy;
    {
        std::lock_guard lock(g_writer->mutex);
        g_writer->pending = std::move(copy);
    }
    g_writer->changed.notify_all();
}

void Discard_Autosave() {
    if (!g_autosave.started) return;
    Wait_For_Autosave();
    ::unlink(g_autosave.path.c_str());
    g_autosave.written.reset();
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
    delete g_writer;
    g_writer = nullptr;
    ::unlink(g_autosave.lock_path.c_str());
    ::close(g_autosave.lock_fd);
    g_autosave = {};
}

std::vector<Orphaned_Autosave> Orphaned_Autosaves() {
    std::vector<Orphaned_Autosave> found;
    const std::string dir = Autosave_Directory();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return found;
    while (const dirent* entry = ::readdir(d)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(Prefix) || !name.ends_with(Case_File_Extension)) continue;
        Orphaned_Autosave o;
        o.path = dir + "/" + std::string(name);
        if (o.path == g_autosave.path) continue;
        o.lock_path = Lock_Path_Of(o.path);
        struct stat info {};
        if (::lstat(o.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (Lock_Held(o.lock_path)) continue;
        o.saved = info.st_mtime;
        found.push_back(std::move(o));
    }
    ::closedir(d);
    std::sort(
        found.begin(), found.end(),
        [](const Orphaned_Autosave& a, const Orphaned_Autosave& b) { return a.saved < b.saved; });
    return found;
}

void Delete_Autosave(const Orphaned_Autosave& orphan) {
    ::unlink(orphan.path.c_str());
    ::unlink(orphan.lock_path.c_str());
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
        const std::string case_file =
            lock.substr(0, lock.size() - Lock_Extension.size()) + std::string(Case_File_Extension);
        struct stat info {};
        if (lock == g_autosave.lock_path || ::lstat(case_file.c_str(), &info) == 0) continue;
        if (!Lock_Held(lock)) ::unlink(lock.c_str());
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

std::string Autosave_Time_Text(std::time_t t) {
    return When(t);
}

}  // namespace qm
