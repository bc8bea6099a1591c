// Test support: opens a DOCX or ODT package (made by the document writers
// or by LibreOffice), checks the parts that Word and LibreOffice need and
// that every XML part is well-formed, and reads back its body in order:
// paragraphs with their style, headings with their outline level, tables
// with their header rows and cells, images with their alternative text
// (each a PNG of the package); and the page header and footer.  The
// report's own document model is set beside it (Expected_Blocks), and the
// model beside the word-processor form (Expect_Model_Follows_Text).
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "output/conversion.h"
#include "output/report_documents.h"
#include "report/compose.h"
#include "storage/files.h"
#include "support/xml_reader.h"

namespace qm::test {

struct Zip_Entry {
    std::string name;
    std::string data;
    bool stored = false;  // kept uncompressed
};

// The entries of a ZIP archive in their order; empty when it cannot be read.
inline std::vector<Zip_Entry> Zip_Entries(const std::string& bytes) {
    std::vector<Zip_Entry> entries;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (archive == nullptr) {
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        Zip_Entry e{st.name, std::string(st.size, '\0'), st.comp_method == ZIP_CM_STORE};
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr) continue;
        const zip_int64_t n = zip_fread(file, e.data.data(), e.data.size());
        zip_fclose(file);
        if (n == static_cast<zip_int64_t>(e.data.size())) entries.push_back(std::move(e));
    }
    zip_discard(archive);
    zip_error_fini(&error);
    return entries;
}

