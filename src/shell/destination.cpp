/*
 * Takes a report from a typed path to a finished file, with a Report_Destination carrying the
 * state between the steps. Ask_Destination settles the path, Write_Work_File composes the report
 * into a temporary file beside it, and Convert_Work_File turns that file into the report, so they
 * must run in this order. The last two catch File_Error, delete the work file, show the error
 * screen and return the error's code, with 0 for success. The remaining functions paint the
 * screens and complete paths in the dialog, some of them for other callers.
 */
#include "shell/destination.h"

#include <algorithm>
#include <array>

#include "case/case_record.h"
#include "output/conversion.h"
#include "output/report_documents.h"
#include "report/compose.h"
#include "storage/files.h"
#include "terminal/services.h"
#include "text/text_output.h"

namespace qm {

namespace {

// A free space of this many bytes or less is too little for a report.
constexpr unsigned long long Least_Free_Space = 40000;


// --- Screens ---

struct Example {
    std::string_view path, location;
};

constexpr std::array<Example, 4> Examples = {{
    {"smith.doc", "Current Directory"},
    {"~/smith.doc", "Home Directory"},
    {"~/wp/smith.doc", "Word Processing Directory"},
    {"/home/ann/wp/1996/smith.doc", "Nested Subdirectory"},
}};

// Each row comes out 2 + 34 + 27 = 63 characters long, whatever its parts, so that the centred
// rows line up in columns. The resizes also cut, so an overlong path cannot move the location.
std::string Example_Row(std::string_view path, std::string_view location) {
    constexpr size_t Path_Width = 34, Location_Width = 27;
    std::string row = "  ";
    row += path;
    row.resize(2 + Path_Width, ' ');
    row += location;
    row.resize(2 + Path_Width + Location_Width, ' ');
    return row;
}

// The completion choices, shown in the dialog's box in place of the
// examples: as many columns as fit, the last cell telling how many more.
void Show_Completion_Choices(const std::vector<std::string>& choices) {
    // These six rows are the inside of the dialog's upper frame. With a widest choice of 17, a
    // column takes 19, so 4 columns fit and there are 24 cells. Of 30 choices the first 23 are
    // shown and the last cell says "... 7 more", counting the choice whose place it takes. Cells
    // fill downwards: choice 7 stands in the second column, second row.
    constexpr int First_Row = 5, Rows = 6, Left = 3, Width = 76;
    Fill_Area(2, First_Row, 79, First_Row + Rows - 1, White, Blue, ' ');
    size_t widest = 0;
    for (const std::string& c : choices) widest = std::max(widest, c.size());
    const int column_width = static_cast<int>(std::min<size_t>(widest + 2, Width));
    const int columns = std::max(1, Width / column_width);
    const size_t cells = static_cast<size_t>(columns * Rows);
    for (size_t i = 0; i < choices.size() && i < cells; ++i) {
        std::string text = choices[i].substr(0, static_cast<size_t>(column_width - 1));
        if (i + 1 == cells && choices.size() > cells)
            text = "... " + std::to_string(choices.size() - cells + 1) + " more";
        const int col = static_cast<int>(i) / Rows, row = static_cast<int>(i) % Rows;
        Write_At(Left + col * column_width, First_Row + row, White, Blue, text);
    }
}

// Only the text before the cursor is completed; what follows is put back behind it and the cursor
// is set between the two. Without an edit to make, the result is nullopt. A single choice that
// adds nothing to the text gives neither sound nor list.
std::optional<Line_Edit> Complete_In_Dialog(const std::string& text, int cursor, int tabs) {
    // Brings the cursor into the range 0 to text.size() before it is used to cut the text.
    const size_t at = std::min(static_cast<size_t>(std::max(cursor, 0)), text.size());
    const std::string before = text.substr(0, at);
    const Path_Completion c = Complete_Path(before);
    if (c.choices.empty()) {
        Sound(500, 50);
        return std::nullopt;
    }
    if (c.completed.size() > before.size())
        return Line_Edit{c.completed + text.substr(at), static_cast<int>(c.completed.size())};
    if (c.choices.size() > 1) {
        if (tabs >= 2)
            Show_Completion_Choices(c.choices);
        else
            Sound(500, 50);  // more than one way to go on: a second Tab lists them
    }
    return std::nullopt;
}

void Show_Drive_Full() {
    Error_Beep();
    Draw_Filled_Box(10, 21, 70, 23, Light_Grey, Black, 1);
    Write_Centred(22, White, Black, " Drive Almost Full!.. Change Drive or Disk. ");
    // The caller repaints the dialog straight after this, so without the pause the notice would
    // vanish before it could be read.
    Pause(5000);
}

void Show_Conversion_Question(bool& word_processor) {
    Paint_Backdrop();
    Cursor_Hide();
    Draw_Panel(10, 6, 70, 14);
    static constexpr std::array<std::string_view, 5> Lines = {
        " Respond with \"Y\" if you have a major word processor, ",
        " such as Wordperfect, MS Works, Wordstar , MS Word....",
        " or any word processor that has paragraph word wrap   ",
        " formatting.  See the QMRK.DOC for details.  For those",
        " with Text editors, respond with \"N\" for ASCII file.  ",
    };
    int row = 8;
    for (std::string_view line : Lines)
        Write_Centred(row++, Panel_Colours.fg, Panel_Colours.bg, line);
    Ask_Yes_No(16, 20, " Convert to Word Processing File?  Y or N ", 1, word_processor);
}

}  // namespace

// The frames take rows 2 to 11 and 23 to 25. The rows between stay free for the path line on row
// 14 and the overwrite question on row 18.
void Paint_Path_Dialog(std::string_view title, std::string_view extension,
                       std::string_view keys_line) {
    Paint_Backdrop();
    Draw_Filled_Box(1, 2, 80, 11, White, Blue, 1);
    Write_Centred(3, White, Blue, title);
    const std::string heading = Example_Row("Path File Name Examples", "File Location");
    Write_Centred(5, White, Blue, heading);
    Write_Centred(6, White, Blue, "  " + std::string(heading.size() - 4, '=') + "  ");
    int row = 7;
    for (const Example& e : Examples) {
        std::string path(e.path);
        // The extension may be of another length: with ".html", "~/smith.doc" becomes
        // "~/smith.html". An example added to the table must end in four characters that can be
        // replaced.
        path.replace(path.size() - 4, 4, extension);  // each example ends in ".doc"
        Write_Centred(row++, White, Blue, Example_Row(path, e.location));
    }
    Draw_Filled_Box(1, 23, 80, 25, White, Black, 1);
    Write_Centred(24, White, Black, keys_line);
}

std::optional<Line_Edit> Complete_In_Path_Dialog(const std::string& text, int cursor, int tabs) {
    return Complete_In_Dialog(text, cursor, tabs);
}

void Paint_Destination_Dialog() {
    Paint_Path_Dialog(" ** DRIVE, FILE LOCATION & FILE NAME  ** ", ".doc");
}

// For callers that do not need the typed text back; the line starts empty.
bool Ask_Destination(Report_Destination& to) {
    std::string typed;
    return Ask_Destination(typed, to);
}

bool Ask_Destination(std::string& typed, Report_Destination& to) {
    // Clears the marks, document data and paths of an earlier report, so that after a cancelled
    // dialog none of them remain.
    to = Report_Destination{};
    std::string text = typed;
    for (;;) {
        // Painted again on every pass, since completion choices or a notice may have covered the
        // examples.
        Paint_Destination_Dialog();
        Read_Line(5, 14, 50, " PATH FILE NAME => ", 1, text,
                  Line_Options{.on_tab = Complete_In_Path_Dialog, .cancel_empties = true});
        // Kept before cleaning, so the caller gets back the line as it was entered. After a
        // refusal below, the next pass offers the cleaned path instead. Leaving the dialog empties
        // the line, and typed with it.
        typed = text;
        if (text.empty()) return false;
        text = Clean_Path(text);
        const std::string path = File_System_Path(text);
        // A free space that cannot be had (no such directory) is left to the
        // creation of the work file, which then tells why.
        const auto free_space = Free_Space(Directory_Of(path));
        // Exactly 40000 bytes free is still refused; 40001 passes.
        if (free_space && *free_space <= Least_Free_Space) {
            Show_Drive_Full();
            continue;
        }
        if (Name_Exists(path)) {
            Error_Beep();
            // The answer starts as no. Declining leads back to the dialog with the path still in
            // the line.
            bool overwrite = false;
            Ask_Yes_No(28, 18, " OVERWRITE THIS FILE? ", 1, overwrite);
            if (!overwrite) continue;
        }
        to.report_path = path;
        // This is only a name to start from; Write_Work_File replaces it with that of the file it
        // creates.
        to.work_path = Work_File_Candidate(path, 0);
        return true;
    }
}

int Write_Work_File(const Case_Record& c, Report_Destination& to) {
    try {
        // Checked before the work file exists, so an error thrown here leaves nothing to delete.
        Check_Report_Name(to.report_path);
        std::string work;
        // Mode 0600 lets only the owner read and write the composed report.
        const int fd = Create_Beside(to.report_path, 0600, work);
        to.work_path = work;
        try {
            Cursor_Hide();
            Show_Please_Wait();
            File_Output out(fd);
            Mark_Recorder marked(&out);
            Compose_Report(c, marked);
            // Closed inside the try and before success is reported, so that an error thrown by
            // closing also removes the work file.
            out.Close();
            // The marks are taken after composing, when they are complete. Convert_Work_File needs
            // them for a document form.
            to.marks = marked.All_Marks();
            to.document = Document_Case_Of(c);
            Cursor_Normal();
        } catch (...) {
            // Any exception removes the work file first. The rethrown File_Error then ends at the
            // outer handler; other exceptions go on to the caller.
            Forget_Temporary_File(work);
            throw;
        }
        return 0;
    } catch (const File_Error& e) {
        Show_Write_Error(e.what());
        return e.code;
    }
}

// Needs the work file and marks left by a successful Write_Work_File. The marks and case data are
// passed on for a document form only; the other two forms are made from the work file alone.
int Convert_Work_File(const Report_Destination& to) {
    // A document name (.docx, .odt) says the form; no question is asked.
    const auto document = Document_Format_Of(to.report_path);
    bool word_processor = true;
    if (!document) Show_Conversion_Question(word_processor);
    try {
        Show_Please_Wait();
        if (document)
            Convert_To_Document(to.work_path, to.report_path, *document, to.marks, to.document);
        else
            Convert_File(to.work_path, to.report_path,
                         word_processor ? Report_Form::Word_Processor : Report_Form::Ascii);
        Cursor_Normal();
        return 0;
    } catch (const File_Error& e) {
        // The work file goes before the error screen, which waits for a key, so it does not linger
        // on disk meanwhile.
        Forget_Temporary_File(to.work_path);
        Show_Write_Error(e.what());
        return e.code;
    }
}

void Show_Please_Wait() {
    Paint_Backdrop();
    Draw_Panel(10, 9, 70, 13);
    Write_Centred(11, Panel_Colours.fg, Panel_Colours.bg,
                  " Please Wait...Your File Will Be Ready Soon. ");
    // The callers go straight on to long work without reading a key, so the panel is brought to
    // the display here.
    Update_Display();
}

// Returns after a key is pressed, with the cursor normal again, which also undoes the hiding done
// by Write_Work_File. An empty reason leaves row 17 out.
void Show_Write_Error(std::string_view reason) {
    Cursor_Hide();
    Paint_Backdrop();
    Error_Beep();
    Write_Centred(11, Yellow, Black, " This is a File Writing Error ! ");
    Write_Centred(12, Yellow, Black, " Press Any Key To Continue. ");
    Write_Centred(14, Yellow, Black, " Probable Cause: Incorrect Path File Name. ");
    Write_Centred(15, Yellow, Black, " Check To See If The Directory Exists. ");
    if (!reason.empty()) {
        std::string line = " ";
        line += reason;
        line += ". ";
        Write_Centred(17, Yellow, Black, line);
    }
    Get_Key();
    Cursor_Normal();
}

}  // namespace qm
