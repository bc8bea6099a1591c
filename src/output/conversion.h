// The report file written from its work file: the word-processor and ASCII
// forms, and the document forms.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "case/case_record.h"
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
// The same for a document form: the work file's paragraphs, styled by the
// marked blocks of its composition, on the user's paper.
void Convert_To_Document(const std::string& work_path, const std::string& report_path,
                         Document_Format format, std::span<const Block_Mark> marks);

// The report of the case in the form given (a .docx or .odt name: that
// document), composed and written to report_path as Write Report writes
// it, without a screen.  Throws File_Error; then nothing is left of it on
// disk.
void Write_Report_File(const Case_Record& c, const std::string& report_path, Report_Form form);

}  // namespace qm
