// What the screen costs the user: the bytes the terminal console sends for
// the changes a user makes, each beside its floor (the fewest bytes that
// make the same change on the terminal), the time from a key to the last
// byte of its update, the Esc wait, and start-up to the title frame and
// peak memory beside a minimal ncursesw program that draws the same frame.
//
// The real terminal backend runs on a pseudo-terminal of 80 x 25 as
// xterm-256color; keys go in on the same terminal.  Exits with 1 when a
// menu-bar move costs 5 % of a full paint or more.
//
//   screen_bench                  every figure
//   screen_bench --minimal-title  (used by the bench itself) the minimal
//                                 ncursesw program: the title frame, then
//                                 any key ends it

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "case/case_record.h"
#include "entry/checklists.h"
#include "pty.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "text/cp437.h"
#include "terminal/services.h"
#include "terminal/terminal_console.h"

// Last: curses defines macros that clash with other headers.
#include <curses.h>
#undef Colour
#undef timeout

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using qm::bench::Open_Pty;
using qm::bench::Output_Counter;
using qm::bench::Pty;

void Write_Keys(int master, const std::string& keys) {
    qm::bench::Write_Keys(master, keys, "screen_bench");
}

// ---------------------------------------------------------------------------
// The floor: the fewest bytes that turn one screen into the next on an
// xterm, from the terminal's default colours (where every update of the
// console leaves it) and the cursor where the first screen had it.  Each
// changed run is reached by the shortest of a cursor move (CUP, CUF) and
// rewriting the cells between; colours are set with one SGR; a run of one
// cell repeated uses REP; a bell is not counted.

size_t Digits(int n) {
    return std::to_string(n).size();
}

