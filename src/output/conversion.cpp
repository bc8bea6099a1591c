/*
 * Turns a composed report, a work text with "~" marks and line ends, into the bytes of the report
 * file, on disk or in memory. Composition goes through a Mark_Recorder; its bytes then pass either
 * through the byte filter of the plain forms or, with the recorded marks and the case's header and
 * charts, through the document builder. Both routes to disk share one replacing step, which has
 * the new bytes complete before it starts to write them.
 */
#include "output/conversion.h"

#include <unistd.h>

#include <cerrno>

#include "output/report_documents.h"
#include "case/case_record.h"
#include "report/compose.h"
#include "report/fixed_sections.h"
#include "storage/files.h"
#include "text/cp437.h"

namespace qm {

// The lines "A good " and "day~" give "A good day" and one CR LF for a word processor, and the
// same two lines without the "~" in ASCII.
std::string Convert_Report_Text(std::string_view work, Report_Form form) {
    const bool word_processor = form == Report_Form::Word_Processor;
    std::string out;
    out.reserve(work.size() + work.size() / 16);
    for (const char c : work) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 26) break;  // the old end-of-file mark
        if (byte == '~') {
            if (word_processor) out += "\r\n";
        } else if (byte == '\r' || byte == '\n') {
            if (!word_processor) out.push_back(c);
        } else if (byte >= ' ' && byte <= '}') {
            out.push_back(c);
        } else if (Cp437_Is_Letter(byte)) {
            out += Utf8_Encode(Cp437_To_Unicode(byte));
        }
    }
    return out;
}

namespace {

// Writes the report file's bytes, made from the work file's, beside the
// report and renames them into place, then deletes the work file.
template <typename Make_Bytes>
void Replace_Report(const std::string& work_path, const std::string& report_path,
                    Make_Bytes make_bytes) {
    const std::string report = Report_Target(report_path);
    Check_Replaceable(report);
    const std::string text = make_bytes(Read_File(work_path));
    const mode_t mode = Report_Mode(report);
    Write_Into_Place(report, text, mode, [&] {
        // A work file that is already gone counts as deleted. errno is copied at once, since a
        // later call may change it.
        if (::unlink(work_path.c_str()) != 0 && errno != ENOENT) {
            const int code = errno;
            throw File_Error(code, Error_Reason(code));
        }
        Forget_Temporary_File(work_path, true);
    });
}

}  // namespace

void Convert_File(const std::string& work_path, const std::string& report_path, Report_Form form) {
    Replace_Report(work_path, report_path,
                   [form](const std::string& work) { return Convert_Report_Text(work, form); });
}

Page_Header Page_Header_Of(const Identification& id) {
    // A birth date of 0 gives an empty text, which Header_Text leaves out.
    return {Document_Text(id.first_name + " " + id.last_name),
            id.birth_date != 0 ? Report_Date_Text(id.birth_date) : ""};
}

Document_Case Document_Case_Of(const Case_Record& c) {
    return {Page_Header_Of(c.id), Table_Charts(c)};
}

Report_Document Case_Document(const Document_Case& from, std::string_view work,
                              const Report_Marks& marks) {
    return Build_Report_Document(work, marks, from.header.student_name, from.header.birth_date,
                                 Place_Charts(from.charts, work, marks.blocks));
}

void Convert_To_Document(const std::string& work_path, const std::string& report_path,
                         Document_Format format, const Report_Marks& marks,
                         const Document_Case& from) {
    Replace_Report(work_path, report_path, [&](const std::string& work) {
        return Document_Bytes(Case_Document(from, work, marks), format, User_Paper());
    });
}

void Write_Report_File(const Case_Record& c, const std::string& report_path, Report_Choice choice) {
    Check_Report_Name(report_path);
    std::string work;
    const int fd = Create_Beside(report_path, 0600, work);
    // The work file exists from here on, so a failure has to forget it before the error is passed
    // on. It is closed before the conversion reads it back by name, so that it is read complete.
    try {
        File_Output out(fd);
        Mark_Recorder marked(&out);
        Compose_Report(c, marked);
        out.Close();
        if (choice.document)
            Convert_To_Document(work, report_path, *choice.document, marked.All_Marks(),
                                Document_Case_Of(c));
        else
            Convert_File(work, report_path, choice.form);
    } catch (...) {
        Forget_Temporary_File(work);
        throw;
    }
}

void Write_Report_File(const Case_Record& c, const std::string& report_path, Report_Form form) {
    // A document name (.docx, .odt, .pdf) says the form, as in the dialog.
    Write_Report_File(c, report_path, Report_Choice{form, Document_Format_Of(report_path)});
}

// Without an output to write to, the recorder's own bytes take the place of the work file; the
// conversions are the same as on disk.
std::string Report_Bytes(const Case_Record& c, Report_Choice choice) {
    Mark_Recorder marked;
    Compose_Report(c, marked);
    if (choice.document)
        return Document_Bytes(Case_Document(Document_Case_Of(c), marked.Bytes(), marked.All_Marks()),
                              *choice.document, User_Paper());
    return Convert_Report_Text(marked.Bytes(), choice.form);
}

}  // namespace qm
