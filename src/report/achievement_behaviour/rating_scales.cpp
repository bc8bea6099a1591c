/*
 * Writes the behaviour rating scales: up to three BES-2 ratings and the Devereux scale. Both
 * follow the same pattern, in which constant tables hold labels, limits and paragraphs, a score
 * table is written first, and then only the paragraphs whose scores fall in a telling range. BES-2
 * uses one fixed range for all subtests, while each Devereux paragraph carries its own limits. The
 * paragraphs go through Write_Prose, which fills in the student's pronouns, so the texts here may
 * use its marks.
 */
#include "report/achievement_behaviour/rating_scales.h"

#include <array>
#include <span>
#include <string>

#include "case/case_record.h"
#include "report/achievement_behaviour/prose.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// ---- BES-2 ------------------------------------------------------------------

// Adjustment words; a score outside the scale (0: not entered) has none.
constexpr std::array<Score_Band<std::string_view>, 7> Subtest_Bands = {{
    {21, "Not Given"},
    {13, "Above Average"},
    {8, "Average"},
    {7, "Below Average"},
    {4, "Poor"},
    {1, "Severe"},
    {Lowest_Score, "Not Given"},
}};
// Each number is the lowest quotient of its band, and the rows run downward: 81 to 110 is Average,
// 66 to 80 Poor and 50 to 65 Severe. The first and last rows catch values above 150 and below 50.
constexpr std::array<Score_Band<std::string_view>, 6> Quotient_Bands = {{
    {151, "Not Given"},
    {111, "Above Average"},
    {81, "Average"},
    {66, "Poor"},
    {50, "Severe"},
    {Lowest_Score, "Not Given"},
}};

// The characteristic texts hold no "~" of their own; Write_BES2 ends each paragraph with "~~"
// after its last line.
constexpr std::string_view Learning_Lines[] = {
    "<He> has demonstrated an inability to learn which cannot be ",
    "explained by intellectual, sensory or health factors.  It may ",
    "include failing tests, not completing homework assignments, ",
    "not following the teacher's directions and/or not ",
    "organizing work materials. ",
};
constexpr std::string_view Interpersonal_Lines[] = {
    "<He> has shown an inability to build or maintain satisfactory ",
    "interpersonal relationships with peers and teachers.  More ",
    "specifically, <he> may make derogatory comments and ",
    "threaten others, refuse to share or let others take part, and ",
    "respond inappropriately to praise or criticism. ",
};
constexpr std::string_view Inappropriate_Lines[] = {
    "<He> has exhibited inappropriate types of behavior or ",
    "feelings under normal circumstances, such as off-task behavior, ",
    "sudden changes in mood, laughing or crying without reason, and a ",
    "need for immediate gratification. ",
};
constexpr std::string_view Unhappiness_Lines[] = {
    "<He> has a general pervasive mood of unhappiness or ",
    "depression.  This characteristic suggests a poor sense ",
    "of humor, says <he> is not happy, a low interest in ",
    "special events, self-isolation and crying in class situations. ",
};
constexpr std::string_view Physical_Lines[] = {
    "<He> has a tendency to develop physical symptoms or fears ",
    "associated with personal or school problems.  These may include ",
    "self-destructive behavior, complaints of physical discomfort ",
    "(headaches, stomach aches), nail biting and involuntary ",
    "reactions (shaking, twitching) while in school. ",
};

