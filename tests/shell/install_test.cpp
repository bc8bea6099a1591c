// The manual page and the install rules.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_command.h"

namespace {

TEST(Manual_Page, RendersAndListsEveryOptionAndExitStatus) {
    const auto [status, page] = qm::test::Run_Command(std::string("MANWIDTH=80 man -l ") +
                                                      QM_SOURCE_DIR + "/man/quillmark.1 2>&1");
    ASSERT_EQ(status, 0) << page;
    for (const char* text :
         {"SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "-h, --help",
          "-V, --version", "NO_COLOR", "LPDEST", "PRINTER", "HOME", "XDG_STATE_HOME",
          "XDG_CONFIG_HOME", "quillmark-case", "Save Case", "Open Case", "129"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Every option the program accepts is in the page.
    const std::string help = qm::test::Run_Command(std::string(QM_BINARY) + " --help").out;
    for (const char* option :
         {"-h", "--help", "-V", "--version", "--report", "--output", "--format",
          "--word-processor", "--previous", "--list-tests"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(page.find(option), std::string::npos) << option;
    }
}

// The program, its document modules and its manual page; the installed
// program finds its modules and writes a PDF.
TEST(Install, PutsTheProgramItsModulesAndItsManualPageUnderThePrefix) {
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("qm-install-" + std::to_string(::getpid()));
    const auto [status, out] = qm::test::Run_Command(
        std::string("cmake --install ") + QM_BUILD_DIR + " --prefix " + prefix.string() + " 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin/quillmark"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/man/man1/quillmark.1"));
    for (const char* module : {"lib/quillmark/quillmark-office.so", "lib/quillmark/quillmark-pdf.so"})
        EXPECT_TRUE(std::filesystem::exists(prefix / module)) << module;
    const auto [written, message] = qm::test::Run_Command(
        (prefix / "bin/quillmark").string() + " --report " + QM_SOURCE_DIR +
        "/tests/report/golden/wisc3_journey.qmcase --output - --format pdf 2>&1 | head -c 5");
    EXPECT_EQ(message, "%PDF-");
    // The installed program finds the shipped test definitions under share/.
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/quillmark/tests/wisc-v.toml"));
    const auto listed =
        qm::test::Run_Command("XDG_CONFIG_HOME=" + prefix.string() + " " +
                              (prefix / "bin/quillmark").string() + " --list-tests 2>&1");
    EXPECT_EQ(listed.exit_code, 0) << listed.out;
    EXPECT_NE(listed.out.find((prefix / "share/quillmark/tests/wisc-v.toml").string()),
              std::string::npos)
        << listed.out;
    std::filesystem::remove_all(prefix);
}

}  // namespace
