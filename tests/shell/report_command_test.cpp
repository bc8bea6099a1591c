// quillmark --report: the report of a case file written with no screen,
// byte for byte the report Write Report writes, and its exit codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/bad_case_files.h"
#include "support/document_package.h"
#include "support/golden_case.h"
#include "support/run_command.h"

namespace qm {
namespace {

// The tests read the exit code as 0 for a written report, 1 for a file that cannot be read or
// written, and 2 for wrong arguments. err is what the program wrote to standard error.
struct Run_Result {
    int exit_code;
    std::string err;
};

// Runs the program with the arguments; standard output is discarded and
// standard error kept.
Run_Result Run_With(const std::string& arguments) {
    // Standard error is pointed at the captured stream before standard output is sent to
    // /dev/null; in the opposite order both would be lost. The empty standard input means that a
    // run cannot wait for someone to type.
    const test::Command_Result r =
        test::Run_Command(std::string(QM_BINARY) + " " + arguments + " 2>&1 >/dev/null </dev/null");
    return {r.exit_code, r.out};
}

// Each test works in a new directory of its own, so fixed names such as r.txt cannot clash between
// tests, and the directory is removed with all its contents afterwards.
class Report_Command : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so this has to be a
        // writable array and not a pointer to a literal. If it fails, the fatal check keeps the
        // test body from running with an empty dir.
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
            // Neither ending is a document name, so the form depends on --word-processor alone,
            // and plain text is what comes without it.
            const std::string out = dir + "/" + name + (word_processor ? ".wp" : ".ascii");
            const Run_Result r = Run_With("--report '" + entry.path().string() + "' --output '" +
                                          out + "'" + (word_processor ? " --word-processor" : ""));
            EXPECT_EQ(r.exit_code, 0) << r.err;
            // Only the entry checks' warnings, which never stop the report.
            std::istringstream err(r.err);
            // A run without warnings gives no lines and passes; a line of any other kind fails.
            for (std::string line; std::getline(err, line);)
                EXPECT_TRUE(line.starts_with("quillmark: warning: ")) << line;
            EXPECT_EQ(Read_File(out),
                      test::Golden_Bytes(name + (word_processor ? ".wp" : ".ascii")));
        }
        // Nothing but the report is left beside it.
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + name + ".TMP"));
    }
    // A lower bound, so that the test cannot pass by finding few or no case files, while new ones
    // can be added without changing it.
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
    // Age 9-2 lies below the WAIS-R minimum of 16-0 and above the WPPSI-R maximum of 7-3, which
    // gives the two range warnings. The missing IQ is reported between them, with the test it
    // belongs to.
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
        // The whole text is compared, so the order of the warnings counts and an extra line fails.
        EXPECT_EQ(r.err, k.err);
        EXPECT_EQ(Read_File(out), test::Golden_Bytes(std::string(k.name) + ".ascii"));
    }
}

// A document name gives that document, as the dialog does; --format
// chooses whatever the name.
TEST_F(Report_Command, ADocumentNameOrTheFormatGivesTheDocument) {
    const std::string golden = std::string(QM_SOURCE_DIR) + "/tests/report/golden/";
    struct Case {
        std::string name, format;
        std::string starts;  // the file's first bytes
    };
    // PK\x03\x04 is the signature of a zip archive, which both docx and odt are, so these bytes do
    // not tell the two apart. r.ODT shows that the case of the ending does not matter. In the last
    // three the format overrules the name: r2.pdf with ascii holds plain text.
    const Case cases[] = {
        {"r.docx", "", "PK\x03\x04"},
        {"r.ODT", "", "PK\x03\x04"},
        {"r.pdf", "", "%PDF-"},
        {"r.txt", "pdf", "%PDF-"},
        {"r2.pdf", "ascii", "\r\n                   Psychological Report"},
        {"r.doc", "odt", "PK\x03\x04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir + "/" + c.name;
        const Run_Result r =
            Run_With("--report '" + golden + "wisc3_journey.qmcase' --output '" + out + "'" +
                     (c.format.empty() ? "" : " --format " + c.format));
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(Read_File(out).starts_with(c.starts));
    }
    // This opens the file left by the first case of the loop. The later cases use other names, so
    // it has not been overwritten.
    const test::Read_Document doc =
        test::Read_Document_Package(Read_File(dir + "/r.docx"), Document_Format::Docx);
    EXPECT_TRUE(doc.valid);
    EXPECT_NE(doc.header.find("Ann"), std::string::npos);
}

// "-" for the case reads it from standard input, "-" for the output writes
// the report to standard output: through pipes, byte for byte the files.
TEST_F(Report_Command, ADashReadsTheCaseFromAPipeAndWritesTheReportToOne) {
    const std::string golden = std::string(QM_SOURCE_DIR) + "/tests/report/golden/";
    for (const char* form : {"ascii", "wp"}) {
        SCOPED_TRACE(form);
        // With cat at both ends the program has a pipe on each side, where it cannot seek or learn
        // a size beforehand.
        const test::Command_Result r = test::Run_Command(
            "cat '" + golden + "wisc3_journey.qmcase' | " + QM_BINARY +
            " --report - --output - --format " + form + " | cat");
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, test::Golden_Bytes(std::string("wisc3_journey.") +
                                            (std::string(form) == "wp" ? "wp" : "ascii")));
    }
    // head passes on just the first five bytes, which is the full length of "%PDF-".
    const test::Command_Result pdf = test::Run_Command(
        std::string(QM_BINARY) + " --report '" + golden + "wisc3_journey.qmcase' --output - " +
        "--format pdf </dev/null | head -c 5");
    EXPECT_EQ(pdf.out, "%PDF-");
    // Nothing named "-" is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/-"));
    // The brace is JSON cut short. The redirections belong to the program alone, and as the last
    // command of the pipeline it supplies the exit code. "standard input" stands where a path
    // would be in the message.
    const test::Command_Result bad = test::Run_Command(
        "echo '{' | " + std::string(QM_BINARY) + " --report - --output - 2>&1 >/dev/null");
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_TRUE(bad.out.starts_with("quillmark: standard input: ")) << bad.out;
}

