// The manual page and the install rules.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_command.h"

namespace {

// Checks what a user gets beside the program itself, by running the real tools in a shell and
// reading their exit status and output. The manual page is rendered, the build is installed and
// packaged, and the bash completion is called as bash would call it. The tests share no state.
// Those that write files use their own temporary directory, named after the process id, and remove
// it as their last step.
TEST(Manual_Page, RendersAndListsEveryOptionAndExitStatus) {
    // The -l option makes man read this file by its path instead of searching the installed pages,
    // and MANWIDTH fixes the line width whatever the terminal.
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
    // Each option is looked for in both texts, so dropping one from the help or from the page
    // alone still fails.
    for (const char* option : {"-h", "--help", "-V", "--version", "--report", "--output",
                               "--format", "--word-processor", "--previous", "--list-tests"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(page.find(option), std::string::npos) << option;
    }
}

// True when the ELF file has no symbol table (only the dynamic one).
bool Stripped(const std::filesystem::path& program) {
    // The dynamic symbol table is the section .dynsym, which does not contain the text ".symtab",
    // so it does not count here. If readelf fails, the answer is false, so a file it cannot read
    // never passes as stripped.
    const auto [status, sections] = qm::test::Run_Command("readelf -S " + program.string());
    return status == 0 && sections.find(".symtab") == std::string::npos;
}

// The program (stripped, whatever the build type), its document modules,
// its manual page, bash completion, desktop entry and copyright file; the
// installed program finds its modules and writes a PDF.
TEST(Install, PutsTheProgramItsModulesAndItsFilesUnderThePrefix) {
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("qm-install-" + std::to_string(::getpid()));
    // The --prefix option overrides the configured prefix, which keeps the install inside the
    // temporary directory.
    const auto [status, out] = qm::test::Run_Command(
        std::string("cmake --install ") + QM_BUILD_DIR + " --prefix " + prefix.string() + " 2>&1");
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin/quillmark"));
    EXPECT_TRUE(Stripped(prefix / "bin/quillmark"));
    for (const char* file :
         {"share/man/man1/quillmark.1", "share/bash-completion/completions/quillmark",
          "share/applications/quillmark.desktop", "share/doc/quillmark/copyright"})
        EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
    for (const char* module :
         {"lib/quillmark/quillmark-office.so", "lib/quillmark/quillmark-pdf.so"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix / module)) << module;
        EXPECT_TRUE(Stripped(prefix / module)) << module;
    }
    // The exit status of a pipeline is that of its last command, here head, so the proof is in the
    // bytes. Errors are merged into the same stream, and a message printed ahead of the PDF would
    // push "%PDF-" out of the first five bytes.
    const auto [written, message] = qm::test::Run_Command(
        (prefix / "bin/quillmark").string() + " --report " + QM_SOURCE_DIR +
        "/tests/report/golden/wisc3_journey.qmcase --output - --format pdf 2>&1 | head -c 5");
    EXPECT_EQ(message, "%PDF-");
    // The installed program finds the shipped test definitions under share/.
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/quillmark/tests/wisc-v.toml"));
    // Pointing XDG_CONFIG_HOME at the prefix keeps the configuration directory of whoever runs the
    // test out of the listing.
    const auto listed =
        qm::test::Run_Command("XDG_CONFIG_HOME=" + prefix.string() + " " +
                              (prefix / "bin/quillmark").string() + " --list-tests 2>&1");
    EXPECT_EQ(listed.exit_code, 0) << listed.out;
    // The full path under the prefix is required, so a definition listed from the source tree
    // would not satisfy this.
    EXPECT_NE(listed.out.find((prefix / "share/quillmark/tests/wisc-v.toml").string()),
              std::string::npos)
        << listed.out;
    std::filesystem::remove_all(prefix);
}

// `cpack -G DEB` in the build directory makes a package a user can install:
// the libraries it needs found from the program, the spooler's client
// recommended, a section, the copyright file and the manual page.
TEST(Package, CpackMakesADebianPackageWithItsFields) {
    // The && chain stops at the first tool that is not found, and its non-zero status skips the
    // test instead of failing it.
    if (qm::test::Run_Command("command -v cpack && command -v dpkg-deb && "
                              "command -v dpkg-shlibdeps")
            .exit_code != 0)
        GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps (dpkg-dev) is missing";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("qm-package-" + std::to_string(::getpid()));
    // The -B option sends the package to the temporary directory, so the build directory does not
    // collect it.
    const auto made = qm::test::Run_Command(std::string("cpack -G DEB --config ") + QM_BUILD_DIR +
                                            "/CPackConfig.cmake -B " + out.string() + " 2>&1");
    ASSERT_EQ(made.exit_code, 0) << made.out;
    std::string deb;
    // The package's file name is not assumed; it is found by its extension, at the top level of
    // the output directory only.
    for (const auto& e : std::filesystem::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path().string();
    // Every later command takes this path, so going on with an empty one would only give
    // misleading failures.
    ASSERT_FALSE(deb.empty()) << made.out;

    // Asked for a single field, dpkg-deb prints the value without its name. The trailing newline
    // is cut so that "misc\n" compares equal to "misc".
    const auto field = [&](const std::string& name) {
        std::string value = qm::test::Run_Command("dpkg-deb -f " + deb + " " + name).out;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    };
    const std::string info = qm::test::Run_Command("dpkg-deb -I " + deb).out;
    EXPECT_NE(info.find("Package: quillmark"), std::string::npos) << info;
    EXPECT_EQ(field("Recommends"), "cups-client, fonts-liberation2");
    EXPECT_EQ(field("Section"), "misc");
    EXPECT_FALSE(field("Maintainer").empty());
    const std::string depends = field("Depends");
    // Matching by substring accepts version bounds and suffixes, so an entry such as "libzip4t64
    // (>= 1.0)" still counts as libzip4.
    for (const char* library :
         {"libc6", "libncursesw6", "libzip4", "libstdc++6", "libcairo2", "libpango-1.0-0"})
        EXPECT_NE(depends.find(library), std::string::npos) << depends;

    const std::string files = qm::test::Run_Command("dpkg-deb -c " + deb).out;
    for (const char* file :
         {"./usr/bin/quillmark", "./usr/lib/quillmark/quillmark-pdf.so",
          "./usr/lib/quillmark/quillmark-office.so", "./usr/share/man/man1/quillmark.1",
          "./usr/share/doc/quillmark/copyright",
          "./usr/share/bash-completion/completions/quillmark",
          "./usr/share/applications/quillmark.desktop"})
        EXPECT_NE(files.find(file), std::string::npos) << file << "\n" << files;
    // The package's file tree is streamed as a tar archive and tar -xO prints the one member, so
    // nothing is unpacked to disk.
    const std::string desktop =
        qm::test::Run_Command("dpkg-deb --fsys-tarfile " + deb +
                              " | tar -xO ./usr/share/applications/quillmark.desktop")
            .out;
    // The newlines on both sides tie the match to a whole line. The Exec check below has only the
    // leading one, so arguments may follow the program name.
    EXPECT_NE(desktop.find("\nTerminal=true\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nExec=quillmark"), std::string::npos) << desktop;
    std::filesystem::remove_all(out);
}

// The bash completion offers the options where they may stand and case
// files where a case file is asked for.
TEST(Completion, OffersTheOptionsAndCaseFiles) {
    const std::filesystem::path here =
        std::filesystem::temp_directory_path() / ("qm-completion-" + std::to_string(::getpid()));
    // One case file, one other file and one directory are enough to show the filtering: notes.txt
    // may be offered for --output but not where a case file is expected.
    std::filesystem::create_directories(here / "cases");
    for (const char* name : {"Smith_Ann.qmcase", "notes.txt"}) std::ofstream(here / name) << "x";
    struct Case {
        const char* words;  // the command line, the word completed last
        const char* offered;
    };
    // The offers are written in the byte order of LC_ALL=C, where capitals come first, so
    // "Smith_Ann.qmcase" stands before "cases". A final '' is an empty word, as when Tab is
    // pressed after a space.
    const Case cases[] = {
        {"quillmark --", "--help --list-tests --report --version"},
        {"quillmark --r", "--report"},
        {"quillmark ''", "Smith_Ann.qmcase cases"},  // and directories
        {"quillmark --report ''", "Smith_Ann.qmcase cases"},
        {"quillmark --report Smith_Ann.qmcase ''", "--format --output --previous --word-processor"},
        {"quillmark --report Smith_Ann.qmcase --format ''", "ascii docx odt pdf wp"},
        {"quillmark --report Smith_Ann.qmcase --format p", "pdf"},
        {"quillmark --report Smith_Ann.qmcase --previous ''", "Smith_Ann.qmcase cases"},
        {"quillmark --report Smith_Ann.qmcase --format pdf --", "--output --previous"},
        {"quillmark --report Smith_Ann.qmcase --output n", "notes.txt"},
        {"quillmark --report Smith_Ann.qmcase --word-processor --", "--output --previous"},
        {"quillmark --report Smith_Ann.qmcase --output r.txt --word-processor --previous a ''", ""},
        {"quillmark Smith_Ann.qmcase ''", ""},
        {"quillmark --help ''", ""},
    };
    for (const Case& c : cases) {
        // The script sets the variables that bash itself would set, then calls the function
        // directly. For "quillmark --r" the array has two words, so COMP_CWORD is 1, the index of
        // the last. The unnamed stream is closed at the end of this statement, so the script is
        // complete on disk before bash reads it.
        std::ofstream(here / "complete.sh")
            << "cd " << here.string() << " && source " << QM_SOURCE_DIR
            << "/packaging/quillmark.bash && COMP_WORDS=(" << c.words
            << ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _quillmark && "
               "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd' '\n";
        // With no offers, printf still prints one empty line; trimming the newlines turns that
        // into the "" the table expects. Errors are merged in, so a message from bash also shows
        // up as a mismatch.
        std::string offered =
            qm::test::Run_Command("bash " + (here / "complete.sh").string() + " 2>&1").out;
        while (!offered.empty() && offered.back() == '\n') offered.pop_back();
        EXPECT_EQ(offered, c.offered) << c.words;
    }
    std::filesystem::remove_all(here);
}

}  // namespace