size_t Utf8_Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The SGR parameter of a DOS colour as the console sends it (16 colours,
// brown as colour 130 of the 256).
size_t Colour_Parameter(int dos, bool background) {
    if (dos == qm::Brown) return 8;  // 38;5;130
    (void)background;
    return 2;  // 3x, 9x, 4x
}

struct Pen {
    int fg = -1, bg = -1;  // -1: the terminal's default
};

size_t Sgr_Cost(Pen& pen, uint8_t attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    size_t params = 0, count = 0;
    if (pen.fg != fg) params += Colour_Parameter(fg, false), ++count;
    if (pen.bg != bg) params += Colour_Parameter(bg, true), ++count;
    pen = {fg, bg};
    return count == 0 ? 0 : 3 + params + (count - 1);
}

size_t Move_Cost(int from_x, int from_y, int x, int y) {
    if (from_x == x && from_y == y) return 0;
    const size_t cup = 4 + Digits(y) + Digits(x);
    if (from_y == y && x > from_x && from_x > 0) return std::min(cup, 3 + Digits(x - from_x));
    return cup;
}

size_t Floor_Bytes(const qm::Screen_Model& before, const qm::Screen_Model& after) {
    size_t bytes = 0;
    Pen pen;
    int cx = before.cursor_x, cy = before.cursor_y;  // 0: unknown
    for (int y = 1; y <= qm::Screen_Rows; ++y) {
        for (int x = 1; x <= qm::Screen_Cols; ++x) {
            const qm::Cell& cell = after.At(x, y);
            if (cell == before.At(x, y)) continue;
            // Rewriting the unchanged cells on the way may beat a move.
            size_t move = Move_Cost(cx, cy, x, y);
            if (cy == y && cx > 0 && cx < x) {
                Pen p = pen;
                size_t rewrite = 0;
                for (int gx = cx; gx < x; ++gx) {
                    const qm::Cell& g = after.At(gx, y);
                    rewrite += Sgr_Cost(p, g.attr) + Utf8_Length(qm::Cp437_To_Unicode(g.ch));
                }
                if (rewrite < move) {
                    move = rewrite;
                    pen = p;
                }
            }
            // A run of the same changed cell: the first, then a repeat
            // (REP) when that is shorter than writing the others.
            int same = 1;
            while (x + same <= qm::Screen_Cols && after.At(x + same, y) == cell &&
                   !(before.At(x + same, y) == cell))
                ++same;
            const size_t width = Utf8_Length(qm::Cp437_To_Unicode(cell.ch));
            const size_t rest =
                same == 1 ? 0
                          : std::min(width * static_cast<size_t>(same - 1), 3 + Digits(same - 1));
            bytes += move + Sgr_Cost(pen, cell.attr) + width + rest;
            x += same - 1;
            cx = x + 1;
            cy = y;
            if (cx > qm::Screen_Cols) cx = cy = 0;  // the wrap state is no place to count from
        }
    }
    const bool hidden = after.cursor_shape == qm::Cursor_Shape::Hidden;
    if (!hidden)
        bytes += cx == 0 ? 4 + Digits(after.cursor_y) + Digits(after.cursor_x)
                         : Move_Cost(cx, cy, after.cursor_x, after.cursor_y);
    if (after.cursor_shape != before.cursor_shape) {
        const bool was_hidden = before.cursor_shape == qm::Cursor_Shape::Hidden;
        if (hidden || was_hidden) bytes += 6;  // ?25l / ?25h
        if (!hidden) bytes += 5;               // the shape
    }
    return bytes;
}

// ---------------------------------------------------------------------------
// The terminal backend driven by a script: every wait for a key that finds
// no key of the last step still to come starts the next step.

struct Step {
    const char* label;  // nullptr: counted only in the run's total
    std::string bytes;  // written to the terminal at once
    int keys;           // how many keys the bytes hold
};

struct Measured {
    const char* label;
    size_t bytes;
    size_t floor;
    double latency_ms;  // from the write to the last byte of the update
};

class Stepping_Console : public qm::Console_Backend {
  public:
    Stepping_Console(qm::Console_Backend& terminal, const Output_Counter& counter, int master)
        : terminal_(terminal), counter_(counter), master_(master) {
        for (qm::Cell& c : shown_.cells) c = qm::Cell{' ', 0x07};
        shown_.cursor_x = shown_.cursor_y = 1;
        latest_ = shown_;
    }

    // The steps of the next run; the first wait for a key starts them.
    void Script(std::vector<Step> steps) {
        base_ = counter_.Settled();
        first_paint_.reset();
        steps_ = std::move(steps);
        next_ = 0;
        outstanding_ = 0;
        started_ = false;
        results_.clear();
    }
    // Closes the last step once the run has ended.
    void Finish() { Close_Step(); }
    const std::vector<Measured>& Results() const { return results_; }
    // The bytes sent from the script's start to its first wait for a key.
    size_t First_Paint() const { return first_paint_.value_or(0); }

    void Present(const qm::Screen_Model& model) override {
        latest_ = model;
        terminal_.Present(model);
    }
    std::optional<qm::Key> Wait_Key(int timeout_ms) override {
        if (outstanding_ == 0) {
            Close_Step();
            if (next_ >= steps_.size()) {
                std::fputs("screen_bench: the script ended before the program did\n", stderr);
                terminal_.Shutdown();
                std::exit(2);
            }
            const Step& step = steps_[next_++];
            outstanding_ = step.keys;
            label_ = step.label;
            mark_ = counter_.Settled();
            if (!first_paint_) first_paint_ = mark_ - base_;
            written_ = Clock::now();
            started_ = true;
            Write_Keys(master_, step.bytes);
        }
        std::optional<qm::Key> k = terminal_.Wait_Key(timeout_ms < 0 ? -1 : 5000);
        if (k) --outstanding_;
        return k;
    }
    void Flush_Input() override { terminal_.Flush_Input(); }
    void Tone(int hz, int ms) override { terminal_.Tone(hz, ms); }
    void Sleep(int ms) override { terminal_.Sleep(ms); }
    bool Colour() const override { return terminal_.Colour(); }
    qm::Civil_Date Today() const override { return terminal_.Today(); }
    void Shutdown() override { terminal_.Shutdown(); }

  private:
    void Close_Step() {
        if (!started_) {
            shown_ = latest_;
            return;
        }
        started_ = false;
        const size_t now = counter_.Settled();
        // Without a byte sent the update has no time of its own.
        const double latency =
            now == mark_
                ? 0
                : std::chrono::duration<double, std::milli>(counter_.Last_Byte() - written_)
                      .count();
        results_.push_back({label_, now - mark_, Floor_Bytes(shown_, latest_), latency});
        shown_ = latest_;
    }

    qm::Console_Backend& terminal_;
    const Output_Counter& counter_;
    int master_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int outstanding_ = 0;
    bool started_ = false;
    const char* label_ = nullptr;
    size_t mark_ = 0, base_ = 0;
    std::optional<size_t> first_paint_;
    Clock::time_point written_{};
    qm::Screen_Model shown_, latest_;
    std::vector<Measured> results_;
};

// Script helpers.
const std::string Esc = "\x1b";
const std::string Enter = "\r";
const std::string F10 = "\x1b[21~";
const std::string Right = "\x1b[C";
const std::string Down = "\x1b[B";
const std::string Backspace = "\x7f";
const std::string Space = " ";

void Key(std::vector<Step>& s, const std::string& bytes, const char* label = nullptr) {
    s.push_back({label, bytes, 1});
}
// Typed one key at a time.
void Type(std::vector<Step>& s, const std::string& text) {
    for (char c : text) s.push_back({nullptr, std::string(1, c), 1});
}
// Fields typed one after another, each followed by Enter; F10 ends the form.
void Fill_Form(std::vector<Step>& s, const std::vector<std::string>& fields) {
    for (const std::string& text : fields) {
        Type(s, text);
        Key(s, Enter);
    }
    Key(s, F10);
}

// The whole run: the title, the student form, the WISC-III, WISC-R, WAIS-R
// and WPPSI-R forms, FILES / Write Report as an ASCII file, no other
// report (the program ends).  The second letter of the last name is the
// typed character, the Enter after it the field move, the examiner's 13
// characters come as one paste.
std::vector<Step> Whole_Run(const std::string& report_path) {
    std::vector<Step> s;
    Key(s, Space);  // ends the title pause
    Key(s, Enter);  // STUDENT / Personal Data
    Type(s, "ann");
    Key(s, Enter);
    Type(s, "s");
    Key(s, "m", "one typed character");
    Type(s, "ith");
    Key(s, Enter, "field move");
    for (const char* field :
         {"f", "4", "031584", "052393", "White", "mrs. o'BRIEN", "lincoln elementary"}) {
        Type(s, field);
        Key(s, Enter);
    }
    s.push_back({"13-character paste", "Pat Lee, M.A.", 13});
    Key(s, F10);
    Key(s, Right);  // INTELLIGENCE opens on WISC-III
    Key(s, Enter);
    Fill_Form(s, {"12", "13", "7", "10", "8", "10", "9", "11", "8", "14", "10", "12", "7", "104",
                  "92", "98"});
    Type(s, "I");  // wIsc-R
    Fill_Form(s, {"5", "6", "5", "4", "7", "5", "8", "9", "12", "10", "5", "", "75", "90", "82"});
    Type(s, "N");  // no Kaufman worksheet
    Type(s, "A");  // wAis-R
    Fill_Form(s, {"11", "9", "12", "10", "13", "8", "9", "10", "11", "12", "9", "106", "99", ""});
    Type(s, "P");  // wPpsi-R
    Fill_Form(
        s, {"10", "9", "11", "8", "12", "10", "9", "10", "11", "9", "8", "10", "101", "97", "99"});
    Key(s, Esc);
    Type(s, "FW");
    Key(s, Enter);  // past the entry warnings (a WAIS-R and a WPPSI-R at nine)
    Type(s, report_path);
    Key(s, Enter);
    Type(s, "N");  // an ASCII file
    Type(s, "N");  // no other report
    Type(s, "N");  // the case is not saved: the program ends
    return s;
}

// The recommendations list: a move down, a tick, then the same again.
std::vector<Step> Check_List_Steps() {
    std::vector<Step> s;
    Key(s, Down, "check-list move");
    Key(s, Space, "check-list tick");
    Key(s, Down, "check-list move");
    Key(s, Space, "check-list tick");
    Key(s, F10);
    return s;
}

// In the student form's first field: a character and Backspace, over and
// over; then the form ends.
std::vector<Step> Latency_Steps(int pairs) {
    std::vector<Step> s;
    for (int i = 0; i < pairs; ++i) {
        Key(s, "x", "latency");
        Key(s, Backspace, "latency");
    }
    Key(s, Esc);
    return s;
}

// The menu with the STUDENT list open: Esc closes it, Down opens it again;
// at the end Esc twice leaves.
std::vector<Step> Esc_Steps(int times) {
    std::vector<Step> s;
    for (int i = 0; i < times; ++i) {
        Key(s, Esc, "esc");
        Key(s, Down);
    }
    Key(s, Esc);
    Key(s, Esc);
    return s;
}

// ---------------------------------------------------------------------------
// Start-up: a program started on its own pseudo-terminal, timed until its
// output holds the title text, then sent keys that end it.

struct Start_Figures {
    double ms_to_title;
    long peak_kib;
};

std::optional<Start_Figures> Start_Up_Once(const std::vector<std::string>& argv,
                                           const std::string& quit_keys) {
    Pty pty = Open_Pty("screen_bench");
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        setsid();
        ioctl(pty.slave, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) dup2(pty.slave, fd);
        close(pty.master);
        close(pty.slave);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pty.slave);
    // The title's text as UTF-8 on the terminal.
    const std::string title = ">> Quillmark Report Writer <<";
    std::string seen;
    std::optional<double> to_title;
    char buffer[8192];
    const auto deadline = start + 10s;
    while (Clock::now() < deadline) {
        pollfd fd{pty.master, POLLIN, 0};
        if (poll(&fd, 1, 5) <= 0) continue;
        const ssize_t n = read(pty.master, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<size_t>(n));
        if (!to_title && seen.find(title) != std::string::npos) {
            to_title = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    // The rest of the frame and the keys that end the program; the output
    // is drained meanwhile.
    for (char c : quit_keys) {
        std::this_thread::sleep_for(50ms);
        Write_Keys(pty.master, std::string(1, c));
        pollfd fd{pty.master, POLLIN, 0};
        while (poll(&fd, 1, 20) > 0 && read(pty.master, buffer, sizeof buffer) > 0) {
        }
    }
    int status = 0;
    rusage usage{};
    const auto wait_deadline = Clock::now() + 5s;
    pid_t done = 0;
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < wait_deadline) {
        pollfd fd{pty.master, POLLIN, 0};
        if (poll(&fd, 1, 10) > 0) (void)read(pty.master, buffer, sizeof buffer);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    close(pty.master);
    if (!to_title) return std::nullopt;
    return Start_Figures{*to_title, usage.ru_maxrss};
}

// The median of several starts.
std::optional<Start_Figures> Start_Up(const std::vector<std::string>& argv,
                                      const std::string& quit_keys, int runs) {
    std::vector<double> times;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) {
        const auto f = Start_Up_Once(argv, quit_keys);
        if (!f) return std::nullopt;
        times.push_back(f->ms_to_title);
        peaks.push_back(f->peak_kib);
    }
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    return Start_Figures{times[times.size() / 2], peaks[peaks.size() / 2]};
}

// The minimal program: the title frame drawn with ncursesw alone.
int Minimal_Title() {
    std::setlocale(LC_CTYPE, "");
    initscr();
    raw();
    noecho();
    curs_set(0);
    start_color();
    use_default_colors();
    init_pair(1, 15, COLOR_BLACK);
    init_pair(2, 15, COLOR_BLUE);
    cchar_t shade{}, c{};
    const wchar_t shade_text[2] = {L'\u2592', 0};
    setcchar(&shade, shade_text, A_NORMAL, 1, nullptr);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) mvadd_wch(y, x, &shade);
    const auto put = [&](int x, int y, wchar_t ch) {
        const wchar_t text[2] = {ch, 0};
        setcchar(&c, text, A_NORMAL, 2, nullptr);
        mvadd_wch(y - 1, x - 1, &c);
    };
    for (int y = 6; y <= 17; ++y)
        for (int x = 16; x <= 64; ++x) {
            wchar_t ch = L' ';
            const bool top = y == 6, bottom = y == 17, left = x == 16, right = x == 64;
            if ((top || bottom) && !left && !right) ch = L'\u2550';
            if ((left || right) && !top && !bottom) ch = L'\u2551';
            if (top && left) ch = L'\u2554';
            if (top && right) ch = L'\u2557';
            if (bottom && left) ch = L'\u255A';
            if (bottom && right) ch = L'\u255D';
            put(x, y, ch);
        }
    attron(COLOR_PAIR(2));
    mvaddstr(7, 24, " >> Quillmark Report Writer <<");
    mvaddstr(8, 31, " * Version 2.3 * ");
    refresh();
    getch();
    endwin();
    return 0;
}

