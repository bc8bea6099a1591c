/*
 * Opens each achievement score form by its menu command, feeds it queued keys and then checks the
 * shared case record and the recorded screens. The form runs inside the call that opens it, so a
 * test queues its whole input first, including the key that ends the form. Most tests walk a table
 * of plain rows, one row per form or field, and a trace label tells which row failed. The record
 * and the console outlive a row, so tests reset the case where an earlier row could colour the
 * result, and they check that no key is left over. The last test needs no console: it compares the
 * form tables with the score sets they fill and with the menu.
 */
#include "entry/achievement_forms.h"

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

// The background character around a form. Finding it in the cell right after a full field shows
// that the field ends there.
constexpr uint8_t Shade = 177;
constexpr const char* Hint =
    " Edit Keys: <Arrows>, <Delete>, <Insert>, <Backspace>, & <F10> to End Input. ";

// Each number is the place of the form's entry in the main menu's third list. They run from 1 to
// 12 without a gap, and the screen test loops from WRAT to KeyMath_R on the strength of that.
constexpr int WRAT = 1, WRAT_R = 2, PIAT_R = 3, K_TEA_B = 4, K_TEA_C = 5, WJ_R = 6, DAB = 7,
              WRMT_R = 8, TOWL = 9, TORC = 10, PPVT_R = 11, KeyMath_R = 12;

using test::Typing;

// Gives the journeys a short way to open a form and to look for range messages. The typing helpers
// and the console come from the base fixture.
class Achievement_Form_Journey : public test::Score_Form_Journey {
  protected:
    // The form has ended by the time this returns, so the keys must be in the queue before the
    // call.
    static void Open(int entry) { Run_Command(3, entry); }
    // Where a range message would be seen after a key.
    bool Message_Shown(size_t from, const std::string& message) const {
        // Messages stand on row 24. The scan begins at the given recording, so a caller who notes
        // the count of recordings first cannot match the same message left by an earlier row.
        for (size_t i = from; i < console.Recorded().size(); ++i)
            if (console.Recorded()[i].Text(24).find(message) != std::string::npos) return true;
        return false;
    }
};

// ---- Administered rules --------------------------------------------------

struct Rule_Case {
    // Names the row in a failure trace, nothing more.
    const char* what;
    int entry;
    // Index into the flags of the case record for the form under test.
    int flag;
    // Pairs of a field number, counted from 1, and the text typed there. Fields that are not
    // listed stay as the form opened them.
    Typing typing;
    Key end;
    // The flag's state when the form opens. With an empty form and true here, a row proves that an
    // earlier visit's flag is kept.
    bool flag_before;
    bool flag_after;
};

