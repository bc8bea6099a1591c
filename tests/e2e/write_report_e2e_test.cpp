// The real program in a real terminal (tmux): FILES / Write Report into a
// temporary directory in both forms, "Write Another Report?" answered Y and
// then N, which ends the program.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/tmux_harness.h"
#include "support/file_bytes.h"

namespace qm::test {
namespace {

constexpr const char* Run_Binary = "\"$QM_BINARY\"; echo \"EXIT=$?\"";
constexpr const char* Path_Prompt = " PATH FILE NAME => ";
constexpr const char* Form_Question = " Convert to Word Processing File?  Y or N ";
constexpr const char* Another_Question = " Write Another Report?  Y or N ";

std::string Golden(const char* name) {
    return Read(std::string(QM_SOURCE_DIR) + "/tests/report/golden/" + name);
}

// From the main menu with the STUDENT list open: Esc closes the list, F
// opens FILES and W runs Write Report.
testing::AssertionResult Open_Write_Report(Tmux_Session& tmux) {
    if (auto opened = Open_Files_List(tmux); !opened) return opened;
    tmux.Type("W");
    if (!tmux.Wait_For(Path_Prompt))
        return testing::AssertionFailure() << "no destination dialog\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

// Types the report's path, answers the form question, waits for the
// closing question.
testing::AssertionResult Write_To(Tmux_Session& tmux, const std::string& path, const char* form) {
    tmux.Type(path);
    tmux.Keys({"Enter"});
    if (!tmux.Wait_For(Form_Question))
        return testing::AssertionFailure() << "no form question\n" << tmux.Screen();
    tmux.Type(form);
    if (!tmux.Wait_For(Another_Question))
        return testing::AssertionFailure() << "no closing question\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

class E2E_Write_Report : public Tmux_Scratch_Test {};

TEST_F(E2E_Write_Report, BothFormsThenNoOtherReportEndsTheProgram) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command(Run_Binary);
    ASSERT_TRUE(tmux.Wait_For(" >> Quillmark Report Writer <<")) << tmux.Screen();
    tmux.Keys({"Space"});  // ends the title pause

    ASSERT_TRUE(Open_Write_Report(tmux));
    ASSERT_TRUE(Write_To(tmux, dir + "/Report.Doc", "Y"));
    EXPECT_EQ(Read(dir + "/Report.Doc"), Golden("empty_case.wp"));
    tmux.Type("Y");  // another report: the menu opens on STUDENT / Personal Data

    ASSERT_TRUE(Open_Write_Report(tmux));
    ASSERT_TRUE(Write_To(tmux, dir + "/report.txt", "N"));
    EXPECT_EQ(Read(dir + "/report.txt"), Golden("empty_case.ascii"));
    tmux.Type("N");  // ends the program at once, without the quit question
    ASSERT_TRUE(tmux.Wait_For("EXIT=0")) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("Do You Want to Quit"), std::string::npos);

    // The work files are gone; the names keep their letters.
    EXPECT_EQ(Files(), (std::set<std::string>{"Report.Doc", "report.txt"}));
}

}  // namespace
}  // namespace qm::test
