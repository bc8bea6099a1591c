// Start-up to the first frame and peak memory of Quillmark beside a
// minimal C ncursesw program (build/minimal_curses) and dialog, in the same
// run: each is started many times on a pseudo-terminal of 80 x 25 and timed
// from its start until its first frame's text has come through; then it is
// ended and its peak resident memory read from the kernel.  Medians are
// printed, and the aims: start-up at most 1.5 times the minimal program's,
// peak memory at most dialog's plus 1 MB.
//
//   build/start_bench [RUNS] [QUILLMARK]
//
// QUILLMARK is the program to measure (build/quillmark when not given).
//
// Quillmark runs in a scratch directory with a state directory of its own,
// so that no recovery question or autosave of the user's is touched.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pty.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::string frame_text;  // seen on the terminal once the first frame is drawn
};

struct Run {
    double start_ms;
    long peak_kb;
};

// Starts the program on a fresh terminal, waits for its frame text, ends
// it and returns the time and the peak memory; a program that never shows
// it within ten seconds ends the benchmark.
Run Time_One(const Program& p, const std::string& scratch) {
    const qm::bench::Pty pty = qm::bench::Open_Pty("start_bench");
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        ioctl(pty.slave, TIOCSCTTY, 0);
        dup2(pty.slave, 0);
        dup2(pty.slave, 1);
        dup2(pty.slave, 2);
        close(pty.master);
        if (chdir(scratch.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("XDG_STATE_HOME", (scratch + "/state").c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pty.slave);
    std::string seen;
    char buffer[8192];
    Run run{0, 0};
    for (;;) {
        pollfd fd{pty.master, POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0) {
            std::fprintf(stderr, "start_bench: %s showed no frame\n", p.name);
            kill(pid, SIGKILL);
            std::exit(2);
        }
        const ssize_t n = read(pty.master, buffer, sizeof buffer);
        if (n <= 0) {
            std::fprintf(stderr, "start_bench: %s ended before its frame\n", p.name);
            std::exit(2);
        }
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(p.frame_text) != std::string::npos) break;
    }
    run.start_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    kill(pid, SIGTERM);
    // Drain what it writes while it ends, so that it never blocks on the terminal.
    int status = 0;
    rusage usage{};
    for (;;) {
        pollfd fd{pty.master, POLLIN, 0};
        if (poll(&fd, 1, 20) > 0 && read(pty.master, buffer, sizeof buffer) <= 0) {
        }
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    }
    run.peak_kb = usage.ru_maxrss;
    close(pty.master);
    return run;
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const std::string build = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    char scratch_name[] = "/tmp/qm_start_bench_XXXXXX";
    if (mkdtemp(scratch_name) == nullptr) {
        std::perror("start_bench: scratch directory");
        return 2;
    }
    const std::string scratch = scratch_name;
    std::vector<Program> programs = {
        {"minimal ncursesw (C)", {build + "/minimal_curses"}, "minimal frame ready"},
        {"dialog", {"dialog", "--msgbox", "dialog frame ready", "7", "40"}, "dialog frame ready"},
        {"quillmark", {argc > 2 ? argv[2] : build + "/quillmark"}, "Quillmark Report Writer"},
    };
    std::printf("%-22s %12s %12s   (%d runs each, interleaved, medians)\n", "program", "start ms",
                "peak KB", runs);
    std::vector<std::vector<Run>> results(programs.size());
    for (int r = 0; r < runs; ++r)
        for (size_t i = 0; i < programs.size(); ++i)
            results[i].push_back(Time_One(programs[i], scratch));
    std::vector<double> start(programs.size());
    std::vector<long> peak(programs.size());
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> times;
        std::vector<long> peaks;
        for (const Run& run : results[i]) {
            times.push_back(run.start_ms);
            peaks.push_back(run.peak_kb);
        }
        start[i] = Median(times);
        peak[i] = Median(peaks);
        std::printf("%-22s %12.2f %12ld\n", programs[i].name, start[i], peak[i]);
    }
    const double ratio = start[2] / start[0];
    const long over_dialog = peak[2] - peak[1];
    std::printf("quillmark start-up %.2fx the minimal program's (aim <= 1.5x): %s\n", ratio,
                ratio <= 1.5 ? "met" : "NOT met");
    std::printf("quillmark peak memory %+ld KB beside dialog's (aim <= +1024 KB): %s\n",
                over_dialog, over_dialog <= 1024 ? "met" : "NOT met");
    std::filesystem::remove_all(scratch);
    return 0;
}