// Ties a subtest to its table label and its paragraph, so the table and the paragraphs of
// Write_BES2 come out in the same order.
struct BES2_Row {
    // Scores are looked up by this key and not by the row's position, so rows can be reordered
    // without mixing up scores.
    BES2_Subtest subtest;
    // Padded to a fixed width so that the scores line up; the Behavior Quotient label in
    // Write_BES2 is padded to match.
    std::string_view label;  // 30 characters
    // Views one of the constant arrays above, which live as long as the program.
    std::span<const std::string_view> characteristic;
};
constexpr std::array<BES2_Row, Count_Of<BES2_Subtest>> BES2_Rows = {{
    {BES2_Subtest::Learning_Problems, "  Learning Problems:          ", Learning_Lines},
    {BES2_Subtest::Interpersonal_Difficulties,
     "  Interpersonal Difficulties: ", Interpersonal_Lines},
    {BES2_Subtest::Inappropriate_Behavior, "  Inappropriate Behavior:     ", Inappropriate_Lines},
    {BES2_Subtest::Unhappiness_Depression, "  Unhappiness/Depression:     ", Unhappiness_Lines},
    {BES2_Subtest::Physical_Symptoms_Fears, "  Physical Symptoms/Fears:    ", Physical_Lines},
}};

// Indexed by the rating number. Each name starts with a space because it is joined directly to
// "for the" in the title.
constexpr std::array<std::string_view, 3> Set_Names = {" First BES.", " Second BES.",
                                                       " Third BES."};
// Position in this list is also the rating number and the index of its scores in
// Write_BES2_Ratings.
constexpr std::array<Flag, 3> BES2_Flags = {Flag_BES2_First, Flag_BES2_Second, Flag_BES2_Third};

// ---- Devereux -----------------------------------------------------------

using DV = Devereux_Sum;

// One line of a Devereux sum table: which sum to print and the label, padded to a fixed width, in
// front of it.
struct Devereux_Row {
    DV sum;
    std::string_view label;  // 36 characters
};
// The numbers are part of the label text and appear again in the headings of Factor_Paragraphs, so
// renumbering has to be done in both tables.
constexpr std::array<Devereux_Row, 12> Factor_Rows = {{
    {DV::Unethical, "  1. Unethical:                     "},
    {DV::Defiant_Resistive, "  2. Defiant Resistive:             "},
    {DV::Domineer_Sadistic, "  3. Domineer/Sadistic:             "},
    {DV::Heterosexual_Interest, "  4. Heterosexual Interest:         "},
    {DV::Hyperactivity_Expansive, "  5. Hyperactive/Expansive:         "},
    {DV::Poor_Emotional_Control, "  6. Poor Emotional Control:        "},
    {DV::Needs_Approval_Dependency, "  7. Needs Approval/Dependency:     "},
    {DV::Emotional_Distance, "  8. Emotional Distance:            "},
    {DV::Physical_Inferiority_Timidity, "  9. Physical Inferiority/Timidity: "},
    {DV::Schizoid_Withdrawal, " 10. Schizoid/Withdrawal:           "},
    {DV::Bizarre_Speech_Cognition, " 11. Bizarre Speech & Cognition:    "},
    {DV::Bizarre_Action, " 12. Bizarre Action:                "},
}};
// The clusters are numbered from 1 again and are printed as a table of their own, after the
// factors.
constexpr std::array<Devereux_Row, 3> Cluster_Rows = {{
    {DV::Inability_To_Delay, "  1. Inability to Delay:            "},
    {DV::Paranoid_Thinking, "  2. Paranoid Thinking:             "},
    {DV::Anxious_Self_Blame, "  3. Anxious Self-Blame:            "},
}};

