// The profile charts in the documents: one after each eligible table of
// every golden case, an image with its words in DOCX and ODT, drawn on
// the page in the PDF; a score not entered is not drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "definitions/catalogue.h"
#include "output/conversion.h"
#include "output/report_documents.h"
#include "report/compose.h"
#include "support/document_package.h"
#include "support/golden_charts.h"
#include "support/run_command.h"

namespace qm {
namespace {

Report_Document Document_Of_Case(const Case_Record& c) {
    Mark_Recorder out;
    Compose_Report(c, out);
    return Case_Document(Document_Case_Of(c), out.Bytes(), out.All_Marks());
}

// The alternative texts of the images a package holds, in order.
std::vector<std::string> Image_Texts(const Report_Document& document, Document_Format format) {
    const test::Read_Document doc =
        test::Read_Document_Package(Document_Bytes(document, format, Paper::Letter), format);
    EXPECT_TRUE(doc.valid);
    std::vector<std::string> texts;
    for (const test::Read_Block& b : doc.blocks)
        if (b.kind == test::Read_Block::Kind::Image) texts.push_back(b.text);
    return texts;
}

size_t Entries_Under(const std::string& package, std::string_view folder) {
    size_t count = 0;
    for (const test::Zip_Entry& e : test::Zip_Entries(package))
        count += e.name.starts_with(folder) && e.name.ends_with(".png");
    return count;
}

TEST(Document_Charts, EveryGoldenDocumentHasOneChartAfterEachEligibleTable) {
    for (const test::Golden_Charts& k : test::Golden_Chart_Titles()) {
        SCOPED_TRACE(k.name);
        const Report_Document document = Document_Of_Case(test::Golden_Case_Record(k.name));
        std::vector<std::string> titles, descriptions;
        for (size_t i = 0; i < document.items.size(); ++i) {
            const Document_Item& item = document.items[i];
            if (item.kind != Item_Kind::Chart) continue;
            // Right after its table, in order, with the chart in words.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(document.items[i - 1].kind, Item_Kind::Table) << item.text;
            EXPECT_EQ(item.chart, titles.size());
            const Chart& chart = document.charts.at(item.chart);
            EXPECT_EQ(item.text, Chart_Description(chart));
            titles.push_back(chart.title);
            descriptions.push_back(item.text);
        }
        EXPECT_EQ(titles, k.titles);
        EXPECT_EQ(document.charts.size(), k.titles.size());
        // The packages: one PNG per chart, each shown where its chart stands.
        EXPECT_EQ(Entries_Under(Document_Bytes(document, Document_Format::Docx, Paper::A4),
                                "word/media/"),
                  k.titles.size());
        EXPECT_EQ(Entries_Under(Document_Bytes(document, Document_Format::Odt, Paper::A4),
                                "Pictures/"),
                  k.titles.size());
        EXPECT_EQ(Image_Texts(document, Document_Format::Docx), descriptions);
        EXPECT_EQ(Image_Texts(document, Document_Format::Odt), descriptions);
    }
}

TEST(Document_Charts, AScoreNotEnteredIsNotDrawnAndATableWithNoneHasNoChart) {
    Case_Record c = test::Golden_Case_Record("wisc3_journey");
    c.wisc3.iq[Wechsler_IQ::Performance] = 0;
    Report_Document document = Document_Of_Case(c);
    ASSERT_EQ(document.charts.size(), 2u);
    std::vector<std::string> labels;
    for (const Chart_Marker& m : document.charts[0].markers) labels.push_back(m.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Verbal IQ", "Full Scale IQ"}));
    for (const Document_Format format : {Document_Format::Docx, Document_Format::Odt}) {
        const std::vector<std::string> texts = Image_Texts(document, format);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].find("Performance IQ"), std::string::npos) << texts[0];
        EXPECT_NE(texts[0].find("Verbal IQ"), std::string::npos) << texts[0];
    }
    for (const Wechsler_IQ iq : {Wechsler_IQ::Verbal, Wechsler_IQ::Full_Scale}) c.wisc3.iq[iq] = 0;
    document = Document_Of_Case(c);
    ASSERT_EQ(document.charts.size(), 1u);
    EXPECT_EQ(document.charts[0].title, "WISC-III Subtest Scaled Scores");
}

// On the PDF's page the chart is drawn as text and shapes: its title, band
// words and scale stand after the table's last row.
TEST(Document_Charts, ThePdfDrawsEachChartAfterItsTable) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const Report_Document document = Document_Of_Case(test::Golden_Case_Record("wisc3_journey"));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qm_document_charts_" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    {
        std::ofstream out(path, std::ios::binary);
        out << Document_Bytes(document, Document_Format::Pdf, Paper::Letter);
    }
    const std::string text = test::Run_Command("pdftotext -raw '" + path + "' -").out;
    std::filesystem::remove(path);
    size_t at = 0;
    for (const char* piece : {"WISC-III Full Scale IQ", "WISC-III IQ Scores", "lower extreme",
                              "upper extreme", "160", "(Mazes)", "WISC-III Subtest Scaled Scores",
                              "Very Poor", "Very Superior"}) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "not found in order: " << piece << "\n" << text;
        at = found;
    }
}

// A test defined by a file: each group table with a score of a charted
// metric entered has its chart after it, its bands the words the report
// gives those scores; a score not entered is not drawn.
TEST(Document_Charts, ADefinedTestsGroupTablesHaveTheirCharts) {
    Use_Definition_Folders({QM_SOURCE_DIR "/definitions"});
    Case_Record c;
    c.id.first_name = "Maya";
    c.id.sex = "F";
    c.defined_tests.push_back(
        {"WISC-V", "5", true, {{"coding", 6}, {"symbol_search", 9}, {"fsiq", 95, 90, 100}}});
    const Report_Document document = Document_Of_Case(c);
    Use_Definition_Folders({});
    std::vector<std::string> titles;
    for (size_t i = 0; i < document.items.size(); ++i) {
        if (document.items[i].kind != Item_Kind::Chart) continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(document.items[i - 1].kind, Item_Kind::Table);
        titles.push_back(document.charts[document.items[i].chart].title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"WISC-V Processing Speed", "WISC-V Index Scores"}));
    ASSERT_EQ(document.charts.size(), 2u);
    const Chart& speed = document.charts[0];
    EXPECT_EQ(speed.metric, Metric::Scaled);
    EXPECT_EQ(speed.markers, (std::vector<Chart_Marker>{{"Coding", 6, false, std::nullopt},
                                                        {"Symbol Search", 9, false, std::nullopt}}));
    // The report's words for these scaled scores, as its table has them.
    EXPECT_EQ(Chart_Description(speed),
              "WISC-V Processing Speed: Coding 6 (below average); Symbol Search 9 (average)");
    const Chart& index = document.charts[1];
    EXPECT_EQ(index.markers, (std::vector<Chart_Marker>{{"Full Scale IQ", 95, true, std::pair{90, 100}}}));
    // The bands cover the axis, each where the one below ends.
    int next = index.axis.low;
    for (const Chart_Band& b : index.bands) {
        EXPECT_EQ(b.low, next) << b.word;
        next = b.high + 1;
    }
    EXPECT_EQ(next, index.axis.high + 1);
}

}  // namespace
}  // namespace qm
