/*
 * Checks the exact lines that the report's fixed sections write: header, identification, headings,
 * purpose, referral, prereferral strategies, notepads, procedures and signature. A test fills the
 * shared case record, and Written runs a section writer on a fresh memory output, then splits the
 * bytes at CR LF. From_Case supplies a writer's arguments by picking the part of the case that
 * matches each parameter type; writers that need other arguments are called directly or through a
 * lambda. The CR LF is stripped but the "~" hard break stays in the text, so a line without "~" is
 * one whose paragraph runs on. The record outlives a single test, so the fixture renews it before
 * and after each one, and table tests that change it must renew it for each row.
 */
#include "report/fixed_sections.h"

#include <gtest/gtest.h>

#include "case/checklist_items.h"
#include "case/dates.h"
#include "report/common/shared.h"
#include "report_lines.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using Fixed_Sections = test::Report_Case;

// The result is dereferenced unchecked, so pass only real calendar dates.
Day_Number Day(int year, int month, int day) {
    return *Day_Number_Of(year, month, day);
}

TEST_F(Fixed_Sections, Header) {
    EXPECT_EQ(Written(Write_Header), (Lines{
                                         "~",
                                         "                   Psychological Report  ~",
                                         "                       Confidential ~",
                                         std::string(61, '_') + "~",
                                         std::string(61, '_') + "~",
                                         "~",
                                     }));
}

// The fields are set in a different order from the one expected: the test date is written after
// the teacher, not beside the birth date. Each value starts in column 20, so a changed label must
// keep its padding. The doubled backslash in the race label is one character in the output.
TEST_F(Fixed_Sections, IdentificationOfAFilledCase) {
    Identification& id = Case().id;
    id.first_name = "Ann";
    id.last_name = "Smith";
    id.birth_date = Day(1983, 8, 5);
    id.test_date = Day(1991, 10, 5);
    id.age = "8-2";
    id.race = "Hispanic";
    id.grade = "3";
    id.school = "Lincoln";
    id.teacher = "Mrs Brown";
    id.examiner = "J. Doe";
    EXPECT_EQ(Written(From_Case<Write_Identification>), (Lines{
                                                            "Name:              Ann Smith~",
                                                            "Birth Date:        8/05/83~",
                                                            "Age:               8-2~",
                                                            "Race\\Ethnic BK:    Hispanic~",
                                                            "Grade:             3~",
                                                            "School:            Lincoln~",
                                                            "Teacher:           Mrs Brown~",
                                                            "Test Date:         10/05/91~",
                                                            "Examiner:          J. Doe~",
                                                        }));
}

// Only the month drops its leading zero; day and year keep two digits, so 5 August 1991 gives
// 8/05/91 and the year 2000 gives 00. Day number 0 stands for no date and keeps the slashes with
// blanks around them.
TEST_F(Fixed_Sections, DatesLoseOnlyTheirLeadingZeros) {
    struct Case {
        Day_Number day;
        const char* text;
    };
    const Case cases[] = {
        {Day(1985, 1, 1), "1/01/85"},    {Day(2000, 1, 1), "1/01/00"},
        {Day(1991, 8, 5), "8/05/91"},    {Day(1991, 10, 5), "10/05/91"},
        {Day(1991, 12, 31), "12/31/91"}, {0, "  /  /  "},
    };
    for (const Case& c : cases) EXPECT_EQ(Report_Date_Text(c.day), c.text);
}

// The dashes follow the words of the title, leaving gaps at the spaces and nothing under the
// colon. Observations of Behaviour opens with a single "~" where the other headings in the table
// have two, so the opening can't be shared blindly.
TEST_F(Fixed_Sections, Headings) {
    struct Case {
        Heading heading;
        Lines lines;
    };
    const Case cases[] = {
        {Heading::Reason_For_Referral, {"~~", "REASON FOR REFERRAL:~", "------ --- --------~"}},
        {Heading::Background_Information,
         {"~~", "BACKGROUND INFORMATION:~", "---------- -----------~"}},
        {Heading::Observations_Of_Behaviour,
         {"~", "OBSERVATIONS OF BEHAVIOR:~", "------------ -- --------~"}},
        {Heading::Results_Of_Testing, {"~~", "RESULTS OF TESTING:~", "------- -- -------~"}},
        {Heading::Cognitive_Assessment, {"~~", "Cognitive Assessment:~", "--------- ----------~"}},
        {Heading::Achievement_Assessment,
         {"~~", "Achievement Assessment:~", "----------- ----------~"}},
    };
    // Written passes only the output here, so the lambda supplies the heading of the row.
    for (const Case& c : cases)
        EXPECT_EQ(Written([&](Text_Output& o) { Write_Heading(o, c.heading); }), c.lines);
}

