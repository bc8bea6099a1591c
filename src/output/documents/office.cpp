// The report as Office Open XML (.docx) and OpenDocument Text (.odt): real
// tables (their header row repeated on every page, numbers right-aligned,
// no row split over a page, a table kept on one page where it fits),
// heading styles with outline levels, spacing from the styles, one font
// family, a page header with the student's name and birth date and
// "Confidential", and a footer "Page X of Y"; each profile chart an image
// (PNG at 300 dpi) as wide as the text, its alternative text the chart in
// words.
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "output/documents/chart_drawing.h"
#include "output/documents/package.h"
#include "output/xml_text.h"

namespace qm::documents {

namespace {

// An XML part has to open with this declaration, with nothing before it. The builders below either
// start their string with it or hand their XML to With_Declaration; doing both would put a second
// declaration inside the part, which is not well-formed. The mimetype file of the ODT is plain
// text and gets none.
constexpr std::string_view Xml_Declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string With_Declaration(std::string_view xml) {
    std::string text(Xml_Declaration);
    text += xml;
    return text;
}

// The time now as ISO 8601 in UTC, for the documents' properties.
std::string Now_Text() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The format gives 20 characters and an end mark, well within 32 bytes. The closing Z is a
    // fixed letter and is true only because gmtime_r, not localtime_r, filled the fields.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The charts' images, as wide as the text of the page.
std::vector<Chart_Image> Chart_Images(const Report_Document& document, Paper paper) {
    std::vector<Chart_Image> images;
    // Margin_Twips is in twentieths of a point, so dividing by 20 gives points. A page 612 points
    // wide with margins of 1440 twips leaves 612 - 144 = 468 points, and Chart_Png makes the image
    // 1950 pixels wide. One image is made for each chart, in order, so the index of a chart is
    // also the index of its image.
    const double width = Page_Of(paper).width_points - 2.0 * Margin_Twips / 20;
    for (const Chart& chart : document.charts) images.push_back(Chart_Png(chart, width));
    return images;
}

// A chart's image file in the package: "chart1.png" for the first.
std::string Chart_File(size_t chart) {
    // The path inside the zip, the relationship or manifest entry, and the link in the ODT's text
    // all use this name and must agree. Counting by the chart's index keeps the names distinct.
    return "chart" + std::to_string(chart + 1) + ".png";
}

std::string Document_Title(const Report_Document& document) {
    return document.student_name.empty() ? "Psychological Report"
                                         : "Psychological Report: " + document.student_name;
}

// ======================================================== Office Open XML

constexpr std::string_view W_Namespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

// A reader learns what a part is from this list: by extension from the defaults, by full path from
// the overrides. The paths have a leading slash that the names in the zip do not have. An XML part
// added to Docx_Bytes needs an override here, or it is taken for plain application/xml. The png
// default may stand even when the report has no chart.
constexpr std::string_view Docx_Content_Types =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
    "<Override PartName=\"/word/fontTable.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
    "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
    "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
    "<Override PartName=\"/docProps/core.xml\" "
    "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
    "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
    "</Types>";

constexpr std::string_view Docx_Package_Relationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
    "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
    "</Relationships>";

// The closing tag is left off, since Docx_Relationships still adds the charts' entries and then
// closes the element. The ids are bound by their use: Docx_Body names rId4 for the page header and
// rId5 for the footer. The targets are relative to the word folder, where document.xml lies.
constexpr std::string_view Docx_Document_Relationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/fontTable\" Target=\"fontTable.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/settings\" Target=\"settings.xml\"/>"
    "<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/header\" Target=\"header1.xml\"/>"
    "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/footer\" Target=\"footer1.xml\"/>";

// A chart's relationship id: "rIdChart1" for the first.
std::string Chart_Relationship(size_t chart) {
    // The prefix keeps these ids apart from rId1 to rId5 of the fixed relationships. Docx_Body
    // asks for the same id when it embeds the image, so both sides must go on using this function.
    return "rIdChart" + std::to_string(chart + 1);
}

// The document's relationships: its parts and each chart's image.
std::string Docx_Relationships(const Report_Document& document) {
    std::string xml(Docx_Document_Relationships);
    for (size_t c = 0; c < document.charts.size(); ++c)
        xml += Docx_Image_Relationship(Chart_Relationship(c), Chart_File(c));
    return With_Declaration(xml + "</Relationships>");
}

// Word opens a document of compatibility mode 15 as its own, not in the
// mode of an older version.
constexpr std::string_view Docx_Settings =
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:defaultTabStop w:val=\"720\"/>"
    "<w:characterSpacingControl w:val=\"doNotCompress\"/>"
    "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
    "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
    "</w:settings>";

// The family and pitch, so that a machine without the font puts in a
// serif of its own.
constexpr std::string_view Docx_Font_Table =
    "<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:font w:name=\"Times New Roman\"><w:family w:val=\"roman\"/>"
    "<w:pitch w:val=\"variable\"/></w:font>"
    "</w:fonts>";

// The pieces are joined at compile time, so that the style sheet stays one constant; the arguments
// must therefore be string literals. The face is named for each of the four script ranges, so that
// none is left to another font.
#define QM_DOCX_FONTS(face)                                                                    \
    "<w:rFonts w:ascii=\"" face "\" w:hAnsi=\"" face "\" w:cs=\"" face "\" w:eastAsia=\"" face \
    "\"/>"
// The schema fixes the order of these elements, and also the order inside ppr and rpr: keepNext
// and keepLines first, then borders, spacing, indent, alignment and outline level. Word may refuse
// a document that breaks it. With Normal as the next style, a paragraph typed after a heading is
// body text.
#define QM_DOCX_PARAGRAPH_STYLE(id, name, based, ppr, rpr)                                   \
    "<w:style w:type=\"paragraph\" w:styleId=\"" id "\"><w:name w:val=\"" name "\"/>"       \
    "<w:basedOn w:val=\"" based "\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>" ppr \
    "</w:pPr><w:rPr>" rpr "</w:rPr></w:style>"

// Font sizes are in half points, spacing in twentieths of a point and line heights in 240ths of a
// line: 23 is 11.5 pt, 140 is 7 pt and 264 is 1.1 lines, the same as the ODT's 11.5pt, 0.247cm and
// 110%. The paragraphs below refer to these style ids; Docx_Body builds Heading1 to Heading3 from
// the item's level, so a level outside 1 to 3 has no style here.
constexpr std::string_view Docx_Styles =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr>" QM_DOCX_FONTS("Times New Roman")
    "<w:sz w:val=\"23\"/><w:szCs w:val=\"23\"/><w:lang w:val=\"en-US\"/></w:rPr></w:rPrDefault>"
    "<w:pPrDefault><w:pPr><w:spacing w:before=\"0\" w:after=\"140\" w:line=\"264\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
    "<w:name w:val=\"Normal\"/><w:qFormat/><w:pPr><w:jc w:val=\"both\"/></w:pPr></w:style>"
    QM_DOCX_PARAGRAPH_STYLE("Title", "Title", "Normal",
        "<w:keepNext/><w:spacing w:after=\"40\"/><w:jc w:val=\"center\"/>",
        "<w:b/><w:sz w:val=\"36\"/><w:szCs w:val=\"36\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Subtitle", "Subtitle", "Normal",
        "<w:keepNext/><w:spacing w:after=\"360\"/><w:jc w:val=\"center\"/>",
        "<w:caps/><w:spacing w:val=\"20\"/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Heading1", "heading 1", "Normal",
        "<w:keepNext/><w:keepLines/><w:pBdr><w:bottom w:val=\"single\" w:sz=\"6\" "
        "w:space=\"1\" w:color=\"808080\"/></w:pBdr><w:spacing w:before=\"360\" "
        "w:after=\"120\"/><w:jc w:val=\"left\"/><w:outlineLvl w:val=\"0\"/>",
        "<w:b/><w:caps/><w:sz w:val=\"26\"/><w:szCs w:val=\"26\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Heading2", "heading 2", "Normal",
        "<w:keepNext/><w:keepLines/><w:spacing w:before=\"240\" w:after=\"100\"/>"
        "<w:jc w:val=\"left\"/><w:outlineLvl w:val=\"1\"/>",
        "<w:b/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Heading3", "heading 3", "Normal",
        "<w:keepNext/><w:keepLines/><w:spacing w:before=\"180\" w:after=\"80\"/>"
        "<w:jc w:val=\"left\"/><w:outlineLvl w:val=\"2\"/>",
        "<w:b/><w:i/>")
    QM_DOCX_PARAGRAPH_STYLE("ReportLine", "Report Line", "Normal",
        "<w:spacing w:after=\"20\"/><w:ind w:left=\"360\"/><w:jc w:val=\"left\"/>", "")
    QM_DOCX_PARAGRAPH_STYLE("TableCaption", "Table Caption", "Normal",
        "<w:keepNext/><w:keepLines/><w:spacing w:before=\"120\" w:after=\"60\"/>"
        "<w:jc w:val=\"left\"/>",
        "<w:b/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>")
    QM_DOCX_PARAGRAPH_STYLE("TableText", "Table Text", "Normal",
        "<w:spacing w:before=\"20\" w:after=\"20\" w:line=\"240\" w:lineRule=\"auto\"/>"
        "<w:jc w:val=\"left\"/>",
        "<w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>")
    QM_DOCX_PARAGRAPH_STYLE("TableHeading", "Table Heading", "TableText", "<w:keepNext/>",
        "<w:b/>")
    QM_DOCX_PARAGRAPH_STYLE("TableGroup", "Table Group", "TableText", "<w:keepNext/>",
        "<w:b/><w:i/>")
    QM_DOCX_PARAGRAPH_STYLE("TableGap", "Table Gap", "Normal",
        "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"120\" w:lineRule=\"exact\"/>",
        "<w:sz w:val=\"4\"/><w:szCs w:val=\"4\"/>")
    QM_DOCX_PARAGRAPH_STYLE("TableNote", "Table Note", "Normal",
        "<w:spacing w:before=\"40\" w:after=\"40\"/><w:jc w:val=\"left\"/>",
        "<w:i/><w:sz w:val=\"19\"/><w:szCs w:val=\"19\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Header", "header", "Normal",
        "<w:spacing w:after=\"0\"/><w:jc w:val=\"left\"/>",
        "<w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/>")
    QM_DOCX_PARAGRAPH_STYLE("Footer", "footer", "Header", "<w:jc w:val=\"center\"/>", "")
    "<w:style w:type=\"table\" w:styleId=\"ScoreTable\"><w:name w:val=\"Score Table\"/>"
    "<w:tblPr><w:tblBorders>"
    "<w:top w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"404040\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"404040\"/>"
    "<w:insideH w:val=\"single\" w:sz=\"2\" w:space=\"0\" w:color=\"BFBFBF\"/>"
    "</w:tblBorders><w:tblCellMar><w:left w:w=\"100\" w:type=\"dxa\"/>"
    "<w:right w:w=\"100\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
    "</w:styles>";

#undef QM_DOCX_PARAGRAPH_STYLE
#undef QM_DOCX_FONTS

void Docx_Run(std::string& xml, std::string_view text) {
    // An empty text gives no run at all, which leaves a valid empty paragraph. The space attribute
    // is needed because spaces at the ends of a run are otherwise dropped, as in "Page " of the
    // footer.
    if (text.empty()) return;
    xml += "<w:r><w:t xml:space=\"preserve\">";
    xml += Xml_Escape(text);
    xml += "</w:t></w:r>";
}

// The style reference has to be the first element of the paragraph's properties, so the extra ones
// follow it. They are ready-made XML, taken as they stand and in schema order, and they win over
// the style; only the text is escaped.
void Docx_Paragraph(std::string& xml, std::string_view style, std::string_view text,
                    std::string_view properties = {}) {
    xml += "<w:p><w:pPr><w:pStyle w:val=\"";
    xml += style;
    xml += "\"/>";
    xml += properties;
    xml += "</w:pPr>";
    Docx_Run(xml, text);
    xml += "</w:p>";
}

// Writes the paragraph even for an empty text, since a cell must hold at least one. The width is
// in twips. Keeping with the next row is asked for on the paragraph inside, because Word has no
// such property for a row. With span above 1 the cell covers that many columns of the grid.
void Docx_Cell(std::string& xml, int width, std::string_view style, std::string_view text,
               bool right, bool keep_next, int span = 1, bool shaded = false) {
    xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
    if (span > 1) xml += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
    if (shaded) xml += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"E7E6E6\"/>";
    xml += "</w:tcPr>";
    std::string properties;
    if (keep_next) properties += "<w:keepNext/>";
    if (right) properties += "<w:jc w:val=\"right\"/>";
    Docx_Paragraph(xml, style, text, properties);
    xml += "</w:tc>";
}

void Docx_Table(std::string& xml, const Document_Table& table, int text_width) {
    for (const std::string& line : table.caption) Docx_Paragraph(xml, "TableCaption", line);
    // The shares add up to 1, so the widths fill the text width but for rounding. Shares of 2/3
    // and 1/3 on 9360 twips give columns of 6240 and 3120.
    const std::vector<double> shares = Column_Shares(table);
    std::vector<int> widths;
    for (double share : shares) widths.push_back(static_cast<int>(std::lround(share * text_width)));
    // The fixed layout makes Word use the widths given instead of fitting the columns to their
    // content. The grid that follows has to list one width for each column, the same that the
    // cells state.
    xml +=
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"ScoreTable\"/><w:tblW w:w=\"" +
        std::to_string(text_width) + "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
        "<w:tblLook w:val=\"0020\" w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"0\" "
        "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (int w : widths) xml += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    xml += "</w:tblGrid>";
    if (table.Has_Header()) {
        // The tblHeader mark repeats this row at the top of each further page of the table. Its
        // cells keep with the next row, so that the header is not left alone at the foot of a
        // page.
        xml += "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>";
        for (size_t c = 0; c < table.columns.size(); ++c)
            Docx_Cell(xml, widths[c], "TableHeading", table.columns[c].header,
                      table.columns[c].align == Align::Right, true, 1, true);
        xml += "</w:tr>";
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const Document_Row& row = table.rows[r];
        // Every row but the last keeps with the next, and the last with the
        // notes: the table stays on one page where it fits.
        const bool keep = r + 1 < table.rows.size() || !table.notes.empty();
        xml += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        // A group row is one cell over the whole grid. Its text is that of the first cell, so a
        // group row must have at least one. It keeps with the next row whatever keep says, so that
        // a group's name stays with the rows under it.
        if (row.group) {
            Docx_Cell(xml, text_width, "TableGroup", row.cells.front(), false, true,
                      static_cast<int>(widths.size()));
        } else {
            // The loop runs over the columns, not over the row's cells: a short row is filled up
            // with empty cells and cells beyond the last column are left out, so the row matches
            // the grid. Two cells in a table of three columns get a third, empty one.
            for (size_t c = 0; c < widths.size(); ++c)
                Docx_Cell(xml, widths[c], "TableText", c < row.cells.size() ? row.cells[c] : "",
                          table.columns[c].align == Align::Right, keep);
        }
        xml += "</w:tr>";
    }
    xml += "</w:tbl>";
    for (const std::string& line : table.notes) Docx_Paragraph(xml, "TableNote", line);
}

std::string Docx_Body(const Report_Document& document, Paper paper,
                      const std::vector<Chart_Image>& images) {
    const Page_Size& page = Page_Of(paper);
    // In twips: a page 12240 wide with margins of 1440 leaves 9360. The page margins written at
    // the end are the figure 1440 itself, so Margin_Twips has to agree with it, or tables and
    // header would miss the edge of the text.
    const int text_width = page.width_twips - 2 * Margin_Twips;
    std::string xml(Xml_Declaration);
    xml += "<w:document";
    xml += W_Namespaces;
    xml += "><w:body>";
    // after_table is read into spaced and cleared for every item, so only the item directly after
    // a table sees it. previous_notes counts the notes under the latest table and matters only
    // when another table follows at once.
    bool after_table = false, first_title = true;
    size_t previous_notes = 0;
    for (const Document_Item& item : document.items) {
        // A paragraph right after a table stands apart from it, and the
        // last line of a run from what follows.
        const bool spaced = after_table;
        after_table = false;
        const std::string_view space_before =
            spaced ? "<w:spacing w:before=\"160\"/>" : std::string_view{};
        switch (item.kind) {
            case Item_Kind::Title:
                // The first title among the items takes the large style, each later one the
                // Subtitle style, wherever it comes.
                Docx_Paragraph(xml, first_title ? "Title" : "Subtitle", item.text);
                first_title = false;
                break;
            case Item_Kind::Heading:
                Docx_Paragraph(xml, "Heading" + std::to_string(item.level), item.text);
                break;
            case Item_Kind::Paragraph:
                // keepNext goes before spacing, as the schema wants. The spacing element sets only
                // the space before, 160 twips or 8 pt; the space after still comes from the
                // defaults.
                Docx_Paragraph(xml, "Normal", item.text,
                               std::string(item.keep_with_next ? "<w:keepNext/>" : "") +
                                   std::string(space_before));
                break;
            case Item_Kind::Line:
                // Lines of a run keep with the next and stand 1 pt apart through the style's 20
                // twips. The last line of a run is the one without the keep: it gets 140 twips
                // after it, 7 pt, like a body paragraph. Either kind gets 160 twips before it when
                // it comes right after a table.
                Docx_Paragraph(xml, "ReportLine", item.text,
                               item.keep_with_next
                                   ? std::string("<w:keepNext/>") + std::string(space_before)
                                   : std::string("<w:spacing w:before=\"") +
                                         (spaced ? "160" : "0") + "\" w:after=\"140\"/>");
                break;
            case Item_Kind::Table: {
                // Two tables with nothing between are one table to Word; a
                // small empty paragraph keeps them apart.
                const Document_Table& table = document.tables[item.table];
                // The gap is needed only when nothing else separates the tables: notes under the
                // first or a caption over the second are paragraphs and do it already.
                if (spaced && table.caption.empty() && previous_notes == 0)
                    Docx_Paragraph(xml, "TableGap", "");
                Docx_Table(xml, table, text_width);
                after_table = true;
                previous_notes = table.notes.size();
                break;
            }
            case Item_Kind::Chart:
                // item.text is the chart in words, for the alternative text. The number becomes
                // the drawing's id, counted from 1, and must not occur twice in the document, so a
                // chart may be placed by one item only.
                xml += Docx_Chart_Paragraph(item.text, images[item.chart],
                                            Chart_Relationship(item.chart),
                                            static_cast<int>(item.chart + 1));
                previous_notes = 0;
                break;
        }
    }
    // The section properties must be the last element of the body. The ids point to the header and
    // footer entries of Docx_Document_Relationships; without these references the two parts would
    // be in the package but not on the pages.
    xml += "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId4\"/>"
           "<w:footerReference w:type=\"default\" r:id=\"rId5\"/>";
    xml += "<w:pgSz w:w=\"" + std::to_string(page.width_twips) + "\" w:h=\"" +
           std::to_string(page.height_twips) + "\"/>";
    xml +=
        "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
        "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    xml += "</w:body></w:document>";
    return xml;
}

std::string Docx_Header(const Report_Document& document, Paper paper) {
    // A right tab at the width of the text puts what follows the tab against the right margin. The
    // text before it may be empty; the tab is written all the same, so Confidential keeps its
    // place.
    const int right = Page_Of(paper).width_twips - 2 * Margin_Twips;
    std::string xml(Xml_Declaration);
    xml += "<w:hdr";
    xml += W_Namespaces;
    xml += "><w:p><w:pPr><w:pStyle w:val=\"Header\"/><w:pBdr><w:bottom w:val=\"single\" "
           "w:sz=\"4\" w:space=\"1\" w:color=\"808080\"/></w:pBdr><w:tabs><w:tab "
           "w:val=\"right\" w:pos=\"" + std::to_string(right) + "\"/></w:tabs></w:pPr>";
    Docx_Run(xml, Header_Text(document));
    xml += "<w:r><w:tab/></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>";
    xml += Confidential;
    xml += "</w:t></w:r></w:p></w:hdr>";
    return xml;
}

std::string Docx_Footer() {
    std::string xml(Xml_Declaration);
    xml += "<w:ftr";
    xml += W_Namespaces;
    xml += "><w:p><w:pPr><w:pStyle w:val=\"Footer\"/></w:pPr>";
    // The two fields are worked out by the program that opens the document, since the number of
    // pages is not known here; the 1 inside each is only the result shown until then. The spaces
    // after "Page" and around "of" survive because Docx_Run marks them as kept.
    Docx_Run(xml, "Page ");
    xml += "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
    Docx_Run(xml, " of ");
    xml += "<w:fldSimple w:instr=\" NUMPAGES \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
    xml += "</w:p></w:ftr>";
    return xml;
}

std::string Docx_Core_Properties(const Report_Document& document) {
    std::string xml(Xml_Declaration);
    xml +=
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>";
    xml += Xml_Escape(Document_Title(document));
    xml += "</dc:title><dc:subject>Psychological evaluation</dc:subject>"
           "<cp:keywords>Confidential</cp:keywords><dcterms:created xsi:type=\"dcterms:W3CDTF\">";
    // The type W3CDTF announced for this element is the form that Now_Text writes.
    xml += Now_Text();
    xml += "</dcterms:created></cp:coreProperties>";
    return xml;
}

constexpr std::string_view Docx_App_Properties =
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "extended-properties\"><Application>Quillmark</Application></Properties>";

// ============================================================ OpenDocument

constexpr std::string_view Odt_Mime_Type = "application/vnd.oasis.opendocument.text";

// Left open, like the DOCX relationships, until Odt_Manifest has added the images. The type given
// for "/" must be that of the mimetype file. The manifest and the mimetype file need no entry of
// their own, but an XML part added to Odt_Bytes needs one here.
constexpr std::string_view Odt_Manifest_Head =
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>";

// The manifest: the parts and each chart's image.
std::string Odt_Manifest(const Report_Document& document) {
    std::string xml(Odt_Manifest_Head);
    for (size_t c = 0; c < document.charts.size(); ++c) xml += Odt_Image_Manifest_Entry(Chart_File(c));
    return With_Declaration(xml + "</manifest:manifest>");
}

// Goes into the root tag of content.xml, styles.xml and meta.xml alike. Besides the namespaces it
// carries the office:version attribute, which belongs on each of these roots. A prefix used in a
// part but not declared here would keep that part from being read.
constexpr std::string_view Odt_Namespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " office:version=\"1.2\"";

// The family name holds a space, so it is quoted inside the attribute, with the quotes as
// entities. Only styles.xml declares the font: the automatic styles of content.xml name none and
// take it from their parent styles.
constexpr std::string_view Odt_Fonts =
    "<office:font-face-decls>"
    "<style:font-face style:name=\"Liberation Serif\" svg:font-family=\"&apos;Liberation "
    "Serif&apos;\" style:font-family-generic=\"roman\" style:font-pitch=\"variable\"/>"
    "</office:font-face-decls>";

// A style's internal name may not hold a space, so it is written _20_ there, and the readable form
// goes into the display name. extra takes whole attributes, such as a heading's outline level. An
// empty paragraph or text argument leaves an element without attributes, and the style then takes
// those properties from its parent.
#define QM_ODT_PARAGRAPH_STYLE(name, display, parent, extra, paragraph, text)                 \
    "<style:style style:name=\"" name "\" style:display-name=\"" display                    \
    "\" style:family=\"paragraph\" style:parent-style-name=\"" parent "\" " extra ">"         \
    "<style:paragraph-properties " paragraph "/><style:text-properties " text "/></style:style>"

constexpr std::string_view Odt_Named_Styles =
    "<office:styles>"
    "<style:default-style style:family=\"paragraph\"><style:text-properties "
    "style:font-name=\"Liberation Serif\" fo:font-size=\"11.5pt\" fo:language=\"en\" "
    "fo:country=\"US\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\">"
    "<style:paragraph-properties fo:margin-top=\"0cm\" fo:margin-bottom=\"0.247cm\" "
    "fo:line-height=\"110%\" fo:text-align=\"justify\"/>"
    "<style:text-properties style:font-name=\"Liberation Serif\" fo:font-size=\"11.5pt\"/>"
    "</style:style>"
    QM_ODT_PARAGRAPH_STYLE("Title", "Title", "Standard", "",
        "fo:text-align=\"center\" fo:margin-bottom=\"0.07cm\" fo:keep-with-next=\"always\"",
        "fo:font-size=\"18pt\" fo:font-weight=\"bold\"")
    QM_ODT_PARAGRAPH_STYLE("Subtitle", "Subtitle", "Standard", "",
        "fo:text-align=\"center\" fo:margin-bottom=\"0.635cm\" fo:keep-with-next=\"always\"",
        "fo:font-size=\"11pt\" fo:text-transform=\"uppercase\" fo:letter-spacing=\"0.035cm\"")
    QM_ODT_PARAGRAPH_STYLE("Heading_20_1", "Heading 1", "Standard",
        "style:default-outline-level=\"1\"",
        "fo:text-align=\"start\" fo:margin-top=\"0.635cm\" fo:margin-bottom=\"0.212cm\" "
        "fo:keep-with-next=\"always\" fo:keep-together=\"always\" fo:border-bottom=\"0.5pt "
        "solid #808080\" fo:padding-bottom=\"0.035cm\"",
        "fo:font-size=\"13pt\" fo:font-weight=\"bold\" fo:text-transform=\"uppercase\"")
    QM_ODT_PARAGRAPH_STYLE("Heading_20_2", "Heading 2", "Standard",
        "style:default-outline-level=\"2\"",
        "fo:text-align=\"start\" fo:margin-top=\"0.423cm\" fo:margin-bottom=\"0.176cm\" "
        "fo:keep-with-next=\"always\" fo:keep-together=\"always\"",
        "fo:font-size=\"12pt\" fo:font-weight=\"bold\"")
    QM_ODT_PARAGRAPH_STYLE("Heading_20_3", "Heading 3", "Standard",
        "style:default-outline-level=\"3\"",
        "fo:text-align=\"start\" fo:margin-top=\"0.318cm\" fo:margin-bottom=\"0.141cm\" "
        "fo:keep-with-next=\"always\" fo:keep-together=\"always\"",
        "fo:font-weight=\"bold\" fo:font-style=\"italic\"")
    QM_ODT_PARAGRAPH_STYLE("Report_20_Line", "Report Line", "Standard", "",
        "fo:text-align=\"start\" fo:margin-left=\"0.635cm\"", "")
    QM_ODT_PARAGRAPH_STYLE("Report_20_Line_20_Kept", "Report Line Kept", "Report_20_Line", "",
        "fo:keep-with-next=\"always\" fo:margin-bottom=\"0.035cm\"", "")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Caption", "Table Caption", "Standard", "",
        "fo:text-align=\"start\" fo:margin-top=\"0.212cm\" fo:margin-bottom=\"0.106cm\" "
        "fo:keep-with-next=\"always\"",
        "fo:font-size=\"10.5pt\" fo:font-weight=\"bold\"")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Contents", "Table Contents", "Standard", "",
        "fo:text-align=\"start\" fo:margin-top=\"0.035cm\" fo:margin-bottom=\"0.035cm\" "
        "fo:line-height=\"100%\"",
        "fo:font-size=\"10.5pt\"")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Number", "Table Number", "Table_20_Contents", "",
        "fo:text-align=\"end\"", "")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Heading", "Table Heading", "Table_20_Contents", "", "",
        "fo:font-weight=\"bold\"")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Heading_20_Number", "Table Heading Number",
        "Table_20_Heading", "", "fo:text-align=\"end\"", "")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Group", "Table Group", "Table_20_Contents", "", "",
        "fo:font-weight=\"bold\" fo:font-style=\"italic\"")
    QM_ODT_PARAGRAPH_STYLE("Table_20_Note", "Table Note", "Standard", "",
        "fo:text-align=\"start\" fo:margin-top=\"0.07cm\" fo:margin-bottom=\"0.07cm\"",
        "fo:font-size=\"9.5pt\" fo:font-style=\"italic\"")
    QM_ODT_PARAGRAPH_STYLE("Header", "Header", "Standard", "",
        "fo:text-align=\"start\" fo:margin-bottom=\"0cm\" fo:border-bottom=\"0.5pt solid "
        "#808080\" fo:padding-bottom=\"0.035cm\"",
        "fo:font-size=\"9pt\"")
    QM_ODT_PARAGRAPH_STYLE("Footer", "Footer", "Standard", "",
        "fo:text-align=\"center\" fo:margin-bottom=\"0cm\"", "fo:font-size=\"9pt\"")
    "</office:styles>";