// A form counts as administered once a standard or scaled score is given; grade ratings, grade
// equivalents and percentiles do not count. Fields alternate, so the number decides which kind is
// meant: on the WRAT field 6 is a standard score and sets the flag, while fields 1, 3 and 5 are
// ratings and leave it false. A quotient or a cluster alone is enough, as in TOWL field 7 or WJ-R
// field 22. Esc after 99 in K-TEA Comprehensive field 1 leaves the flag false although F10 with
// such a score would set it.
const Rule_Case Rule_Cases[] = {
    {"WRAT one standard score", WRAT, Flag_WRAT, {{6, "88"}}, keys::F10, false, true},
    {"WRAT grade ratings only",
     WRAT,
     Flag_WRAT,
     {{1, "3.5"}, {3, "2"}, {5, "4E"}},
     keys::F10,
     false,
     false},
    {"WRAT empty, set before", WRAT, Flag_WRAT, {}, keys::F10, true, true},
    {"WRAT-R one standard score", WRAT_R, Flag_WRAT_R, {{1, "100"}}, keys::F10, false, true},
    {"WRAT-R grade equivalents only",
     WRAT_R,
     Flag_WRAT_R,
     {{2, "3"}, {4, "4"}, {6, "5"}},
     keys::F10,
     false,
     false},
    {"PIAT-R last standard score", PIAT_R, Flag_PIAT_R, {{10, "95"}}, keys::F10, false, true},
    {"PIAT-R grade ratings only",
     PIAT_R,
     Flag_PIAT_R,
     {{1, "K.2"}, {9, "1.1"}},
     keys::F10,
     false,
     false},
    {"K-TEA Brief composite", K_TEA_B, Flag_K_TEA_Brief, {{7, "90"}}, keys::F10, false, true},
    {"K-TEA Brief percentiles only",
     K_TEA_B,
     Flag_K_TEA_Brief,
     {{2, "50"}, {8, "45"}},
     keys::F10,
     false,
     false},
    {"K-TEA Comprehensive math composite",
     K_TEA_C,
     Flag_K_TEA_Comprehensive,
     {{13, "99"}},
     keys::F10,
     false,
     true},
    {"K-TEA Comprehensive percentiles only",
     K_TEA_C,
     Flag_K_TEA_Comprehensive,
     {{2, "1"}, {16, "99"}},
     keys::F10,
     false,
     false},
    {"K-TEA Comprehensive Esc drops the typing",
     K_TEA_C,
     Flag_K_TEA_Comprehensive,
     {{1, "99"}},
     keys::Esc,
     false,
     false},
    {"WJ-R one test", WJ_R, Flag_WJ_R, {{17, "100"}}, keys::F10, false, true},
    {"WJ-R one cluster", WJ_R, Flag_WJ_R, {{22, "100"}}, keys::F10, false, true},
    {"WJ-R empty", WJ_R, Flag_WJ_R, {}, keys::F10, false, false},
    {"DAB math quotient", DAB, Flag_DAB, {{5, "85"}}, keys::F10, false, true},
    {"DAB empty", DAB, Flag_DAB, {}, keys::F10, false, false},
    {"WRMT-R total", WRMT_R, Flag_WRMT_R, {{14, "101"}}, keys::F10, false, true},
    {"WRMT-R grade ratings only",
     WRMT_R,
     Flag_WRMT_R,
     {{1, "1.0"}, {13, "2.0"}},
     keys::F10,
     false,
     false},
    {"TOWL one scaled score", TOWL, Flag_TOWL, {{1, "10"}}, keys::F10, false, true},
    {"TOWL only the quotient", TOWL, Flag_TOWL, {{7, "100"}}, keys::F10, false, true},
    {"TORC only the quotient", TORC, Flag_TORC, {{6, "95"}}, keys::F10, false, true},
    {"TORC empty", TORC, Flag_TORC, {}, keys::F10, false, false},
    {"PPVT-R standard score", PPVT_R, Flag_PPVT_R, {{1, "110"}}, keys::F10, false, true},
    {"PPVT-R everything but the standard score",
     PPVT_R,
     Flag_PPVT_R,
     {{2, "45"}, {3, "5"}, {4, "8-6"}},
     keys::F10,
     false,
     false},
    {"PPVT-R empty, set before", PPVT_R, Flag_PPVT_R, {}, keys::F10, true, true},
    {"KeyMath-R total", KeyMath_R, Flag_KeyMath_R, {{7, "100"}}, keys::F10, false, true},
    {"KeyMath-R percentiles only",
     KeyMath_R,
     Flag_KeyMath_R,
     {{2, "5"}, {8, "60"}},
     keys::F10,
     false,
     false},
};

TEST_F(Achievement_Form_Journey, AdministeredRuleOfEveryForm) {
    for (const Rule_Case& rc : Rule_Cases) {
        SCOPED_TRACE(rc.what);
        // Rows share one record. Without the reset the 88 stored by the first WRAT row would still
        // be there when the second expects its flag to be false.
        Reset_Case();
        // Must follow the reset, which would otherwise wipe the starting state.
        The_Case().flags[rc.flag] = rc.flag_before;
        Type_Into(rc.typing);
        console.Push(rc.end);
        Open(rc.entry);
        // An unread key would mean that the form ended sooner than the script intended, so the
        // checks below would be looking at another course of events.
        EXPECT_EQ(console.Pending(), 0u);
        // Value-initialised to false throughout, with one entry then set. Comparing the whole
        // array also catches a form that raises the flag of another test.
        std::array<bool, Flag_Count> expected{};
        expected[rc.flag] = rc.flag_after;
        EXPECT_EQ(The_Case().flags, expected);
    }
}

