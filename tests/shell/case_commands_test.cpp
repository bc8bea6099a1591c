// FILES / Save Case and Open Case through their dialogs.

#include "shell/case_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/bad_case_files.h"
#include "support/report_files.h"
#include "support/menu_rows.h"
#include "terminal/scripted_console.h"
#include "shell/commands.h"
#include "shell/write_report.h"
#include "storage/case_file.h"
#include "support/full_case.h"

namespace qm {
namespace {

class Case_Commands : public test::Report_Files {
  protected:
    void SetUp() override {
        Report_Files::SetUp();
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        The_Case() = Case_Record{};
        The_Case().id.first_name = "Ann";
        The_Case().id.last_name = "Smith";
        Apply_Start_Case();  // nothing to open: this case needs no saving
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(cwd), 0);
        Report_Files::TearDown();
    }

    // Empties the dialog's line, which starts with n characters.
    void Clear_Line(size_t n) {
        console.Push(keys::Home);
        for (size_t i = 0; i < n; ++i) console.Push(keys::Del);
    }

    static Case_Record Opened(const std::string& path) {
        Case_Record c;
        std::string message;
        EXPECT_TRUE(Read_Case_File(path, c, message)) << message;
        return c;
    }

    char cwd[4096] = {};
};

TEST_F(Case_Commands, SaveProposesTheStudentsNameThenTheFileItSavedToAndAsksBeforeReplacing) {
    console.Push(keys::Enter);
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => Smith_Ann.qmcase"));
    EXPECT_TRUE(Opened(Path("Smith_Ann.qmcase")) == The_Case());
    EXPECT_FALSE(Case_Changed());

    The_Case().id.first_name = "Anna";
    EXPECT_TRUE(Case_Changed());
    Fresh_Console();
    console.Push(keys::Enter);
    console.Type("N");  // not replaced: the dialog again
    console.Push(keys::Enter);
    console.Type("Y");
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" OVERWRITE THIS FILE? "));
    EXPECT_EQ(Opened(Path("Smith_Ann.qmcase")).id.first_name, "Anna");
    EXPECT_FALSE(Case_Changed());
    EXPECT_EQ(Files(), (std::set<std::string>{"Smith_Ann.qmcase"}));
}

TEST_F(Case_Commands, ASaveFaultIsShownAndTheCaseIsKept) {
    Clear_Line(16);
    Enter_Path(Path("missing/a.qmcase"));
    console.Push(keys::Space);         // leaves the error screen
    console.Push(keys::Right_Button);  // leaves the dialog that came back
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" This is a File Writing Error ! "));
    EXPECT_TRUE(Was_Shown(" No such file or directory. "));
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => " + Path("missing/a.qmcase")));
    EXPECT_EQ(The_Case().id.first_name, "Ann");
    EXPECT_TRUE(Files().empty());
}

TEST_F(Case_Commands, OpenTellsAFileItCannotOpenThenOpensTheNext) {
    const Case_Record full = test::Full_Case();
    Write_Case_File(Path("full.qmcase"), full);
    Enter_Path(Path("none.qmcase"));
    console.Push(keys::Space);  // leaves the error screen; the dialog again
    Clear_Line(Path("none.qmcase").size());
    Enter_Path(Path("full.qmcase"));
    Open_Case_Command();
    EXPECT_TRUE(Was_Shown(" This Case File Could Not Be Opened ! "));
    EXPECT_TRUE(Was_Shown(Path("none.qmcase") + ": No such file or directory"));
    EXPECT_TRUE(The_Case() == full);
    EXPECT_FALSE(Case_Changed());

    // Save proposes the file it was opened from.
    Fresh_Console();
    console.Push(keys::Right_Button);
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => " + Path("full.qmcase")));
}

TEST_F(Case_Commands, ANewCaseForgetsTheFileOfTheOneBefore) {
    Write_Case_File(Path("ann.qmcase"), The_Case());
    Enter_Path(Path("ann.qmcase"));
    Open_Case_Command();
    // "Write Another Report?" Y: the next student's case begins.
    Reset_Case();
    Mark_Case_Clean();
    The_Case().id.first_name = "Bob";
    The_Case().id.last_name = "Jones";
    Fresh_Console();
    console.Push(keys::Right_Button);
    Save_Case_Command();
    EXPECT_TRUE(Was_Shown(" PATH FILE NAME => Jones_Bob.qmcase"));
}

TEST_F(Case_Commands, ACaseThatCannotBeReadLeavesTheCaseAsItWas) {
    test::Write(Path("bad.qmcase"), "{\"format\": \"quillmark-case\", \"version\": 1, \"x\": 1}");
    Enter_Path(Path("bad.qmcase"));
    console.Push(keys::Space);
    console.Push(keys::Right_Button);
    Open_Case_Command();
    EXPECT_TRUE(Was_Shown(Path("bad.qmcase") + ": x: is not a known key"));
    EXPECT_EQ(The_Case().id.first_name, "Ann");
}

TEST_F(Case_Commands, WhatIsNoCaseFileIsToldInOneLineAndTheCaseOnScreenStays) {
    const Case_Record before = The_Case();
    for (const test::Bad_Case_File& bad : test::Make_Bad_Case_Files(dir)) {
        SCOPED_TRACE(bad.what);
        Fresh_Console();
        Enter_Path(bad.path);
        console.Push(keys::Space);  // leaves the error screen
        console.Push(keys::Right_Button);
        Open_Case_Command();
        const Screen_Model* told = console.Find_Recorded(" This Case File Could Not Be Opened ! ");
        ASSERT_NE(told, nullptr);
        // The message runs on over rows 13 and 14; blanks and backdrop
        // aside, it is the one line the reader gave.
        const auto letters = [](std::string text) {
            std::erase_if(text, [](char ch) { return ch == ' ' || ch == '\xB1'; });
            return text;
        };
        EXPECT_EQ(letters(told->Text(13, 1, 80) + told->Text(14, 1, 80)),
                  letters(bad.path + ": " + bad.problem));
        EXPECT_TRUE(The_Case() == before);
        EXPECT_FALSE(Case_Changed());
    }
}