#undef QM_ODT_PARAGRAPH_STYLE

// Builds styles.xml in the order the schema lays down: fonts, named styles, automatic styles,
// master styles. The page layout and the styles of the header line are automatic ones of this
// part, and the master page ties them to the text of header and footer.
std::string Odt_Styles(const Report_Document& document, Paper paper) {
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
    // The top and bottom margins are half an inch, not a whole one, because in OpenDocument the
    // header and footer lie inside the margins and take their room from the text area. The left
    // and right margins are one inch, as in the DOCX.
    xml +=
        "\" style:print-orientation=\"portrait\" fo:margin-top=\"1.27cm\" "
        "fo:margin-bottom=\"1.27cm\" fo:margin-left=\"2.54cm\" fo:margin-right=\"2.54cm\"/>"
        "<style:header-style><style:header-footer-properties fo:min-height=\"0cm\" "
        "fo:margin-bottom=\"0.8cm\"/></style:header-style>"
        "<style:footer-style><style:header-footer-properties fo:min-height=\"0cm\" "
        "fo:margin-top=\"0.8cm\"/></style:footer-style>"
        "</style:page-layout>"
        "<style:style style:name=\"Header_Line\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Header\"><style:paragraph-properties><style:tab-stops>"
        "<style:tab-stop style:position=\"";
    char position[32];
    // The tab stop is counted from the left margin, so its place is the width of the text: the
    // page less two margins of 72 points, divided by 72 for inches and multiplied by 2.54 for
    // centimetres.
    std::snprintf(position, sizeof position, "%.3fcm", (page.width_points - 2 * 72) / 72 * 2.54);
    xml += position;
    xml +=
        "\" style:type=\"right\"/></style:tab-stops></style:paragraph-properties></style:style>"
        "<style:style style:name=\"Header_Right\" style:family=\"text\">"
        "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
        "</office:automatic-styles>"
        "<office:master-styles><style:master-page style:name=\"Standard\" "
        "style:page-layout-name=\"Report_Page\"><style:header><text:p text:style-name=\"Header_Line\">";
    xml += Xml_Escape(Header_Text(document));
    xml += "<text:tab/><text:span text:style-name=\"Header_Right\">";
    xml += Confidential;
    xml +=
        "</text:span></text:p></style:header><style:footer><text:p text:style-name=\"Footer\">"
        "Page <text:page-number text:select-page=\"current\">1</text:page-number> of "
        "<text:page-count>1</text:page-count></text:p></style:footer>"
        "</style:master-page></office:master-styles></office:document-styles>";
    return xml;
}

