// The terminal backend on a pseudo-terminal: what it asks of a terminal
// that is too small, and what it sends in a locale that is not UTF-8.

#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "terminal/screen_model.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal whose output is collected; on_output sees everything
// collected so far each time more arrives.
class Pseudo_Terminal {
  public:
    Pseudo_Terminal(int columns, int rows) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        Set_Size(columns, rows);
        out_ = ::fdopen(::dup(slave_), "w");
        reader_ = std::thread([this] { Read(); });
    }
    ~Pseudo_Terminal() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (out_) std::fclose(out_);
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool Ok() const { return slave_ >= 0 && out_ != nullptr; }
    int Slave() const { return slave_; }
    FILE* Out() const { return out_; }
    void Set_Size(int columns, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }
    // Bytes typed at the terminal.
    void Type(std::string_view bytes) {
        [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    }
    // Grows the terminal to 80 x 25 as soon as it is asked to.
    void Grow_When_Asked() { grow_ = true; }
    // Everything written, once the output has been quiet a moment.
    std::string Settled() {
        std::string last = Output();
        for (;;) {
            std::this_thread::sleep_for(150ms);
            std::string now = Output();
            if (now == last) return now;
            last = std::move(now);
        }
    }

  private:
    std::string Output() {
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }
    void Read() {
        char buffer[8192];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0 || !(fd.revents & POLLIN)) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            output_.append(buffer, static_cast<size_t>(n));
            if (grow_ && output_.find("\x1b[8;25;80t") != std::string::npos) {
                grow_ = false;
                Set_Size(80, 25);
            }
        }
    }

    int master_ = -1, slave_ = -1;
    FILE* out_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> grow_{false};
    std::mutex mutex_;
    std::string output_;
};

Screen_Model Lettered_Screen() {
    Screen_Model m;
    for (Cell& c : m.cells) c = Cell{'x', 0x07};
    return m;
}

class Terminal_Console_On_A_Pty : public testing::Test {
  protected:
    void SetUp() override {
        const char* term = std::getenv("TERM");
        saved_term_ = term ? term : "";
        had_term_ = term != nullptr;
        ::setenv("TERM", "xterm-256color", 1);
    }
    void TearDown() override {
        if (had_term_)
            ::setenv("TERM", saved_term_.c_str(), 1);
        else
            ::unsetenv("TERM");
    }
    std::string saved_term_;
    bool had_term_ = false;
};

TEST_F(Terminal_Console_On_A_Pty, ASmallTerminalIsAskedToGrowFirst) {
    struct Case {
        const char* what;
        bool grows;
    };
    for (const Case c : {Case{"a terminal that grows", true}, Case{"one that does not", false}}) {
        SCOPED_TRACE(c.what);
        Pseudo_Terminal pty(80, 24);
        ASSERT_TRUE(pty.Ok());
        if (c.grows) pty.Grow_When_Asked();
        auto console = Make_Terminal_Console(pty.Slave(), pty.Out());
        console->Present(Lettered_Screen());
        const std::string sent = pty.Settled();
        console->Shutdown();
        EXPECT_NE(sent.find("\x1b[8;25;80t"), std::string::npos);
        EXPECT_EQ(sent.find("Please enlarge the terminal") != std::string::npos, !c.grows);
        EXPECT_EQ(sent.find("xxxxxxxxxx") != std::string::npos, c.grows);
    }
}

TEST_F(Terminal_Console_On_A_Pty, ATerminalOfTheRightSizeIsNotAsked) {
    Pseudo_Terminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto console = Make_Terminal_Console(pty.Slave(), pty.Out());
    console->Present(Lettered_Screen());
    const std::string sent = pty.Settled();
    console->Shutdown();
    EXPECT_EQ(sent.find("\x1b[8;25;80t"), std::string::npos);
}

