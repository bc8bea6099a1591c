// The benchmarks' pseudo-terminal of 80 x 25 and a count of what the
// program writes to it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "terminal/services.h"

namespace qm::bench {

struct Pty {
    int master = -1;
    int slave = -1;
};

// A pseudo-terminal the size of the screen; a failure ends the program
// with 2 after a message under the program's name.
inline Pty Open_Pty(const char* program) {
    Pty p;
    p.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (p.master < 0 || grantpt(p.master) != 0 || unlockpt(p.master) != 0) {
        std::perror((std::string(program) + ": pseudo-terminal").c_str());
        std::exit(2);
    }
    p.slave = open(ptsname(p.master), O_RDWR | O_NOCTTY);
    if (p.slave < 0) {
        std::perror((std::string(program) + ": pseudo-terminal").c_str());
        std::exit(2);
    }
    winsize size{};
    size.ws_row = qm::Screen_Rows;
    size.ws_col = qm::Screen_Cols;
    ioctl(p.slave, TIOCSWINSZ, &size);
    return p;
}

// Types the keys on the terminal; a failure ends the program with 2.
inline void Write_Keys(int master, const std::string& keys, const char* program) {
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        std::perror((std::string(program) + ": write").c_str());
        std::exit(2);
    }
}

// Counts what the program writes to the terminal, read from the master
// side so that the program never blocks on a full buffer, and notes when
// the last byte came.
class Output_Counter {
  public:
    using Clock = std::chrono::steady_clock;

    // The output counts as settled once nothing came for `quiet`.
    Output_Counter(int master, std::chrono::milliseconds quiet)
        : master_(master), quiet_(quiet), reader_([this] { Read(); }) {}
    ~Output_Counter() {
        stop_ = true;
        reader_.join();
    }
    Output_Counter(const Output_Counter&) = delete;
    Output_Counter& operator=(const Output_Counter&) = delete;

    // The count once the output has been quiet for a while (everything a
    // finished update wrote has come through).
    size_t Settled() const {
        size_t last = total_;
        for (;;) {
            std::this_thread::sleep_for(quiet_);
            const size_t now = total_;
            if (now == last) return now;
            last = now;
        }
    }
    Clock::time_point Last_Byte() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_byte_;
    }

  private:
    void Read() {
        char buffer[8192];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 5) <= 0 || !(fd.revents & POLLIN)) continue;
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                last_byte_ = Clock::now();
            }
            total_ += static_cast<size_t>(n);
        }
    }

    int master_;
    std::chrono::milliseconds quiet_;
    std::atomic<size_t> total_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    Clock::time_point last_byte_{};
    std::thread reader_;
};

}  // namespace qm::bench
