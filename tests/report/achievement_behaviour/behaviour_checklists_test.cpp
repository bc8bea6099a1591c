/*
 * These tests run the checklist writers against a prepared case and compare the captured output
 * line by line. Two writers are called directly with a title and a set of T-scores, which pins the
 * layout, the clinical count, the informant word and the closing marks of the scale paragraphs.
 * The section writer is then run from the case record, where a flag and a score set share one
 * index for each checklist. The last test goes through the whole report to show that the section
 * heading depends on those flags.
 */
#include "report/achievement_behaviour/behaviour_checklists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "report/compose.h"
#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;

class Checklist_Section : public test::Report_Case {
  protected:
    // The base set-up runs first, so the name and sex are laid over the case it prepares. Expected
    // text relies on both: the first scale paragraph says "Ann's" and later ones say "Her".
    void SetUp() override {
        Report_Case::SetUp();
        Case().id.first_name = "Ann";
        Case().id.sex = "F";
    }
};

TEST_F(Checklist_Section, SixScaleChecklist) {
    // The scores sit on the edges of the ranges: 66 is still normal, 67 and 69 are borderline with
    // one star, 70 and 76 are clinical with two. Two clinical scores give the "2 were" in the
    // count line, and 76 shows the percentile printed as ">99".
    const std::array<Score, 6> t = {70, 66, 67, 50, 76, 69};
    const Lines lines = Written([&](Text_Output& out) {
        Write_Six_Scale_Checklist(out, test::Case_Part<Student>(),
                                  "Child Behavior Checklist/2-3: Mother's Viewpoint.", t);
    });
    // The expected head stops after the second scale, which is enough to cover the change from the
    // name to the pronoun and the two "~" lines that close an ordinary paragraph.
    const Lines head = {
        "~",
        "------------------------------------------------- ~",
        "Child Behavior Checklist/2-3: Mother's Viewpoint.~",
        "------------------------------------------------- ~",
        "This questionnaire was read to the mother to insure that it ",
        "was correctly understood and by using this interview method the ",
        "validity of the behavioral profile is increased. ~",
        "~",
        "Of the six (6) behavior scales, 2 were in the clinical range.~",
        " ~",
        "~",
        "        Behavior Scales       Percentiles   T-Score~",
        "        -------- ------       -----------   -------~",
        "     ** Anxious/Depressed ....   98 ......     70~",
        "        Withdrawn: ...........   95 ......     66~",
        "      * Sleep Problems: ......   95 ......     67~",
        "        Somatic Problems .....   50 ......     50~",
        "     ** Aggressive Behavior ..  >99 ......     76~",
        "      * Destructive Behavior .   97 ......     69~",
        "~",
        "      '*'  indicates borderline range of scale. ~",
        "      '**' indicates clinical range of scale. ~",
        "~~",
        "Anxious/Depressed:~",
        "-----------------~",
        "Ann's standard score of 70 corresponds to the 98 ",
        "percentile of the students in the national norm group.  This scale ",
        "is in the clinical range.",
        "~",
        "~",
        "Withdrawn:~",
        "---------~",
        "Her standard score of 66 corresponds to the 95 ",
        "percentile of the students in the national norm group.  This scale ",
        "is in the normal range.",
        "~",
        "~",
    };
    // The strict comparison keeps the iterator arithmetic below inside the vector.
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    // The last two paragraphs end with "~~".
    const Lines tail = {
        "Destructive Behavior:~",
        "--------------------~",
        "Her standard score of 69 corresponds to the 97 ",
        "percentile of the students in the national norm group.  This scale ",
        "is in the borderline range.",
        "~~",
    };
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
    // A scale paragraph with its "~~" takes six lines, so this is the line just before the last
    // paragraph, the end of Aggressive Behavior.
    EXPECT_EQ(lines[lines.size() - 7], "~~");
    // Six lines further back is the end of Somatic Problems, which still closes with a plain "~".
    // Together the two checks fix where the closing mark changes.
    EXPECT_EQ(lines[lines.size() - 13], "~");
}

TEST_F(Checklist_Section, ClinicalCountAndVerb) {
    struct Row {
        std::array<Score, 8> t;
        const char* line;
    };
    // A score of 69 stays out of the count and 70 enters it, so the rows give 0, 1 and 2. Only the
    // count of 1 takes "was"; zero takes the plural.
    const Row rows[] = {
        {{50, 50, 50, 50, 50, 50, 50, 69},
         "Of the eight (8) behavior scales, 0 were in the clinical range.~"},
        {{50, 50, 70, 50, 50, 50, 50, 69},
         "Of the eight (8) behavior scales, 1 was in the clinical range.~"},
        {{99, 50, 70, 50, 50, 50, 50, 69},
         "Of the eight (8) behavior scales, 2 were in the clinical range.~"},
    };
    for (const Row& r : rows) {
        const Lines lines = Written([&](Text_Output& out) {
            Write_Eight_Scale_Checklist(out, test::Case_Part<Student>(),
                                        "Teacher Report Form: First Teacher.", r.t);
        });
        // Index 8 is read next, so at least nine lines must exist; the assertion stops the test
        // before an out-of-range read.
        ASSERT_GT(lines.size(), 8u);
        EXPECT_EQ(lines[8], r.line);
        // Only the last paragraph ends with "~~", after two break lines
        // closing the one before it.
        EXPECT_EQ(lines.back(), "~~");
        EXPECT_EQ(lines[lines.size() - 7], "~");
        EXPECT_EQ(lines[lines.size() - 8], "~");
    }
}