// ---- Where each form's fields go ------------------------------------------

struct Slot_Case {
    const char* what;
    int entry;
    // An empty text leaves its field untyped but still takes a place in the list, so later texts
    // keep their field numbers.
    std::vector<std::string> texts;  // one per field, in field order
    // Runs after the form has ended and reads the finished record. Expectations inside it report
    // under the row's trace label.
    std::function<void(const Case_Record&)> check;
};

// A list of strings indexed by the same subtest type as the scores, so the text and the score of
// one subtest share a position.
template <typename Position>
using Texts = Score_List<Position, std::string>;

// Every field of a form gets a value that differs from its neighbours, so two swapped fields show
// up as two wrong places. The order of the kinds differs between forms: the WRAT asks for the
// rating first, giving "1.1" then "101", while the WRAT-R asks for the standard score first,
// giving "101" then "1.1". Both must end in the same places of their lists.
const Slot_Case Slot_Cases[] = {
    {"WRAT",
     WRAT,
     {"1.1", "101", "2.2", "102", "3.3", "103"},
     [](const Case_Record& c) {
         // The extra parentheses are needed because the preprocessor splits macro arguments at
         // commas inside braces. Without them the one list would be taken for several arguments.
         EXPECT_EQ(c.wrat.scores, (Score_List<WRAT_Subtest>{{101, 102, 103}}));
         EXPECT_EQ(c.wrat.texts, (Texts<WRAT_Subtest>{{"1.1", "2.2", "3.3"}}));
     }},
    {"WRAT-R",
     WRAT_R,
     {"101", "1.1", "102", "2.2", "103", "3.3"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.wrat_r.scores, (Score_List<WRAT_Subtest>{{101, 102, 103}}));
         EXPECT_EQ(c.wrat_r.texts, (Texts<WRAT_Subtest>{{"1.1", "2.2", "3.3"}}));
     }},
    {"PIAT-R",
     PIAT_R,
     {"a", "41", "b", "42", "c", "43", "d", "44", "e", "45"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.piat_r.scores, (Score_List<PIAT_R_Subtest>{{41, 42, 43, 44, 45}}));
         EXPECT_EQ(c.piat_r.texts, (Texts<PIAT_R_Subtest>{{"a", "b", "c", "d", "e"}}));
         // The lists above compare by position. Reading by name as well ties the last position,
         // filled from field 10, to the subtest it belongs to.
         EXPECT_EQ(c.piat_r.scores[PIAT_R_Subtest::General_Information], 45);
     }},
    {"K-TEA Brief",
     K_TEA_B,
     {"151", "1", "152", "2", "153", "3", "154", "4"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.ktea_brief.scores, (Score_List<K_TEA_Brief_Subtest>{{151, 152, 153, 154}}));
         EXPECT_EQ(c.ktea_brief.texts, (Texts<K_TEA_Brief_Subtest>{{"1", "2", "3", "4"}}));
     }},
    {"K-TEA Comprehensive",
     K_TEA_C,
     {"101", "1", "102", "2", "103", "3", "104", "4", "105", "5", "106", "6", "107", "7", "108",
      "8"},
     [](const Case_Record& c) {
         // Scores come from the odd fields and texts from the even ones, so field 15 fills score 8
         // and field 16 fills text 8.
         EXPECT_EQ(
             c.ktea_comp.scores,
             (Score_List<K_TEA_Comprehensive_Subtest>{{101, 102, 103, 104, 105, 106, 107, 108}}));
         EXPECT_EQ(c.ktea_comp.texts,
                   (Texts<K_TEA_Comprehensive_Subtest>{{"1", "2", "3", "4", "5", "6", "7", "8"}}));
     }},
    // Field n holds 100 + n.
    {"WJ-R",
     WJ_R,
     {"101", "102", "103", "104", "105", "106", "107", "108", "109", "110", "111",
      "112", "113", "114", "115", "116", "117", "118", "119", "120", "121", "122"},
     [](const Case_Record& c) {
         // The split between the two lists falls after field 17: 117 is the last test and 118 the
         // first cluster.
         EXPECT_EQ(c.wj_r.tests,
                   (Score_List<WJ_R_Test>{{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                                           112, 113, 114, 115, 116, 117}}));
         EXPECT_EQ(c.wj_r.clusters, (Score_List<WJ_R_Cluster>{{118, 119, 120, 121, 122}}));
     }},
    {"DAB",
     DAB,
     {"41", "42", "43", "44", "45"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.dab, (Score_List<DAB_Quotient>{{41, 42, 43, 44, 45}}));
     }},
    {"WRMT-R",
     WRMT_R,
     {"a", "61", "b", "62", "c", "63", "d", "64", "e", "65", "f", "66", "g", "67"},
     [](const Case_Record& c) {
         EXPECT_EQ(c.wrmt_r.scores, (Score_List<WRMT_R_Subtest>{{61, 62, 63, 64, 65, 66, 67}}));
         EXPECT_EQ(c.wrmt_r.texts, (Texts<WRMT_R_Subtest>{{"a", "b", "c", "d", "e", "f", "g"}}));
     }},
    {"TOWL",
     TOWL,
     {"1", "2", "3", "4", "5", "20", "160"},
     [](const Case_Record& c) {
         // 20 and 160 are the upper ends of the two ranges on this form, so the row also shows
         // that the limits themselves are accepted.
         EXPECT_EQ(c.towl.subtests, (Score_List<TOWL_Subtest>{{1, 2, 3, 4, 5, 20}}));
         EXPECT_EQ(c.towl.quotient, 160);
     }},
    {"TORC",
     TORC,
     {"1", "2", "3", "4", "20", "40"},
     [](const Case_Record& c) {
         // 20 is the top of the subtest range and 40 the bottom of the quotient range, both
         // accepted.
         EXPECT_EQ(c.torc.subtests, (Score_List<TORC_Subtest>{{1, 2, 3, 4, 20}}));
         EXPECT_EQ(c.torc.quotient, 40);
     }},
    // The numeric texts take digits, "-", ".", "E" and "e".
    {"PPVT-R",
     PPVT_R,
     {"112", "9.5e1", "9", "10-11"},
     [](const Case_Record& c) {
         // The stanine is a number standing between two text fields. Fields 1 and 3 therefore go
         // to members of their own, while fields 2 and 4 go to the text list.
         EXPECT_EQ(c.ppvt_r.standard, 112);
         EXPECT_EQ(c.ppvt_r.texts[PPVT_R_Text::Percentile_Rank], "9.5e1");
         EXPECT_EQ(c.ppvt_r.stanine, 9);
         EXPECT_EQ(c.ppvt_r.texts[PPVT_R_Text::Age_Equivalent], "10-11");
     }},
    {"PPVT-R letters other than E are refused",
     PPVT_R,
     {"", "4x5", "", "E.a-"},
     [](const Case_Record& c) {
         // A refused letter is dropped and the rest of the typing goes on: "4x5" gives "45" and
         // "E.a-" gives "E.-".
         EXPECT_EQ(c.ppvt_r.texts[PPVT_R_Text::Percentile_Rank], "45");
         EXPECT_EQ(c.ppvt_r.texts[PPVT_R_Text::Age_Equivalent], "E.-");
     }},
    {"KeyMath-R",
     KeyMath_R,
     {"71", "1%", "72", "2%", "73", "3%", "74", "4%"},
     [](const Case_Record& c) {
         // Percentiles on this form keep the percent sign, which is not among the characters the
         // PPVT-R texts take.
         EXPECT_EQ(c.keymath_r.scores, (Score_List<KeyMath_R_Area>{{71, 72, 73, 74}}));
         EXPECT_EQ(c.keymath_r.texts, (Texts<KeyMath_R_Area>{{"1%", "2%", "3%", "4%"}}));
     }},
};