// ---------------------------------------------------------------------------

std::string Percent(size_t part, size_t whole) {
    if (whole == 0) return "n/a";
    const size_t hundredths = (part * 10000 + whole / 2) / whole;
    char text[32];
    std::snprintf(text, sizeof text, "%zu.%02zu %%", hundredths / 100, hundredths % 100);
    return text;
}

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = (values.size() * static_cast<size_t>(percent) + 99) / 100;
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void Print_Bytes(const char* label, size_t bytes, size_t floor) {
    std::printf("%-34s %8zu bytes   floor %8zu bytes   %s of the floor\n", label, bytes, floor,
                Percent(bytes, floor).c_str());
}

// The first result with the label, and the mean of all with it.
void Print_Labelled(const std::vector<Measured>& results, const char* label) {
    size_t bytes = 0, floor = 0, n = 0;
    for (const Measured& m : results)
        if (m.label && std::strcmp(m.label, label) == 0) bytes += m.bytes, floor += m.floor, ++n;
    if (n == 0) {
        std::printf("%-34s not measured\n", label);
        return;
    }
    Print_Bytes(label, (bytes + n / 2) / n, (floor + n / 2) / n);
}

std::vector<double> Latencies(const std::vector<Measured>& results, const char* label) {
    std::vector<double> out;
    for (const Measured& m : results)
        if (m.label && std::strcmp(m.label, label) == 0 && m.bytes > 0) out.push_back(m.latency_ms);
    return out;
}