constexpr std::string_view Unethical_Lines[] = {
    "<He> has demonstrated an absence of internalized codes ",
    "or an alienation from \"middle class\" standards, shown by an ",
    "unwillingness or inability to act in accordance with the ",
    "demands of society. ",
};
constexpr std::string_view Defiant_Lines[] = {
    "<His> behaviors suggest active resistance to adult guidance. ",
    "The resistance may be subtle (passive) or overt, and it is ",
    "usually related to other difficulties. ",
};
constexpr std::string_view Domineer_Lines[] = {
    "This young person aggressively dominates peers in a belittling ",
    "or sadistic fashion.  <He> generally seeks out excitement ",
    "and tension, and raises the tension level with <his> peer group. ",
};
// Written for a sum of 18 or more; its low counterpart below covers 1 to 9. A sum of 10 to 17 gets
// neither text.
constexpr std::string_view Hetero_High_Lines[] = {
    "<He> shows a strong interest in members of the opposite sex. ",
    "High scores are found among young people of passive-aggressive, ",
    "adjustment-reaction and anti-social groups. ",
};
constexpr std::string_view Hetero_Low_Lines[] = {
    "<He> shows almost no interest in members of the opposite sex. ",
    "Low scores of this kind are related to schizoid types of ",
    "adjustment and are also found among young people with ",
    "minimal brain dysfunction. ",
};
// Written from 20 up, with the low text for 1 to 11, so sums of 12 to 19 pass without a paragraph.
constexpr std::string_view Hyper_High_Lines[] = {
    "High scores suggest that <he> is high strung, hyperactive ",
    "and talkative.  Such scores are related to anti-social behavior ",
    "and to attention deficit hyperactive disorder. ",
};
constexpr std::string_view Hyper_Low_Lines[] = {
    "These scores suggest that <he> is over-inhibited and/or stunting ",
    "of affective responses.   ",
};
constexpr std::string_view Emotional_Control_Lines[] = {
    "<He> has a proneness to emotional upset or poorly controlled ",
    "emotional responses, often with no \"object\" toward which the ",
    "emotion is directed. ",
};
// Written from 13 up, with the low text for 1 to 6; sums of 7 to 12 get no paragraph.
constexpr std::string_view Approval_High_Lines[] = {
    "Young people with the diagnosis of Minimal Brain Dysfunction ",
    "and many with childhood schizophrenia have high dependency ",
    "and strong needs for approval. ",
};
constexpr std::string_view Approval_Low_Lines[] = {
    "Young people with the a diagnosis of passive-aggressive or ",
    "adjustment reaction tend to have low scores for dependency. ",
};
constexpr std::string_view Distance_Lines[] = {
    "This factor taps <his> apparent absence of empathic emotional ",
    "ties to others.  Young people with high scores appear ",
    "indifferent to adults and show little of the give-and-take ",
    "that marks ordinary communication with others, whether it ",
    "is spoken or not. ",
};
constexpr std::string_view Inferiority_Lines[] = {
    "This factor measures <his> degree of physical inferiority and ",
    "timidity.  High scores suggest social reticence, physical ",
    "inactivity and a tendency to avoid competition with ",
    "peers. ",
};
constexpr std::string_view Schizoid_Lines[] = {
    "This factor taps the degree to which <he> is oblivious of ",
    "(if not confused by) the world about <him> and apparently ",
    "preoccupied with <his> inner thoughts or fantasies.  High ",
    "scores suggest withdrawal, inactivity and poor verbal ",
    "communication, and they may go with other, more bizarre ",
    "symptoms. ",
};
constexpr std::string_view Bizarre_Speech_Lines[] = {
    "High factor scores are found mainly in young people diagnosed ",
    "with schizophrenia or another chronic pathology, and in some ",
    "young people with a diagnosis of minimal brain ",
    "dysfunction. ",
};
constexpr std::string_view Bizarre_Action_Lines[] = {
    "High scores on this factor measures the extent to which teen- ",
    "agers perform strange or aberrant acts, which suggests a ",
    "schizophrenia of the childhood type. ",
};
// The cluster texts are kept apart from the factor texts because they appear under a heading of
// their own, which is written only when at least one of them applies.
constexpr std::string_view Delay_Lines[] = {
    "Teen-agers who score high on this cluster usually are highly ",
    "impulsive or \"acting-out\".  Their behavior shows immaturity, ",
    "poor judgment and planning, and a low tolerance for ",
    "frustration. ",
};
constexpr std::string_view Paranoid_Lines[] = {
    "Many teen-agers with high scores on this cluster have been ",
    "diagnosed with schizophrenic (childhood type) or anti-social ",
    "reaction. <He> may be tense, anxious, and basically unsure ",
    "of <himself>.  <He> is mistrustful of others and suspicious ",
    "and tends to look for hidden motives in what others do. ",
    "Resentment, a concern with fairness and depression may also ",
    "be present. ",
};
constexpr std::string_view Self_Blame_Lines[] = {
    "This cluster taps the extent to which there is worry, anxious ",
    "self-concern, and the tendency toward self-blame.  As <his> ",
    "anxiety increases <his> ability to make objective decisions ",
    "will decrease. ",
};