TEST_F(Fixed_Sections, ThreeYearPurposeUsesThePossessivePronoun) {
    Case().id.sex = "F";
    EXPECT_EQ(Written(From_Case<Write_Three_Year_Purpose>),
              (Lines{
                  "The purpose of this three year psychoeducational evaluation ",
                  "is to determine her:~",
                  "~",
                  "  1)  continuing need for special education.~",
                  "  2)  least restrictive environment.~",
                  "  3)  responsiveness to appropriate interventions.~",
                  "  4)  processing deficit and handicapping condition. ~",
                  "~",
              }));
}

// Reason 40 is filled before reason 1 to show that the output follows the index, not the order of
// entry. Reason 2 has text but is not ticked, so it must not appear. No sex is set, and the
// expected pronoun is then "his".
TEST_F(Fixed_Sections, ReferralListsTheTickedReasonsInListOrder) {
    Case_Record& c = Case();
    c.id.first_name = "Ann";
    c.referral.source_name = "Mr Lee";
    c.referral.source_position = "teacher";
    c.referral.reasons[40] = {true, "Rushes Through Work, Resulting in Poor Quality"};
    c.referral.reasons[1] = {true, "Teacher Request"};
    c.referral.reasons[2] = {false, "Reading Comprehension Problems"};
    EXPECT_EQ(Written(From_Case<Write_Referral>),
              (Lines{
                  "Ann was referred for psychological evaluation by his teacher, ",
                  "Mr Lee for the following reasons: ",
                  "~~",
                  " * Teacher Request~",
                  " * Rushes Through Work, Resulting in Poor Quality~",
                  "~",
                  "The results of the assessment will be used to determine present ",
                  "cognitive functioning and its relation to academic performance ",
                  "and to plan appropriate interventions. ",
                  "~",
              }));
}

// With no reason ticked, the "~" that closes the list comes straight after the "~~" at index 2,
// which is why it is found at index 3.
TEST_F(Fixed_Sections, AnEmptyReferralPositionLeavesThePronounASpaceAndAComma) {
    Case().id.first_name = "Ann";
    const Lines lines = Written(From_Case<Write_Referral>);
    EXPECT_EQ(lines[0], "Ann was referred for psychological evaluation by his , ");
    EXPECT_EQ(lines[1], " for the following reasons: ");
    EXPECT_EQ(lines[3], "~");  // no reason ticked
}

// The printed number counts the ticked items and is not the item's own number: items 4 and 17 come
// out as 1) and 2).
TEST_F(Fixed_Sections, PrereferralNumbersOnlyTheTickedInterventions) {
    Referral& r = Case().referral;
    r.prereferral[3] = true;                // item 4
    r.prereferral[16] = true;               // item 17
    r.prereferral_texts[3] = "typed over";  // the paragraph words the fixed list
    EXPECT_EQ(Written(From_Case<Write_Prereferral>),
              (Lines{
                  "~",
                  "The following prereferral strategies were tried by the teacher ",
                  "before a formal request for testing was made. ",
                  "~",
                  "    1)  Use samples of a finished product as a model~",
                  "    2)  Summarize key points of material~",
                  "~",
                  "~",
              }));
}

// Four opening lines come before the list and two after it, so item n is at index 4 + n - 1. The
// number is right-aligned in five columns: 9 has four blanks before it and 10 has three.
TEST_F(Fixed_Sections, TwoDigitPrereferralNumbersFillTheirField) {
    Case().referral.prereferral.fill(true);
    const Lines lines = Written(From_Case<Write_Prereferral>);
    // An assertion that stops the test, because the indexing below would run past the end of a
    // shorter result.
    ASSERT_EQ(lines.size(), 4u + 30u + 2u);
    EXPECT_EQ(lines[4 + 8], "    9)  Reduce weight of test importance in grade~");
    EXPECT_EQ(lines[4 + 9], "   10)  Allow some written assignments as a group project~");
    EXPECT_EQ(lines[4 + 29], "   30)  Use calculators, computers or other related tools~");
}

