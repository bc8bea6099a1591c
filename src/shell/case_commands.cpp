#include "shell/case_commands.h"

#include <optional>
#include <string>

#include "text/text_output.h"
#include "storage/autosave.h"
#include "storage/case_file.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "text/cp437.h"
#include "terminal/services.h"

namespace qm {

namespace {

struct Case_File_State {
    Case_Record clean;  // the case when it needed no saving
    std::string path;   // the file it was opened from or last saved to
    std::string typed;  // that path as the dialog shows it
};
Case_File_State g_file;

std::optional<Case_Record> g_start_case;
std::string g_start_path;

// A file-system path (UTF-8) as the dialog's characters, for the line
// that proposes it; a character the screen cannot show becomes "?".
std::string Typed_Form(const std::string& path) {
    std::string out;
    for (size_t i = 0; i < path.size();) {
        const auto b = static_cast<uint8_t>(path[i]);
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (i + length > path.size()) length = 1;
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<uint8_t>(path[i + k]) & 0x3F);
        i += length;
        if (cp < 128) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto ch = Unicode_To_Cp437(cp);
        out.push_back(ch && Cp437_Is_Letter(*ch) ? static_cast<char>(*ch) : '?');
    }
    return out;
}

constexpr const char* Path_Prompt = " PATH FILE NAME => ";

// The dialog's path line, starting with text; false when left empty.
bool Ask_Case_Path(std::string_view title, std::string& text) {
    Paint_Path_Dialog(title, Case_File_Extension);
    Read_Line(5, 14, 50, Path_Prompt, 1, text,
              Line_Options{.on_tab = Complete_In_Path_Dialog, .cancel_empties = true});
    return !text.empty();
}

// A case file that cannot be opened: the first problem, on up to two rows.
void Show_Open_Error(const std::string& message) {
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(10, Yellow, Black, " This Case File Could Not Be Opened ! ");
    Write_Centred(11, Yellow, Black, " Press Any Key To Continue. ");
    const std::string shown = Typed_Form(message);
    constexpr size_t Width = 76;
    for (size_t at = 0, row = 13; at < shown.size() && row <= 14; at += Width, ++row)
        Write_Centred(static_cast<int>(row), Yellow, Black, " " + shown.substr(at, Width) + " ");
    Get_Key();
    Cursor_Normal();
}

// Where its last report went is no change to the case.
Case_Record Without_File_Names(const Case_Record& c) {
    Case_Record copy = c;
    copy.report_file_name.clear();
    copy.work_file_name.clear();
    return copy;
}

}  // namespace

bool Case_Changed() {
    const Case_Record& c = The_Case();
    if (c.report_file_name.empty() && c.work_file_name.empty()) return !(c == g_file.clean);
    return !(Without_File_Names(c) == g_file.clean);
}

void Mark_Case_Clean(const std::string& path) {
    g_file.clean = Without_File_Names(The_Case());
    if (!path.empty()) {
        g_file.path = path;
        g_file.typed = Typed_Form(path);
    }
    Discard_Autosave();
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
    while (Ask_Case_Path(" ** SAVE CASE: FILE LOCATION & FILE NAME ** ", text)) {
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
        break;
    }
    Cursor_Normal();
}

// FILES / Open Case: asks first when the case has changes not saved; a file
// that cannot be opened is told and the case stays as it was.
void Open_Case_Command() {
    Cursor_Hide();
    if (Case_Changed()) {
        Paint_Backdrop();
        Error_Beep();
        bool open = false;
        Ask_Yes_No(10, 12, " The Case Has Changes Not Saved.  Open Another Case ?  Y or N ", 1,
                   open);
        if (!open) {
            Cursor_Normal();
            return;
        }
    }
    std::string text;
    while (Ask_Case_Path(" ** OPEN CASE: FILE LOCATION & FILE NAME ** ", text)) {
        const std::string typed = Clean_Path(text);
        const std::string path = File_System_Path(typed);
        std::string message;
        if (!Read_Case_File(path, The_Case(), message)) {
            Show_Open_Error(message);
            continue;
        }
        Mark_Case_Clean(path);
        g_file.typed = typed;
        break;
    }
    Cursor_Normal();
}

}  // namespace qm