// The bar and list moves of the menu (the paint of the main screen, a bar
// move, a move with a list open) measured as the first figures.
std::vector<Step> Menu_Steps() {
    std::vector<Step> s;
    Key(s, Right, "menu bar move (Right)");
    Key(s, Esc);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--minimal-title") == 0) return Minimal_Title();
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string program = (std::filesystem::path(self).parent_path() / "quillmark").string();

    // A directory of its own for the report file.
    char dir_template[] = "/tmp/screen_bench.XXXXXX";
    const char* dir = mkdtemp(dir_template);
    if (dir == nullptr) {
        std::perror("screen_bench: mkdtemp");
        return 2;
    }

    Pty pty = Open_Pty("screen_bench");
    FILE* out = fdopen(pty.slave, "w");
    size_t full_paint = 0, bar_move = 0;
    std::vector<Measured> run, list, latency, esc;
    {
        Output_Counter counter(pty.master, 30ms);
        auto terminal = qm::Make_Terminal_Console(pty.slave, out);
        Stepping_Console console(*terminal, counter, pty.master);
        qm::Use_Console(&console);

        // The main screen with its bar, then one move of the bar.
        qm::Reset_Menu_Settings();
        qm::Use_Main_Menu_Settings();
        qm::Paint_Main_Screen();
        console.Script(Menu_Steps());
        {
            int main_pick = 1, sub_pick = 0;
            qm::Pull_Down_Menu(qm::Main_Menu_Definition(), main_pick, sub_pick);
        }
        console.Finish();
        full_paint = console.First_Paint();
        bar_move = console.Results().at(0).bytes;

        console.Script(Whole_Run(std::string(dir) + "/bench.txt"));
        qm::Run_Quillmark();
        console.Finish();
        run = console.Results();

        qm::Reset_Case();
        console.Script(Check_List_Steps());
        qm::Recommendations_List();
        console.Finish();
        list = console.Results();

        qm::Reset_Case();
        console.Script(Latency_Steps(100));
        qm::Run_Command(1, 1);  // STUDENT / Personal Data
        console.Finish();
        latency = console.Results();

        qm::Reset_Menu_Settings();
        qm::Use_Main_Menu_Settings();
        qm::Paint_Main_Screen();
        console.Script(Esc_Steps(20));
        {
            int main_pick = 1, sub_pick = 1;
            qm::Pull_Down_Menu(qm::Main_Menu_Definition(), main_pick, sub_pick);
        }
        console.Finish();
        esc = console.Results();

        terminal->Shutdown();
        qm::Use_Console(nullptr);
    }
    std::filesystem::remove_all(dir);

    std::printf("Bytes sent for one change, beside the floor for the same change:\n");
    Print_Labelled(run, "one typed character");
    Print_Labelled(run, "field move");
    Print_Labelled(list, "check-list move");
    Print_Labelled(list, "check-list tick");
    Print_Labelled(run, "13-character paste");
    size_t run_bytes = 0, run_floor = 0;
    for (const Measured& m : run) run_bytes += m.bytes, run_floor += m.floor;
    Print_Bytes("whole scripted run", run_bytes, run_floor);
    std::printf("  (%zu key waits: title, student form, four Wechsler forms, report, quit)\n",
                run.size());

    const std::vector<double> typed = Latencies(latency, "latency");
    std::printf("\nKey to the last byte of its update (%zu keys typed in a field):\n",
                typed.size());
    std::printf("  median %.2f ms   p99 %.2f ms\n", Percentile(typed, 50), Percentile(typed, 99));
    const std::vector<double> escs = Latencies(esc, "esc");
    std::printf(
        "Esc to the last byte of its update (%zu presses, a lone Esc waits for the rest\n"
        "of a possible escape sequence):\n",
        escs.size());
    std::printf("  median %.2f ms   p99 %.2f ms\n", Percentile(escs, 50), Percentile(escs, 99));

    std::printf("\nStart-up to the title frame (median of 5 starts), and peak memory:\n");
    const auto real = Start_Up({program},
                               " \x1b"
                               "FQY",
                               5);
    const auto minimal = Start_Up({self, "--minimal-title"}, " ", 5);
    if (real)
        std::printf("  quillmark              %8.2f ms   %8ld KiB\n", real->ms_to_title,
                    real->peak_kib);
    else
        std::printf("  quillmark              not measured (%s)\n", program.c_str());
    if (minimal)
        std::printf("  minimal ncursesw       %8.2f ms   %8ld KiB\n", minimal->ms_to_title,
                    minimal->peak_kib);
    else
        std::printf("  minimal ncursesw       not measured\n");

    std::printf(
        "\nfull paint of the main screen %zu bytes, menu bar move %zu bytes: %s"
        " (must be under 5 %%)\n",
        full_paint, bar_move, Percent(bar_move, full_paint).c_str());
    return bar_move * 100 < full_paint * 5 ? 0 : 1;
}
