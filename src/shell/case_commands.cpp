#include "shell/case_commands.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "text/text_output.h"
#include "storage/autosave.h"
#include "storage/case_file.h"
#include "output/conversion.h"
#include "shell/defined_menu.h"
#include "shell/destination.h"
#include "shell/main_loop.h"
#include "storage/files.h"
#include "text/cp437.h"
#include "terminal/services.h"
#include "utility/file_browser.h"

namespace qm {

namespace {

struct Case_File_State {
    // What was entered when the case needed no saving; before any open,
    // save or reset, the empty case the program starts with.
    std::shared_ptr<const std::string> clean;
    std::string path;   // the file it was opened from or last saved to
    std::string typed;  // that path as the dialog shows it
};
Case_File_State g_file;

std::optional<Case_Record> g_start_case;
std::string g_start_path;

// A file-system path (UTF-8) as the dialog's characters, for the line
// that proposes it; a character the screen cannot show becomes "?".
std::string Typed_Form(const std::string& path) {
    return *Cp437_Of_Utf8(path, Cp437_Is_Letter, '?');
}

constexpr const char* Path_Prompt = " PATH FILE NAME => ";
constexpr std::string_view Save_Keys_Line =
    "    Press <Enter> to Save the Case File, or <Esc> to Return to the Menu.    ";
constexpr std::string_view Open_Keys_Line =
    "  <Enter> Opens the Case File   <F2> Browses for It   <Esc> Returns to Menu ";
constexpr std::string_view Previous_Keys_Line =
    "  <Enter> Compares With the File  <F2> Browses for It  <Esc> Returns to Menu";
// The key of the Open Case dialog that shows the directory browser.
constexpr Key Browse_Key = Extended_Key(188);  // F2

// The dialog's path line, starting with text.  Esc, the right button and
// an empty line leave it (Cancelled); the command key, when given, ends it
// with the text kept (Command).
Line_End Ask_Case_Path(std::string_view title, std::string_view keys_line, std::string& text,
                       Key command_key = {}) {
    Paint_Path_Dialog(title, Case_File_Extension, keys_line);
    const Line_End end = Read_Line(5, 14, 50, Path_Prompt, 1, text,
                                   Line_Options{.on_tab = Complete_In_Path_Dialog,
                                                .cancel_empties = true,
                                                .esc_cancels = true,
                                                .command_key = command_key});
    if (end == Line_End::Accepted && text.empty()) return Line_End::Cancelled;
    return end;
}

// Where the browser starts for the line's text: the directory it names, or
// the one its file is in, else the working directory.
std::string Browse_Directory(const std::string& text) {
    if (text.empty()) return {};
    const std::string path = File_System_Path(Clean_Path(text));
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path;
    const std::string directory = Directory_Of(path);
    return std::filesystem::is_directory(directory, ec) ? directory : std::string();
}

// The case file a dialog's line names, or with the browse key the one
// chosen in the directory browser (by its own name, which needs no
// cleaning); nothing when the browser was left.
std::optional<std::string> Path_Of(Line_End end, const std::string& text) {
    if (end != Line_End::Command) return File_System_Path(Clean_Path(text));
    Paint_Backdrop();
    const Browse_Result chosen =
        Browse_Files("*" + std::string(Case_File_Extension), Browse_Directory(text));
    if (chosen.outcome != 0) return std::nullopt;
    return chosen.path;
}

// A case file that cannot be opened (or cannot serve as asked): the title
// and the first problem, on up to two rows.
void Show_Open_Error(const std::string& message,
                     std::string_view title = " This Case File Could Not Be Opened ! ") {
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(10, Yellow, Black, title);
    Write_Centred(11, Yellow, Black, " Press Any Key To Continue. ");
    const std::string shown = Typed_Form(message);
    constexpr size_t Width = 76;
    for (size_t at = 0, row = 13; at < shown.size() && row <= 14; at += Width, ++row)
        Write_Centred(static_cast<int>(row), Yellow, Black, " " + shown.substr(at, Width) + " ");
    Get_Key();
    Cursor_Normal();
}

}  // namespace

std::shared_ptr<const std::string> Clean_Case_Text() {
    if (!g_file.clean) g_file.clean = std::make_shared<const std::string>(Entered_Case_Text({}));
    return g_file.clean;
}

bool Case_Changed(const Case_Record& c) {
    return Entered_Case_Text(c) != *Clean_Case_Text();
}

bool Case_Changed() {
    return Case_Changed(The_Case());
}

void Mark_Case_Clean(const std::string& path) {
    g_file.clean = std::make_shared<const std::string>(Entered_Case_Text(The_Case()));
    g_file.path = path;
    g_file.typed = Typed_Form(path);
    Set_Autosave_Case_File(path);
    Discard_Autosave();
}

void Adopt_Recovered_Case(Case_Record c, const std::string& path) {
    The_Case() = std::move(c);
    // Its changes are counted from its file as it is on disk now.
    Case_Record on_disk;
    std::string message;
    const bool read = !path.empty() && Read_Case_File(path, on_disk, message);
    g_file.clean =
        std::make_shared<const std::string>(Entered_Case_Text(read ? on_disk : Case_Record{}));
    g_file.path = path;
    g_file.typed = Typed_Form(path);
    Set_Autosave_Case_File(path);
}

bool Ask_Save_First() {
    if (!Case_Changed()) return true;
    constexpr std::string_view Prompt = " Save the case first?  Y, N or Esc ";
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    const auto save = Ask_Yes_No_Or_Esc((80 - static_cast<int>(Prompt.size()) - 3) / 2, 12,
                                        Prompt, 1, true);
    Cursor_Normal();
    if (!save) return false;
    if (!*save) return true;
    Save_Case_Command();
    return !Case_Changed();
}

void Set_Start_Case(const Case_Record& c, const std::string& path) {
    g_start_case = c;
    g_start_path = path;
}

void Apply_Start_Case() {
    g_file = {};
    if (g_start_case) {
        The_Case() = *g_start_case;
        g_start_case.reset();
        Mark_Case_Clean(g_start_path);
    } else {
        Mark_Case_Clean();
    }
}

// FILES / Save Case: the path dialog proposing the case's file, the
// question before a file is replaced, and the write-error screen on a
// fault, after which the dialog comes back with the path that failed.
void Save_Case_Command() {
    Cursor_Hide();
    std::string text = g_file.typed.empty() ? Proposed_Case_File_Name(The_Case()) : g_file.typed;
    while (Ask_Case_Path(" ** SAVE CASE: FILE LOCATION & FILE NAME ** ", Save_Keys_Line, text) ==
           Line_End::Accepted) {
        const std::string typed = Clean_Path(text);
        const std::string path = File_System_Path(typed);
        if (Name_Exists(path)) {
            Error_Beep();
            bool overwrite = false;
            Ask_Yes_No(28, 18, " OVERWRITE THIS FILE? ", 1, overwrite);
            if (!overwrite) continue;
        }
        try {
            Show_Please_Wait();
            Write_Case_File(path, The_Case());
        } catch (const File_Error& e) {
            Show_Write_Error(e.what());
            continue;
        }
        Mark_Case_Clean(path);
        g_file.typed = typed;
        Show_Status("Saved to " + typed);
        break;
    }
    Cursor_Normal();
}

// FILES / Open Case: offers to save the case first; a file
// that cannot be opened is told and the case stays as it was.
void Open_Case_Command() {
    if (!Ask_Save_First()) return;
    Cursor_Hide();
    std::string text;
    for (;;) {
        const Line_End end = Ask_Case_Path(" ** OPEN CASE: FILE LOCATION & FILE NAME ** ",
                                           Open_Keys_Line, text, Browse_Key);
        if (end == Line_End::Cancelled) break;
        const std::optional<std::string> chosen = Path_Of(end, text);
        if (!chosen) continue;
        const std::string& path = *chosen;
        std::string message;
        if (!Read_Case_File(path, The_Case(), message)) {
            Show_Open_Error(message);
            continue;
        }
        Mark_Case_Clean(path);
        if (end == Line_End::Accepted) g_file.typed = Clean_Path(text);
        Warn_Of_Undefined_Tests();
        Show_Status("Opened " + g_file.typed);
        break;
    }
    Cursor_Normal();
}

// FILES / Previous Evaluation: the case file of the student's earlier
// evaluation, which the report then compares with.  A file that cannot be
// read, or is of another student, is refused with the reason and the dialog
// asks again (F2 browses for the file, Esc leaves); leaving it while a
// comparison is chosen offers to remove it.
void Previous_Evaluation_Command() {
    Cursor_Hide();
    Case_Record& c = The_Case();
    std::string text = Typed_Form(c.previous.file);
    for (;;) {
        const Line_End end =
            Ask_Case_Path(" ** PREVIOUS EVALUATION: FILE LOCATION & FILE NAME ** ",
                          Previous_Keys_Line, text, Browse_Key);
        if (end == Line_End::Cancelled) {
            if (!c.previous.file.empty()) {
                Paint_Backdrop();
                bool remove = false;
                Ask_Yes_No(16, 12, " Remove The Previous Evaluation ?  Y or N ", 1, remove);
                if (remove) c.previous = {};
            }
            break;
        }
        const std::optional<std::string> chosen = Path_Of(end, text);
        if (!chosen) continue;
        const std::string& path = *chosen;
        Case_Record earlier;
        std::string message;
        if (!Read_Case_File(path, earlier, message)) {
            Show_Open_Error(message);
            continue;
        }
        if (const std::string problem = Other_Student_Problem(c, earlier); !problem.empty()) {
            Show_Open_Error(path + ": " + problem, " This Case File Is Of Another Student ! ");
            continue;
        }
        // Kept whole, so that the case opens from anywhere.
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(path, error);
        earlier.previous = {};
        c.previous = {error ? path : whole.lexically_normal().string(),
                      std::make_shared<const Case_Record>(std::move(earlier)), ""};
        break;
    }
    Cursor_Normal();
}

}  // namespace qm
