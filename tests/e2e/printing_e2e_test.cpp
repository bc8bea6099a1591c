// The real program in a real terminal (tmux) prints a text file, the
// prereferral list and the report (as PDF) to the private scheduler's
// queue, and refuses to print a document as text; then, with the scheduler
// out of reach, a print gives its message and the program goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/tmux_harness.h"
#include "support/file_bytes.h"

namespace qm::test {
namespace {

// Waits until a job holding the text reaches the queue's directory.
std::string Job_Holding(const std::string& jobs, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(jobs)) {
            if (!entry.path().filename().string().starts_with("job-")) continue;
            std::string bytes = Read(entry.path().string());
            if (bytes.find(text) != std::string::npos) return bytes;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// From the main menu with a list open (STUDENT at start-up, UTIL & SUMM
// after a utility): Esc closes it, U opens UTIL & SUMM.
testing::AssertionResult Open_Utilities(Tmux_Session& tmux) {
    if (!tmux.Wait_Until([&] {
            const std::string s = tmux.Screen();
            return s.find("Personal Data") != std::string::npos ||
                   s.find("List All Files") != std::string::npos;
        }))
        return testing::AssertionFailure() << "no menu\n" << tmux.Screen();
    tmux.Keys({"Escape"});
    if (!tmux.Wait_Until([&] {
            const std::string s = tmux.Screen();
            return s.find("Personal Data") == std::string::npos &&
                   s.find("List All Files") == std::string::npos;
        }))
        return testing::AssertionFailure() << "Esc left the list open\n" << tmux.Screen();
    tmux.Type("U");
    if (!tmux.Wait_For("List All Files"))
        return testing::AssertionFailure() << "U opened no UTIL & SUMM list\n" << tmux.Screen();
    return testing::AssertionSuccess();
}

TEST(E2E_Printing, ATextFileAndThePrereferralsReachTheQueue) {
    const char* jobs = std::getenv("QM_PRINT_JOBS");
    const char* server = std::getenv("CUPS_SERVER");
    if (!jobs || !server) GTEST_SKIP() << "needs the private print scheduler: run test.sh";
    std::string why;
    ASSERT_TRUE(Tmux_Session::Available(why)) << why;
    char name[] = "/tmp/qm_e2e_print_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string dir = name;
    const std::string marker =
        "Printed by the end-to-end test " + std::filesystem::path(dir).filename().string();
    std::ofstream(dir + "/note.txt", std::ios::binary) << marker << "\nsecond line\n";
    std::ofstream(dir + "/report.docx", std::ios::binary)
        << std::string("PK\x03\x04\x14\0\0\0", 8) << "[Content_Types].xml";

    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command("cd '" + dir + "' && CUPS_SERVER='" + server +
                 "' LPDEST=quillmark \"$QM_BINARY\"; echo \"EXIT=$?\"");
    ASSERT_TRUE(tmux.Wait_For(" >> Quillmark Report Writer <<")) << tmux.Screen();
    tmux.Keys({"Space"});

    // print a DOS Text File: the browser lists the directory; a typed name.
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Type("D");
    ASSERT_TRUE(tmux.Wait_For("note.txt")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("Select a File with <Enter> or Mouse, Exit with <Esc>"),
              std::string::npos);
    tmux.Type("note.txt");
    ASSERT_TRUE(tmux.Wait_For("Enter filename (or Esc)")) << tmux.Screen();
    tmux.Keys({"Enter"});
    EXPECT_EQ(Job_Holding(jobs, marker), "     " + marker + "\r\n     second line\r\n\f");

    // A document is not a text file: refused with the reason.
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Type("D");
    ASSERT_TRUE(tmux.Wait_For("report.docx")) << tmux.Screen();
    tmux.Type("report.docx");
    ASSERT_TRUE(tmux.Wait_For("Enter filename (or Esc)")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.Wait_For("Not printed")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("ZIP package"), std::string::npos) << tmux.Screen();
    tmux.Keys({"Enter"});


    // prInt Prereferrals, after the printer question.
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Type("I");
    ASSERT_TRUE(tmux.Wait_For("Is Your Printer On & Online ?")) << tmux.Screen();
    tmux.Type("Y");
    const std::string list = Job_Holding(jobs, "Prereferral Checklist.");
    EXPECT_NE(list.find("\r\n        30  "), std::string::npos);
    EXPECT_TRUE(list.ends_with("\f\r\n"));

    // List All Files returns to the menu, whatever is chosen.
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Type("L");
    ASSERT_TRUE(tmux.Wait_For("Files: 2")) << tmux.Screen();
    tmux.Keys({"End", "Enter"});
    ASSERT_TRUE(tmux.Wait_For("List All Files")) << tmux.Screen();

    // FILES / Print Report: the report goes to the queue as PDF.
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Keys({"Escape"});
    ASSERT_TRUE(
        tmux.Wait_Until([&] { return tmux.Screen().find("List All Files") == std::string::npos; }));
    tmux.Type("F");
    ASSERT_TRUE(tmux.Wait_For("pRint Report")) << tmux.Screen();
    tmux.Type("R");
    ASSERT_TRUE(tmux.Wait_For("Is Your Printer On & Online ?")) << tmux.Screen();
    tmux.Type("Y");
    const std::string pdf = Job_Holding(jobs, "%PDF-");
    EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.substr(0, 20);
    ASSERT_TRUE(tmux.Wait_For("Preview Report")) << tmux.Screen();  // the FILES list again

    // Quit; then again with no scheduler: the message, and on to the menu.
    tmux.Keys({"Escape"});
    ASSERT_TRUE(
        tmux.Wait_Until([&] { return tmux.Screen().find("List All Files") == std::string::npos; }));
    tmux.Type("F");
    ASSERT_TRUE(tmux.Wait_For("Quit")) << tmux.Screen();
    tmux.Type("Q");
    ASSERT_TRUE(tmux.Wait_For("Do You Want to Quit")) << tmux.Screen();
    tmux.Type("Y");
    ASSERT_TRUE(tmux.Wait_For("EXIT=0")) << tmux.Screen();

    tmux.Command("clear; CUPS_SERVER='" + dir + "/stopped.sock' \"$QM_BINARY\"; echo \"EXIT=$?\"");
    ASSERT_TRUE(tmux.Wait_For(" >> Quillmark Report Writer <<")) << tmux.Screen();
    tmux.Keys({"Space"});
    ASSERT_TRUE(Open_Utilities(tmux));
    tmux.Type("P");
    ASSERT_TRUE(tmux.Wait_For("Is Your Printer On & Online ?")) << tmux.Screen();
    tmux.Type("Y");
    ASSERT_TRUE(tmux.Wait_For("Not printed")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.Wait_For("List All Files")) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find("EXIT="), std::string::npos);  // still running

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
