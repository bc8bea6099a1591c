/*
 * Defines and runs the screens on which behaviour, adaptive and developmental test scores are
 * typed into the case record. Each screen is a constexpr Score_Form that ties titles, headings and
 * a field table to a score set and a flag, and the public functions hand one of these to
 * Run_Score_Form. Where a table is not enough, the form carries a callback: a rule that settles a
 * flag, or the VMI hooks that derive one field from another. RISA_Form puts a question before its
 * form and BGT_Form puts one after it. Behaviour_Forms gives out the same form objects as one list
 * keyed by test name.
 */
#include "entry/behaviour_forms.h"

#include <algorithm>
#include <array>
#include <utility>

#include "case/case_record.h"
#include "entry/checklists.h"
#include "entry/fields.h"
#include "entry/score_form.h"
#include "terminal/services.h"

namespace qm {

namespace {

constexpr Into Text = Into::Text;

// ---- Achenbach T-score forms -------------------------------------------

using A6 = Achenbach_Six;
using A8 = Achenbach_Eight;

// Each row gives the label, the label's column, the entry's column, the screen row, the entry
// mask, the list of the score set that takes the value, and the index within that list. The
// enumerator therefore decides where a score is stored; the order of the rows does not.
constexpr Score_Field Achenbach_Six_Fields[] = {
    {" Anxious/Depressed:     ", 25, 51, 8, "##", Into::First, A6::Anxious_Depressed},
    {" Withdrawn:             ", 25, 51, 9, "##", Into::First, A6::Withdrawn},
    {" Sleep Problems:        ", 25, 51, 10, "##", Into::First, A6::Sleep_Problems},
    {" Somatic Problems:      ", 25, 51, 11, "##", Into::First, A6::Somatic_Problems},
    {" Aggressive Behavior:   ", 25, 51, 12, "##", Into::First, A6::Aggressive_Behavior},
    {" Destructive Behavior:  ", 25, 51, 13, "##", Into::First, A6::Destructive_Behavior},
};

constexpr Score_Field Achenbach_Eight_Fields[] = {
    {" Withdrawn:             ", 25, 51, 8, "##", Into::First, A8::Withdrawn},
    {" Somatic Complaints:    ", 25, 51, 9, "##", Into::First, A8::Somatic_Complaints},
    {" Anxious/Depressed:     ", 25, 51, 10, "##", Into::First, A8::Anxious_Depressed},
    {" Social Problems:       ", 25, 51, 11, "##", Into::First, A8::Social_Problems},
    {" Thought Problems:      ", 25, 51, 12, "##", Into::First, A8::Thought_Problems},
    {" Attention Problems:    ", 25, 51, 13, "##", Into::First, A8::Attention_Problems},
    {" Delinquent Behavior:   ", 25, 51, 14, "##", Into::First, A8::Delinquent_Behavior},
    {" Aggressive Behavior:   ", 25, 51, 15, "##", Into::First, A8::Aggressive_Behavior},
};

// Indexed by checklist number minus one, in step with Achenbach_Sets and Achenbach_Scale_Counts,
// so a title moved on its own would head another checklist's scores. The inner dimension of one
// makes each element an array, which is what the form's titles member is given.
constexpr Form_Title Achenbach_Titles[Achenbach_Count][1] = {
    {{" ** Child Behavior Checklist/2-3: Mother ** ", 4}},
    {{" ** Child Behavior Checklist/2-3: Father ** ", 4}},
    {{" ** Child Behavior Checklist: Mother ** ", 4}},
    {{" ** Child Behavior Checklist: Father ** ", 4}},
    {{" ** Youth Self Report: Pretest ** ", 4}},
    {{" ** Youth Self Report: Posttest ** ", 4}},
    {{" ** Teacher Report Form: First ** ", 4}},
    {{" ** Teacher Report Form: Second ** ", 4}},
    {{" ** Teacher Report Form: Third ** ", 4}},
};

// Written over the box, in its colours.
constexpr Form_Heading Achenbach_Headings[] = {
    {" T Score Only ", 45, 6, Label_Fg, Label_Bg},
    {" ------------ ", 45, 7, Label_Fg, Label_Bg},
};

// Both the rule and the form builder take the scale count from here, so the scales that are
// checked and the fields that are shown cannot drift apart.
template <int K>
constexpr size_t Scale_Count = static_cast<size_t>(Achenbach_Scale_Counts[K]);

// The checklist's flag is rewritten on every visit: a scale left empty
// clears it.
template <int K>
void Achenbach_Rule(Case_Record& c) {
    // Only the first Scale_Count entries are examined, because a six-scale checklist has no fields
    // for later ones and their zeros would keep the flag off. Zero stands for empty: scores of 55,
    // 60, 0, 58, 61 and 57 give false because of the third one, and filling it in on a later visit
    // turns the flag on.
    const auto& t = c.achenbach[K].t_scores;
    c.checklists[K] =
        std::all_of(t.begin(), t.begin() + Scale_Count<K>, [](Score s) { return s != 0; });
}

// K has to be a template argument, not a function parameter: the rule is called with nothing but
// the case record, so the checklist it works on must be fixed in the function's own type.
template <int K>
constexpr Score_Form Achenbach_Form_Of() {
    // One test picks both the field table and the bottom of the box. The last field is on row 13
    // with six scales and on row 15 with eight, so bottoms of 16 and 18 leave the same margin. A
    // longer table would need a lower box as well.
    const bool six = Scale_Count<K> == 6;
    return Score_Form{
        .titles = Achenbach_Titles[K],
        .headings = Achenbach_Headings,
        .fields = six ? std::span<const Score_Field>(Achenbach_Six_Fields)
                      : std::span<const Score_Field>(Achenbach_Eight_Fields),
        .set = &Achenbach_Sets[K],
        .counted = Counted::All_Scores,
        .flag = Flag_Behaviour_Checklists,  // not used: the rule sets the checklist's own flag
        .box = {10, 2, 70, six ? 16 : 18, Yellow, Blue, 2},
        .rule = Achenbach_Rule<K>,
    };
}

// Expands the index sequence into one builder call per checklist, in ascending order, so element K
// is the form built for K.
template <size_t... K>
constexpr std::array<Score_Form, sizeof...(K)> Achenbach_Forms_Of(std::index_sequence<K...>) {
    return {Achenbach_Form_Of<static_cast<int>(K)>()...};
}

constexpr auto Achenbach_Forms = Achenbach_Forms_Of(std::make_index_sequence<Achenbach_Count>{});

// ---- Vineland -------------------------------------------------------------

using VD = Vineland_Domain;

constexpr Form_Title Vineland_Titles[] = {{" ** Vineland Adaptive Behavior Scale ** ", 4}};
constexpr Form_Heading Vineland_Headings[] = {{" Standard Score ", 46, 6}};

// Row 12 is left blank to set the composite apart from the four domains. The composite is typed
// like any other score; the form has no rule or hook that would work it out from the domains.
constexpr Score_Field Vineland_Fields[] = {
    {" Communication Domain:        ", 21, 52, 8, "###", Into::First, VD::Communication},
    {" Daily Living Skills Domain:  ", 21, 52, 9, "###", Into::First, VD::Daily_Living_Skills},
    {" Socialization Domain:        ", 21, 52, 10, "###", Into::First, VD::Socialization},
    {" Motor Skills Domain:         ", 21, 52, 11, "###", Into::First, VD::Motor_Skills},
    {" Adaptive Behavior Composite: ", 21, 52, 13, "###", Into::First,
     VD::Adaptive_Behavior_Composite},
};

constexpr Score_Form Vineland{
    .titles = Vineland_Titles,
    .headings = Vineland_Headings,
    .fields = Vineland_Fields,
    .set = &Vineland_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_Vineland,
};

// ---- SIB: age scores and instructional ranges, all texts (entered from
// the left, as every text field is) ------------------------------------

using SC = SIB_Cluster;
constexpr Into Age = Into::Text;
constexpr Into Range = Into::More_Text;

constexpr Form_Title SIB_Titles[] = {{" ** Scales of Independent Behavior ** ", 3}};
constexpr Form_Heading SIB_Headings[] = {
    {" Age Score     Instructural Range ", 41, 6},
    {" --- -----     ------------ ----- ", 41, 7},
};

// Each cluster has two entries on one row, the age score at column 44 and the range at column 58.
// They go to different text lists under the same index. Both repeat the same label at the same
// place, so drawing the second entry's label leaves the first one's unchanged. When moving a
// cluster, change both rows together.
constexpr Score_Field SIB_Fields[] = {
    {" Motor Skills:                  ", 10, 44, 9, "*****", Age, SC::Motor_Skills},
    {" Motor Skills:                  ", 10, 58, 9, "**************", Range, SC::Motor_Skills},
    {" Social & Communication Skills: ", 10, 44, 11, "*****", Age, SC::Social_Communication_Skills},
    {" Social & Communication Skills: ", 10, 58, 11, "**************", Range,
     SC::Social_Communication_Skills},
    {" Personal Living Skills:        ", 10, 44, 13, "*****", Age, SC::Personal_Living_Skills},
    {" Personal Living Skills:        ", 10, 58, 13, "**************", Range,
     SC::Personal_Living_Skills},
    {" Community Living Skills:       ", 10, 44, 15, "*****", Age, SC::Community_Living_Skills},
    {" Community Living Skills:       ", 10, 58, 15, "**************", Range,
     SC::Community_Living_Skills},
    {" Broad Independence:            ", 10, 44, 17, "*****", Age, SC::Broad_Independence},
    {" Broad Independence:            ", 10, 58, 17, "**************", Range,
     SC::Broad_Independence},
};

// Given when any age score is typed; the ranges alone do not count.
void SIB_Rule(Case_Record& c) {
    // Unlike Achenbach_Rule, this one can only set the flag. If a single age such as "7-4" is
    // present the flag becomes true; if all are empty the rule leaves the flag as it was.
    const auto& ages = c.sib.age_scores;
    if (std::any_of(ages.begin(), ages.end(), [](const std::string& s) { return !s.empty(); }))
        c.flags[Flag_SIB] = true;
}

constexpr Score_Form SIB{
    .titles = SIB_Titles,
    .headings = SIB_Headings,
    .fields = SIB_Fields,
    .set = &SIB_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_SIB,
    .rule = SIB_Rule,
};

// ---- BES-2: one form for the three ratings ------------------------------

using BS = BES2_Subtest;
constexpr Into Subtest = Into::First;
constexpr Into Quotient = Into::Second;

// The first index is the rating number minus one, and the second title line is the only text on
// the form that tells the three ratings apart.
constexpr Form_Title BES2_Titles[3][2] = {
    {{" ** Behavior Evaluation Scale-2 ** ", 3}, {" First BES-2 ", 4}},
    {{" ** Behavior Evaluation Scale-2 ** ", 3}, {" Second BES-2 ", 4}},
    {{" ** Behavior Evaluation Scale-2 ** ", 3}, {" Third BES-2 ", 4}},
};
constexpr Form_Heading BES2_Headings[] = {{" Standard Score ", 45, 6}};

// The quotient goes to the second list as a lone value, apart from the subtests in the first list,
// and has a three-place mask where they have two. All three ratings share this table; only the
// score set differs.
constexpr Score_Field BES2_Fields[] = {
    {" Learning Problems:           ", 21, 53, 8, "##", Subtest, BS::Learning_Problems},
    {" Interpersonal Difficulties:  ", 21, 53, 10, "##", Subtest, BS::Interpersonal_Difficulties},
    {" Inappropriate Behavior:      ", 21, 53, 12, "##", Subtest, BS::Inappropriate_Behavior},
    {" Unhappines/Depression:       ", 21, 53, 14, "##", Subtest, BS::Unhappiness_Depression},
    {" Physical Symptoms/Fears:     ", 21, 53, 16, "##", Subtest, BS::Physical_Symptoms_Fears},
    {" Behavior Quotient:           ", 21, 53, 19, "###", Quotient, Single::Value},
};

// A rating's flag is set when its form is left with a score.
template <int R>
constexpr Score_Form BES2_Form_Of() {
    // The flag is found by arithmetic, so the three BES-2 flags must stay consecutive and in
    // rating order within Flag. For R = 2 the result is the second value after Flag_BES2_First; a
    // flag inserted between them would make a rating mark the wrong test.
    return Score_Form{
        .titles = BES2_Titles[R],
        .headings = BES2_Headings,
        .fields = BES2_Fields,
        .set = &BES2_Sets[R],
        .counted = Counted::All_Scores,
        .flag = static_cast<Flag>(Flag_BES2_First + R),
    };
}

// The size of this array is also the upper limit that BES2_Form accepts.
constexpr std::array<Score_Form, 3> BES2_Forms = {BES2_Form_Of<0>(), BES2_Form_Of<1>(),
                                                  BES2_Form_Of<2>()};

// ---- DP-II: signed month differentials and age texts -------------------

using DS = DPII_Scale;
constexpr Into Months = Into::Signed;

constexpr Form_Title DP_II_Titles[] = {{" ** Developmental Profile II ** ", 2}};
constexpr Form_Heading DP_II_Headings[] = {
    {"   MONTHS           ", 42, 4},
    {" DIFFERENTIAL   AGE ", 42, 5},
    {" ------------   --- ", 42, 6},
};

// Each scale is entered twice on one row: the differential into the signed list, where values
// below zero can be held, and the age into the text list, both under the same scale index.
constexpr Score_Field DP_II_Fields[] = {
    {" Physical:            ", 21, 47, 8, "###", Months, DS::Physical},
    {" Physical:            ", 21, 56, 8, "#####", Text, DS::Physical},
    {" Self-Help:           ", 21, 47, 10, "###", Months, DS::Self_Help},
    {" Self-Help:           ", 21, 56, 10, "#####", Text, DS::Self_Help},
    {" Social:              ", 21, 47, 12, "###", Months, DS::Social},
    {" Social:              ", 21, 56, 12, "#####", Text, DS::Social},
    {" Academic:            ", 21, 47, 14, "###", Months, DS::Academic},
    {" Academic:            ", 21, 56, 14, "#####", Text, DS::Academic},
    {" Communication:       ", 21, 47, 16, "###", Months, DS::Communication},
    {" Communication:       ", 21, 56, 16, "#####", Text, DS::Communication},
};

constexpr Score_Form DP_II{
    .titles = DP_II_Titles,
    .headings = DP_II_Headings,
    .fields = DP_II_Fields,
    .set = &DP_II_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_DP_II,
};

// ---- Devereux -------------------------------------------------------------

using DV = Devereux_Sum;
constexpr Into Sum = Into::First;

constexpr Form_Title Devereux_Titles[] = {{" * Devereux Adolescent Behavior Rating Scale * ", 1}};
// The second pair of headings sits on rows 18 and 19, in the gap between the last factor on row 16
// and the first cluster on row 20. Adding a factor row means moving these headings and the cluster
// fields down.
constexpr Form_Heading Devereux_Headings[] = {
    {" *  Behavior Factors *  SRS ", 25, 3},
    {" ---------------------  --- ", 25, 4},
    {" * Rational Clusters *  CIRS", 25, 18},
    {" ---------------------  --- ", 25, 19},
};

// Factors and clusters all go into one list, so the split into two groups exists only on the
// screen. Several labels are shortened to fit their column; the enumerators carry the fuller
// names.
constexpr Score_Field Devereux_Fields[] = {
    {" Unethical:            ", 25, 50, 5, "##", Sum, DV::Unethical},
    {" Defiant Resistive:    ", 25, 50, 6, "##", Sum, DV::Defiant_Resistive},
    {" Domineer Sadistic:    ", 25, 50, 7, "##", Sum, DV::Domineer_Sadistic},
    {" Hetero-Interest:      ", 25, 50, 8, "##", Sum, DV::Heterosexual_Interest},
    {" Hyperactivity:        ", 25, 50, 9, "##", Sum, DV::Hyperactivity_Expansive},
    {" Poor Emot. Control:   ", 25, 50, 10, "##", Sum, DV::Poor_Emotional_Control},
    {" Needs Approval:       ", 25, 50, 11, "##", Sum, DV::Needs_Approval_Dependency},
    {" Emotional Distance:   ", 25, 50, 12, "##", Sum, DV::Emotional_Distance},
    {" Physical Inferiority: ", 25, 50, 13, "##", Sum, DV::Physical_Inferiority_Timidity},
    {" Schizoid Withdrawal:  ", 25, 50, 14, "##", Sum, DV::Schizoid_Withdrawal},
    {" Bizarre Speech:       ", 25, 50, 15, "##", Sum, DV::Bizarre_Speech_Cognition},
    {" Bizarre Action:       ", 25, 50, 16, "##", Sum, DV::Bizarre_Action},
    {" Inability to Delay:   ", 25, 50, 20, "##", Sum, DV::Inability_To_Delay},
    {" Paranoid Thinking:    ", 25, 50, 21, "##", Sum, DV::Paranoid_Thinking},
    {" Anxious Self-Blame:   ", 25, 50, 22, "##", Sum, DV::Anxious_Self_Blame},
};

constexpr Score_Form Devereux{
    .titles = Devereux_Titles,
    .headings = Devereux_Headings,
    .fields = Devereux_Fields,
    .set = &Devereux_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_Devereux,
};

// ---- RISA: percentile texts and standard scores -------------------------

using RS = RISA_Scale;
constexpr Into Standard = Into::First;

constexpr Form_Title RISA_Titles[] = {
    {" ** Responsibility & Independence Scale for Adolescents ** ", 3}};
constexpr Form_Heading RISA_Headings[] = {
    {" National % Rank", 35, 7},
    {" Standard Score", 52, 7},
};

// The percentile is kept as text and the standard score as a number, in separate lists under one
// scale index. The two entries for a scale must keep the same row and label.
constexpr Score_Field RISA_Fields[] = {
    {" Responsibility:          ", 14, 42, 9, "*****", Text, RS::Responsibility},
    {" Responsibility:          ", 14, 58, 9, "###", Standard, RS::Responsibility},
    {" Independence:            ", 14, 42, 11, "*****", Text, RS::Independence},
    {" Independence:            ", 14, 58, 11, "###", Standard, RS::Independence},
    {" Adaptive Behavior Total: ", 14, 42, 14, "*****", Text, RS::Adaptive_Behavior_Total},
    {" Adaptive Behavior Total: ", 14, 58, 14, "###", Standard, RS::Adaptive_Behavior_Total},
};

constexpr Score_Form RISA{
    .titles = RISA_Titles,
    .headings = RISA_Headings,
    .fields = RISA_Fields,
    .set = &RISA_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_RISA,
};

// ---- Bender-Gestalt -------------------------------------------------------

constexpr Form_Title BGT_Titles[] = {{" * Bender-Gestalt Test: => Koppitz's Scoring Method * ", 7}};

// Three unrelated numbers, so each has a list of its own and not an index within a shared one.
// Minutes and seconds share row 12 and are stored separately: a time of 6:30 is kept as 6 and 30,
// never as a total.
constexpr Score_Field BGT_Fields[] = {
    {" Koppitz's Scoring Errors:  ", 20, 49, 10, "##", Into::First, Single::Value},
    {" Task Completion * Minutes: ", 20, 49, 12, "##", Into::Second, Single::Value},
    {" Seconds: ", 52, 63, 12, "##", Into::Third, Single::Value},
};

constexpr Score_Form BGT{
    .titles = BGT_Titles,
    .headings = {},
    .fields = BGT_Fields,
    .set = &BGT_Set,
    .counted = Counted::All_Scores,
    .flag = Flag_BGT,
};

// ---- VMI: the cursor alternates between the raw and the standard score;
// the age equivalent between them is the form's own ---------------------

constexpr Into Raw = Into::Second;

constexpr Form_Title VMI_Titles[] = {{" ** Developmental Test of Visual-Motor Integration ** ", 7}};

// The choice of list matters here. The form counts only its first list, so the standard score must
// go there and the raw score must stay in the second; swapping them would let a raw score alone
// count as the test being given.
constexpr Score_Field VMI_Fields[] = {
    {" VMI-3R Raw Score:     ", 20, 45, 10, "##", Raw, Single::Value},
    {" VMI Age Equivalent:   ", 20, 45, 12, "***************************", Text, Single::Value},
    {" Standard Score:       ", 20, 45, 14, "###", Standard, Single::Value},
};

// Fields are numbered from 1 in table order, so 1 is the raw score, 2 the age equivalent and 3 the
// standard score. All four directions lead from 1 to 3 and from 3 to 1, which keeps the cursor off
// the derived field. Inserting a field means renumbering these moves and the test in VMI_Leave.
constexpr Neighbour_Change VMI_Moves[] = {
    {1, Move::Up, 3}, {1, Move::Down, 3}, {1, Move::Left, 3}, {1, Move::Right, 3},
    {3, Move::Up, 1}, {3, Move::Down, 1}, {3, Move::Left, 1}, {3, Move::Right, 1},
};

// Works from the raw score in the case record, not from a value passed in, so the entry must
// already be stored when this is called. It overwrites whatever text was there, which keeps the
// age equivalent from disagreeing with the raw score.
void Set_VMI_Age_Equivalent() {
    VMI_Scores& v = The_Case().vmi;
    v.age_equivalent = std::string(VMI_Age_Equivalent(v.raw));
}

// Leaving the raw score shows its age equivalent at once.
void VMI_Leave(int field, int&, int& action) {
    // Only the raw score changes the derived text, but a full redraw is requested after either
    // field. Without it the new age equivalent would be stored while the screen still showed the
    // old one. The next-field argument is left alone, so VMI_Moves decides where the cursor goes.
    if (field == 1) Set_VMI_Age_Equivalent();
    action = Action_Redraw_All;
}

constexpr Score_Form VMI{
    .titles = VMI_Titles,
    .headings = {},
    .fields = VMI_Fields,
    .set = &VMI_Set,
    .counted = Counted::First_List,  // the standard score alone
    .flag = Flag_VMI,
    .changes = VMI_Moves,
    // The age equivalent follows the stored raw score however the form ends.
    .after_input = Set_VMI_Age_Equivalent,
    .on_leave = VMI_Leave,
};

// Who answered the RISA, stored as the informant.
void RISA_Informant_Screen() {
    // The text lines are padded to 55 characters, the width of the blank line on row 11, so that
    // centring stacks them into one even blue panel. Keep that width when changing the wording.
    Paint_Backdrop();
    constexpr std::string_view Rule = " ----------------------------------------------------- ";
    Write_Centred(5, White, Blue, Rule);
    Write_Centred(6, White, Blue, " Responsibility and Independence Scale for Adolescents ");
    Write_Centred(7, White, Blue, Rule);
    Write_Centred(8, White, Blue, "       Who supplied the answers to the RISA ?          ");
    Write_Centred(9, White, Blue, "       ====================================            ");
    Write_Centred(10, White, Blue, "       Examples: mother, father, or teacher...         ");
    Write_Centred(11, White, Blue, std::string(55, ' '));
    // The answer starts empty and the stored informant is not consulted, so every visit replaces
    // the earlier one. A blank answer stores the default from RISA_Informant_Of.
    std::string answer;
    Read_Line(10, 14, 20, " Person's Relationship to Student => ", 1, answer);
    The_Case().risa.informant = RISA_Informant_Of(answer);
}

// Every score form of the two menus, by its test's name.
constexpr Behaviour_Form Listed(const Score_Form& form) {
    // Takes the name from the form's own score set, so the listed name always matches the set the
    // form writes to. The form must have a set, since the pointer is followed here.
    return {form.set->name, form};
}

// Kept by hand: a new form, or a further Achenbach checklist, has to be added here to appear in
// Behaviour_Forms.
constexpr Behaviour_Form Forms[] = {
    Listed(Achenbach_Forms[0]),
    Listed(Achenbach_Forms[1]),
    Listed(Achenbach_Forms[2]),
    Listed(Achenbach_Forms[3]),
    Listed(Achenbach_Forms[4]),
    Listed(Achenbach_Forms[5]),
    Listed(Achenbach_Forms[6]),
    Listed(Achenbach_Forms[7]),
    Listed(Achenbach_Forms[8]),
    Listed(Vineland),
    Listed(SIB),
    Listed(BES2_Forms[0]),
    Listed(BES2_Forms[1]),
    Listed(BES2_Forms[2]),
    Listed(DP_II),
    Listed(Devereux),
    Listed(RISA),
    Listed(BGT),
    Listed(VMI),
};

}  // namespace

// Checklists are numbered from 1, so 9 runs element 8. A number outside the range returns without
// showing anything, and checking first means the cast to an unsigned index never sees a negative
// value.
void Achenbach_Form(int checklist) {
    if (checklist < 1 || checklist > Achenbach_Count) return;
    Run_Score_Form(Achenbach_Forms[static_cast<size_t>(checklist - 1)]);
}

void Vineland_Form() {
    Run_Score_Form(Vineland);
}

void SIB_Form() {
    Run_Score_Form(SIB);
}

// Ratings run from 1 to 3 and map to elements 0 to 2; any other number is ignored.
void BES2_Form(int rating) {
    if (rating < 1 || rating > static_cast<int>(BES2_Forms.size())) return;
    Run_Score_Form(BES2_Forms[static_cast<size_t>(rating - 1)]);
}

void DP_II_Form() {
    Run_Score_Form(DP_II);
}

void Devereux_Form() {
    Run_Score_Form(Devereux);
}

// Strips spaces from both ends, keeps those inside, and cuts the result to 80 characters; an empty
// or all-blank answer becomes "guardian". For "  foster mother " the first kept position is 2 and
// the last is 14, so 13 characters are copied. Once a first non-space is found the search from the
// end must succeed too, so it needs no check. The returned string is a copy and does not depend on
// the caller's buffer.
std::string RISA_Informant_Of(std::string_view answer) {
    const size_t first = answer.find_first_not_of(' ');
    if (first == std::string_view::npos) return "guardian";
    const size_t last = answer.find_last_not_of(' ');
    return std::string(answer.substr(first, std::min<size_t>(last - first + 1, 80)));
}

// The informant is asked for and stored before the scores, so it is recorded even if the score
// form is then left empty.
void RISA_Form() {
    RISA_Informant_Screen();
    Run_Score_Form(RISA);
}

// The question about emotional indicators comes after the form because it depends on the scores
// the form has stored. Those are read from the case record, so scores already there count as well
// as newly typed ones. One nonzero value is enough: no errors with a time of 5 minutes still leads
// to the question, while three zeros skip it. The answer starts as no, and only a yes opens the
// checklist.
void BGT_Form() {
    Run_Score_Form(BGT);
    const BGT_Scores& b = The_Case().bgt;
    if (b.errors == 0 && b.minutes == 0 && b.seconds == 0) return;
    bool answer = false;
    Ask_Yes_No(24, 18, " ANY EMOTIONAL INDICATORS ? ", 1, answer);
    if (answer) Emotional_Indicators_List();
}

void VMI_Form() {
    Run_Score_Form(VMI);
}

// The span refers to a constexpr array with static storage, so it stays valid for the whole run
// and callers need not copy it.
std::span<const Behaviour_Form> Behaviour_Forms() {
    return Forms;
}

}  // namespace qm