// A run of spaces as OpenDocument keeps it: one space as it stands where
// it is between two words, the rest as a counted space element.
void Append_Odt_Text(std::string& xml, std::string_view text) {
    // OpenDocument readers fold a run of spaces into one and drop those at the start of a
    // paragraph, so the others must be elements. Three spaces between two words become a plain
    // space and a text:s with count 2; two at the start, a text:s with count 2; a single one at
    // the end, a bare text:s.
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            // find gives npos, the largest value, when no space is left; min turns that into the
            // end of the text.
            const size_t next = std::min(text.find(' ', i), text.size());
            xml += Xml_Escape(text.substr(i, next - i));
            i = next;
            continue;
        }
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == ' ') ++run;
        // At an edge no space may stand as it is, so the whole run is counted. A text of nothing
        // but spaces touches both edges and is handled the same way.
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

void Odt_Paragraph(std::string& xml, std::string_view style, std::string_view text) {
    xml += "<text:p text:style-name=\"";
    xml += style;
    xml += "\">";
    Append_Odt_Text(xml, text);
    xml += "</text:p>";
}

// The automatic styles of the tables: each table's width and columns, its
// rows unsplit, the table kept on one page where it fits.
std::string Odt_Table_Styles(const Report_Document& document, Paper paper) {
    const Page_Size& page = Page_Of(paper);
    const double text_cm = (page.width_points - 2 * 72) / 72 * 2.54;
    std::string xml =
        "<style:style style:name=\"Row\" style:family=\"table-row\">"
        "<style:table-row-properties fo:keep-together=\"always\"/></style:style>"
        "<style:style style:name=\"Cell\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:padding-left=\"0.1cm\" fo:padding-right=\"0.1cm\" "
        "fo:border-bottom=\"0.25pt solid #bfbfbf\"/></style:style>"
        "<style:style style:name=\"Head_Cell\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:padding-left=\"0.1cm\" fo:padding-right=\"0.1cm\" "
        "fo:background-color=\"#e7e6e6\" fo:border-top=\"0.75pt solid #404040\" "
        "fo:border-bottom=\"0.75pt solid #404040\"/></style:style>"
        "<style:style style:name=\"P_Before_Table\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:paragraph-properties "
        "fo:keep-with-next=\"always\"/></style:style>"
        "<style:style style:name=\"P_After_Table\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:paragraph-properties "
        "fo:margin-top=\"0.282cm\"/></style:style>"
        "<style:style style:name=\"P_Chart\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:paragraph-properties "
        "fo:text-align=\"center\" fo:margin-top=\"0.212cm\" fo:margin-bottom=\"0.353cm\" "
        "fo:keep-together=\"always\"/></style:style>";
    for (size_t t = 0; t < document.tables.size(); ++t) {
        // Odt_Table builds the same names from the same index: "Table2" for the second table and
        // "Table2.1" for its first column. If the two differed, the table would lose its widths.
        const std::string name = "Table" + std::to_string(t + 1);
        char width[32];
        std::snprintf(width, sizeof width, "%.3fcm", text_cm);
        // Breaks between rows are forbidden to keep the table on one page where it fits. It is
        // kept with the next paragraph only when notes follow, so that they stay with it.
        xml += "<style:style style:name=\"" + name +
               "\" style:family=\"table\"><style:table-properties style:width=\"" + width +
               "\" table:align=\"margins\" style:may-break-between-rows=\"false\" " +
               (document.tables[t].notes.empty() ? "" : "fo:keep-with-next=\"always\" ") +
               "fo:margin-bottom=\"0.1cm\" fo:border-bottom=\"0.75pt solid #404040\"/>"
               "</style:style>";
        const std::vector<double> shares = Column_Shares(document.tables[t]);
        // The buffer is used again for each column, which is possible because the table's own
        // width is already copied into xml.
        for (size_t c = 0; c < shares.size(); ++c) {
            std::snprintf(width, sizeof width, "%.3fcm", shares[c] * text_cm);
            xml += "<style:style style:name=\"" + name + "." + std::to_string(c + 1) +
                   "\" style:family=\"table-column\"><style:table-column-properties "
                   "style:column-width=\"" + width + "\"/></style:style>";
        }
    }
    return xml;
}

