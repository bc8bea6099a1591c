// The report file written from its work file: the word-processor and ASCII
// forms, and the document forms.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "report/chart.h"
#include "text/text_output.h"

namespace qm {

enum class Document_Format;

enum class Report_Form { Word_Processor, Ascii };

// The report file's bytes for a work file's bytes.  Word-processor form:
// "~" becomes CR LF and line ends are dropped, so lines flow into
// paragraphs.  ASCII form: "~" is dropped and the lines stay.  Both keep
// space through "}" and the accented letters of the screen's character
// set (in UTF-8), drop every other byte and stop at a byte 26.
std::string Convert_Report_Text(std::string_view work, Report_Form form);

// Converts the work file into the report file, written beside it and
// renamed into place, and deletes the work file.  Throws File_Error; an
// earlier report is then left as it was.
void Convert_File(const std::string& work_path, const std::string& report_path, Report_Form form);
// The texts of a document's page header: the student's name and birth date.
struct Page_Header {
    std::string student_name, birth_date;  // UTF-8
};
Page_Header Page_Header_Of(const Identification& id);

// What a document takes from its case besides the composed report: the
// page header and the charts of the score tables given.
struct Document_Case {
    Page_Header header;
    std::vector<Table_Chart> charts;
};
Document_Case Document_Case_Of(const Case_Record& c);

// The same for a document form: the document of the work file and the
// marks of its composition, with what it takes of the case, on the user's
// paper.
void Convert_To_Document(const std::string& work_path, const std::string& report_path,
                         Document_Format format, const Report_Marks& marks,
                         const Document_Case& from);

struct Report_Document;
// The document of a composed report, with its page header and its charts.
Report_Document Case_Document(const Document_Case& from, std::string_view work,
                              const Report_Marks& marks);

// A report's form: a plain form, or a document.
struct Report_Choice {
    Report_Form form = Report_Form::Ascii;
    std::optional<Document_Format> document;  // when set, the form is this document
};

// The report of the case in the form chosen, composed and written to
// report_path as Write Report writes it, without a screen.  Throws
// File_Error; then nothing is left of it on disk.
void Write_Report_File(const Case_Record& c, const std::string& report_path, Report_Choice choice);
// The same with the form the name asks for (a .docx, .odt or .pdf name:
// that document), else the plain form given.
void Write_Report_File(const Case_Record& c, const std::string& report_path, Report_Form form);

// The report of the case in the form chosen, composed in memory: the
// bytes the report file would hold.  Throws File_Error.
std::string Report_Bytes(const Case_Record& c, Report_Choice choice);

}  // namespace qm
