/*
 * Writes the behaviour-checklist block of the report. Write_Behaviour_Checklists walks the table
 * of nine checklists, skips the incomplete ones and passes the rest to Write_Checklist; the six-
 * and eight-scale entry points reach the same routine with a title from the caller. A
 * Checklist_Kind carries everything that differs between the two lengths, and its scale list
 * drives both the score table and the paragraphs below it. T scores are matched to scales by
 * position alone, so the order of each scale list is part of the contract with the caller.
 */
#include "report/achievement_behaviour/behaviour_checklists.h"

#include <array>
#include <string>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "report/common/score_tables.h"

namespace qm {

namespace {

constexpr std::string_view Explanation[] = {
    "The checklist profile includes behavior-related scales  that ",
    "are empirically based.  The percentile of each scale is given ",
    "below.  Because the scales measure levels of disturbance, only ",
    "percentiles at or above the 95th are read as being out of the ",
    "normal range.  A scale at or above the 98th percentile (a T ",
    "score of 70) is considered to be within the clinical range of ",
    "functioning.~",
};

struct Scale_Text {
    // The dots or blanks pad each label to the same width, which keeps the percentile column
    // straight in plain text.
    std::string_view row_label;  // 23 characters
    std::string_view heading;
    // Length of the rule under the heading, stored rather than computed; "Withdrawn:~" takes 9,
    // counting neither the colon nor the "~".
    int hyphens;
};

// These three scales belong to both lists but at different positions: Anxious/Depressed is first
// of six and third of eight. Sharing the text keeps the wording equal; the position comes from the
// list.
constexpr Scale_Text Anxious_Depressed = {"Anxious/Depressed .... ", "Anxious/Depressed:~", 17};
constexpr Scale_Text Withdrawn = {"Withdrawn: ........... ", "Withdrawn:~", 9};
constexpr Scale_Text Aggressive_Behavior = {"Aggressive Behavior .. ", "Aggressive Behavior:~", 19};

// Entry i describes t[i], so reordering rows here without reordering the scores would print scores
// under the wrong names. The array size is fixed by the enumeration: an extra row fails to
// compile, but a missing one would leave an empty entry at the end.
constexpr std::array<Scale_Text, Count_Of<Achenbach_Six>> Six_Scales = {{
    Anxious_Depressed,
    Withdrawn,
    {"Sleep Problems: ...... ", "Sleep Problems:~", 14},
    {"Somatic Problems ..... ", "Somatic Problems:~", 16},
    Aggressive_Behavior,
    {"Destructive Behavior . ", "Destructive Behavior:~", 20},
}};

// The same positional rule holds for the eight-scale list.
constexpr std::array<Scale_Text, Count_Of<Achenbach_Eight>> Eight_Scales = {{
    Withdrawn,
    {"Somatic Complaints ... ", "Somatic Complaints:~", 18},
    Anxious_Depressed,
    {"Social Problems ...... ", "Social Problems:~", 15},
    {"Thought Problems ..... ", "Thought Problems:~", 16},
    {"Attention Problems ... ", "Attention Problems:~", 18},
    {"Delinquent Behavior .. ", "Delinquent Behavior:~", 18},
    Aggressive_Behavior,
}};

// The range of a T score (the T-score descriptors of
// report/common/score_tables.h) and its mark in the table.
struct T_Range {
    // The word is both the search key in Range_Of and the text printed in the paragraph; the mark
    // is three characters wide in each range, so rows stay aligned.
    std::string_view word, mark;
};
// The words must be spelled exactly as Descriptor_Of returns them, because they are compared as
// text. The normal range must stay last, since Range_Of falls back to the last entry.
constexpr std::array<T_Range, 3> T_Ranges = {{
    {"clinical", "** "},
    {"borderline", " * "},
    {"normal", "   "},
}};

// Gets the descriptor word of the T score and finds its row by comparing text. The reference
// points into the constant table, so it stays valid after the call.
const T_Range& Range_Of(int t) {
    const std::string_view word = Descriptor_Of(Metric::T, t);
    for (const T_Range& r : T_Ranges)
        if (r.word == word) return r;
    // A descriptor that matches no row is reported as normal, with a blank mark.
    return T_Ranges.back();
}

struct Checklist_Kind {
    // Must agree with the number of scales, as it is printed as given and not derived from them.
    std::string_view count_words;  // "six (6)"
    std::span<const Scale_Text> scales;
    // Paragraphs from this one on end with "~~" instead of two break lines.
    size_t closing_from;
};

// With six scales, paragraphs 0 to 3 end in two break lines and paragraphs 4 and 5 in "~~"; with
// eight, only the last paragraph, index 7, ends in "~~".
constexpr Checklist_Kind Six_Kind = {"six (6)", Six_Scales, 4};
constexpr Checklist_Kind Eight_Kind = {"eight (8)", Eight_Scales, 7};

// Who the questionnaire was read to, by checklist.
struct Checklist_Report {
    std::string_view title;
    std::string_view informant;
    // Points at Six_Kind or Eight_Kind itself, because Informant_Of compares addresses; a copy of
    // a kind would not be recognised.
    const Checklist_Kind* kind;
};
// The order is that of the completion flags and score sets handed to Write_Behaviour_Checklists,
// which uses one index for all three.
constexpr std::array<Checklist_Report, Achenbach_Count> Checklists = {{
    {"Child Behavior Checklist/2-3: Mother's Viewpoint.", "mother", &Six_Kind},
    {"Child Behavior Checklist/2-3: Father's Viewpoint.", "father", &Six_Kind},
    {"Child Behavior Checklist: Mother's Viewpoint.", "mother", &Eight_Kind},
    {"Child Behavior Checklist: Father's Viewpoint.", "father", &Eight_Kind},
    {"Youth Self-Report: First Self-Report.", "student", &Eight_Kind},
    {"Youth Self-Report: Second Self-Report.", "student", &Eight_Kind},
    {"Teacher Report Form: First Teacher.", "teacher", &Eight_Kind},
    {"Teacher Report Form: Second Teacher.", "teacher", &Eight_Kind},
    {"Teacher Report Form: Third Teacher.", "teacher", &Eight_Kind},
}};

// The informant word of a title, as each kind tells it: the title of a
// known mother's or father's checklist, the two self-reports, and any
// other title read to a teacher (eight scales) or the father (six).
std::string_view Informant_Of(std::string_view title, const Checklist_Kind& kind) {
    // Both the kind and the title have to match. "Youth Self-Report: First Self-Report." gives
    // "student" with eight scales, but with six it matches nothing and falls through to "father".
    for (const Checklist_Report& r : Checklists)
        if (r.kind == &kind && r.title == title) return r.informant;
    return &kind == &Six_Kind ? "father" : "teacher";
}

// Expects at least as many T scores as the kind has scales; the loops run over the scales and do
// not check the length of t.
void Write_Checklist(Text_Output& out, const Student& student, std::string_view title,
                     std::span<const Score> t, const Checklist_Kind& kind) {
    const std::string hyphens(title.size(), '-');
    // The cut-off of 70 is tested here directly, while marks and range words come from Range_Of,
    // so a change of the clinical limit has to reach both.
    int clinical = 0;
    for (size_t i = 0; i < kind.scales.size(); ++i)
        if (t[i] >= 70) ++clinical;

    out.Break_Line();
    out.Begin_Block(Block_Kind::Heading);
    out.Line_Of({hyphens, " ~"});
    out.Line_Of({title, "~"});
    out.Line_Of({hyphens, " ~"});
    out.End_Block();
    out.Line_Of(
        {"This questionnaire was read to the ", Informant_Of(title, kind), " to insure that it "});
    out.Line("was correctly understood and by using this interview method the ");
    out.Line("validity of the behavioral profile is increased. ~");
    out.Break_Line();
    // Only a count of exactly one takes "was"; zero reads "0 were".
    out.Line_Of({"Of the ", kind.count_words, " behavior scales, ", Num(clinical),
                 clinical == 1 ? " was " : " were ", "in the clinical range.~"});
    out.Line(" ~");
    out.Break_Line();
    out.Begin_Table({{""},
                     {"Behavior Scale"},
                     {"Percentile", Align::Right},
                     {"T-Score", Align::Right}});
    out.Plain_Lines({"        Behavior Scales       Percentiles   T-Score~",
                     "        -------- ------       -----------   -------~"});
    // The mark goes in front of the label, in the column whose title is empty, and is explained by
    // the two legend lines after the rows.
    for (size_t i = 0; i < kind.scales.size(); ++i)
        out.Row_Of({"     ", Cell_Of(Range_Of(t[i]).mark), Label_Of(kind.scales[i].row_label),
                    Right(T_Score_Percentile_Text(t[i]), 4), " ...... ", Num(t[i], 6), "~"});
    out.Break_Line();
    out.Line("      '*'  indicates borderline range of scale. ~");
    out.Line("      '**' indicates clinical range of scale. ~");
    out.End_Table();
    out.Line("~~");
    // Second pass over the same scales, now one headed paragraph each, after the table has been
    // closed.
    for (size_t i = 0; i < kind.scales.size(); ++i) {
        const Scale_Text& s = kind.scales[i];
        // The first paragraph names the student and later ones use the capitalised possessive
        // pronoun, so the name is not repeated for every scale.
        const std::string opening =
            i == 0 ? student.first_name + "'s" : student.pronouns.possessive_cap;
        out.Begin_Block(Block_Kind::Heading);
        out.Line(s.heading);
        out.Line_Of({std::string(static_cast<size_t>(s.hyphens), '-'), "~"});
        out.End_Block();
        out.Line_Of({opening, " standard score of ", Num(t[i]), " corresponds to the ",
                     T_Score_Percentile_Text(t[i]), " "});
        out.Line("percentile of the students in the national norm group.  This scale ");
        out.Line_Of({"is in the ", Range_Of(t[i]).word, " range."});
        if (i >= kind.closing_from) {
            out.Line("~~");
        } else {
            out.Break_Line();
            out.Break_Line();
        }
    }
}

}  // namespace

// Kept apart from the checklist sections so that it can stand once in front of several; the
// single-checklist functions do not write it.
void Write_Checklist_Heading(Text_Output& out) {
    out.Block_Of(Block_Kind::Heading, {"~BEHAVIOR CHECKLISTS~", "-------- ----------~"}, 2);
    out.Lines(Explanation);
    out.Break_Line();
}

// The title may be one that is not in the table; the questionnaire is then said to have been read
// to the father.
void Write_Six_Scale_Checklist(Text_Output& out, const Student& student, std::string_view title,
                               std::span<const Score> t_scores) {
    Write_Checklist(out, student, title, t_scores, Six_Kind);
}

// A title that is not in the table is taken as read to a teacher.
void Write_Eight_Scale_Checklist(Text_Output& out, const Student& student, std::string_view title,
                                 std::span<const Score> t_scores) {
    Write_Checklist(out, student, title, t_scores, Eight_Kind);
}

// The heading and explanation are written even when no checklist is complete.
void Write_Behaviour_Checklists(Text_Output& out, const Student& student,
                                std::span<const bool, Achenbach_Count> complete,
                                std::span<const Achenbach_Scores, Achenbach_Count> scores) {
    Write_Checklist_Heading(out);
    for (size_t k = 0; k < Checklists.size(); ++k) {
        if (!complete[k]) continue;
        const Checklist_Report& r = Checklists[k];
        Write_Checklist(out, student, r.title, scores[k].t_scores, *r.kind);
    }
}

}  // namespace qm
