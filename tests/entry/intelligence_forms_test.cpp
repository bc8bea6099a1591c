/*
 * Runs the intelligence score forms against a scripted console and checks the recorded screens and
 * the case record afterwards. Each journey queues its keys first and then runs a menu command,
 * because a form reads the queue until a key ends it. The key that answers a following question
 * must therefore already be waiting behind the end key. Most tests walk a table whose rows give a
 * form, some typing and the expected result. The last part also checks the form tables themselves,
 * without any typing, and the warnings shown while fields are being left.
 */
#include "entry/intelligence_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "case/case_record.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "support/score_form_journey.h"

namespace qm {
namespace {

// Fills the input positions of a field that hold no character, so a number typed into a wider
// field shows it on the left: 1 in a field of two reads Pad and then "1". It is a char, which may
// be signed, so comparisons with a screen cell cast it to uint8_t first.
constexpr char Pad = '\xFA';
// The background of the whole screen. The tests also use it to find where a field ends, since the
// cell after the last input position must show it again.
constexpr uint8_t Shade = 177;
constexpr const char* Hint =
    " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ";
// The blanks at both ends belong to the text: the tests look for the answer in the cell right
// after the final blank.
const std::string GCA_Question = " Compare Cluster & Achievement Standard Scores with GCA ? ";
const std::string Kaufman_Question = " Use Kaufman's WISC-R Interpretation Worksheet ? ";

// These are the second argument of Run_Command. They must stay consecutive and in menu order,
// because one test counts from WAIS_R up to Leiter and the table test expects entry i of the forms
// at sub pick i + 1.
constexpr int WISC_III = 1, WAIS_R = 2, WPPSI_R = 3, WISC_R = 4, SB_FE = 5, DAS = 6, McCarthy = 7,
              KBIT = 8, DTLA_2 = 9, K_ABC = 10, Leiter = 11;

using test::Typing;

class Intelligence_Form_Journey : public test::Score_Form_Journey {
  protected:
    // The question that follows the DAS and WISC-R forms takes its pre-set
    // answer.
    void Answer_Question_After(int entry) {
        // For the other forms nothing may be queued here. An Enter that no question reads would
        // stay in the queue and fail the checks that no key is pending.
        if (entry == DAS || entry == WISC_R) console.Push(keys::Enter);
    }
    // The form runs to its end inside this call, so every key it needs has to be queued before.
    static void Open(int entry) { Run_Command(2, entry); }
    // The last screen of a form that ran by Open: the one before its
    // question, if it has one.
    const Screen_Model& Last_Form_Screen(int entry) const {
        // With DAS or WISC-R the newest screen belongs to the question, so the form's own is the
        // second from the end. This holds only while the question records a single screen, as it
        // does when one key answers it. The checked at() throws if too few screens were recorded.
        const auto& screens = console.Recorded();
        return screens.at(screens.size() - (entry == DAS || entry == WISC_R ? 2 : 1));
    }