// The type is string for numbers too, so that the text is shown as written and not formatted anew.
// A cell that spans columns has to be followed by a covered cell for each further column: a span
// of 3 gives one cell and two covered ones.
void Odt_Cell(std::string& xml, std::string_view cell_style, std::string_view style,
              std::string_view text, size_t span = 1) {
    xml += "<table:table-cell table:style-name=\"";
    xml += cell_style;
    xml += "\" office:value-type=\"string\"";
    if (span > 1) xml += " table:number-columns-spanned=\"" + std::to_string(span) + "\"";
    xml += ">";
    Odt_Paragraph(xml, style, text);
    xml += "</table:table-cell>";
    for (size_t i = 1; i < span; ++i) xml += "<table:covered-table-cell/>";
}

void Odt_Table(std::string& xml, const Document_Table& table, size_t index) {
    for (const std::string& line : table.caption) Odt_Paragraph(xml, "Table_20_Caption", line);
    const std::string name = "Table" + std::to_string(index + 1);
    xml += "<table:table table:name=\"" + name + "\" table:style-name=\"" + name + "\">";
    for (size_t c = 0; c < table.columns.size(); ++c)
        xml += "<table:table-column table:style-name=\"" + name + "." + std::to_string(c + 1) +
               "\"/>";
    const auto right = [&](size_t c) { return table.columns[c].align == Align::Right; };
    if (table.Has_Header()) {
        // Rows inside table-header-rows are repeated at the top of each further page of the table.
        xml += "<table:table-header-rows><table:table-row table:style-name=\"Row\">";
        for (size_t c = 0; c < table.columns.size(); ++c)
            Odt_Cell(xml, "Head_Cell", right(c) ? "Table_20_Heading_20_Number" : "Table_20_Heading",
                     table.columns[c].header);
        xml += "</table:table-row></table:table-header-rows>";
    }
    for (const Document_Row& row : table.rows) {
        xml += "<table:table-row table:style-name=\"Row\">";
        // As in the DOCX, a group row needs at least one cell and spans the columns, and a plain
        // row is brought to the number of columns, a short one with empty cells.
        if (row.group) {
            Odt_Cell(xml, "Cell", "Table_20_Group", row.cells.front(), table.columns.size());
        } else {
            for (size_t c = 0; c < table.columns.size(); ++c)
                Odt_Cell(xml, "Cell", right(c) ? "Table_20_Number" : "Table_20_Contents",
                         c < row.cells.size() ? row.cells[c] : "");
        }
        xml += "</table:table-row>";
    }
    xml += "</table:table>";
    for (const std::string& line : table.notes) Odt_Paragraph(xml, "Table_20_Note", line);
}