TEST_F(Checklist_Section, InformantWordFollowsTheTitle) {
    struct Row {
        bool six;
        const char* title;
        const char* informant;
    };
    // The word depends on the writer as well as the title. The six-scale writer says "mother" for
    // its own mother title and "father" for the eight-scale one, while the eight-scale writer
    // falls back to "teacher" for the 2-3 title.
    const Row rows[] = {
        {true, "Child Behavior Checklist/2-3: Mother's Viewpoint.", "mother"},
        {true, "Child Behavior Checklist/2-3: Father's Viewpoint.", "father"},
        {true, "Child Behavior Checklist: Mother's Viewpoint.", "father"},
        {false, "Child Behavior Checklist: Mother's Viewpoint.", "mother"},
        {false, "Child Behavior Checklist: Father's Viewpoint.", "father"},
        {false, "Youth Self-Report: First Self-Report.", "student"},
        {false, "Youth Self-Report: Second Self-Report.", "student"},
        {false, "Teacher Report Form: Third Teacher.", "teacher"},
        {false, "Child Behavior Checklist/2-3: Mother's Viewpoint.", "teacher"},
    };
    // One score set serves both writers; the six-scale call takes a view of its first six values.
    const std::array<Score, 8> t = {60, 60, 60, 60, 60, 60, 60, 60};
    for (const Row& r : rows) {
        const Lines lines = Written([&](Text_Output& out) {
            if (r.six)
                Write_Six_Scale_Checklist(out, test::Case_Part<Student>(), r.title,
                                          std::span(t).first(6));
            else
                Write_Eight_Scale_Checklist(out, test::Case_Part<Student>(), r.title, t);
        });
        // Index 4 is the first line after the blank line, the two rules and the title between
        // them, and it carries the informant word.
        EXPECT_EQ(lines[4], "This questionnaire was read to the " + std::string(r.informant) +
                                " to insure that it ")
            << r.title;
    }
}

TEST_F(Checklist_Section, TheHeadingAndEachCompleteChecklistInListOrder) {
    Case_Record& c = Case();
    // Index 8 is set before index 1, yet the output begins with index 1, because position in the
    // list decides the order.
    c.checklists[8] = true;
    c.checklists[1] = true;
    c.achenbach[8].t_scores = {55, 56, 57, 58, 59, 60, 61, 62};
    // Index 1 is a six-scale checklist, so its last two slots are left at 0 although the other six
    // hold scores.
    c.achenbach[1].t_scores = {70, 71, 72, 73, 74, 75, 0, 0};
    const Lines lines = Written(From_Case<Write_Behaviour_Checklists>);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "~BEHAVIOR CHECKLISTS~");
    EXPECT_EQ(lines[1], "-------- ----------~");
    EXPECT_EQ(lines[2], "The checklist profile includes behavior-related scales  that ");
    // The introduction is pre-wrapped: its inner lines end in a space so that they join, and its
    // last line ends the paragraph with "~".
    EXPECT_EQ(lines[8].back(), '~');
    for (int i = 2; i < 8; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)].back(), ' ');
    EXPECT_EQ(lines[9], "~");
    EXPECT_EQ(lines[12], "Child Behavior Checklist/2-3: Father's Viewpoint.~");
    const auto third =
        std::find(lines.begin(), lines.end(), "Teacher Report Form: Third Teacher.~");
    ASSERT_NE(third, lines.end());
    // The rule is as long as the title it frames: "Teacher Report Form: Third Teacher." has 35
    // characters.
    EXPECT_EQ(*(third - 1), std::string(35, '-') + " ~");
}

// Through the composition: no heading without a complete checklist.
TEST_F(Checklist_Section, NoChecklistNoHeading) {
    Memory_Output out;
    Compose_Report(The_Case(), out);
    EXPECT_EQ(out.Bytes().find("BEHAVIOR CHECKLISTS"), std::string::npos);
    Case().checklists[4] = true;
    Case().achenbach[4].t_scores.fill(60);
    // A separate output keeps the two runs apart, so the searches below see the second report
    // alone.
    Memory_Output again;
    Compose_Report(The_Case(), again);
    EXPECT_NE(again.Bytes().find("~BEHAVIOR CHECKLISTS~"), std::string::npos);
    EXPECT_NE(again.Bytes().find("read to the student"), std::string::npos);
}

}  // namespace
}  // namespace qm