    // Centred as the screen centres: from column 40 - (length div 2).
    static bool Centred(const Screen_Model& s, int y, const std::string& text) {
        // The division drops the half: the WISC-III title has 31 characters, 31 / 2 gives 15, and
        // the text has to start in column 25. A text that is not on the row has column 0, which no
        // text shorter than 80 characters can match.
        return Column_Of(s, y, text) == 40 - static_cast<int>(text.size()) / 2;
    }
};

// ---- Administered rules --------------------------------------------------

struct Rule_Case {
    // Names the row in the trace of a failed check, as the same member does in the other tables.
    const char* what;
    int entry;
    // Index into the flags of the case record, kept apart from the entry number because the two
    // are separate numberings.
    int flag;
    // Pairs of a field number, counted from 1, and the text for it. An empty text only moves to
    // the field, which is how a row leaves the field before it without typing more.
    Typing typing;
    Key end;
    // The flag's state before the visit. Rows that start with true show that an empty form or an
    // Esc does not clear it.
    bool flag_before;
    bool flag_after;
};

// Which entries count as having given the test differs by form. SB:FE needs a subtest, since area
// scores and the composite alone leave the flag off; KBIT ignores its percentile texts and Leiter
// its mental age. McCarthy accepts a raw score of 0 as input but does not count it. Esc drops just
// the field being typed, so 12 in field 1 counts once the cursor has moved on to field 2.
const Rule_Case Rule_Cases[] = {
    {"WISC-III one subtest", WISC_III, Flag_WISC_III, {{3, "9"}}, keys::F10, false, true},
    {"WISC-III only the full scale", WISC_III, Flag_WISC_III, {{16, "99"}}, keys::F10, false, true},
    {"WISC-III left empty", WISC_III, Flag_WISC_III, {}, keys::F10, false, false},
    {"WISC-III left with Esc", WISC_III, Flag_WISC_III, {}, keys::Esc, false, false},
    {"WISC-III left with Esc, set before", WISC_III, Flag_WISC_III, {}, keys::Esc, true, true},
    {"WISC-III left empty, set before", WISC_III, Flag_WISC_III, {}, keys::F10, true, true},
    {"WISC-III Esc drops the typing",
     WISC_III,
     Flag_WISC_III,
     {{1, "12"}},
     keys::Esc,
     false,
     false},
    {"WISC-III Esc keeps a field left",
     WISC_III,
     Flag_WISC_III,
     {{1, "12"}, {2, ""}},
     keys::Esc,
     false,
     true},
    {"WAIS-R last field", WAIS_R, Flag_WAIS_R, {{14, "100"}}, keys::F10, false, true},
    {"WAIS-R empty", WAIS_R, Flag_WAIS_R, {}, keys::F10, false, false},
    {"WPPSI-R first field", WPPSI_R, Flag_WPPSI_R, {{1, "10"}}, keys::F10, false, true},
    {"WPPSI-R empty", WPPSI_R, Flag_WPPSI_R, {}, keys::F10, false, false},
    {"WISC-R verbal score", WISC_R, Flag_WISC_R, {{13, "88"}}, keys::F10, false, true},
    {"WISC-R empty", WISC_R, Flag_WISC_R, {}, keys::F10, false, false},
    {"SB:FE one subtest", SB_FE, Flag_SB_FE, {{18, "50"}}, keys::F10, false, true},
    {"SB:FE only area scores",
     SB_FE,
     Flag_SB_FE,
     {{5, "100"}, {10, "101"}, {14, "102"}, {19, "103"}},
     keys::F10,
     false,
     false},
    {"SB:FE only the composite", SB_FE, Flag_SB_FE, {{20, "100"}}, keys::F10, false, false},
    {"DAS one achievement score", DAS, Flag_DAS, {{18, "90"}}, keys::F10, false, true},
    {"DAS one T score", DAS, Flag_DAS, {{1, "50"}}, keys::F10, false, true},
    {"DAS empty", DAS, Flag_DAS, {}, keys::F10, false, false},
    {"DAS left with Esc", DAS, Flag_DAS, {}, keys::Esc, false, false},
    {"McCarthy general cognitive", McCarthy, Flag_McCarthy, {{24, "100"}}, keys::F10, false, true},
    {"McCarthy one raw score", McCarthy, Flag_McCarthy, {{20, "3"}}, keys::F10, false, true},
    {"McCarthy a raw score of 0 is no score",
     McCarthy,
     Flag_McCarthy,
     {{1, "0"}},
     keys::F10,
     false,
     false},
    {"KBIT one standard score", KBIT, Flag_KBIT, {{5, "95"}}, keys::F10, false, true},
    {"KBIT only percentile texts",
     KBIT,
     Flag_KBIT,
     {{2, "50"}, {4, "37"}, {6, "42"}},
     keys::F10,
     false,
     false},
    {"DTLA-2 last subtest", DTLA_2, Flag_DTLA_2, {{11, "20"}}, keys::F10, false, true},
    {"DTLA-2 empty", DTLA_2, Flag_DTLA_2, {}, keys::F10, false, false},
    {"K-ABC one scaled score", K_ABC, Flag_K_ABC, {{1, "1"}}, keys::F10, false, true},
    {"K-ABC nonverbal", K_ABC, Flag_K_ABC, {{21, "77"}}, keys::F10, false, true},
    {"K-ABC empty", K_ABC, Flag_K_ABC, {}, keys::F10, false, false},
    {"Leiter IQ", Leiter, Flag_Leiter, {{1, "85"}}, keys::F10, false, true},
    {"Leiter only the mental age", Leiter, Flag_Leiter, {{2, "6-4"}}, keys::F10, false, false},
};

// Each row starts from a fresh case, so a score from the row before cannot set the flag.
TEST_F(Intelligence_Form_Journey, AdministeredRuleOfEveryForm) {
    for (const Rule_Case& rc : Rule_Cases) {
        SCOPED_TRACE(rc.what);
        Reset_Case();
        The_Case().flags[rc.flag] = rc.flag_before;
        Type_Into(rc.typing);
        // The order of the queue matters: typing, then the key that ends the form, then the answer
        // to its question.
        console.Push(rc.end);
        Answer_Question_After(rc.entry);

        Open(rc.entry);

        EXPECT_EQ(console.Pending(), 0u);  // every key read: the form and its question ran
        // All flags are compared, not just the row's own, so a form that marks another test as
        // given fails too.
        std::array<bool, Flag_Count> expected{};
        expected[rc.flag] = rc.flag_after;
        EXPECT_EQ(The_Case().flags, expected);
    }
}

// A score set emptied on a later visit keeps its flag and the zeros.
TEST_F(Intelligence_Form_Journey, EmptyingAnEarlierFormKeepsItsFlag) {
    // Field 14 is the first one after the 13 subtests, so 104 is stored as iq[0] and 12 as
    // subtests[0].
    Type_Into({{1, "12"}, {14, "104"}});
    console.Push(keys::F10);
    Open(WISC_III);
    ASSERT_TRUE(The_Case().flags[Flag_WISC_III]);

    // The Y confirms the emptying. F10 then stores the zeros, where Esc would end the form in
    // another way.
    console.Push(keys::Alt_E);
    console.Type("Y");
    console.Push(keys::F10);
    Open(WISC_III);
    EXPECT_TRUE(The_Case().flags[Flag_WISC_III]);
    EXPECT_EQ(The_Case().wisc3.subtests[0], 0);
    EXPECT_EQ(The_Case().wisc3.iq[0], 0);
}

// ---- The questions after the DAS and WISC-R forms --------------------------

TEST_F(Intelligence_Form_Journey, DASQuestionAfterEveryVisitWithYPreset) {
    Case_Record& c = The_Case();
    // Starts from false so that the true expected below can only come from the question's answer.
    c.das.compare_with_gca = false;

    console.Push(keys::Esc);    // nothing typed
    console.Push(keys::Enter);  // takes the pre-set answer
    Open(DAS);
    const Screen_Model* asked = console.Find_Recorded(GCA_Question);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(Column_Of(*asked, 12, GCA_Question), 12);
    // The answer stands directly behind the question, so its column is the starting column 12 plus
    // the length of the text.
    EXPECT_EQ(asked->At(12 + static_cast<int>(GCA_Question.size()), 12).ch, 'Y');
    EXPECT_EQ(asked->At(1, 1), (Cell{Shade, Make_Attr(Light_Grey, Black)}));
    EXPECT_EQ(asked->Text(2).find("DIFFERENTIAL"), std::string::npos);  // the form is gone
    EXPECT_TRUE(c.das.compare_with_gca);
    EXPECT_FALSE(c.flags[Flag_DAS]);

    // Storing N on this visit is what gives the next one its meaning: a bare Enter there would
    // give N again if the question offered the last answer.
    console.Push(keys::F10);
    console.Type("N");
    Open(DAS);
    EXPECT_FALSE(c.das.compare_with_gca);

    console.Push(keys::F10);
    console.Push(keys::Enter);  // Y again, not the last answer
    Open(DAS);
    EXPECT_TRUE(c.das.compare_with_gca);
    EXPECT_EQ(console.Pending(), 0u);
}

TEST_F(Intelligence_Form_Journey, KaufmanQuestionFollowsTheWISCRFormWithNPreset) {
    Case_Record& c = The_Case();
    // A mixed pattern, so that ticks which are cleared, all set or shifted by one would show up in
    // the comparisons below.
    c.kaufman = {true, false, true, false};

    // The form opens on field 1, so the digit needs no move before it and ends up in subtests[0].
    console.Type("9");
    console.Push(keys::F10);
    console.Push(keys::Enter);
    Open(WISC_R);
    const Screen_Model* asked = console.Find_Recorded(Kaufman_Question);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(Column_Of(*asked, 12, Kaufman_Question), 16);
    EXPECT_EQ(asked->At(16 + static_cast<int>(Kaufman_Question.size()), 12).ch, 'N');
    EXPECT_EQ(asked->At(80, 25), (Cell{Shade, Make_Attr(Light_Grey, Black)}));
    EXPECT_TRUE(c.flags[Flag_WISC_R]);
    EXPECT_EQ(c.wisc_r.subtests[0], 9);

    // N keeps the stored worksheet ticks.
    EXPECT_EQ(c.kaufman, (std::array<bool, 4>{true, false, true, false}));

    // Y opens the worksheet list with the stored ticks shown: ticking the
    // second item adds it.
    console.Push(keys::F10);
    console.Type("Y");
    console.Push(keys::Down);
    console.Push(keys::Space);
    console.Push(keys::F10);
    Open(WISC_R);
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_EQ(c.kaufman, (std::array<bool, 4>{true, true, true, false}));
}

// ---- The WISC-III screen, whole ----------------------------------------

struct Wechsler_Row {
    // Labels are padded to 23 characters and start in column 25, so they end in column 47. The
    // trailing blanks are part of what is checked, colours included.
    const char* label;
    int row;
    int width;  // input positions of the field
};

const Wechsler_Row WISC_III_Rows[] = {
    {" Information:          ", 4, 2},  {" Similarities:         ", 5, 2},
    {" Arithmetic:           ", 6, 2},  {" Vocabulary:           ", 7, 2},
    {" Comprehension:        ", 8, 2},  {" (Digit Span):         ", 9, 2},
    {" Picture Completion:   ", 11, 2}, {" Coding:               ", 12, 2},
    {" Picture Arrangement:  ", 13, 2}, {" Block Design:         ", 14, 2},
    {" Object Assembly:      ", 15, 2}, {" (Symbol Search):      ", 16, 2},
    {" (Mazes):              ", 17, 2}, {" Verbal Score:         ", 19, 3},
    {" Performance Score:    ", 20, 3}, {" Full Scale Score:     ", 21, 3},
};

TEST_F(Intelligence_Form_Journey, WISCIIIScreenStoresEveryFieldAndShowsItAgain) {
    // The values include both ends of the allowed ranges: 1 and 19 for the subtests, 40 and 160
    // for the IQ scores. No end key is pushed after this call, unlike after Type_Into.
    Type_Every_Field(
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "19", "40", "100", "160"});
    Open(WISC_III);