// One thing of a document's body as read back.
struct Read_Block {
    enum class Kind { Paragraph, Heading, Table, Image };
    Read_Block() = default;
    Read_Block(Kind k, std::string t = {}, int l = 0) : kind(k), text(std::move(t)), level(l) {}
    Kind kind = Kind::Paragraph;
    std::string text;  // a paragraph's or heading's, an image's alternative text
    int level = 0;     // a heading's outline level
    // A table's rows, its header rows first; a cell spanning the row is
    // its only cell.
    std::vector<std::vector<std::string>> rows;
    int header_rows = 0;
    bool operator==(const Read_Block&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Read_Block& b) {
    os << (b.kind == Read_Block::Kind::Table     ? "table"
           : b.kind == Read_Block::Kind::Heading ? "heading " + std::to_string(b.level)
           : b.kind == Read_Block::Kind::Image   ? std::string("image")
                                                 : std::string("paragraph"))
       << " \"" << b.text << "\"";
    for (const auto& row : b.rows) {
        os << " |";
        for (const auto& cell : row) os << " " << cell << " |";
    }
    return os;
}

struct Read_Document {
    bool valid = false;
    std::vector<Read_Block> blocks;
    std::vector<std::string> fonts;  // every font family a style names
    std::string page_size;           // DOCX w:w x w:h, ODT width x height
    std::string header, footer;      // the page header's and footer's text
    std::string compatibility_mode;  // DOCX settings
    std::string title;               // the document's properties
    bool right_aligned_numbers = false;  // some table cell is right-aligned
    bool rows_unsplit = false;           // every table row keeps whole on a page
};

namespace detail {

inline std::string Text_Of(const Xml_Node& node) {
    std::string text;
    for (const Xml_Node& child : node.children) {
        if (child.name.empty())
            text += child.text;
        else if (child.name == "text:s") {
            const std::string* c = child.Attribute("text:c");
            text.append(c ? static_cast<size_t>(std::stoi(*c)) : 1, ' ');
        } else if (child.name == "text:tab" || child.name == "w:tab") {
            text += '\t';
        } else if (child.name == "text:page-number" || child.name == "text:page-count") {
            text += "#";
        } else if (child.name == "w:instrText" || child.name == "w:rPr" ||
                   child.name == "w:pPr") {
        } else if (child.name == "w:fldSimple") {
            text += "#";
        } else {
            text += Text_Of(child);
        }
    }
    return text;
}

inline const Xml_Node* Child(const Xml_Node& node, std::string_view name) {
    for (const Xml_Node& child : node.children)
        if (child.name == name) return &child;
    return nullptr;
}

inline std::map<std::string, Xml_Node> Parts_As_Xml(const std::vector<Zip_Entry>& entries,
                                                    bool& all_well_formed) {
    std::map<std::string, Xml_Node> parts;
    all_well_formed = true;
    for (const Zip_Entry& e : entries) {
        if (!e.name.ends_with(".xml") && !e.name.ends_with(".rels")) continue;
        std::string error;
        auto root = Xml_Reader::Parse(e.data, error);
        EXPECT_TRUE(root) << e.name << ": " << error;
        if (!root) {
            all_well_formed = false;
            continue;
        }
        parts.emplace(e.name, std::move(*root));
    }
    return parts;
}

// Whether the package holds a PNG image of that name.
inline bool Has_Png(const std::vector<Zip_Entry>& entries, std::string_view name) {
    return std::any_of(entries.begin(), entries.end(), [&](const Zip_Entry& e) {
        return e.name == name && e.data.starts_with("\x89PNG\r\n\x1a\n");
    });
}

inline std::string All_Text(const Xml_Node& node, std::string_view paragraph) {
    std::vector<const Xml_Node*> found;
    node.Find_All(paragraph, found);
    std::string text;
    for (const Xml_Node* p : found) text += (text.empty() ? "" : "\n") + Text_Of(*p);
    return text;
}

inline Read_Document Read_Docx(const std::vector<Zip_Entry>& entries) {
    Read_Document doc;
    bool well_formed = false;
    auto parts = Parts_As_Xml(entries, well_formed);
    for (const char* required : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/styles.xml", "word/_rels/document.xml.rels"})
        EXPECT_TRUE(parts.count(required)) << "missing " << required;
    if (!well_formed || parts.size() < 5) return doc;
    std::vector<const Xml_Node*> found;
    parts["_rels/.rels"].Find_All("Relationship", found);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Xml_Node* r) {
        return *r->Attribute("Target") == "word/document.xml" &&
               r->Attribute("Type")->ends_with("/officeDocument");
    }));
    for (const Xml_Node* r : found)
        EXPECT_TRUE(parts.count(*r->Attribute("Target"))) << *r->Attribute("Target");
    found.clear();
    parts["[Content_Types].xml"].Find_All("Override", found);
    // Every part the package names is in it.
    for (const Xml_Node* o : found)
        EXPECT_TRUE(parts.count(o->Attribute("PartName")->substr(1))) << *o->Attribute("PartName");
    found.clear();
    std::map<std::string, std::string> targets;  // relationship id -> part
    parts["word/_rels/document.xml.rels"].Find_All("Relationship", found);
    for (const Xml_Node* r : found) {
        const std::string target = "word/" + *r->Attribute("Target");
        if (r->Attribute("Type")->ends_with("/image"))
            EXPECT_TRUE(Has_Png(entries, target)) << target;
        else
            EXPECT_TRUE(parts.count(target)) << target;
        targets[*r->Attribute("Id")] = target;
    }
    found.clear();
    parts["[Content_Types].xml"].Find_All("Default", found);
    const bool png_type = std::any_of(found.begin(), found.end(), [](const Xml_Node* d) {
        return *d->Attribute("Extension") == "png" && *d->Attribute("ContentType") == "image/png";
    });
    // Style id -> (outline level, parent); the fonts named.
    std::map<std::string, std::pair<int, std::string>> styles;
    found.clear();
    parts["word/styles.xml"].Find_All("w:style", found);
    for (const Xml_Node* s : found) {
        int level = 0;
        std::string parent;
        std::vector<const Xml_Node*> outline;
        s->Find_All("w:outlineLvl", outline);
        if (!outline.empty()) level = std::stoi(*outline.front()->Attribute("w:val")) + 1;
        if (const Xml_Node* b = Child(*s, "w:basedOn")) parent = *b->Attribute("w:val");
        styles[*s->Attribute("w:styleId")] = {level, parent};
    }
    found.clear();
    parts["word/styles.xml"].Find_All("w:rFonts", found);
    for (const Xml_Node* f : found) doc.fonts.push_back(*f->Attribute("w:ascii"));
    const auto level_of = [&](std::string id) {
        for (int depth = 0; depth < 10 && !id.empty(); ++depth) {
            const auto& [level, parent] = styles[id];
            if (level) return level;
            id = parent;
        }
        return 0;
    };
    const Xml_Node* body = Child(parts["word/document.xml"], "w:body");
    if (!body) return doc;
    doc.rows_unsplit = true;
    for (const Xml_Node& node : body->children) {
        std::vector<const Xml_Node*> drawing;
        node.Find_All("wp:docPr", drawing);
        if (node.name == "w:p" && !drawing.empty()) {
            // An image: its alternative text, its picture a PNG of the package.
            const std::string* descr = drawing.front()->Attribute("descr");
            doc.blocks.push_back({Read_Block::Kind::Image, descr ? *descr : ""});
            std::vector<const Xml_Node*> blip;
            node.Find_All("a:blip", blip);
            EXPECT_EQ(blip.size(), 1u);
            if (!blip.empty()) {
                EXPECT_TRUE(Has_Png(entries, targets[*blip.front()->Attribute("r:embed")]));
            }
            EXPECT_TRUE(png_type);
        } else if (node.name == "w:p") {
            Read_Block b;
            b.text = Text_Of(node);
            if (b.text.empty()) continue;  // a gap between two tables
            std::vector<const Xml_Node*> style;
            node.Find_All("w:pStyle", style);
            b.level = style.empty() ? 0 : level_of(*style.front()->Attribute("w:val"));
            if (b.level) b.kind = Read_Block::Kind::Heading;
            doc.blocks.push_back(std::move(b));
        } else if (node.name == "w:tbl") {
            Read_Block b;
            b.kind = Read_Block::Kind::Table;
            for (const Xml_Node& tr : node.children) {
                if (tr.name != "w:tr") continue;
                std::vector<const Xml_Node*> marks;
                tr.Find_All("w:tblHeader", marks);
                if (!marks.empty()) ++b.header_rows;
                marks.clear();
                tr.Find_All("w:cantSplit", marks);
                if (marks.empty()) doc.rows_unsplit = false;
                std::vector<std::string> cells;
                for (const Xml_Node& tc : tr.children)
                    if (tc.name == "w:tc") cells.push_back(All_Text(tc, "w:p"));
                b.rows.push_back(std::move(cells));
            }
            std::vector<const Xml_Node*> jc;
            node.Find_All("w:jc", jc);
            for (const Xml_Node* j : jc) doc.right_aligned_numbers |= *j->Attribute("w:val") == "right";
            doc.blocks.push_back(std::move(b));
        }
    }
    found.clear();
    body->Find_All("w:pgSz", found);
    if (!found.empty())
        doc.page_size = *found.front()->Attribute("w:w") + "x" + *found.front()->Attribute("w:h");
    for (const char* reference : {"w:headerReference", "w:footerReference"}) {
        found.clear();
        body->Find_All(reference, found);
        EXPECT_FALSE(found.empty()) << reference;
        if (found.empty()) continue;
        const std::string part = targets[*found.front()->Attribute("r:id")];
        (std::string_view(reference) == "w:headerReference" ? doc.header : doc.footer) =
            All_Text(parts[part], "w:p");
    }
    found.clear();
    parts["word/settings.xml"].Find_All("w:compatSetting", found);
    for (const Xml_Node* c : found)
        if (*c->Attribute("w:name") == "compatibilityMode") doc.compatibility_mode = *c->Attribute("w:val");
    found.clear();
    parts["docProps/core.xml"].Find_All("dc:title", found);
    if (!found.empty()) doc.title = Text_Of(*found.front());
    doc.valid = true;
    return doc;
}

