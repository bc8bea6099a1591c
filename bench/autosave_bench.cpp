// What an autosave costs beside what the user waits for anyway: the time
// the program waits for the autosave of a full case (every form, check
// list and notepad filled) against the time of one full repaint of the
// screen by the real terminal backend on a pseudo-terminal of 80 x 25
// (xterm-256color), and the time its writer thread takes to have it on
// disk (document, write, sync, rename) against a frame of 60 Hz.  Medians
// of many runs.  Exits with 1 when the wait is a quarter of a repaint or
// more, or the write half a frame or more.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/full_case.h"
#include "shell/recovery.h"
#include "storage/autosave.h"
#include "shell/case_commands.h"
#include "storage/case_file.h"
#include "terminal/services.h"
#include "terminal/terminal_console.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 200;

double Median_Us(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Drains the pseudo-terminal so that the backend never blocks on it.
class Drain {
  public:
    explicit Drain(int master) : master_(master), reader_([this] { Read(); }) {}
    ~Drain() {
        stop_ = true;
        reader_.join();
    }

  private:
    void Read() {
        char buffer[16384];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0 && (fd.revents & POLLIN))
                (void)!read(master_, buffer, sizeof buffer);
        }
    }
    int master_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// One full repaint: every cell changes, in two colours, and is sent.
std::vector<double> Repaint_Times() {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("autosave_bench: pseudo-terminal");
        std::exit(2);
    }
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = qm::Screen_Rows;
    size.ws_col = qm::Screen_Cols;
    ioctl(slave, TIOCSWINSZ, &size);
    FILE* out = fdopen(slave, "w");
    std::vector<double> times;
    {
        Drain drain(master);
        auto terminal = qm::Make_Terminal_Console(slave, out);
        qm::Use_Console(terminal.get());
        for (int i = 0; i < Runs; ++i) {
            const bool odd = i % 2 != 0;
            qm::Fill_Area(1, 1, 80, 25, odd ? qm::White : qm::Yellow, odd ? qm::Blue : qm::Black,
                          odd ? 177 : 'x');
            qm::Write_Centred(12, qm::White, qm::Blue, odd ? " QUILLMARK " : " quillmark ");
            const auto start = Clock::now();
            qm::Update_Display();
            std::fflush(out);
            times.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        terminal->Shutdown();
        qm::Use_Console(nullptr);
    }
    return times;
}

}  // namespace

int main() {
    const std::string state =
        std::filesystem::temp_directory_path() / ("qm-autosave-bench-" + std::to_string(getpid()));
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    if (!qm::Start_Autosave()) {
        std::fputs("autosave_bench: no autosave directory\n", stderr);
        return 2;
    }
    qm::Apply_Start_Case();
    const qm::Case_Record full = qm::test::Full_Case();
    std::vector<double> document, autosave, written;
    for (int i = 0; i < Runs; ++i) {
        // A change each time, as after a form, so that every run writes.
        qm::The_Case() = full;
        qm::The_Case().id.grade = std::to_string(i % 12 + 1);
        auto start = Clock::now();
        const std::string text = qm::Case_File_Text(qm::The_Case());
        document.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        start = Clock::now();
        qm::Autosave_Case();
        const auto handed = Clock::now();
        qm::Wait_For_Autosave();
        autosave.push_back(std::chrono::duration<double, std::micro>(handed - start).count());
        written.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const size_t bytes = qm::Case_File_Text(full).size();
    qm::Stop_Autosave();
    std::filesystem::remove_all(state);

    const double repaint = Median_Us(Repaint_Times());
    const double save = Median_Us(autosave), disk = Median_Us(written);
    constexpr double Frame = 1e6 / 60;
    std::printf("full case document (%zu bytes), built:    %9.1f us\n", bytes, Median_Us(document));
    std::printf("autosave of the full case, program waits: %9.1f us\n", save);
    std::printf("autosave of the full case, on disk:       %9.1f us\n", disk);
    std::printf("one full repaint of the screen:           %9.1f us\n", repaint);
    std::printf("wait / repaint: %.1f %% (must be under 25 %%)\n", 100.0 * save / repaint);
    std::printf("on disk / frame: %.1f %% (must be under 50 %%)\n", 100.0 * disk / Frame);
    return save < repaint / 4 && disk < Frame / 2 ? 0 : 1;
}