    // The first recorded screen dates from before any key took effect, which is why every field is
    // still empty and field 1 is the active one.
    const Screen_Model& s = console.Recorded().at(0);
    EXPECT_EQ(s.At(1, 1), (Cell{Shade, Make_Attr(Light_Grey, Black)}));
    EXPECT_EQ(s.At(80, 25), (Cell{Shade, Make_Attr(Light_Grey, Black)}));
    EXPECT_TRUE(Centred(s, 2, " **** WISC-III DATA INPUT **** "));
    EXPECT_TRUE(
        Shows(s, Column_Of(s, 2, " **** "), 2, " **** WISC-III DATA INPUT **** ", Yellow, Blue));
    EXPECT_TRUE(Centred(s, 24, Hint));
    EXPECT_TRUE(Shows(s, Column_Of(s, 24, Hint), 24, Hint, Yellow, Blue));
    for (const Wechsler_Row& r : WISC_III_Rows) {
        SCOPED_TRACE(r.label);
        EXPECT_TRUE(Shows(s, 25, r.row, r.label, Yellow, Blue));
        // Columns 48 and 49 separate the label from the input positions, which start in column 50
        // on every row.
        EXPECT_EQ(s.At(48, r.row).ch, Shade);
        EXPECT_EQ(s.At(49, r.row).ch, Shade);
        // Row 4 holds field 1, where the form opens, and only the active field is yellow on red.
        const int active = r.row == 4 ? Make_Attr(Yellow, Red) : Make_Attr(Black, Light_Grey);
        for (int x = 50; x < 50 + r.width; ++x)
            EXPECT_EQ(s.At(x, r.row), (Cell{uint8_t(Pad), uint8_t(active)})) << x;
        EXPECT_EQ(s.At(50 + r.width, r.row).ch, Shade);
    }
    // The rows with neither a label nor a title must be background across all 80 columns, so a
    // stray text anywhere on them is caught.
    for (int y : {3, 10, 18, 22, 23})
        EXPECT_EQ(s.Text(y), std::string(80, char(Shade))) << "row " << y;
    // Field 1 covers columns 50 and 51, and the cursor waits on the last of them.
    EXPECT_EQ(s.cursor_x, 51);  // numbers are typed from the right
    EXPECT_EQ(s.cursor_y, 4);