std::string Odt_Content(const Report_Document& document, Paper paper,
                        const std::vector<Chart_Image>& images) {
    std::string xml(Xml_Declaration);
    xml += "<office:document-content";
    xml += Odt_Namespaces;
    xml += "><office:automatic-styles>";
    // Automatic styles are known only inside their own part, so those for tables and charts must
    // be written here and not in styles.xml, and they come before the body that uses them.
    xml += Odt_Table_Styles(document, paper);
    xml += "</office:automatic-styles><office:body><office:text>";
    bool after_table = false, first_title = true;
    for (const Document_Item& item : document.items) {
        const bool spaced = after_table;
        after_table = false;
        switch (item.kind) {
            case Item_Kind::Title:
                Odt_Paragraph(xml, first_title ? "Title" : "Subtitle", item.text);
                first_title = false;
                break;
            case Item_Kind::Heading: {
                // A heading is a text:h element, not a styled paragraph, and its outline level is
                // what a table of contents is built from. The level also forms the style's name,
                // so it has to be one for which a Heading_20_ style exists.
                const std::string level = std::to_string(item.level);
                xml += "<text:h text:style-name=\"Heading_20_" + level + "\" text:outline-level=\"" +
                       level + "\">";
                Append_Odt_Text(xml, item.text);
                xml += "</text:h>";
                break;
            }
            case Item_Kind::Paragraph:
                // A paragraph has one style name, so the cases are tried in order: kept with the
                // next item, then right after a table, then plain.
                Odt_Paragraph(xml,
                              item.keep_with_next ? "P_Before_Table"
                              : spaced            ? "P_After_Table"
                                                  : "Standard",
                              item.text);
                break;
            case Item_Kind::Line:
                Odt_Paragraph(xml, item.keep_with_next ? "Report_20_Line_20_Kept" : "Report_20_Line",
                              item.text);
                break;
            case Item_Kind::Table:
                // The index goes along with the table because the names of its styles are made
                // from it.
                Odt_Table(xml, document.tables[item.table], item.table);
                after_table = true;
                break;
            case Item_Kind::Chart:
                xml += Odt_Chart_Paragraph(item.text, images[item.chart], Chart_File(item.chart),
                                           static_cast<int>(item.chart + 1), "P_Chart");
                break;
        }
    }
    xml += "</office:text></office:body></office:document-content>";
    return xml;
}

