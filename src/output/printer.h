// The printer: the system's print spooler (CUPS), reached through its `lp`
// client.  A job is formatted into bytes by Printer_Output and handed to
// `lp` on a pipe; `lp` is started with a fixed argument vector, never
// through a shell, so LPDEST, PRINTER and the spooler's default choose the
// printer.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/text_output.h"

namespace qm {

// How lines are laid out on paper.
struct Page_Layout {
    int margin = 0;      // spaces before every printed line
    int width = 0;       // characters per printed line, 0: no limit; a longer
                         // line goes on over further lines, each with the margin
    int page_lines = 0;  // lines per page, a form feed after each; 0: no pages
};

// What the lines written to a printer output hold.
enum class Line_Form {
    Report_Text,  // report text: "~" marks dropped, the screen's accented
                  // letters in UTF-8, other control and upper bytes dropped
    As_Is,        // bytes of a text file, passed on unchanged
};

// A text output whose lines become printer lines: CR LF after each, laid
// out by the page layout.  The bytes are collected for one job.
class Printer_Output : public Text_Output {
  public:
    Printer_Output(Page_Layout layout, Line_Form form) : layout_(layout), form_(form) {}

    // A form feed, as it stands.
    void Form_Feed();
    // Ends the job: a line not yet ended is printed, and on paged output a
    // form feed ends a last page that is not full.  Returns the job's bytes.
    const std::string& Finish();
    const std::string& Bytes() const { return bytes_; }
    // Printed lines so far.
    int Lines() const { return lines_; }

  protected:
    void Put(std::string_view bytes) override;

  private:
    void Print_Line(std::string_view line);
    void Print_Piece(std::string_view piece);

    Page_Layout layout_;
    Line_Form form_;
    std::string pending_;  // the line being written
    std::string bytes_;
    int lines_ = 0;
    bool finished_ = false;
};

// The bytes of a text file as lines: LF ends a line, a CR before it is
// dropped, a byte 26 ends the file; a last line without LF counts.
std::vector<std::string_view> Text_File_Lines(std::string_view content);

// What a job is: its title in the queue and its document format.
struct Print_Job_Type {
    std::string title = "Quillmark";
    std::string format = "text/plain";
};
// The job type of a report sent as PDF, titled with the student's name.
Print_Job_Type Pdf_Job_Type(std::string_view title);

// Why a file's bytes are not a text file to print line by line (a ZIP
// package such as a DOCX or ODT document, a PDF, other binary data);
// empty when they are text.
std::string Not_Text_Reason(std::string_view content);

// The argument vector `lp` is started with: the job comes on standard
// input; "-d NAME" only when a destination is given.
std::vector<std::string> Print_Command(std::string_view destination = {},
                                       const Print_Job_Type& type = {});

struct Print_Result {
    bool printed = false;
    std::string reason;   // why not, for the message line (lp's own words when it gave any)
    std::string request;  // the spooler's request id, e.g. "quillmark-12"
};

// A job handed to `lp` while the program goes on: `lp` is started by the
// constructor, and Step writes the job, reads lp's words and sees whether
// it has ended, never waiting longer than it is told.  A job destroyed
// before it ended is cancelled.  When lp fails and no print service can be
// reached, the reason says so before lp's own words.
class Print_Job {
  public:
    explicit Print_Job(std::string job, std::string_view destination = {},
                       const Print_Job_Type& type = {});
    ~Print_Job();
    Print_Job(const Print_Job&) = delete;
    Print_Job& operator=(const Print_Job&) = delete;

    // Waits at most wait_ms for lp; true once it has ended (or never began).
    bool Step(int wait_ms);
    // Ends lp (SIGTERM, then SIGKILL) and waits for it; the result says why.
    void Cancel(std::string reason);
    bool Ended() const { return ended_; }
    // Valid once ended; also kept as Last_Print_Result.
    const Print_Result& Result() const { return result_; }

  private:
    void Finish(int status);
    void End_With(Print_Result result);

    std::string job_;
    size_t written_ = 0;
    int write_error_ = 0;
    int job_in_ = -1, said_out_ = -1;
    pid_t pid_ = -1;
    std::string said_;
    bool ended_ = false;
    Print_Result result_;
};

// The result of the last job sent, for the tests and for the screens.
const Print_Result& Last_Print_Result();

}  // namespace qm
