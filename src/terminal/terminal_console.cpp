// The console on a Linux terminal.  ncursesw keeps the picture and sends
// the changes; keys are read as raw bytes and decoded by Decode_Key, so
// that every terminal's escape sequences give the PC key codes.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cwchar>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "text/cp437.h"
#include "terminal/key_decoder.h"
#include "terminal/services.h"
#include "terminal/terminal_colours.h"

// Last: curses and terminfo define macros that clash with other headers.
#include <curses.h>
#include <term.h>

#undef Colour
#undef clear
#undef erase
#undef move
#undef refresh
#undef timeout

namespace qm {

namespace {

using Clock = std::chrono::steady_clock;

// How long after an Esc the rest of an escape sequence may take to come.
constexpr int Esc_Wait_Ms = 35;
// How long a lone Esc waits for a digit, which makes it a function key
// (Esc 1 is F1, Esc 0 is F10) on terminals that keep those keys.  Any
// other key ends the wait at once.
constexpr int Esc_Digit_Wait_Ms = 500;
// Further presses of a mouse button on the same cell this soon after one
// are dropped.
constexpr int Button_Repeat_Ms = 200;
// Tones this close together ring the bell once (Error_Beep makes two).
constexpr int Bell_Coalesce_Ms = 300;
// While the terminal is too small its size is checked this often, in case
// a resize signal was missed.
constexpr int Size_Recheck_Ms = 500;

// How long the terminal may take to grow after the program asks it to.
constexpr int Grow_Wait_Ms = 300;

constexpr const char* Mouse_On = "\x1b[?1000h\x1b[?1006h";
constexpr const char* Mouse_Off = "\x1b[?1006l\x1b[?1000l";

// What the signal handlers need to put the terminal back: set up before
// the handlers are installed, read only with async-signal-safe calls.
struct Restore_State {
    volatile sig_atomic_t active = 0;
    int out_fd = -1;
    int in_fd = -1;
    bool out_saved = false;
    bool in_saved = false;
    termios out_modes{};
    termios in_modes{};
    char sequence[512] = {};
    size_t sequence_length = 0;
    // For a suspend: the program's own terminal modes and what sets the
    // terminal up again after SIGCONT.
    bool program_saved = false;
    termios program_modes{};
    char setup[256] = {};
    size_t setup_length = 0;
};
Restore_State g_restore;

// The self-pipe that wakes the key wait when the terminal is resized.
int g_wake_pipe[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
// Set when the terminal was given back and taken again (a suspend): the
// whole screen is painted anew.
volatile sig_atomic_t g_repaint = 0;

// Every signal whose default action ends the process restores the
// terminal and removes the work files first.  These end it with exit code
// 128 + the signal ...
constexpr int Terminate_Signals[] = {SIGINT,  SIGTERM, SIGHUP, SIGUSR1,   SIGUSR2,  SIGALRM,
                                     SIGPROF, SIGIO,   SIGPWR, SIGSTKFLT, SIGVTALRM};
// ... and these die of the signal itself, as their default does (a core).
constexpr int Crash_Signals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};
// Ignored, so that the write that caused them fails with its error (a file
// past the size limit, a closed pipe) and the write-error screen tells it.
constexpr int Ignored_Signals[] = {SIGXFSZ, SIGPIPE};

void Write_All(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
}

// Async-signal-safe: escape strings and the saved terminal modes.
void Restore_Terminal_From_Signal() {
    if (!g_restore.active) return;
    g_restore.active = 0;
    Write_All(g_restore.out_fd, g_restore.sequence, g_restore.sequence_length);
    if (g_restore.out_saved) tcsetattr(g_restore.out_fd, TCSANOW, &g_restore.out_modes);
    if (g_restore.in_saved) tcsetattr(g_restore.in_fd, TCSANOW, &g_restore.in_modes);
}

// Blocks the signals that end the program, so that nothing cuts short an
// exit under way.
void Block_Ending_Signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : Terminate_Signals) sigaddset(&set, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
    sigaddset(&set, SIGQUIT);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void Wake_Key_Wait() {
    if (g_wake_pipe[1] >= 0) {
        const char byte = 'w';
        [[maybe_unused]] ssize_t n = ::write(g_wake_pipe[1], &byte, 1);
    }
}

// Set by a hang-up, SIGTERM or SIGINT, whose handler only asks for the end:
// the main thread ends the program at its next wait for input, once the
// input watch has kept the open screen.  A main thread that does not come
// to it within the grace is cut short by the alarm, as is a second signal.
volatile sig_atomic_t g_end_signal = 0;
constexpr int Asked_Ending_Signals[] = {SIGHUP, SIGTERM, SIGINT};
constexpr unsigned Ending_Grace_S = 3;

extern "C" void On_Terminate_Signal(int sig) {
    if (g_end_signal != 0) sig = g_end_signal;  // the end asked for, cut short
    Restore_Terminal_From_Signal();
    Run_Exit_Cleanups();
    _exit(128 + sig);
}

extern "C" void On_Ending_Signal(int sig) {
    if (g_end_signal != 0) On_Terminate_Signal(sig);
    const int saved_errno = errno;
    g_end_signal = sig;
    alarm(Ending_Grace_S);
    Wake_Key_Wait();
    errno = saved_errno;
}

extern "C" void On_Crash_Signal(int sig) {
    Restore_Terminal_From_Signal();
    Run_Exit_Cleanups();
    // Die of the same signal: it is delivered with the default action as
    // soon as the handler returns (or the faulting instruction reruns).
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);
}

extern "C" void On_Resize_Signal(int) {
    const int saved_errno = errno;
    g_resized = 1;
    Wake_Key_Wait();
    errno = saved_errno;
}

// SIGCONT: the terminal is the program's again (after a suspend, or a stop
// it could not see): set it up and paint everything.
extern "C" void On_Continue_Signal(int) {
    const int saved_errno = errno;
    if (g_restore.setup_length > 0) {
        if (g_restore.program_saved) tcsetattr(g_restore.out_fd, TCSANOW, &g_restore.program_modes);
        Write_All(g_restore.out_fd, g_restore.setup, g_restore.setup_length);
        g_restore.active = 1;
        g_repaint = 1;
        Wake_Key_Wait();
    }
    errno = saved_errno;
}

// SIGTSTP (a suspend from the shell; in raw mode Ctrl-Z is a key): give the
// shell back the terminal as it was before the program (mouse off, main
// screen, modes), then stop; SIGCONT takes it again.
extern "C" void On_Suspend_Signal(int) {
    const int saved_errno = errno;
    const bool was_active = g_restore.active;
    Restore_Terminal_From_Signal();
    struct sigaction dfl {};
    struct sigaction ours {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &ours);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
    sigprocmask(SIG_BLOCK, &set, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    if (was_active) g_restore.active = 1;
    errno = saved_errno;
}

// A terminfo string capability, or nothing when the terminal lacks it.
const char* Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
    return s;
}

bool Starts_With(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

void Close_Wake_Pipe() {
    for (int& fd : g_wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

// The terminal's line-drawing character for a box, shade or arrow
// character, for a locale that cannot write them; nullptr for the others.
const cchar_t* Line_Drawing(char32_t ch) {
    switch (ch) {
        case U'\u2500': case U'\u2550': return WACS_HLINE;
        case U'\u2502': case U'\u2551': return WACS_VLINE;
        case U'\u250c': case U'\u2554': case U'\u2552': case U'\u2553': return WACS_ULCORNER;
        case U'\u2510': case U'\u2557': case U'\u2555': case U'\u2556': return WACS_URCORNER;
        case U'\u2514': case U'\u255a': case U'\u2558': case U'\u2559': return WACS_LLCORNER;
        case U'\u2518': case U'\u255d': case U'\u255b': case U'\u255c': return WACS_LRCORNER;
        case U'\u251c': case U'\u2560': case U'\u255e': case U'\u255f': return WACS_LTEE;
        case U'\u2524': case U'\u2563': case U'\u2561': case U'\u2562': return WACS_RTEE;
        case U'\u252c': case U'\u2566': case U'\u2564': case U'\u2565': return WACS_TTEE;
        case U'\u2534': case U'\u2569': case U'\u2567': case U'\u2568': return WACS_BTEE;
        case U'\u253c': case U'\u256c': case U'\u256a': case U'\u256b': return WACS_PLUS;
        case U'\u2591': return WACS_BOARD;
        case U'\u2592': case U'\u2593': return WACS_CKBOARD;
        case U'\u2588': case U'\u2584': case U'\u2580': case U'\u258c': case U'\u2590':
        case U'\u25a0': return WACS_BLOCK;
        case U'\u00b7': case U'\u2219': case U'\u2022': return WACS_BULLET;
        case U'\u25ba': case U'\u2192': return WACS_RARROW;
        case U'\u25c4': case U'\u2190': return WACS_LARROW;
        case U'\u2191': case U'\u25b2': return WACS_UARROW;
        case U'\u2193': case U'\u25bc': return WACS_DARROW;
        case U'\u00b0': return WACS_DEGREE;
        case U'\u00b1': return WACS_PLMINUS;
        case U'\u2264': return WACS_LEQUAL;
        case U'\u2265': return WACS_GEQUAL;
        case U'\u03c0': return WACS_PI;
        case U'\u00a3': return WACS_STERLING;
        default: return nullptr;
    }
}

// Whether the locale's character set has the character.
bool Locale_Can_Write(char32_t ch) {
    if (ch >= 32 && ch < 127) return true;
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<size_t>(-1);
}

// An accented letter of code page 437 as its plain letter; "?" for the
// other characters a locale cannot write.
char Plain_Form(uint8_t ch) {
    static constexpr char Letters[] = "CueaaaaceeeiiiAAEaAooouuyOU";  // 128..154
    static constexpr char Acute[] = "aiounN";                        // 160..165
    if (ch >= 128 && ch <= 154) return Letters[ch - 128];
    if (ch >= 160 && ch <= 165) return Acute[ch - 160];
    if (ch == 225) return 's';
    return ch < 128 ? static_cast<char>(ch) : '?';
}

class Terminal_Console;
Terminal_Console* g_live = nullptr;
bool g_atexit_registered = false;

class Terminal_Console final : public Console_Backend {
  public:
    Terminal_Console(int in_fd, FILE* out);
    ~Terminal_Console() override { Shutdown(); }
    Terminal_Console(const Terminal_Console&) = delete;
    Terminal_Console& operator=(const Terminal_Console&) = delete;

    void Present(const Screen_Model& model) override;
    std::optional<Key> Wait_Key(int timeout_ms) override;
    void Flush_Input() override;
    void Tone(int hz, int ms) override;
    void Sleep(int ms) override;
    bool Colour() const override { return colour_; }
    Civil_Date Today() const override;
    void Shutdown() override;

  private:
    enum class Cursor_Control { None, Decscusr, Linux };

    void Set_Up_Colours();
    void Build_Restore_Sequence();
    void Install_Signal_Handlers();
    void Remove_Signal_Handlers();
    void Build_Setup_Sequence();
    void Write_Raw(const char* text);
    void Check_Size();
    void Ask_To_Grow();
    void Draw();
    void Show_Enlarge_Request();
    void Put_Cell(int index, const Cell& cell);
    void Show_Cursor(const Screen_Model& model);
    bool Read_Input(int timeout_ms);
    bool Input_Waiting();
    bool Wait_For_Digit();
    bool Accept_Button(Key key);
    [[noreturn]] void Input_Lost();

    int in_fd_;
    int out_fd_;
    FILE* out_;
    FILE* in_file_ = nullptr;
    SCREEN* screen_ = nullptr;
    bool active_ = false;

    bool colour_ = false;
    bool utf8_ = true;
    std::optional<Colour_Table> colours_;
    Cursor_Control cursor_control_ = Cursor_Control::None;
    std::string cursor_reset_;

    Screen_Model wanted_;  // the last model given to Present
    Screen_Model shown_;   // what the terminal shows
    bool shown_valid_ = false;
    bool have_model_ = false;
    bool draw_deferred_ = false;  // wanted_ is not shown yet: more input was waiting
    bool too_small_ = false;
    bool cursor_known_ = false;
    Cursor_Shape cursor_shown_ = Cursor_Shape::Normal;

    std::string pending_;    // bytes read and not yet decoded
    std::deque<Key> ready_;  // keys decoded and not yet delivered (a plain form's characters)
    bool in_paste_ = false;  // between the terminal's paste brackets
    Clock::time_point last_press_[2]{};
    bool pressed_[2] = {false, false};
    uint8_t press_x_[2] = {0, 0}, press_y_[2] = {0, 0};  // the cell of the last press
    Clock::time_point last_bell_{};
    bool rang_ = false;

    struct sigaction old_actions_[NSIG] {};
};

Terminal_Console::Terminal_Console(int in_fd, FILE* out)
    : in_fd_(in_fd), out_fd_(fileno(out)), out_(out) {
    if (g_live != nullptr) throw std::logic_error("the terminal console is already in use");

    // Only the character type is taken from the environment, so numbers
    // keep their C form.  A locale that is not UTF-8 gets the terminal's
    // own line-drawing set and the letters its character set has.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    g_restore.out_fd = out_fd_;
    g_restore.in_fd = in_fd_;
    g_restore.out_saved = tcgetattr(out_fd_, &g_restore.out_modes) == 0;
    g_restore.in_saved = in_fd_ != out_fd_ && tcgetattr(in_fd_, &g_restore.in_modes) == 0;

    if (pipe(g_wake_pipe) == 0) {
        for (int fd : g_wake_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    // Installed before curses starts, so that it leaves these signals to us.
    Install_Signal_Handlers();

    const char* term = std::getenv("TERM");
    const int dup_fd = dup(in_fd_);
    in_file_ = dup_fd >= 0 ? fdopen(dup_fd, "r") : nullptr;
    screen_ = in_file_ && term && *term ? newterm(term, out_, in_file_) : nullptr;
    if (screen_ != nullptr) set_term(screen_);
    // A terminal that cannot place the cursor cannot show the screen.
    if (screen_ == nullptr || Capability("cup") == nullptr) {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
            screen_ = nullptr;
        }
        Remove_Signal_Handlers();
        if (in_file_) fclose(in_file_);
        Close_Wake_Pipe();
        throw std::runtime_error(std::string("cannot use this terminal (TERM=") +
                                 (term ? term : "") + ")");
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    typeahead(-1);  // never cut an update short because keys are waiting
    g_restore.program_saved = tcgetattr(out_fd_, &g_restore.program_modes) == 0;

    if (Capability("Ss") != nullptr || Starts_With(term, "xterm") || Starts_With(term, "tmux") ||
        Starts_With(term, "screen")) {
        cursor_control_ = Cursor_Control::Decscusr;
        cursor_reset_ = "\x1b[0 q";  // the terminal's own default shape
    } else if (Starts_With(term, "linux")) {
        cursor_control_ = Cursor_Control::Linux;  // the console's own cursor sizes
        cursor_reset_ = "\x1b[?0c";
    }

    Set_Up_Colours();
    Build_Restore_Sequence();
    Build_Setup_Sequence();
    active_ = true;
    g_live = this;
    g_restore.active = 1;
    if (!g_atexit_registered) {
        g_atexit_registered = true;
        std::atexit([] {
            if (g_live) g_live->Shutdown();
        });
    }
    Write_Raw(Mouse_On);
    Write_Raw(Bracketed_Paste_On);
    too_small_ = LINES < Screen_Rows || COLS < Screen_Cols;
    if (too_small_) Ask_To_Grow();
}

// Most terminals open at 80 x 24: ask the terminal to grow with the
// standard window-size request, and give it a moment to do so.  One that
// ignores the request keeps its size and gets the enlarge request.
void Terminal_Console::Ask_To_Grow() {
    const std::string request = "\x1b[8;" + std::to_string(std::max(LINES, Screen_Rows)) + ";" +
                                std::to_string(std::max(COLS, Screen_Cols)) + "t";
    Write_Raw(request.c_str());
    const auto deadline = Clock::now() + std::chrono::milliseconds(Grow_Wait_Ms);
    while (Clock::now() < deadline) {
        winsize ws{};
        if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row >= Screen_Rows &&
            ws.ws_col >= Screen_Cols) {
            g_resized = 1;
            Check_Size();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Terminal_Console::Set_Up_Colours() {
    const char* no_color = std::getenv("NO_COLOR");
    colour_ = has_colors() && !(no_color && *no_color);
    if (!colour_) return;
    start_color();
    colour_ = COLORS >= 8 && COLOR_PAIRS >= 2;
    if (!colour_) return;
    // Every cell is drawn with a pair of its own, so pair 0 can be the
    // terminal's default colours: the reset at the end of each update is
    // then one short sequence instead of an explicit white on black.
    use_default_colors();
    // Pairs are made as cells first need them.
    colours_.emplace(COLORS, COLOR_PAIRS, [](short pair, short fg, short bg) { init_pair(pair, fg, bg); });
}

void Terminal_Console::Build_Restore_Sequence() {
    // CAN first: it ends an escape sequence that a signal cut short.
    std::string s = "\x18";
    s += Mouse_Off;
    s += Bracketed_Paste_Off;
    s += cursor_reset_;
    for (const char* name : {"sgr0", "cnorm", "rmcup"})
        if (const char* cap = Capability(name)) s += cap;
    const size_t n = std::min(s.size(), sizeof g_restore.sequence);
    std::memcpy(g_restore.sequence, s.data(), n);
    g_restore.sequence_length = n;
}

void Terminal_Console::Build_Setup_Sequence() {
    std::string s;
    if (const char* cap = Capability("smcup")) s += cap;
    s += Mouse_On;
    const size_t n = std::min(s.size(), sizeof g_restore.setup);
    std::memcpy(g_restore.setup, s.data(), n);
    g_restore.setup_length = n;
}

void Terminal_Console::Install_Signal_Handlers() {
    struct sigaction action {};
    // An ending signal that comes while another one's handler runs waits.
    sigemptyset(&action.sa_mask);
    for (int sig : Terminate_Signals) sigaddset(&action.sa_mask, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&action.sa_mask, sig);
    sigaddset(&action.sa_mask, SIGQUIT);
    sigaddset(&action.sa_mask, SIGTSTP);
    for (int sig : Terminate_Signals) {
        action.sa_handler = On_Terminate_Signal;
        sigaction(sig, &action, &old_actions_[sig]);
    }
    // The real-time signals end the process by default as well.
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        action.sa_handler = On_Terminate_Signal;
        sigaction(sig, &action, &old_actions_[sig]);
    }
    for (int sig : Asked_Ending_Signals) {
        action.sa_handler = On_Ending_Signal;
        sigaction(sig, &action, nullptr);
    }
    for (int sig : Crash_Signals) {
        action.sa_handler = On_Crash_Signal;
        sigaction(sig, &action, &old_actions_[sig]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : Ignored_Signals) sigaction(sig, &ignore, &old_actions_[sig]);

    struct sigaction other {};
    sigemptyset(&other.sa_mask);
    other.sa_flags = SA_RESTART;
    other.sa_handler = On_Resize_Signal;
    sigaction(SIGWINCH, &other, &old_actions_[SIGWINCH]);
    other.sa_handler = On_Continue_Signal;
    sigaction(SIGCONT, &other, &old_actions_[SIGCONT]);
    // Installed before curses starts, so that curses leaves the suspend to us.
    other.sa_handler = On_Suspend_Signal;
    sigaction(SIGTSTP, &other, &old_actions_[SIGTSTP]);
}

void Terminal_Console::Remove_Signal_Handlers() {
    for (int sig : Terminate_Signals) sigaction(sig, &old_actions_[sig], nullptr);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &old_actions_[sig], nullptr);
    for (int sig : Crash_Signals) sigaction(sig, &old_actions_[sig], nullptr);
    for (int sig : Ignored_Signals) sigaction(sig, &old_actions_[sig], nullptr);
    for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigaction(sig, &old_actions_[sig], nullptr);
}

void Terminal_Console::Shutdown() {
    if (!active_) return;
    active_ = false;
    Write_Raw(Mouse_Off);
    Write_Raw(Bracketed_Paste_Off);
    if (cursor_control_ != Cursor_Control::None) Write_Raw(cursor_reset_.c_str());
    curs_set(1);
    endwin();
    g_restore.active = 0;
    g_restore.setup_length = 0;
    if (g_restore.out_saved) tcsetattr(out_fd_, TCSANOW, &g_restore.out_modes);
    if (g_restore.in_saved) tcsetattr(in_fd_, TCSANOW, &g_restore.in_modes);
    Remove_Signal_Handlers();
    delscreen(screen_);
    screen_ = nullptr;
    if (in_file_) fclose(in_file_);
    in_file_ = nullptr;
    Close_Wake_Pipe();
    if (g_live == this) g_live = nullptr;
}

void Terminal_Console::Write_Raw(const char* text) {
    std::fflush(out_);
    Write_All(out_fd_, text, std::strlen(text));
}

void Terminal_Console::Check_Size() {
    if (g_repaint) {
        // Back from a suspend: what the terminal shows is unknown.
        g_repaint = 0;
        clearok(curscr, TRUE);
        shown_valid_ = false;
        cursor_known_ = false;
        g_resized = 1;  // the size may have changed meanwhile
        if (!too_small_ && have_model_) Draw();
    }
    if (!g_resized && !too_small_) return;
    g_resized = 0;
    char drain[64];
    while (g_wake_pipe[0] >= 0 && ::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
    }
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
    if (ws.ws_row == LINES && ws.ws_col == COLS) return;
    resize_term(ws.ws_row, ws.ws_col);
    too_small_ = LINES < Screen_Rows || COLS < Screen_Cols;
    // Whatever the terminal showed is gone: paint everything again.
    werase(stdscr);
    clearok(curscr, TRUE);
    shown_valid_ = false;
    cursor_known_ = false;
    if (too_small_)
        Show_Enlarge_Request();
    else if (have_model_)
        Draw();
}

void Terminal_Console::Present(const Screen_Model& model) {
    if (!active_) return;
    wanted_ = model;
    have_model_ = true;
    Check_Size();
    if (too_small_)
        Show_Enlarge_Request();
    else if (Input_Waiting())
        draw_deferred_ = true;  // shown once the burst of input is read
    else
        Draw();
}

void Terminal_Console::Sleep(int ms) {
    if (draw_deferred_ && !too_small_) Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Terminal_Console::Input_Waiting() {
    if (!pending_.empty() || !ready_.empty()) return true;
    pollfd fd{in_fd_, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

void Terminal_Console::Show_Enlarge_Request() {
    const std::string text = "Please enlarge the terminal to at least 80 x 25 (now " +
                             std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
    werase(stdscr);
    attrset(A_NORMAL);
    // Broken into lines of the terminal's width.
    for (size_t i = 0, row = 0; i < text.size() && static_cast<int>(row) < LINES;
         i += static_cast<size_t>(COLS), ++row)
        mvaddnstr(static_cast<int>(row), 0, text.c_str() + i, COLS);
    curs_set(0);
    cursor_known_ = false;
    shown_valid_ = false;
    wnoutrefresh(stdscr);
    doupdate();
}

void Terminal_Console::Put_Cell(int index, const Cell& cell) {
    const int fg = cell.attr & 0x0F;
    const int bg = (cell.attr >> 4) & 0x07;
    attr_t attrs = A_NORMAL;
    int pair = 0;
    if (colour_) {
        const Terminal_Style style = colours_->Style(fg, bg);
        pair = style.pair;
        if (style.bold) attrs |= A_BOLD;
        if (style.reverse) attrs |= A_REVERSE;
    } else {
        // Monochrome: a light background is reverse video, bright is bold.
        if (bg == Light_Grey || (bg != Black && (fg & 7) == Black)) attrs |= A_REVERSE;
        if (fg >= 8) attrs |= A_BOLD;
    }
    cchar_t cc{};
    const char32_t shown = Cp437_To_Unicode(cell.ch);
    wchar_t text[2] = {static_cast<wchar_t>(shown), 0};
    if (!utf8_) {
        // The line-drawing set carries its own attribute; anything else
        // the locale cannot write becomes its nearest plain letter.
        if (const cchar_t* line = Line_Drawing(shown)) {
            attr_t line_attrs = 0;
            short line_pair = 0;
            getcchar(line, text, &line_attrs, &line_pair, nullptr);
            attrs |= line_attrs & A_ALTCHARSET;
        } else if (!Locale_Can_Write(shown)) {
            text[0] = static_cast<wchar_t>(Plain_Form(cell.ch));
        }
    }
    setcchar(&cc, text, attrs, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, index / Screen_Cols, index % Screen_Cols, &cc);
}

void Terminal_Console::Draw() {
    draw_deferred_ = false;
    for (int i = 0; i < Screen_Cols * Screen_Rows; ++i) {
        const Cell& cell = wanted_.cells[static_cast<size_t>(i)];
        if (!shown_valid_ || cell != shown_.cells[static_cast<size_t>(i)]) Put_Cell(i, cell);
    }
    shown_.cells = wanted_.cells;
    shown_valid_ = true;
    wmove(stdscr, wanted_.cursor_y - 1, wanted_.cursor_x - 1);
    wnoutrefresh(stdscr);
    doupdate();
    Show_Cursor(wanted_);
}

void Terminal_Console::Show_Cursor(const Screen_Model& model) {
    const Cursor_Shape shape = model.cursor_shape;
    if (cursor_known_ && shape == cursor_shown_) return;
    cursor_known_ = true;
    cursor_shown_ = shape;
    if (shape == Cursor_Shape::Hidden) {
        curs_set(0);
        return;
    }
    switch (cursor_control_) {
        case Cursor_Control::Decscusr: {
            // Blinking underline, blinking block, and the bar for the half
            // block (the usual insert-mode cursor).
            curs_set(1);
            const char* code = shape == Cursor_Shape::Block  ? "\x1b[1 q"
                               : shape == Cursor_Shape::Half ? "\x1b[5 q"
                                                             : "\x1b[3 q";
            Write_Raw(code);
            break;
        }
        case Cursor_Control::Linux: {
            curs_set(1);
            const char* code = shape == Cursor_Shape::Block  ? "\x1b[?6c"
                               : shape == Cursor_Shape::Half ? "\x1b[?4c"
                                                             : "\x1b[?2c";
            Write_Raw(code);
            break;
        }
        case Cursor_Control::None:
            curs_set(shape == Cursor_Shape::Normal ? 1 : 2);
            break;
    }
}

bool Terminal_Console::Read_Input(int timeout_ms) {
    pollfd fds[2] = {{in_fd_, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
    const int n = poll(fds, g_wake_pipe[0] >= 0 ? 2 : 1, timeout_ms);
    if (n <= 0) return n < 0 && errno == EINTR;
    if (fds[1].revents & POLLIN) return true;  // a resize; the caller checks the size
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t got = ::read(in_fd_, buffer, sizeof buffer);
        if (got > 0) {
            pending_.append(buffer, static_cast<size_t>(got));
            return true;
        }
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        Input_Lost();
    }
    return false;
}

// After a lone Esc: true when a digit follows within the wait, so that the
// two are decoded together as a function key.
bool Terminal_Console::Wait_For_Digit() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(Esc_Digit_Wait_Ms);
    while (pending_.size() == 1 && !g_resized) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !Read_Input(static_cast<int>(left))) break;
    }
    return pending_.size() > 1 && pending_[1] >= '0' && pending_[1] <= '9';
}

void Terminal_Console::Input_Lost() {
    // The terminal went away: end as on a hang-up, with the same exit code
    // even when the hang-up signal comes while the program is ending.
    Block_Ending_Signals();
    End_Program(128 + SIGHUP);
}

// A press soon after one of the same button on the same cell is a bounce;
// a press on another cell is a click of its own, however soon.
bool Terminal_Console::Accept_Button(Key key) {
    const int which = key == keys::Left_Button ? 0 : key == keys::Right_Button ? 1 : -1;
    if (which < 0) return true;
    const auto now = Clock::now();
    const auto w = static_cast<size_t>(which);
    if (pressed_[w] && key.x == press_x_[w] && key.y == press_y_[w] &&
        now - last_press_[w] < std::chrono::milliseconds(Button_Repeat_Ms))
        return false;
    pressed_[w] = true;
    last_press_[w] = now;
    press_x_[w] = key.x;
    press_y_[w] = key.y;
    return true;
}

std::optional<Key> Terminal_Console::Wait_Key(int timeout_ms) {
    if (!active_) return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
        if (g_end_signal != 0) End_Program(128 + g_end_signal);
        Check_Size();
        if (too_small_) {
            pending_.clear();  // keys typed while the screen cannot be seen
            ready_.clear();
        } else if (!ready_.empty()) {
            const Key k = ready_.front();
            ready_.pop_front();
            return k;
        } else if (!pending_.empty()) {
            const auto decode = in_paste_ ? Decode_Pasted_Key : Decode_Key;
            Decoded_Key d = decode(pending_, Input_State::More_May_Follow);
            if (d.kind == Decoded_Key::Kind::Incomplete) {
                const size_t before = pending_.size();
                if (Read_Input(Esc_Wait_Ms) && pending_.size() > before) continue;
                if (g_resized) continue;
                const bool lone_esc = !in_paste_ && pending_ == "\x1b";
                if (lone_esc && Wait_For_Digit()) continue;
                // A lone Esc is the Esc key, whatever came after the wait.
                std::string_view rest = pending_;
                if (lone_esc) rest = rest.substr(0, 1);
                d = decode(rest, Input_State::Nothing_Follows);
            }
            pending_.erase(0, std::max<size_t>(d.length, 1));
            if (d.kind == Decoded_Key::Kind::Paste_Start) in_paste_ = true;
            if (d.kind == Decoded_Key::Kind::Paste_End) in_paste_ = false;
            if (d.kind == Decoded_Key::Kind::Key && Accept_Button(d.key)) return d.key;
            if (d.kind == Decoded_Key::Kind::Text)
                for (const Key k : Keys_Of(d)) ready_.push_back(k);
            if (d.kind == Decoded_Key::Kind::Beep) Tone(500, 50);
            continue;
        }
        // Nothing is left to read: show what the last update wanted.
        if (draw_deferred_ && !too_small_ && !Input_Waiting()) Draw();
        int wait = -1;
        if (timeout_ms >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) return std::nullopt;
            wait = static_cast<int>(left);
        }
        if (too_small_ && (wait < 0 || wait > Size_Recheck_Ms)) wait = Size_Recheck_Ms;
        Read_Input(wait);
    }
}

void Terminal_Console::Flush_Input() {
    if (!active_) return;
    pending_.clear();
    ready_.clear();
    in_paste_ = false;
    tcflush(in_fd_, TCIFLUSH);
    pollfd fd{in_fd_, POLLIN, 0};
    char buffer[4096];
    while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) &&
           ::read(in_fd_, buffer, sizeof buffer) > 0) {
    }
}

void Terminal_Console::Tone(int, int) {
    if (!active_) return;
    const auto now = Clock::now();
    if (rang_ && now - last_bell_ < std::chrono::milliseconds(Bell_Coalesce_Ms)) return;
    rang_ = true;
    last_bell_ = now;
    Write_Raw("\a");
}

Civil_Date Terminal_Console::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Civil_Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

std::unique_ptr<Console_Backend> Make_Terminal_Console(int input_fd, FILE* output) {
    return std::make_unique<Terminal_Console>(input_fd, output);
}

std::unique_ptr<Console_Backend> Make_Terminal_Console() {
    return Make_Terminal_Console(STDIN_FILENO, stdout);
}

}  // namespace qm