// The pictures the package holds and its manifest lists.
using Odt_Pictures = std::vector<std::string>;

inline void Read_Odt_Body(const Xml_Node& node, Read_Document& doc, const Odt_Pictures& pictures) {
    for (const Xml_Node& child : node.children) {
        std::vector<const Xml_Node*> frame;
        if (child.name == "text:p") child.Find_All("draw:frame", frame);
        if (!frame.empty()) {
            // An image: its alternative text, its picture a PNG the manifest lists.
            std::vector<const Xml_Node*> desc, image;
            frame.front()->Find_All("svg:desc", desc);
            frame.front()->Find_All("draw:image", image);
            doc.blocks.push_back({Read_Block::Kind::Image, desc.empty() ? "" : Text_Of(*desc.front())});
            EXPECT_EQ(image.size(), 1u);
            if (!image.empty()) {
                const std::string href = *image.front()->Attribute("xlink:href");
                EXPECT_NE(std::find(pictures.begin(), pictures.end(), href), pictures.end()) << href;
            }
        } else if (child.name == "text:p") {
            std::string text = Text_Of(child);
            if (!text.empty()) doc.blocks.push_back({Read_Block::Kind::Paragraph, std::move(text)});
        } else if (child.name == "text:h") {
            const std::string* level = child.Attribute("text:outline-level");
            doc.blocks.push_back(
                {Read_Block::Kind::Heading, Text_Of(child), level ? std::stoi(*level) : 0});
        } else if (child.name == "table:table") {
            Read_Block b;
            b.kind = Read_Block::Kind::Table;
            const auto rows = [&](const Xml_Node& holder) {
                for (const Xml_Node& tr : holder.children) {
                    if (tr.name != "table:table-row") continue;
                    std::vector<std::string> cells;
                    for (const Xml_Node& tc : tr.children)
                        if (tc.name == "table:table-cell") cells.push_back(All_Text(tc, "text:p"));
                    b.rows.push_back(std::move(cells));
                }
            };
            for (const Xml_Node& part : child.children) {
                if (part.name == "table:table-header-rows") {
                    rows(part);
                    b.header_rows = static_cast<int>(b.rows.size());
                } else if (part.name == "table:table-rows") {
                    rows(part);
                }
            }
            rows(child);
            doc.blocks.push_back(std::move(b));
        } else if (child.name == "text:section" || child.name == "text:list" ||
                   child.name == "text:list-item") {
            Read_Odt_Body(child, doc, pictures);
        }
    }
}

