#include "utility/printing.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <string>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "report/achievement_behaviour/summary.h"
#include "report/common/shared.h"
#include "storage/files.h"
#include "terminal/services.h"
#include "utility/file_browser.h"
#include "output/conversion.h"
#include "output/printer.h"
#include "output/report_documents.h"

namespace qm {

namespace {

// Text files: five spaces of margin, at most 80 characters a line, 58
// lines a page.
constexpr Page_Layout Text_File_Layout{5, 80, 58};
// The two lists go out line for line, as the report writes them.
constexpr Page_Layout List_Layout{0, 0, 0};

bool Printer_Ready() {
    Clear_Area(1, 1, Screen_Cols, Screen_Rows, Light_Grey, Black);
    Paint_Backdrop();
    bool on = false;
    Ask_Yes_No(18, 12, " Is Your Printer On & Online ?  Y or N ", 1, on);
    return on;
}

// One line of the screen's character set: bytes outside it become "?".
std::string Message_Text(std::string_view text) {
    std::string shown;
    for (char c : text) shown += (c >= ' ' && c < 127) ? c : '?';
    return shown;
}

// One line with the reason, under the title " Not printed ", until a key.
void Show_Fault(std::string_view reason) {
    Paint_Backdrop();
    Error_Beep();
    std::string line = Message_Text(reason);
    if (line.starts_with("Error - ")) line.erase(0, 8);
    if (line.size() > 76) line = line.substr(0, 73) + "...";
    Draw_Filled_Box(1, 11, 80, 13, White, Red, 1);
    Write_Centred(11, Yellow, Red, " Not printed ");
    Write_Centred(12, White, Red, " " + line + " ");
    Write_Centred(14, Yellow, Black, " Press Any Key To Continue. ");
    Cursor_Hide();
    (void)Get_Key();
    Cursor_Normal();
}

int g_print_wait_limit_ms = Print_Wait_Limit_Ms;

// "20", "0.3": a time in seconds, tenths when it has them.
std::string Seconds_Text(int ms) {
    const int tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

// Hands the job to lp while the wait panel stays and answers: Esc (or the
// right button) cancels the job, a print service that does not answer in
// time is given up on; either way the case stays as it was.
void Send(const std::string& job, const Print_Job_Type& type = {}) {
    Write_Centred(16, Yellow, Black, " Press Esc to cancel the printing. ");
    Print_Job running(job, {}, type);
    const auto start = std::chrono::steady_clock::now();
    while (!running.Step(20)) {
        if (const auto k = Poll_Key(80); k && (*k == keys::Esc || *k == keys::Right_Button)) {
            running.Cancel("cancelled");
            return;
        }
        if (std::chrono::steady_clock::now() - start >
            std::chrono::milliseconds(g_print_wait_limit_ms)) {
            running.Cancel("the print service did not answer within " +
                           Seconds_Text(g_print_wait_limit_ms) + " s; nothing was printed");
            break;
        }
    }
    if (!running.Result().printed) Show_Fault(running.Result().reason);
}

// Reads a regular file whole.  A directory, device or pipe is refused
// before anything is read from it.
bool Read_Printable_File(const std::string& path, std::string& content, std::string& reason) {
    int code = 0;
    switch (Read_Regular_File(path, content.max_size(), content, code)) {
        case Read_Refusal::None:
            return true;
        case Read_Refusal::Directory:
            reason = "this is a directory, not a file";
            break;
        case Read_Refusal::Not_Regular:
            reason = "this is not a regular file";
            break;
        case Read_Refusal::System_Error:
        case Read_Refusal::Too_Large:
            reason = Error_Reason(code != 0 ? code : EFBIG);
            break;
    }
    return false;
}

}  // namespace

void Set_Print_Wait_Limit(int ms) {
    g_print_wait_limit_ms = ms > 0 ? ms : Print_Wait_Limit_Ms;
}

std::string Recommendations_Job(const Student& student) {
    Printer_Output out(List_Layout, Line_Form::Report_Text);
    std::array<bool, Recommendation_Count> all;
    all.fill(true);
    Write_Recommendations(out, student, all);
    return out.Finish();
}

std::string Prereferrals_Job() {
    Printer_Output out(List_Layout, Line_Form::Report_Text);
    for (int i = 0; i < 4; ++i) out.End_Line();
    out.Line("            Prereferral Checklist. ");
    out.Line("            ----------- --------- ");
    for (size_t i = 0; i < Prereferral_Intervention_Items.size(); ++i)
        out.Line_Of({"       ", Num(static_cast<long>(i + 1), 3), "  ",
                     Prereferral_Intervention_Items[i], " "});
    out.Form_Feed();
    out.End_Line();
    return out.Finish();
}

std::string Text_File_Job(std::string_view content) {
    Printer_Output out(Text_File_Layout, Line_Form::As_Is);
    for (std::string_view line : Text_File_Lines(content)) out.Line(line);
    return out.Finish();
}

// Every recommendation is printed, whatever the user ticked.  Like a
// written report, the printing leaves the student's pronoun set in the case.
void Print_All_Recommendations() {
    if (!Printer_Ready()) return;
    Case_Record& c = The_Case();
    const Student student = Student_Of(c.id);
    c.pronouns = student.pronouns;
    Show_Wait_Panel(" Please Wait...Recommendations Are Printing. ");
    Send(Recommendations_Job(student));
}

void Print_Prereferrals() {
    if (!Printer_Ready()) return;
    Show_Wait_Panel(" Please Wait...Prereferrals Are Printing. ");
    Referral& r = The_Case().referral;
    for (size_t i = 0; i < r.prereferral_texts.size(); ++i)
        r.prereferral_texts[i] = std::string(Prereferral_Intervention_Items[i]);
    Send(Prereferrals_Job());
}

void Print_Report() {
    if (!Printer_Ready()) return;
    Show_Wait_Panel(" Please Wait...Your Report Is Printing. ");
    std::string job;
    try {
        job = Report_Bytes(The_Case(), {Report_Form::Ascii, Document_Format::Pdf});
    } catch (const File_Error& e) {
        Show_Fault(e.what());
        return;
    }
    Send(job, Pdf_Job_Type(Page_Header_Of(The_Case().id).student_name));
}

void Print_Text_File() {
    Fill_Area(1, 1, Screen_Cols, Screen_Rows, White, Black, 177);
    Draw_Filled_Box(3, 23, 77, 25, White, Black, 1);
    Write_Centred(24, White, Black, " Select a File with <Enter> or Mouse, Exit with <Esc> ");
    const Browse_Result chosen = Browse_Files("*.*");
    if (chosen.outcome != 0) return;

    Fill_Area(1, 1, Screen_Cols, Screen_Rows, White, Black, 177);
    Cursor_Hide();
    Draw_Filled_Box(15, 11, 65, 15, White, Black, 1);
    Write_Centred(13, Yellow, Black, " Please Wait While Printing ");
    Update_Display();
    std::string content, reason;
    if (!Read_Printable_File(chosen.path, content, reason)) {
        Show_Fault(reason);
        return;
    }
    // A document or other binary file would come out as pages of noise.
    if (const std::string not_text = Not_Text_Reason(content); !not_text.empty()) {
        Show_Fault(not_text);
        return;
    }
    const std::string job = Text_File_Job(content);
    if (job.empty()) {
        Show_Fault("the file is empty");
        return;
    }
    Send(job);
    Cursor_Normal();
}

}  // namespace qm
