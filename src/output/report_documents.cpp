#include "output/report_documents.h"

#include <langinfo.h>
#include <locale.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "output/conversion.h"
#include "storage/files.h"

namespace qm {

namespace {

// Territories whose paper is Letter (as the C library's locales have it).
constexpr std::array<std::string_view, 14> Letter_Territories = {
    "US", "CA", "MX", "CL", "CO", "CR", "GT", "NI", "PA", "PR", "SV", "VE", "PH", "DO",
};

struct Page_Size {
    int width_twips, height_twips;  // 1/1440 inch
    std::string_view width_cm, height_cm;
};

constexpr Page_Size A4_Page{11906, 16838, "21.001cm", "29.7cm"};
constexpr Page_Size Letter_Page{12240, 15840, "21.59cm", "27.94cm"};

const Page_Size& Page_Of(Paper paper) {
    return paper == Paper::Letter ? Letter_Page : A4_Page;
}

bool Ends_With_No_Case(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    const std::string_view tail = text.substr(text.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

const char* Locale_Setting() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return nullptr;
}

// --- XML ---

constexpr std::string_view Xml_Declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// --- Office Open XML ---

constexpr std::string_view Docx_Content_Types =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/fontTable.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
    "</Types>";

constexpr std::string_view Docx_Package_Relationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

constexpr std::string_view Docx_Document_Relationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/fontTable\" Target=\"fontTable.xml\"/>"
    "</Relationships>";

// The fonts' families and pitches, so that a machine without them puts in
// a serif and a fixed-width font of its own.
constexpr std::string_view Docx_Font_Table =
    "<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:font w:name=\"Times New Roman\"><w:family w:val=\"roman\"/>"
    "<w:pitch w:val=\"variable\"/></w:font>"
    "<w:font w:name=\"Courier New\"><w:family w:val=\"modern\"/>"
    "<w:pitch w:val=\"fixed\"/></w:font>"
    "</w:fonts>";

#define QM_DOCX_FONTS(face)                                                                    \
    "<w:rFonts w:ascii=\"" face "\" w:hAnsi=\"" face "\" w:cs=\"" face "\" w:eastAsia=\"" face \
    "\"/>"

constexpr std::string_view Docx_Styles =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr>" QM_DOCX_FONTS("Times New Roman")
    "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"ReportProse\"><w:name w:val=\"Report Prose\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:qFormat/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"ReportAligned\"><w:name w:val=\"Report Aligned\"/>"
    "<w:basedOn w:val=\"Normal\"/><w:pPr><w:keepNext/><w:keepLines/></w:pPr>"
    "<w:rPr>" QM_DOCX_FONTS("Courier New") "<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr>"
    "</w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"ReportAlignedEnd\">"
    "<w:name w:val=\"Report Aligned End\"/><w:basedOn w:val=\"ReportAligned\"/>"
    "<w:pPr><w:keepNext w:val=\"0\"/></w:pPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"ReportHeading\"><w:name w:val=\"Report Heading\"/>"
    "<w:basedOn w:val=\"ReportAligned\"/><w:rPr><w:b/></w:rPr></w:style>"
    "</w:styles>";

#undef QM_DOCX_FONTS

constexpr std::array<std::string_view, 4> Docx_Style_Ids = {"ReportProse", "ReportAligned",
                                                            "ReportAlignedEnd", "ReportHeading"};

std::string Docx_Body(std::span<const Report_Paragraph> paragraphs, Paper paper) {
    std::string xml(Xml_Declaration);
    xml +=
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>";
    for (const Report_Paragraph& p : paragraphs) {
        xml += "<w:p><w:pPr><w:pStyle w:val=\"";
        xml += Docx_Style_Ids[static_cast<size_t>(p.style)];
        xml += "\"/></w:pPr>";
        if (!p.text.empty()) {
            xml += "<w:r><w:t xml:space=\"preserve\">";
            xml += Xml_Escape(p.text);
            xml += "</w:t></w:r>";
        }
        xml += "</w:p>";
    }
    const Page_Size& page = Page_Of(paper);
    xml += "<w:sectPr><w:pgSz w:w=\"" + std::to_string(page.width_twips) + "\" w:h=\"" +
           std::to_string(page.height_twips) + "\"/>";
    xml +=
        "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
        "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    xml += "</w:body></w:document>";
    return xml;
}

// --- OpenDocument ---

constexpr std::string_view Odt_Mime_Type = "application/vnd.oasis.opendocument.text";

constexpr std::string_view Odt_Manifest =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>";

constexpr std::string_view Odt_Namespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.2\"";

constexpr std::string_view Odt_Fonts =
    "<office:font-face-decls>"
    "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"&apos;Liberation "
    "Serif&apos;\" style:font-family-generic=\"roman\" style:font-pitch=\"variable\"/>"
    "<style:font-face style:name=\"Liberation Mono\" svg:font-family=\"&apos;Liberation "
    "Mono&apos;\" style:font-family-generic=\"modern\" style:font-pitch=\"fixed\"/>"
    "</office:font-face-decls>";

constexpr std::string_view Odt_Named_Styles =
    "<office:styles>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\">"
    "<style:paragraph-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\"/>"
    "<style:text-properties style:font-name=\"Liberation Serif\" fo:font-size=\"12pt\"/>"
    "</style:style>"
    "<style:style style:name=\"Report_Prose\" style:display-name=\"Report Prose\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Standard\"/>"
    "<style:style style:name=\"Report_Aligned\" style:display-name=\"Report Aligned\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Standard\">"
    "<style:paragraph-properties fo:keep-with-next=\"always\" fo:keep-together=\"always\"/>"
    "<style:text-properties style:font-name=\"Liberation Mono\" fo:font-size=\"10pt\"/>"
    "</style:style>"
    "<style:style style:name=\"Report_Aligned_End\" style:display-name=\"Report Aligned End\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Report_Aligned\">"
    "<style:paragraph-properties fo:keep-with-next=\"auto\"/>"
    "</style:style>"
    "<style:style style:name=\"Report_Heading\" style:display-name=\"Report Heading\" "
    "style:family=\"paragraph\" style:parent-style-name=\"Report_Aligned\">"
    "<style:text-properties fo:font-weight=\"bold\"/>"
    "</style:style>"
    "</office:styles>";

constexpr std::array<std::string_view, 4> Odt_Style_Names = {
    "Report_Prose", "Report_Aligned", "Report_Aligned_End", "Report_Heading"};

std::string Odt_Styles(Paper paper) {
    const Page_Size& page = Page_Of(paper);
    std::string xml(Xml_Declaration);
    xml += "<office:document-styles";
    xml += Odt_Namespaces;
    xml += ">";
    xml += Odt_Fonts;
    xml += Odt_Named_Styles;
    xml +=
        "<office:automatic-styles><style:page-layout style:name=\"Report_Page\">"
        "<style:page-layout-properties fo:page-width=\"";
    xml += page.width_cm;
    xml += "\" fo:page-height=\"";
    xml += page.height_cm;
    xml +=
        "\" style:print-orientation=\"portrait\" fo:margin-top=\"2.54cm\" "
        "fo:margin-bottom=\"2.54cm\" fo:margin-left=\"2.54cm\" fo:margin-right=\"2.54cm\"/>"
        "</style:page-layout></office:automatic-styles>"
        "<office:master-styles><style:master-page style:name=\"Standard\" "
        "style:page-layout-name=\"Report_Page\"/></office:master-styles>"
        "</office:document-styles>";
    return xml;
}

// A run of spaces as OpenDocument keeps it: one space as it stands where
// it is between two words, the rest (all of it at either end of the
// paragraph) as a counted space element.
void Append_Odt_Text(std::string& xml, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            const size_t next = std::min(text.find(' ', i), text.size());
            xml += Xml_Escape(text.substr(i, next - i));
            i = next;
            continue;
        }
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == ' ') ++run;
        const bool at_edge = i == 0 || i + run == text.size();
        size_t counted = run;
        if (!at_edge) {
            xml += ' ';
            --counted;
        }
        if (counted == 1)
            xml += "<text:s/>";
        else if (counted > 1)
            xml += "<text:s text:c=\"" + std::to_string(counted) + "\"/>";
        i += run;
    }
}

