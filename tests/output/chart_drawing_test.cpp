/*
 * Checks a score chart in each form it is drawn in: a PNG, an SVG, vectors on a PDF page, and an
 * image placed in DOCX and ODT documents. The tests share one chart built from a case with two of
 * its three IQ scores entered, so they can also see that the missing score leaves no trace. The
 * PNG and SVG are checked from their bytes. The PDF and the two documents are written to the
 * temporary folder and read back by outside programs, and those tests are skipped where the
 * programs are not installed.
 */
#include "output/documents/chart_drawing.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/run_command.h"

namespace qm {
namespace {

// Finds the table by its title among all score tables and builds its chart from the case. The
// result of Chart_Of is dereferenced unchecked, which relies on the scores set here giving the
// table a chart. A changed title ends in the exception rather than in an empty chart.
Chart Wisc_Chart() {
    Case_Record c;
    c.wisc3.iq[Wechsler_IQ::Verbal] = 104;
    c.wisc3.iq[Wechsler_IQ::Full_Scale] = 98;  // Performance IQ not entered
    for (const Score_Table& t : Score_Tables())
        if (t.title == "WISC-III IQ Scores") return *Chart_Of(t, c);
    throw std::runtime_error("no WISC-III IQ table");
}

// Reads four bytes, highest first, as PNG stores its integers: 00 00 07 08 gives 7 * 256 + 8 =
// 1800. The cast to uint8_t keeps a byte above 0x7f from being sign-extended and spoiling the
// higher bits. The caller makes sure that at + 4 lies within the string.
uint32_t Big_Endian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

TEST(Chart_Drawing, APngAtThreeHundredDotsPerInch) {
    const Chart chart = Wisc_Chart();
    // Widths are in points, 72 to the inch, so 432 / 72 * 300 gives the 1800 pixels expected
    // below.
    const double width = 432;  // six inches
    const Chart_Image image = Chart_Png(chart, width);
    // The signature (8 bytes), the chunk length (4), the chunk type (4), the width (4) and the
    // height (4) fill the first 24 bytes, so every fixed offset read below is within the data.
    ASSERT_GT(image.png.size(), 24u);
    EXPECT_EQ(image.png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(image.png.substr(12, 4), "IHDR");
    EXPECT_EQ(Big_Endian(image.png, 16), 1800u);
    EXPECT_EQ(static_cast<int>(Big_Endian(image.png, 20)), image.pixel_height);
    EXPECT_EQ(image.pixel_width, 1800);
    // The height follows from the chart's content, so it is worked out from Chart_Height with the
    // same scale and rounded to the nearest pixel.
    EXPECT_EQ(image.pixel_height,
              static_cast<int>(std::lround(Chart_Height(chart, width) * 300 / 72)));
    // One row more for each score drawn.
    Chart one = chart;
    // The copy loses its last marker while the original keeps both, so the two heights differ by
    // that score alone.
    one.markers.pop_back();
    EXPECT_LT(Chart_Height(one, width), Chart_Height(chart, width));
}

TEST(Chart_Drawing, AnSvgDocumentOfTheChartsSize) {
    const Chart chart = Wisc_Chart();
    const std::string svg = Chart_Svg(chart, 432);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"432pt\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// Drawn as vectors on a PDF page, the chart's words are text: the title,
// the band words, each score entered with its label, and nothing of a
// score not entered.
TEST(Chart_Drawing, OnAPdfPageTheChartsTextsAreItsData) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    // The process id in the name keeps test runs going on at the same time from writing the same
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qm_chart_" + std::to_string(::getpid()) + ".pdf"))
            .string();
    const Chart chart = Wisc_Chart();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    // The page is 612 by 792 points, US Letter. One-inch margins of 72 points leave 612 - 2 * 72 =
    // 468 for the chart's width.
    Draw_Chart(cr, chart, 72, 72, 468);
    cairo_destroy(cr);
    // Finishing the surface completes the file, so it must come before pdftotext reads it. The
    // status is asked for while the surface still exists and reports a drawing or writing error
    // met on the way.
    cairo_surface_finish(surface);
    ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);

    const std::string text = test::Run_Command("pdftotext -layout '" + path + "' -").out;
    std::filesystem::remove(path);
    for (const char* expected : {"WISC-III IQ Scores", "Verbal IQ", "104", "Full Scale IQ", "98",
                                 "average", "100", "lower extreme"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Performance IQ"), std::string::npos) << text;
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A package of the named parts, the first stored uncompressed (the ODF
// mimetype must be).
void Write_Package(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // An ASSERT macro returns from the function it stands in, so this helper has to return void.
    ASSERT_NE(zip, nullptr);
    for (size_t i = 0; i < parts.size(); ++i) {
        // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it. The
        // bytes are read only in zip_close, so the parts must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(zip, parts[i].second.data(), parts[i].second.size(), 0);
        const zip_int64_t index = zip_file_add(zip, parts[i].first.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0);
        // The order of the parts matters, since only the first is stored. For a DOCX that is the
        // content types part, which may be stored as well.
        if (i == 0) zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// The chart image placed by the paragraph and entries given to the
// document writers: LibreOffice opens a DOCX and an ODT holding it and
// shows the image at its size (checked in the PDF it prints).
TEST(Chart_Drawing, LibreOfficeShowsTheChartImageInBothDocuments) {
    // The shell's status is zero only when both programs are found, so either one missing skips
    // the test.
    if (std::system("command -v soffice >/dev/null 2>&1 && command -v pdfimages >/dev/null 2>&1") !=
        0)
        GTEST_SKIP() << "LibreOffice or pdfimages is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_chart_docs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Chart chart = Wisc_Chart();
    const Chart_Image image = Chart_Png(chart, 432);

    // The id rIdChart1 joins the paragraph to its relationship, and the name chart1.png joins the
    // relationship to the part under word/media. Both must agree across the parts, or the picture
    // is not found.
    Write_Package(
        (dir / "from_docx.docx").string(),
        {{"[Content_Types].xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
          "<Default Extension=\"png\" ContentType=\"image/png\"/>"
          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
         {"_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
         {"word/_rels/document.xml.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
              Docx_Image_Relationship("rIdChart1", "chart1.png") + "</Relationships>"},
         {"word/document.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
          "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
          "<w:body><w:p><w:r><w:t>Before</w:t></w:r></w:p>" +
              Docx_Chart_Paragraph(Chart_Description(chart), image, "rIdChart1", 1) + "</w:body></w:document>"},
         {"word/media/chart1.png", image.png}});
    // The mimetype comes first so that Write_Package stores it uncompressed. The picture's name
    // has to be the same in the manifest entry, the paragraph and the part under Pictures.
    Write_Package(
        (dir / "from_odt.odt").string(),
        {{"mimetype", "application/vnd.oasis.opendocument.text"},
         {"META-INF/manifest.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
          "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
          "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>" +
              Odt_Image_Manifest_Entry("chart1.png") + "</manifest:manifest>"},
         {"content.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
          "<office:document-content "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
          "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
          "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.2\">"
          "<office:body><office:text><text:p>Before</text:p>" +
              Odt_Chart_Paragraph(Chart_Description(chart), image, "chart1.png", 1, "Standard") +
              "</office:text></office:body></office:document-content>"},
         {"Pictures/chart1.png", image.png}});

    // Both files are converted in one run. The profile inside the test's folder keeps the user's
    // own LibreOffice settings out of it, and a run stopped after 240 seconds returns a non-zero
    // status, which fails the check below.
    const std::string command = "cd '" + dir.string() +
                                "' && timeout 240 soffice --headless --norestore "
                                "-env:UserInstallation=file://" +
                                dir.string() +
                                "/profile --convert-to pdf from_docx.docx from_odt.odt >convert.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* pdf : {"from_docx.pdf", "from_odt.pdf"}) {
        SCOPED_TRACE(pdf);
        // One image, the chart's pixels; at 300 dpi six inches wide.
        const std::string list =
            test::Run_Command("pdfimages -list '" + (dir / pdf).string() + "'").out;
        const std::string size =
            std::to_string(image.pixel_width) + " " + std::to_string(image.pixel_height);
        std::istringstream rows(list);
        int images = 0;
        bool sized = false;
        for (std::string row; std::getline(rows, row);) {
            // Passes over the column headings and the rule below them, and rows of another type
            // such as a soft mask, so only real pictures are counted.
            if (row.find("image") == std::string::npos) continue;
            ++images;
            std::istringstream fields(row);
            std::string page, num, type, width, height;
            // The columns are read in the order pdfimages prints them; width and height are the
            // fourth and fifth.
            fields >> page >> num >> type >> width >> height;
            sized = sized || (width + " " + height) == size;
        }
        EXPECT_EQ(images, 1) << list;
        EXPECT_TRUE(sized) << list;
        // The paragraph ahead of the chart must survive too, which shows that the document's text
        // was read along with its picture.
        const std::string text = test::Run_Command("pdftotext '" + (dir / pdf).string() + "' -").out;
        EXPECT_NE(text.find("Before"), std::string::npos);
    }
    // An ASSERT that fails earlier returns before this line, so the folder then stays behind with
    // convert.log in it.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
