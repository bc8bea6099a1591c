// The report as a word-processor document: Office Open XML (.docx) or
// OpenDocument Text (.odt).  Prose flows in a serif font; the blocks the
// report writers mark (tables and other lines set with spaces, headings)
// are set in a fixed-width font with their spaces kept, each kept on one
// page.  The paragraphs are those of the word-processor form.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_output.h"

namespace qm {

enum class Document_Format { Docx, Odt };

// The format a report path asks for by its extension (".docx", ".odt", in
// any case); nothing for any other name.
std::optional<Document_Format> Document_Format_Of(std::string_view path);

enum class Paper { A4, Letter };

// The paper of a locale name ("en_US.UTF-8", "fr_CA", "de_DE@euro"): Letter
// for the territories that use it, A4 for every other and for none.
Paper Paper_Of_Locale_Name(std::string_view locale);
// The paper of the user's locale (LC_ALL, LC_PAPER, LANG): the locale's own
// paper size when the system has that locale, otherwise by its name.
Paper User_Paper();

enum class Paragraph_Style {
    Prose,        // flows, serif
    Aligned,      // fixed width, kept with the next line of its block
    Aligned_End,  // fixed width, the last line of its block
    Heading,      // fixed width, bold, kept with what follows
};

struct Report_Paragraph {
    std::string text;  // UTF-8
    Paragraph_Style style = Paragraph_Style::Prose;
    bool operator==(const Report_Paragraph&) const = default;
};

// The paragraphs of the composed report: the text between two "~" marks,
// its line ends dropped, as the word-processor form writes it.  A paragraph
// takes the style of the marked block its first byte lies in.
std::vector<Report_Paragraph> Report_Paragraphs(std::string_view work,
                                                std::span<const Block_Mark> marks);

// The text with & < > " ' written as XML entities.
std::string Xml_Escape(std::string_view text);

// The document file's bytes (a ZIP package).  Throws File_Error when the
// package cannot be built.
std::string Document_Bytes(std::span<const Report_Paragraph> paragraphs, Document_Format format,
                           Paper paper);

}  // namespace qm