    const Case_Record& c = The_Case();
    EXPECT_EQ(c.wisc3.subtests, (std::array<Score, 13>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19}));
    EXPECT_EQ(c.wisc3.iq, (std::array<Score, 3>{40, 100, 160}));
    EXPECT_TRUE(c.flags[Flag_WISC_III]);

    // Opened again, the form shows the stored scores.
    console.Push(keys::Esc);
    Open(WISC_III);
    // Stored numbers are shown against the right edge of the field. Row 13 holds the ninth
    // subtest, a single digit behind one Pad, while row 14 holds the tenth, whose 10 fills both
    // positions. The 40 on row 19 has one Pad because IQ fields are three wide.
    EXPECT_EQ(Row(4, 50, 51), std::string(1, Pad) + "1");
    EXPECT_EQ(Row(13, 50, 51), std::string(1, Pad) + "9");
    EXPECT_EQ(Row(14, 50, 51), "10");
    EXPECT_EQ(Row(17, 50, 51), "19");
    EXPECT_EQ(Row(19, 50, 52), std::string(1, Pad) + "40");
    EXPECT_EQ(Row(20, 50, 52), "100");
    EXPECT_EQ(Row(21, 50, 52), "160");
    // Leaving the second visit with Esc must not change what the first one stored.
    EXPECT_EQ(c.wisc3.iq, (std::array<Score, 3>{40, 100, 160}));
}

// ---- Where each form's fields go ------------------------------------------

struct Slot_Case {
    const char* what;
    int entry;
    std::vector<std::string> texts;  // one per field, in field order
    // Holds the expectations for the form, run on the case record after the form has ended.
    std::function<void(const Case_Record&)> check;
};

// Within a row the values differ from one another, so two fields stored in each other's place
// cannot pass. They must also lie inside each field's range, or the form would stop at an error
// message instead of moving on.
const Slot_Case Slot_Cases[] = {
    {"WAIS-R",
     WAIS_R,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "101", "102", "103"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.wais_r.subtests, (std::array<Score, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
         EXPECT_EQ(c.wais_r.iq, (std::array<Score, 3>{101, 102, 103}));
     }},
    // The form asks for the Performance score before the Verbal score; each
    // is stored by its name.
    {"WPPSI-R",
     WPPSI_R,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "113", "114", "115"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.wppsi_r.subtests,
                   (std::array<Score, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
         EXPECT_EQ(c.wppsi_r.iq[Wechsler_IQ::Performance], 113);
         EXPECT_EQ(c.wppsi_r.iq[Wechsler_IQ::Verbal], 114);
         EXPECT_EQ(c.wppsi_r.iq[Wechsler_IQ::Full_Scale], 115);
     }},
    {"WISC-R",
     WISC_R,
     {"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "90", "91", "92"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.wisc_r.subtests,
                   (std::array<Score, 12>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
         EXPECT_EQ(c.wisc_r.iq, (std::array<Score, 3>{90, 91, 92}));
     }},
    // Field n holds 10 + n for the subtests and 100 + n for the area scores.
    {"SB:FE",
     SB_FE,
     {"11", "12", "13", "14",  "105", "16", "17", "18", "19",  "110",
      "21", "22", "23", "114", "25",  "26", "27", "28", "119", "120"},
     [](const Case_Record& c) {
         // Fields 5, 10, 14, 19 and 20 go to the areas and the subtests close up over the gaps:
         // subtests[4] comes from field 6 and holds 16.
         EXPECT_EQ(c.sbfe.subtests, (std::array<Score, 15>{11, 12, 13, 14, 16, 17, 18, 19, 21, 22,
                                                           23, 25, 26, 27, 28}));
         EXPECT_EQ(c.sbfe.areas, (std::array<Score, 5>{105, 110, 114, 119, 120}));
     }},
    // Field n holds 20 + n for the T scores and 100 + n for the others.
    {"DAS",
     DAS,
     {"21", "22", "23", "24", "25", "26", "107", "108", "109", "110", "111", "32", "33", "34", "35",
      "116", "117", "118"},
     [](const Case_Record& c) {
         // The T scores come from fields 1 to 6 and 12 to 15, so subtests[6] is field 12 with 32.
         // The other eight fields fill the clusters in order.
         EXPECT_EQ(c.das.subtests, (std::array<Score, 10>{21, 22, 23, 24, 25, 26, 32, 33, 34, 35}));
         EXPECT_EQ(c.das.clusters, (std::array<Score, 8>{107, 108, 109, 110, 111, 116, 117, 118}));
     }},
    // Field n holds n for the raw scores and 50 + n for the scale indexes.
    {"McCarthy",
     McCarthy,
     {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",  "12", "13",
      "14", "15", "16", "17", "18", "19", "20", "71", "72", "73", "124", "75", "76"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.mccarthy.scores,
                   (std::array<Score, 20>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                          11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
         // Field 24 is stored apart as the general score, so indexes[3] comes from field 25 and
         // holds 75.
         EXPECT_EQ(c.mccarthy.indexes, (std::array<Score, 5>{71, 72, 73, 75, 76}));
         EXPECT_EQ(c.mccarthy.general, 124);
     }},
    {"KBIT",
     KBIT,
     {"101", "53%", "102", "55", "103", "<1"},
     [](const Case_Record& c) {
         // Scores and texts alternate on the form: fields 1, 3 and 5 are numbers, 2, 4 and 6 are
         // texts. The texts are kept as typed, with signs such as % and < in them.
         EXPECT_EQ(c.kbit.scores, (std::array<Score, 3>{101, 102, 103}));
         EXPECT_EQ(c.kbit.texts, (std::array<std::string, 3>{"53%", "55", "<1"}));
     }},
    {"DTLA-2",
     DTLA_2,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.dtla2, (std::array<Score, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}));
     }},
    // Field n holds n for the scaled scores and 100 + n for the others.
    {"K-ABC",
     K_ABC,
     {"1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10", "111",
      "112", "113", "114", "115", "116", "117", "118", "119", "120", "121"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.kabc.scaled, (std::array<Score, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
         EXPECT_EQ(c.kabc.standard,
                   (std::array<Score, 11>{111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121}));
     }},
    {"Leiter",
     Leiter,
     {"160", "12-11"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.leiter.scores[Leiter_Score::IQ], 160);
         EXPECT_EQ(c.leiter.mental_age, "12-11");
     }},
};