TEST_F(Achievement_Form_Journey, EveryFieldGoesToItsPlaceInTheScoreSet) {
    for (const Slot_Case& sc : Slot_Cases) {
        SCOPED_TRACE(sc.what);
        // A value left by an earlier row could otherwise pass for one stored by this row.
        Reset_Case();
        // No end key is pushed after this, so the helper's keys also have to bring the form to its
        // end.
        Type_Every_Field(sc.texts);
        Open(sc.entry);
        EXPECT_EQ(console.Pending(), 0u);
        sc.check(The_Case());
    }
}

// ---- Screens ---------------------------------------------------------------

struct Screen_Text {
    // Rows are picked by this number while the test loops over the forms, so their order in the
    // table is free.
    int entry;
    int x, y;  // x = 0: centred on the row
    const char* text;
    int fg, bg;
};

// Texts are compared with their padding blanks, which are part of the coloured band on the screen.
// A row with x = 0 leaves the column to the test, which works it out from the length.
const Screen_Text Screen_Texts[] = {
    {WRAT, 0, 3, " ** Wide Range Achievement Test ** ", Yellow, Blue},
    {WRAT, 37, 7, " Grade Rating   Standard Score ", Black, Light_Grey},
    {WRAT, 20, 13, " Arithmetic:     ", Yellow, Blue},
    {WRAT, 0, 24, Hint, Yellow, Blue},
    {WRAT_R, 0, 3, " ** Wide Range Achievement Test-Revised ** ", Yellow, Blue},
    {WRAT_R, 37, 7, " Standard Score   Grade Equivalents", Black, Light_Grey},
    {PIAT_R, 0, 3, " ** Peabody Individual Achievement Test-Revised ** ", Yellow, Blue},
    {PIAT_R, 16, 17, " General Information:   ", Yellow, Blue},
    {K_TEA_B, 0, 3, " **** K/TEA-B DATA INPUT **** ", Yellow, Blue},
    {K_TEA_B, 37, 7, " Standard Score   Percentile ", Black, Light_Grey},
    {K_TEA_B, 16, 16, " Battery Composite:   ", Yellow, Blue},
    {K_TEA_C, 0, 3, " **** K/TEA-C DATA INPUT **** ", Yellow, Blue},
    {K_TEA_C, 14, 12, " Reading Comprehension: ", Yellow, Blue},
    {K_TEA_C, 14, 17, " Battery Composite:     ", Yellow, Blue},
    {WJ_R, 0, 1, " * Woodcock-Johnson Tests of Achievement-Revised * ", Yellow, Blue},
    {WJ_R, 2, 4, " STANDARD BATTERY TESTS    Standard Score", Black, Light_Grey},
    {WJ_R, 2, 5, " -------- ------- -----    -------- -----", Black, Light_Grey},
    {WJ_R, 64, 4, " Standard Score ", Black, Light_Grey},
    {WJ_R, 64, 5, " -------- ----- ", Black, Light_Grey},
    {WJ_R, 2, 20, " Punctuation & Capitalization: ", Yellow, Blue},
    {WJ_R, 44, 10, " Skills (E Dev):         ", Yellow, Blue},
    {WJ_R, 0, 24, Hint, Yellow, Blue},
    {DAB, 0, 4, " ** Diagnostic Achievement Battery ** ", Yellow, Blue},
    {DAB, 45, 6, " Standard Score ", Black, Light_Grey},
    {DAB, 21, 12, " Math Quotient:          ", Yellow, Blue},
    {WRMT_R, 0, 3, " *** Woodcock Reading Mastery Tests-Revised ** ", Yellow, Blue},
    {WRMT_R, 37, 5, " Grade Rating   Standard Score ", Black, Light_Grey},
    {WRMT_R, 15, 7, " Visual-Auditory Learning ", Yellow, Blue},
    {WRMT_R, 15, 14, " TOTAL - FULL SCALE:    ", Yellow, Blue},
    {TOWL, 0, 4, " ** Test of Written Langauge ** ", Yellow, Blue},
    {TOWL, 45, 6, " Standard Score ", Black, Light_Grey},
    {TOWL, 23, 9, " Thermatic Maturity:    ", Yellow, Blue},
    {TOWL, 23, 14, " W. L. Quotient (WLQ):  ", Yellow, Blue},
    {TORC, 0, 4, " ** Test of Reading Comprehension ** ", Yellow, Blue},
    {TORC, 20, 11, " (Sentence Sequencing):       ", Yellow, Blue},
    {TORC, 20, 13, " Comprehension Quotient:(RCQ) ", Yellow, Blue},
    {PPVT_R, 0, 7, " ** Peabody Picture Vocabulary Test-Revised ** ", Yellow, Blue},
    {PPVT_R, 20, 10, " Standard Score Equivalent: ", Yellow, Blue},
    {PPVT_R, 20, 16, " Age Equivalent:            ", Yellow, Blue},
    {KeyMath_R, 0, 3, " ** KeyMATH-R ** ", Yellow, Blue},
    {KeyMath_R, 37, 7, " Standard Score   Percentile ", Black, Light_Grey},
    {KeyMath_R, 16, 16, " Total Test:          ", Yellow, Blue},
};

