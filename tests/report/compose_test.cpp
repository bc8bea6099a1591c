#include "report/compose.h"

#include <gtest/gtest.h>

#include "report_lines.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/files.h"
#include "support/document_package.h"
#include "support/golden_case.h"

namespace qm {
namespace {

using test::Lines_Of;
using Compose = test::Report_Case;

std::string Composed() {
    Memory_Output out;
    Compose_Report(out);
    return out.Bytes();
}

// Where each line stands in the report, for checking the order of sections.
size_t Position_Of(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    ADD_FAILURE() << "missing: " << line;
    return lines.size();
}

TEST_F(Compose, TheEmptyCaseGivesTheSectionsEveryReportHas) {
    const std::string work = Composed();
    EXPECT_EQ(Convert_Report_Text(work, Report_Form::Ascii),
              test::Golden_Bytes("empty_case.ascii"));
    EXPECT_EQ(Convert_Report_Text(work, Report_Form::Word_Processor),
              test::Golden_Bytes("empty_case.wp"));
    test::Expect_Golden_Case("empty_case");
    test::Expect_Case_Documents("empty_case.wp");
}

TEST_F(Compose, EveryRunWritesTheWholeReportAgain) {
    const std::string first = Composed();
    EXPECT_EQ(Composed(), first);
}

TEST_F(Compose, TheFixedSectionsOfAFilledCaseStandInReportOrder) {
    Case_Record& c = Case();
    c.id.first_name = "Ann";
    c.id.sex = "F";
    c.referral.three_year = true;
    c.flags[Flag_Reasons_Visited] = true;
    c.referral.reasons[0] = {true, "Parent Request"};
    c.flags[Flag_Background_Visited] = true;
    c.Pad(Notepad_Id::Background)[0] = "Background text.";
    c.referral.prereferral[0] = true;
    c.referral.any_intervention = true;
    c.Pad(Notepad_Id::Previous_Assessment)[0] = "Previous text.";
    c.Pad(Notepad_Id::Observations)[0] = "Observed text.";
    c.Pad(Notepad_Id::Cognitive)[0] = "Cognitive text.";
    c.Pad(Notepad_Id::Achievement)[0] = "Achievement text.";
    c.Pad(Notepad_Id::Visual_Motor)[0] = "Motor text.";
    c.Pad(Notepad_Id::Behaviour)[0] = "Behaviour text.";
    c.Pad(Notepad_Id::Summary)[0] = "Summary text.";
    c.flags[Flag_WISC_III] = true;
    c.id.examiner = "J. Doe";

    const auto lines = Lines_Of(Composed());
    const std::vector<std::string> in_order = {
        "                   Psychological Report  ~",
        "Name:              Ann ~",
        "REASON FOR REFERRAL:~",
        "is to determine her:~",
        "Ann was referred for psychological evaluation by her , ",
        " * Parent Request~",
        "BACKGROUND INFORMATION:~",
        "Background text. ",
        "    1)  Provide a study guide~",
        "Previous Assessment:~",
        "Previous text. ",
        "ASSESSMENT PROCEDURES:~",
        "Wechsler Intelligence Scale for Children-III (WISC-III)~",
        "OBSERVATIONS OF BEHAVIOR:~",
        "Observed text. ",
        "RESULTS OF TESTING:~",
        "Cognitive Assessment:~",
        "Cognitive text. ",
        "Achievement Assessment:~",
        "Achievement text. ",
        "Motor text. ",
        "Behaviour text. ",
        "SUMMARY & RECOMMENDATIONS:~",
        "Summary text. ",
        "~Additional instructional strategies include: ~",
        " J. Doe~",
        " School Psychologist~",
    };
    size_t previous = 0;
    for (const std::string& line : in_order) {
        const size_t at = Position_Of(lines, line);
        EXPECT_GE(at, previous) << line;
        previous = at;
    }
    EXPECT_EQ(lines.back(), " School Psychologist~");
}

TEST_F(Compose, BackgroundAndReferralNeedTheirCheckListsVisited) {
    Case_Record& c = Case();
    c.Pad(Notepad_Id::Background)[0] = "Background text.";
    c.referral.prereferral[0] = true;
    c.referral.any_intervention = true;
    c.id.first_name = "Ann";
    const std::string work = Composed();
    EXPECT_EQ(work.find("Background text."), std::string::npos);
    EXPECT_EQ(work.find("prereferral strategies"), std::string::npos);
    EXPECT_EQ(work.find("was referred"), std::string::npos);

    // Visited, but with nothing ticked: the notepad without the paragraph.
    c.flags[Flag_Background_Visited] = true;
    c.referral.prereferral[0] = false;
    c.referral.any_intervention = false;
    const std::string visited = Composed();
    EXPECT_NE(visited.find("Background text."), std::string::npos);
    EXPECT_EQ(visited.find("prereferral strategies"), std::string::npos);
}

TEST_F(Compose, TheBehaviourChecklistsFlagIsRecomputedEveryTime) {
    Case_Record& c = Case();
    c.flags[Flag_Behaviour_Checklists] = true;  // left from an earlier report
    Composed();
    EXPECT_FALSE(c.flags[Flag_Behaviour_Checklists]);
    c.checklists[8] = true;
    Composed();
    EXPECT_TRUE(c.flags[Flag_Behaviour_Checklists]);
}

TEST_F(Compose, ThePronounsAreChosenFromTheSexFieldAtTheStart) {
    Case_Record& c = Case();
    c.referral.three_year = true;
    c.id.sex = "F";
    EXPECT_NE(Composed().find("is to determine her:~"), std::string::npos);
    c.id.sex = "M";
    EXPECT_NE(Composed().find("is to determine his:~"), std::string::npos);
    EXPECT_EQ(c.pronouns.reflexive, "himself");
}

}  // namespace
}  // namespace qm
