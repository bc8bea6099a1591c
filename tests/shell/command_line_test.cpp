// The program's command line, run as a separate process.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Run_Result {
    int exit_code;
    std::string out;
};

Run_Result Run_Quillmark_With(const std::string& arguments) {
    const std::string command = std::string(QM_BINARY) + " " + arguments + " 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) out += buf;
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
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
        EXPECT_EQ(version.out, "Quillmark 2.3\n");
    }

    struct Case {
        const char* arguments;
        const char* message;
    };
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
         "quillmark: --output and --word-processor go with --report (try --help)\n"},
        {"--report a.qmcase --output r.txt extra", "quillmark: too many arguments (try --help)\n"},
    };
    for (const Case& c : refused) {
        const Run_Result r = Run_Quillmark_With(c.arguments);
        EXPECT_EQ(r.exit_code, 2) << c.arguments;
        EXPECT_EQ(r.out, c.message);
    }
}

}  // namespace