TEST_F(Intelligence_Form_Journey, EveryFieldGoesToItsPlaceInTheScoreSet) {
    for (const Slot_Case& sc : Slot_Cases) {
        SCOPED_TRACE(sc.what);
        // Without a fresh case a value left by an earlier row could stand in for one the form
        // failed to store.
        Reset_Case();
        Type_Every_Field(sc.texts);
        Answer_Question_After(sc.entry);
        Open(sc.entry);
        EXPECT_EQ(console.Pending(), 0u);
        sc.check(The_Case());
    }
}

// ---- Screens of the other forms -------------------------------------------

struct Screen_Text {
    int entry;
    int x, y;  // x = 0: centred on the row
    const char* text;
    int fg, bg;
};

// A sample of each form's texts, with at least one title and one label apiece. WISC-III has no
// rows because its screen is checked in full above.
const Screen_Text Screen_Texts[] = {
    {WAIS_R, 0, 3, " **** WAIS-R DATA INPUT **** ", Yellow, Blue},
    {WAIS_R, 25, 16, " Digit Symbol:         ", Yellow, Blue},
    {WAIS_R, 0, 24, Hint, Yellow, Blue},
    {WPPSI_R, 0, 3, " **** WPPSI-R DATA INPUT **** ", Yellow, Blue},
    {WPPSI_R, 25, 19, " Performance Score:    ", Yellow, Blue},
    {WISC_R, 0, 3, " **** WISC-R DATA INPUT **** ", Yellow, Blue},
    {WISC_R, 25, 16, " Coding:               ", Yellow, Blue},
    {SB_FE, 0, 2, " ** Stanford-Binet: Fourth Edition ** ", Yellow, Blue},
    {SB_FE, 2, 14, " Abstract/Visual Reasoning ", Black, Light_Grey},
    {SB_FE, 42, 13, " Short-Term Memory ", Black, Light_Grey},
    {SB_FE, 2, 10, "14 Verbal Relations:         ", Yellow, Blue},
    {SB_FE, 42, 20, "Short-Term Memory SAS:   ", Yellow, Blue},
    {SB_FE, 0, 24, Hint, Yellow, Blue},
    {DAS, 0, 2, " * DIFFERENTIAL ABILITIES SCALES * ", Yellow, Blue},
    {DAS, 0, 3, "    * School-Age Record Form *     ", Yellow, Blue},
    {DAS, 4, 6, "    --- T Scores --    ", Black, Light_Grey},
    {DAS, 38, 16, "   ----------- -----   ", Black, Light_Grey},
    {DAS, 38, 10, "                  -Delayed:       ", Yellow, Blue},
    {DAS, 4, 21, " * GCA * :           ", Yellow, Blue},
    {McCarthy, 0, 1, " ** McCarthy Scales of Children's Ability ** ", Yellow, Blue},
    {McCarthy, 25, 3, " Raw Score ", Black, Light_Grey},
    {McCarthy, 62, 4, " Standard Score ", Black, Light_Grey},
    {McCarthy, 2, 23, " Conceptual Grouping:     ", Yellow, Blue},
    {McCarthy, 40, 9, " General Cognitive:          ", Yellow, Blue},
    {McCarthy, 0, 25, Hint, Yellow, Blue},
    {KBIT, 0, 3, " ** Kaufman Brief Intelligence Test ** ", Yellow, Blue},
    {KBIT, 35, 7, " Standard Score", Black, Light_Grey},
    {KBIT, 52, 7, " National % Rank", Black, Light_Grey},
    {KBIT, 20, 14, " KBIT IQ Composite: ", Yellow, Blue},
    {DTLA_2, 0, 4, " **** DTLA-2 DATA INPUT **** ", Yellow, Blue},
    {DTLA_2, 25, 17, " Letter Sequences:     ", Yellow, Blue},
    {K_ABC, 0, 1, " * Kaufman Assessment Battery for Children * ", Yellow, Blue},
    {K_ABC, 8, 3, " * Mental Processing * ", Yellow, Blue},
    {K_ABC, 34, 3, " SS ", Yellow, Blue},
    {K_ABC, 35, 16, " SS ", Yellow, Blue},
    {K_ABC, 74, 6, " SS ", Yellow, Blue},
    {K_ABC, 7, 23, "16. Reading/Understanding: ", Yellow, Blue},
    {K_ABC, 45, 10, " Mental Processing Composite ", Yellow, Blue},
    {K_ABC, 0, 25, Hint, Yellow, Blue},
    {Leiter, 0, 7, " ** Leiter International Performance Scale ** ", Yellow, Blue},
    {Leiter, 20, 12, " Mental Age:   ", Yellow, Blue},
};