// A paragraph is written when its sum lies in low..high.  Factors whose
// low paragraph is tested after the high one stand in that order.
struct Devereux_Paragraph {
    // A sum may appear in two entries, one for high and one for low values.
    DV sum;
    // Both limits are inclusive.
    int low, high;
    std::string_view heading;
    // The indent skips the number in front of the heading text, and the hyphens match the text
    // itself: "  1. Unethical~" has 5 characters before the word and 9 in it. Factor headings use
    // 5, also for " 10. ", and cluster headings use 4 because they have one leading blank less.
    int indent, hyphens;
    std::span<const std::string_view> lines;
};
// Compared like any other upper limit in Holds, so it acts as open-ended for sums up to 255.
constexpr int Top = 255;  // "or more"
// The low ranges start at 1 and not at 0, so a sum of 0 selects no paragraph at all. Where a sum
// has two entries their ranges do not overlap, so at most one of them is written.
constexpr std::array<Devereux_Paragraph, 15> Factor_Paragraphs = {{
    {DV::Unethical, 10, Top, "  1. Unethical~", 5, 9, Unethical_Lines},
    {DV::Defiant_Resistive, 14, Top, "  2. Defiant/Resistive~", 5, 17, Defiant_Lines},
    {DV::Domineer_Sadistic, 12, Top, "  3. Domineer/Sadistic~", 5, 17, Domineer_Lines},
    {DV::Heterosexual_Interest, 18, Top, "  4. Heterosexual Interest~", 5, 21, Hetero_High_Lines},
    {DV::Heterosexual_Interest, 1, 9, "  4. Heterosexual Interest~", 5, 21, Hetero_Low_Lines},
    {DV::Hyperactivity_Expansive, 20, Top, "  5. Hyperactivity/Expansive~", 5, 24,
     Hyper_High_Lines},
    {DV::Hyperactivity_Expansive, 1, 11, "  5. Hyperactivity/Expansive~", 5, 24, Hyper_Low_Lines},
    {DV::Poor_Emotional_Control, 18, Top, "  6. Poor Emotional Control~", 5, 22,
     Emotional_Control_Lines},
    {DV::Needs_Approval_Dependency, 13, Top, "  7. Needs Approval/Dependency~", 5, 25,
     Approval_High_Lines},
    {DV::Needs_Approval_Dependency, 1, 6, "  7. Needs Approval/Dependency~", 5, 25,
     Approval_Low_Lines},
    {DV::Emotional_Distance, 15, Top, "  8. Emotional Distance~", 5, 18, Distance_Lines},
    {DV::Physical_Inferiority_Timidity, 17, Top, "  9. Physical Inferiority/Timidity~", 5, 29,
     Inferiority_Lines},
    {DV::Schizoid_Withdrawal, 12, Top, " 10. Schizoid/Withdrawal~", 5, 19, Schizoid_Lines},
    {DV::Bizarre_Speech_Cognition, 12, Top, " 11. Bizarre Speech & Cognition~", 5, 26,
     Bizarre_Speech_Lines},
    {DV::Bizarre_Action, 12, Top, " 12. Bizarre Action~", 5, 14, Bizarre_Action_Lines},
}};
// Clusters have only a high range; below its lower limit a cluster appears in the sum table but
// gets no paragraph.
constexpr std::array<Devereux_Paragraph, 3> Cluster_Paragraphs = {{
    {DV::Inability_To_Delay, 20, Top, " 1. Inability to Delay~", 4, 18, Delay_Lines},
    {DV::Paranoid_Thinking, 9, Top, " 2. Paranoid Thinking~", 4, 17, Paranoid_Lines},
    {DV::Anxious_Self_Blame, 12, Top, " 3. Anxious Self-Blame~", 4, 18, Self_Blame_Lines},
}};

