/*
 * Checks, line by line, the report text written for the RISA, DP-II, SIB and Vineland results, and
 * where those sections stand in a composed report. Most tests fill the fixture's record through
 * Case(), run one writer by way of Written(From_Case<...>) and compare the lines that come back.
 * The last two switch on flags and hand the record to Compose_Report, then search the bytes
 * collected in a Memory_Output. In both routes the record has to be filled before the output is
 * produced. The DP_II_Level test uses no record, as it only maps a number to a level.
 */
#include "report/achievement_behaviour/adaptive.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// GoogleTest builds a new fixture object for each TEST_F, so a test may overwrite this name, as
// the DP-II test does. The name ends in "s" on purpose of coverage: the RISA text expects
// "Charles' mother", while the DP-II text expects "Ann's". The sex is not set here, so tests
// expecting "he" and "His" rely on what the base set-up leaves.
class Adaptive : public test::Report_Case {
  protected:
    void SetUp() override {
        Report_Case::SetUp();
        Case().id.first_name = "Charles";
    }
};

// Compares whole lines, including the closing "~" or trailing space, so a fragment of a line does
// not match. It says nothing about where the line stands or how often it occurs.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Pins the full text, so the uneven double spaces inside the sentences are part of what is
// checked. The three scores also pick three different wordings: 85 gives "below average", 112
// "above average" and 97 "average".
TEST_F(Adaptive, RISAWithEveryScore) {
    RISA_Scores& r = Case().risa;
    r.informant = "mother";
    // Scores and percentiles share one order: Responsibility, Independence, Adaptive Behavior
    // Total. Scores are numbers, percentiles are texts. In the table a two-digit score is padded
    // on the left to line up with 112.
    r.scores = {85, 112, 97};
    r.percentiles = {"16", "79", "42"};
    EXPECT_EQ(Written(From_Case<Write_RISA>),
              (Lines{
                  "~Adaptive Behavior:~",
                  "-------- -------- ~",
                  "~",
                  "The Responsibility and Independence Scale for Adolescents  (RISA) ",
                  "was administered to Charles' mother and based  on ",
                  "these responses, he received the following scores: ",
                  "~~",
                  "  Subtest                 Percentile  Standard Score~",
                  "  -------                 ----------  -------- -----~",
                  "Responsibility:...........    16   ......  85~",
                  "Independence:.............    79   ...... 112~",
                  "Adaptive Behavior Total:..    42   ......  97~",
                  "~",
                  "In the area of Responsibility, Charles earned a standard score of ",
                  "85,  yielding  a percentile rank of 16.  These  results  indicate ",
                  "that Charles scored higher than 16 percent of the students in the ",
                  "national  sample.   The  Responsibility  subtest  includes  items ",
                  "relating   to  self-management,  social  maturity,   and   social ",
                  "communication.   The results indicate that Charles is in the ",
                  "below average range in these skill areas. ",
                  "~~",
                  "In the area of Independence, Charles earned a standard score of ",
                  "112 yielding a percentile rank of 79.  These results indicate ",
                  "that Charles scored higher than 79 percent of the ",
                  "students in the national sample.   The Independence subtest ",
                  "includes  items  relating to domestic skills,  money  management, ",
                  "citizenship,  personal organization, transportation  skills,  and ",
                  "career skills. The results indicate that Charles is in the ",
                  "above average range in these important skills areas.",
                  "~~",
                  "His Adaptive Behavior Total standard score  of 97 yielded a ",
                  "percentile rank of 42.  These results indicate that Charles scored ",
                  "higher than 42 percent of the students in the national sample. ",
                  "This classifies his level of adaptive behavior in the average ",
                  "range.~~",
              }));
}

