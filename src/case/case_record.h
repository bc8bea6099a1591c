// The one case: everything known about the student whose report is being
// prepared.  Entry screens and notepads write it directly; composing the
// report only reads it (report/compose.h).  Save Case keeps it in a case
// file and the autosave file keeps it against a crash (storage/).
//
// Scores are whole numbers, 0 when not given; texts are stored as typed
// (code page 437 bytes), empty when not given; dates are day numbers since
// 1 January 1900, 0 when not given.  Each score set names its positions
// (case/score_list.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "case/achievement_scores.h"
#include "case/behaviour_scores.h"
#include "case/defined_scores.h"
#include "case/intelligence_scores.h"
#include "case/score_list.h"

namespace qm {

using Day_Number = uint16_t;

constexpr int Notepad_Lines = 50;
constexpr int Notepad_Width = 65;
using Notepad = std::array<std::string, Notepad_Lines>;

enum class Notepad_Id {
    Background,
    Previous_Assessment,
    Observations,
    Cognitive,
    Achievement,
    Behaviour,
    Visual_Motor,
    Summary,
};
constexpr int Notepad_Count = 8;

// Administered-test flags, by index.
enum Flag : int {
    Flag_DAS = 0,
    Flag_Devereux = 1,
    Flag_Recommendations_Visited = 3,
    Flag_Background_Visited = 4,
    Flag_Reasons_Visited = 6,
    Flag_Student_Visited = 8,
    Flag_WISC_R = 9,
    Flag_WISC_III = 10,
    Flag_WAIS_R = 11,
    Flag_WPPSI_R = 12,
    Flag_Leiter = 13,
    Flag_McCarthy = 14,
    Flag_DTLA_2 = 15,
    Flag_SB_FE = 16,
    Flag_K_ABC = 17,
    Flag_KBIT = 18,
    Flag_WRAT = 19,
    Flag_WRAT_R = 20,
    Flag_PIAT_R = 21,
    Flag_K_TEA_Brief = 22,
    Flag_K_TEA_Comprehensive = 23,
    Flag_WJ_R = 24,
    Flag_DAB = 25,
    Flag_WRMT_R = 26,
    Flag_TOWL = 27,
    Flag_TORC = 28,
    Flag_PPVT_R = 29,
    Flag_KeyMath_R = 30,
    Flag_Vineland = 31,
    Flag_SIB = 32,
    Flag_BES2_First = 33,
    Flag_BES2_Second = 34,
    Flag_BES2_Third = 35,
    Flag_DP_II = 36,
    Flag_BGT = 37,
    Flag_VMI = 38,
    Flag_Behaviour_Checklists = 39,
    Flag_RISA = 40,
};
constexpr int Flag_Count = 41;

struct Identification {
    std::string first_name;  // <= 15
    std::string last_name;   // <= 15
    std::string sex;         // <= 1, "M" or "F"
    std::string grade;       // <= 5
    Day_Number birth_date = 0;
    Day_Number test_date = 0;
    std::string age;  // <= 6, years "-" months
    uint8_t age_years = 0;
    std::string race;      // <= 25
    std::string teacher;   // <= 25
    std::string school;    // <= 25
    std::string examiner;  // <= 25
    bool operator==(const Identification&) const = default;
};

constexpr int Reason_Count = 41;
constexpr int Intervention_Count = 30;
constexpr int Recommendation_Count = 45;

struct Referral_Reason {
    bool ticked = false;
    std::string text;  // <= 60
    bool operator==(const Referral_Reason&) const = default;
};

struct Referral {
    bool three_year = false;
    std::string source_name;      // <= 20
    std::string source_position;  // <= 20
    std::array<Referral_Reason, Reason_Count> reasons{};
    std::array<bool, Intervention_Count> prereferral{};
    std::array<std::string, Intervention_Count> prereferral_texts{};  // <= 60 each
    bool any_intervention = false;
    bool operator==(const Referral&) const = default;
};

// Score sets, one per test: case/intelligence_scores.h,
// case/achievement_scores.h and case/behaviour_scores.h.

struct Pronoun_Set {
    std::string subject_cap = "He";
    std::string subject = "he";
    std::string possessive_cap = "His";
    std::string possessive = "his";
    std::string object_cap = "Him";
    std::string object = "him";
    std::string reflexive = "himself";
    bool operator==(const Pronoun_Set&) const = default;
};

// The two pronoun sets; the report chooses one by the student's sex.
Pronoun_Set Pronouns_Of(bool female);

struct Case_Record;

// The earlier evaluation of the same student that the report compares
// with: the case file that holds it, kept with the case, and the case read
// from it (not kept: read again whenever the case is read, or the file
// chosen).  No record, and problem says why, when the file could not be
// read or is not of this student.
struct Previous_Evaluation {
    std::string file;  // empty: none
    std::shared_ptr<const Case_Record> record;
    std::string problem;
    // Only the file belongs to the case; the rest comes from it.
    bool operator==(const Previous_Evaluation& other) const { return file == other.file; }
};

struct Case_Record {
    Identification id;
    Referral referral;
    std::array<bool, Flag_Count> flags{};

