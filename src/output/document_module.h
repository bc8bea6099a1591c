// The document modules: the shared objects that make the document files,
// one for DOCX and ODT (with libzip, and Cairo for the chart images), one
// for PDF (with Cairo and Pango), each loaded by the program the first
// time it writes such a document.
// Program and modules are built together; the entry point's name carries
// the version of this interface, so that a module of another build is
// refused, not misread.
#pragma once

#include <string>

#include "output/report_documents.h"

namespace qm {

// The modules' file names, looked for beside the program and in
// ../lib/quillmark from it.
inline constexpr const char* Office_Module_File = "quillmark-office.so";
inline constexpr const char* Pdf_Module_File = "quillmark-pdf.so";
inline constexpr const char* Document_Module_Entry = "Quillmark_Document_Bytes_1";

// What the module made: the file's bytes, or an error number and its
// reason.
struct Document_Result {
    std::string bytes;
    int error = 0;
    std::string reason;
};

using Document_Entry = void (*)(const Report_Document& document, Document_Format format,
                                Paper paper, Document_Result& result);

}  // namespace qm