// A paragraph is written only for a standard score that was entered.
TEST_F(Adaptive, RISAParagraphsFollowTheirScores) {
    // A score of 0 stands for "not entered". Each of the first three rows blanks one score, which
    // shows that a missing score drops its own paragraph and leaves the other two.
    struct Row {
        std::array<Score, 3> scores;
        bool responsibility, independence, total;
    };
    const Row rows[] = {
        {{0, 100, 100}, false, true, true},
        {{100, 0, 100}, true, false, true},
        {{100, 100, 0}, true, true, false},
        {{0, 0, 0}, false, false, false},
    };
    for (const Row& row : rows) {
        // All three scores are replaced on every pass, so nothing carries over from the previous
        // row.
        Case().risa.scores = {row.scores[0], row.scores[1], row.scores[2]};
        const Lines lines = Written(From_Case<Write_RISA>);
        // The probe lines hold no name, score or percentile, so they stay the same whatever values
        // the row uses, and each belongs to one paragraph only.
        EXPECT_EQ(Has(lines, "relating   to  self-management,  social  maturity,   and   social "),
                  row.responsibility);
        EXPECT_EQ(Has(lines, "students in the national sample.   The Independence subtest "),
                  row.independence);
        EXPECT_EQ(Has(lines, "range.~~"), row.total);
        // The paragraphs take 8, 9 and 5 lines, counting the "~~" lines that close the first two.
        // The other 13 are the heading, introduction and table, written even with no scores. For
        // {0, 100, 100} that makes 13 + 9 + 5 = 27 lines.
        const size_t written =
            (row.responsibility ? 8 : 0) + (row.independence ? 9 : 0) + (row.total ? 5 : 0);
        EXPECT_EQ(lines.size(), 13 + written);
    }
}

TEST(DP_II_Level, EveryDifferentialHasALevel) {
    struct Row {
        int months;
        const char* level;
    };
    // Values sit in pairs on both sides of each change of level: 25 and 24, 13 and 12, -12 and
    // -13, -24 and -25. The bottom level ends at -80, and -81 yields "Not Given"; upwards, 80 is
    // still "High Extreme".
    const Row rows[] = {
        {80, "High Extreme"},  {49, "High Extreme"},   {48, "High Extreme"},   {25, "High Extreme"},
        {24, "Above Average"}, {13, "Above Average"},  {12, "Average"},        {0, "Average"},
        {-12, "Average"},      {-13, "Below Average"}, {-24, "Below Average"}, {-25, "Low Extreme"},
        {-80, "Low Extreme"},  {-81, "Not Given"},
    };
    for (const Row& r : rows) EXPECT_EQ(DP_II_Level(r.months), r.level) << r.months;
}

// Sex "F" switches the pronouns to "her", "she" and "herself".
TEST_F(Adaptive, DPIITableAndParagraphs) {
    Case().id.sex = "F";
    Case().id.first_name = "Ann";
    DPII_Scores& d = Case().dp2;
    // Entries pair up by index with the ages below. Unlike in the RISA and Vineland tests, 0 is a
    // real result here: Social has differential 0 and an empty age, yet keeps its table row, with
    // a blank age column, and its "Average" paragraph.
    d.scores = {-30, 14, 0, 5, 49};
    d.texts = {"2-1", "4-10", "", "3-6", "7-0"};
    const Lines lines = Written(From_Case<Write_DP_II>);
    // Only the start of the output, cut off partway through the Social paragraph. Ages are
    // right-aligned, so "2-1" and "4-10" end in the same column.
    const Lines table = {
        "~",
        "Developmental Profile II Results:~",
        "~",
        "  Subtest           Age    Months Differential~",
        "  -------           ---    ------ ------------~",
        "  Physical:         2-1     -30 .... Low Extreme~",
        "  Self-Help:       4-10      14 .... Above Average~",
        "  Social:                     0 .... Average~",
        "  Academic:         3-6       5 .... Average~",
        "  Communication:    7-0      49 .... High Extreme~",
        "~",
        "Physical Age: Low Extreme.~",
        "-------- ---~",
        "This scale measures Ann's physical development by determining ",
        "abilities with tasks requiring large and small muscle coordination, ",
        "strength, stamina, flexibility and sequential motor skills. ",
        "~~",
        "Self-Help Age: Above Average.~",
        "--------- ---~",
        "This scale measures Ann's ability to cope independently with ",
        "the environment and measures her skills with tasks such as ",
        "eating, dressing and working.  This scale assesses the degree ",
        "to which she is capable of responsibly caring for herself ",
        "and others. ",
        "~~",
        "Social Age: Average.~",
        "------ ---~",
        "This scale measures interpersonal relationship abilities.  Her ",
        "emotional needs for people, as well as the manner in which ",
        "she relates to friends, relatives, and various adults exemplify ",
    };
    // Stops the test when the output is too short, because the next statement copies table.size()
    // lines from it.
    ASSERT_GT(lines.size(), table.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(table.size())), table);
    EXPECT_TRUE(Has(lines, "Communication Age: High Extreme.~"));
    EXPECT_EQ(lines.back(), "~");
    // Holds for the DP-II text but is no general rule: the expected RISA text has a line ending in
    // a full stop.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.back() == ' ' || line.back() == '~') << line;
}

