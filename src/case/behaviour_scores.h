// Score sets of the behaviour, adaptive and visual-motor tests.  Ranges
// and lengths: case/score_sets.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "case/score_list.h"

namespace qm {

// The composite is the last position, index 4, and lives in the same list as the four domains.
// Vineland_Scores is just an alias of that list, so it has no separate field for an overall score.
enum class Vineland_Domain {
    Communication,
    Daily_Living_Skills,
    Socialization,
    Motor_Skills,
    Adaptive_Behavior_Composite,
    Count
};
constexpr Position_Name Vineland_Domain_Names[] = {
    {Vineland_Domain::Communication, "communication"},
    {Vineland_Domain::Daily_Living_Skills, "daily_living_skills"},
    {Vineland_Domain::Socialization, "socialization"},
    {Vineland_Domain::Motor_Skills, "motor_skills"},
    {Vineland_Domain::Adaptive_Behavior_Composite, "adaptive_behavior_composite"},
};
constexpr std::span<const Position_Name> Position_Names(Vineland_Domain) {
    return Vineland_Domain_Names;
}
using Vineland_Scores = Score_List<Vineland_Domain>;  // standard scores

// Motor_Skills is index 0 here but 3 in Vineland_Domain, so a position must be carried over by
// name and not by index. Broad_Independence closes the list at index 4.
enum class SIB_Cluster {
    Motor_Skills,
    Social_Communication_Skills,
    Personal_Living_Skills,
    Community_Living_Skills,
    Broad_Independence,
    Count
};
constexpr Position_Name SIB_Cluster_Names[] = {
    {SIB_Cluster::Motor_Skills, "motor_skills"},
    {SIB_Cluster::Social_Communication_Skills, "social_communication_skills"},
    {SIB_Cluster::Personal_Living_Skills, "personal_living_skills"},
    {SIB_Cluster::Community_Living_Skills, "community_living_skills"},
    {SIB_Cluster::Broad_Independence, "broad_independence"},
};
constexpr std::span<const Position_Name> Position_Names(SIB_Cluster) {
    return SIB_Cluster_Names;
}
// Both lists hold text, so neither can be compared or calculated with as a number without parsing
// it first. The same cluster indexes both.
struct SIB_Scores {
    Score_List<SIB_Cluster, std::string> age_scores{};
    Score_List<SIB_Cluster, std::string> instructional_ranges{};
    bool operator==(const SIB_Scores&) const = default;
};

// Covers the subscales alone; the quotient is a field of BES2_Scores, so Count = 5 does not
// include it.
enum class BES2_Subtest {
    Learning_Problems,
    Interpersonal_Difficulties,
    Inappropriate_Behavior,
    Unhappiness_Depression,
    Physical_Symptoms_Fears,
    Count
};
constexpr Position_Name BES2_Subtest_Names[] = {
    {BES2_Subtest::Learning_Problems, "learning_problems"},
    {BES2_Subtest::Interpersonal_Difficulties, "interpersonal_difficulties"},
    {BES2_Subtest::Inappropriate_Behavior, "inappropriate_behavior"},
    {BES2_Subtest::Unhappiness_Depression, "unhappiness_depression"},
    {BES2_Subtest::Physical_Symptoms_Fears, "physical_symptoms_fears"},
};
constexpr std::span<const Position_Name> Position_Names(BES2_Subtest) {
    return BES2_Subtest_Names;
}
struct BES2_Scores {
    Score_List<BES2_Subtest> subscales{};
    // Not reached by a loop over the subscales, unlike the Vineland composite, which is a position
    // of its list.
    Score quotient = 0;
    bool operator==(const BES2_Scores&) const = default;
};

// The same five positions index a numeric and a text list in DPII_Scores, so reordering them moves
// both together.
enum class DPII_Scale { Physical, Self_Help, Social, Academic, Communication, Count };
constexpr Position_Name DPII_Scale_Names[] = {
    {DPII_Scale::Physical, "physical"},
    {DPII_Scale::Self_Help, "self_help"},
    {DPII_Scale::Social, "social"},
    {DPII_Scale::Academic, "academic"},
    {DPII_Scale::Communication, "communication"},
};
constexpr std::span<const Position_Name> Position_Names(DPII_Scale) {
    return DPII_Scale_Names;
}
struct DPII_Scores {
    // A signed type is named here in place of the list's default, since a differential can fall
    // below zero: a scale 6 months behind is -6.
    Score_List<DPII_Scale, int16_t> scores{};     // month differentials
    Score_List<DPII_Scale, std::string> texts{};  // ages
    bool operator==(const DPII_Scores&) const = default;
};

// Two groups share one numbering: the factors take 0 to 11 and the clusters 12 to 14. Code that
// treats them differently can split at Inability_To_Delay (12), which holds only while no entry is
// inserted out of its group.
enum class Devereux_Sum {
    Unethical,
    Defiant_Resistive,
    Domineer_Sadistic,
    Heterosexual_Interest,
    Hyperactivity_Expansive,
    Poor_Emotional_Control,
    Needs_Approval_Dependency,
    Emotional_Distance,
    Physical_Inferiority_Timidity,
    Schizoid_Withdrawal,
    Bizarre_Speech_Cognition,
    Bizarre_Action,
    Inability_To_Delay,  // the rational clusters follow the twelve factors
    Paranoid_Thinking,
    Anxious_Self_Blame,
    Count
};
constexpr Position_Name Devereux_Sum_Names[] = {
    {Devereux_Sum::Unethical, "unethical"},
    {Devereux_Sum::Defiant_Resistive, "defiant_resistive"},
    {Devereux_Sum::Domineer_Sadistic, "domineer_sadistic"},
    {Devereux_Sum::Heterosexual_Interest, "heterosexual_interest"},
    {Devereux_Sum::Hyperactivity_Expansive, "hyperactivity_expansive"},
    {Devereux_Sum::Poor_Emotional_Control, "poor_emotional_control"},
    {Devereux_Sum::Needs_Approval_Dependency, "needs_approval_dependency"},
    {Devereux_Sum::Emotional_Distance, "emotional_distance"},
    {Devereux_Sum::Physical_Inferiority_Timidity, "physical_inferiority_timidity"},
    {Devereux_Sum::Schizoid_Withdrawal, "schizoid_withdrawal"},
    {Devereux_Sum::Bizarre_Speech_Cognition, "bizarre_speech_cognition"},
    {Devereux_Sum::Bizarre_Action, "bizarre_action"},
    {Devereux_Sum::Inability_To_Delay, "inability_to_delay"},
    {Devereux_Sum::Paranoid_Thinking, "paranoid_thinking"},
    {Devereux_Sum::Anxious_Self_Blame, "anxious_self_blame"},
};
constexpr std::span<const Position_Name> Position_Names(Devereux_Sum) {
    return Devereux_Sum_Names;
}
using Devereux_Scores = Score_List<Devereux_Sum>;  // raw sums

// The total is index 2, after the two scales it stands beside, and has both a percentile text and
// a standard score in RISA_Scores.
enum class RISA_Scale { Responsibility, Independence, Adaptive_Behavior_Total, Count };
constexpr Position_Name RISA_Scale_Names[] = {
    {RISA_Scale::Responsibility, "responsibility"},
    {RISA_Scale::Independence, "independence"},
    {RISA_Scale::Adaptive_Behavior_Total, "adaptive_behavior_total"},
};
constexpr std::span<const Position_Name> Position_Names(RISA_Scale) {
    return RISA_Scale_Names;
}
struct RISA_Scores {
    Score_List<RISA_Scale, std::string> percentiles{};
    Score_List<RISA_Scale> scores{};                    // standard scores
    // A fresh record is therefore not blank: it equals another only if that one also says
    // "guardian". The length limit is not enforced by this type, which accepts a string of any
    // length.
    std::string informant = "guardian";                 // <= 80
    bool operator==(const RISA_Scores&) const = default;
};

// The Achenbach checklists: the two 2-3 checklists have six scales, the
// other seven eight.  A checklist's T scores are stored in the first six or
// all eight places of one list, read through the positions of its kind.
enum class Achenbach_Six {
    Anxious_Depressed,
    Withdrawn,
    Sleep_Problems,
    Somatic_Problems,
    Aggressive_Behavior,
    Destructive_Behavior,
    Count
};
constexpr Position_Name Achenbach_Six_Names[] = {
    {Achenbach_Six::Anxious_Depressed, "anxious_depressed"},
    {Achenbach_Six::Withdrawn, "withdrawn"},
    {Achenbach_Six::Sleep_Problems, "sleep_problems"},
    {Achenbach_Six::Somatic_Problems, "somatic_problems"},
    {Achenbach_Six::Aggressive_Behavior, "aggressive_behavior"},
    {Achenbach_Six::Destructive_Behavior, "destructive_behavior"},
};
constexpr std::span<const Position_Name> Position_Names(Achenbach_Six) {
    return Achenbach_Six_Names;
}
// The order differs from Achenbach_Six even where names agree: Withdrawn is 0 here and 1 there,
// Anxious_Depressed 2 here and 0 there. Convert by meaning, never by casting one enum to the
// other.
enum class Achenbach_Eight {
    Withdrawn,
    Somatic_Complaints,
    Anxious_Depressed,
    Social_Problems,
    Thought_Problems,
    Attention_Problems,
    Delinquent_Behavior,
    Aggressive_Behavior,
    Count
};
constexpr Position_Name Achenbach_Eight_Names[] = {
    {Achenbach_Eight::Withdrawn, "withdrawn"},
    {Achenbach_Eight::Somatic_Complaints, "somatic_complaints"},
    {Achenbach_Eight::Anxious_Depressed, "anxious_depressed"},
    {Achenbach_Eight::Social_Problems, "social_problems"},
    {Achenbach_Eight::Thought_Problems, "thought_problems"},
    {Achenbach_Eight::Attention_Problems, "attention_problems"},
    {Achenbach_Eight::Delinquent_Behavior, "delinquent_behavior"},
    {Achenbach_Eight::Aggressive_Behavior, "aggressive_behavior"},
};
constexpr std::span<const Position_Name> Position_Names(Achenbach_Eight) {
    return Achenbach_Eight_Names;
}
// Two six-scale checklists and seven eight-scale ones make 9. It sizes Achenbach_Scale_Counts,
// whose places 0 and 1 are therefore the 2-3 checklists; fewer initialisers than this would leave
// zeros at its end without a compile error.
constexpr int Achenbach_Count = 9;
// The record does not store which kind of checklist it holds, so the caller must pick the right
// position type. Places 6 and 7 have no meaning for a six-scale list, yet equality still compares
// them.
struct Achenbach_Scores {
    Score_List<Achenbach_Eight> t_scores{};
    // The cast turns the six-scale position into a plain index, as the list's own positions are
    // Achenbach_Eight. Achenbach_Six::Aggressive_Behavior (4) thus shares its place with
    // Achenbach_Eight::Thought_Problems. Returning a reference lets callers assign through it; the
    // const overload returns a copy. Count is not a valid argument: Achenbach_Six::Count would
    // land on place 6.
    Score& operator[](Achenbach_Six s) { return t_scores[static_cast<size_t>(s)]; }
    Score operator[](Achenbach_Six s) const { return t_scores[static_cast<size_t>(s)]; }
    Score& operator[](Achenbach_Eight s) { return t_scores[s]; }
    Score operator[](Achenbach_Eight s) const { return t_scores[s]; }
    bool operator==(const Achenbach_Scores&) const = default;
};
// Number of T scores of each checklist, in list order.
constexpr std::array<int, Achenbach_Count> Achenbach_Scale_Counts = {6, 6, 8, 8, 8, 8, 8, 8, 8};

// Minutes and seconds are stored as entered and not normalised, so 1 minute 30 seconds and 0
// minutes 90 seconds compare unequal.
struct BGT_Scores {
    Score errors = 0;  // Koppitz errors
    Score minutes = 0;
    Score seconds = 0;
    std::array<bool, 11> indicators{};
    // A separate flag, because eleven false indicators alone can't show whether they were
    // answered. Setting an indicator does not set it; the code that fills the record has to.
    bool indicators_given = false;
    bool operator==(const BGT_Scores&) const = default;
};

// The age text is stored beside the raw score and not recomputed when that changes.
// VMI_Age_Equivalent gives the text for a raw score, so a caller that changes raw must refresh it.
struct VMI_Scores {
    Score raw = 0;
    std::string age_equivalent;
    Score standard = 0;
    bool operator==(const VMI_Scores&) const = default;
};

// The VMI age equivalent of a raw score 0..50; every text begins with a
// space.  The published table has no row for 48: it reads as the step
// between 47 and 49.  A raw score above 50 has no age equivalent.
inline std::string_view VMI_Age_Equivalent(int raw) {
    // The index is the raw score, three entries to a line, so entry 48 opens the last line: 16
    // years 11 months, between 16 years 4 months (47) and 17 years 5 months (49). Static storage
    // keeps the returned views valid for the whole run. Texts go out exactly as written, including
    // the double space before the month in entries 2, 3 and 12. The bound is fixed at 51, so a
    // dropped entry would shift later ages and leave an empty last one.
    static constexpr std::array<std::string_view, 51> Ages = {
        " < 2 years and 11 months", " 2 years and 11 months",  " 3 years and  2 months",
        " 3 years and  6 months",   " 3 years and 11 months",  " 4 years and 3 months",
        " 4 years and 7 months",    " 4 years and 10 months",  " 5 years and 2 month",
        " 5 years and 6 months",    " 5 years and 10 months",  " 6 years and 0 months",
        " 6 years and  3 months",   " 6 years and 6 months",   " 6 years and 8 months",
        " 6 years and 11 months",   " 7 years and 2 months",   " 7 years and 5 months",
        " 7 years and 8 months",    " 7 years and 11 months",  " 8 years and 1 month",
        " 8 years and 4 months",    " 8 years and 7 months",   " 8 years and 9 months",
        " 9 years and 0 months",    " 9 years and 3 months",   " 9 years and 6 months",
        " 9 years and 9 months",    " 10 years and 0 months",  " 10 years and 4 months",
        " 10 years and 7 months",   " 10 years and 10 months", " 11 years and 2 months",
        " 11 years and 5 months",   " 11 years and 8 months",  " 12 years and 0 months",
        " 12 years and 5 months",   " 12 years and 9 months",  " 13 years and 1 month",
        " 13 years and 5 months",   " 13 years and 8 months",  " 14 years and 0 months",
        " 14 years and 5 months",   " 14 years and 9 months",  " 15 years and 2 months",
        " 15 years and 7 months",   " 15 years and 11 months", " 16 years and 4 months",
        " 16 years and 11 months",  " 17 years and 5 months",  " 18 years and 0 months",
    };
    // The negative test must come before the cast below, which would turn -1 into a huge index.
    // Both -1 and 51 yield this padded text and not an empty view, so a caller can't detect a bad
    // score by testing for emptiness and must check the range itself.
    if (raw < 0 || raw >= static_cast<int>(Ages.size())) return " Wrong Number !       ";
    return Ages[static_cast<size_t>(raw)];
}

}  // namespace qm
