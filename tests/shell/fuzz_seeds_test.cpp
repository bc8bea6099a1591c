// The fuzz targets' committed seeds, run through the same driver and
// checks in the ordinary test build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "report/compose.h"
#include "text/text_output.h"
#include "support/case_from_bytes.h"
#include "support/program_driver.h"

namespace qm {
namespace {

// Replays each seed file of the fuzz corpus as an ordinary test. Seeds lists a target's directory
// and Bytes_Of loads each file whole. Program seeds become keystrokes that drive the program,
// while report seeds fill the shared case, which is composed and then converted to two report
// forms. In both, an empty fault string means success. The last test checks the byte checker
// itself against hand-written reports.
std::vector<uint8_t> Bytes_Of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> Seeds(const char* target) {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(QM_SOURCE_DIR) / "fuzz" / "corpus" / target))
        seeds.push_back(entry.path());
    return seeds;
}

TEST(Fuzz_Seeds, ProgramSeedsRunClean) {
    const auto seeds = Seeds("program");
    // Without a minimum count, an empty corpus directory would let the loop pass having checked
    // nothing.
    ASSERT_GT(seeds.size(), 40u);
    for (const auto& seed : seeds) {
        const std::vector<uint8_t> bytes = Bytes_Of(seed);
        const test::Drive_Result r = test::Drive_Program(test::Journey_Keys(bytes));
        EXPECT_EQ(r.fault, "") << seed;
        // The Write Report seed writes a report and answers no to another.
        if (seed.filename() == "write-report") {
            EXPECT_TRUE(r.quit);
        }
    }
}

TEST(Fuzz_Seeds, ReportSeedsComposeAndConvertClean) {
    for (const auto& seed : Seeds("report")) {
        // The case is shared by the whole process, so each seed starts from a blank record and its
        // result does not depend on directory order, which is unspecified.
        The_Case() = Case_Record{};
        test::Case_From_Bytes(Bytes_Of(seed), The_Case());
        Memory_Output out;
        Compose_Report(The_Case(), out);
        for (const Report_Form form : {Report_Form::Word_Processor, Report_Form::Ascii})
            EXPECT_EQ(test::Report_Bytes_Fault(Convert_Report_Text(out.Bytes(), form), form), "")
                << seed;
    }
    // Leaves no seed's data behind for tests that run later in this process.
    The_Case() = Case_Record{};
    Reset_Case();
}

TEST(Fuzz_Seeds, TheReportByteCheckFindsForeignBytes) {
    struct Case {
        std::string report;
        Report_Form form;
        bool allowed;
    };
    // A bare "\n" is refused for Word_Processor but allowed for Ascii, so the form matters as well
    // as the bytes.
    const Case cases[] = {
        {"Jos\u00e9 ~ok\r\n", Report_Form::Word_Processor, false},  // "~" is never written
        {"Jos\u00e9 M\u00fc\u00f1oz\r\n", Report_Form::Word_Processor, true},
        {"line\n", Report_Form::Word_Processor, false},
        {"line\n", Report_Form::Ascii, true},
        {"\u00bd", Report_Form::Ascii, false},  // a symbol, not a letter
        {"tab\there", Report_Form::Ascii, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::Report_Bytes_Fault(c.report, c.form).empty(), c.allowed) << c.report;
}

}  // namespace
}  // namespace qm
