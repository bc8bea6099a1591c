#include "report/compose.h"

#include <algorithm>
#include <array>

#include "case/case_record.h"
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
#include "report/fixed_sections.h"
#include "report/common/shared.h"

namespace qm {

namespace {

// A section writer appends whole lines to the output.
using Section_Writer = void (*)(Text_Output& out);
// True when the step's section belongs in the report.
using Step_Condition = bool (*)();

// One step of the report: its writer runs when its condition holds (no
// condition: always).
struct Report_Step {
    Step_Condition condition;
    Section_Writer writer;  // nullptr: the section is not written yet
};

template <int Index>
bool Given() {
    return The_Case().Flag_Set(Index);
}

bool Three_Year() {
    return The_Case().referral.three_year;
}

bool Any_Worksheet() {
    const auto& k = The_Case().kaufman;
    return std::any_of(k.begin(), k.end(), [](bool b) { return b; });
}

bool WISC_R_Worksheet() {
    return Given<Flag_WISC_R>() && Any_Worksheet();
}

// Records in the case whether any behaviour checklist is complete; the
// behaviour-checklists heading follows it when one is.
void Behaviour_Checklists_Flag(Text_Output&) {
    Case_Record& c = The_Case();
    c.flags[Flag_Behaviour_Checklists] =
        std::any_of(c.checklists.begin(), c.checklists.end(), [](bool b) { return b; });
}

bool Adaptive_Heading() {
    return Given<Flag_SIB>() || Given<Flag_Vineland>() || Given<Flag_DP_II>() ||
           Given<Flag_BES2_First>();
}

bool Any_BES2() {
    return Given<Flag_BES2_First>() || Given<Flag_BES2_Second>() || Given<Flag_BES2_Third>();
}

void Background(Text_Output& out) {
    Write_Notepad_Section(out, Notepad_Id::Background);
    if (The_Case().referral.any_intervention) Write_Prereferral(out);
}

template <Heading H>
void Heading_Of(Text_Output& out) {
    Write_Heading(out, H);
}

template <Notepad_Id N>
void Notepad_Of(Text_Output& out) {
    Write_Notepad_Section(out, N);
}

void Observations(Text_Output& out) {
    Write_Heading(out, Heading::Observations_Of_Behaviour);
    Write_Notepad_Section(out, Notepad_Id::Observations);
}

void Results_Of_Testing(Text_Output& out) {
    Write_Heading(out, Heading::Results_Of_Testing);
    Write_Heading(out, Heading::Cognitive_Assessment);
}

// A step's writer writes the whole step: a score table and the paragraphs
// that follow it come from one writer.  Rows whose writer is nullptr are
// sections still to come.
constexpr std::array<Report_Step, 57> Steps = {{
    /*  1 */ {nullptr, [](Text_Output&) { Choose_Pronouns(); }},
    /*  2 */ {nullptr, Write_Header},
    /*  3 */ {nullptr, Write_Identification},
    /*  4 */ {nullptr, Heading_Of<Heading::Reason_For_Referral>},
    /*  5 */ {Three_Year, Write_Three_Year_Purpose},
    /*  6 */ {Given<Flag_Reasons_Visited>, Write_Referral},
    /*  7 */ {nullptr, Heading_Of<Heading::Background_Information>},
    /*  8 */ {Given<Flag_Background_Visited>, Background},
    /*  9 */ {nullptr, Write_Previous_Assessment},
    /* 10 */ {nullptr, Write_Procedures},
    /* 11 */ {nullptr, Observations},
    /* 12 */ {nullptr, Results_Of_Testing},
    // WAIS-R: score section, attention sentence, verbal, perceptual and
    // speed paragraphs.
    /* 13 */ {Given<Flag_WAIS_R>, Write_WAIS_R},
    // WISC-R: score section and the same four paragraphs.
    /* 14 */ {Given<Flag_WISC_R>, Write_WISC_R},
    // WISC-III: score section, Verbal Comprehension, Perceptual
    // Organization, Processing Speed, Freedom from Distractibility.
    /* 15 */ {Given<Flag_WISC_III>, Write_WISC_III},
    // WPPSI-R: score section, perceptual paragraph, verbal paragraph.
    /* 16 */ {Given<Flag_WPPSI_R>, Write_WPPSI_R},
    // DAS: table, verbal paragraph, nonverbal and diagnostic paragraph.
    /* 17 */ {Given<Flag_DAS>, Write_DAS},
    // Heading of the Kaufman worksheet interpretations.
    /* 18 */ {Any_Worksheet, Write_Kaufman_Heading},
    // Each ticked interpretation, in the order A, D, B, C.
    /* 19 */ {WISC_R_Worksheet, Write_Kaufman_Interpretations},
    // SB:FE: table, verbal and nonverbal paragraphs, the short-term memory
    // paragraph from age 7.
    /* 20 */ {Given<Flag_SB_FE>, Write_SB_FE},
    /* 21 */ {Given<Flag_KBIT>, Write_KBIT},
    /* 22 */ {Given<Flag_DTLA_2>, Write_DTLA_2},
    // K-ABC: score table and summary, sequential and simultaneous paragraphs.
    /* 23 */ {Given<Flag_K_ABC>, Write_K_ABC},
    /* 24 */ {Given<Flag_Leiter>, Write_Leiter},
    // McCarthy: both tables.
    /* 25 */ {Given<Flag_McCarthy>, Write_McCarthy},
    /* 26 */ {nullptr, Notepad_Of<Notepad_Id::Cognitive>},
    /* 27 */ {nullptr, Heading_Of<Heading::Achievement_Assessment>},
    // KeyMath-R: score table, area paragraphs.
    /* 28 */ {Given<Flag_KeyMath_R>, Write_KeyMath_R},
    /* 29 */ {Given<Flag_PPVT_R>, Write_PPVT_R},
    /* 30 */ {Given<Flag_WRAT>, Write_WRAT},
    /* 31 */ {Given<Flag_WRAT_R>, Write_WRAT_R},
    // K-TEA Comprehensive, then K-TEA Brief: score table, subtest paragraphs.
    /* 32 */ {Given<Flag_K_TEA_Comprehensive>, Write_K_TEA_Comprehensive},
    /* 33 */ {Given<Flag_K_TEA_Brief>, Write_K_TEA_Brief},
    // PIAT-R: score table, five subtest paragraphs.
    /* 34 */ {Given<Flag_PIAT_R>, Write_PIAT_R},
    // WJ-R: score table, four cluster paragraphs.
    /* 35 */ {Given<Flag_WJ_R>, Write_WJ_R},
    // DAB: score table, five paragraphs.
    /* 36 */ {Given<Flag_DAB>, Write_DAB},
    /* 37 */ {Given<Flag_TOWL>, Write_TOWL},
    /* 38 */ {Given<Flag_TORC>, Write_TORC},
    /* 39 */ {Given<Flag_WRMT_R>, Write_WRMT_R},
    /* 40 */ {nullptr, Notepad_Of<Notepad_Id::Achievement>},
    /* 41 */ {Given<Flag_BGT>, Write_BGT},
    /* 42 */ {Given<Flag_VMI>, Write_VMI},
    /* 43 */ {nullptr, Notepad_Of<Notepad_Id::Visual_Motor>},
    /* 44 */ {Given<Flag_RISA>, Write_RISA},
    // Flag 39.
    /* 45 */ {nullptr, Behaviour_Checklists_Flag},
    // The behaviour-checklists heading, then each complete checklist, in
    // list order, with its title and T scores.
    /* 46 */ {Given<Flag_Behaviour_Checklists>, Write_Behaviour_Checklists},
    // ADAPTIVE BEHAVIOR heading (SIB, Vineland, DP-II or the first BES-2).
    /* 47 */ {Adaptive_Heading, Write_Adaptive_Heading},
    // Each given BES-2: first, second, third.
    /* 48 */ {Any_BES2, Write_BES2_Ratings},
    /* 49 */ {Given<Flag_Devereux>, Write_Devereux},
    /* 50 */ {Given<Flag_SIB>, Write_SIB},
    /* 51 */ {Given<Flag_DP_II>, Write_DP_II},
    // Vineland: score table, domain paragraphs.
    /* 52 */ {Given<Flag_Vineland>, Write_Vineland},
    /* 53 */ {nullptr, Notepad_Of<Notepad_Id::Behaviour>},
    /* 54 */ {nullptr, Write_Summary_Heading},
    /* 55 */ {nullptr, Notepad_Of<Notepad_Id::Summary>},
    /* 56 */ {nullptr, Write_Recommendations},
    /* 57 */ {nullptr, Write_Signature},
}};

}  // namespace

void Compose_Report(Text_Output& out) {
    for (const Report_Step& step : Steps) {
        const bool wanted = !step.condition || step.condition();
        if (wanted && step.writer) step.writer(out);
    }
}

}  // namespace qm
