// The real program in a real terminal (tmux): a paragraph typed and a line
// pasted into the observations notepad reach the written report, in both
// forms.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_harness.h"
#include "support/file_bytes.h"

namespace qm::test {
namespace {

// Drives one program session through two passes, one for each answer to the word-processing
// question. Each pass types and pastes the same notes, writes the report to the scratch folder,
// and looks for the expected bytes in the file. Discarding the case at the end of a pass brings
// back the STUDENT list, where the next pass begins.
constexpr const char* Run_Binary = "\"$QM_BINARY\"; echo \"EXIT=$?\"";
constexpr const char* Notepad_Title = " * Observations of Behavior Notepad * ";

class E2E_Notepad : public Tmux_Scratch_Test {};

TEST_F(E2E_Notepad, ATypedParagraphAndAPastedLineReachTheReportInBothForms) {
    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command(Run_Binary);
    ASSERT_TRUE(tmux.Wait_For(" >> Quillmark Report Writer <<")) << tmux.Screen();
    tmux.Keys({"Space"});

    struct Form {
        const char* name;
        const char* answer;
        // Matched as a substring of the raw file, so the space before each \r\n counts.
        std::string expected;
    };
    // With Y, the wrapped line and the Enter after "café" both become spaces, giving one long
    // line; with N, both stay as line ends, so the text takes three lines.
    const Form forms[] = {
        {"obs.doc", "Y",
         "The student arrived on time and settled quickly into the testing room, chatting "
         "about her favourite caf\u00e9 Second paragraph, pasted. \r\n"},
        {"obs.txt", "N",
         "The student arrived on time and settled quickly into the testing \r\n"
         "room, chatting about her favourite caf\u00e9 \r\n"
         "Second paragraph, pasted. \r\n"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // STUDENT / Observations of Behavior NP, from the list start-up opens.
        ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
        tmux.Type("O");
        ASSERT_TRUE(tmux.Wait_For(Notepad_Title)) << tmux.Screen();
        tmux.Type(
            "The student arrived on time and settled quickly into the testing room, chatting "
            "about her favourite caf\u00e9");
        tmux.Keys({"Enter"});
        tmux.Paste("Second paragraph, pasted.\n");
        ASSERT_TRUE(tmux.Wait_For("Second paragraph, pasted.")) << tmux.Screen();
        EXPECT_NE(tmux.Screen().find(Notepad_Title), std::string::npos);  // the paste ended nothing
        // The row starts at "room," because the notepad wraps after "testing", the same break the
        // N form expects.
        EXPECT_NE(tmux.Screen().find("room, chatting about her favourite caf\u00e9"),
                  std::string::npos);
        tmux.Keys({"F10"});
        // The title must be gone before the next keys, or they could land in the notepad as text.
        ASSERT_TRUE(tmux.Wait_Until([&] {
            return tmux.Screen().find(Notepad_Title) == std::string::npos;
        })) << tmux.Screen();

        ASSERT_TRUE(Open_Files_List(tmux));
        tmux.Type("W");
        ASSERT_TRUE(tmux.Wait_For(" PATH FILE NAME => ")) << tmux.Screen();
        tmux.Type(dir + "/" + form.name);
        tmux.Keys({"Enter"});
        ASSERT_TRUE(tmux.Wait_For(" Convert to Word Processing File?  Y or N ")) << tmux.Screen();
        tmux.Type(form.answer);
        ASSERT_TRUE(tmux.Wait_For(" Write Another Report?  Y or N ")) << tmux.Screen();
        // Read only once the next question shows, since the file may be incomplete before then.
        const std::string report = Read(dir + "/" + form.name);
        EXPECT_NE(report.find("OBSERVATIONS OF BEHAVIOR:"), std::string::npos);
        EXPECT_NE(report.find(form.expected), std::string::npos) << report;
        tmux.Type("Y");  // a new case for the other form
        ASSERT_TRUE(tmux.Wait_For(" Save the case first?")) << tmux.Screen();
        tmux.Type("N");
    }
}

}  // namespace
}  // namespace qm::test
