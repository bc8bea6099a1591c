// The terminal backend on a pseudo-terminal: what one update sends.

#include "terminal/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "terminal/screen_model.h"
#include "terminal/services.h"

namespace qm {
namespace {

// The terminal console on a pseudo-terminal of 80 x 25 as xterm-256color:
// what it writes is read from the master side, keys are typed there.
class Terminal_On_Pty : public testing::Test {
  protected:
    void SetUp() override {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        winsize size{};
        size.ws_row = Screen_Rows;
        size.ws_col = Screen_Cols;
        ioctl(slave_, TIOCSWINSZ, &size);
        out_ = fdopen(dup(slave_), "w");
        terminal_ = Make_Terminal_Console(slave_, out_);
        ASSERT_TRUE(terminal_->Colour());
    }
    void TearDown() override {
        if (terminal_) terminal_->Shutdown();
        terminal_.reset();
        if (out_) std::fclose(out_);
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    // Everything written since the last call, once the output is quiet.
    std::string Output() {
        std::string bytes;
        char buffer[8192];
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, 50) > 0 && (fd.revents & POLLIN)) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        // The bytes reach the slave side before the console looks.
        pollfd fd{slave_, POLLIN, 0};
        poll(&fd, 1, 1000);
    }

    // A form-like screen: grey on black with one field in yellow on red.
    static Screen_Model Picture() {
        Screen_Model m;
        for (Cell& c : m.cells) c = Cell{177, Make_Attr(Light_Grey, Black)};
        for (int x = 10; x < 20; ++x) m.At(x, 5) = Cell{250, Make_Attr(Yellow, Red)};
        m.cursor_x = 10;
        m.cursor_y = 5;
        return m;
    }

    int master_ = -1, slave_ = -1;
    FILE* out_ = nullptr;
    std::unique_ptr<Console_Backend> terminal_;
};

// An update ends by going back to the terminal's default colours, not to
// an explicit white on black.
TEST_F(Terminal_On_Pty, AnUpdateEndsWithTheDefaultColours) {
    Screen_Model m = Picture();
    terminal_->Present(m);
    Output();
    m.At(10, 5).ch = '7';
    m.cursor_x = 11;
    terminal_->Present(m);
    const std::string bytes = Output();
    EXPECT_NE(bytes.find('7'), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[37m"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[40m"), std::string::npos);
}

// While keys are waiting nothing is drawn; the picture of the last update
// is drawn once the input is read.
TEST_F(Terminal_On_Pty, ABurstOfKeysIsDrawnOnce) {
    Screen_Model m = Picture();
    terminal_->Present(m);
    Output();
    const std::string smiles[] = {"\u263A", "\u263B", "\u2665", "\u2666"};  // 1..4
    Type("abc");
    for (uint8_t ch = 1; ch <= 3; ++ch) {
        m.At(10, 5).ch = ch;
        terminal_->Present(m);
        const std::optional<Key> k = terminal_->Wait_Key(1000);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(*k, Plain_Key(static_cast<char>('a' + ch - 1)));
    }
    m.At(10, 5).ch = 4;
    terminal_->Present(m);
    std::string bytes = Output();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bytes.find(smiles[i]), std::string::npos) << i;
    EXPECT_NE(bytes.find(smiles[3]), std::string::npos);

    // A picture held back for a waiting key is drawn when the console next
    // finds nothing to read.
    Type("d");
    m.At(10, 5).ch = 1;
    terminal_->Present(m);
    EXPECT_EQ(terminal_->Wait_Key(1000), Plain_Key('d'));
    EXPECT_EQ(Output().find(smiles[0]), std::string::npos);
    EXPECT_FALSE(terminal_->Wait_Key(20).has_value());
    EXPECT_NE(Output().find(smiles[0]), std::string::npos);
}

}  // namespace
}  // namespace qm