    WISC_III_Scores wisc3;
    WISC_R_Scores wisc_r;
    WAIS_R_Scores wais_r;
    WPPSI_R_Scores wppsi_r;
    DAS_Scores das;
    SBFE_Scores sbfe;
    McCarthy_Scores mccarthy;
    KBIT_Scores kbit;
    DTLA_2_Scores dtla2{};
    KABC_Scores kabc;
    Leiter_Scores leiter;

    Achievement_Scores<WRAT_Subtest> wrat;                      // texts: grade ratings
    Achievement_Scores<WRAT_Subtest> wrat_r;                    // texts: grade equivalents
    Achievement_Scores<PIAT_R_Subtest> piat_r;                  // texts: grade ratings
    Achievement_Scores<K_TEA_Brief_Subtest> ktea_brief;         // texts: percentiles
    Achievement_Scores<K_TEA_Comprehensive_Subtest> ktea_comp;  // texts: percentiles
    WJ_R_Scores wj_r;
    Score_List<DAB_Quotient> dab{};             // 40..160
    Achievement_Scores<WRMT_R_Subtest> wrmt_r;  // texts: grade ratings
    Scaled_With_Quotient<TOWL_Subtest> towl;
    Scaled_With_Quotient<TORC_Subtest> torc;
    PPVT_Scores ppvt_r;
    Achievement_Scores<KeyMath_R_Area> keymath_r;  // texts: percentiles

    Vineland_Scores vineland{};
    SIB_Scores sib;
    std::array<BES2_Scores, 3> bes2{};
    DPII_Scores dp2;
    Devereux_Scores devereux{};
    RISA_Scores risa;
    std::array<Achenbach_Scores, Achenbach_Count> achenbach{};
    BGT_Scores bgt;
    VMI_Scores vmi;

    // Tests known from definition files, in the order they were entered.
    Defined_Tests defined_tests;

    std::array<bool, Achenbach_Count> checklists{};  // behaviour checklists complete
    std::array<bool, 4> kaufman{};                   // worksheet choices A, B, C, D
    std::array<bool, Recommendation_Count> recommendations{};

    std::array<Notepad, Notepad_Count> notepads{};

    // The set of the last report written (or recommendations printed); case
    // files keep it.  The report itself takes the set from the sex field.
    Pronoun_Set pronouns;
    Previous_Evaluation previous;

    Notepad& Pad(Notepad_Id id) { return notepads[static_cast<size_t>(id)]; }
    const Notepad& Pad(Notepad_Id id) const { return notepads[static_cast<size_t>(id)]; }
    bool Flag_Set(int index) const { return flags[static_cast<size_t>(index)]; }
    bool operator==(const Case_Record&) const = default;
};

// The one case of the run.
Case_Record& The_Case();

// Clears the case for a new student.  Leaves untouched what is rewritten
// before it can be read again: the prereferral ticks, the any-intervention
// flag and texts, the RISA informant, the pronoun set and the DAS
// compare-with-GCA answer.
void Reset_Case();

}  // namespace qm