TEST_F(Achievement_Form_Journey, TitlesHeadingsLabelsAndHintLines) {
    for (int entry = WRAT; entry <= KeyMath_R; ++entry) {
        // Esc is the sole key, so the last recorded picture shows the form as it opened, before
        // anything was typed.
        console.Push(keys::Esc);
        Open(entry);
        const Screen_Model& s = console.Recorded().back();  // waiting for the Esc
        // The corner cell lies outside every label, so it shows the background the form painted.
        EXPECT_EQ(s.At(1, 1), (Cell{Shade, Make_Attr(Light_Grey, Black)}));
        for (const Screen_Text& t : Screen_Texts) {
            if (t.entry != entry) continue;
            SCOPED_TRACE(t.text);
            // For a centred text the column is looked up on the screen first and then checked
            // against the formula, so a shifted title fails on its column.
            const int x = t.x ? t.x : Column_Of(s, t.y, t.text);
            if (t.x == 0) {
                // Integer division decides which way an odd length leans. The WRAT title has 35
                // characters, 35 / 2 is 17, so it must start in column 23.
                EXPECT_EQ(x, 40 - static_cast<int>(std::string(t.text).size()) / 2);
            }
            EXPECT_TRUE(Shows(s, x, t.y, t.text, t.fg, t.bg));
        }
    }
}

