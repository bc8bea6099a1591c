// The real program in a real terminal (tmux) under signals: every signal
// that ends it restores the terminal and removes the work file first; a
// write past the file-size limit reaches the write-error screen; SIGTSTP
// gives the shell a clean terminal and fg takes it back; a hang-up ends
// with exit code 129.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

constexpr const char* Title = " >> Quillmark Report Writer <<";
constexpr const char* Path_Prompt = " PATH FILE NAME => ";
constexpr const char* Form_Question = " Convert to Word Processing File?  Y or N ";

class E2E_Signals : public Tmux_Scratch_Test {
  protected:
    // Starts the program (its process id in dir/pid) and takes it past the
    // title screen to the main menu.
    testing::AssertionResult Start(Tmux_Session& tmux, const std::string& before = "") {
        tmux.Command(before + "sh -c 'echo $$ >" + dir +
                     "/pid; exec \"$QM_BINARY\"'; echo \"EXIT=$?\"");
        if (!tmux.Wait_For(Title))
            return testing::AssertionFailure() << "no title\n" << tmux.Screen();
        tmux.Keys({"Space"});
        std::ifstream in(dir + "/pid");
        in >> pid;
        if (pid <= 0) return testing::AssertionFailure() << "no process id";
        return testing::AssertionSuccess();
    }

    // FILES / Write Report with a report path in dir.
    testing::AssertionResult Write_Report(Tmux_Session& tmux) {
        if (auto opened = Open_Files_List(tmux); !opened) return opened;
        tmux.Type("W");
        if (!tmux.Wait_For(Path_Prompt))
            return testing::AssertionFailure() << "no destination dialog\n" << tmux.Screen();
        tmux.Type(dir + "/r.doc");
        tmux.Keys({"Enter"});
        return testing::AssertionSuccess();
    }

    pid_t pid = 0;
};

TEST_F(E2E_Signals, EveryEndingSignalRestoresTheTerminalAndRemovesTheWorkFile) {
    const int signals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGXCPU,     SIGTRAP,
                           SIGSYS,  SIGPROF, SIGTERM, SIGVTALRM, SIGRTMIN + 2};
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command("ulimit -c 0");
    for (const int sig : signals) {
        SCOPED_TRACE(sig);
        tmux.Command("clear");
        ASSERT_TRUE(Start(tmux));
        ASSERT_TRUE(Write_Report(tmux));
        ASSERT_TRUE(tmux.Wait_For(Form_Question)) << tmux.Screen();
        ASSERT_EQ(Files(), (std::set<std::string>{"pid", "r.TMP"}));
        ASSERT_EQ(::kill(pid, sig), 0);
        ASSERT_TRUE(tmux.Wait_For("EXIT=" + std::to_string(128 + sig))) << tmux.Screen();
        EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
        EXPECT_EQ(Files(), (std::set<std::string>{"pid"}));
        std::filesystem::remove(dir + "/pid");
    }
}

// Past the file-size limit the write fails with its error instead of the
// signal ending the program; the case and the menu are still there.
TEST_F(E2E_Signals, AWritePastTheFileSizeLimitReachesTheErrorScreen) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    ASSERT_TRUE(Start(tmux, "ulimit -f 1; "));
    ASSERT_TRUE(Write_Report(tmux));
    ASSERT_TRUE(tmux.Wait_For(" This is a File Writing Error ! ")) << tmux.Screen();
    EXPECT_TRUE(tmux.Wait_For(" File too large. ")) << tmux.Screen();
    EXPECT_EQ(Files(), (std::set<std::string>{"pid"}));
    tmux.Keys({"Enter"});  // leaves the error screen
    ASSERT_TRUE(tmux.Wait_For(Path_Prompt)) << tmux.Screen();
    tmux.Type("\x1b[<2;40;12M\x1b[<2;40;12m");  // the right button leaves the dialog
    ASSERT_TRUE(tmux.Wait_For(" QUILLMARK ")) << tmux.Screen();
    EXPECT_EQ(::kill(pid, 0), 0);  // still running
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(tmux.Wait_For("EXIT=143")) << tmux.Screen();
}

TEST_F(E2E_Signals, SuspendGivesACleanTerminalAndResumeRepaints) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command("set -m");
    ASSERT_TRUE(Start(tmux));
    ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
    ASSERT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    // In raw mode Ctrl-Z is a key; the suspend comes as the signal.
    ASSERT_EQ(::kill(pid, SIGTSTP), 0);
    ASSERT_TRUE(tmux.Wait_Until([&] { return tmux.Format("#{alternate_on}") == "0"; }))
        << tmux.Screen();
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag} #{cursor_flag}"), "0 0 1");
    tmux.Command("clear; fg");
    ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
    EXPECT_EQ(tmux.Format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    EXPECT_NE(tmux.Screen().find(" QUILLMARK "), std::string::npos) << tmux.Screen();
    // Still taking keys.
    ASSERT_TRUE(Open_Files_List(tmux));
    // The shell reported the stop as the command's end; wait for the
    // process itself.
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(tmux.Wait_Until([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_TRUE(tmux.Wait_Until([&] { return tmux.Format("#{alternate_on}") == "0"; }));
}

// The terminal goes away: the program sees its input end and gets SIGHUP
// at about the same time, and must end with exit code 129 whichever comes
// first.  The hang-ups are sent here while the program ends, again and
// again, so that some come during each step of its ending.
TEST(E2E_Hang_Up, LostTerminalEndsWithExitCode129EveryTime) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ::grantpt(master);
        ::unlockpt(master);
        const std::string slave = ::ptsname(master);
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ::ioctl(master, TIOCSWINSZ, &size);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(master);  // the hang-up comes when the last copy is closed
            const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("TERM", "xterm", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::alarm(10);
            ::execl(QM_BINARY, QM_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Reads until the title is drawn, then hangs up.
        std::string shown;
        char buffer[4096];
        pollfd p{master, POLLIN, 0};
        while (shown.find("Version 2.3") == std::string::npos && ::poll(&p, 1, 5000) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<size_t>(n));
        }
        ::close(master);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; done == 0 && i < 2000000; ++i) {
            if (i > round * 50) ::kill(child, SIGHUP);
            done = ::waitpid(child, &status, WNOHANG);
        }
        if (done == 0) done = ::waitpid(child, &status, 0);
        ASSERT_EQ(done, child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 129);
        }
    }
}

}  // namespace
}  // namespace qm::test
