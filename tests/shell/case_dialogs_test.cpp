// The keys of the Save Case and Open Case dialogs: Esc and the right
// button leave, the keys line says what the dialog does, a success is
// told on the main screen, and Open Case offers the directory browser.

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "shell/case_commands.h"
#include "shell/main_loop.h"
#include "storage/case_file.h"
#include "support/report_files.h"
#include "utility/temp_directory.h"

namespace qm {
namespace {

class Case_Dialogs : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        here.emplace(dir);
        The_Case().id.first_name = "Ann";
        The_Case().id.last_name = "Smith";
        Apply_Start_Case();
    }
    void TearDown() override {
        here.reset();
        Report_Files::TearDown();
    }
    void Store_Case(const std::string& name, const std::string& first_name) {
        Case_Record c;
        c.id.first_name = first_name;
        Write_Case_File(Path(name), c);
    }
    std::optional<test::Working_Directory> here;
};

constexpr Key Browse_Key = Extended_Key(188);  // F2

// Esc and the right button leave either dialog with a name typed: nothing
// is written, nothing is opened.
TEST_F(Case_Dialogs, EscAndTheRightButtonLeave) {
    Store_Case("other.qmcase", "Other");
    struct Dialog {
        const char* name;
        void (*run)();
    };
    for (const Dialog& d : {Dialog{"Save", Save_Case_Command}, Dialog{"Open", Open_Case_Command}}) {
        for (const Key leave : {keys::Esc, keys::Right_Button}) {
            SCOPED_TRACE(std::string(d.name) + (leave == keys::Esc ? " Esc" : " right button"));
            Fresh_Console();
            console.Push(keys::End);
            for (int i = 0; i < 30; ++i) console.Push(keys::Backspace);
            console.Type("other.qmcase");
            console.Push(leave);
            d.run();
            EXPECT_EQ(console.Pending(), 0u);
            EXPECT_EQ(Files(), (std::set<std::string>{"other.qmcase"}));
            EXPECT_EQ(The_Case().id.first_name, "Ann");
        }
    }
}

TEST_F(Case_Dialogs, TheKeysLineSaysWhatEachDialogDoes) {
    struct Dialog {
        void (*run)();
        const char* title;
        const char* keys;
    };
    const Dialog dialogs[] = {
        {Save_Case_Command, "SAVE CASE", "<Enter> to Save the Case File, or <Esc>"},
        {Open_Case_Command, "OPEN CASE", "<F2> Browses for It"},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.title);
        Fresh_Console();
        console.Push(keys::Esc);
        d.run();
        const Screen_Model* shown = console.Find_Recorded(d.title);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->Text(24).find(d.keys), std::string::npos) << shown->Text(24);
        EXPECT_EQ(shown->Text(24).find("Writing the File"), std::string::npos);
    }
}

// A save is told once on the main screen's keys row; the next paint shows
// the keys again.
TEST_F(Case_Dialogs, ASaveIsToldOnTheMainScreen) {
    console.Push(keys::Enter);
    Save_Case_Command();
    EXPECT_TRUE(std::filesystem::exists(Path("Smith_Ann.qmcase")));
    Paint_Main_Screen();
    EXPECT_NE(Row(24).find("Saved to Smith_Ann.qmcase"), std::string::npos) << Row(24);
    Paint_Main_Screen();
    EXPECT_NE(Row(24).find("Keys :"), std::string::npos);
}

// F2 shows the browser on the case files; the file chosen there is opened
// by its own name, spaces and all.  Leaving the browser comes back to the
// dialog.
TEST_F(Case_Dialogs, OpenCaseOffersTheDirectoryBrowser) {
    Store_Case("case of bo.qmcase", "Bo");
    Store_Case("notes.txt.qmcase", "Notes");
    console.Push(Browse_Key);
    console.Push(keys::Esc);  // out of the browser: the dialog again
    console.Push(Browse_Key);
    console.Type("case of bo.qmcase");
    console.Push(keys::Enter);
    Open_Case_Command();
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_EQ(The_Case().id.first_name, "Bo");
    EXPECT_FALSE(Case_Changed());
    EXPECT_TRUE(Was_Shown("*.qmcase"));
    Paint_Main_Screen();
    EXPECT_NE(Row(24).find("Opened "), std::string::npos) << Row(24);
}

// The Greek letters of the set are letters of a file name too: saved in
// UTF-8, and shown again in the dialog.
TEST_F(Case_Dialogs, AFileNameKeepsTheSetsGreekLetters) {
    console.Push(keys::End);
    for (int i = 0; i < 30; ++i) console.Push(keys::Backspace);
    console.Type("\xE0\xE6.qmcase");  // αµ
    console.Push(keys::Enter);
    Save_Case_Command();
    EXPECT_TRUE(std::filesystem::exists(Path("\u03b1\u00b5.qmcase")));
    // Started with that file open, the dialog proposes its name.
    Set_Start_Case(The_Case(), Path("\u03b1\u00b5.qmcase"));
    Apply_Start_Case();
    Fresh_Console();
    console.Push(keys::Esc);
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => " + dir + "/\xE0\xE6.qmcase"));
}

}  // namespace
}  // namespace qm
