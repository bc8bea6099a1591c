// How many bytes the terminal console sends: the first full paint of the
// main screen with its menu bar, and one move of the bar (Right).  The
// real terminal backend runs on a pseudo-terminal of 80 x 25 as
// xterm-256color; the keys go in on the same terminal.  Exits with 1 when
// a move costs 5 % of a full paint or more.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/screen/services.h"
#include "shell/screen/terminal_console.h"

namespace {

using namespace std::chrono_literals;

// Counts what the program writes to the terminal, read from the master
// side so that the program never blocks on a full buffer.
class Output_Counter {
  public:
    explicit Output_Counter(int master) : master_(master), reader_([this] { Read(); }) {}
    ~Output_Counter() {
        stop_ = true;
        reader_.join();
    }
    // The count once the output has been quiet for a while (everything a
    // finished update wrote has come through).
    size_t Settled() const {
        size_t last = total_;
        for (;;) {
            std::this_thread::sleep_for(100ms);
            const size_t now = total_;
            if (now == last) return now;
            last = now;
        }
    }

  private:
    void Read() {
        char buffer[8192];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 20) <= 0 || !(fd.revents & POLLIN)) continue;
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) total_ += static_cast<size_t>(n);
        }
    }

    int master_;
    std::atomic<size_t> total_{0};
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// One wait for a key: what the update before it cost is measured under
// the label (when there is one), then the keys are typed.
struct Step {
    const char* label;
    const char* keys;
};

// Runs the menu twice: first with the bar alone (Right moves it, Esc
// leaves), then with the STUDENT list open as at start-up (Right closes
// it and opens the next; Esc closes that, Esc leaves).
constexpr Step Steps[] = {
    {"full paint of the main screen", "\x1b[C"},
    {"menu bar move (Right)", "\x1b"},
    {nullptr, "\x1b[C"},
    {"move with a list open (Right: list closed, next opened)", "\x1b"},
    {nullptr, "\x1b"},
};

// The terminal backend with every key wait turned into the next step.
class Stepping_Console : public qm::Console_Backend {
  public:
    Stepping_Console(qm::Console_Backend& terminal, const Output_Counter& counter, int master)
        : terminal_(terminal), counter_(counter), master_(master) {}

    void Present(const qm::Screen_Model& model) override { terminal_.Present(model); }
    std::optional<qm::Key> Wait_Key(int timeout_ms) override {
        const size_t now = counter_.Settled();
        if (step_ >= std::size(Steps)) {
            std::fputs("screen_bench: the menu did not end when expected\n", stderr);
            terminal_.Shutdown();
            std::exit(2);
        }
        const Step& step = Steps[step_++];
        if (step.label) results_.push_back({step.label, now - mark_});
        mark_ = now;
        const std::string keys = step.keys;
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            std::perror("screen_bench: write");
            std::exit(2);
        }
        return terminal_.Wait_Key(timeout_ms);
    }
    void Flush_Input() override { terminal_.Flush_Input(); }
    void Tone(int hz, int ms) override { terminal_.Tone(hz, ms); }
    void Sleep(int ms) override { terminal_.Sleep(ms); }
    bool Colour() const override { return terminal_.Colour(); }
    qm::Civil_Date Today() const override { return terminal_.Today(); }
    void Shutdown() override { terminal_.Shutdown(); }

    void Mark() { mark_ = counter_.Settled(); }
    struct Result {
        const char* label;
        size_t bytes;
    };
    const std::vector<Result>& Results() const { return results_; }

  private:
    qm::Console_Backend& terminal_;
    const Output_Counter& counter_;
    int master_;
    size_t step_ = 0;
    size_t mark_ = 0;
    std::vector<Result> results_;
};

// A percentage with two decimals, rounded half up, from whole numbers.
std::string Percent(size_t part, size_t whole) {
    if (whole == 0) return "n/a";
    const size_t hundredths = (part * 10000 + whole / 2) / whole;
    char text[32];
    std::snprintf(text, sizeof text, "%zu.%02zu %%", hundredths / 100, hundredths % 100);
    return text;
}

}  // namespace

int main() {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("screen_bench: pseudo-terminal");
        return 2;
    }
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("screen_bench: pseudo-terminal");
        return 2;
    }
    winsize size{};
    size.ws_row = qm::Screen_Rows;
    size.ws_col = qm::Screen_Cols;
    ioctl(slave, TIOCSWINSZ, &size);
    FILE* out = fdopen(slave, "w");

    std::vector<Stepping_Console::Result> results;
    {
        Output_Counter counter(master);
        auto terminal = qm::Make_Terminal_Console(slave, out);
        Stepping_Console console(*terminal, counter, master);
        qm::Use_Console(&console);
        console.Mark();  // start-up strings are not part of the paint

        qm::Reset_Menu_Settings();
        const qm::Menu_Definition menu = qm::Main_Menu_Definition();
        for (int open_list = 0; open_list <= 1; ++open_list) {
            qm::Use_Main_Menu_Settings();
            qm::Paint_Main_Screen();
            int main_pick = 1, sub_pick = open_list;
            qm::Pull_Down_Menu(menu, main_pick, sub_pick);
        }
        terminal->Shutdown();
        qm::Use_Console(nullptr);
        results = console.Results();
    }
    if (results.size() != 3) {
        std::fputs("screen_bench: not every step was measured\n", stderr);
        return 2;
    }
    const size_t paint = results[0].bytes;
    const size_t move = results[1].bytes;
    for (const auto& r : results) std::printf("%-58s %6zu bytes\n", r.label, r.bytes);
    std::printf("bar move / full paint: %s (must be under 5 %%)\n", Percent(move, paint).c_str());
    std::printf("list move / full paint: %s\n", Percent(results[2].bytes, paint).c_str());
    return move * 100 < paint * 5 ? 0 : 1;
}
