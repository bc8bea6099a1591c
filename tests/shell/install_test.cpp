// The manual page and the install rules.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Output_Of(const std::string& command, int& status) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buf[512];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) out += buf;
    status = pipe ? ::pclose(pipe) : -1;
    return out;
}

TEST(Manual_Page, RendersAndListsEveryOptionAndExitStatus) {
    int status = 0;
    const std::string page = Output_Of(
        std::string("MANWIDTH=80 man -l ") + QM_SOURCE_DIR + "/man/quillmark.1 2>&1", status);
    ASSERT_EQ(status, 0) << page;
    for (const char* text :
         {"SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "-h, --help",
          "-V, --version", "NO_COLOR", "LPDEST", "PRINTER", "HOME", "XDG_STATE_HOME",
          "quillmark-case", "Save Case", "Open Case", "129"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Every option the program accepts is in the page.
    const std::string help = Output_Of(std::string(QM_BINARY) + " --help", status);
    for (const char* option :
         {"-h", "--help", "-V", "--version", "--report", "--output", "--word-processor"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(page.find(option), std::string::npos) << option;
    }
}

TEST(Install, PutsTheProgramAndItsManualPageUnderThePrefix) {
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("qm-install-" + std::to_string(::getpid()));
    int status = 0;
    const std::string out = Output_Of(
        std::string("cmake --install ") + QM_BUILD_DIR + " --prefix " + prefix.string() + " 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin/quillmark"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/man/man1/quillmark.1"));
    std::filesystem::remove_all(prefix);
}

}  // namespace