std::string Odt_Meta(const Report_Document& document) {
    std::string xml(Xml_Declaration);
    xml += "<office:document-meta";
    xml += Odt_Namespaces;
    xml += "><office:meta><meta:generator>Quillmark</meta:generator><dc:title>";
    xml += Xml_Escape(Document_Title(document));
    xml += "</dc:title><dc:subject>Psychological evaluation</dc:subject>"
           "<meta:keyword>Confidential</meta:keyword><meta:creation-date>";
    xml += Now_Text();
    xml += "</meta:creation-date></office:meta></office:document-meta>";
    return xml;
}

}  // namespace

std::string Docx_Bytes(const Report_Document& document, Paper paper) {
    // The images are made first because both the body and the zip need them: the body their sizes,
    // the zip their bytes. names and images are declared before parts and so outlive it, which
    // keeps the entries good whether Part copies them or only refers to them.
    const std::vector<Chart_Image> images = Chart_Images(document, paper);
    std::vector<std::string> names;
    for (size_t c = 0; c < images.size(); ++c) names.push_back("word/media/" + Chart_File(c));
    // The paths have to match the content types and the relationships above. The last field says
    // that a part is stored without compression, so it is false for the XML.
    std::vector<Part> parts = {{
        {"[Content_Types].xml", With_Declaration(Docx_Content_Types), false},
        {"_rels/.rels", With_Declaration(Docx_Package_Relationships), false},
        {"docProps/core.xml", Docx_Core_Properties(document), false},
        {"docProps/app.xml", With_Declaration(Docx_App_Properties), false},
        {"word/_rels/document.xml.rels", Docx_Relationships(document), false},
        {"word/styles.xml", With_Declaration(Docx_Styles), false},
        {"word/settings.xml", With_Declaration(Docx_Settings), false},
        {"word/fontTable.xml", With_Declaration(Docx_Font_Table), false},
        {"word/header1.xml", Docx_Header(document, paper), false},
        {"word/footer1.xml", Docx_Footer(), false},
        {"word/document.xml", Docx_Body(document, paper, images), false},
    }};
    for (size_t c = 0; c < images.size(); ++c) parts.push_back({names[c], images[c].png, true});  // a PNG is compressed
    return Zip_Of(parts);
}