TEST_F(Fixed_Sections, PreviousAssessment) {
    Notepad& pad = Case().Pad(Notepad_Id::Previous_Assessment);
    EXPECT_EQ(Written(Write_Previous_Assessment, The_Case().Pad(Notepad_Id::Previous_Assessment)),
              (Lines{"~"}));

    pad[2] = "Tested in 1990.";  // line 1 empty: no heading
    EXPECT_EQ(Written(Write_Previous_Assessment, The_Case().Pad(Notepad_Id::Previous_Assessment)),
              (Lines{"Tested in 1990. ", "~"}));

    pad[0] = "WISC-R in 1989.";
    EXPECT_EQ(Written(Write_Previous_Assessment, The_Case().Pad(Notepad_Id::Previous_Assessment)),
              (Lines{"~", "Previous Assessment:~", "-------- ----------~", "WISC-R in 1989. ", "~",
                     "Tested in 1990. ", "~"}));
}

TEST_F(Fixed_Sections, AFullPreviousAssessmentNotepadIsWrittenWhole) {
    Notepad& pad = Case().Pad(Notepad_Id::Previous_Assessment);
    for (int i = 0; i < Notepad_Lines; ++i) pad[i] = "line " + std::to_string(i + 1);
    const Lines lines =
        Written(Write_Previous_Assessment, The_Case().Pad(Notepad_Id::Previous_Assessment));
    ASSERT_EQ(lines.size(), 3u + 50u + 1u);
    EXPECT_EQ(lines[3], "line 1 ");
    EXPECT_EQ(lines[52], "line 50 ");
    EXPECT_EQ(lines[53], "~");
}

TEST_F(Fixed_Sections, NotepadForms) {
    struct Case {
        Notepad_Id notepad;
        bool first_form;
    };
    const Case cases[] = {
        {Notepad_Id::Cognitive, true},    {Notepad_Id::Achievement, true},
        {Notepad_Id::Visual_Motor, true}, {Notepad_Id::Behaviour, true},
        {Notepad_Id::Background, false},  {Notepad_Id::Observations, false},
        {Notepad_Id::Summary, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notepad));
        Fresh_Case();
        // The notepad is fetched on each call, so the one lambda sees the text added between the
        // checks below.
        const auto write = [&](Text_Output& o) {
            Write_Notepad_Section(o, c.notepad, The_Case().Pad(c.notepad));
        };
        Notepad& pad = The_Case().Pad(c.notepad);
        EXPECT_EQ(Written(write), Lines{});

        pad[2] = "third line ";  // line 1 empty: neither opening nor closing
        EXPECT_EQ(Written(write), Lines{"third line "});

        pad[0] = "first line ";
        pad[3] = "fourth line ";
        pad[49] = "last line ";
        Lines framed = {"first line ", "~", "third line ", "fourth line ", "~", "last line ", "~~"};
        if (c.first_form) framed.insert(framed.begin(), "~");
        EXPECT_EQ(Written(write), framed);
    }
}