TEST_F(Intelligence_Form_Journey, TitlesHeadingsLabelsAndHintLines) {
    for (int entry = WAIS_R; entry <= Leiter; ++entry) {
        // The form is left at once with nothing typed, so the texts are checked on an otherwise
        // unused form.
        console.Push(keys::Esc);
        Answer_Question_After(entry);
        Open(entry);
        const Screen_Model& s = Last_Form_Screen(entry);  // waiting for the Esc
        for (const Screen_Text& t : Screen_Texts) {
            if (t.entry != entry) continue;
            SCOPED_TRACE(t.text);
            // Centred rows get their column from the screen itself, and Centred then checks that
            // column. Where the text is missing, the column is 0 and the check fails.
            const int x = t.x ? t.x : Column_Of(s, t.y, t.text);
            if (t.x == 0) {
                EXPECT_TRUE(Centred(s, t.y, t.text));
            }
            EXPECT_TRUE(Shows(s, x, t.y, t.text, t.fg, t.bg));
        }
    }
}

// Spot checks of field places and widths: the active first field, and
// a field typed full.
struct Field_Place {
    // The text must be as long as the field is wide, because the test takes the field's width from
    // it.
    int entry;
    int field;
    const char* text;  // fills the field
    int x, y;
};

const Field_Place Field_Places[] = {
    {SB_FE, 20, "165", 68, 22},   {DAS, 15, "80", 73, 11},      {DAS, 11, "155", 26, 22},
    {McCarthy, 24, "160", 70, 9}, {KBIT, 6, "99.9%", 58, 14},   {DTLA_2, 1, "20", 50, 7},
    {K_ABC, 16, "160", 35, 23},   {Leiter, 2, "10-11", 45, 12},
};

TEST_F(Intelligence_Form_Journey, FieldsStandWhereTheyBelong) {
    for (const Field_Place& p : Field_Places) {
        SCOPED_TRACE(p.text);
        // No fresh case is needed for each row: the typed field is still active when Esc comes, so
        // its text is dropped and nothing is stored.
        Type_Into({{p.field, p.text}});
        console.Push(keys::Esc);  // drops it again
        Answer_Question_After(p.entry);
        Open(p.entry);
        const Screen_Model& typed = Last_Form_Screen(p.entry);  // waiting for the Esc
        const int width = static_cast<int>(std::string(p.text).size());
        // For SB:FE field 20 the three characters of 165 must stand in columns 68 to 70, and
        // column 71 must be background again. A field one position wider would show an input cell
        // there.
        EXPECT_EQ(typed.Text(p.y, p.x, p.x + width - 1), p.text);
        EXPECT_EQ(typed.At(p.x, p.y).attr, Make_Attr(Yellow, Red));
        EXPECT_EQ(typed.At(p.x + width, p.y).ch, Shade) << "the field is " << width << " wide";
    }
}

// ---- Navigation ------------------------------------------------------------

struct Move_Case {
    // The key is pressed once on field 1, and the text then goes into whichever field it led to.
    // The predicate looks for that text in the expected place.
    const char* what;
    int entry;
    Key key;  // pressed on field 1
    const char* text;
    std::function<bool(const Case_Record&)> reached;
};

// The forms are rings, so moving back from field 1 reaches the last field. K-ABC differs for
// Shift-Tab: it goes to standard[6], which is field 17 after the ten scaled scores, while Up still
// reaches standard[10], field 21.
const Move_Case Move_Cases[] = {
    {"WISC-III Up to the last field", WISC_III, keys::Up, "99",
     [](const Case_Record& c) { return c.wisc3.iq[2] == 99; }},
    {"WISC-III Left-move to the last field", WISC_III, keys::Shift_Tab, "99",
     [](const Case_Record& c) { return c.wisc3.iq[2] == 99; }},
    {"WISC-III Right-move to the next field", WISC_III, keys::Ctrl_Right, "9",
     [](const Case_Record& c) { return c.wisc3.subtests[1] == 9; }},
    {"K-ABC Left-move to the sequential processing", K_ABC, keys::Shift_Tab, "99",
     [](const Case_Record& c) { return c.kabc.standard[6] == 99; }},
    {"K-ABC Up to the nonverbal score", K_ABC, keys::Up, "99",
     [](const Case_Record& c) { return c.kabc.standard[10] == 99; }},
    {"K-ABC Down to the next field", K_ABC, keys::Down, "9",
     [](const Case_Record& c) { return c.kabc.scaled[1] == 9; }},
    {"Leiter Down to the mental age", Leiter, keys::Down, "7",
     [](const Case_Record& c) { return c.leiter.mental_age == "7"; }},
};

