#include "report/compose.h"

#include <algorithm>
#include <array>
#include <span>

#include "case/case_record.h"
#include "case/checklist_items.h"
#include "report/achievement_behaviour/achievement.h"
#include "report/achievement_behaviour/adaptive.h"
#include "report/achievement_behaviour/behaviour_checklists.h"
#include "report/achievement_behaviour/rating_scales.h"
#include "report/achievement_behaviour/summary.h"
#include "report/achievement_behaviour/visual_motor.h"
#include "report/cognitive/kaufman.h"
#include "report/cognitive/mccarthy.h"
#include "report/cognitive/other_batteries.h"
#include "report/cognitive/sbfe_das.h"
#include "report/cognitive/wechsler.h"
#include "report/comparison.h"
#include "report/common/shared.h"
#include "report/defined/defined_tests.h"
#include "report/fixed_sections.h"

namespace qm {

namespace {

// A section writer appends whole lines to the output.
using Section_Writer = void (*)(Text_Output& out, const Composition& k);
// True when the step's section belongs in the report.
using Step_Condition = bool (*)(const Composition& k);

// One step of the report: its writer runs when its condition holds (no
// condition: always).
struct Report_Step {
    Step_Condition condition;
    Section_Writer writer;
};

template <int Index>
bool Given(const Composition& k) {
    return k.c.Flag_Set(Index);
}

bool Any_Of(std::span<const bool> ticks) {
    return std::any_of(ticks.begin(), ticks.end(), [](bool b) { return b; });
}

bool Three_Year(const Composition& k) {
    return k.c.referral.three_year;
}

bool Any_Worksheet(const Composition& k) {
    return Any_Of(k.c.kaufman);
}

bool WISC_R_Worksheet(const Composition& k) {
    return Given<Flag_WISC_R>(k) && Any_Worksheet(k);
}

bool Behaviour_Checklists(const Composition& k) {
    return k.behaviour_checklists;
}

bool Previous_Read(const Composition& k) {
    return k.c.previous.record != nullptr;
}

bool Adaptive_Heading(const Composition& k) {
    return Given<Flag_SIB>(k) || Given<Flag_Vineland>(k) || Given<Flag_DP_II>(k) ||
           Given<Flag_BES2_First>(k);
}

bool Any_BES2(const Composition& k) {
    return Given<Flag_BES2_First>(k) || Given<Flag_BES2_Second>(k) || Given<Flag_BES2_Third>(k);
}

// The prereferral paragraph follows the background notepad when any
// intervention is ticked.
bool Prereferral_Written(const Case_Record& c) {
    return c.Flag_Set(Flag_Background_Visited) && c.referral.any_intervention;
}

void Background(Text_Output& out, const Composition& k) {
    Write_Notepad_Section(out, Notepad_Id::Background, k.c.Pad(Notepad_Id::Background));
    if (Prereferral_Written(k.c)) Write_Prereferral(out, k.c.referral);
}

template <Heading H>
void Heading_Of(Text_Output& out, const Composition&) {
    Write_Heading(out, H);
}

template <Notepad_Id N>
void Notepad_Of(Text_Output& out, const Composition& k) {
    Write_Notepad_Section(out, N, k.c.Pad(N));
}

void Observations(Text_Output& out, const Composition& k) {
    Write_Heading(out, Heading::Observations_Of_Behaviour);
    Notepad_Of<Notepad_Id::Observations>(out, k);
}

void Results_Of_Testing(Text_Output& out, const Composition&) {
    Write_Heading(out, Heading::Results_Of_Testing);
    Write_Heading(out, Heading::Cognitive_Assessment);
}

// Tests defined by files: the catalogue is read only for a case that
// holds one.
template <Test_Kind Kind>
bool Any_Defined(const Composition& k) {
    return !k.c.defined_tests.empty() &&
           Any_Defined_Given(k.c.defined_tests, The_Catalogue(), Kind);
}

template <Test_Kind Kind>
void Defined_Tests_Of(Text_Output& out, const Composition& k) {
    Write_Defined_Tests(out, k.student, k.c.defined_tests, The_Catalogue(), Kind);
}

bool Any_Undefined(const Composition& k) {
    return !k.c.defined_tests.empty() && Any_Undefined_Given(k.c.defined_tests, The_Catalogue());
}

void Undefined_Tests(Text_Output& out, const Composition& k) {
    Write_Undefined_Tests(out, k.student, k.c.defined_tests, The_Catalogue());
}

void Procedures(Text_Output& out, const Composition& k) {
    const auto& defined = k.c.defined_tests;
    Write_Procedures_And(out, k.c.flags, k.c.checklists,
                         defined.empty() ? std::vector<std::string>{}
                                         : Defined_Procedure_Lines(defined, The_Catalogue()));
}

// The writer of a test's section from the student and the test's scores.
template <auto Writer, auto Scores>
void Test_Section(Text_Output& out, const Composition& k) {
    Writer(out, k.student, k.c.*Scores);
}

// A step's writer writes the whole step: a score table and the paragraphs
// that follow it come from one writer.  Steps 1 (the pronoun set) and 45
// (flag 39) write nothing: Composition_Of works them out before the first.
constexpr std::array<Report_Step, 61> Steps = {{
    /*  2 */ {nullptr, [](Text_Output& out, const Composition&) { Write_Header(out); }},
    /*  3 */
    {nullptr, [](Text_Output& out, const Composition& k) { Write_Identification(out, k.c.id); }},
    /*  4 */ {nullptr, Heading_Of<Heading::Reason_For_Referral>},
    /*  5 */
    {Three_Year,
     [](Text_Output& out, const Composition& k) { Write_Three_Year_Purpose(out, k.student); }},
    /*  6 */
    {Given<Flag_Reasons_Visited>,
     [](Text_Output& out, const Composition& k) { Write_Referral(out, k.student, k.c.referral); }},
    /*  7 */ {nullptr, Heading_Of<Heading::Background_Information>},
    /*  8 */ {Given<Flag_Background_Visited>, Background},
    /*  9 */ {nullptr, Notepad_Of<Notepad_Id::Previous_Assessment>},
    /* 10 */ {nullptr, Procedures},
    /* 11 */ {nullptr, Observations},
    /* 12 */ {nullptr, Results_Of_Testing},
    // WAIS-R: score section, attention sentence, verbal, perceptual and
    // speed paragraphs.
    /* 13 */ {Given<Flag_WAIS_R>, Test_Section<Write_WAIS_R, &Case_Record::wais_r>},
    // WISC-R: score section and the same four paragraphs.
    /* 14 */ {Given<Flag_WISC_R>, Test_Section<Write_WISC_R, &Case_Record::wisc_r>},
    // WISC-III: score section, Verbal Comprehension, Perceptual
    // Organization, Processing Speed, Freedom from Distractibility.
    /* 15 */ {Given<Flag_WISC_III>, Test_Section<Write_WISC_III, &Case_Record::wisc3>},
    // WPPSI-R: score section, perceptual paragraph, verbal paragraph.
    /* 16 */ {Given<Flag_WPPSI_R>, Test_Section<Write_WPPSI_R, &Case_Record::wppsi_r>},
    // DAS: table, verbal paragraph, nonverbal and diagnostic paragraph.
    /* 17 */ {Given<Flag_DAS>, Test_Section<Write_DAS, &Case_Record::das>},
    // Heading of the Kaufman worksheet interpretations.
    /* 18 */
    {Any_Worksheet, [](Text_Output& out, const Composition&) { Write_Kaufman_Heading(out); }},
    // Each ticked interpretation, in the order A, D, B, C.
    /* 19 */
    {WISC_R_Worksheet,
     [](Text_Output& out, const Composition& k) {
         Write_Kaufman_Interpretations(out, k.student, k.c.wisc_r, k.c.kaufman);
     }},
    // SB:FE: table, verbal and nonverbal paragraphs, the short-term memory
    // paragraph from age 7.
    /* 20 */ {Given<Flag_SB_FE>, Test_Section<Write_SB_FE, &Case_Record::sbfe>},
    /* 21 */ {Given<Flag_KBIT>, Test_Section<Write_KBIT, &Case_Record::kbit>},
    /* 22 */ {Given<Flag_DTLA_2>, Test_Section<Write_DTLA_2, &Case_Record::dtla2>},
    // K-ABC: score table and summary, sequential and simultaneous paragraphs.
    /* 23 */ {Given<Flag_K_ABC>, Test_Section<Write_K_ABC, &Case_Record::kabc>},
    /* 24 */ {Given<Flag_Leiter>, Test_Section<Write_Leiter, &Case_Record::leiter>},
    // McCarthy: both tables.
    /* 25 */ {Given<Flag_McCarthy>, Test_Section<Write_McCarthy, &Case_Record::mccarthy>},
    // Intelligence tests defined by files.
    /*    */ {Any_Defined<Test_Kind::Intelligence>, Defined_Tests_Of<Test_Kind::Intelligence>},
    /* 26 */ {nullptr, Notepad_Of<Notepad_Id::Cognitive>},
    /* 27 */ {nullptr, Heading_Of<Heading::Achievement_Assessment>},
    // KeyMath-R: score table, area paragraphs.
    /* 28 */ {Given<Flag_KeyMath_R>, Test_Section<Write_KeyMath_R, &Case_Record::keymath_r>},
    /* 29 */ {Given<Flag_PPVT_R>, Test_Section<Write_PPVT_R, &Case_Record::ppvt_r>},
    /* 30 */ {Given<Flag_WRAT>, Test_Section<Write_WRAT, &Case_Record::wrat>},
    /* 31 */ {Given<Flag_WRAT_R>, Test_Section<Write_WRAT_R, &Case_Record::wrat_r>},
    // K-TEA Comprehensive, then K-TEA Brief: score table, subtest paragraphs.
    /* 32 */
    {Given<Flag_K_TEA_Comprehensive>,
     Test_Section<Write_K_TEA_Comprehensive, &Case_Record::ktea_comp>},
    /* 33 */ {Given<Flag_K_TEA_Brief>, Test_Section<Write_K_TEA_Brief, &Case_Record::ktea_brief>},
    // PIAT-R: score table, five subtest paragraphs.
    /* 34 */ {Given<Flag_PIAT_R>, Test_Section<Write_PIAT_R, &Case_Record::piat_r>},
    // WJ-R: score table, four cluster paragraphs.
    /* 35 */ {Given<Flag_WJ_R>, Test_Section<Write_WJ_R, &Case_Record::wj_r>},
    // DAB: score table, five paragraphs.
    /* 36 */ {Given<Flag_DAB>, Test_Section<Write_DAB, &Case_Record::dab>},
    /* 37 */ {Given<Flag_TOWL>, Test_Section<Write_TOWL, &Case_Record::towl>},
    /* 38 */ {Given<Flag_TORC>, Test_Section<Write_TORC, &Case_Record::torc>},
    /* 39 */ {Given<Flag_WRMT_R>, Test_Section<Write_WRMT_R, &Case_Record::wrmt_r>},
    /*    */ {Any_Defined<Test_Kind::Achievement>, Defined_Tests_Of<Test_Kind::Achievement>},
    /* 40 */ {nullptr, Notepad_Of<Notepad_Id::Achievement>},
    /* 41 */ {Given<Flag_BGT>, Test_Section<Write_BGT, &Case_Record::bgt>},
    /* 42 */ {Given<Flag_VMI>, Test_Section<Write_VMI, &Case_Record::vmi>},
    /*    */ {Any_Defined<Test_Kind::Motor>, Defined_Tests_Of<Test_Kind::Motor>},
    /* 43 */ {nullptr, Notepad_Of<Notepad_Id::Visual_Motor>},
    /* 44 */ {Given<Flag_RISA>, Test_Section<Write_RISA, &Case_Record::risa>},
    // The behaviour-checklists heading, then each complete checklist, in
    // list order, with its title and T scores.
    /* 46 */
    {Behaviour_Checklists,
     [](Text_Output& out,
        const Composition&
            k) { Write_Behaviour_Checklists(out, k.student, k.c.checklists, k.c.achenbach); }},
    // ADAPTIVE BEHAVIOR heading (SIB, Vineland, DP-II or the first BES-2).
    /* 47 */
    {Adaptive_Heading, [](Text_Output& out, const Composition&) { Write_Adaptive_Heading(out); }},
    // Each given BES-2: first, second, third.
    /* 48 */
    {Any_BES2,
     [](Text_Output& out,
        const Composition& k) { Write_BES2_Ratings(out, k.student, k.c.flags, k.c.bes2); }},
    /* 49 */ {Given<Flag_Devereux>, Test_Section<Write_Devereux, &Case_Record::devereux>},
    /* 50 */
    {Given<Flag_SIB>, [](Text_Output& out, const Composition& k) { Write_SIB(out, k.c.sib); }},
    /* 51 */ {Given<Flag_DP_II>, Test_Section<Write_DP_II, &Case_Record::dp2>},
    // Vineland: score table, domain paragraphs.
    /* 52 */ {Given<Flag_Vineland>, Test_Section<Write_Vineland, &Case_Record::vineland>},
    /*    */ {Any_Defined<Test_Kind::Behaviour>, Defined_Tests_Of<Test_Kind::Behaviour>},
    // Tests of the case whose definitions are gone: their scores as entered.
    /*    */ {Any_Undefined, Undefined_Tests},
    /* 53 */ {nullptr, Notepad_Of<Notepad_Id::Behaviour>},
    // The comparison with the previous evaluation, when one was read.
    /*    */ {Previous_Read,
              [](Text_Output& out, const Composition& k) { Write_Comparison(out, k.c); }},
    /* 54 */ {nullptr, [](Text_Output& out, const Composition&) { Write_Summary_Heading(out); }},
    /* 55 */ {nullptr, Notepad_Of<Notepad_Id::Summary>},
    /* 56 */
    {nullptr,
     [](Text_Output& out,
        const Composition& k) { Write_Recommendations(out, k.student, k.c.recommendations); }},
    /* 57 */
    {nullptr,
     [](Text_Output& out, const Composition& k) { Write_Signature(out, k.c.id.examiner); }},
}};

}  // namespace

Composition Composition_Of(const Case_Record& c) {
    return {c, Student_Of(c.id), Any_Of(c.checklists)};
}

void Compose_Report(const Case_Record& c, Text_Output& out) {
    const Composition k = Composition_Of(c);
    for (const Report_Step& step : Steps)
        if (!step.condition || step.condition(k)) step.writer(out, k);
}

void Record_Written_Report(Case_Record& c) {
    const Composition k = Composition_Of(c);
    c.pronouns = k.student.pronouns;
    c.flags[Flag_Behaviour_Checklists] = k.behaviour_checklists;
    if (Prereferral_Written(c))
        for (size_t i = 0; i < c.referral.prereferral_texts.size(); ++i)
            c.referral.prereferral_texts[i] = Prereferral_Intervention_Items[i];
    // The sections that show a "0" text as "*" (Starred).
    const auto star = [&c](int flag, auto& scores) {
        if (c.Flag_Set(flag)) Star_Zero_Texts(scores.texts);
    };
    star(Flag_KBIT, c.kbit);
    star(Flag_KeyMath_R, c.keymath_r);
    star(Flag_WRAT, c.wrat);
    star(Flag_WRAT_R, c.wrat_r);
    star(Flag_K_TEA_Comprehensive, c.ktea_comp);
    star(Flag_K_TEA_Brief, c.ktea_brief);
    star(Flag_PIAT_R, c.piat_r);
    star(Flag_WRMT_R, c.wrmt_r);
}

}  // namespace qm