// ---- "Save the case first?" before a case is dropped -----------------------

const std::string Save_First = " Save the case first?  Y, N or Esc ";

bool g_open_dialog_shown = false;
bool Was_Shown_Open_Dialog() {
    return g_open_dialog_shown;
}

// Each way a case is dropped: the keys that reach the question, the
// command, and whether it went ahead.
struct Drop_Path {
    const char* what;
    void (*keys)(Scripted_Console& console, const std::string& report);
    void (*run)();
    bool (*went_ahead)();
};

void Quit_Command() {
    Run_Command(7, test::Files_Quit_Sub_Pick());
}

const Drop_Path Drop_Paths[] = {
    {"Quit", [](Scripted_Console& console, const std::string&) { console.Type("Y"); },
     Quit_Command, [] { return The_Menu_State().quit_request; }},
    {"Write Another Report Y",
     [](Scripted_Console& console, const std::string& report) {
         console.Type(report);
         console.Push(keys::Enter);
         console.Type("NY");  // ASCII; another report
     },
     Write_Report_Sequence,
     [] { return The_Case().id.first_name.empty() && !The_Menu_State().quit_request; }},
    {"Write Another Report N",
     [](Scripted_Console& console, const std::string& report) {
         console.Type(report);
         console.Push(keys::Enter);
         console.Type("NN");  // ASCII; no other report: the program ends
     },
     Write_Report_Sequence, [] { return The_Menu_State().quit_request; }},
    {"Open Case", [](Scripted_Console&, const std::string&) {}, Open_Case_Command,
     [] { return Was_Shown_Open_Dialog(); }},
};

TEST_F(Case_Commands, EveryWayOutOfAChangedCaseAsksToSaveItFirst) {
    for (const Drop_Path& path : Drop_Paths) {
        for (const char answer : {'Y', 'N', '\x1b'}) {
            SCOPED_TRACE(std::string(path.what) + " answered " +
                         (answer == '\x1b' ? "Esc" : std::string(1, answer)));
            The_Menu_State() = Menu_State{};
            The_Case() = Case_Record{};
            The_Case().id.first_name = "Ann";
            The_Case().id.last_name = "Smith";
            Mark_Case_Clean();
            for (const char* name : {"Smith_Anna.qmcase", "r.txt"}) ::unlink(Path(name).c_str());
            The_Case().id.first_name = "Anna";
            Fresh_Console();
            path.keys(console, Path("r.txt"));
            if (answer == 'Y') {
                console.Type("Y");
                console.Push(keys::Enter);  // Save Case, its name proposed
            } else if (answer == 'N') {
                console.Type("N");
            } else {
                console.Push(keys::Esc);
            }
            // Open Case: its dialog, reached when the case may go, is left.
            if (std::string_view(path.what) == "Open Case" && answer != '\x1b')
                console.Push(keys::Right_Button);
            try {
                path.run();
            } catch (const Script_Exhausted&) {
                ADD_FAILURE() << "the question took other keys";
                continue;
            }
            EXPECT_TRUE(Was_Shown(Save_First));
            EXPECT_EQ(console.Pending(), 0u);
            const bool saved = std::filesystem::exists(Path("Smith_Anna.qmcase"));
            EXPECT_EQ(saved, answer == 'Y');
            if (saved) {
                EXPECT_EQ(Opened(Path("Smith_Anna.qmcase")).id.first_name, "Anna");
            }
            g_open_dialog_shown = Was_Shown(" ** OPEN CASE: FILE LOCATION & FILE NAME ** ");
            EXPECT_EQ(path.went_ahead(), answer != '\x1b');
            if (answer == '\x1b') {
                // Back to the menu with nothing lost.
                EXPECT_EQ(The_Case().id.first_name, "Anna");
                EXPECT_TRUE(Case_Changed());
            }
        }
    }
}

TEST_F(Case_Commands, ACaseWithoutChangesGoesWithoutTheQuestion) {
    console.Type("Y");
    Run_Command(7, test::Files_Quit_Sub_Pick());
    EXPECT_TRUE(The_Menu_State().quit_request);
    EXPECT_FALSE(Was_Shown(Save_First));
}

// Opening a screen and leaving it without typing (the right button leaves
// forms, lists, notepads and questions alike) is no change to the case.
TEST_F(Case_Commands, EveryEntryScreenLeftWithoutTypingIsNoChange) {
    for (const Menu_Row& row : Main_Menu_Rows()) {
        // The screens that enter a case; UTIL & SUMM's print and list
        // commands and FILES have their own tests.
        const bool entry = row.main_pick <= 5 || row.text.find("NP") != std::string_view::npos ||
                           row.text.starts_with(" Recommedations");
        if (!row.run || !entry) continue;
        SCOPED_TRACE(std::string(row.text));
        The_Case() = Case_Record{};
        Reset_Case();
        Mark_Case_Clean();
        Fresh_Console();
        for (int i = 0; i < 12; ++i) console.Push(keys::Right_Button);
        row.run();
        EXPECT_FALSE(Case_Changed());
        EXPECT_LT(console.Pending(), 12u) << "the screen took none of the keys";
    }
}

}  // namespace
}  // namespace qm
