// The real program in a real terminal (tmux): a test of the user's own,
// defined by a file in the user's folder, is in the ACHIEVE menu after the
// built-in and shipped tests; its form takes a score, and the report shown
// by Preview Report has its table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/tmux_harness.h"

namespace qm::test {
namespace {

class E2E_Defined_Tests : public Tmux_Scratch_Test {};

TEST_F(E2E_Defined_Tests, AUsersOwnTestIsTypedAndReported) {
    const std::filesystem::path folder = std::filesystem::path(dir) / "quillmark" / "tests";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "reading-2.toml")
        << "name = \"Reading-2\"\nedition = \"2\"\n"
           "title = \"District Reading Inventory, Second Edition\"\n"
           "kind = \"achievement\"\nages = \"6-0 to 12-11\"\nmetric = \"standard\"\n"
           "[[group]]\nname = \"Reading\"\nscores = [{name = \"Reading Total\", key = "
           "\"total\"}]\n";

    Tmux_Session tmux(80, 25);
    ASSERT_TRUE(tmux.Wait_For("QM>")) << tmux.Screen();
    tmux.Command("XDG_CONFIG_HOME='" + dir + "' \"$QM_BINARY\"; echo \"EXIT=$?\"");
    ASSERT_TRUE(tmux.Wait_For(" >> Quillmark Report Writer <<")) << tmux.Screen();
    tmux.Keys({"Space"});
    ASSERT_TRUE(tmux.Wait_For("Personal Data")) << tmux.Screen();
    tmux.Keys({"Escape"});
    ASSERT_TRUE(
        tmux.Wait_Until([&] { return tmux.Screen().find("Personal Data") == std::string::npos; }));

    // ACHIEVE: the user's test is the list's last row, its hot letter the
    // first of its letters no row above has.
    tmux.Type("A");
    ASSERT_TRUE(tmux.Wait_For("Achievement NP")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("readiNg-2"), std::string::npos) << tmux.Screen();
    tmux.Keys({"End", "Enter"});
    ASSERT_TRUE(tmux.Wait_For(" **** Reading-2 DATA INPUT **** ")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find(" Reading Total:"), std::string::npos) << tmux.Screen();
    tmux.Type("104");
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.Wait_For("Achievement NP")) << tmux.Screen();

    // FILES / Preview Report, and the table found in it.
    tmux.Keys({"Escape"});
    ASSERT_TRUE(
        tmux.Wait_Until([&] { return tmux.Screen().find("Achievement NP") == std::string::npos; }));
    tmux.Type("F");
    ASSERT_TRUE(tmux.Wait_For("Preview Report")) << tmux.Screen();
    tmux.Type("P");
    ASSERT_TRUE(tmux.Wait_For("Psychological Report")) << tmux.Screen();
    tmux.Type("/");
    tmux.Type("Reading Total");
    tmux.Keys({"Enter"});
    EXPECT_TRUE(tmux.Wait_For(" Reading Total ...............  104    61  average"))
        << tmux.Screen();
    // Under the table, the text chart of the test's scores.
    EXPECT_NE(tmux.Screen().find("Reading-2 Reading (mean 100, SD 15)"), std::string::npos)
        << tmux.Screen();
}

}  // namespace
}  // namespace qm::test