// Texts go in unpadded, with two spaces before the age and five after it. "7-11" therefore pushes
// its range one column to the right, and the empty third entry leaves just those seven spaces.
TEST_F(Adaptive, SIBTableWritesTheTextsAsEntered) {
    SIB_Scores& s = Case().sib;
    s.age_scores = {"5-2", "6-0", "", "7-11", "6-3"};
    s.instructional_ranges = {"4-0 to 6-1", "5-1 to 7-2", "", "6-9 to 9-0", "5-0 to 7-6"};
    EXPECT_EQ(Written(From_Case<Write_SIB>),
              (Lines{
                  "~",
                  "  Adaptive Behavior Cluster       Age Score  Instructional Range~",
                  "  -------- -------- -------       --- -----  ------------- -----~",
                  "    Motor Skills...................  5-2     4-0 to 6-1~",
                  "    Social & Communication Skills..  6-0     5-1 to 7-2~",
                  "    Personal Living Skills.........       ~",
                  "    Community Living Skills........  7-11     6-9 to 9-0~",
                  "    -------------------------------~",
                  "    Broad Independence.............  6-3     5-0 to 7-6~",
              }));
}

// The same score can read differently by domain: 69 is "deficient" for communication but "well
// below average" for motor skills. The pairs 111 and 110 show where "high average" starts, and a
// score of 1 still counts as entered.
TEST_F(Adaptive, VinelandWordsFollowEachDomainsBands) {
    struct Row {
        Vineland_Domain domain;
        int score;
        const char* line;
    };
    const Row rows[] = {
        {Vineland_Domain::Communication, 111,
         "In the communication domain, his skills are within the high average "},
        {Vineland_Domain::Communication, 110,
         "In the communication domain, his skills are within the average "},
        {Vineland_Domain::Communication, 69,
         "In the communication domain, his skills are within the deficient "},
        {Vineland_Domain::Daily_Living_Skills, 89,
         "His daily living skills are low average.  These include personal "},
        {Vineland_Domain::Socialization, 90,
         "In the socialization domain, Charles received an average score. "},
        {Vineland_Domain::Socialization, 1,
         "In the socialization domain, Charles received a well below average score. "},
        {Vineland_Domain::Motor_Skills, 69,
         "and fine motor (drawing and cutting) functioning is well below average. "},
        {Vineland_Domain::Adaptive_Behavior_Composite, 130,
         "He has received a strong level of personal and social sufficiency "},
        {Vineland_Domain::Adaptive_Behavior_Composite, 70,
         "He has received a low level of personal and social sufficiency "},
    };
    for (const Row& r : rows) {
        // Clears the other domains, so the matched line can only come from the one score set next.
        Case().vineland = {};
        Case().vineland[r.domain] = static_cast<Score>(r.score);
        EXPECT_TRUE(Has(Written(From_Case<Write_Vineland>), r.line)) << r.line;
    }
}