// Spot checks of field places and widths: a field typed full stands at its
// place, in the active colours, and is no wider.
struct Field_Place {
    int entry;
    // Counted from 1 in the order the form visits its fields.
    int field;
    // Must fill the field to its last column, because its length is taken for the field's width.
    const char* text;
    int x, y;
};

// The columns follow from the form's layout, and the lengths show the kinds of field: three places
// for a standard score, two for a scaled score, one for the stanine and five for a rating or
// percentile text.
const Field_Place Field_Places[] = {
    {WRAT, 1, "12345", 42, 9},    {WRAT, 6, "160", 58, 13},        {WRAT_R, 6, "a b c", 58, 13},
    {K_TEA_C, 15, "160", 42, 17}, {WJ_R, 17, "160", 35, 22},       {WJ_R, 18, "160", 70, 6},
    {DAB, 5, "160", 51, 12},      {WRMT_R, 13, "99999", 42, 14},   {TOWL, 6, "20", 51, 13},
    {TOWL, 7, "160", 51, 14},     {TORC, 6, "160", 52, 13},        {PPVT_R, 3, "9", 50, 14},
    {PPVT_R, 4, "12-11", 50, 16}, {KeyMath_R, 8, "99.9%", 58, 16},
};

TEST_F(Achievement_Form_Journey, FieldsStandWhereTheyBelong) {
    for (const Field_Place& p : Field_Places) {
        SCOPED_TRACE(p.text);
        Type_Into({{p.field, p.text}});
        console.Push(keys::Esc);
        Open(p.entry);
        // The last picture before the Esc is read, when the field is still active and holds the
        // full text.
        const Screen_Model& typed = console.Recorded().back();
        const int width = static_cast<int>(std::string(p.text).size());
        // Both columns are inclusive. "12345" at column 42 is read from 42 to 46.
        EXPECT_EQ(typed.Text(p.y, p.x, p.x + width - 1), p.text);
        EXPECT_EQ(typed.At(p.x, p.y).attr, Make_Attr(Yellow, Red));
        // The cell after the text must be background. For "12345" that is column 47; a wider field
        // would still show its own blank there.
        EXPECT_EQ(typed.At(p.x + width, p.y).ch, Shade) << "the field is " << width << " wide";
    }
}

