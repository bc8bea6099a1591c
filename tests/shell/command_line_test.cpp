// The program's command line, run as a separate process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_command.h"

namespace {

using Run_Result = qm::test::Command_Result;

// For plain arguments only: the string is split at spaces, so one row can hold several arguments.
// Standard error is merged into the output, and standard input is /dev/null.
Run_Result Run_Quillmark_With(const std::string& arguments) {
    return qm::test::Run_Command(std::string(QM_BINARY) + " " + arguments + " 2>&1 </dev/null");
}

TEST(Command_Line, HelpVersionAndAnythingElse) {
    for (const char* option : {"--help", "-h"}) {
        const Run_Result help = Run_Quillmark_With(option);
        EXPECT_EQ(help.exit_code, 0) << option;
        EXPECT_NE(help.out.find("Usage: quillmark"), std::string::npos) << option;
        for (const char* listed : {"-V, --version", "--report CASEFILE", "--output PATH",
                                   "--word-processor", "CASEFILE", "F10", "Exit status", "129"})
            EXPECT_NE(help.out.find(listed), std::string::npos) << listed;
    }
    for (const char* option : {"--version", "-V"}) {
        const Run_Result version = Run_Quillmark_With(option);
        EXPECT_EQ(version.exit_code, 0) << option;
        // An exact match on the merged output, so a stray warning on standard error would fail
        // here too.
        EXPECT_EQ(version.out, "Quillmark 2.3\n");
    }

    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each row is refused with exit code 2 and one line of text. Several rows settle which
    // complaint wins: "--help extra" is refused instead of printing the help, and a second
    // --report is named as a repeat. The options are case-sensitive, so "-v" is unknown although
    // "-V" prints the version.
    const Case refused[] = {
        {"-x", "quillmark: unknown argument '-x' (try --help)\n"},
        {"a.qmcase b.qmcase", "quillmark: too many arguments (try --help)\n"},
        {"--help extra", "quillmark: too many arguments (try --help)\n"},
        {"--help --version", "quillmark: too many arguments (try --help)\n"},
        {"-h -V", "quillmark: too many arguments (try --help)\n"},
        {"-v", "quillmark: unknown argument '-v' (try --help)\n"},
        {"--report", "quillmark: --report needs a file name (try --help)\n"},
        {"--report a.qmcase", "quillmark: --report needs --output PATH (try --help)\n"},
        {"--report a.qmcase --output r.txt --report b.qmcase",
         "quillmark: --report given twice (try --help)\n"},
        {"a.qmcase --output r.txt",
         "quillmark: --output, --format, --word-processor and --previous go with --report (try --help)\n"},
        {"a.qmcase --previous b.qmcase",
         "quillmark: --output, --format, --word-processor and --previous go with --report (try --help)\n"},
        {"--report a.qmcase --output r.txt --previous", "quillmark: --previous needs a file name (try --help)\n"},
        {"--report a.qmcase --output r.txt extra", "quillmark: too many arguments (try --help)\n"},
    };
    for (const Case& c : refused) {
        const Run_Result r = Run_Quillmark_With(c.arguments);
        EXPECT_EQ(r.exit_code, 2) << c.arguments;
        EXPECT_EQ(r.out, c.message);
    }
}

// What the program's standard input or output is.
enum class Stream { Closed, Null, Full, Terminal, Pipe };

// Runs the program with the arguments and the given standard input and
// output; standard error is captured.  A program that hangs is ended by an
// alarm after a few seconds.
Run_Result Run_With_Streams(std::vector<std::string> arguments, Stream in, Stream out) {
    int err_pipe[2];
    // No expected exit code is -1, so a failed setup fails the calling test.
    if (::pipe(err_pipe) != 0) return {-1, ""};
    int terminal = -1;
    if (in == Stream::Terminal || out == Stream::Terminal) {
        // One pseudo-terminal serves whichever side asks for it. It is opened before the fork so
        // that the child inherits it, and O_NOCTTY keeps it from becoming the test's controlling
        // terminal.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master);
        ::unlockpt(master);
        terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // Runs in the child only, and makes descriptor fd the requested kind of stream before the
        // program starts.
        const auto place = [&](Stream s, int fd) {
            int source = -1;
            if (s == Stream::Closed) {
                ::close(fd);
                return;
            }
            if (s == Stream::Null) source = ::open("/dev/null", O_RDWR);
            // Opening /dev/full succeeds but every write to it fails for lack of space, which
            // stands for a full disk.
            if (s == Stream::Full) source = ::open("/dev/full", O_RDWR);
            if (s == Stream::Terminal) source = terminal;
            // A piped stream shares the pipe of standard error, so what the program prints on
            // standard output is captured in the same text.
            if (s == Stream::Pipe) source = err_pipe[1];
            ::dup2(source, fd);
        };
        place(in, 0);
        place(out, 1);
        ::dup2(err_pipe[1], 2);
        ::alarm(5);
        // The arguments go to execv without a shell, so escape and other control bytes arrive
        // unchanged. The array must end with a null pointer, and its entries point into the
        // strings of arguments, which must not change before the call. If execv fails, the child
        // exits with 127.
        std::vector<char*> argv{const_cast<char*>(QM_BINARY)};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(QM_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(err_pipe[1]);
    if (terminal >= 0) ::close(terminal);
    std::string text;
    char buf[256];
    // Reading ends only when every copy of the pipe's write end is closed, which is why the parent
    // has just closed its own. Reading before waitpid also keeps a child with much to say from
    // blocking on a full pipe.
    for (ssize_t n; (n = ::read(err_pipe[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(err_pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal is reported as 128 plus the signal number, as shells do. A hang
    // cut off by the alarm (SIGALRM, 14) therefore gives 142, which matches none of the expected
    // codes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}

// An unknown option, and a case file that cannot be read, are shown with
// their control bytes escaped.
TEST(Command_Line, AnUnknownArgumentIsShownWithItsControlBytesEscaped) {
    // Besides the control bytes, the backslash is doubled, so a typed backslash cannot be mistaken
    // for an escape, and the two UTF-8 bytes of the accented letter are each written in hex.
    const Run_Result r =
        Run_With_Streams({"-\x1b[2J\x1b]0;x\x07\\ok\xc3\xa9"}, Stream::Null, Stream::Pipe);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(
        r.out,
        "quillmark: unknown argument '-\\x1b[2J\\x1b]0;x\\x07\\\\ok\\xc3\\xa9' (try --help)\n");

    // An unreadable file ends with 1, where a wrong argument ends with 2. Neither stream is a
    // terminal here, yet the message is about the file, so the file is tried before the terminal
    // check.
    const Run_Result file = Run_With_Streams({"/nonexistent/\x1b[2J.qmcase"}, Stream::Null,
                                             Stream::Pipe);
    EXPECT_EQ(file.exit_code, 1);
    EXPECT_TRUE(file.out.starts_with("quillmark: /nonexistent/\\x1b[2J.qmcase")) << file.out;
    EXPECT_EQ(file.out.find('\x1b'), std::string::npos);
}

TEST(Command_Line, HelpAndVersionThatCannotBeWrittenEndWithAnError) {
    for (const char* option : {"--help", "--version"}) {
        // The two outputs fail differently: one is open but refuses the data, the other has no
        // descriptor at all. Standard error still reaches the pipe, so the message can be read;
        // only its start is compared because the reason after it may differ.
        for (Stream out : {Stream::Full, Stream::Closed}) {
            const Run_Result r = Run_With_Streams({option}, Stream::Null, out);
            EXPECT_EQ(r.exit_code, 1) << option;
            EXPECT_TRUE(r.out.starts_with("quillmark: write error: ")) << r.out;
        }
    }
}

// Without a terminal on both sides the program ends at once, before it
// draws anything; a closed standard input used to make it wait for ever.
TEST(Command_Line, StandardInputAndOutputMustBeTerminals) {
    struct Case {
        Stream in, out;
        const char* message;
    };
    // In each row the other side is a real terminal, so the message can have only one cause. In
    // the Pipe row standard output is captured as well, and the exact match shows that nothing was
    // drawn before the program ended.
    const Case cases[] = {
        {Stream::Closed, Stream::Terminal, "quillmark: standard input is not a terminal\n"},
        {Stream::Null, Stream::Terminal, "quillmark: standard input is not a terminal\n"},
        {Stream::Terminal, Stream::Closed, "quillmark: standard output is not a terminal\n"},
        {Stream::Terminal, Stream::Null, "quillmark: standard output is not a terminal\n"},
        {Stream::Terminal, Stream::Pipe, "quillmark: standard output is not a terminal\n"},
    };
    for (const Case& c : cases) {
        const Run_Result r = Run_With_Streams({}, c.in, c.out);
        EXPECT_EQ(r.exit_code, 1) << c.message;
        EXPECT_EQ(r.out, c.message);
    }
}

}  // namespace
