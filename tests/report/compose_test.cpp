/*
 * Checks the whole report as one text: its bytes, the order of its sections and what it leaves in
 * the case. Compose_Report turns a case into bytes without changing it, and Record_Written_Report
 * separately stores in the case what the report settled. The fixture tests edit the shared case
 * and compose it again after each edit. The later tests run both functions over a mixed set of
 * golden, filled and random cases, to show that composing repeats exactly and that recording does
 * not alter the next report.
 */
#include "report/compose.h"

#include <gtest/gtest.h>

#include <random>

#include "case/checklist_items.h"
#include "report_lines.h"
#include "output/conversion.h"
#include "shell/destination.h"
#include "storage/case_file.h"
#include "support/case_from_bytes.h"
#include "storage/files.h"
#include "support/document_package.h"
#include "support/full_case.h"
#include "support/golden_case.h"

namespace qm {
namespace {

using test::Lines_Of;
using Compose = test::Report_Case;

// Composes the fixture's shared case into a new buffer, so two results can be compared without one
// being appended to the other.
std::string Composed() {
    Memory_Output out;
    Compose_Report(The_Case(), out);
    return out.Bytes();
}

// Where each line stands in the report, for checking the order of sections.
size_t Position_Of(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    // The failure is not fatal, so the caller's loop goes on. The size returned lies past every
    // real index, so an ordering check that follows a missing line can fail as well.
    ADD_FAILURE() << "missing: " << line;
    return lines.size();
}

TEST_F(Compose, TheEmptyCaseGivesTheSectionsEveryReportHas) {
    const std::string work = Composed();
    // One composed text feeds both conversions, so a difference between the two forms comes from
    // the conversion and not from a second run of the report.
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
    // Whole lines are matched, so the closing "~" or space is part of what is checked. A text that
    // has moved within its line counts as missing.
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
        // Each line may not stand before the one found ahead of it. Lines between them are
        // allowed, so the test fixes the order without fixing the full text.
        EXPECT_GE(at, previous) << line;
        previous = at;
    }
    EXPECT_EQ(lines.back(), " School Psychologist~");
}

TEST_F(Compose, BackgroundAndReferralNeedTheirCheckListsVisited) {
    Case_Record& c = Case();
    // Text, a ticked item and a name are all present but neither visited flag is set, so what is
    // missing from the report is missing because of the flags alone.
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
    // The tick and any_intervention are cleared together, which leaves the visited flag and the
    // notepad text as the input for this part.
    c.referral.prereferral[0] = false;
    c.referral.any_intervention = false;
    const std::string visited = Composed();
    EXPECT_NE(visited.find("Background text."), std::string::npos);
    EXPECT_EQ(visited.find("prereferral strategies"), std::string::npos);
}

TEST_F(Compose, TheBehaviourChecklistsFlagIsRecomputedEveryTime) {
    Case_Record& c = Case();
    c.flags[Flag_Behaviour_Checklists] = true;  // left from an earlier report
    // No checklist is ticked, so the heading must stay out although the flag says otherwise. The
    // recording step then clears the stale flag.
    EXPECT_EQ(Composed().find("BEHAVIOR CHECKLISTS"), std::string::npos);
    Record_Written_Report(c);
    EXPECT_FALSE(c.flags[Flag_Behaviour_Checklists]);
    c.checklists[8] = true;
    // The flag is still false from the recording above, so the heading can come only from the
    // ticked checklist. Recording afterwards brings the flag into line.
    EXPECT_NE(Composed().find("BEHAVIOR CHECKLISTS"), std::string::npos);
    Record_Written_Report(c);
    EXPECT_TRUE(c.flags[Flag_Behaviour_Checklists]);
}

TEST_F(Compose, ThePronounsAreChosenFromTheSexFieldAtTheStart) {
    Case_Record& c = Case();
    // The three-year reason brings in the sentence with the pronoun. Without it neither search
    // below would have a line to find.
    c.referral.three_year = true;
    c.id.sex = "F";
    EXPECT_NE(Composed().find("is to determine her:~"), std::string::npos);
    c.id.sex = "M";
    EXPECT_NE(Composed().find("is to determine his:~"), std::string::npos);
}

// The cases the report is checked on: every golden case, a case with
// everything filled, a case whose report records things in it (a girl's
// pronouns, a complete checklist, the prereferral paragraph, texts typed
// as "0"), and cases made from random bytes.
std::vector<std::pair<std::string, Case_Record>> Cases_To_Compose() {
    std::vector<std::pair<std::string, Case_Record>> cases;
    for (const char* name :
         {"empty_case", "achievement_first", "achievement_second", "behaviour_adaptive",
          "leiter_kabc_dtla2_mccarthy", "ratings_motor", "referral_kaufman", "sbfe_das_kbit",
          "summary_recommendations", "wechsler_three", "wisc3_journey"}) {
        Case_Record c;
        std::string problem;
        EXPECT_TRUE(Parse_Case_File(test::Golden_Bytes(std::string(name) + ".qmcase"), c, problem))
            << name << ": " << problem;
        cases.emplace_back(name, c);
    }
    cases.emplace_back("full case", test::Full_Case());

    // This case has to change when it is recorded, otherwise the test that composes before and
    // after recording would compare two reports of an unchanged case.
    Case_Record recording;
    recording.id.first_name = "Ann";
    recording.id.sex = "F";
    recording.checklists[0] = true;
    recording.flags[Flag_Background_Visited] = true;
    recording.referral.any_intervention = true;
    recording.referral.prereferral[4] = true;
    recording.flags[Flag_KBIT] = recording.flags[Flag_WRAT] = true;
    recording.kbit.texts[KBIT_Score::Vocabulary] = "0";
    recording.wrat.texts[WRAT_Subtest::Reading] = "0";
    cases.emplace_back("recording", recording);

    // The standard fixes the sequence of mt19937 for a given seed, so "random 7" is made from the
    // same bytes on every run and a failure can be repeated.
    std::mt19937 random(21);
    for (int i = 0; i < 20; ++i) {
        std::vector<uint8_t> bytes(1500);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        Case_Record c;
        test::Case_From_Bytes(bytes, c);
        cases.emplace_back("random " + std::to_string(i), c);
    }
    return cases;
}

// Takes the case as an argument and so needs no fixture. The tests below use it to compose local
// copies.
std::string Composed(const Case_Record& c) {
    Memory_Output out;
    Compose_Report(c, out);
    return out.Bytes();
}

TEST(Compose_Report, TheSameCaseGivesTheSameBytesAndIsLeftAsItWas) {
    for (const auto& [name, c] : Cases_To_Compose()) {
        SCOPED_TRACE(name);
        // The case is compared through its file text, so a change shows here if it would reach a
        // saved file.
        const std::string before = Case_File_Text(c);
        const std::string first = Composed(c);
        EXPECT_EQ(Composed(c), first);
        EXPECT_EQ(Case_File_Text(c), before);
    }
}

TEST(Compose_Report, ThePronounSetKeptInTheCaseIsNeverRead) {
    // The sentences take their pronouns from the sex field alone, whatever
    // set an earlier report left in the case.
    for (auto [name, c] : Cases_To_Compose()) {
        SCOPED_TRACE(name);
        const std::string composed = Composed(c);
        // Always switches to another set: if the case holds Pronouns_Of(true), the comparison is
        // false and Pronouns_Of(false) is stored; with anything else, Pronouns_Of(true) is stored.
        // The loop binds a copy, so the change ends with this round.
        c.pronouns = Pronouns_Of(c.pronouns != Pronouns_Of(true));
        EXPECT_EQ(Composed(c), composed);
    }
}

TEST(Record_Written_Report, StoresWhatTheReportSettlesInTheCase) {
    Case_Record c;
    c.id.sex = "F";
    c.checklists[0] = true;
    c.flags[Flag_KBIT] = true;
    // Separates an exact "0", which recording turns into "*", from "00", which must stay as typed.
    c.kbit.texts = {"0", "00", ""};
    c.keymath_r.texts[0] = "0";  // KeyMath-R not given: its section is not written
    // Set before the first recording without the visited flag, to show that this alone does not
    // store the paragraph's texts.
    c.referral.any_intervention = true;
    Record_Written_Report(c);
    EXPECT_EQ(c.pronouns, Pronouns_Of(true));
    EXPECT_TRUE(c.flags[Flag_Behaviour_Checklists]);
    EXPECT_EQ(c.kbit.texts[KBIT_Score::Vocabulary], "*");
    EXPECT_EQ(c.kbit.texts[KBIT_Score::Matrices], "00");
    EXPECT_EQ(c.keymath_r.texts[0], "0");
    // The background screen was never visited: no prereferral paragraph.
    EXPECT_EQ(c.referral.prereferral_texts[0], "");

    c.flags[Flag_Background_Visited] = true;
    Record_Written_Report(c);
    // No single prereferral item is ticked, yet every text must be filled: the stored list follows
    // the visited flag and any_intervention, not the separate ticks.
    for (size_t i = 0; i < c.referral.prereferral_texts.size(); ++i)
        EXPECT_EQ(c.referral.prereferral_texts[i], Prereferral_Intervention_Items[i]);

    // A second report of the changed case settles the same again.
    const Case_Record once = c;
    Record_Written_Report(c);
    EXPECT_EQ(c, once);
}

TEST(Record_Written_Report, TheReportOfTheRecordedCaseIsTheSame) {
    for (auto [name, c] : Cases_To_Compose()) {
        SCOPED_TRACE(name);
        // The text has to be taken before recording, because recording edits the same copy in
        // place.
        const std::string composed = Composed(c);
        Record_Written_Report(c);
        EXPECT_EQ(Composed(c), composed);
    }
}

}  // namespace
}  // namespace qm