std::string Odt_Bytes(const Report_Document& document, Paper paper) {
    // The media type comes first and uncompressed, so that the type can be
    // read at a fixed place in the file.
    const std::vector<Chart_Image> images = Chart_Images(document, paper);
    std::vector<std::string> names;
    for (size_t c = 0; c < images.size(); ++c) names.push_back("Pictures/" + Chart_File(c));
    // The mimetype file must hold exactly the media type, so it gets no declaration and no line
    // end. The paths of the other entries have to match those in the manifest.
    std::vector<Part> parts = {{
        {"mimetype", std::string(Odt_Mime_Type), true},
        {"META-INF/manifest.xml", Odt_Manifest(document), false},
        {"meta.xml", Odt_Meta(document), false},
        {"styles.xml", Odt_Styles(document, paper), false},
        {"content.xml", Odt_Content(document, paper, images), false},
    }};
    for (size_t c = 0; c < images.size(); ++c) parts.push_back({names[c], images[c].png, true});  // a PNG is compressed
    return Zip_Of(parts);
}

// What the office module makes.
std::string Office_Bytes(const Report_Document& document, Document_Format format, Paper paper) {
    if (format == Document_Format::Docx) return Docx_Bytes(document, paper);
    if (format == Document_Format::Odt) return Odt_Bytes(document, paper);
    // Any other format is an error of the caller and ends here, rather than in a file of the wrong
    // kind.
    throw Module_Failure{EINVAL, "The office module makes DOCX and ODT only"};
}

}  // namespace qm::documents

QM_DOCUMENT_MODULE_ENTRY(qm::documents::Office_Bytes)
