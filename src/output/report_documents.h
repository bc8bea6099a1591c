// The report as a document: its title, headings with their levels,
// paragraphs, lines that stay lines and real tables, built from the
// composed report and its marks; and the document files made from it,
// Office Open XML (.docx), OpenDocument Text (.odt) and PDF (.pdf).  The
// files are made by modules loaded on first use (document_module.h), so
// that the program starts without the libraries they need.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/chart.h"
#include "text/text_output.h"

namespace qm {

enum class Document_Format { Docx, Odt, Pdf };

// The format a report path asks for by its extension (".docx", ".odt",
// ".pdf", in any case); nothing for any other name.
std::optional<Document_Format> Document_Format_Of(std::string_view path);

enum class Paper { A4, Letter };

// The paper of a locale name ("en_US.UTF-8", "fr_CA", "de_DE@euro"): Letter
// for the territories that use it, A4 for every other and for none.
Paper Paper_Of_Locale_Name(std::string_view locale);
// The paper of the user's locale (LC_ALL, LC_PAPER, LANG): the locale's own
// paper size when the system has that locale, otherwise by its name.
Paper User_Paper();

// --- The document model ---

// One thing on the page, in reading order.  Texts are UTF-8.
//
// A further kind is added here with what it carries in a member of its
// own, then built where Build_Report_Document meets its mark and drawn by
// each writer in the module (documents/*.cpp), which all switch over
// Item_Kind.
enum class Item_Kind {
    Title,      // the report's title lines
    Heading,    // with its level, 1..3
    Paragraph,  // flowing prose
    Line,       // a line of a list or the signature, kept with its run
    Table,      // tables[table]
    Chart,      // charts[chart], the profile of the table before it; text: the chart in words
};

struct Document_Item {
    Item_Kind kind = Item_Kind::Paragraph;
    std::string text;
    int level = 0;               // a heading's
    bool keep_with_next = false; // a line that is not the last of its run
    size_t table = 0;            // a table's index in Report_Document::tables
    size_t chart = 0;            // a chart's index in Report_Document::charts
    bool operator==(const Document_Item&) const = default;
};

struct Document_Row {
    std::vector<std::string> cells;  // one per column; a group row: one, its title
    bool group = false;              // a title across the table for the rows below it
    bool operator==(const Document_Row&) const = default;
};

struct Document_Table {
    std::vector<Table_Column> columns;  // a table whose headers are all empty has no header row
    std::vector<std::string> caption;   // lines above the table
    std::vector<Document_Row> rows;
    std::vector<std::string> notes;     // lines below it
    bool Has_Header() const {
        for (const Table_Column& c : columns)
            if (!c.header.empty()) return true;
        return false;
    }
    bool operator==(const Document_Table&) const = default;
};

struct Report_Document {
    // The page header's: the student's name and birth date.
    std::string student_name, birth_date;
    std::vector<Document_Item> items;
    std::vector<Document_Table> tables;
    std::vector<Chart> charts;
};

// The document of a composed report (its bytes as the work file holds
// them, with its marks).  Paragraphs are the text between two "~" marks as
// the word-processor form writes them; empty ones are left out, since
// spacing comes from the styles.  Rules and underlines drawn with
// characters ("-----", "=====") are left out; the "*" around a title or
// caption are dropped.  Each chart placed in the report (Place_Charts)
// follows what stands before its place: its table.
Report_Document Build_Report_Document(std::string_view work, const Report_Marks& marks,
                                      std::string student_name, std::string birth_date,
                                      std::span<const Placed_Chart> charts = {});

// The text as it stands for a document: the work file's characters in
// UTF-8, "~" and line ends dropped, the spaces at either end gone.
std::string Document_Text(std::string_view work);

// The document file's bytes, made by the document module.  Throws
// File_Error when the module cannot be loaded or the file cannot be made.
std::string Document_Bytes(const Report_Document& document, Document_Format format, Paper paper);

}  // namespace qm
