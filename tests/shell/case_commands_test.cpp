// FILES / Save Case and Open Case through their dialogs.

#include "shell/case_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/bad_case_files.h"
#include "support/report_files.h"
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

TEST_F(Case_Commands, OpenAsksFirstAboutChangesAndTellsAFileItCannotOpen) {
    const Case_Record full = test::Full_Case();
    Write_Case_File(Path("full.qmcase"), full);
    The_Case().id.first_name = "Changed";

    console.Type("N");  // keep the changed case
    Open_Case_Command();
    EXPECT_TRUE(Was_Shown(" The Case Has Changes Not Saved.  Open Another Case ?  Y or N "));
    EXPECT_EQ(The_Case().id.first_name, "Changed");

    Fresh_Console();
    console.Type("Y");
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

}  // namespace
}  // namespace qm