inline Read_Document Read_Odt(const std::vector<Zip_Entry>& entries, bool ours) {
    Read_Document doc;
    EXPECT_FALSE(entries.empty());
    if (entries.empty()) return doc;
    // The media type first, uncompressed, so that it is found by its place.
    EXPECT_EQ(entries.front().name, "mimetype");
    EXPECT_TRUE(entries.front().stored);
    EXPECT_EQ(entries.front().data, "application/vnd.oasis.opendocument.text");
    bool well_formed = false;
    auto parts = Parts_As_Xml(entries, well_formed);
    for (const char* required : {"META-INF/manifest.xml", "content.xml", "styles.xml"})
        EXPECT_TRUE(parts.count(required)) << "missing " << required;
    if (!well_formed || parts.size() < 3) return doc;
    std::vector<const Xml_Node*> found;
    parts["META-INF/manifest.xml"].Find_All("manifest:file-entry", found);
    std::vector<std::string> listed;
    for (const Xml_Node* f : found) listed.push_back(*f->Attribute("manifest:full-path"));
    for (const char* part : {"/", "content.xml", "styles.xml"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), part), listed.end()) << part;
    Odt_Pictures pictures;
    for (const Xml_Node* f : found)
        if (const std::string& path = *f->Attribute("manifest:full-path");
            path.starts_with("Pictures/") && Has_Png(entries, path) &&
            *f->Attribute("manifest:media-type") == "image/png")
            pictures.push_back(path);
    found.clear();
    parts["styles.xml"].Find_All("style:font-face", found);
    parts["content.xml"].Find_All("style:font-face", found);
    for (const Xml_Node* f : found) doc.fonts.push_back(*f->Attribute("style:name"));
    std::vector<const Xml_Node*> text;
    parts["content.xml"].Find_All("office:text", text);
    if (text.empty()) return doc;
    Read_Odt_Body(*text.front(), doc, pictures);
    found.clear();
    parts["styles.xml"].Find_All("style:page-layout-properties", found);
    for (const Xml_Node* p : found) {
        const std::string* width = p->Attribute("fo:page-width");
        const std::string* height = p->Attribute("fo:page-height");
        if (!width || !height) continue;
        doc.page_size = *width + "x" + *height;
        break;
    }
    found.clear();
    parts["styles.xml"].Find_All("style:header", found);
    if (!found.empty()) doc.header = All_Text(*found.front(), "text:p");
    found.clear();
    parts["styles.xml"].Find_All("style:footer", found);
    if (!found.empty()) doc.footer = All_Text(*found.front(), "text:p");
    found.clear();
    parts["meta.xml"].Find_All("dc:title", found);
    if (!found.empty()) doc.title = Text_Of(*found.front());
    if (ours) {
        // Our own styles: right-aligned number cells, rows kept whole.
        found.clear();
        parts["styles.xml"].Find_All("style:paragraph-properties", found);
        for (const Xml_Node* p : found)
            if (const std::string* a = p->Attribute("fo:text-align"); a && *a == "end")
                doc.right_aligned_numbers = true;
        found.clear();
        parts["content.xml"].Find_All("style:table-row-properties", found);
        doc.rows_unsplit = !found.empty() && std::all_of(found.begin(), found.end(), [](auto* p) {
            const std::string* k = p->Attribute("fo:keep-together");
            return k && *k == "always";
        });
    }
    doc.valid = true;
    return doc;
}

}  // namespace detail

