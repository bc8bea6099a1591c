#include "shell/main_program.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "shell/main_loop.h"
#include "shell/screen/services.h"
#include "shell/screen/terminal_console.h"

namespace qm {

namespace {

constexpr const char* Usage =
    "Usage: quillmark [--help | --version]\n"
    "\n"
    "Quillmark writes school psychological reports. Run it without arguments\n"
    "in a terminal of at least 80 x 25 characters: enter the student's case\n"
    "through the menus, then choose FILES / Write Report.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int Main_Program(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::puts("Quillmark 2.3");
            return 0;
        }
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "--version") != 0) {
                std::fprintf(stderr, "quillmark: unknown argument '%s' (try --help)\n", argv[i]);
                return 2;
            }
        }
        std::fputs("quillmark: too many arguments (try --help)\n", stderr);
        return 2;
    }
    std::unique_ptr<Console_Backend> terminal;
    try {
        terminal = Make_Terminal_Console();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmark: %s\n", e.what());
        return 1;
    }
    Use_Console(terminal.get());
    Run_Quillmark();
    Run_Exit_Cleanups();
    terminal->Shutdown();
    Use_Console(nullptr);
    return 0;
}

}  // namespace qm
