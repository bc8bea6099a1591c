// The one-line inputs of the program's dialogs, each run through its own
// command: the report path, Save Case and Open Case, the RISA informant.

#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>

#include "entry/behaviour_forms.h"
#include "shell/case_commands.h"
#include "shell/write_report.h"
#include "storage/case_file.h"
#include "support/report_files.h"
#include "utility/temp_directory.h"

namespace qm {
namespace {

class One_Line_Inputs : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        here.emplace(dir);
        Apply_Start_Case();  // a case that needs no saving
    }
    void TearDown() override {
        here.reset();
        Report_Files::TearDown();
    }

    // Empties the line, whatever it starts with.
    void Clear_Line() {
        console.Push(keys::Home);
        for (int i = 0; i < 60; ++i) console.Push(keys::Del);
    }

    std::optional<test::Working_Directory> here;
};

// One input: its width, the command that shows it, the keys that finish
// the command after the line is taken, and whether the command took the
// text (as a file's name, as the informant).
struct Input {
    const char* name;
    int width;
    void (*run)();
    std::vector<Key> after;
    bool (*took)(const std::string& text);
};

bool File_Written(const std::string& name) {
    return std::filesystem::is_regular_file(name);
}

const Input Inputs[] = {
    {"ReportPath", 50, Write_Report_Sequence, {Plain_Key('N'), Plain_Key('N')}, File_Written},
    {"SaveCase", 50, Save_Case_Command, {}, File_Written},
    {"OpenCase", 50, Open_Case_Command, {},
     [](const std::string&) { return The_Case().id.first_name == "Opened"; }},
    {"RISAInformant", 20, RISA_Form, {keys::F10},
     [](const std::string& text) { return The_Case().risa.informant == text; }},
};

// Backspace at the end of a full line removes its last character, the one
// the cursor is shown on, never the one before it.
TEST_F(One_Line_Inputs, BackspaceAtTheEndOfAFullLineRemovesTheLastCharacter) {
    for (const Input& input : Inputs) {
        SCOPED_TRACE(input.name);
        const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
        std::string full;
        while (static_cast<int>(full.size()) < input.width) full += alphabet;
        full.resize(static_cast<size_t>(input.width));
        const std::string kept = full.substr(0, full.size() - 1);
        if (input.run == Open_Case_Command) {
            Case_Record stored;
            stored.id.first_name = "Opened";
            Write_Case_File(Path(kept), stored);
        }

        Fresh_Console();
        Clear_Line();
        console.Type(full);
        console.Push(keys::Backspace);
        console.Push(keys::Enter);
        for (Key k : input.after) console.Push(k);
        input.run();
        EXPECT_EQ(console.Pending(), 0u);
        EXPECT_TRUE(console.Tones().empty());
        EXPECT_TRUE(input.took(kept)) << kept;
        std::filesystem::remove(Path(kept));
        The_Case() = Case_Record{};
        Apply_Start_Case();
    }
}

}  // namespace
}  // namespace qm
