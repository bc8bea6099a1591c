// The previous evaluation through case files: kept in the case file,
// compared by --report --previous in every form, refused for another
// student; and FILES / Previous Evaluation on the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case/case_record.h"
#include "output/report_documents.h"
#include "shell/case_commands.h"
#include "storage/case_file.h"
#include "support/document_package.h"
#include "support/file_bytes.h"
#include "support/report_files.h"
#include "support/run_command.h"
#include "support/two_evaluations.h"

namespace qm {
namespace {

using Previous_Evaluation_Files = test::Report_Files;

// The text reports are searched for this string and the documents must have a heading block equal
// to it. The run without --previous must not contain it. New wording in the report has to be
// repeated here.
constexpr const char* Heading = "Comparison With the Previous Evaluation";

// err is filled from the out member of Command_Result, because Run_With sends standard error down
// the captured stream.
struct Run_Result {
    int exit_code;
    std::string err;
};
Run_Result Run_With(const std::string& arguments) {
    // The order of the redirections matters: standard error first takes over the captured output,
    // then standard output alone goes to /dev/null. The other way round both would be discarded
    // and err would stay empty. Standard input is at its end from the start.
    const test::Command_Result r = test::Run_Command(std::string(QM_BINARY) + " " + arguments +
                                                     " 2>&1 >/dev/null </dev/null");
    return {r.exit_code, r.out};
}

// The later case is given just the path of the earlier one. Reading it back must follow that path
// and fill in the record, so the earlier file has to be written first.
TEST_F(Previous_Evaluation_Files, TheChoiceIsKeptInTheCaseFileAndReadWithIt) {
    Write_Case_File(Path("ann_1991.qmcase"), test::Earlier());
    Case_Record later = test::Later();
    later.previous.file = Path("ann_1991.qmcase");
    Write_Case_File(Path("ann_1994.qmcase"), later);
    EXPECT_NE(test::Read(Path("ann_1994.qmcase")).find("\"previous_evaluation\""),
              std::string::npos);

    Case_Record read;
    std::string message;
    ASSERT_TRUE(Read_Case_File(Path("ann_1994.qmcase"), read, message)) << message;
    EXPECT_EQ(read.previous.file, Path("ann_1994.qmcase").replace(
                                      Path("ann_1994.qmcase").find("1994"), 4, "1991"));
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(read.previous.record, nullptr);
    EXPECT_EQ(*read.previous.record, test::Earlier());
    EXPECT_EQ(read.previous.problem, "");

    // A case file without the member reads as before: no comparison.
    ASSERT_TRUE(Read_Case_File(Path("ann_1991.qmcase"), read, message)) << message;
    // The same object is read into twice, so it still held the 1991 record from the first read.
    // These checks also show that reading a file clears a previous evaluation left in the target.
    EXPECT_EQ(read.previous.file, "");
    EXPECT_EQ(read.previous.record, nullptr);
}

// Each case changes one of the three identifying fields and leaves the other two alone, so a
// single mismatch must be enough for a refusal.
TEST_F(Previous_Evaluation_Files, AnotherStudentsFileIsNotReadAsThePreviousEvaluation) {
    struct Case {
        const char* what;
        void (*change)(Case_Record&);
    };
    // The names are near misses, Anna for Ann and Smyth for Smith: a similar spelling is not
    // accepted.
    const Case cases[] = {
        {"first name", [](Case_Record& c) { c.id.first_name = "Anna"; }},
        {"last name", [](Case_Record& c) { c.id.last_name = "Smyth"; }},
        {"birth date", [](Case_Record& c) { c.id.birth_date = c.id.birth_date + 1; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Case_Record other = test::Earlier();
        k.change(other);
        Write_Case_File(Path("other.qmcase"), other);
        Case_Record later = test::Later();
        later.previous.file = Path("other.qmcase");
        // A refusal shows in three places that have to agree: the call returns false, the record
        // stays null and the reason stands in problem.
        EXPECT_FALSE(Load_Previous_Evaluation(later));
        EXPECT_EQ(later.previous.record, nullptr);
        EXPECT_NE(later.previous.problem.find(
                      "first name, last name and birth date must match"),
                  std::string::npos)
            << later.previous.problem;
    }
}

TEST_F(Previous_Evaluation_Files, ReportWithThePreviousEvaluationInEveryForm) {
    Write_Case_File(Path("ann_1991.qmcase"), test::Earlier());
    // This file names no previous evaluation, so the comparison can come only from --previous. The
    // last run of this test, which expects no such section, depends on that.
    Write_Case_File(Path("ann_1994.qmcase"), test::Later());
    // The paths are in single quotes for the shell. The string ends after --output so that each
    // run can add its own file name.
    const std::string common = "--report '" + Path("ann_1994.qmcase") + "' --previous '" +
                               Path("ann_1991.qmcase") + "' --output ";
    for (const char* name : {"r.txt", "r.doc"}) {
        SCOPED_TRACE(name);
        const Run_Result r = Run_With(common + "'" + Path(name) + "'" +
                                      (std::string(name) == "r.doc" ? " --word-processor" : ""));
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const std::string report = test::Read(Path(name));
        const size_t heading = report.find(Heading);
        // Fatal because heading is used as an offset below: substr throws when it is given npos.
        ASSERT_NE(heading, std::string::npos);
        // After the results of testing, before the summary.
        EXPECT_LT(report.find("RESULTS OF TESTING"), heading);
        EXPECT_GT(report.find("SUMMARY & RECOMMENDATIONS"), heading);
        // Each score is followed by its range, and the last column is the second score less the
        // first: 86 - 98 = -12, so a fall is negative.
        EXPECT_NE(report.find("  Verbal IQ              98  average              86  below "
                              "average         -12"),
                  std::string::npos);
        EXPECT_NE(report.find("moved from the average range to the well"), std::string::npos);
        // Differences only: no claim of significance.
        const std::string section =
            report.substr(heading, report.find("SUMMARY & RECOMMENDATIONS") - heading);
        // The stem matches both "significant" and "significance". Only the part from the heading
        // to the summary is searched, so the word may still be used elsewhere in the report.
        EXPECT_EQ(section.find("significan"), std::string::npos);
    }
    // No format option is passed here: the file name alone selects the document. The format in the
    // pair only tells the reader how to open the result.
    for (const auto& [name, format] : {std::pair{"r.docx", Document_Format::Docx},
                                       std::pair{"r.odt", Document_Format::Odt}}) {
        SCOPED_TRACE(name);
        const Run_Result r = Run_With(common + "'" + Path(name) + "'");
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const test::Read_Document doc =
            test::Read_Document_Package(test::Read(Path(name)), format);
        ASSERT_TRUE(doc.valid);
        // Both flags are gathered over all the blocks, so the test asks that the heading and the
        // row exist, not where they stand.
        bool heading = false, row = false;
        for (const test::Read_Block& b : doc.blocks) {
            heading = heading || (b.kind == test::Read_Block::Kind::Heading && b.text == Heading);
            // The size is tested before cells 0 to 2 are read, so shorter rows of other tables are
            // passed over.
            for (const auto& cells : b.rows)
                row = row || (cells.size() > 2 && cells[0] == "Full Scale IQ" &&
                              cells[1] == "104" && cells[2] == "average");
        }
        EXPECT_TRUE(heading);
        EXPECT_TRUE(row);
    }
    // Without --previous the report has no such section.
    const Run_Result plain =
        Run_With("--report '" + Path("ann_1994.qmcase") + "' --output '" + Path("p.txt") + "'");
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_EQ(test::Read(Path("p.txt")).find(Heading), std::string::npos);
}

TEST_F(Previous_Evaluation_Files, ReportRefusesAnotherStudentsFileWithTheReason) {
    Case_Record other = test::Earlier();
    other.id.first_name = "Bob";
    Write_Case_File(Path("bob.qmcase"), other);
    Write_Case_File(Path("ann_1994.qmcase"), test::Later());
    const Run_Result r = Run_With("--report '" + Path("ann_1994.qmcase") + "' --previous '" +
                                  Path("bob.qmcase") + "' --output '" + Path("r.txt") + "'");
    EXPECT_EQ(r.exit_code, 1);
    // Both students have the same last name and birth date, so the first name alone causes this
    // refusal. The message names the file, then both identities, then the rule.
    EXPECT_EQ(r.err, "quillmark: previous evaluation " + Path("bob.qmcase") +
                         ": is the case of Bob Smith (born 1984-03-15), not of Ann Smith (born "
                         "1984-03-15): first name, last name and birth date must match\n");
    // The refusal must leave no output file, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(Path("r.txt")));
}

// FILES / Previous Evaluation: another student's file is refused with the
// reason and the dialog asks again (Esc leaves it); the student's own file
// is taken.
TEST_F(Previous_Evaluation_Files, TheDialogRefusesAnotherStudentAndTakesTheStudentsOwn) {
    Case_Record other = test::Earlier();
    other.id.last_name = "Jones";
    Write_Case_File(Path("jones.qmcase"), other);
    Write_Case_File(Path("ann_1991.qmcase"), test::Earlier());
    The_Case() = test::Later();
    console.Record_Screens(true);
    // The keys are queued before the command runs, and it takes them in this order. Pending() of 0
    // afterwards shows that none was left over.
    Enter_Path(Path("jones.qmcase"));
    console.Push(keys::Space);  // the refusal
    console.Push(keys::Esc);    // the dialog again: leave it
    Previous_Evaluation_Command();
    EXPECT_TRUE(Was_Shown(" This Case File Is Of Another Student ! "));
    EXPECT_TRUE(Was_Shown("not of Ann Smith"));
    // Leaving the dialog after a refusal must not keep the refused path in the case.
    EXPECT_EQ(The_Case().previous.file, "");
    EXPECT_EQ(console.Pending(), 0u);

    Enter_Path(Path("ann_1991.qmcase"));
    Previous_Evaluation_Command();
    ASSERT_NE(The_Case().previous.record, nullptr);
    EXPECT_EQ(*The_Case().previous.record, test::Earlier());
    // Only the file name is compared, so the test does not fix how the directory part is stored.
    EXPECT_EQ(std::filesystem::path(The_Case().previous.file).filename(), "ann_1991.qmcase");
    EXPECT_EQ(console.Pending(), 0u);
}

}  // namespace
}  // namespace qm
