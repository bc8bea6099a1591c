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
    "Usage: quillmark [-h | --help | -V | --version]\n"
    "\n"
    "Quillmark writes school psychological reports. Run it without arguments\n"
    "in a terminal of at least 80 x 25 characters: enter the student's case\n"
    "through the menus, then choose FILES / Write Report.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Keys:\n"
    "  Capital letter, arrows, Enter   choose in the menus and lists\n"
    "  Esc, right mouse button         close a list, leave a form\n"
    "  F10                             check the field and end a form\n"
    "  Alt-E, Alt-D                    erase a form, clear a field\n"
    "  Space                           tick an item in a check list\n"
    "\n"
    "When the terminal keeps F10 for its own menu, or Alt does not send Esc,\n"
    "see \"When the terminal takes a key\" in the README or quillmark(1).\n"
    "\n"
    "Exit status:\n"
    "  0    quit from the menu, or --help / --version\n"
    "  1    the terminal cannot be used\n"
    "  2    a wrong argument\n"
    "  10, 12  an internal error of the form or menu engine\n"
    "  129  the terminal was lost (hang-up)\n";

bool Is_Option(const char* argument, const char* short_form, const char* long_form) {
    return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

}  // namespace

int Main_Program(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && Is_Option(argv[1], "-h", "--help")) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argc == 2 && Is_Option(argv[1], "-V", "--version")) {
            std::puts("Quillmark 2.3");
            return 0;
        }
        for (int i = 1; i < argc; ++i) {
            if (!Is_Option(argv[i], "-h", "--help") && !Is_Option(argv[i], "-V", "--version")) {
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
