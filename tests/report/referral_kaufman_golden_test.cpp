// A whole report with a referral, prereferral interventions and a WISC-R
// interpreted with all four choices of Kaufman's worksheet.  The check
// lists and the WISC-R form are filled by key presses; the identification
// is set directly.
#include <gtest/gtest.h>

#include <string>

#include "case/case_record.h"
#include "case/dates.h"
#include "entry/checklists.h"
#include "report/compose.h"
#include "shell/commands.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/document_package.h"
#include "support/golden_case.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

class Referral_Kaufman_Report : public test::Scripted_Session {
  protected:
    void SetUp() override {
        The_Case() = Case_Record{};
        Scripted_Session::SetUp();
    }
    void TearDown() override {
        Scripted_Session::TearDown();
        The_Case() = Case_Record{};
        Reset_Case();
    }
};

TEST_F(Referral_Kaufman_Report, MatchesTheGoldenReport) {
    Identification& id = The_Case().id;
    id.first_name = "Ann";
    id.last_name = "Smith";
    id.sex = "F";
    id.grade = "4";
    id.birth_date = *Day_Number_Of(1982, 3, 15);
    id.test_date = *Day_Number_Of(1991, 10, 5);
    id.age = "9-6";
    id.age_years = 9;
    id.race = "White";
    id.teacher = "Mrs. Brown";
    id.school = "Lincoln Elementary";
    id.examiner = "J. Doe";

    // STUDENT / Reason for Referral: not a 3-year reevaluation; the source;
    // reasons 3 and 16 (by their hot letters: R, then A twice).
    console.Type("N");
    console.Type("mary Jones");
    console.Push(keys::Enter);
    console.Type("Classroom Teacher");
    console.Push(keys::F10);
    console.Type("R ");
    console.Type("AA ");
    console.Push(keys::F10);
    Run_Command(1, 2);

    // STUDENT / Background Information: the notepad left empty, then
    // interventions 4 (U) and 17 (S).
    console.Push(keys::F10);
    console.Type("U S ");
    console.Push(keys::F10);
    Run_Command(1, 3);

    // INTELLIGENCE / wIsc-R: twelve subtests and three IQs; the worksheet
    // question is answered N here and the worksheet list run on its own.
    for (const char* score :
         {"10", "12", "9", "11", "13", "10", "8", "14", "7", "9", "6", "12", "106", "90", "98"}) {
        console.Type(score);
        console.Push(keys::Down);
    }
    console.Push(keys::F10);
    console.Type("N");
    Run_Command(2, 4);
    console.Push_All({keys::Space, keys::Down, keys::Space, keys::Down, keys::Space, keys::Down,
                      keys::Space, keys::F10});
    Kaufman_Worksheet_List();
    EXPECT_EQ(console.Pending(), 0u);

    const Case_Record& c = The_Case();
    ASSERT_TRUE(c.flags[Flag_WISC_R]);
    EXPECT_EQ(c.wisc_r.subtests,
              (std::array<Score, 12>{10, 12, 9, 11, 13, 10, 8, 14, 7, 9, 6, 12}));
    EXPECT_EQ(c.wisc_r.iq, (std::array<Score, 3>{106, 90, 98}));

    Memory_Output out;
    Compose_Report(The_Case(), out);
    // As FILES / Write Report does: the golden case is the case saved after
    // its report was written.
    Record_Written_Report(The_Case());
    EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Ascii),
              test::Golden_Bytes("referral_kaufman.ascii"));
    EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor),
              test::Golden_Bytes("referral_kaufman.wp"));
    test::Expect_Golden_Case("referral_kaufman");
    test::Expect_Case_Documents("referral_kaufman.wp");
}

}  // namespace
}  // namespace qm