// A package as the document writers make it (ours) or as LibreOffice saves it.
inline Read_Document Read_Document_Package(const std::string& bytes, Document_Format format,
                                           bool ours = true) {
    const std::vector<Zip_Entry> entries = Zip_Entries(bytes);
    EXPECT_FALSE(entries.empty()) << "not a readable ZIP archive";
    return format == Document_Format::Docx ? detail::Read_Docx(entries)
                                           : detail::Read_Odt(entries, ours);
}

// The blocks a document of the model holds, in order: the title, headings
// and paragraphs; each table's caption lines, the table (its header row
// first when it has one) and its notes; each chart an image, its
// alternative text the chart in words.
inline std::vector<Read_Block> Expected_Blocks(const Report_Document& document) {
    using Kind = Read_Block::Kind;
    std::vector<Read_Block> blocks;
    for (const Document_Item& item : document.items) {
        switch (item.kind) {
            case Item_Kind::Heading:
                blocks.push_back({Kind::Heading, item.text, item.level});
                break;
            case Item_Kind::Table: {
                const Document_Table& t = document.tables[item.table];
                for (const std::string& line : t.caption) blocks.push_back({Kind::Paragraph, line});
                Read_Block table{Kind::Table};
                if (t.Has_Header()) {
                    table.rows.emplace_back();
                    for (const Table_Column& c : t.columns) table.rows.back().push_back(c.header);
                    table.header_rows = 1;
                }
                for (const Document_Row& row : t.rows) table.rows.push_back(row.cells);
                blocks.push_back(std::move(table));
                for (const std::string& line : t.notes) blocks.push_back({Kind::Paragraph, line});
                break;
            }
            case Item_Kind::Chart:
                blocks.push_back({Kind::Image, item.text});
                break;
            default:
                blocks.push_back({Kind::Paragraph, item.text});
        }
    }
    return blocks;
}

// The paragraphs of the word-processor form: its lines, the last one only
// when it holds text.
inline std::vector<std::string> Word_Processor_Paragraphs(std::string_view wp) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (;;) {
        const size_t end = wp.find("\r\n", start);
        if (end == std::string_view::npos) {
            if (start < wp.size()) paragraphs.emplace_back(wp.substr(start));
            return paragraphs;
        }
        paragraphs.emplace_back(wp.substr(start, end - start));
        start = end + 2;
    }
}

// The words of a text, each without the stars, colons and dots around it
// that the documents drop with leaders and decorations; rules drawn with
// characters are no words.
inline std::vector<std::string> Words_Of(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        std::string_view word = text.substr(start, end - start);
        at = end;
        const size_t first = word.find_first_not_of("*:.");
        if (first == std::string_view::npos) continue;
        word = word.substr(first, word.find_last_not_of("*:.") - first + 1);
        if (word.find_first_not_of("-=_") == std::string_view::npos) continue;
        words.emplace_back(word);
    }
    return words;
}

// The model's texts in reading order (table headers and charts left out:
// they are the documents' own, not the report's words).
inline std::vector<std::string> Model_Words(const Report_Document& document) {
    std::vector<std::string> words;
    const auto add = [&](std::string_view text) {
        for (std::string& w : Words_Of(text)) words.push_back(std::move(w));
    };
    for (const Document_Item& item : document.items) {
        if (item.kind == Item_Kind::Chart) continue;
        if (item.kind != Item_Kind::Table) {
            add(item.text);
            continue;
        }
        const Document_Table& t = document.tables[item.table];
        for (const std::string& line : t.caption) add(line);
        for (const Document_Row& row : t.rows)
            for (const std::string& cell : row.cells) add(cell);
        for (const std::string& line : t.notes) add(line);
    }
    return words;
}

