/*
 * Turns the command line into one of five runs and returns the exit status of the process. Help,
 * version and the test list print and end; a report run reads a case, checks it and writes the
 * report without a screen; otherwise the terminal session starts, with a case file loaded first if
 * one was named. Parsing finishes before anything is read or opened, so a usage error has no side
 * effects. Messages go to standard error, which leaves standard output to the text or report asked
 * for. The session depends on its order: console, autosave, input hooks, main loop, and then the
 * closing steps.
 */
#include "shell/main_program.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "case/case_record.h"
#include "case/dates.h"
#include "case/entry_checks.h"
#include "definitions/catalogue.h"
#include "text/text_output.h"
#include "storage/autosave.h"
#include "shell/case_commands.h"
#include "storage/case_file.h"
#include "output/conversion.h"
#include "output/report_documents.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "terminal/services.h"
#include "terminal/terminal_console.h"

namespace qm {

namespace {

// The text repeats facts kept elsewhere and must change with them: the form names of Named_Forms,
// status 2 of Usage_Error, and status 12, with which the menu engine ends on a bad definition.
constexpr const char* Usage =
    "Usage: quillmark [CASEFILE]\n"
    "       quillmark --report CASEFILE --output PATH [--format FORM]\n"
    "                 [--previous CASEFILE]\n"
    "       quillmark --list-tests\n"
    "       quillmark -h | --help | -V | --version\n"
    "\n"
    "Quillmark writes school psychological reports. Run it in a terminal of\n"
    "at least 80 x 25 characters: enter the student's case through the\n"
    "menus, then choose FILES / Write Report.  FILES / Save Case keeps the\n"
    "case in a file (.qmcase) and Open Case reads it back; CASEFILE starts\n"
    "with that case open.  A case typed and not saved is kept for recovery\n"
    "under $XDG_STATE_HOME/quillmark (~/.local/state/quillmark) and offered\n"
    "at the next start when the program did not end normally.\n"
    "\n"
    "  CASEFILE            start with the case of this file open\n"
    "  --report CASEFILE   write the report of the case file, with no screen,\n"
    "                      and exit; needs --output; - reads the case from\n"
    "                      standard input\n"
    "  --output PATH       where --report writes the report; - writes it to\n"
    "                      standard output\n"
    "  --format FORM       ascii (lines), wp (word-processor paragraphs that\n"
    "                      flow), docx, odt or pdf; when not given, a PATH\n"
    "                      ending in .docx, .odt or .pdf says it, else ascii\n"
    "  --word-processor    the same as --format wp\n"
    "  --previous CASEFILE compare with the student's earlier evaluation in\n"
    "                      this case file (with --report)\n"
    "  --list-tests        list the tests defined by files, each with its file,\n"
    "                      and the files that were refused, and exit\n"
    "  -h, --help          show this text and exit\n"
    "  -V, --version       show the version and exit\n"
    "\n"
    "Keys:\n"
    "  Capital letter, arrows, Enter   choose in the menus and lists\n"
    "  Esc, right mouse button         close a list, leave a form\n"
    "  F10                             check the field and end a form\n"
    "  Esc then a digit                F1..F9 and F10 (Esc 0), for terminals\n"
    "                                  that keep the function keys\n"
    "  Alt-E, Alt-D                    erase a form, clear a field\n"
    "  Space                           tick an item in a check list\n"
    "\n"
    "When the terminal keeps F10 for its own menu, or Alt does not send Esc,\n"
    "see \"When the terminal takes a key\" in the README or quillmark(1).\n"
    "\n"
    "Exit status:\n"
    "  0    quit from the menu, --report done, or --help / --version\n"
    "       / --list-tests\n"
    "  1    the terminal cannot be used, or the case file or the report\n"
    "       cannot be read or written, or --list-tests refused a definition\n"
    "  2    a wrong argument\n"
    "  10, 12  an internal error of the form or menu engine\n"
    "  129  the terminal was lost (hang-up)\n";

// Matches the whole word only, so abbreviations and joined short options such as -hV are not
// recognised.
bool Is_Option(const char* argument, const char* short_form, const char* long_form) {
    return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

// An argument as it may be shown on the user's terminal: bytes outside
// printable ASCII (escape sequences among them) and the backslash itself
// are written as escapes.
std::string Printable(const char* argument) {
    std::string shown;
    for (const char* p = argument; *p; ++p) {
        // Where char is signed, a byte such as 0xE9 would be negative and %02x would print it as
        // ffffffe9, which the small buffer would cut to a wrong escape.
        const auto byte = static_cast<unsigned char>(*p);
        // Doubling the backslash keeps the result unambiguous: a typed \x1b comes out as \\x1b, a
        // real escape byte as \x1b.
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E) {
            // Room for the backslash, the x, two hex digits and the closing null.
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
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed before it.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    // Kept at once, because the calls that follow may change errno.
    const int code = errno;
    std::fprintf(stderr, "quillmark: write error: %s\n", std::strerror(code));
    return 1;
}

// The screen needs both standard input and standard output on a terminal;
// a closed one must be caught before any descriptor the program opens can
// take its number.
const char* Not_A_Terminal() {
    // isatty gives 0 for a closed descriptor too, so one test covers a redirected and a closed
    // stream. The name returned goes into the message; null means both are terminals.
    if (!::isatty(STDIN_FILENO)) return "standard input";
    if (!::isatty(STDOUT_FILENO)) return "standard output";
    return nullptr;
}

// What the command line asks for.
struct Command_Line {
    // Screen is the default and stays when no option asks for another run.
    enum class Run { Screen, Report, Help, Version, List_Tests } run = Run::Screen;
    // Empty when no case was named; with --report a lone - stands for standard input.
    std::string case_file;  // CASEFILE, or the case of --report
    std::string output;
    std::string previous;  // --previous
    // Empty when no form was given; the report run then goes by the extension of the output path.
    std::optional<Report_Choice> format;  // --format or --word-processor
};

// The forms --format names.
struct Named_Form {
    std::string_view name;
    Report_Choice choice;
};
// In the three document rows Ascii only fills the field: Same_Form ignores the form once a
// document format is set.
const Named_Form Named_Forms[] = {
    {"ascii", {Report_Form::Ascii, std::nullopt}},
    {"wp", {Report_Form::Word_Processor, std::nullopt}},
    {"docx", {Report_Form::Ascii, Document_Format::Docx}},
    {"odt", {Report_Form::Ascii, Document_Format::Odt}},
    {"pdf", {Report_Form::Ascii, Document_Format::Pdf}},
};

// The same form, whichever way it was named.
bool Same_Form(const Report_Choice& a, const Report_Choice& b) {
    // Two document choices are equal when their formats are, and only plain text compares the
    // form. So ascii and wp differ, ascii and pdf differ, and --format wp equals --word-processor.
    return a.document == b.document && (a.document || a.form == b.form);
}

// Returns the status itself, so that the parser can give it back directly as the int side of its
// result.
int Usage_Error(const std::string& why) {
    std::fprintf(stderr, "quillmark: %s (try --help)\n", why.c_str());
    return 2;
}

// The command line, or the exit status of a usage error.
std::variant<Command_Line, int> Parse_Command_Line(int argc, char** argv) {
    Command_Line line;
    // Separate flags, because an empty string can be a given value: --output "" still counts as
    // given, and a second --output is refused.
    bool report = false, output = false, previous = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help, version and the test list are accepted only as the sole argument; beside anything
        // else they reach the test further down and are refused.
        if (argc == 2 && Is_Option(argv[i], "-h", "--help")) {
            line.run = Command_Line::Run::Help;
            return line;
        }
        if (argc == 2 && Is_Option(argv[i], "-V", "--version")) {
            line.run = Command_Line::Run::Version;
            return line;
        }
        if (argc == 2 && arg == "--list-tests") {
            line.run = Command_Line::Run::List_Tests;
            return line;
        }
        if (Is_Option(argv[i], "-h", "--help") || Is_Option(argv[i], "-V", "--version") ||
            arg == "--list-tests")
            return Usage_Error("too many arguments");
        if (arg == "--report" || arg == "--output" || arg == "--previous") {
            // The next word is taken as the value whatever it looks like, which is what lets -
            // through as a file name here.
            if (i + 1 >= argc) return Usage_Error(arg + " needs a file name");
            // A reference, so that one test and one assignment serve all three options.
            bool& seen = arg == "--report" ? report : arg == "--output" ? output : previous;
            if (seen) return Usage_Error(arg + " given twice");
            seen = true;
            (arg == "--report" ? line.case_file : arg == "--output" ? line.output : line.previous) =
                argv[++i];
            continue;
        }
        if (arg == "--word-processor" || arg == "--format") {
            Report_Choice choice{Report_Form::Word_Processor, std::nullopt};
            if (arg == "--format") {
                if (i + 1 >= argc) return Usage_Error("--format needs a form");
                // Moves i on to the form's name, so argv[i] in the message below is that same
                // word.
                const std::string_view name = argv[++i];
                const auto named = std::find_if(std::begin(Named_Forms), std::end(Named_Forms),
                                                [&](const Named_Form& f) { return f.name == name; });
                if (named == std::end(Named_Forms))
                    return Usage_Error("unknown form '" + Printable(argv[i]) +
                                       "' (ascii, wp, docx, odt or pdf)");
                choice = named->choice;
            }
            // Naming the same form twice is harmless and passes; --format wp followed by --format
            // pdf is refused.
            if (line.format && !Same_Form(*line.format, choice))
                return Usage_Error("two different forms given");
            line.format = choice;
            continue;
        }
        // A lone - is not an option and goes on to be taken as a file name.
        if (arg.starts_with("-") && arg != "-")
            return Usage_Error("unknown argument '" + Printable(argv[i]) + "'");
        // Only one case may be named, and after --report that place is already taken.
        if (!line.case_file.empty() || report) return Usage_Error("too many arguments");
        line.case_file = arg;
    }
    // These checks wait until every word has been read, so --output may stand before --report.
    if (report) {
        if (!output) return Usage_Error("--report needs --output PATH");
        line.run = Command_Line::Run::Report;
    } else if (output || line.format || previous) {
        return Usage_Error("--output, --format, --word-processor and --previous go with --report");
    }
    return line;
}

// Today by the system's clock, as a day number (0 when out of range).
Day_Number Today() {
    // The local calendar day, not the UTC one, is what counts.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return 0;
    // tm_year counts from 1900 and tm_mon from 0: year 124 with month 6 is July 2024. A date that
    // Day_Number_Of refuses becomes 0.
    return Day_Number_Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
}

// The whole of standard input.  Throws File_Error.
std::string Read_Standard_Input() {
    std::string bytes;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // A signal may interrupt the read before any data came; that is no error, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw File_Error(errno, Error_Reason(errno));
        // Zero bytes means end of input. A pipe may deliver less than a full chunk at a time, so a
        // short read does not end the loop.
        if (n == 0) return bytes;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

// The case of --report: a case file, or standard input for "-".
bool Read_Report_Case(const std::string& path, Case_Record& c, std::string& message) {
    // Both ways fill c and return true, or leave a message for the user. For standard input the
    // source is put in front of the message here, as there is no path to name.
    if (path != "-") return Read_Case_File(path, c, message);
    std::string text;
    try {
        text = Read_Standard_Input();
    } catch (const File_Error& e) {
        message = std::string("standard input: ") + e.what();
        return false;
    }
    std::string problem;
    if (Parse_Case_File(text, c, problem)) return true;
    message = "standard input: " + problem;
    return false;
}

// Writes all the bytes to standard output.  Throws File_Error.
void Write_Standard_Output(std::string_view bytes) {
    while (!bytes.empty()) {
        // A pipe may take only part of the bytes: if 4096 of 10000 are written, the loop goes on
        // with the remaining 5904.
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would keep the loop turning for ever, so it is
        // reported as an input/output error.
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            throw File_Error(code, Error_Reason(code));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// --report: the case file's report, written as Write Report writes it (or
// to standard output for "-"), in the form --format names, else the one the
// path's extension asks for.  The entry checks' warnings go to standard
// error; they never stop it.
int Report_From_File(const Command_Line& line) {
    Case_Record c;
    std::string message;
    if (!Read_Report_Case(line.case_file, c, message)) {
        std::fprintf(stderr, "quillmark: %s\n", Printable(message.c_str()).c_str());
        return 1;
    }
    // Only a warning: the report is still written.
    if (!c.defined_tests.empty())
        for (const std::string& name : Undefined_Tests(c.defined_tests, The_Catalogue()))
            std::fprintf(stderr,
                         "quillmark: warning: %s: %s is not defined any more; its scores are "
                         "reported as entered\n",
                         Printable(line.case_file.c_str()).c_str(),
                         Printable(name.c_str()).c_str());
    // The earlier evaluation to compare with: the one asked for, or the one
    // the case file names.  One that cannot serve stops the report.
    if (!line.previous.empty()) {
        // A file given with --previous takes the place of the one named in the case, and has to be
        // loaded before the problem is tested below.
        c.previous.file = line.previous;
        Load_Previous_Evaluation(c);
    }
    // Tested whether or not --previous was given, so a problem already recorded in the case stops
    // the report as well.
    if (!c.previous.problem.empty()) {
        std::fprintf(stderr, "quillmark: previous evaluation %s\n",
                     Printable(c.previous.problem.c_str()).c_str());
        return 1;
    }
    for (const Entry_Warning& w : Entry_Warnings(c, Today()))
        std::fprintf(stderr, "quillmark: warning: %s\n", Printable(w.text.c_str()).c_str());
    // The record is moved out here, so everything that needs c, the warnings included, has to come
    // before this line.
    The_Case() = std::move(c);
    const bool to_standard_output = line.output == "-";
    // A given form wins over the extension: r.pdf alone asks for a PDF, while r.pdf with --format
    // wp gets word-processor text. Standard output has no extension and falls back to ascii.
    const Report_Choice choice =
        line.format ? *line.format
                    : Report_Choice{Report_Form::Ascii,
                                    to_standard_output ? std::nullopt
                                                       : Document_Format_Of(line.output)};
    try {
        if (to_standard_output)
            Write_Standard_Output(Report_Bytes(The_Case(), choice));
        else
            Write_Report_File(The_Case(), line.output, choice);
    } catch (const File_Error& e) {
        // The error's own text is printed after the place that failed, so the user sees which
        // output it was.
        const char* where = to_standard_output ? "standard output" : line.output.c_str();
        std::fprintf(stderr, "quillmark: %s: %s\n", Printable(where).c_str(), e.what());
        return 1;
    }
    return 0;
}

// --list-tests: each defined test with its file; the refused files, each
// with its problem, on standard error.
int List_Tests() {
    const Test_Catalogue& catalogue = The_Catalogue();
    // The list is built whole and printed in one go, so a single check finds a failed write.
    std::string list;
    for (const Test_Definition& d : catalogue.tests)
        list += d.name + " (edition " + d.edition + ", " + Test_Kind_Name(d.kind) + ", ages " +
                Age_Range_Text(d) + "): " + d.file + "\n";
    if (catalogue.tests.empty()) list = "No tests are defined.\n";
    if (Print(list.c_str()) != 0) return 1;
    for (const std::string& problem : catalogue.problems)
        std::fprintf(stderr, "quillmark: %s\n", Printable(problem.c_str()).c_str());
    // A refused definition makes the status 1 even though the accepted tests were listed, so a
    // script can notice it.
    return catalogue.problems.empty() ? 0 : 1;
}

}  // namespace

int Main_Program(int argc, char** argv) {
    const auto parsed = Parse_Command_Line(argc, argv);
    // The int side means that the message has been printed and only the status is left to return.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Command_Line& line = std::get<Command_Line>(parsed);
    switch (line.run) {
        case Command_Line::Run::Help:
            return Print(Usage);
        case Command_Line::Run::Version:
            return Print("Quillmark 2.3\n");
        case Command_Line::Run::Report:
            return Report_From_File(line);
        case Command_Line::Run::List_Tests:
            return List_Tests();
        case Command_Line::Run::Screen:
            break;
    }
    // Read before the terminal is taken over, so that a message about a bad file appears on the
    // ordinary screen.
    if (!line.case_file.empty()) {
        Case_Record c;
        std::string message;
        if (!Read_Case_File(line.case_file, c, message)) {
            std::fprintf(stderr, "quillmark: %s\n", Printable(message.c_str()).c_str());
            return 1;
        }
        // Only set aside here; Start_Up applies it once the case has been reset.
        Set_Start_Case(c, line.case_file);
    }
    if (const char* which = Not_A_Terminal()) {
        std::fprintf(stderr, "quillmark: %s is not a terminal\n", which);
        return 1;
    }
    // This function owns the console, while Use_Console is given a bare pointer. The object must
    // therefore outlive the main loop and the clean-ups.
    std::unique_ptr<Console_Backend> terminal;
    try {
        terminal = Make_Terminal_Console();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmark: %s\n", e.what());
        return 1;
    }
    // Without a place for it the program runs as before, with no recovery.
    Start_Autosave();
    Set_Input_Watch({Autosave_Open_Screen, Autosave_Before_End});
    Use_Console(terminal.get());
    Run_Quillmark();
    // Reached when the main loop returns after a quit request, which is the normal end of a
    // session.
    Stop_Autosave();
    // Runs while the console is still in use, ahead of its shutdown.
    Run_Exit_Cleanups();
    terminal->Shutdown();
    // Withdraws the pointer before terminal is destroyed at the return, so that no dangling
    // console stays registered.
    Use_Console(nullptr);
    return 0;
}

}  // namespace qm