// ---- Ranges ------------------------------------------------------------------

struct Range_Case {
    int entry;
    int field;
    // Lies exactly one step outside the limits, such as 39 or 161 for 40 to 160, so a limit that
    // is off by one is noticed.
    const char* text;
    // The part of the message that differs between fields. It is set into the full sentence by the
    // test.
    const char* limits;
};

const Range_Case Range_Cases[] = {
    {WRAT, 2, "39", "40 to 160"},       {WRAT_R, 5, "161", "40 to 160"},
    {PIAT_R, 10, "39", "40 to 160"},    {K_TEA_B, 7, "161", "40 to 160"},
    {K_TEA_C, 1, "39", "40 to 160"},    {WJ_R, 22, "161", "40 to 160"},
    {DAB, 1, "39", "40 to 160"},        {WRMT_R, 14, "161", "40 to 160"},
    {TOWL, 1, "21", "1 to 20"},         {TOWL, 7, "39", "40 to 160"},
    {TORC, 5, "0", "1 to 20"},          {TORC, 6, "161", "40 to 160"},
    {PPVT_R, 1, "39", "40 to 160"},     {PPVT_R, 3, "0", "1 to 9"},
    {KeyMath_R, 7, "161", "40 to 160"},
};

TEST_F(Achievement_Form_Journey, RangesOfTheScoreFields) {
    for (const Range_Case& r : Range_Cases) {
        // The whole sentence is compared, for example "Error value must be in the range 40 to 160
        // - press any key & correct".
        const std::string message = std::string("Error value must be in the range ") + r.limits +
                                    " - press any key & correct";
        SCOPED_TRACE(message);
        // Several rows expect the same message. Counting the recordings first keeps the WRAT's
        // message from satisfying the WRAT-R row after it.
        const size_t before = console.Recorded().size();
        Type_Into({{r.field, r.text}});
        console.Push(keys::F10);  // fails the check
        console.Push(keys::Esc);  // ends the message, the stored value back
        console.Push(keys::Esc);  // leaves the form
        Open(r.entry);
        EXPECT_TRUE(Message_Shown(before, message));
        EXPECT_EQ(console.Pending(), 0u);
    }
    // No row resets the case, so this one comparison covers them together: had a refused value
    // been counted in some row, its flag would still be set here.
    std::array<bool, Flag_Count> none{};
    EXPECT_EQ(The_Case().flags, none);
}

// The stanine emptied stores 0, not given, and shows no range message.
TEST_F(Achievement_Form_Journey, AnEmptyStanineStoresZero) {
    // A stored 7 makes the result telling: the 0 below can then come from nothing but the
    // clearing.
    The_Case().ppvt_r.stanine = 7;
    // The empty text just brings the cursor to field 3.
    Type_Into({{3, ""}});
    console.Push(keys::Alt_D);  // clears the field
    console.Push(keys::F10);
    Open(PPVT_R);
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_EQ(The_Case().ppvt_r.stanine, 0);
    // A typed 0 is refused for this field, as the range table shows, yet an emptied field also
    // ends as 0 and passes. The scan starts at 0 and so covers the whole test.
    EXPECT_FALSE(Message_Shown(0, "Error value must be in the range"));
}