std::string Odt_Content(std::span<const Report_Paragraph> paragraphs) {
    std::string xml(Xml_Declaration);
    xml += "<office:document-content";
    xml += Odt_Namespaces;
    xml += "><office:font-face-decls/><office:body><office:text>";
    for (const Report_Paragraph& p : paragraphs) {
        xml += "<text:p text:style-name=\"";
        xml += Odt_Style_Names[static_cast<size_t>(p.style)];
        xml += "\">";
        Append_Odt_Text(xml, p.text);
        xml += "</text:p>";
    }
    xml += "</office:text></office:body></office:document-content>";
    return xml;
}

// --- The package ---

// The failure a libzip error tells of: the system's error number when it
// has one, else EIO, with libzip's reason.
File_Error Zip_Failure(zip_error_t* error) {
    const int system = zip_error_code_system(error);
    const int code = zip_error_system_type(error) == ZIP_ET_SYS && system != 0 ? system : EIO;
    return File_Error(code, zip_error_strerror(error));
}

struct Part {
    std::string_view name;
    std::string data;
    bool stored;  // kept uncompressed
};

struct Source_Free {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

struct Error_Fini {
    void operator()(zip_error_t* e) const { zip_error_fini(e); }
};

// Discards the archive and throws its error.
[[noreturn]] void Fail_Archive(zip_t* archive) {
    const File_Error failure = Zip_Failure(zip_get_error(archive));
    zip_discard(archive);
    throw failure;
}

// The parts in order in a ZIP archive, built in memory.
std::string Zip_Of(std::span<const Part> parts) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, Error_Fini> error_owner(&error);
    const std::unique_ptr<zip_source_t, Source_Free> buffer(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) throw Zip_Failure(&error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw Zip_Failure(&error);
    // The archive releases the buffer when it closes; this keeps it to be read.
    zip_source_keep(buffer.get());
    for (const Part& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
        if (source == nullptr) Fail_Archive(archive);
        const std::string name(part.name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            Fail_Archive(archive);
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            Fail_Archive(archive);
    }
    if (zip_close(archive) != 0) Fail_Archive(archive);
    zip_source_t* bytes = buffer.get();
    if (zip_source_open(bytes) != 0) throw Zip_Failure(zip_source_error(bytes));
    std::string out;
    char chunk[16 * 1024];
    for (;;) {
        const zip_int64_t n = zip_source_read(bytes, chunk, sizeof chunk);
        if (n < 0) {
            const File_Error failure = Zip_Failure(zip_source_error(bytes));
            zip_source_close(bytes);
            throw failure;
        }
        if (n == 0) break;
        out.append(chunk, static_cast<size_t>(n));
    }
    zip_source_close(bytes);
    return out;
}

std::string With_Declaration(std::string_view xml) {
    std::string text(Xml_Declaration);
    text += xml;
    return text;
}

}  // namespace

std::optional<Document_Format> Document_Format_Of(std::string_view path) {
    if (Ends_With_No_Case(path, ".docx")) return Document_Format::Docx;
    if (Ends_With_No_Case(path, ".odt")) return Document_Format::Odt;
    return std::nullopt;
}

Paper Paper_Of_Locale_Name(std::string_view locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return Paper::A4;
    std::string_view territory = locale.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    for (std::string_view t : Letter_Territories)
        if (t == territory) return Paper::Letter;
    return Paper::A4;
}

Paper User_Paper() {
    const char* setting = Locale_Setting();
    if (setting == nullptr) return Paper::A4;
    if (locale_t locale = ::newlocale(LC_PAPER_MASK, setting, nullptr)) {
        // The C library gives the paper's sizes in millimetres as words.
        union {
            const char* string;
            unsigned int word;
        } width{}, height{};
        width.string = ::nl_langinfo_l(_NL_PAPER_WIDTH, locale);
        height.string = ::nl_langinfo_l(_NL_PAPER_HEIGHT, locale);
        ::freelocale(locale);
        if (width.word == 216 && height.word == 279) return Paper::Letter;
        if (width.word != 0) return Paper::A4;
    }
    return Paper_Of_Locale_Name(setting);
}

std::vector<Report_Paragraph> Report_Paragraphs(std::string_view work,
                                                std::span<const Block_Mark> marks) {
    work = work.substr(0, std::min(work.find('\x1a'), work.size()));
    // The marked block a byte lies in, if any.
    auto block_at = [&](size_t at) -> const Block_Mark* {
        for (const Block_Mark& m : marks)
            if (m.begin <= at && at < m.end) return &m;
        return nullptr;
    };
    struct Raw {
        Report_Paragraph paragraph;
        const Block_Mark* block;
    };
    std::vector<Raw> raw;
    size_t start = 0;
    while (start < work.size()) {
        const size_t tilde = work.find('~', start);
        const size_t end = tilde == std::string_view::npos ? work.size() : tilde;
        const std::string_view piece = work.substr(start, end - start);
        // Where the paragraph begins: past the line end that closed the one before.
        size_t first = start;
        while (first < end && (work[first] == '\r' || work[first] == '\n')) ++first;
        std::string text = Convert_Report_Text(piece, Report_Form::Word_Processor);
        if (tilde == std::string_view::npos && text.empty()) break;
        const Block_Mark* block = block_at(first);
        Paragraph_Style style = Paragraph_Style::Prose;
        if (block)
            style = block->kind == Block_Kind::Heading ? Paragraph_Style::Heading
                                                       : Paragraph_Style::Aligned;
        raw.push_back({{std::move(text), style}, block});
        start = end + 1;
    }
    std::vector<Report_Paragraph> paragraphs;
    paragraphs.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        Report_Paragraph p = std::move(raw[i].paragraph);
        const bool last_of_block = i + 1 == raw.size() || raw[i + 1].block != raw[i].block;
        if (p.style == Paragraph_Style::Aligned && last_of_block)
            p.style = Paragraph_Style::Aligned_End;
        paragraphs.push_back(std::move(p));
    }
    return paragraphs;
}

std::string Xml_Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string Document_Bytes(std::span<const Report_Paragraph> paragraphs, Document_Format format,
                           Paper paper) {
    if (format == Document_Format::Docx) {
        const std::array<Part, 6> parts = {{
            {"[Content_Types].xml", With_Declaration(Docx_Content_Types), false},
            {"_rels/.rels", With_Declaration(Docx_Package_Relationships), false},
            {"word/_rels/document.xml.rels", With_Declaration(Docx_Document_Relationships), false},
            {"word/styles.xml", With_Declaration(Docx_Styles), false},
            {"word/fontTable.xml", With_Declaration(Docx_Font_Table), false},
            {"word/document.xml", Docx_Body(paragraphs, paper), false},
        }};
        return Zip_Of(parts);
    }
    // The media type comes first and uncompressed, so that the type can be
    // read at a fixed place in the file.
    const std::array<Part, 4> parts = {{
        {"mimetype", std::string(Odt_Mime_Type), true},
        {"META-INF/manifest.xml", With_Declaration(Odt_Manifest), false},
        {"styles.xml", Odt_Styles(paper), false},
        {"content.xml", Odt_Content(paragraphs), false},
    }};
    return Zip_Of(parts);
}

}  // namespace qm
