// What the directory browser costs in large directories: directories of
// 1,000, 10,000 and 100,000 files (names of 33 characters) are made in a
// temporary directory, and the browser is opened on each, sorted by name:
// the work from the call to the first list on the screen (read, stat,
// sort, draw), in all and per entry, and the work of one key (Down, PgDn,
// End, Home: the key handled, the list drawn and handed to the console).
// Work is the processor time of the thread, the system's part included,
// so that other programs on a busy machine do not count; the wall-clock
// time of an opening is shown beside it.  The best of several openings,
// the median and the slowest of many keys.  Exits with 1 when the work
// per entry of an opening grows by more than half from one size to the
// next (ten times as many), or the median key takes a millisecond or more.
//
//   browser_bench [DIRECTORY]   the directories are made under DIRECTORY
//                               (default: the system's temporary directory)

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "terminal/console_backend.h"
#include "terminal/services.h"
#include "utility/file_browser.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread, in microseconds.
double Work_Us() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

constexpr int Openings = 5;
constexpr int Keys_Per_Opening = 200;
constexpr std::array<int, 3> Sizes = {1'000, 10'000, 100'000};
constexpr std::array<qm::Key, 4> Moves = {qm::keys::Down, qm::keys::PgDn, qm::keys::End,
                                          qm::keys::Home};

double Us(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// A console that keeps what it is shown, as a terminal keeps its screen,
// and marks the time of every wait for a key: the first wait ends the
// opening, every later one the key before it.  After its keys it sends Esc.
class Timing_Console : public qm::Console_Backend {
  public:
    void Start() {
        keys_given_ = 0;
        key_times_.clear();
        start_ = Clock::now();
        start_work_ = Work_Us();
    }
    void Present(const qm::Screen_Model& model) override { shown_ = model; }
    std::optional<qm::Key> Wait_Key(int) override {
        const double work = Work_Us();
        if (keys_given_ == 0) {
            opening_ = Clock::now() - start_;
            opening_work_ = work - start_work_;
        } else {
            key_times_.push_back(work - key_start_);
        }
        if (keys_given_ == Keys_Per_Opening) return qm::keys::Esc;
        const qm::Key key = Moves[static_cast<size_t>(keys_given_++) % Moves.size()];
        key_start_ = Work_Us();
        return key;
    }
    void Flush_Input() override {}
    void Tone(int, int) override {}
    void Sleep(int) override {}
    bool Colour() const override { return true; }
    qm::Civil_Date Today() const override { return {2026, 1, 1}; }
    void Shutdown() override {}

    Clock::duration Opening() const { return opening_; }
    double Opening_Work_Us() const { return opening_work_; }
    const std::vector<double>& Key_Times() const { return key_times_; }
    const qm::Screen_Model& Shown() const { return shown_; }

  private:
    qm::Screen_Model shown_;
    int keys_given_ = 0;
    Clock::time_point start_;
    Clock::duration opening_{};
    double start_work_ = 0, key_start_ = 0, opening_work_ = 0;
    std::vector<double> key_times_;
};

bool Make_Files(const std::string& directory, int count) {
    std::filesystem::create_directory(directory);
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/report_%06d_some_longer_nam.txt",
                      (i * 7919) % count + 1);
        const int fd = ::open((directory + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return false;
        ::close(fd);
    }
    return true;
}

struct Figures {
    int entries;
    double opening_ms;       // work
    double opening_wall_ms;  // wall clock
    double per_entry_us;
    double key_median_us;
    double key_worst_us;
};

Figures Measure(Timing_Console& console, const std::string& directory, int count) {
    Figures f{count, 1e300, 1e300, 0, 0, 0};
    std::vector<double> keys;
    for (int run = 0; run < Openings; ++run) {
        qm::The_Browser_Settings() = qm::Browser_Settings{};
        qm::The_Browser_Settings().order = qm::Sort_Order::Name;
        console.Start();
        const qm::Browse_Result r = qm::Browse_Files("*.*", directory);
        if (r.outcome != 1) {
            std::fprintf(stderr, "browser_bench: the browser did not end with Esc\n");
            std::exit(2);
        }
        f.opening_ms = std::min(f.opening_ms, console.Opening_Work_Us() / 1000.0);
        f.opening_wall_ms = std::min(f.opening_wall_ms, Us(console.Opening()) / 1000.0);
        keys.insert(keys.end(), console.Key_Times().begin(), console.Key_Times().end());
    }
    std::sort(keys.begin(), keys.end());
    f.per_entry_us = f.opening_ms * 1000.0 / count;
    f.key_median_us = keys[keys.size() / 2];
    f.key_worst_us = keys.back();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path base =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    std::string root = (base / "browser-bench-XXXXXX").string();
    if (::mkdtemp(root.data()) == nullptr) {
        std::perror("browser_bench: mkdtemp");
        return 2;
    }
    Timing_Console console;
    qm::Use_Console(&console);
    std::vector<Figures> figures;
    bool made = true;
    for (int count : Sizes) {
        const std::string directory = root + "/" + std::to_string(count);
        if (!(made = Make_Files(directory, count))) {
            std::perror("browser_bench: making the files");
            break;
        }
        figures.push_back(Measure(console, directory, count));
    }
    qm::Use_Console(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!made) return 2;

    std::printf("directory browser, sorted by name (best of %d openings, %d keys each)\n", Openings,
                Keys_Per_Opening);
    std::printf("%9s  %12s  %12s  %12s  %14s  %13s\n", "entries", "opening ms", "(wall ms)",
                "us per entry", "key median us", "key worst us");
    for (const Figures& f : figures)
        std::printf("%9d  %12.2f  %12.2f  %12.3f  %14.1f  %13.1f\n", f.entries, f.opening_ms,
                    f.opening_wall_ms, f.per_entry_us, f.key_median_us, f.key_worst_us);
    bool ok = true;
    for (size_t i = 0; i < figures.size(); ++i) {
        ok = ok && figures[i].key_median_us < 1000.0;
        if (i == 0) continue;
        const double growth = figures[i].per_entry_us / figures[i - 1].per_entry_us;
        std::printf("work per entry at %d / at %d: %.2f\n", figures[i].entries,
                    figures[i - 1].entries, growth);
        ok = ok && growth <= 1.5;
    }
    if (!ok) std::printf("browser_bench: an opening or a key grows with the directory\n");
    return ok ? 0 : 1;
}
