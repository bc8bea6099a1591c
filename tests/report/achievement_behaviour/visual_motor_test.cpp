/*
 * These tests cover two visual-motor sections, the Bender-Gestalt and the VMI, by setting scores
 * in a case and reading back the written lines. For the first, the error count gives an age range,
 * the completion time is judged against the student's age, and ticked indicators add a part of
 * their own. For the second, the raw score gives the age equivalency, while the standard score
 * decides the wording on delay and handwriting and whether there is any prose at all.
 */
#include "report/achievement_behaviour/visual_motor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;

class Visual_Motor : public test::Report_Case {
  protected:
    void SetUp() override {
        Report_Case::SetUp();
        Case().id.first_name = "John";
    }
};

TEST(BGT_Age_Range, CoversEveryErrorCountTheFormAdmits) {
    struct Row {
        int errors;
        const char* range;
    };
    // Each text starts with its own preposition because it is placed directly after "age range" in
    // the sentence. From 21 errors upwards the answer stays "below 4-0", so a higher count needs
    // no entry of its own.
    for (const Row& r :
         {Row{0, "above 12-0"}, Row{3, "from 8-6 to 8-11"}, Row{19, "at 4-1"}, Row{20, "at 4-0"},
          Row{21, "below 4-0"}, Row{22, "below 4-0"}, Row{25, "below 4-0"}})
        EXPECT_EQ(BGT_Age_Range(r.errors), r.range) << r.errors;
}

TEST_F(Visual_Motor, CompletionTimeIsJudgedByAge) {
    const std::string quick = "Quick pencil and paper activities suggest impulsivity and ";
    const std::string slow = "Slow pencil and paper operations suggests compensation for ";
    const std::string expected = "He completed copying the nine designs within the expected ";
    struct Row {
        int age, minutes;
        const std::string& first_line;
    };
    // The limits move with age. At 9, 3 minutes is quick, 4 to 7 is expected and 8 is slow; at 5,
    // 2 is quick while 3 and 9 are both expected. At age 3, neither 0 nor 30 minutes is judged
    // quick or slow, and the same holds for an age of 0.
    const Row rows[] = {
        {9, 3, quick}, {9, 4, expected}, {9, 7, expected},  {9, 8, slow},
        {6, 3, quick}, {5, 2, quick},    {5, 3, expected},  {5, 9, expected},
        {4, 10, slow}, {3, 0, expected}, {3, 30, expected}, {0, 1, expected},
    };
    for (const Row& r : rows) {
        Case().id.age_years = static_cast<uint8_t>(r.age);
        Case().bgt.minutes = static_cast<Score>(r.minutes);
        // The seconds keep the row with 0 minutes a real completion time; with no time at all the
        // section leaves the judgement out.
        Case().bgt.seconds = 30;
        const Lines lines = Written(From_Case<Write_BGT>);
        ASSERT_GE(lines.size(), 7u);
        // The heading, the break lines and the three-line sentence with range and time fill
        // indexes 0 to 5, so the judgement starts at 6.
        EXPECT_EQ(lines[6], r.first_line) << "age " << r.age << ", " << r.minutes << " minutes";
    }
}

TEST_F(Visual_Motor, BGTSectionWithTimeAndIndicatorsInListOrder) {
    BGT_Scores& b = Case().bgt;
    b.errors = 3;
    b.minutes = 5;
    b.seconds = 20;
    b.indicators_given = true;
    // The later indicator is ticked first, but the text for index 2 is written before the text for
    // index 8.
    b.indicators[8] = true;  // Second Attempt
    b.indicators[2] = true;  // Dashes for Circles
    // At age 9, 5 minutes lies between the quick and the slow limit, which gives the "expected"
    // wording.
    Case().id.age_years = 9;
    EXPECT_EQ(Written(From_Case<Write_BGT>),
              (Lines{
                  "~~",
                  "Bender-Gestalt Test:~",
                  "~",
                  "On the BGT, John received a visual-motor integration age range ",
                  "from 8-6 to 8-11 and his task completion time for the nine ",
                  "designs was 5 minutes and 20 seconds. ",
                  "He completed copying the nine designs within the expected ",
                  "time range.",
                  "~~",
                  "Bender-Gestalt Emotional Indicators:~",
                  "~",
                  "A lack of interest in school related materials and/or impulsivity ",
                  "may be related to anxiety associated with hand written assignments. ",
                  "Lacking in inner controls necessary for correcting mistakes and ",
                  "carefully redrawing designs may suggest a defeatist attitude. ",
                  "~",
              }));
}

