/*
 * Drives a private tmux server by running one short tmux command per action and reading its output
 * back as text. Everything a session does goes through Tmux, which adds the session's own socket
 * and hands the arguments to Run; that forks, executes and waits. Keys go in with send-keys, the
 * screen comes back with capture-pane, and the waiting methods poll it, because the pane's program
 * draws in its own time. A caller therefore waits for the expected text before it sends the next
 * key. The UTF-8 helpers turn captured bytes into one element per character, so that columns can
 * be indexed.
 */
#include "e2e/tmux_harness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "text/cp437.h"

namespace qm::test {

namespace {

// A failed exec still leaves status at 127, the child's own exit code, so started is what tells a
// missing program from one that ran and failed.
struct Run_Result {
    bool started = false;
    int status = -1;  // exit status, or -1 when the program did not exit
    std::string output;
};

// Runs a program (no shell in between) and collects its standard output.
// The output goes through a file, not a pipe: the tmux server that the
// first command starts keeps the descriptor open for as long as it runs.
Run_Result Run(const std::vector<std::string>& args) {
    char path[] = "/tmp/qm-e2e-output-XXXXXX";
    const int out = mkstemp(path);
    if (out < 0) return {};
    // The name goes at once and the file lives on through its descriptors, so nothing is left in
    // /tmp however the test ends.
    unlink(path);
    int started[2];  // closes on a successful exec, carries errno otherwise
    if (pipe(started) != 0) {
        close(out);
        return {};
    }
    // A successful exec closes the write end in the child, which the parent sees as end of file;
    // without the flag the read below would wait for as long as the new program kept the pipe
    // open.
    fcntl(started[1], F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(started[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Saved before any other call can overwrite errno.
        const int error = errno;
        [[maybe_unused]] ssize_t n = write(started[1], &error, sizeof error);
        // Unlike exit, this runs no exit handlers and flushes no stdio buffers copied from the
        // test process.
        _exit(127);
    }
    // The parent's own copy must go before the read, or end of file would never come.
    close(started[1]);
    Run_Result result;
    int error = 0;
    // Blocks until the exec has succeeded (0 bytes, end of file) or failed (the bytes of errno).
    result.started = pid > 0 && read(started[0], &error, sizeof error) == 0;
    close(started[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    char buffer[4096];
    ssize_t n;
    // The child wrote through a duplicate of this descriptor, which shares its file offset, so
    // reading has to go back to the start first.
    lseek(out, 0, SEEK_SET);
    while ((n = read(out, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    close(out);
    return result;
}

// The process id keeps test programs running side by side apart, the counter the sessions within
// one: process 1234 gets qm-e2e-1234-1, then qm-e2e-1234-2.
std::string Unique_Socket_Name() {
    static std::atomic<int> counter{0};
    return "qm-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

bool Tmux_Session::Available(std::string& why) {
    const Run_Result r = Run({"tmux", "-V"});
    if (!r.started) {
        why = "tmux is not installed (the end-to-end tests need it; the set-up scripts install it)";
        return false;
    }
    if (r.status != 0) {
        why = "tmux -V failed";
        return false;
    }
    return true;
}

// The directory is settled before the server starts, since the pane's environment is fixed by the
// env command here. ENV is unset so that sh reads no start-up file that could change the prompt
// tests wait for.
Tmux_Session::Tmux_Session(int columns, int rows, const std::string& state_home)
    : socket_(Unique_Socket_Name()), columns_(columns), state_home_(state_home) {
    const std::string binary = QM_BINARY;
    if (state_home_.empty()) {
        char name[] = "/tmp/qm_state_XXXXXX";
        if (::mkdtemp(name)) state_home_ = name;
        own_state_home_ = true;
    }
    Tmux({"new-session", "-d", "-s", "qm", "-x", std::to_string(columns), "-y",
          std::to_string(rows), "env", "-u", "ENV", "PS1=QM> ", "LANG=C.UTF-8",
          "QM_BINARY=" + binary, "XDG_STATE_HOME=" + state_home_, "sh"});
    // A status line would take a row away from the pane.
    Tmux({"set-option", "-g", "status", "off"});
}

// The server is stopped before its state directory is removed. A directory given by the caller
// stays, and the error_code overload keeps a failed removal from throwing out of the destructor.
Tmux_Session::~Tmux_Session() {
    Tmux({"kill-server"});
    if (own_state_home_ && !state_home_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(state_home_, ignored);
    }
}

// The socket and configuration options belong to tmux itself, so they must stand before the
// command name. Only the output is returned; a command that fails without printing gives an empty
// string.
std::string Tmux_Session::Tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return Run(args).output;
}

void Tmux_Session::Keys(std::initializer_list<std::string_view> names) {
    std::vector<std::string> args = {"send-keys", "-t", "qm"};
    for (std::string_view n : names) args.emplace_back(n);
    Tmux(args);
}

// With -l tmux looks up no key names: "Enter" arrives as five letters.
void Tmux_Session::Type(std::string_view text) {
    Tmux({"send-keys", "-t", "qm", "-l", std::string(text)});
}

void Tmux_Session::Paste(std::string_view text) {
    Tmux({"set-buffer", "-b", "qm-paste", std::string(text)});
    Tmux({"paste-buffer", "-p", "-d", "-b", "qm-paste", "-t", "qm"});
}

void Tmux_Session::Command(std::string_view line) {
    Type(line);
    Keys({"Enter"});
}

void Tmux_Session::Resize(int columns, int rows) {
    // Row pads to this width, so it has to follow the pane's.
    columns_ = columns;
    Tmux({"resize-window", "-t", "qm", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> Tmux_Session::Rows(bool joined) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "qm"};
    if (joined) args.push_back("-J");
    std::istringstream in(Tmux(args));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// Walks the row once, keeping the current colours and boldness: an escape sequence changes them
// and adds no cell, any other character becomes a cell with them. A row beyond the captured ones
// gives an empty result.
std::vector<Tmux_Session::Styled_Cell> Tmux_Session::Styled_Row(int y) const {
    std::istringstream in(Tmux({"capture-pane", "-p", "-e", "-t", "qm"}));
    std::string line;
    for (int i = 1; i <= y; ++i)
        if (!std::getline(in, line)) return {};
    const std::u32string text = Utf8_Decode(line);
    std::vector<Styled_Cell> cells;
    int fg = -1, bg = -2;
    bool bold = false, reverse = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\x1b' && i + 1 < text.size() && text[i + 1] == U'[') {
            size_t end = i + 2;
            while (end < text.size() && text[end] != U'm') ++end;
            std::vector<int> codes;
            std::string number;
            // Runs up to and including the closing m, which ends the last number. 1;97;44m gives
            // 1, 97, 44: bold, foreground 97 - 90 + 8 = 15, background 44 - 40 = 4. A bare m gives
            // a single 0, the reset.
            for (size_t k = i + 2; k <= end && k < text.size(); ++k) {
                if (text[k] >= U'0' && text[k] <= U'9') {
                    number.push_back(static_cast<char>(text[k]));
                } else {
                    codes.push_back(number.empty() ? 0 : std::stoi(number));
                    number.clear();
                }
            }
            for (size_t k = 0; k < codes.size(); ++k) {
                const int c = codes[k];
                if (c == 0)
                    fg = -1, bg = -2, bold = false, reverse = false;
                else if (c == 1)
                    bold = true;
                else if (c == 22)
                    bold = false;
                else if (c == 7)
                    reverse = true;
                else if (c == 27)
                    reverse = false;
                else if (c >= 30 && c <= 37)
                    fg = c - 30;
                else if (c >= 90 && c <= 97)
                    fg = c - 90 + 8;
                else if (c >= 40 && c <= 47)
                    bg = c - 40;
                else if (c >= 100 && c <= 107)
                    bg = c - 100 + 8;
                else if (c == 39)
                    fg = -1;
                else if (c == 49)
                    bg = -2;
                else if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
                    (c == 38 ? fg : bg) = codes[k + 2];
                    // Steps over the 5 and the colour index; otherwise the 7 of 38;5;7 would also
                    // switch on reverse video.
                    k += 2;
                }
            }
            i = end;
            continue;
        }
        Styled_Cell cell{text[i], fg, bg, bold};
        // The two defaults have different numbers so that this swap shows: a reversed default cell
        // becomes -2 on -1.
        if (reverse) std::swap(cell.fg, cell.bg);
        cells.push_back(cell);
    }
    return cells;
}

std::string Tmux_Session::Screen(bool joined) const {
    std::string all;
    for (const std::string& row : Rows(joined)) all += row + "\n";
    return all;
}

std::u32string Tmux_Session::Row(int y) const {
    const std::vector<std::string> rows = Rows();
    std::u32string row;
    if (y >= 1 && y <= static_cast<int>(rows.size()))
        row = Utf8_Decode(rows[static_cast<size_t>(y - 1)]);
    // Captured rows lack their trailing blanks, so a short row is filled up; a y outside the
    // screen gives a row of blanks only.
    if (static_cast<int>(row.size()) < columns_) row.resize(static_cast<size_t>(columns_), U' ');
    return row;
}

std::string Tmux_Session::Format(std::string_view format) const {
    std::string value = Tmux({"display-message", "-p", "-t", "qm", std::string(format)});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

bool Tmux_Session::Wait_For(std::string_view text, std::chrono::milliseconds timeout) const {
    return Wait_Until([&] { return Screen().find(text) != std::string::npos; }, timeout);
}

// The condition is tested before the clock, so it runs at least once even with a zero timeout. The
// steady clock keeps changes of the system time from stretching or cutting the wait.
bool Tmux_Session::Wait_Until(const std::function<bool()>& condition,
                              std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Expects well-formed UTF-8: the first byte alone decides the length, and each later byte adds six
// bits. E2 96 92 starts as 2, becomes 0x96, then 0x2592.
std::u32string Utf8_Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1   ? b
                      : length == 2 ? (b & 0x1F)
                      : length == 3 ? (b & 0x0F)
                                    : (b & 0x07);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out += Utf8_Encode(c);
    return out;
}

// Each key waits for the screen left by the one before, so a failure names the step that got
// stuck. On success the FILES list is open and takes the caller's next letter.
testing::AssertionResult Open_Files_List(Tmux_Session& tmux) {
    if (!tmux.Wait_For("Personal Data"))
        return testing::AssertionFailure() << "no STUDENT list\n" << tmux.Screen();
    tmux.Keys({"Escape"});
    // F only once the Esc has been taken alone, or the two are Alt-F.
    if (!tmux.Wait_Until([&] { return tmux.Screen().find("Personal Data") == std::string::npos; }))
        return testing::AssertionFailure() << "Esc left the list open\n" << tmux.Screen();
    tmux.Type("F");
    if (!tmux.Wait_For("Write Report"))
        return testing::AssertionFailure() << "F opened no FILES list\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

}  // namespace qm::test