TEST_F(Intelligence_Form_Journey, RingNavigationAndTheKABCException) {
    for (const Move_Case& m : Move_Cases) {
        SCOPED_TRACE(m.what);
        Reset_Case();
        console.Push(m.key);
        console.Type(m.text);
        console.Push(keys::F10);
        Open(m.entry);
        EXPECT_TRUE(m.reached(The_Case()));
    }
    // From the last field Down and Right-move go round to field 1.
    Reset_Case();
    // Up goes to field 21 and Down back to field 1, where the 1 is typed. Up and Ctrl-Right make
    // the same round trip, and the 2 joins the 1 already there. The result 12 appears only if both
    // moves came back to field 1.
    console.Push(keys::Up);
    console.Push(keys::Down);
    console.Type("1");
    console.Push(keys::Up);
    console.Push(keys::Ctrl_Right);
    console.Type("2");
    console.Push(keys::F10);
    Open(K_ABC);
    EXPECT_EQ(The_Case().kabc.scaled[0], 12);
}

// ---- Ranges ------------------------------------------------------------------

struct Range_Case {
    int entry;
    int field;
    const char* text;
    // The range as the error message words it, so the test checks the limits shown as well as the
    // refusal.
    const char* limits;
};

// Each text lies exactly one outside a limit, such as 83 for 10 to 82 or 19 for 20 to 165, so a
// limit that is off by one is noticed. Fields whose lower limit is 0 are tried only above the
// upper one.
const Range_Case Range_Cases[] = {
    {WISC_III, 1, "20", "1 to 19"},     {WISC_III, 13, "0", "1 to 19"},
    {WISC_III, 14, "161", "40 to 160"}, {WAIS_R, 11, "20", "1 to 19"},
    {WAIS_R, 12, "39", "40 to 160"},    {WPPSI_R, 12, "20", "1 to 19"},
    {WPPSI_R, 15, "161", "40 to 160"},  {WISC_R, 12, "0", "1 to 19"},
    {WISC_R, 13, "39", "40 to 160"},    {SB_FE, 1, "83", "10 to 82"},
    {SB_FE, 5, "166", "20 to 165"},     {SB_FE, 20, "19", "20 to 165"},
    {DAS, 1, "19", "20 to 80"},         {DAS, 15, "81", "20 to 80"},
    {DAS, 7, "156", "45 to 155"},       {DAS, 18, "44", "45 to 155"},
    {McCarthy, 1, "31", "0 to 30"},     {McCarthy, 21, "81", "0 to 80"},
    {McCarthy, 24, "161", "0 to 160"},  {KBIT, 1, "39", "40 to 160"},
    {KBIT, 5, "161", "40 to 160"},      {DTLA_2, 1, "21", "1 to 20"},
    {K_ABC, 10, "21", "1 to 20"},       {K_ABC, 11, "39", "40 to 160"},
    {K_ABC, 21, "161", "40 to 160"},    {Leiter, 1, "19", "20 to 160"},
};

TEST_F(Intelligence_Form_Journey, RangesOfTheScoreFields) {
    for (const Range_Case& r : Range_Cases) {
        const std::string message = std::string("Error value must be in the range ") + r.limits +
                                    " - press any key & correct";
        SCOPED_TRACE(message);
        // The console keeps its screens from row to row, and several rows expect the same message.
        // The search has to start here, or a message from an earlier row would satisfy a later
        // one.
        const size_t before = console.Recorded().size();
        // Four steps follow in a fixed order: the bad value, F10 to trigger the check, one Esc to
        // end the message and a second to leave the form. With one Esc too few the form would
        // still be waiting for a key.
        Type_Into({{r.field, r.text}});
        console.Push(keys::F10);  // fails the check
        console.Push(keys::Esc);  // ends the message, the stored value back
        console.Push(keys::Esc);  // leaves the form
        Answer_Question_After(r.entry);
        Open(r.entry);
        bool seen = false;
        for (size_t i = before; i < console.Recorded().size(); ++i)
            if (console.Recorded()[i].Text(24).find(message) != std::string::npos) seen = true;
        EXPECT_TRUE(seen);
        EXPECT_EQ(console.Pending(), 0u);
    }
    // The case is not reset between the rows, so this one check covers them all: if any refused
    // value had been counted, its flag would still be set.
    std::array<bool, Flag_Count> none{};
    EXPECT_EQ(The_Case().flags, none);
}

// ---- The menu -------------------------------------------------------------

TEST_F(Intelligence_Form_Journey, TheIntelligenceMenuOpensTheForms) {
    // This journey goes through the whole program, from the title to the exit, so the keys for the
    // menus and for quitting are queued along with those for the form.
    console.Push(keys::Esc, 5000);  // ends the title
    console.Type("IL");             // INTELLIGENCE, Leiter
    console.Type("104");
    console.Push(keys::F10);
    console.Push(keys::Esc);
    console.Type("FQY");
    console.Type("N");  // "Save the case first?": no
    Run_Quillmark();
    EXPECT_NE(console.Find_Recorded(" ** Leiter International Performance Scale ** "), nullptr);
    EXPECT_EQ(The_Case().leiter.scores[Leiter_Score::IQ], 104);
    EXPECT_TRUE(The_Case().flags[Flag_Leiter]);

    // One form is opened above; for the rest of this menu it is enough that a function stands
    // behind each entry.
    for (const Command_Entry& c : Command_Table())
        if (c.main_pick == 2) {
            EXPECT_NE(c.run, nullptr) << c.sub_pick;
        }
}