// Used both to choose paragraphs and to decide on the cluster heading, so the two cannot disagree.
// For example, a Paranoid Thinking sum of 9 holds and 8 does not.
bool Holds(const Devereux_Paragraph& p, const Devereux_Scores& d) {
    return d[p.sum] >= p.low && d[p.sum] <= p.high;
}

// A template on the array length, so that the 15 factor entries and the 3 cluster entries share
// one routine. It writes nothing when no entry holds, and a caller that wants a heading above the
// paragraphs has to test for that beforehand.
template <size_t N>
void Write_Paragraphs(Text_Output& out, const Student& student,
                      const std::array<Devereux_Paragraph, N>& paragraphs,
                      const Devereux_Scores& d) {
    for (const Devereux_Paragraph& p : paragraphs) {
        if (!Holds(p, d)) continue;
        out.Begin_Block(Block_Kind::Heading);
        out.Line(p.heading);
        // Builds the underline from the stored counts: for Unethical, 5 blanks, 9 hyphens and the
        // closing "~".
        out.Line_Of({std::string(static_cast<size_t>(p.indent), ' '),
                     std::string(static_cast<size_t>(p.hyphens), '-'), "~"});
        out.End_Block();
        Write_Prose(out, student, p.lines);
        out.Break_Line();
    }
}

// A table of sums under its title, and a break line; a document names its
// first column by what a row is.
template <size_t N>
void Write_Sums(Text_Output& out, std::string_view title, std::string_view row_kind,
                const std::array<Devereux_Row, N>& rows, const Devereux_Scores& d) {
    // The column titles are given to the table here, while the title line and its rule are written
    // between Begin_Plain and End_Plain.
    out.Begin_Table({{row_kind}, {"Sum Raw Score", Align::Right}});
    out.Begin_Plain();
    out.Line_Of({title, "           Sum Raw Score ~"});
    out.Line("      ----------------             ------------- ~");
    out.End_Plain();
    // Each sum is printed whatever its value; the limits matter only for the paragraphs.
    for (const Devereux_Row& row : rows)
        out.Row_Of({Label_Of(row.label), Num(d[row.sum], 6), "~"});
    out.End_Table();
    out.Break_Line();
}

}  // namespace

// By the bands above, 8 to 12 is Average, 7 alone is Below Average, 4 to 6 is Poor and 1 to 3 is
// Severe. Write_BES2 repeats some of these limits in its own tests, so a change of the bands has
// to be carried over there.
std::string_view BES2_Subtest_Adjustment(int score) {
    return Words_Of_Band<std::string_view>(Subtest_Bands, score);
}

// The Average band starts at 81, the same limit Write_BES2 uses for its closing sentence about all
// behaviors.
std::string_view BES2_Quotient_Adjustment(int quotient) {
    return Words_Of_Band<std::string_view>(Quotient_Bands, quotient);
}

