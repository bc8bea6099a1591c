// What an autosave costs beside what the user waits for anyway: the time
// the program waits for the autosave of a full case (every form, check
// list and notepad filled) against the time of one full repaint of the
// screen by the real terminal backend on a pseudo-terminal of 80 x 25
// (xterm-256color), and the time its writer thread takes to have it on
// disk (document, write, sync, rename) against a frame of 60 Hz.  Medians
// of many runs: after a command, at idle inside a notepad (the open
// notepad's text taken from the screen), and during fast typing into the
// notepad at 200 keys a second for ten seconds (an autosave every 200
// keys), with the bytes that puts on disk per minute of typing.  Exits
// with 1 when a wait is a quarter of a repaint or more, or a write half a
// frame or more.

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
#include "case/live_edits.h"
#include "shell/recovery.h"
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

// One open notepad whose text changes with each key, as the screen holds
// it before it stores it.
struct Open_Notepad {
    std::string line;
    qm::Live_Edit_Scope scope{[this](qm::Case_Record& copy) {
        copy.Pad(qm::Notepad_Id::Summary)[49] = line;
    }};
    void Key(int i) {
        if (line.size() >= 60) line.clear();
        line.push_back(static_cast<char>('a' + i % 26));
    }
};

double Us(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Writer_Us(const qm::Autosave_Statistics& before, const qm::Autosave_Statistics& after) {
    const long writes = after.writes - before.writes;
    return writes > 0 ? Us(after.write_time - before.write_time) / static_cast<double>(writes) : 0;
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
        document.push_back(Us(Clock::now() - start));
        start = Clock::now();
        qm::Autosave_Case();
        const auto handed = Clock::now();
        qm::Wait_For_Autosave();
        autosave.push_back(Us(handed - start));
        written.push_back(Us(Clock::now() - start));
    }
    const size_t bytes = qm::Case_File_Text(full).size();

    // At idle inside the notepad: one key since the last autosave.
    qm::The_Case() = full;
    std::vector<double> idle_wait;
    const qm::Autosave_Statistics before_idle = qm::Autosave_Statistics_So_Far();
    {
        Open_Notepad pad;
        for (int i = 0; i < Runs; ++i) {
            pad.Key(i);
            const auto start = Clock::now();
            qm::Autosave_Open_Screen();
            idle_wait.push_back(Us(Clock::now() - start));
            qm::Wait_For_Autosave();
        }
    }
    const qm::Autosave_Statistics after_idle = qm::Autosave_Statistics_So_Far();

    // Fast typing: a key every 5 ms for ten seconds, an autosave every
    // 200 keys, as the key wait takes them; the writer runs meanwhile.
    constexpr int Keys_Per_Second = 200, Seconds = 10;
    std::vector<double> typing_wait;
    const qm::Autosave_Statistics before_typing = qm::Autosave_Statistics_So_Far();
    {
        Open_Notepad pad;
        auto next = Clock::now();
        for (int i = 1; i <= Keys_Per_Second * Seconds; ++i) {
            next += std::chrono::microseconds(1000000 / Keys_Per_Second);
            std::this_thread::sleep_until(next);
            pad.Key(i);
            if (i % qm::Idle_Key_Count != 0) continue;
            const auto start = Clock::now();
            qm::Autosave_Open_Screen();
            typing_wait.push_back(Us(Clock::now() - start));
        }
        qm::Wait_For_Autosave();
    }
    const qm::Autosave_Statistics after_typing = qm::Autosave_Statistics_So_Far();
    qm::Stop_Autosave();
    std::filesystem::remove_all(state);

    const double repaint = Median_Us(Repaint_Times());
    const double save = Median_Us(autosave), disk = Median_Us(written);
    const double idle = Median_Us(idle_wait), typing = Median_Us(typing_wait);
    const double typing_max = *std::max_element(typing_wait.begin(), typing_wait.end());
    const double idle_write = Writer_Us(before_idle, after_idle);
    const double typing_write = Writer_Us(before_typing, after_typing);
    const double per_minute = static_cast<double>(after_typing.bytes - before_typing.bytes) *
                              60.0 / Seconds;
    constexpr double Frame = 1e6 / 60;
    std::printf("full case document (%zu bytes), built:      %9.1f us\n", bytes,
                Median_Us(document));
    std::printf("after a command, the program waits:         %9.1f us\n", save);
    std::printf("after a command, on disk:                   %9.1f us\n", disk);
    std::printf("at idle in a notepad, the program waits:    %9.1f us\n", idle);
    std::printf("at idle in a notepad, the writer takes:     %9.1f us\n", idle_write);
    std::printf("typing 200 keys/s, the program waits:       %9.1f us (most %.1f us, %zu autosaves)\n",
                typing, typing_max, typing_wait.size());
    std::printf("typing 200 keys/s, the writer takes:        %9.1f us an autosave\n", typing_write);
    std::printf("typing 200 keys/s, written to disk:         %9.0f bytes a minute (%ld writes in %d s)\n",
                per_minute, after_typing.writes - before_typing.writes, Seconds);
    std::printf("one full repaint of the screen:             %9.1f us\n", repaint);
    const double worst_wait = std::max({save, idle, typing});
    const double worst_write = std::max({disk, idle_write, typing_write});
    std::printf("longest wait / repaint: %.1f %% (must be under 25 %%)\n",
                100.0 * worst_wait / repaint);
    std::printf("longest write / frame: %.1f %% (must be under 50 %%)\n",
                100.0 * worst_write / Frame);
    return worst_wait < repaint / 4 && worst_write < Frame / 2 ? 0 : 1;
}