// Each table fills its score set exactly: as many fields of each kind as the
// score set has places.
TEST(Intelligence_Form_Tables, FieldCountsOfEachForm) {
    // In menu order, since the position in this list is compared with the menu place and the name
    // of each form.
    const std::pair<const char*, size_t> Field_Counts[] = {
        {"WISC-III", 16}, {"WAIS-R", 14}, {"WPPSI-R", 15},  {"WISC-R", 15},
        {"SB:FE", 20},    {"DAS", 18},    {"McCarthy", 26}, {"KBIT", 6},
        {"DTLA-2", 11},   {"K-ABC", 21},  {"Leiter", 2},
    };
    // Has to stop the test on a mismatch, because the loop below indexes the forms by the length
    // of the list above.
    ASSERT_EQ(Intelligence_Forms().size(), std::size(Field_Counts));
    Case_Record c;
    for (size_t i = 0; i < std::size(Field_Counts); ++i) {
        const Intelligence_Form& f = Intelligence_Forms()[i];
        SCOPED_TRACE(f.name);
        EXPECT_STREQ(f.name, Field_Counts[i].first);
        // Its menu place is where the main menu's table lists its command.
        const Command_Entry* place = nullptr;
        // The command is found by its function, not by its name or number, so the place checked
        // next is the one that really runs this form. The loop's c hides the case record only
        // within this loop.
        for (const Command_Entry& c : Command_Table())
            if (c.run == f.run) place = &c;
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->main_pick, 2);
        // Sub picks count from 1 and the forms from 0, so the form at index 0 must be at pick 1.
        EXPECT_EQ(place->sub_pick, static_cast<int>(i) + 1);
        EXPECT_EQ(f.form.fields.size(), Field_Counts[i].second);
        // Only the sizes of the lists are used here; the empty case record just supplies the
        // places to count.
        const Score_Slots slots = f.form.set->slots(c);
        std::array<size_t, 4> per_list{};
        // The field's target serves as an index: 0 to 2 are the score lists and 3 is the list of
        // texts. A new kind of target would need this array and the ones below to grow.
        for (const Score_Field& field : f.form.fields) ++per_list[static_cast<size_t>(field.into)];
        for (size_t list = 0; list < 3; ++list)
            EXPECT_EQ(per_list[list], slots.scores[list].size()) << "list " << list;
        EXPECT_EQ(per_list[3], slots.texts.size());
        // No two fields name the same position of a list.
        std::array<std::vector<bool>, 4> named;
        for (size_t list = 0; list < 4; ++list) named[list].resize(per_list[list]);
        for (const Score_Field& field : f.form.fields) {
            // A negative index names no position, so such a field has nothing to compare and is
            // skipped.
            if (field.at.index < 0) continue;
            // A reference is needed, or the mark set below would go into a copy and no duplicate
            // would ever be found.
            auto& taken = named[static_cast<size_t>(field.into)];
            const auto at = static_cast<size_t>(field.at.index);
            // Must end the test when it fails, as the subscripts after it do not check their
            // range.
            ASSERT_LT(at, taken.size()) << field.label;
            EXPECT_FALSE(taken[at]) << field.label;
            taken[at] = true;
        }
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Leaving a field shows the first entry warning of the form's test on the
// message row, in place of the hint; the cursor goes on all the same, and
// once the warning is put right the hint comes back.
TEST_F(Intelligence_Form_Journey, AnEntryWarningShowsOnTheMessageRowWhenAFieldIsLeft) {
    // WISC-III fields: 13 subtests, then Verbal, Performance, Full Scale IQ.
    console.Type("10");  // Information, then down to the Full Scale IQ
    // Fifteen moves lead from field 1 to field 16, the Full Scale IQ. Only Information has a score
    // by then, so the subtests count as entered while the Verbal IQ is still empty.
    for (int i = 0; i < 15; ++i) console.Push(keys::Down);
    console.Type("100");
    console.Push(keys::Up);  // leaves the Full Scale IQ: no Verbal IQ yet
    console.Type("100");     // the Performance IQ, without its subtests
    // Leaves field 15 for field 14, the Verbal IQ, with the Performance IQ at 100 and none of its
    // own subtests entered.
    console.Push(keys::Up);
    console.Type("100");  // the Verbal IQ
    // With the Verbal IQ filled in, only the complaint about the Performance IQ still applies, and
    // leaving the field shows it.
    console.Push(keys::Down);
    console.Push(keys::Alt_D);  // the Performance IQ cleared
    // A field has to be left for the check to run again, so clearing the score alone is not
    // enough. This move, before F10, leaves the hint on the last recorded screen.
    console.Push(keys::Down);
    console.Push(keys::F10);
    Open(WISC_III);

    // Finds the first recorded screen with the text on row 24; column 0 means it is not there. The
    // pointer leads into the console's own recording, so it must not be kept beyond a further run.
    // The cast gives both returns the same type, which the deduced return type requires.
    const auto shown = [&](const std::string& text) {
        for (const Screen_Model& s : console.Recorded())
            if (Column_Of(s, 24, text) != 0) return &s;
        return static_cast<const Screen_Model*>(nullptr);
    };
    const Screen_Model* missing = shown("WISC-III Verbal IQ is missing; its subtests are entered");
    ASSERT_NE(missing, nullptr);
    const int x = Column_Of(*missing, 24, "WISC-III Verbal IQ");
    EXPECT_EQ(missing->At(x, 24).attr, Make_Attr(Yellow, Red));
    EXPECT_NE(shown("WISC-III Performance IQ is entered without its subtests"), nullptr);
    // Put right: the hint line stands again.
    EXPECT_TRUE(Centred(console.Recorded().back(), 24, Hint));
    // The cleared Performance IQ is stored as 0, and the two scores on either side of it keep
    // their 100 although warnings were shown on the way.
    EXPECT_EQ(The_Case().wisc3.iq, (std::array<Score, 3>{100, 0, 100}));
}

}  // namespace
}  // namespace qm
