// Test support: opens a DOCX or ODT package made by the document writers,
// checks the parts that Word and LibreOffice need and that every XML part
// is well-formed, and reads back its paragraphs with the font family each
// one is set in.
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

#include "report/compose.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "output/report_documents.h"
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

struct Read_Paragraph {
    std::string text;
    std::string style;
    std::string font;  // the family the style sets, through its parents
    bool monospace = false;
    bool operator==(const Read_Paragraph&) const = default;
};

struct Read_Document {
    bool valid = false;
    std::vector<Read_Paragraph> paragraphs;
    std::string page_size;  // DOCX w:w x w:h, ODT width x height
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
        } else
            text += Text_Of(child);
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

inline Read_Document Read_Docx(const std::vector<Zip_Entry>& entries) {
    Read_Document doc;
    bool well_formed = false;
    auto parts = Parts_As_Xml(entries, well_formed);
    for (const char* required : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/styles.xml", "word/_rels/document.xml.rels"})
        EXPECT_TRUE(parts.count(required)) << "missing " << required;
    if (!well_formed || parts.size() < 5) return doc;
    // The package names its main part and gives its content type.
    std::vector<const Xml_Node*> found;
    parts["_rels/.rels"].Find_All("Relationship", found);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Xml_Node* r) {
        return *r->Attribute("Target") == "word/document.xml" &&
               r->Attribute("Type")->ends_with("/officeDocument");
    }));
    found.clear();
    parts["[Content_Types].xml"].Find_All("Override", found);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Xml_Node* o) {
        return *o->Attribute("PartName") == "/word/document.xml" &&
               o->Attribute("ContentType")->ends_with("wordprocessingml.document.main+xml");
    }));
    // Every part the package names is in it.
    for (const Xml_Node* o : found)
        EXPECT_TRUE(parts.count(o->Attribute("PartName")->substr(1))) << *o->Attribute("PartName");
    found.clear();
    parts["word/_rels/document.xml.rels"].Find_All("Relationship", found);
    for (const Xml_Node* r : found)
        EXPECT_TRUE(parts.count("word/" + *r->Attribute("Target"))) << *r->Attribute("Target");
    // Style id -> (font, parent).
    std::map<std::string, std::pair<std::string, std::string>> styles;
    found.clear();
    parts["word/styles.xml"].Find_All("w:style", found);
    for (const Xml_Node* s : found) {
        std::string font, parent;
        std::vector<const Xml_Node*> fonts;
        s->Find_All("w:rFonts", fonts);
        if (!fonts.empty()) font = *fonts.front()->Attribute("w:ascii");
        if (const Xml_Node* b = Child(*s, "w:basedOn")) parent = *b->Attribute("w:val");
        styles[*s->Attribute("w:styleId")] = {font, parent};
    }
    auto font_of = [&](std::string id) {
        for (int depth = 0; depth < 10 && !id.empty(); ++depth) {
            const auto& [font, parent] = styles[id];
            if (!font.empty()) return font;
            id = parent;
        }
        return std::string("Times New Roman");  // the document's default
    };
    found.clear();
    parts["word/document.xml"].Find_All("w:p", found);
    for (const Xml_Node* p : found) {
        Read_Paragraph rp;
        std::vector<const Xml_Node*> texts;
        p->Find_All("w:t", texts);
        for (const Xml_Node* t : texts) rp.text += Text_Of(*t);
        std::vector<const Xml_Node*> style;
        p->Find_All("w:pStyle", style);
        if (!style.empty()) rp.style = *style.front()->Attribute("w:val");
        rp.font = font_of(rp.style);
        rp.monospace = rp.font == "Courier New";
        doc.paragraphs.push_back(std::move(rp));
    }
    found.clear();
    parts["word/document.xml"].Find_All("w:pgSz", found);
    if (!found.empty())
        doc.page_size = *found.front()->Attribute("w:w") + "x" + *found.front()->Attribute("w:h");
    doc.valid = true;
    return doc;
}

