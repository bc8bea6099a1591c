// Automatic recovery in the real program: a case typed, the program killed
// or hung up, and the case offered again at the next start; a program that
// still runs keeps its autosave to itself.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

constexpr const char* Run_Binary = "\"$QM_BINARY\"; echo \"EXIT=$?\"";
constexpr const char* Title = " >> Quillmark Report Writer <<";
constexpr const char* Recover_Question = " The unsaved case of Ann Smith (";

// The program's process: the one child of the pane's shell.
pid_t Program_Pid(const Tmux_Session& tmux) {
    const std::string shell = tmux.Format("#{pane_pid}");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    pid_t pid = 0;
    children >> pid;
    return pid;
}

// The autosave files in the state directory.
int Autosaves(const std::string& state_home) {
    int n = 0;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(state_home + "/quillmark", ignored))
        if (e.path().extension() == ".qmcase") ++n;
    return n;
}

// The text of the autosave files in the state directory.
std::string Autosave_Text(const std::string& state_home) {
    std::string text;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(state_home + "/quillmark", ignored)) {
        if (e.path().extension() != ".qmcase") continue;
        std::ifstream in(e.path());
        text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
}

// After a program has died: the terminal made usable and the program
// started again, as far as the recovery question, which is answered Y.
testing::AssertionResult Restart_And_Recover(Tmux_Session& tmux, const std::string& question) {
    // A killed program leaves the terminal raw: Ctrl-J ends the line.
    tmux.Type("stty sane; clear");
    tmux.Keys({"C-j"});
    tmux.Command(Run_Binary);
    if (!tmux.Wait_For(Title)) return testing::AssertionFailure() << "no title\n" << tmux.Screen();
    tmux.Keys({"Space"});
    if (!tmux.Wait_For(question))
        return testing::AssertionFailure() << "no question\n" << tmux.Screen();
    tmux.Type("Y");
    if (!tmux.Wait_For("Personal Data"))
        return testing::AssertionFailure() << "no menu\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

// Starts the program and leaves it on the main menu, past the title and
// any recovery question.
testing::AssertionResult Start(Tmux_Session& tmux) {
    tmux.Command(Run_Binary);
    if (!tmux.Wait_For(Title)) return testing::AssertionFailure() << "no title\n" << tmux.Screen();
    tmux.Keys({"Space"});
    return testing::AssertionSuccess();
}

// STUDENT / Personal Data: first name, last name and sex, then F10.
testing::AssertionResult Type_Part_Of_A_Case(Tmux_Session& tmux) {
    if (!tmux.Wait_For("Personal Data"))
        return testing::AssertionFailure() << "no STUDENT list\n" << tmux.Screen();
    tmux.Keys({"Enter"});
    if (!tmux.Wait_For(" First Name:"))
        return testing::AssertionFailure() << "no student form\n" << tmux.Screen();
    tmux.Type("ann");
    tmux.Keys({"Enter"});
    tmux.Type("smith");
    tmux.Keys({"Enter"});
    tmux.Type("f");
    tmux.Keys({"F10"});
    if (!tmux.Wait_Until([&] { return Autosaves(tmux.State_Home()) == 1; }))
        return testing::AssertionFailure() << "no autosave written\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

class E2E_Recovery : public Tmux_Test {};

TEST_F(E2E_Recovery, AKilledOrHungUpProgramsCaseIsOfferedAndComesBack) {
    struct Way {
        int signal;
        const char* exit;
    };
    for (const Way way : {Way{SIGKILL, "EXIT=137"}, Way{SIGHUP, "EXIT=129"}}) {
        SCOPED_TRACE(way.signal);
        Tmux_Session tmux(80, 25);
        ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
        ASSERT_TRUE(Start(tmux));
        ASSERT_TRUE(Type_Part_Of_A_Case(tmux));
        const pid_t pid = Program_Pid(tmux);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, way.signal), 0);
        ASSERT_TRUE(tmux.Wait_For(way.exit)) << tmux.Screen();
        // A killed program leaves the terminal raw: Ctrl-J ends the line.
        tmux.Type("stty sane; clear");
        tmux.Keys({"C-j"});

        ASSERT_TRUE(Start(tmux));
        ASSERT_TRUE(tmux.Wait_For(Recover_Question)) << tmux.Screen();
        tmux.Type("Y");
        // The case is back: the student form shows it.
        ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
        tmux.Keys({"Enter"});
        ASSERT_TRUE(tmux.Wait_For(" First Name:")) << tmux.Screen();
        EXPECT_TRUE(tmux.Wait_For("Smith")) << tmux.Screen();
        EXPECT_NE(tmux.Screen().find("Ann"), std::string::npos) << tmux.Screen();
        // The orphan is gone; the recovered case is this program's autosave.
        EXPECT_EQ(Autosaves(tmux.State_Home()), 1);
    }
}

