#include "shell/main_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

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

// An argument as it may be shown on the user's terminal: bytes outside
// printable ASCII (escape sequences among them) and the backslash itself
// are written as escapes.
std::string Printable(const char* argument) {
    std::string shown;
    for (const char* p = argument; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown.push_back(static_cast<char>(byte));
        }
    }
    return shown;
}

// Writes the text to standard output; 0, or 1 after a message when it could
// not be written (a closed pipe, a full disk), as the usual tools do.
int Print(const char* text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int code = errno;
    std::fprintf(stderr, "quillmark: write error: %s\n", std::strerror(code));
    return 1;
}

// The screen needs both standard input and standard output on a terminal;
// a closed one must be caught before any descriptor the program opens can
// take its number.
const char* Not_A_Terminal() {
    if (!::isatty(STDIN_FILENO)) return "standard input";
    if (!::isatty(STDOUT_FILENO)) return "standard output";
    return nullptr;
}

}  // namespace

int Main_Program(int argc, char** argv) {
    if (argc > 1) {
        if (argc == 2 && Is_Option(argv[1], "-h", "--help")) {
            return Print(Usage);
        }
        if (argc == 2 && Is_Option(argv[1], "-V", "--version")) {
            return Print("Quillmark 2.3\n");
        }
        for (int i = 1; i < argc; ++i) {
            if (!Is_Option(argv[i], "-h", "--help") && !Is_Option(argv[i], "-V", "--version")) {
                std::fprintf(stderr, "quillmark: unknown argument '%s' (try --help)\n",
                             Printable(argv[i]).c_str());
                return 2;
            }
        }
        std::fputs("quillmark: too many arguments (try --help)\n", stderr);
        return 2;
    }
    if (const char* which = Not_A_Terminal()) {
        std::fprintf(stderr, "quillmark: %s is not a terminal\n", which);
        return 1;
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
