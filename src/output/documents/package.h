// The pieces the document modules' writers share: ZIP packages, the
// paper's sizes, the texts of the page header and footer, column widths,
// and the modules' entry point.
#pragma once

#include <cerrno>
#include <new>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "output/document_module.h"
#include "output/report_documents.h"

namespace qm::documents {

// The one font family of every document: prose, headings and tables.
// DOCX names Times New Roman, whose metrics Liberation Serif shares, so
// that Word sets it as LibreOffice and the PDF do.
inline constexpr std::string_view Font_Family = "Liberation Serif";
inline constexpr std::string_view Docx_Font_Family = "Times New Roman";

struct Page_Size {
    int width_twips, height_twips;  // 1/1440 inch
    std::string_view width_cm, height_cm;
    double width_points, height_points;
};
inline constexpr Page_Size A4_Page{11906, 16838, "21.001cm", "29.7cm", 595.28, 841.89};
inline constexpr Page_Size Letter_Page{12240, 15840, "21.59cm", "27.94cm", 612, 792};
inline const Page_Size& Page_Of(Paper paper) {
    return paper == Paper::Letter ? Letter_Page : A4_Page;
}
// Every side's margin: one inch.
inline constexpr int Margin_Twips = 1440;

// The page header's left text: the student's name and birth date.
std::string Header_Text(const Report_Document& document);
inline constexpr std::string_view Confidential = "Confidential";

// Each column's share of a table's width, from the longest text in it.
std::vector<double> Column_Shares(const Document_Table& table);

// The failure of a part of the module: an error number and its reason.
struct Module_Failure {
    int code;
    std::string reason;
};

struct Part {
    std::string_view name;
    std::string data;
    bool stored;  // kept uncompressed
};

// The parts in order in a ZIP archive, built in memory, deflated at level
// 6.  Throws Module_Failure.
std::string Zip_Of(std::span<const Part> parts);

// Fills the result with what make() returns, or with the error it threw.
template <typename Make>
void Fill_Result(Document_Result& result, Make make) {
    try {
        result.bytes = make();
    } catch (const Module_Failure& failure) {
        result.error = failure.code;
        result.reason = failure.reason;
    } catch (const std::bad_alloc&) {
        result.error = ENOMEM;
        result.reason = "Out of memory";
    }
}

// Defines a module's entry point (document_module.h): the bytes make
// returns (a function of the document, its format and its paper), or the
// error it threw.
#define QM_DOCUMENT_MODULE_ENTRY(make)                                                        \
    extern "C" __attribute__((visibility("default"))) void Quillmark_Document_Bytes_1(       \
        const qm::Report_Document& document, qm::Document_Format format, qm::Paper paper,   \
        qm::Document_Result& result) {                                                      \
        static_assert(std::is_same_v<decltype(&Quillmark_Document_Bytes_1), qm::Document_Entry>); \
        qm::documents::Fill_Result(result, [&] { return make(document, format, paper); });  \
    }

// The writers.  Each throws Module_Failure.
std::string Docx_Bytes(const Report_Document& document, Paper paper);
std::string Odt_Bytes(const Report_Document& document, Paper paper);
std::string Pdf_Bytes(const Report_Document& document, Paper paper);

}  // namespace qm::documents
