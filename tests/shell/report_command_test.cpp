// quillmark --report: the report of a case file written with no screen,
// byte for byte the report Write Report writes, and its exit codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/document_package.h"
#include "support/golden_case.h"
#include "support/run_command.h"

namespace qm {
namespace {

struct Run_Result {
    int exit_code;
    std::string err;
};

// Runs the program with the arguments; standard output is discarded and
// standard error kept.
Run_Result Run_With(const std::string& arguments) {
    const test::Command_Result r =
        test::Run_Command(std::string(QM_BINARY) + " " + arguments + " 2>&1 >/dev/null </dev/null");
    return {r.exit_code, r.out};
}

class Report_Command : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/qm_report_cmd_XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(Report_Command, TheGoldenCaseFilesGiveTheGoldenReports) {
    int cases = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + "/tests/report/golden")) {
        if (entry.path().extension() != ".qmcase") continue;
        ++cases;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        for (const bool word_processor : {false, true}) {
            const std::string out = dir + "/" + name + (word_processor ? ".wp" : ".ascii");
            const Run_Result r = Run_With("--report '" + entry.path().string() + "' --output '" +
                                          out + "'" + (word_processor ? " --word-processor" : ""));
            EXPECT_EQ(r.exit_code, 0) << r.err;
            // Only the entry checks' warnings, which never stop the report.
            std::istringstream err(r.err);
            for (std::string line; std::getline(err, line);)
                EXPECT_TRUE(line.starts_with("quillmark: warning: ")) << line;
            EXPECT_EQ(Read_File(out),
                      test::Golden_Bytes(name + (word_processor ? ".wp" : ".ascii")));
        }
        // Nothing but the report is left beside it.
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + name + ".TMP"));
    }
    EXPECT_GE(cases, 11);
}

// The entry checks' warnings, one line each on standard error; the report
// is written all the same and the exit status is 0.  A case without
// warnings says nothing.
TEST_F(Report_Command, EntryWarningsGoToStandardErrorAndTheReportIsWritten) {
    struct Case {
        const char* name;
        const char* err;
    };
    const Case cases[] = {
        {"wechsler_three",
         "quillmark: warning: Age 9-2 is outside the WAIS-R age range 16-0 to 74-11\n"
         "quillmark: warning: WAIS-R Full Scale IQ is missing; its subtests are entered\n"
         "quillmark: warning: Age 9-2 is outside the WPPSI-R age range 3-0 to 7-3\n"},
        {"wisc3_journey", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string out = dir + "/" + k.name + ".txt";
        const Run_Result r = Run_With("--report '" + test::Golden_Path(std::string(k.name) +
                                      ".qmcase") + "' --output '" + out + "'");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, k.err);
        EXPECT_EQ(Read_File(out), test::Golden_Bytes(std::string(k.name) + ".ascii"));
    }
}

// A document name gives that document, as the dialog does: its paragraphs
// are the word-processor form's.
TEST_F(Report_Command, ADocumentNameGivesTheDocument) {
    const std::string golden = std::string(QM_SOURCE_DIR) + "/tests/report/golden/";
    const std::vector<std::string> expected =
        test::Word_Processor_Paragraphs(Read_File(golden + "wisc3_journey.wp"));
    for (const auto& [name, format] : {std::pair{"r.docx", Document_Format::Docx},
                                       std::pair{"r.ODT", Document_Format::Odt}}) {
        SCOPED_TRACE(name);
        const std::string out = dir + "/" + name;
        const Run_Result r =
            Run_With("--report '" + golden + "wisc3_journey.qmcase' --output '" + out + "'");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const test::Read_Document doc = test::Read_Document_Package(Read_File(out), format);
        ASSERT_TRUE(doc.valid);
        std::vector<std::string> texts;
        for (const test::Read_Paragraph& p : doc.paragraphs) texts.push_back(p.text);
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(Report_Command, ABadCaseFileOrAWriteFaultExitsWithOneLine) {
    const std::string good = test::Golden_Path("wisc3_journey.qmcase");
    std::ofstream(dir + "/v2.qmcase") << "{\"format\": \"quillmark-case\", \"version\": 2}";
    std::ofstream(dir + "/earlier.txt") << "the earlier report";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--report " + dir + "/none.qmcase --output " + dir + "/r.txt",
         "quillmark: " + dir + "/none.qmcase: No such file or directory\n"},
        {"--report " + dir + "/v2.qmcase --output " + dir + "/r.txt",
         "quillmark: " + dir +
             "/v2.qmcase: version: 2 is newer than this program reads (1); use a newer "
             "Quillmark\n"},
        {"--report " + good + " --output " + dir + "/no/such/dir/r.txt",
         "quillmark: " + dir + "/no/such/dir/r.txt: No such file or directory\n"},
        {"--report " + good + " --output " + dir, "quillmark: " + dir + ": Is a directory\n"},
    };
    for (const Case& c : cases) {
        const Run_Result r = Run_With(c.arguments);
        EXPECT_EQ(r.exit_code, 1) << c.arguments;
        EXPECT_EQ(r.err, c.message);
    }
    // A case file that cannot be read leaves an earlier report as it was.
    EXPECT_EQ(Run_With("--report " + dir + "/v2.qmcase --output " + dir + "/earlier.txt").exit_code,
              1);
    EXPECT_EQ(Read_File(dir + "/earlier.txt"), "the earlier report");
    EXPECT_EQ(Run_With("--report " + good).exit_code, 2);
    // A case file to start with that cannot be read stops before the screen.
    const Run_Result start = Run_With(dir + "/v2.qmcase");
    EXPECT_EQ(start.exit_code, 1);
    EXPECT_EQ(start.err.substr(0, dir.size() + 31), "quillmark: " + dir + "/v2.qmcase: version:");
}

}  // namespace
}  // namespace qm