// No completion time: the age range ends the sentence.  The indicator
// heading follows the ticks, not the flag of the question.
TEST_F(Visual_Motor, BGTWithoutTimeOrTicks) {
    struct Row {
        bool given, ticked;
        bool heading;
    };
    for (const Row& r : {Row{true, false, false}, Row{false, true, true}}) {
        BGT_Scores& b = Case().bgt;
        // Clearing the record removes the time and the ticks of the row before, so that the first
        // tick alone decides the heading.
        b = {};
        b.errors = 3;
        b.indicators_given = r.given;
        b.indicators[0] = r.ticked;
        const Lines lines = Written(From_Case<Write_BGT>);
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[4], "from 8-6 to 8-11. ");
        EXPECT_EQ(lines[5] == "~~", r.heading);
        // Without a tick one line follows the sentence. With one, the break, the heading and the
        // indicator's text make the total ten.
        EXPECT_EQ(lines.size(), r.heading ? 10u : 6u);
    }
}

TEST_F(Visual_Motor, VMISectionWithAStandardScore) {
    // The middle field is left empty, yet the output has an age of 6 years and 3 months: it is
    // worked out from the raw score of 12. The standard score of 89 is the highest that still
    // reads as a slight delay.
    Case().vmi = {12, "", 89};
    EXPECT_EQ(Written(From_Case<Write_VMI>),
              (Lines{
                  "~",
                  "Psycho-Motor Evaluation:~",
                  "------------ ----------~",
                  "~",
                  "  VMI Raw Score: ........  12~",
                  "  VMI Standard Score: ...  89~",
                  "  VMI Age Equivalency: ..  6 years and  3 months~",
                  "~",
                  "The Developmental test of Visual-Motor Integration was ",
                  "administered to John.  On this visual-perceptual test he ",
                  "obtained a Raw Score of ( 12 ), yielding a visual-motor age ",
                  "equivalency of  6 years and  3 months.  This score indicates ",
                  "a slight delay in the visual-motor domain.  In addition, his ",
                  "handwriting is not age appropriate.~",
              }));
}

TEST_F(Visual_Motor, VMIDelayAndHandwritingFollowTheStandardScore) {
    struct Row {
        int standard;
        const char* delay_line;
        const char* handwriting_line;
    };
    // A score of 90 gives no delay, 70 a slight one and 69 a severe one. The handwriting wording
    // has a single limit, so it changes at 90 and is the same for 70 and 69.
    const Row rows[] = {
        {90, "no delay in the visual-motor domain.  In addition, his ",
         "handwriting is age appropriate.~"},
        {70, "a slight delay in the visual-motor domain.  In addition, his ",
         "handwriting is not age appropriate.~"},
        {69, "a severe delay in the visual-motor domain.  In addition, his ",
         "handwriting is not age appropriate.~"},
    };
    for (const Row& r : rows) {
        // The text in the middle field must not reach the report; the age line checked below comes
        // from the raw score of 30.
        Case().vmi = {30, "stale text", static_cast<Score>(r.standard)};
        const Lines lines = Written(From_Case<Write_VMI>);
        // The table takes eight lines and the prose six, which puts the delay at index 12 and the
        // handwriting at 13.
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[6], "  VMI Age Equivalency: ..  10 years and 7 months~");
        EXPECT_EQ(lines[12], r.delay_line);
        EXPECT_EQ(lines[13], r.handwriting_line);
    }
}

TEST_F(Visual_Motor, VMIWithoutAStandardScoreWritesTheTableAlone) {
    // A standard score of 0 counts as not entered: the six prose lines are dropped, while the
    // table still prints both zeros and gives the lowest age text for the raw score.
    Case().vmi = {0, "", 0};
    const Lines lines = Written(From_Case<Write_VMI>);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "  VMI Raw Score: ........  0~");
    EXPECT_EQ(lines[5], "  VMI Standard Score: ...  0~");
    EXPECT_EQ(lines[6], "  VMI Age Equivalency: ..  < 2 years and 11 months~");
}

}  // namespace
}  // namespace qm