// A score of 0 prints as "*" in the table and gets no paragraph.
TEST_F(Adaptive, VinelandTableAndTheClosingBreakAfterTheLastSentence) {
    Case().vineland = {95, 0, 0, 0, 0};
    const Lines lines = Written(From_Case<Write_Vineland>);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 11),
              (Lines{
                  "~",
                  "On the Vineland, Charles received the following scores:~",
                  "~",
                  "  Areas of Adaptive Behavior           Standard Score~",
                  "~",
                  "    Communication                              95~",
                  "    Daily Living Skills                         *~",
                  "    Socialization                               *~",
                  "    Motor Skills                                *~",
                  "    Adaptive Behavior Composite                 *~",
                  "~",
              }));
    // 11 table lines, three lines of communication text and one closing "~".
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[13], "expressive (communicating ideas), and written language skills. ");
    EXPECT_EQ(lines[14], "~");

    // With no score at all the output ends with the table, so the closing break depends on at
    // least one paragraph.
    Case().vineland = {};
    EXPECT_EQ(Written(From_Case<Write_Vineland>).size(), 11u);
}

// The ADAPTIVE BEHAVIOR heading: SIB, Vineland, DP-II or the first BES-2.
TEST_F(Adaptive, HeadingFollowsItsFourTests) {
    struct Row {
        Flag flag;
        bool heading;
    };
    const Row rows[] = {
        {Flag_SIB, true},        {Flag_Vineland, true},     {Flag_DP_II, true},
        {Flag_BES2_First, true}, {Flag_BES2_Second, false}, {Flag_BES2_Third, false},
        {Flag_Devereux, false},
    };
    for (const Row& r : rows) {
        // Leaves exactly one flag on per pass, so a heading can be traced to that flag alone.
        Case().flags = {};
        Case().flags[r.flag] = true;
        Memory_Output out;
        Compose_Report(The_Case(), out);
        // The surrounding line breaks make the heading and its underline match only as two
        // complete lines.
        EXPECT_EQ(out.Bytes().find("\r\nADAPTIVE BEHAVIOR~\r\n------- ---------~\r\n") !=
                      std::string::npos,
                  r.heading)
            << r.flag;
    }
}

// Steps 41 to 52: the visual-motor sections, the visual-motor notepad, the
// RISA, the checklists, then the adaptive-behaviour block.
TEST_F(Adaptive, BehaviourSectionsStandInReportOrder) {
    Case_Record& c = Case();
    for (Flag f : {Flag_BGT, Flag_VMI, Flag_RISA, Flag_BES2_First, Flag_BES2_Third, Flag_Devereux,
                   Flag_SIB, Flag_DP_II, Flag_Vineland})
        c.flags[f] = true;
    // Index 3 is the checklist reported as "Father's Viewpoint"; its scores sit at the same index
    // in achenbach.
    c.checklists[3] = true;
    c.achenbach[3].t_scores.fill(60);
    c.Pad(Notepad_Id::Visual_Motor)[0] = "Motor notes. ";
    c.Pad(Notepad_Id::Behaviour)[0] = "Behaviour notes. ";
    Memory_Output out;
    Compose_Report(The_Case(), out);
    const Lines lines = test::Lines_Of(out.Bytes());
    // One recognisable line per section. RISA has its own "~Adaptive Behavior:~" heading and comes
    // before the checklists, apart from the "ADAPTIVE BEHAVIOR~" block.
    const std::vector<std::string> order = {
        "Bender-Gestalt Test:~",
        "Psycho-Motor Evaluation:~",
        "Motor notes. ",
        "~Adaptive Behavior:~",
        "~BEHAVIOR CHECKLISTS~",
        "Child Behavior Checklist: Father's Viewpoint.~",
        "ADAPTIVE BEHAVIOR~",
        "Behavior Evaluation Scale Results for the First BES.~",
        "Behavior Evaluation Scale Results for the Third BES.~",
        "Devereux Adolescent Behavior Rating Scale Results:~",
        "  Adaptive Behavior Cluster       Age Score  Instructional Range~",
        "Developmental Profile II Results:~",
        "On the Vineland, Charles received the following scores:~",
        "Behaviour notes. ",
    };
    auto at = lines.begin();
    for (const std::string& line : order) {
        // Searching on from the previous hit is what checks the order: a line found only earlier
        // in the report counts as missing. The assertion then ends the test before the end
        // iterator is used as a starting point.
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << line;
    }
    // The second BES-2 flag was left off above, so its section must be absent between the first
    // and third.
    EXPECT_FALSE(Has(lines, "Behavior Evaluation Scale Results for the Second BES.~"));
}

}  // namespace
}  // namespace qm