inline Read_Document Read_Odt(const std::vector<Zip_Entry>& entries) {
    Read_Document doc;
    // The media type first, uncompressed, so that it is found by its place.
    EXPECT_FALSE(entries.empty());
    if (entries.empty()) return doc;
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
    // Font face -> fixed pitch; style name -> (font, parent).
    std::map<std::string, bool> fixed;
    found.clear();
    parts["styles.xml"].Find_All("style:font-face", found);
    for (const Xml_Node* f : found) {
        const std::string* pitch = f->Attribute("style:font-pitch");
        fixed[*f->Attribute("style:name")] = pitch && *pitch == "fixed";
    }
    std::map<std::string, std::pair<std::string, std::string>> styles;
    found.clear();
    parts["styles.xml"].Find_All("style:style", found);
    for (const Xml_Node* s : found) {
        std::string font, parent;
        if (const Xml_Node* t = Child(*s, "style:text-properties"))
            if (const std::string* f = t->Attribute("style:font-name")) font = *f;
        if (const std::string* p = s->Attribute("style:parent-style-name")) parent = *p;
        styles[*s->Attribute("style:name")] = {font, parent};
    }
    auto font_of = [&](std::string name) {
        for (int depth = 0; depth < 10 && !name.empty(); ++depth) {
            const auto& [font, parent] = styles[name];
            if (!font.empty()) return font;
            name = parent;
        }
        return std::string();
    };
    found.clear();
    parts["content.xml"].Find_All("text:p", found);
    for (const Xml_Node* p : found) {
        Read_Paragraph rp;
        rp.text = Text_Of(*p);
        rp.style = *p->Attribute("text:style-name");
        rp.font = font_of(rp.style);
        rp.monospace = fixed[rp.font];
        doc.paragraphs.push_back(std::move(rp));
    }
    found.clear();
    parts["styles.xml"].Find_All("style:page-layout-properties", found);
    if (!found.empty())
        doc.page_size = *found.front()->Attribute("fo:page-width") + "x" +
                        *found.front()->Attribute("fo:page-height");
    doc.valid = true;
    return doc;
}

}  // namespace detail

inline Read_Document Read_Document_Package(const std::string& bytes, Document_Format format) {
    const std::vector<Zip_Entry> entries = Zip_Entries(bytes);
    EXPECT_FALSE(entries.empty()) << "not a readable ZIP archive";
    return format == Document_Format::Docx ? detail::Read_Docx(entries) : detail::Read_Odt(entries);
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

// A line that lines up columns with spaces or draws a rule: three spaces
// inside it, or a run of rule characters.
inline bool Looks_Aligned(std::string_view text) {
    if (text.size() > 80) return false;  // a flowing paragraph
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const size_t last = text.find_last_not_of(' ');
    const std::string_view inside = text.substr(first, last - first + 1);
    return inside.find("   ") != std::string_view::npos ||
           inside.find("---") != std::string_view::npos ||
           inside.find("===") != std::string_view::npos ||
           inside.find("___") != std::string_view::npos;
}

// Both documents of a composed report (bytes and marks) are valid
// packages whose paragraphs are the word-processor form's, and every line
// set with spaces is in the fixed-width font.
inline void Expect_Documents_Match(const std::string& work, std::span<const Block_Mark> marks) {
    const std::vector<std::string> expected =
        Word_Processor_Paragraphs(Convert_Report_Text(work, Report_Form::Word_Processor));
    const auto paragraphs = Report_Paragraphs(work, marks);
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        SCOPED_TRACE(format == Document_Format::Docx ? "DOCX" : "ODT");
        const Read_Document doc =
            Read_Document_Package(Document_Bytes(paragraphs, format, Paper::A4), format);
        ASSERT_TRUE(doc.valid);
        std::vector<std::string> texts;
        for (const Read_Paragraph& p : doc.paragraphs) texts.push_back(p.text);
        EXPECT_EQ(texts, expected);
        for (const Read_Paragraph& p : doc.paragraphs) {
            if (Looks_Aligned(p.text)) {
                EXPECT_TRUE(p.monospace) << "not fixed width: " << p.text;
            }
        }
    }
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
    Expect_Documents_Match(out.Bytes(), out.Marks());
}

}  // namespace qm::test