TEST_F(Report_Command, AFormatItCannotWriteIsAWrongArgument) {
    const std::string good = test::Golden_Path("wisc3_journey.qmcase");
    // In order: an unknown format, --format with no value, a format that contradicts
    // --word-processor, and --format without --report.
    for (const std::string& arguments :
         {"--report " + good + " --output r --format rtf",
          "--report " + good + " --output r --format",
          "--report " + good + " --output r --format pdf --word-processor",
          "--format pdf " + good}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run_With(arguments).exit_code, 2);
    }
    // wp and --word-processor ask for the same form, so giving both is accepted. This run does
    // write a report, hence the path in dir.
    EXPECT_EQ(Run_With("--report " + good + " --output " + dir + "/r --format wp --word-processor")
                  .exit_code,
              0);
}

TEST_F(Report_Command, ABadCaseFileOrAWriteFaultExitsWithOneLine) {
    const std::string good = test::Golden_Path("wisc3_journey.qmcase");
    // Well-formed JSON with the right format name, so the version is what gets it refused: 2 is
    // above the 1 that can be read. The temporary stream closes at the end of the statement, so
    // the text is on disk before the program starts.
    std::ofstream(dir + "/v2.qmcase") << "{\"format\": \"quillmark-case\", \"version\": 2}";
    std::ofstream(dir + "/earlier.txt") << "the earlier report";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The first two faults lie in the case file and the last two in the output, and each message
    // names the path at fault.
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
    // --report without --output is a wrong argument, so the code is 2 although the case file is
    // good.
    EXPECT_EQ(Run_With("--report " + good).exit_code, 2);
    // A case file to start with that cannot be read stops before the screen.
    const Run_Result start = Run_With(dir + "/v2.qmcase");
    EXPECT_EQ(start.exit_code, 1);
    // The length is 11 for "quillmark: " and 20 for "/v2.qmcase: version:", 31 in all, plus the
    // directory name. The rest of the message is not compared here.
    EXPECT_EQ(start.err.substr(0, dir.size() + 31), "quillmark: " + dir + "/v2.qmcase: version:");
}

TEST_F(Report_Command, WhatIsNoCaseFileExitsWithOneLineFromTheReportAndAtStart) {
    for (const test::Bad_Case_File& bad : test::Make_Bad_Case_Files(dir)) {
        SCOPED_TRACE(bad.what);
        // One expected line serves both ways in, so the report command and a normal start must
        // describe a bad file in the same words.
        const std::string line = "quillmark: " + bad.path + ": " + bad.problem + "\n";
        const Run_Result report = Run_With("--report " + bad.path + " --output " + dir + "/r.txt");
        EXPECT_EQ(report.exit_code, 1);
        EXPECT_EQ(report.err, line);
        const Run_Result start = Run_With(bad.path);
        EXPECT_EQ(start.exit_code, 1);
        EXPECT_EQ(start.err, line);
    }
    // One check after the loop is enough: the runs share this output name and nothing in the loop
    // removes it, so a report from one of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(dir + "/r.txt"));
}

}  // namespace
}  // namespace qm