// The model says what the word-processor form says: its words are the
// form's, in order, leaving out only the frames of table rows
// ("Percentile :") and the rules; and every flowing paragraph of the form
// is a paragraph of the model, whole.
inline void Expect_Model_Follows_Text(const Report_Document& document, std::string_view wp) {
    const std::vector<std::string> form = Words_Of(wp);
    const std::vector<std::string> model = Model_Words(document);
    size_t at = 0;
    for (const std::string& word : model) {
        while (at < form.size() && form[at] != word) ++at;
        ASSERT_LT(at, form.size()) << "\"" << word << "\" is not in the report's text here";
        ++at;
    }
    EXPECT_GE(model.size() * 10, form.size() * 8) << "more than a fifth of the words left out";
    std::vector<std::string> paragraphs;
    for (const Document_Item& item : document.items)
        if (item.kind == Item_Kind::Paragraph) paragraphs.push_back(item.text);
    for (std::string p : Word_Processor_Paragraphs(wp)) {
        // A flowing paragraph: long, and no columns set with spaces.  The
        // document sets one space between words.
        if (p.size() < 100 || p.find("   ") != std::string::npos) continue;
        p.erase(0, p.find_first_not_of(' '));
        p.erase(p.find_last_not_of(' ') + 1);
        p.erase(std::unique(p.begin(), p.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                p.end());
        EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), p), paragraphs.end())
            << "not a paragraph of the document: " << p;
    }
}

// The document of a composed report (bytes and marks), for the name given.
inline Report_Document Test_Document(const std::string& work, const Report_Marks& marks) {
    return Build_Report_Document(work, marks, "Ann Smith", "3/15/84");
}

// Both packages of a model read back as it: its blocks in order, headings
// with outline levels, tables with a repeated header row, the page header
// with the name and "Confidential", the footer "Page # of #", one font
// family, the properties.
inline void Expect_Packages_Hold(const Report_Document& document) {
    const std::vector<Read_Block> expected = Expected_Blocks(document);
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        SCOPED_TRACE(format == Document_Format::Docx ? "DOCX" : "ODT");
        const Read_Document doc =
            Read_Document_Package(Document_Bytes(document, format, Paper::A4), format);
        ASSERT_TRUE(doc.valid);
        EXPECT_EQ(doc.blocks, expected);
        for (const Read_Block& b : doc.blocks) {
            if (b.kind == Read_Block::Kind::Table) {
                EXPECT_LE(b.header_rows, 1);
            }
        }
        EXPECT_NE(doc.header.find(document.student_name), std::string::npos) << doc.header;
        EXPECT_NE(doc.header.find("Confidential"), std::string::npos) << doc.header;
        EXPECT_EQ(doc.footer, "Page # of #");
        const std::string family = format == Document_Format::Docx ? "Times New Roman"
                                                                   : "Liberation Serif";
        for (const std::string& font : doc.fonts) EXPECT_EQ(font, family);
        EXPECT_NE(doc.title.find(document.student_name), std::string::npos);
        EXPECT_TRUE(doc.rows_unsplit);
        if (format == Document_Format::Docx) {
            EXPECT_EQ(doc.compatibility_mode, "15");
        }
    }
}

// The documents of a composed report follow its word-processor form.
inline void Expect_Documents_Match(const std::string& work, const Report_Marks& marks) {
    const Report_Document document = Test_Document(work, marks);
    Expect_Model_Follows_Text(document, Convert_Report_Text(work, Report_Form::Word_Processor));
    Expect_Packages_Hold(document);
}

// The case as it stands, composed: its word-processor form is the golden
// file's and its documents match it.
inline void Expect_Case_Documents(const std::string& golden_wp) {
    Mark_Recorder out;
    Compose_Report(The_Case(), out);
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + golden_wp,
                     std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor), golden.str());
    Expect_Documents_Match(out.Bytes(), out.All_Marks());
}

}  // namespace qm::test
