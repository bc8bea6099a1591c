/*
 * Runs the behaviour and motor forms on queued keys and checks which scores mark a form as
 * administered, what is stored and what the screen shows. The rule table drives one parameterised
 * test, in which a row prepares the record, fills the fields, answers any question that follows
 * and reads back one flag. The other tests deal with what is special to a form: the VMI's derived
 * age equivalent, the RISA's informant screen, the BGT's follow-up question and the size of the
 * Achenbach box. The shared case record is replaced before and after each test, and the selection
 * hooks are set again, because the lists reach the Achenbach and BES-2 forms through them.
 */
#include "entry/behaviour_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "entry/checklists.h"
#include "shell/commands.h"
#include "support/scripted_session.h"

namespace qm {
namespace {

// First arguments for Run_Command: the places of the two menus in the main menu.
constexpr int Behavior = 4, Motor = 5;

// Starts each test from a blank record with the real forms hooked up and the screens recorded.
class Behaviour_Forms : public test::Scripted_Session {
  protected:
    void SetUp() override {
        // Assigns a fresh record instead of calling Reset_Case, since some stored ticks outlive
        // that call.
        The_Case() = Case_Record{};
        Scripted_Session::SetUp();
        // Other tests replace the selection hooks with their own.
        Behaviour_Selection_Forms() = {Achenbach_Form, BES2_Form};
        // A form has left the screen by the time it returns, so titles and messages can be looked
        // up afterwards only if the pictures were kept.
        console.Record_Screens(true);
    }
    void TearDown() override {
        Scripted_Session::TearDown();
        // Leaves nothing of this test in the shared record for whichever test runs next in the
        // same program.
        The_Case() = Case_Record{};
        Reset_Case();
    }
    // One text per field from field 1 on, then F10.
    void Fill(const std::vector<std::string>& texts) {
        // Down follows each text, so an empty one simply passes over its field: {"", "", "7"} puts
        // 7 into field 3.
        for (const std::string& t : texts) {
            console.Type(t);
            console.Push(keys::Down);
        }
        console.Push(keys::F10);
    }
};

// ---- administered rules -----------------------------------------------------

struct Rule_Case {
    // Becomes part of the test's name, so it must be unique and made of characters a C++
    // identifier allows.
    const char* name;
    // Called before the form opens, to plant an earlier visit where the rule depends on one.
    void (*before)(Case_Record&);
    std::vector<std::string> texts;  // typed into fields 1.. in ring order
    // Takes no argument. Forms that need a number are wrapped in the small functions below.
    void (*form)();
    // Queued behind the F10 that ends the form, for a question asked after it. A form that asks
    // nothing must have this empty, or keys stay pending.
    std::vector<Key> after;  // keys for what follows the form
    bool (*flag)(const Case_Record&);
    bool expected;
};

void Nothing(Case_Record&) {}
// Flagged from an earlier visit, with its last scale since left empty.
void First_Checklist_Flagged_One_Scale_Empty(Case_Record& c) {
    c.checklists[0] = true;
    // This checklist has six scales and 0 means empty, so five are filled and the sixth is not.
    // The last two places do not belong to it.
    c.achenbach[0].t_scores = {60, 61, 62, 63, 64, 0, 0, 0};
}
// Checklist numbers count from 1 and the record from 0, so form 1 goes with checklists[0].
void Run_First_Checklist() {
    Achenbach_Form(1);
}
// Stored under index 2. Unlike the first checklist it has eight scales, and each is needed.
void Run_Third_Checklist() {
    Achenbach_Form(3);
}
void Run_Second_BES2() {
    BES2_Form(2);
}

// Two rules meet here. An Achenbach checklist needs every scale: eight scores give true, seven
// give false, and a flag set before is taken back. The other forms need one score that counts, and
// texts or raw scores beside it do not: the SIB's range, the DP-II's ages, the RISA's percentile
// and the VMI's raw score leave the flag false. The DP-II shows that negative values count, since
// -80, -5 and -12 are enough. For the BGT three zeros count as nothing and bring no question,
// while 40 seconds alone sets the flag and asks one, answered with N.
const Rule_Case Rule_Cases[] = {
    // The flag that was true is rewritten false.
    {"AchenbachOneScaleEmpty",
     First_Checklist_Flagged_One_Scale_Empty,
     {},
     Run_First_Checklist,
     {},
     [](const Case_Record& c) { return c.checklists[0]; },
     false},
    {"AchenbachAllEightScales",
     Nothing,
     {"50", "55", "60", "65", "70", "75", "80", "99"},
     Run_Third_Checklist,
     {},
     [](const Case_Record& c) { return c.checklists[2]; },
     true},
    {"AchenbachSevenOfEight",
     Nothing,
     {"50", "55", "60", "65", "70", "75", "80"},
     Run_Third_Checklist,
     {},
     [](const Case_Record& c) { return c.checklists[2]; },
     false},
    {"BES2LeftEmpty",
     Nothing,
     {},
     Run_Second_BES2,
     {},
     [](const Case_Record& c) { return c.flags[Flag_BES2_Second]; },
     false},
    {"BES2WithOneScore",
     Nothing,
     {"", "", "7"},
     Run_Second_BES2,
     {},
     [](const Case_Record& c) { return c.flags[Flag_BES2_Second]; },
     true},
    {"SIBRangeAloneDoesNotCount",
     Nothing,
     {"", "2-3 to 4-5"},
     SIB_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_SIB]; },
     false},
    {"SIBAgeScoreText",
     Nothing,
     {"", "", "8-2"},
     SIB_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_SIB]; },
     true},
    {"DPIIOnlyNegativeDifferentials",
     Nothing,
     {"-80", "", "-5", "", "", "", "", "", "-12"},
     DP_II_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_DP_II]; },
     true},
    {"DPIIAgeTextsAlone",
     Nothing,
     {"", "4-2", "", "3-9"},
     DP_II_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_DP_II]; },
     false},
    {"RISAPercentileAlone",
     Nothing,
     {"45"},
     RISA_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_RISA]; },
     false},
    {"RISAStandardScore",
     Nothing,
     {"", "", "", "98"},
     RISA_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_RISA]; },
     true},
    {"VinelandComposite",
     Nothing,
     {"", "", "", "", "85"},
     Vineland_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_Vineland]; },
     true},
    {"DevereuxCluster",
     Nothing,
     {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "12"},
     Devereux_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_Devereux]; },
     true},
    {"BGTAllZeroAsksNothing",
     Nothing,
     {"0", "0", "0"},
     BGT_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_BGT]; },
     false},
    {"BGTSecondsAlone",
     Nothing,
     {"", "", "40"},
     BGT_Form,
     {Key{'N'}},
     [](const Case_Record& c) { return c.flags[Flag_BGT]; },
     true},
    {"VMIRawScoreAlone",
     Nothing,
     {"30"},
     VMI_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_VMI]; },
     false},
    {"VMIStandardScore",
     Nothing,
     {"", "100"},
     VMI_Form,
     {},
     [](const Case_Record& c) { return c.flags[Flag_VMI]; },
     true},
};

