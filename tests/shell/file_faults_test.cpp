// File faults the system may meet, each in a child process that can limit
// itself or become another user: the program survives, the case is kept,
// no partial or work file is left and the earlier report is intact.
// (FIFOs, devices and foreign links: report_file_rules_test.cpp.)

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "support/report_files.h"
#include "shell/write_report.h"

namespace qm {
namespace {

using File_Faults = test::Report_Files;
using test::Read;
using test::Write;

constexpr uid_t Other_User = 65534;

struct Fault {
    const char* what;
    // Sets the fault up in the child; false when it cannot be had here.
    bool (*set_up)(const std::string& dir);
    const char* reason;
};

bool File_Size_Limit(const std::string&) {
    // As the terminal console does: the write fails instead of the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A directory the user may not write into, for a user the permissions bind
// (root becomes another user for it).
bool Read_Only_Directory(const std::string& dir) {
    if (::geteuid() == 0) {
        if (::chown(dir.c_str(), Other_User, Other_User) != 0 ||
            ::chown((dir + "/r.doc").c_str(), Other_User, Other_User) != 0)
            return false;
        ::chmod(dir.c_str(), 0555);
        return ::setgid(Other_User) == 0 && ::setuid(Other_User) == 0;
    }
    return ::chmod(dir.c_str(), 0555) == 0;
}

const Fault Faults[] = {
    {"a full file system by the file-size limit", File_Size_Limit, "File too large"},
    {"a read-only directory", Read_Only_Directory, "Permission denied"},
};

// The checks, in the child; what failed goes to standard error.
int Write_Into_Fault(const Fault& fault, const std::string& dir, Scripted_Console& console) {
    if (!fault.set_up(dir)) return 2;
    The_Case().id.first_name = "Ann";
    console.Type(dir + "/r.doc");
    console.Push(keys::Enter);
    console.Type("Y");  // overwrite
    console.Type("N");  // ASCII, or the key that leaves the error screen
    // The key that leaves the error screen, or the dialog (which shows the
    // path again) when the error came first; then the dialog.
    console.Push(keys::Right_Button);
    console.Push(keys::Right_Button);
    Write_Report_Sequence();
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    const Screen_Model* error = console.Find_Recorded(" This is a File Writing Error ! ");
    check(error != nullptr, "the write-error screen");
    check(error && error->Text(17).find(fault.reason) != std::string::npos, "the reason");
    check(Read(dir + "/r.doc") == "earlier report", "the earlier report intact");
    check(The_Case().id.first_name == "Ann", "the case kept");
    check(!The_Menu_State().quit_request, "back to the menu");
    Run_Exit_Cleanups();
    return failures == 0 ? 0 : 1;
}

TEST_F(File_Faults, TheProgramSurvivesAndLeavesNothingBehind) {
    for (const Fault& fault : Faults) {
        SCOPED_TRACE(fault.what);
        Fresh_Console();
        Write(Path("r.doc"), "earlier report");
        ::chmod(dir.c_str(), 0755);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) std::_Exit(Write_Into_Fault(fault, dir, console));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (WEXITSTATUS(status) == 2) {
            std::printf("skipped: %s cannot be had here\n", fault.what);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ::chown(dir.c_str(), ::geteuid(), ::getegid());
        ::chmod(dir.c_str(), 0755);
        EXPECT_EQ(Files(), (std::set<std::string>{"r.doc"}));
        EXPECT_EQ(Read(Path("r.doc")), "earlier report");
    }
}

}  // namespace
}  // namespace qm
