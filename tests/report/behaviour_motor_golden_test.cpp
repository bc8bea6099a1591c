// Two whole reports whose behaviour, adaptive and motor tests are typed in
// through the BEHAVIOR and MOTOR menus: (1) two Achenbach checklists, the
// Vineland, SIB, DP-II and RISA; (2) the three BES-2 ratings, the
// Devereux, the Bender-Gestalt test with emotional indicators and the VMI.
// The identification is set directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/case_record.h"
#include "case/dates.h"
#include "entry/behaviour_forms.h"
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

constexpr int Behavior = 4, Motor = 5;

class Behaviour_Motor_Report : public test::Scripted_Session {
  protected:
    void SetUp() override {
        The_Case() = Case_Record{};
        Scripted_Session::SetUp();
        // Other tests replace the selection hooks with their own.
        Behaviour_Selection_Forms() = {Achenbach_Form, BES2_Form};
    }
    void TearDown() override {
        Scripted_Session::TearDown();
        The_Case() = Case_Record{};
        Reset_Case();
    }

    // One text per field from field 1 on, then F10.
    void Fill(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            console.Type(texts[i]);
            console.Push(i + 1 < texts.size() ? keys::Down : keys::F10);
        }
    }

    static void Identify(const char* first, const char* sex, int age_years) {
        Identification& id = The_Case().id;
        id.first_name = first;
        id.last_name = "Miller";
        id.sex = sex;
        id.grade = "4";
        id.birth_date = *Day_Number_Of(1982, 3, 15);
        id.test_date = *Day_Number_Of(1991, 10, 5);
        id.age = "9-6";
        id.age_years = static_cast<uint8_t>(age_years);
        id.school = "Lincoln Elementary";
        id.examiner = "J. Doe";
    }

    void Expect_Golden(const std::string& name) {
        EXPECT_EQ(console.Pending(), 0u);
        Memory_Output out;
        Compose_Report(The_Case(), out);
        // As FILES / Write Report does: the golden case is the case saved
        // after its report was written.
        Record_Written_Report(The_Case());
        EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Ascii),
                  test::Golden_Bytes(name + ".ascii"));
        EXPECT_EQ(Convert_Report_Text(out.Bytes(), Report_Form::Word_Processor),
                  test::Golden_Bytes(name + ".wp"));
        test::Expect_Case_Documents(name + ".wp");
    }
};

TEST_F(Behaviour_Motor_Report, ChecklistsAndAdaptiveScales) {
    Identify("Charles", "M", 9);

    // BEHAVIOR / Checklists: the mother's 2-3 checklist and the first
    // teacher's form (T), then their T scores in list order.
    console.Push(keys::Space);
    console.Type("T ");
    console.Push(keys::F10);
    Fill({"72", "66", "67", "55", "70", "60"});
    Fill({"58", "62", "69", "71", "50", "75", "64", "68"});
    Run_Command(Behavior, 1);

    // BEHAVIOR / Vineland, with the Motor Skills domain left empty.
    Fill({"112", "95", "78", "", "91"});
    Run_Command(Behavior, 2);

    // BEHAVIOR / SIB: age scores and instructional ranges.
    Fill({"8-2", "7-6 to 9-1", "7-10", "7-0 to 8-9", "9-1", "8-4 to 10-0", "8-8", "7-9 to 9-9",
          "8-5", "7-8 to 9-4"});
    Run_Command(Behavior, 3);

    // BEHAVIOR / Alpern-Boll (DP-II): month differentials and ages.
    Fill({"-14", "8-0", "6", "9-0", "30", "11-0", "-30", "7-0", "13", "10-1"});
    Run_Command(Behavior, 5);

    // BEHAVIOR / RISA: the informant, then percentiles and standard scores.
    console.Type("  mother ");
    console.Push(keys::Enter);
    Fill({"23", "89", "", "", "55", "102"});
    Run_Command(Behavior, 7);

    const Case_Record& c = The_Case();
    EXPECT_TRUE(c.checklists[0]);
    EXPECT_TRUE(c.checklists[6]);
    EXPECT_EQ(c.risa.informant, "mother");
    for (Flag f : {Flag_Vineland, Flag_SIB, Flag_DP_II, Flag_RISA}) EXPECT_TRUE(c.flags[f]) << f;
    Expect_Golden("behaviour_adaptive");
    test::Expect_Golden_Case("behaviour_adaptive");
}

TEST_F(Behaviour_Motor_Report, RatingScalesAndVisualMotorTests) {
    Identify("Ann", "F", 9);

    // BEHAVIOR / BES-2: all three ratings.
    console.Push_All({keys::Space, keys::Down, keys::Space, keys::Down, keys::Space, keys::F10});
    Fill({"10", "6", "12", "9", "14", "92"});
    Fill({"3", "8", "7", "", "11", "70"});
    Fill({"12", "13", "9", "10", "11", "105"});
    Run_Command(Behavior, 4);

    // BEHAVIOR / DevA_Rs (Devereux): twelve factors, three clusters.
    Fill({"12", "9", "13", "5", "22", "10", "14", "8", "17", "6", "4", "12", "21", "7", "13"});
    Run_Command(Behavior, 6);

    // MOTOR / Bgt: 4 errors in 3 minutes 30 seconds; Y to the question,
    // then Confused Order, Dashes for Circles and Second Attempt.
    Fill({"4", "3", "30"});
    console.Type("Y");
    console.Push_All({keys::Space, keys::Down, keys::Down, keys::Space});
    console.Type("S");  // Small Size
    console.Type("S");  // Second Attempt
    console.Push_All({keys::Space, keys::F10});
    Run_Command(Motor, 1);

    // MOTOR / Vmi-3R: raw score 17, standard score 84.
    Fill({"17", "84"});
    Run_Command(Motor, 2);

    const Case_Record& c = The_Case();
    for (Flag f :
         {Flag_BES2_First, Flag_BES2_Second, Flag_BES2_Third, Flag_Devereux, Flag_BGT, Flag_VMI})
        EXPECT_TRUE(c.flags[f]) << f;
    EXPECT_EQ(c.vmi.age_equivalent, " 7 years and 5 months");
    Expect_Golden("ratings_motor");
    test::Expect_Golden_Case("ratings_motor");
}

}  // namespace
}  // namespace qm