TEST_F(E2E_Recovery, ARunningProgramsAutosaveIsNotOfferedAndGoesAtANormalQuit) {
    Tmux_Session first(80, 25);
    ASSERT_TRUE(first.Wait_For("QM>")) << first.Screen();
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(Type_Part_Of_A_Case(first));

    Tmux_Session second(80, 25, first.State_Home());
    ASSERT_TRUE(second.Wait_For("QM>")) << second.Screen();
    ASSERT_TRUE(Start(second));
    ASSERT_TRUE(second.Wait_For("Personal Data")) << second.Screen();
    EXPECT_EQ(second.Screen().find("Recover"), std::string::npos) << second.Screen();
    EXPECT_EQ(Autosaves(first.State_Home()), 1);

    // A normal quit takes the first program's autosave with it.
    ASSERT_TRUE(Open_Files_List(first));
    first.Type("Q");
    ASSERT_TRUE(first.Wait_For(" Do You Want to Quit The Program ?")) << first.Screen();
    first.Type("Y");
    ASSERT_TRUE(first.Wait_For(" Save the case first?")) << first.Screen();
    first.Type("N");
    ASSERT_TRUE(first.Wait_For("EXIT=0")) << first.Screen();
    EXPECT_EQ(Autosaves(first.State_Home()), 0);
}

// Typing inside a screen is kept while the screen is open: after input
// has rested, and on a hang-up.
TEST_F(E2E_Recovery, NotepadTextTypedThenIdleSurvivesAKill) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    ASSERT_TRUE(Start(tmux));
    ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
    tmux.Type("O");  // Observations of Behavior NP
    ASSERT_TRUE(tmux.Wait_For(" * Observations of Behavior Notepad * ")) << tmux.Screen();
    tmux.Type("Calm and attentive all morning");
    tmux.Keys({"Enter"});
    tmux.Type("Asked for a break once");
    ASSERT_TRUE(tmux.Wait_For("Asked for a break once")) << tmux.Screen();
    // The notepad is still open when input has rested: the autosave has it.
    ASSERT_TRUE(tmux.Wait_Until(
        [&] {
            return Autosave_Text(tmux.State_Home()).find("Asked for a break once") !=
                   std::string::npos;
        },
        std::chrono::seconds(6)))
        << Autosave_Text(tmux.State_Home());
    const pid_t pid = Program_Pid(tmux);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_TRUE(tmux.Wait_For("EXIT=137")) << tmux.Screen();

    ASSERT_TRUE(Restart_And_Recover(tmux, " The unsaved case of a student without a name ("));
    tmux.Type("O");
    ASSERT_TRUE(tmux.Wait_For(" * Observations of Behavior Notepad * ")) << tmux.Screen();
    EXPECT_TRUE(tmux.Wait_For("Calm and attentive all morning")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("Asked for a break once"), std::string::npos) << tmux.Screen();
}

TEST_F(E2E_Recovery, AHangUpInTheMiddleOfAFormKeepsTheFieldBeingTyped) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    ASSERT_TRUE(Start(tmux));
    ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.Wait_For(" First Name:")) << tmux.Screen();
    tmux.Type("ann");
    tmux.Keys({"Enter"});
    tmux.Type("smithson");  // still in the field when the line drops
    ASSERT_TRUE(tmux.Wait_For("Smithson")) << tmux.Screen();
    EXPECT_EQ(Autosaves(tmux.State_Home()), 0) << "written before the hang-up";
    const pid_t pid = Program_Pid(tmux);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_TRUE(tmux.Wait_For("EXIT=129")) << tmux.Screen();
    EXPECT_EQ(Autosaves(tmux.State_Home()), 1);

    ASSERT_TRUE(Restart_And_Recover(tmux, " The unsaved case of Ann Smithson ("));
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.Wait_For(" First Name:")) << tmux.Screen();
    // The form shows names proper-cased, as when they were typed.
    EXPECT_TRUE(tmux.Wait_For("Smithson")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("Ann"), std::string::npos) << tmux.Screen();
}

}  // namespace
}  // namespace qm::test
