/*
 * These tests tick recommendations in a case and compare the text written for them. The list
 * always starts with the same two opening lines, which a helper puts before the expected
 * paragraphs, and the ticked items follow in the order of their numbers. Separate tests cover the
 * items with an unusual ending or with pronouns, and a final loop checks the shape of items 1 to
 * 44 one at a time.
 */
#include "report/achievement_behaviour/summary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "report/report_lines.h"
#include "report/common/shared.h"

namespace qm {
namespace {

using test::From_Case;
using test::Written;
using Lines = std::vector<std::string>;
using Summary = test::Report_Case;

// Several tests take their line offsets from this: with two opening lines, the first paragraph
// starts at index 2.
const Lines Opening = {"~Additional instructional strategies include: ~", "~"};

Lines With_Opening(const Lines& paragraphs) {
    Lines lines = Opening;
    lines.insert(lines.end(), paragraphs.begin(), paragraphs.end());
    return lines;
}

TEST_F(Summary, Heading) {
    EXPECT_EQ(Written(Write_Summary_Heading),
              (Lines{"~~", "SUMMARY & RECOMMENDATIONS:~", "------- - ---------------~"}));
}

// The opening does not depend on a tick, so a case with no recommendation still gets these two
// lines and no "~~" after them.
TEST_F(Summary, NothingTickedGivesTheOpeningAlone) {
    EXPECT_EQ(Written(From_Case<Write_Recommendations>), Opening);
}

TEST_F(Summary, ItemsComeInListOrderEachClosedByTwoMarks) {
    // Array positions start at 0 and item numbers at 1, so index 18 is item 19. Item 2 comes out
    // first although it is ticked second.
    Case().recommendations[18] = true;  // 19, ticked first
    Case().recommendations[1] = true;   // 2
    EXPECT_EQ(Written(From_Case<Write_Recommendations>),
              With_Opening({
                  "* As a result of this assessment, placement in a regular ",
                  "classroom for basic academic skills is recommended. ",
                  "~~",
                  "* Additional evaluation should be conducted by the speech ",
                  "and language therapist. ",
                  "~~",
              }));
}

TEST_F(Summary, ItemTwentyEndsWithoutASpace) {
    Case().recommendations[19] = true;
    const Lines lines = Written(From_Case<Write_Recommendations>);
    // Three text lines and the closing "~~" follow the opening, so the last text line is at index
    // 4.
    ASSERT_EQ(lines.size(), Opening.size() + 4);
    EXPECT_EQ(lines[3], "be useful in helping to improve his the general fund ");
    EXPECT_EQ(lines[4], "of information.");
    EXPECT_EQ(lines[5], "~~");
}

TEST_F(Summary, PronounsOfAFemaleStudent) {
    Case().id.sex = "F";
    Case().recommendations[33] = true;  // 34
    Case().recommendations[39] = true;  // 40
    const Lines lines = Written(From_Case<Write_Recommendations>);
    // Item 34 has three lines and item 40 has six, each with one closing line. That puts the first
    // line of item 40 at index 6.
    ASSERT_EQ(lines.size(), Opening.size() + 3 + 1 + 6 + 1);
    EXPECT_EQ(lines[2], "* Establish definite limits for her behavior and enforce ");
    EXPECT_EQ(lines[3], "them.  Setting limits gives her support because she may ");
    EXPECT_EQ(lines[4], "not have sufficient strength to set limits for herself. ");
    EXPECT_EQ(lines[6], "* She needs to learn how to profit from making mistakes. ");
}

TEST_F(Summary, ItemFortyFiveEndsWithTheBreakLineOfItsLastStep) {
    // The sex changes "herself" and "her" in steps c to e, while step a keeps both words,
    // "himself/ herself", as fixed text.
    Case().id.sex = "F";
    Case().recommendations[44] = true;
    // The "~~" here follows the introduction and not the item. Each step ends with its own "~"
    // line, and the last of these closes the paragraph, so the item does not fit the common shape
    // checked in the loop below.
    EXPECT_EQ(Written(From_Case<Write_Recommendations>),
              With_Opening({
                  "* Cognitive methods should be implemented to control and/or ",
                  "decrease impulsivity and hyperactivity.  These methods may ",
                  "include the following steps: ",
                  "~~",
                  " a. An adult model perform a task while talking to himself/ ",
                  "    herself out loud ( cognitive modeling).~",
                  "~",
                  " b. The student should perform the same task under the direction ",
                  "    of the model's instructions (overt, external guidance).~",
                  "~",
                  " c. The student perform the task while instructing herself aloud. ",
                  "    (overt self guidance).~",
                  "~",
                  " d. The student whispered the instructions to herself as she went ",
                  "    through the task (faded, overt guidance).~",
                  "~",
                  " e. The student performed the task while guiding her performance ",
                  "    via private speech (covert self-guidance).~",
                  "~",
              }));
}

// Every paragraph: its line count, its "* " opening, its pre-wrapped lines
// ending in a space or "~", and no pronoun word left unreplaced.
TEST_F(Summary, EveryParagraphIsWellFormed) {
    // These are text lines without the closing mark. Changing the wrapping of a paragraph means
    // changing its entry here.
    constexpr int Line_Counts[44] = {
        2, 2, 2, 3, 2, 2, 5, 4, 3, 3,  // 1..10
        2, 3, 2, 2, 4, 3, 3, 3, 2, 3,  // 11..20
        2, 3, 3, 5, 5, 3, 3, 4, 3, 2,  // 21..30
        3, 4, 6, 3, 3, 3, 6, 4, 3, 6,  // 31..40
        3, 3, 3, 2,                    // 41..44
    };
    for (int item = 1; item <= 44; ++item) {
        SCOPED_TRACE(item);
        // A fresh case drops the tick of the previous round; otherwise the paragraphs would pile
        // up and the line counts would be wrong from item 2 on.
        Fresh_Case();
        Case().recommendations[static_cast<size_t>(item - 1)] = true;
        Lines lines = Written(From_Case<Write_Recommendations>);
        lines.erase(lines.begin(), lines.begin() + static_cast<long>(Opening.size()));
        ASSERT_EQ(static_cast<int>(lines.size()), Line_Counts[item - 1] + 1);
        EXPECT_EQ(lines.front().substr(0, 2), "* ");
        EXPECT_EQ(lines.back(), "~~");
        // The closing mark has been checked, so it is removed and the loop sees text lines alone.
        lines.pop_back();
        for (const std::string& line : lines) {
            // Item 20 is let through because its last line ends in a full stop with no space.
            EXPECT_TRUE(line.back() == ' ' || line.back() == '~' || item == 20) << line;
            // A brace left in the text would mean that a pronoun mark was not filled in.
            EXPECT_EQ(line.find('{'), std::string::npos) << line;
            EXPECT_LE(line.size(), 70u) << line;
        }
    }
}

}  // namespace
}  // namespace qm