// Two presses of the left button at once: on two cells they are two
// clicks; on one cell the second is a bounce and is dropped.
TEST_F(Terminal_Console_On_A_Pty, AQuickSecondClickCountsOnlyOnAnotherCell) {
    Pseudo_Terminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto console = Make_Terminal_Console(pty.Slave(), pty.Out());
    console->Present(Lettered_Screen());
    pty.Type("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<0;30;7M\x1b[<0;30;7m\x1b[<0;30;7M\x1b[<0;30;7m");
    pty.Type("x");
    std::vector<Key> keys;
    for (int i = 0; i < 3; ++i)
        if (const auto k = console->Wait_Key(1000)) keys.push_back(*k);
    console->Shutdown();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], keys::Left_Button);
    EXPECT_EQ(keys[0].x, 10);
    EXPECT_EQ(keys[1], keys::Left_Button);
    EXPECT_EQ(keys[1].x, 30);
    EXPECT_EQ(keys[2], Plain_Key('x'));  // the bounce on 30,7 was dropped
}

// Esc and a digit pressed one after the other is a function key; Esc and
// any other key are two keys, and a lone Esc is Esc once the wait is over.
// A character the screen lacks gives the keys of its plain form.
TEST_F(Terminal_Console_On_A_Pty, EscThenADigitIsAFunctionKey) {
    Pseudo_Terminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto console = Make_Terminal_Console(pty.Slave(), pty.Out());
    console->Present(Lettered_Screen());
    std::vector<Key> keys;
    const auto take = [&] {
        if (const auto k = console->Wait_Key(2000)) keys.push_back(*k);
    };
    for (const char* second : {"0", "1", "x"}) {
        pty.Type("\x1b");
        std::thread later([&] {
            std::this_thread::sleep_for(150ms);  // a person's pace, well after the Esc wait
            pty.Type(second);
        });
        take();
        later.join();
        if (std::string_view(second) == "x") take();
    }
    pty.Type("\x1b");
    take();
    pty.Type("\xe2\x80\xa6");  // …
    for (int i = 0; i < 3; ++i) take();
    console->Shutdown();
    EXPECT_EQ(keys, (std::vector<Key>{keys::F10, keys::F1, keys::Esc, Plain_Key('x'), keys::Esc,
                                      Plain_Key('.'), Plain_Key('.'), Plain_Key('.')}));
}

// In the C locale nothing but ASCII is sent: the frame goes through the
// terminal's line-drawing set and an accented letter as its plain letter.
TEST_F(Terminal_Console_On_A_Pty, ALocaleThatIsNotUtf8GetsLineDrawingAndPlainLetters) {
    const char* lc_all = std::getenv("LC_ALL");
    const std::string saved_lc_all = lc_all ? lc_all : "";
    const std::string saved_locale = std::setlocale(LC_CTYPE, nullptr);
    ::setenv("LC_ALL", "C", 1);
    Pseudo_Terminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    auto console = Make_Terminal_Console(pty.Slave(), pty.Out());
    Screen_Model m = Lettered_Screen();
    const uint8_t frame[] = {218, 196, 191, 179, 192, 217, 201, 205, 187, 186, 177};
    for (size_t i = 0; i < sizeof frame; ++i) m.At(static_cast<int>(i) + 1, 1).ch = frame[i];
    const uint8_t name[] = {'J', 'o', 's', 130, ' ', 'M', 'u', 164, 'o', 'z'};  // José Muñoz
    for (size_t i = 0; i < sizeof name; ++i) m.At(static_cast<int>(i) + 1, 2).ch = name[i];
    console->Present(m);
    const std::string sent = pty.Settled();
    console->Shutdown();
    if (lc_all)
        ::setenv("LC_ALL", saved_lc_all.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    std::setlocale(LC_CTYPE, saved_locale.c_str());

    for (const char c : sent) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_NE(sent.find("\x1b(0"), std::string::npos);   // into the line-drawing set
    EXPECT_NE(sent.find("lqkxmjlqkxa"), std::string::npos);  // its letters for the frame
    EXPECT_NE(sent.find("Jose Munoz"), std::string::npos);
}

}  // namespace
}  // namespace qm