// ---- The menu -------------------------------------------------------------

TEST_F(Achievement_Form_Journey, TheAchieveMenuOpensTheForms) {
    console.Push(keys::Esc, 5000);  // ends the title
    console.Type("AV");             // ACHIEVE, ppVt-R
    console.Type("104");
    console.Push(keys::F10);
    console.Push(keys::Esc);
    console.Type("FQY");
    console.Type("N");  // "Save the case first?": no
    // Runs the program's main loop on the queued keys. The script has to reach the way out by
    // itself, since nothing can be pushed once the loop has started.
    Run_Quillmark();
    EXPECT_NE(console.Find_Recorded(" ** Peabody Picture Vocabulary Test-Revised ** "), nullptr);
    EXPECT_EQ(The_Case().ppvt_r.standard, 104);
    EXPECT_TRUE(The_Case().flags[Flag_PPVT_R]);

    // Beyond the one form opened above, each command listed under this menu must have a function
    // to run.
    for (const Command_Entry& c : Command_Table())
        if (c.main_pick == 3) {
            EXPECT_NE(c.run, nullptr) << c.sub_pick;
        }
}

// Each table fills its score set exactly: as many fields of each kind as the
// score set has places, and the entries in menu order.
TEST(Achievement_Form_Tables, FieldCountsOfEachForm) {
    const std::pair<const char*, size_t> Field_Counts[] = {
        {"WRAT", 6},
        {"WRAT-R", 6},
        {"PIAT-R", 10},
        {"K-TEA Brief", 8},
        {"K-TEA Comprehensive", 16},
        {"WJ-R", 22},
        {"DAB", 5},
        {"WRMT-R", 14},
        {"TOWL", 7},
        {"TORC", 6},
        {"PPVT-R", 4},
        {"KeyMath-R", 8},
    };
    // An assertion rather than an expectation, because the loop below indexes both tables with the
    // same counter.
    ASSERT_EQ(Achievement_Forms().size(), std::size(Field_Counts));
    Case_Record c;
    for (size_t i = 0; i < std::size(Field_Counts); ++i) {
        const Achievement_Form& f = Achievement_Forms()[i];
        SCOPED_TRACE(f.name);
        EXPECT_STREQ(f.name, Field_Counts[i].first);
        // Its menu place is where the main menu's table lists its command.
        const Command_Entry* place = nullptr;
        // Finds the command by its function, so a form whose menu entry runs something else is
        // reported as having no place.
        for (const Command_Entry& e : Command_Table())
            if (e.run == f.run) place = &e;
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->main_pick, 3);
        // The table counts from 0 and the menu from 1: the WRAT at index 0 must be entry 1.
        EXPECT_EQ(place->sub_pick, static_cast<int>(i) + 1);
        EXPECT_EQ(f.form.fields.size(), Field_Counts[i].second);
        // The score set is asked for its lists in a blank record. Only their sizes matter here,
        // not their values.
        const Score_Slots slots = f.form.set->slots(c);
        // One counter for each kind of target: the first three are the score lists and the last is
        // the text list.
        std::array<size_t, 4> per_list{};
        for (const Score_Field& field : f.form.fields) {
            // The kind is used directly as an index, so its values must stay 0 to 3 in the order
            // of the counters.
            ++per_list[static_cast<size_t>(field.into)];
            EXPECT_GE(field.at.index, 0) << field.label;
        }
        // A form that uses fewer lists has size 0 for the others, and then no field may point
        // there. The K-TEA Brief, for instance, has 8 fields, split evenly into scores and texts.
        for (size_t list = 0; list < 3; ++list)
            EXPECT_EQ(per_list[list], slots.scores[list].size()) << "list " << list;
        EXPECT_EQ(per_list[3], slots.texts.size());
    }
}

}  // namespace
}  // namespace qm