// Joins the fixture with the table, so each row runs as a test of its own with a fresh record.
class Administered_Rule : public Behaviour_Forms,
                          public ::testing::WithParamInterface<Rule_Case> {};

TEST_P(Administered_Rule, FollowsTheFormsRule) {
    const Rule_Case& rc = GetParam();
    Case_Record& c = The_Case();
    // Has to come before the form runs, which reads the record on opening.
    rc.before(c);
    // The RISA's informant screen comes first.
    if (rc.form == RISA_Form) console.Push(keys::Enter);
    Fill(rc.texts);
    for (Key k : rc.after) console.Push(k);
    rc.form();
    // Catches both a form that ended early and a question that was expected but not asked.
    EXPECT_EQ(console.Pending(), 0u);
    EXPECT_EQ(rc.flag(c), rc.expected);
}

// Names the tests after the rows, where the default would be bare numbers.
INSTANTIATE_TEST_SUITE_P(Forms, Administered_Rule, ::testing::ValuesIn(Rule_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// These forms raise their flag but do not lower it, in contrast to the Achenbach form, which
// rewrites its flag on each visit.
TEST_F(Behaviour_Forms, AnEmptyFormNeverClearsAFlagSetBefore) {
    Case_Record& c = The_Case();
    for (Flag f : {Flag_Vineland, Flag_BES2_First, Flag_DP_II, Flag_BGT, Flag_VMI})
        c.flags[f] = true;
    for (void (*form)() : {Vineland_Form, DP_II_Form, VMI_Form, BGT_Form}) {
        // F10 at once leaves every field blank, the one case in which the old flag could be lost.
        console.Push(keys::F10);
        form();
    }
    console.Push(keys::F10);
    // Stands outside the loop because it takes the number of the rating.
    BES2_Form(1);
    for (Flag f : {Flag_Vineland, Flag_BES2_First, Flag_DP_II, Flag_BGT, Flag_VMI})
        EXPECT_TRUE(c.flags[f]) << f;
}

// ---- fields and screens -------------------------------------------------

TEST_F(Behaviour_Forms, DPIIDifferentialsRunFromMinus80To80) {
    // Differentials are the odd fields, so the values go to fields 1, 3 and 5. The Down after -81
    // fails the range check, the F10 that follows is used up by the message, and one more key is
    // needed to get out.
    Fill({"-80", "", "80", "", "-81"});
    console.Push(keys::Esc);  // the range message holds the cursor on the field
    DP_II_Form();
    const DPII_Scores& d = The_Case().dp2;
    EXPECT_EQ(d.scores[DPII_Scale::Physical], -80);
    EXPECT_EQ(d.scores[DPII_Scale::Self_Help], 80);
    // The refused -81 leaves no trace: the place still holds 0.
    EXPECT_EQ(d.scores[DPII_Scale::Social], 0);
    EXPECT_NE(console.Find_Recorded("Error value must be in the range -80 to 80"), nullptr);
}

TEST_F(Behaviour_Forms, VMIAgeEquivalentShowsOnLeavingTheRawScore) {
    console.Type("12");
    // Down leaves the raw score and works out the age; Esc then ends the form. That the age is
    // found in the record shows it was stored on leaving the field and not at the end.
    console.Push_All({keys::Down, keys::Esc});
    VMI_Form();
    const Screen_Model* s = console.Find_Recorded(" 6 years and  3 months");
    ASSERT_NE(s, nullptr);
    // Columns 45 to 66 hold exactly the 22 characters, with the month padded to two places.
    EXPECT_EQ(s->Text(12, 45, 66), " 6 years and  3 months");
    EXPECT_EQ(The_Case().vmi.age_equivalent, " 6 years and  3 months");
}

// The age equivalent follows the stored raw score however the form ends.
TEST_F(Behaviour_Forms, VMIAgeEquivalentIsNeverStale) {
    struct Ending {
        std::vector<Key> keys;
        const char* age;
    };
    // The endings build on each other, since the record is not reset between them. The second
    // starts from a stored 48 and clears it before typing 7. The third clears that 7, which stores
    // 0, and Esc then drops the typed 9, so the age shown is the one for 0.
    const Ending endings[] = {
        // 48 has no row of its own: the step between 47 and 49.
        {{Key{'4'}, Key{'8'}, keys::F10}, " 16 years and 11 months"},
        {{keys::Alt_D, Key{'7'}, keys::F10}, " 4 years and 10 months"},
        {{keys::Alt_D, Key{'9'}, keys::Esc}, " < 2 years and 11 months"},  // Alt-D stored 0
    };
    for (const Ending& e : endings) {
        for (Key k : e.keys) console.Push(k);
        VMI_Form();
        EXPECT_EQ(The_Case().vmi.age_equivalent, e.age) << e.age;
    }
}

// Right-move and Down from the raw score skip the age equivalent.
TEST_F(Behaviour_Forms, VMICursorGoesFromTheRawScoreToTheStandardScore) {
    for (Key move : {keys::Enter, keys::Down}) {
        // Clears the first pass's scores, so the second must produce its own.
        The_Case().vmi = {};
        console.Type("20");
        console.Push(move);
        // Typed straight after the move, so it lands wherever the cursor went. Stopping on the age
        // equivalent would leave the standard score without its 100.
        console.Type("100");
        console.Push(keys::F10);
        VMI_Form();
        const VMI_Scores& v = The_Case().vmi;
        EXPECT_EQ(v.raw, 20);
        EXPECT_EQ(v.standard, 100);
        // A single month is written without the plural, unlike the other ages in these tests.
        EXPECT_EQ(v.age_equivalent, " 8 years and 1 month");
    }
}

TEST_F(Behaviour_Forms, RISAInformantIsTrimmedAndDefaultsToGuardian) {
    struct Answer {
        const char* typed;
        const char* stored;
    };
    for (const Answer& a : {Answer{"", "guardian"}, Answer{"    ", "guardian"},
                            Answer{"  step mother ", "step mother"}}) {
        // Goes to the informant screen, which comes before the form's own fields.
        console.Type(a.typed);
        // Enter closes the informant screen and F10 ends the form with its scores left blank.
        console.Push_All({keys::Enter, keys::F10});
        RISA_Form();
        // Blanks at either end are dropped, and a text with nothing else in it counts as no
        // answer.
        EXPECT_EQ(The_Case().risa.informant, a.stored) << '"' << a.typed << '"';
    }
    const Screen_Model* s = console.Find_Recorded("Who supplied the answers to the RISA ?");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text(6, 13, 67), " Responsibility and Independence Scale for Adolescents ");
    EXPECT_EQ(s->At(13, 6), (Cell{' ', Make_Attr(White, Blue)}));
}

// The list opens with the stored ticks shown, so a Y adds to them.
TEST_F(Behaviour_Forms, BGTAnswerYRunsTheIndicatorListAndNKeepsTheTicks) {
    BGT_Scores& b = The_Case().bgt;
    // A tick from before, used to tell adding from replacing in both halves of the test.
    b.indicators[4] = true;
    // One score above zero is needed, since the question is not asked when the form holds nothing
    // but zeros.
    Fill({"3"});
    console.Type("N");
    BGT_Form();
    EXPECT_TRUE(b.indicators[4]);
    // Tells whether the list was answered with Y, and does not follow from the ticks: the fifth is
    // set while this stays false.
    EXPECT_FALSE(b.indicators_given);
    EXPECT_NE(console.Find_Recorded(" ANY EMOTIONAL INDICATORS ? "), nullptr);

    // The 3 is still stored from the first visit, so the question comes again without new typing.
    console.Push(keys::F10);
    console.Type("Y");
    // Ticks items 1 and 2 and leaves the list. Item 5 is not touched.
    console.Push_All({keys::Space, keys::Down, keys::Space, keys::F10});
    BGT_Form();
    EXPECT_TRUE(b.indicators_given);
    // The places not written out are false. Items 1 and 2 are new and item 5 has survived.
    EXPECT_EQ(b.indicators, (std::array<bool, 11>{true, true, false, false, true}));
    EXPECT_EQ(console.Pending(), 0u);
}

TEST_F(Behaviour_Forms, AchenbachFormsDrawTheirBoxForSixOrEightScales) {
    struct Box {
        int checklist;
        const char* title;
        // The row of the lower edge. Two more scales push it from 16 to 18.
        int bottom;
    };
    for (const Box& b : {Box{2, " ** Child Behavior Checklist/2-3: Father ** ", 16},
                         Box{6, " ** Youth Self Report: Posttest ** ", 18}}) {
        console.Push(keys::F10);
        Achenbach_Form(b.checklist);
        const Screen_Model* s = console.Find_Recorded(b.title);
        ASSERT_NE(s, nullptr) << b.title;
        // The upper left corner is in the same place for both sizes, and only the lower right one
        // moves down with the scales.
        EXPECT_EQ(s->At(10, 2).ch, 201);
        EXPECT_EQ(s->At(70, b.bottom).ch, 188);
        EXPECT_EQ(s->Text(6, 45, 58), " T Score Only ");
    }
}

// Every BEHAVIOR and MOTOR entry opens its form.
TEST_F(Behaviour_Forms, MenuEntriesOpenTheirForms) {
    struct Entry {
        int main, sub;
        const char* shows;
        // Everything the entry asks for, up to the F10 that ends the form.
        std::vector<Key> keys;
    };
    // Most entries open their form directly. The Achenbach and BES-2 entries show a list first:
    // End and Space tick its last item, one F10 closes the list and the next ends the form it
    // opened. That is why the third report and the third rating are the titles looked for.
    const Entry entries[] = {
        {Behavior, 2, " ** Vineland Adaptive Behavior Scale ** ", {keys::F10}},
        {Behavior, 3, " ** Scales of Independent Behavior ** ", {keys::F10}},
        {Behavior, 4, " Third BES-2 ", {keys::End, keys::Space, keys::F10, keys::F10}},
        {Behavior, 5, " ** Developmental Profile II ** ", {keys::F10}},
        {Behavior, 6, " * Devereux Adolescent Behavior Rating Scale * ", {keys::F10}},
        {Behavior,
         7,
         " ** Responsibility & Independence Scale for Adolescents ** ",
         {keys::Enter, keys::F10}},
        {Motor, 1, " * Bender-Gestalt Test: => Koppitz's Scoring Method * ", {keys::F10}},
        {Motor, 2, " ** Developmental Test of Visual-Motor Integration ** ", {keys::F10}},
        {Behavior,
         1,
         " ** Teacher Report Form: Third ** ",
         {keys::End, keys::Space, keys::F10, keys::F10}},
    };
    for (const Entry& e : entries) {
        for (Key k : e.keys) console.Push(k);
        Run_Command(e.main, e.sub);
        EXPECT_EQ(console.Pending(), 0u) << e.shows;
        // The search covers the pictures of the earlier entries too, which does no harm because
        // each row has a title of its own.
        EXPECT_NE(console.Find_Recorded(e.shows), nullptr) << e.shows;
    }
}

// A plain function without console or record, so no fixture is used. Ninety characters come back
// as eighty.
TEST(RISA_Informant, TrimsBlanksAndCutsAt80) {
    EXPECT_EQ(RISA_Informant_Of(""), "guardian");
    EXPECT_EQ(RISA_Informant_Of(" teacher"), "teacher");
    EXPECT_EQ(RISA_Informant_Of(std::string(90, 'x')).size(), 80u);
}

}  // namespace
}  // namespace qm
