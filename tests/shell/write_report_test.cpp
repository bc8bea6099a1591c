#include "shell/write_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "report/compose.h"
#include "support/report_files.h"
#include "terminal/services.h"

namespace qm {
namespace {

using Write_Report = test::Report_Files;
using Names = std::set<std::string>;
using test::Read;
using test::Write;

const char* const Error_Title = " This is a File Writing Error ! ";

std::string Golden(const char* name) {
    return test::Read(std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + name);
}

std::string Composed_Work_File() {
    Memory_Output out;
    Compose_Report(The_Case(), out);
    return out.Bytes();
}

TEST_F(Write_Report, BothFormsOfTheEmptyCaseThenNoOtherReport) {
    struct Case {
        const char* answer;
        const char* golden;
    };
    const Case cases[] = {{"Y", "empty_case.wp"}, {"N", "empty_case.ascii"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        The_Menu_State() = Menu_State{};
        Enter_Path(Path(std::string("r_") + c.answer + ".doc"));
        console.Type(c.answer);  // Convert to Word Processing File?
        console.Type("N");       // Write Another Report?
        Write_Report_Sequence();
        EXPECT_EQ(Read(Path(std::string("r_") + c.answer + ".doc")), Golden(c.golden));
        EXPECT_TRUE(The_Menu_State().quit_request);
    }
    EXPECT_EQ(Files(), (Names{"r_Y.doc", "r_N.doc"}));
    EXPECT_TRUE(Was_Shown(" Convert to Word Processing File?  Y or N "));
    EXPECT_TRUE(Was_Shown(" Write Another Report?  Y or N "));
    EXPECT_EQ(console.Pending(), 0u);
}

TEST_F(Write_Report, YesToAnotherReportClearsTheCaseAndReopensOnPersonalData) {
    The_Case().id.first_name = "Ann";
    The_Case().flags[Flag_WISC_III] = true;
    The_Menu_State().main_pick = 7;
    Enter_Path(Path("r.doc"));
    console.Type("Y");
    console.Type("Y");
    console.Type("N");  // "Save the case first?": no
    Write_Report_Sequence();
    EXPECT_NE(Read(Path("r.doc")).find("Name:              Ann "), std::string::npos);
    EXPECT_EQ(The_Case().id.first_name, "");
    EXPECT_FALSE(The_Case().flags[Flag_WISC_III]);
    EXPECT_EQ(The_Menu_State().main_pick, 1);
    EXPECT_EQ(The_Menu_State().sub_pick, 1);
    EXPECT_FALSE(The_Menu_State().quit_request);
}

// What a written report settles in the case (the pronoun set, flag 39, a
// "0" percentile starred) is stored once it is written, and only then.
TEST_F(Write_Report, AWrittenReportStoresWhatItSettlesInTheCase) {
    const auto settle_in = [](Case_Record& c) {
        c.id.first_name = "Ann";
        c.id.sex = "F";
        c.checklists[0] = true;
        c.flags[Flag_KBIT] = true;
        c.kbit.texts[KBIT_Score::Vocabulary] = "0";
    };
    settle_in(The_Case());
    const Case_Record before = The_Case();

    // A report that cannot be written leaves the case as it was.
    Enter_Path(Path("none/r.doc"));
    console.Push(keys::Enter);         // leaves the error screen
    console.Push(keys::Right_Button);  // leaves the dialog
    Write_Report_Sequence();
    EXPECT_TRUE(Was_Shown(Error_Title));
    EXPECT_TRUE(The_Case() == before);

    Fresh_Console();
    Enter_Path(Path("r.doc"));
    console.Type("N");  // ASCII
    console.Type("N");  // no other report
    console.Type("N");  // Save the case first?
    Write_Report_Sequence();
    ASSERT_EQ(Files(), (Names{"r.doc"}));
    const Case_Record& c = The_Case();
    EXPECT_EQ(c.pronouns, Pronouns_Of(true));
    EXPECT_TRUE(c.flags[Flag_Behaviour_Checklists]);
    EXPECT_EQ(c.kbit.texts[KBIT_Score::Vocabulary], "*");
}

TEST_F(Write_Report, AnEmptyNameWritesNothing) {
    console.Push(keys::Enter);
    Write_Report_Sequence();
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(Was_Shown(" Write Another Report?  Y or N "));
    EXPECT_FALSE(The_Menu_State().quit_request);
}

TEST_F(Write_Report, AccentedNamesReachTheReportInUtf8) {
    The_Case().id.first_name = "Jos\x82";
    The_Case().id.last_name = "Mu\xa4oz";
    Enter_Path(Path("r.doc"));
    console.Type("NN");
    console.Type("N");  // "Save the case first?": no
    Write_Report_Sequence();
    EXPECT_NE(Read(Path("r.doc")).find("Name:              Jos\u00e9 Mu\u00f1oz\r\n"),
              std::string::npos);
}

TEST_F(Write_Report, AnEarlierReportIsReplacedAndKeepsItsPermissions) {
    Write(Path("r.doc"), "earlier report");
    ::chmod(Path("r.doc").c_str(), 0640);
    Enter_Path(Path("r.doc"));
    console.Type("Y");  // overwrite
    console.Type("N");  // ASCII
    console.Type("N");
    Write_Report_Sequence();
    EXPECT_EQ(Read(Path("r.doc")), Golden("empty_case.ascii"));
    struct stat info {};
    ::stat(Path("r.doc").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Files(), (Names{"r.doc"}));
}

TEST_F(Write_Report, AFileOfTheWorkFilesNameIsLeftUntouched) {
    Write(Path("r.TMP"), "someone's file");
    Enter_Path(Path("r.doc"));
    console.Type("NN");
    Write_Report_Sequence();
    EXPECT_EQ(Read(Path("r.TMP")), "someone's file");
    EXPECT_EQ(Read(Path("r.doc")), Golden("empty_case.ascii"));
    EXPECT_EQ(Files(), (Names{"r.doc", "r.TMP"}));
}

TEST_F(Write_Report, AReportNamedLikeAWorkFile) {
    Enter_Path(Path("X.TMP"));
    console.Type("NN");
    Write_Report_Sequence();
    EXPECT_EQ(Read(Path("X.TMP")), Golden("empty_case.ascii"));
    EXPECT_EQ(Files(), (Names{"X.TMP"}));
}

TEST_F(Write_Report, ALeadingTildeWritesIntoTheHomeDirectory) {
    const char* saved = std::getenv("HOME");
    const std::string old = saved ? saved : "";
    ::setenv("HOME", dir.c_str(), 1);
    Enter_Path("~/r.doc");
    console.Type("NN");
    Write_Report_Sequence();
    if (saved)
        ::setenv("HOME", old.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(Read(Path("r.doc")), Golden("empty_case.ascii"));
}

TEST_F(Write_Report, TheWorkFileIsPrivateAndGoesWhenTheProgramEnds) {
    Enter_Path(Path("r.doc"));  // then the program ends at the form question
    EXPECT_THROW(Write_Report_Sequence(), Script_Exhausted);
    ASSERT_EQ(Files(), (Names{"r.TMP"}));
    struct stat info {};
    ::stat(Path("r.TMP").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Read(Path("r.TMP")), Composed_Work_File());
    Run_Exit_Cleanups();
    EXPECT_TRUE(Files().empty());
}

// The file could not be made: the error screen with the reason, the dialog
// again (left here with an empty name), nothing on disk, the case as it was.
TEST_F(Write_Report, AReportThatCannotBeCreatedReturnsToTheDialog) {
    Write(Path("plain"), "a regular file");
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a path under a regular file", Path("plain/r.doc"), "Not a directory"},
        {"a directory that does not exist", Path("none/r.doc"), "No such file or directory"},
        {"a directory as the report", dir, "Is a directory"},
        {"a name ending in a slash", Path("none/"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh_Console();
        The_Case().id.first_name = "Ann";
        Enter_Path(c.path);
        if (c.path == dir) console.Type("Y");  // it exists: overwrite?
        console.Push(keys::Enter);             // leaves the error screen
        console.Push(keys::Right_Button);      // leaves the dialog, which shows the path again
        Write_Report_Sequence();
        const Screen_Model* error = console.Find_Recorded(Error_Title);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->Text(15).find(" Check To See If The Directory Exists. "),
                  std::string::npos);
        EXPECT_NE(error->Text(17).find(c.reason), std::string::npos);
        EXPECT_EQ(console.Pending(), 0u);
        EXPECT_EQ(Files(), (Names{"plain"}));
        EXPECT_EQ(The_Case().id.first_name, "Ann");
        EXPECT_FALSE(The_Menu_State().quit_request);
    }
}

TEST_F(Write_Report, AReadOnlyDirectory) {
    ::chmod(dir.c_str(), 0500);
    const int probe = ::open(Path("probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (probe >= 0) {
        ::close(probe);
        ::unlink(Path("probe").c_str());
        GTEST_SKIP() << "this user may write into read-only directories";
    }
    Enter_Path(Path("r.doc"));
    console.Push(keys::Enter);
    console.Push(keys::Right_Button);
    Write_Report_Sequence();
    const Screen_Model* error = console.Find_Recorded(Error_Title);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->Text(17).find("Permission denied"), std::string::npos);
    EXPECT_TRUE(Files().empty());
}

// A disk that fills after a number of bytes: a short write, then ENOSPC.
// After the failure the disk has room again, as when the user has freed it.
size_t g_room = 0;
ssize_t Filling_Write(int fd, const void* data, size_t size) {
    if (g_room == 0) {
        g_room = SIZE_MAX;
        errno = ENOSPC;
        return -1;
    }
    const size_t n = std::min(size, g_room);
    g_room -= n;
    return ::write(fd, data, n);
}

TEST_F(Write_Report, ADiskFullDuringCompositionReturnsToTheDialog) {
    The_Case().id.first_name = "Ann";
    Set_File_Write_Function(Filling_Write);
    g_room = 100;
    Enter_Path(Path("r.doc"));
    console.Push(keys::Enter);         // leaves the error screen
    console.Push(keys::Right_Button);  // leaves the dialog, which shows the path again
    Write_Report_Sequence();
    const Screen_Model* error = console.Find_Recorded(Error_Title);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->Text(17).find(Error_Reason(ENOSPC)), std::string::npos);
    EXPECT_FALSE(Was_Shown(" Convert to Word Processing File?  Y or N "));
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(The_Case().id.first_name, "Ann");
    EXPECT_FALSE(The_Menu_State().quit_request);
}

TEST_F(Write_Report, ADiskFullDuringConversionLeavesTheEarlierReport) {
    for (const char* form : {"Y", "N"}) {
        SCOPED_TRACE(form);
        Fresh_Console();
        Write(Path("r.doc"), "earlier report");
        The_Case().id.first_name = "Ann";
        Set_File_Write_Function(Filling_Write);
        g_room = Composed_Work_File().size() + 50;  // the work file fits, the report not
        Enter_Path(Path("r.doc"));
        console.Type("Y");  // overwrite
        console.Type(form);
        console.Push(keys::Enter);         // leaves the error screen
        console.Push(keys::Right_Button);  // leaves the dialog, which shows the path again
        Write_Report_Sequence();
        const Screen_Model* error = console.Find_Recorded(Error_Title);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->Text(17).find(Error_Reason(ENOSPC)), std::string::npos);
        EXPECT_EQ(Read(Path("r.doc")), "earlier report");
        EXPECT_EQ(Files(), (Names{"r.doc"}));
        EXPECT_EQ(The_Case().id.first_name, "Ann");
        EXPECT_FALSE(The_Menu_State().quit_request);
    }
}

// After a write error the dialog shows the path that failed, ready to
// correct: here its directory is mended by typing over the line's end.
TEST_F(Write_Report, AfterAnErrorTheDialogShowsThePathThatFailed) {
    std::filesystem::create_directory(Path("good"));
    const std::string typed = Path("bad/r.doc");
    Enter_Path(typed);
    console.Push(keys::Enter);                                  // leaves the error screen
    for (int i = 0; i < 9; ++i) console.Push(keys::Backspace);  // removes "bad/r.doc"
    Enter_Path("good/r.doc");
    console.Type("N");  // ASCII
    console.Type("N");  // no other report
    Write_Report_Sequence();
    const Screen_Model* error = console.Find_Recorded(Error_Title);
    ASSERT_NE(error, nullptr);
    // The first dialog after the error screen holds the typed path.
    const auto& screens = console.Recorded();
    auto after = std::find_if(screens.begin(), screens.end(),
                              [&](const Screen_Model& s) { return &s == error; });
    ASSERT_NE(after, screens.end());
    ++after;
    ASSERT_NE(after, screens.end());
    EXPECT_NE(after->Text(14).find(typed.substr(0, 30)), std::string::npos) << after->Text(14);
    EXPECT_EQ(Read(Path("good/r.doc")), Golden("empty_case.ascii"));
}

TEST_F(Write_Report, AfterAFailureTheReportCanBeWrittenAgain) {
    Set_File_Write_Function(Filling_Write);
    g_room = 10;
    Enter_Path(Path("r.doc"));
    console.Push(keys::Enter);  // leaves the error screen; the disk has room now
    console.Push(keys::Enter);  // the path that failed is on the line again
    console.Type("N");          // ASCII
    console.Type("N");          // no other report
    Write_Report_Sequence();
    EXPECT_TRUE(Was_Shown(Error_Title));
    EXPECT_EQ(Read(Path("r.doc")), Golden("empty_case.ascii"));
    EXPECT_EQ(Files(), (Names{"r.doc"}));
    EXPECT_TRUE(The_Menu_State().quit_request);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A case with entry warnings: the panel lists them before anything is
// asked; Esc goes back to the menu with nothing written, Enter goes on to
// the dialog and the report.
TEST_F(Write_Report, TheEntryWarningsPanelGoesOnWithEnterAndBackWithEsc) {
    The_Case().wisc3.iq[Wechsler_IQ::Full_Scale] = 95;
    The_Case().flags[Flag_WISC_III] = true;
    const char* const warning = "WISC-III Full Scale IQ is entered without its subtests";

    console.Push(keys::Esc);
    Write_Report_Sequence();
    EXPECT_TRUE(Was_Shown(warning));
    EXPECT_TRUE(Was_Shown(" <Enter> Write the report   <Esc> Go back "));
    EXPECT_FALSE(Was_Shown(" Convert to Word Processing File?  Y or N "));
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(The_Menu_State().quit_request);
    EXPECT_EQ(console.Pending(), 0u);

    Fresh_Console();
    console.Push(keys::Enter);
    Enter_Path(Path("r.txt"));
    console.Type("N");  // ASCII
    console.Type("N");  // no other report
    console.Type("N");  // Save the case first?
    Write_Report_Sequence();
    EXPECT_TRUE(Was_Shown(warning));
    EXPECT_EQ(Files(), (Names{"r.txt"}));
    EXPECT_EQ(console.Pending(), 0u);
}

}  // namespace
}  // namespace qm