// The rating must be 0, 1 or 2, as it indexes Set_Names without a check.
void Write_BES2(Text_Output& out, const Student& student, int rating, const BES2_Scores& s) {
    // 53 is the length of the longest title: 41 characters up to "for the" and 12 for " Second
    // BES.". The other two titles are one character shorter than the rule.
    const std::string rule(53, '-');
    out.Begin_Block(Block_Kind::Heading);
    out.Line_Of({rule, "~"});
    out.Line_Of(
        {"Behavior Evaluation Scale Results for the", Set_Names[static_cast<size_t>(rating)], "~"});
    out.Line_Of({rule, "~"});
    out.End_Block();
    out.Break_Line();
    out.Begin_Table({{"Subtest"}, {"Standard Score", Align::Right}, {"Adjustment"}});
    out.Plain_Lines({"        Subtest             Standard Score   Adjustment~",
                     "        -------             -------- -----   ----------~"});
    // First pass over the subtests: each gets a table row, including those that were not given.
    for (const BES2_Row& row : BES2_Rows) {
        const Score score = s.subscales[row.subtest];
        out.Row_Of({Label_Of(row.label), Right(Score_Text(score), 6), "          ",
                    Cell_Of(BES2_Subtest_Adjustment(score)), "~"});
    }
    out.Line("  ----------------------------~");
    // The quotient closes the table with the same cell layout as the subtests but takes its words
    // from its own bands.
    out.Row_Of({Label_Of("  Behavior Quotient:          "), Right(Score_Text(s.quotient), 6),
                "          ", Cell_Of(BES2_Quotient_Adjustment(s.quotient)), "~"});
    out.End_Table();
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading,
                 {"Behavioral Characteristics:~", "---------- ---------------~"});
    // Poor or severe adjustment: a paragraph of the subtest's
    // characteristics.  All average only when no subtest is below average
    // and the quotient is entered and average or better.
    bool all_average = s.quotient >= 81 && s.quotient <= 150;
    // Second pass, now choosing paragraphs and settling whether the closing sentence may be
    // written.
    for (const BES2_Row& row : BES2_Rows) {
        const Score score = s.subscales[row.subtest];
        // This range is one wider than the next: a score of 7 is below average and rules out the
        // closing sentence, yet it earns no paragraph. A subtest outside 1 to 20 changes nothing
        // here.
        if (score >= 1 && score <= 7) all_average = false;
        // Keeps scores 1 to 6, the Severe and Poor bands.
        if (score < 1 || score > 6) continue;
        Write_Prose(out, student, row.characteristic);
        out.Line("~~");
    }
    // With every subtest at 10 and a quotient of 95 the sentence is written. If one subtest is 7
    // instead, neither a paragraph nor the sentence appears; if it is 5, its paragraph appears
    // alone.
    if (all_average) out.Line("All behaviors were in the average range of functioning. ");
    out.Break_Line();
}

// Expects the three score sets in teacher order, first to third.
void Write_BES2_Ratings(Text_Output& out, const Student& student,
                        const std::array<bool, Flag_Count>& flags,
                        const std::array<BES2_Scores, 3>& ratings) {
    // The index stays tied to the teacher and is not a running count, so when only the second flag
    // is set the section is still titled "Second BES."
    for (size_t r = 0; r < BES2_Flags.size(); ++r)
        if (flags[static_cast<size_t>(BES2_Flags[r])])
            Write_BES2(out, student, static_cast<int>(r), ratings[r]);
}

// Writes both sum tables before any paragraph, then the factor paragraphs, then those of the
// clusters.
void Write_Devereux(Text_Output& out, const Student& student, const Devereux_Scores& d) {
    out.Line("");
    out.Line("Devereux Adolescent Behavior Rating Scale Results:~");
    out.Break_Line();
    Write_Sums(out, "   *  Behavior Factors *", "Behavior Factor", Factor_Rows, d);
    Write_Sums(out, "   * Rational Clusters *", "Rational Cluster", Cluster_Rows, d);
    // This heading is unconditional, so it stands even when no factor paragraph follows it.
    out.Block_Of(Block_Kind::Heading, {" * Behavioral Profile *~", "   ---------- -------~"});
    out.Break_Line();
    Write_Paragraphs(out, student, Factor_Paragraphs, d);
    // The cluster heading must come before the paragraphs, so whether any cluster holds is found
    // out first, without writing.
    bool any_cluster = false;
    for (const Devereux_Paragraph& p : Cluster_Paragraphs) any_cluster = any_cluster || Holds(p, d);
    if (any_cluster) {
        out.Block_Of(Block_Kind::Heading, {"* Rational Clusters *~", "  -------- --------~"});
    }
    // Tests the clusters again and writes those that hold; if none did, this adds nothing and the
    // heading was left out as well.
    Write_Paragraphs(out, student, Cluster_Paragraphs, d);
}

}  // namespace qm
