#include "output/documents/chart_drawing.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "support/run_command.h"

namespace qm {
namespace {

Chart Wisc_Chart() {
    Case_Record c;
    c.wisc3.iq[Wechsler_IQ::Verbal] = 104;
    c.wisc3.iq[Wechsler_IQ::Full_Scale] = 98;  // Performance IQ not entered
    for (const Score_Table& t : Score_Tables())
        if (t.title == "WISC-III IQ Scores") return *Chart_Of(t, c);
    throw std::runtime_error("no WISC-III IQ table");
}

uint32_t Big_Endian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

TEST(Chart_Drawing, APngAtThreeHundredDotsPerInch) {
    const Chart chart = Wisc_Chart();
    const double width = 432;  // six inches
    const Chart_Image image = Chart_Png(chart, width);
    ASSERT_GT(image.png.size(), 24u);
    EXPECT_EQ(image.png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(image.png.substr(12, 4), "IHDR");
    EXPECT_EQ(Big_Endian(image.png, 16), 1800u);
    EXPECT_EQ(static_cast<int>(Big_Endian(image.png, 20)), image.pixel_height);
    EXPECT_EQ(image.pixel_width, 1800);
    EXPECT_EQ(image.pixel_height,
              static_cast<int>(std::lround(Chart_Height(chart, width) * 300 / 72)));
    // One row more for each score drawn.
    Chart one = chart;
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
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qm_chart_" + std::to_string(::getpid()) + ".pdf"))
            .string();
    const Chart chart = Wisc_Chart();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    Draw_Chart(cr, chart, 72, 72, 468);
    cairo_destroy(cr);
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