// How the lines of a notepad reach the report, whichever notepad it is.
TEST_F(Fixed_Sections, NotepadLines) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> pad;  // line number 1..50, text
        Lines written;
    };
    const Case cases[] = {
        {"a wrapped paragraph is written as typed",
         {{1, "A paragraph that wraps "}, {2, "ends here."}},
         {"A paragraph that wraps ", "ends here. ", "~~"}},
        {"a line ended with Enter gets a space",
         {{1, "Shy"}, {2, "but friendly"}},
         {"Shy ", "but friendly ", "~~"}},
        {"a hard break typed at the end stays",
         {{1, "Lines:~"}, {2, "one~"}},
         {"Lines:~", "one~", "~~"}},
        {"a run of empty lines is one break line",
         {{1, "First paragraph."}, {4, "Second."}},
         {"First paragraph. ", "~", "Second. ", "~~"}},
        {"empty lines before and after the text are not written",
         {{3, "Only."}, {4, "Still."}},
         {"Only. ", "Still. "}},
        {"a line of blanks is not empty",
         {{1, "One."}, {2, "   "}, {3, "Two."}},
         {"One. ", "   ", "Two. ", "~~"}},
        {"letters of the screen's set are kept",
         {{1, "Jos\x82 and Mu\xa4oz"}},
         {"Jos\x82 and Mu\xa4oz ", "~~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh_Case();
        // The table counts lines from 1 and the notepad from 0.
        for (const auto& [number, text] : c.pad)
            The_Case().Pad(Notepad_Id::Summary)[static_cast<size_t>(number - 1)] = text;
        EXPECT_EQ(Written([](Text_Output& o) {
                      Write_Notepad_Section(o, Notepad_Id::Summary,
                                            The_Case().Pad(Notepad_Id::Summary));
                  }),
                  c.written);
    }
}

TEST_F(Fixed_Sections, ProceduresOfACaseWithNoTests) {
    EXPECT_EQ(Written(From_Case<Write_Procedures>),
              (Lines{"~", "ASSESSMENT PROCEDURES:~", "---------- ----------~", "~"}));
}

// Setting every flag, including those that stand for no test, must still give exactly 40 entries
// between the three heading lines and the closing "~".
TEST_F(Fixed_Sections, ProceduresOfEveryTestInTheirFixedOrder) {
    Case().flags.fill(true);
    Case().checklists.fill(true);
    const Lines lines = Written(From_Case<Write_Procedures>);
    ASSERT_EQ(lines.size(), 3u + 40u + 1u);
    // Numbers the entries from 1: entry 1 is at index 3, after the heading lines.
    const auto line = [&](int n) { return lines[static_cast<size_t>(2 + n)]; };
    EXPECT_EQ(line(1), "Wechsler Intelligence Scale for Children-III (WISC-III)~");
    EXPECT_EQ(line(2), "Differential Abilities Scales (DAS)~");
    EXPECT_EQ(line(11), "Stanford-Binet Intelligence Scale: Fourth Edition (SB:FE)~");
    EXPECT_EQ(line(23), "KeyMath-Revised (KM-R)~");
    EXPECT_EQ(line(24), "Child Behavior Checklist/2-3: Mother's Viewpoint~");
    EXPECT_EQ(line(32), "Teacher Report Form: Third Teacher~");
    EXPECT_EQ(line(37), "Behavior Evaluation Scale-2 (BES-2)~");
    EXPECT_EQ(line(40), "Developmental Test of Visual-Motor Integration (VMI-3R)~");
    EXPECT_EQ(lines.back(), "~");
}

TEST_F(Fixed_Sections, ProcedureConditions) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*set)(Case_Record&);
        Lines tests;
    };
    // The BES-2 entry hangs on the first flag alone: the second and third without it list nothing.
    // WISC-III and WISC-R are separate entries, and both are listed when both flags are set.
    const Case cases[] = {
        {"checklist 1 complete",
         [](Case_Record& c) { c.checklists[0] = true; },
         {"Child Behavior Checklist/2-3: Mother's Viewpoint~"}},
        {"only a second and third BES-2",
         [](Case_Record& c) { c.flags[Flag_BES2_Second] = c.flags[Flag_BES2_Third] = true; },
         {}},
        {"only the first BES-2",
         [](Case_Record& c) { c.flags[Flag_BES2_First] = true; },
         {"Behavior Evaluation Scale-2 (BES-2)~"}},
        {"WISC-R and WISC-III",
         [](Case_Record& c) { c.flags[Flag_WISC_R] = c.flags[Flag_WISC_III] = true; },
         {"Wechsler Intelligence Scale for Children-III (WISC-III)~",
          "Wechsler Intelligence Scale for Children-Revised (WISC-R)~"}},
        {"visited-flags only",
         [](Case_Record& c) {
             // These indexes share the array with the test flags but must add no line to the
             // procedures.
             for (int f : {3, 4, 6, 8, 39}) c.flags[static_cast<size_t>(f)] = true;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh_Case();
        c.set(The_Case());
        // The heading and the closing "~" are written whatever the flags say, so a row holds only
        // the entries between them.
        Lines expected = {"~", "ASSESSMENT PROCEDURES:~", "---------- ----------~"};
        expected.insert(expected.end(), c.tests.begin(), c.tests.end());
        expected.push_back("~");
        EXPECT_EQ(Written(From_Case<Write_Procedures>), expected);
    }
}

// From_Case passes the examiner's name, the case part it maps to a string view. Three empty lines
// leave room above the rule of 32 underscores, and the name and title below it are each indented
// by one space.
TEST_F(Fixed_Sections, Signature) {
    Case().id.examiner = "J. Doe";
    EXPECT_EQ(Written(From_Case<Write_Signature>), (Lines{"~", "~", "~", std::string(32, '_') + "~",
                                                          " J. Doe~", " School Psychologist~"}));
}

}  // namespace
}  // namespace qm
