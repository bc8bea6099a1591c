/*
 * Writes the results of four adaptive behavior tests: a table for each and, except for SIB,
 * explanatory text after it. Constant tables tie a scale to its labels, words and sentence frames,
 * and the writers loop over them, so their order is the order in the report. Marks in the frames
 * are filled from the student and from words chosen by score band. In RISA and Vineland a score of
 * 0 means not entered and drops the scale's text, while DP-II treats 0 as a real value. The
 * writers share no changing state; their output simply follows the order of calls.
 */
#include "report/achievement_behaviour/adaptive.h"

#include <array>
#include <span>
#include <string>

#include "case/case_record.h"
#include "report/achievement_behaviour/prose.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// ---- RISA -------------------------------------------------------------------

struct RISA_Row {
    RISA_Scale scale;
    std::string_view label;
};
constexpr std::array<RISA_Row, 3> RISA_Rows = {{
    {RISA_Scale::Responsibility, "Responsibility:..........."},
    {RISA_Scale::Independence, "Independence:............."},
    {RISA_Scale::Adaptive_Behavior_Total, "Adaptive Behavior Total:.."},
}};

// The paragraph of a scale, written only for a score that was entered.
// Marks: {S} the standard score, {P} the percentile, {D} the score's
// descriptor, with the pronoun and name marks of prose.h.
struct RISA_Paragraph {
    // Picks the score, the percentile and the descriptor together, so a paragraph cannot mix
    // figures of two scales.
    RISA_Scale scale;
    std::span<const std::string_view> frames;
};

constexpr std::string_view Responsibility_Frames[] = {
    "In the area of Responsibility, <name> earned a standard score of ",
    "{S},  yielding  a percentile rank of {P}.  These  results  indicate ",
    "that <name> scored higher than {P} percent of the students in the ",
    "national  sample.   The  Responsibility  subtest  includes  items ",
    "relating   to  self-management,  social  maturity,   and   social ",
    "communication.   The results indicate that <name> is in the ",
    "{D} range in these skill areas. ",
    "~~",
};
constexpr std::string_view Independence_Frames[] = {
    "In the area of Independence, <name> earned a standard score of ",
    "{S} yielding a percentile rank of {P}.  These results indicate ",
    "that <name> scored higher than {P} percent of the ",
    "students in the national sample.   The Independence subtest ",
    "includes  items  relating to domestic skills,  money  management, ",
    "citizenship,  personal organization, transportation  skills,  and ",
    "career skills. The results indicate that <name> is in the ",
    "{D} range in these important skills areas.",
    "~~",
};
constexpr std::string_view Adaptive_Total_Frames[] = {
    "<His> Adaptive Behavior Total standard score  of {S} yielded a ",
    "percentile rank of {P}.  These results indicate that <name> scored ",
    "higher than {P} percent of the students in the national sample. ",
    "This classifies <his> level of adaptive behavior in the {D} ",
    "range.~~",
};

constexpr std::array<RISA_Paragraph, 3> RISA_Paragraphs = {{
    {RISA_Scale::Responsibility, Responsibility_Frames},
    {RISA_Scale::Independence, Independence_Frames},
    {RISA_Scale::Adaptive_Behavior_Total, Adaptive_Total_Frames},
}};

// Expects a score other than 0: the caller filters and nothing here checks. Each frame is filled
// and written as one line, in list order.
void Write_RISA_Paragraph(Text_Output& out, const Student& student, const RISA_Scores& r,
                          const RISA_Paragraph& paragraph) {
    const Score score = r.scores[paragraph.scale];
    // Kept in a named string that lives until the last frame is written. A temporary inside the
    // marks list would be destroyed at the end of that declaration, too early for a mark that
    // holds just a view of it.
    const std::string score_text = std::to_string(score);
    // For a score of 100, {S} becomes "100". {P} is the percentile as held in r and is not
    // computed from the score, so a changed score does not change it.
    const Text_Mark marks[] = {
        {"{S}", score_text},
        {"{P}", r.percentiles[paragraph.scale]},
        {"{D}", Describe_Standard_Score(score)},
    };
    for (std::string_view frame : paragraph.frames) out.Line(Filled(frame, student, marks));
}

// ---- SIB --------------------------------------------------------------------

struct SIB_Row {
    SIB_Cluster cluster;
    std::string_view label;  // 37 characters
};
// Broad_Independence is not listed, because Write_SIB prints it below a rule after these rows.
constexpr std::array<SIB_Row, 4> SIB_Rows = {{
    {SIB_Cluster::Motor_Skills, "    Motor Skills...................  "},
    {SIB_Cluster::Social_Communication_Skills, "    Social & Communication Skills..  "},
    {SIB_Cluster::Personal_Living_Skills, "    Personal Living Skills.........  "},
    {SIB_Cluster::Community_Living_Skills, "    Community Living Skills........  "},
}};

// Takes label and cluster separately instead of a SIB_Row, so that the Broad Independence line can
// share the layout. The cluster indexes the age score and the instructional range alike.
void SIB_Line(Text_Output& out, const SIB_Scores& s, std::string_view label, SIB_Cluster cluster) {
    out.Row_Of({Label_Of(label), Cell_Of(s.age_scores[cluster]), "     ",
                Cell_Of(s.instructional_ranges[cluster]), "~"});
}

// ---- DP-II --------------------------------------------------------------

// Level words by the lowest differential of each band, highest first.
constexpr std::array<Score_Band<std::string_view>, 6> DP_II_Bands = {{
    {25, "High Extreme"},
    {13, "Above Average"},
    {-12, "Average"},
    {-24, "Below Average"},
    {-80, "Low Extreme"},
    {Lowest_Score, "Not Given"},
}};

constexpr std::string_view Physical_Lines[] = {
    "This scale measures <name>'s physical development by determining ",
    "abilities with tasks requiring large and small muscle coordination, ",
    "strength, stamina, flexibility and sequential motor skills. ",
};
constexpr std::string_view Self_Help_Lines[] = {
    "This scale measures <name>'s ability to cope independently with ",
    "the environment and measures <his> skills with tasks such as ",
    "eating, dressing and working.  This scale assesses the degree ",
    "to which <he> is capable of responsibly caring for <himself> ",
    "and others. ",
};
constexpr std::string_view Social_Lines[] = {
    "This scale measures interpersonal relationship abilities.  <His> ",
    "emotional needs for people, as well as the manner in which ",
    "<he> relates to friends, relatives, and various adults exemplify ",
    "the skills which measure functional performance in the social ",
    "situation. ",
};
constexpr std::string_view Academic_Lines[] = {
    "This scale measures intellectual abilities by assessing, at the ",
    "younger pre-school level, the skills that are prerequisite to ",
    "scholastic functioning and, at the older pre-school and ",
    "school-age levels, actual academic achievement. ",
};
constexpr std::string_view Communication_Lines[] = {
    "This scale measures expressive and receptive communication skills ",
    "by assessing the use and understanding of spoken, written and ",
    "gesture languages. ",
};

// One entry serves both loops of Write_DP_II: row_label goes into the table, the remaining texts
// into the heading and paragraph.
struct DP_II_Text {
    DPII_Scale scale;
    std::string_view row_label;  // 18 characters
    // The underline is typed to match the words of age_label and stops before its colon, so a
    // renamed label needs a new underline.
    std::string_view age_label, underline;
    std::span<const std::string_view> lines;
    // Must be true for the final entry of DP_II_Texts alone; if the order changes, the flag has to
    // move.
    bool last;  // ends with a break line, the others with "~~"
};
constexpr std::array<DP_II_Text, 5> DP_II_Texts = {{
    {DPII_Scale::Physical, "  Physical:       ", "Physical Age: ", "-------- ---~", Physical_Lines,
     false},
    {DPII_Scale::Self_Help, "  Self-Help:      ", "Self-Help Age: ", "--------- ---~",
     Self_Help_Lines, false},
    {DPII_Scale::Social, "  Social:         ", "Social Age: ", "------ ---~", Social_Lines, false},
    {DPII_Scale::Academic, "  Academic:       ", "Academic Age: ", "-------- ---~", Academic_Lines,
     false},
    {DPII_Scale::Communication, "  Communication:  ", "Communication Age: ", "------------- ---~",
     Communication_Lines, true},
}};

// ---- Vineland ---------------------------------------------------------------

// Words of the four bands: 111 or more, 90..110, 70..89, 1..69 (and
// below), by their place in a domain's word list.
using Band_Words = std::array<std::string_view, 4>;
// Each pair holds a band's lowest score and an index into Band_Words, not a word, because the
// wording differs by domain. From the highest band down, 111 gives 0, 110 gives 1, 89 gives 2 and
// 69 gives 3.
constexpr std::array<Score_Band<size_t>, 4> Vineland_Bands = {{{111, 0}, {90, 1}, {70, 2}, {1, 3}}};

struct Vineland_Text {
    Vineland_Domain domain;
    std::string_view row_label;  // 34 characters
    // The words must fit the article in the sentence. Where the frame reads "a<W>", as for
    // Socialization and the composite, each word brings its own leading space or the n of "an";
    // elsewhere the words are plain.
    Band_Words words;
    // The sentence; "<W>" stands for the band's word.
    std::span<const std::string_view> lines;
};

constexpr std::string_view Communication_Sentence[] = {
    "In the communication domain, <his> skills are within the <W> ",
    "range of functioning.  This domain includes receptive (listening), ",
    "expressive (communicating ideas), and written language skills. ",
};
constexpr std::string_view Daily_Living_Sentence[] = {
    "<His> daily living skills are <W>.  These include personal ",
    "health care, maintaining domestic chores and community relations. ",
};
// A score of 95 picks "n average" and gives "received an average score"; 80 picks " low average"
// and gives "received a low average score".
constexpr std::string_view Socialization_Sentence[] = {
    "In the socialization domain, <name> received a<W> score. ",
    "Interpersonal relationships and leisure time make up this domain. ",
};
constexpr std::string_view Motor_Sentence[] = {
    "<His> motor skill development for gross (walking, running and playing) ",
    "and fine motor (drawing and cutting) functioning is <W>. ",
};
constexpr std::string_view Composite_Sentence[] = {
    "<He> has received a<W> level of personal and social sufficiency ",
    "as reflected in <his> global measure of adaptive functioning.  This ",
    "group of behaviors includes communication skills, daily living skills, ",
    "socialization, gross and fine motor skills and community relations. ",
};

constexpr std::array<Vineland_Text, 5> Vineland_Texts = {{
    {Vineland_Domain::Communication,
     "    Communication                 ",
     {"high average", "average", "low average", "deficient"},
     Communication_Sentence},
    {Vineland_Domain::Daily_Living_Skills,
     "    Daily Living Skills           ",
     {"high average", "average", "low average", "deficient"},
     Daily_Living_Sentence},
    {Vineland_Domain::Socialization,
     "    Socialization                 ",
     {" high average", "n average", " low average", " well below average"},
     Socialization_Sentence},
    {Vineland_Domain::Motor_Skills,
     "    Motor Skills                  ",
     {"high average", "average", "low average", "well below average"},
     Motor_Sentence},
    {Vineland_Domain::Adaptive_Behavior_Composite,
     "    Adaptive Behavior Composite   ",
     {" strong", "n average", " low", " very low"},
     Composite_Sentence},
}};

// Goes in two steps, from score to band index and from index to the domain's word. With the
// Communication words, 72 falls in 70..89, gives index 2 and so "low average". The indexes in
// Vineland_Bands stay below 4, the size of the word list.
std::string_view Vineland_Word(const Band_Words& words, int score) {
    return words[Words_Of_Band<size_t>(Vineland_Bands, score)];
}

void Write_Vineland_Sentence(Text_Output& out, const Student& student, const Vineland_Text& t,
                             int score) {
    const std::string_view word = Vineland_Word(t.words, score);
    const Text_Mark marks[] = {{"<W>", word}};
    for (std::string_view line : t.lines) out.Line(Filled(line, student, marks));
}

}  // namespace

// Writes its own heading and does not rely on Write_Adaptive_Heading. The table lists the three
// scales even when a score is 0; the paragraphs after it leave those out.
void Write_RISA(Text_Output& out, const Student& student, const RISA_Scores& r) {
    out.Block_Of(Block_Kind::Heading, {"~Adaptive Behavior:~", "-------- -------- ~"});
    out.Break_Line();
    out.Line("The Responsibility and Independence Scale for Adolescents  (RISA) ");
    // The sentence runs across several calls, so the spaces at the seams matter. The informant
    // follows the possessive name directly and has to read well there, as a noun such as "mother"
    // does.
    out.Line_Of({"was administered to ", First_Name_Possessive(student), " ", r.informant,
                 " and based  on "});
    out.Line_Of(
        {"these responses, ", student.pronouns.subject, " received the following scores: "});
    out.Line("~~");
    out.Begin_Table({{"Subtest"}, {"Percentile", Align::Right}, {"Standard Score", Align::Right}});
    out.Plain_Lines({"  Subtest                 Percentile  Standard Score~",
                     "  -------                 ----------  -------- -----~"});
    for (const RISA_Row& row : RISA_Rows)
        out.Row_Of({Label_Of(row.label), Right(r.percentiles[row.scale], 6), "   ......",
                    Num(r.scores[row.scale], 4), "~"});
    out.End_Table();
    out.Break_Line();
    // Without this test, a scale that was not entered would get a paragraph reporting a standard
    // score of 0.
    for (const RISA_Paragraph& p : RISA_Paragraphs)
        if (r.scores[p.scale] != 0) Write_RISA_Paragraph(out, student, r, p);
}

void Write_Adaptive_Heading(Text_Output& out) {
    out.Break_Line();
    // The object is tied to the scope, so the two heading lines fall within its lifetime and it
    // ends with the function. It needs a name: an unnamed temporary would be gone before the first
    // line is written.
    Aligned_Block heading(out, Block_Kind::Heading, 2);
    out.Line("ADAPTIVE BEHAVIOR~");
    out.Line("------- ---------~");
}

void Write_SIB(Text_Output& out, const SIB_Scores& s) {
    out.Break_Line();
    out.Begin_Table({{"Adaptive Behavior Cluster"}, {"Age Score"}, {"Instructional Range"}});
    out.Plain_Lines({"  Adaptive Behavior Cluster       Age Score  Instructional Range~",
                     "  -------- -------- -------       --- -----  ------------- -----~"});
    for (const SIB_Row& row : SIB_Rows) SIB_Line(out, s, row.label, row.cluster);
    // The rule sets the overall cluster apart from the four above it, but the table stays open so
    // that the last row keeps the same columns.
    out.Line("    -------------------------------~");
    SIB_Line(out, s, "    Broad Independence.............  ", SIB_Cluster::Broad_Independence);
    out.End_Table();
}

// Works on the differential in months, with the lower bound belonging to its band: 25 is "High
// Extreme", 24 and 13 "Above Average", 12 down to -12 "Average", -13 to -24 "Below Average" and
// -25 to -80 "Low Extreme". Anything below -80 reads "Not Given".
std::string_view DP_II_Level(int months) {
    return Words_Of_Band<std::string_view>(DP_II_Bands, months);
}

// Walks DP_II_Texts twice, first for the table and then for the headings with their paragraphs, so
// the table is closed before running text begins. No scale is skipped: a differential of 0 is
// valid and reads "Average".
void Write_DP_II(Text_Output& out, const Student& student, const DPII_Scores& d) {
    out.Break_Line();
    out.Line("Developmental Profile II Results:~");
    out.Break_Line();
    out.Begin_Table({{"Subtest"},
                     {"Age", Align::Right},
                     {"Months Differential", Align::Right},
                     {"Level"}});
    out.Plain_Lines({"  Subtest           Age    Months Differential~",
                     "  -------           ---    ------ ------------~"});
    for (const DP_II_Text& t : DP_II_Texts)
        out.Row_Of({Label_Of(t.row_label), Right(d.texts[t.scale], 5), "  ",
                    Num(d.scores[t.scale], 6), " .... ", Cell_Of(DP_II_Level(d.scores[t.scale])),
                    "~"});
    out.End_Table();
    out.Break_Line();
    for (const DP_II_Text& t : DP_II_Texts) {
        // The block covers the age line and its underline and closes before Write_Prose, which
        // keeps the paragraph out of the heading. The level comes from the same score as in the
        // table, so the two agree; at -90 the line reads "Physical Age: Not Given.".
        out.Begin_Block(Block_Kind::Heading);
        out.Line_Of({t.age_label, DP_II_Level(d.scores[t.scale]), ".~"});
        out.Line(t.underline);
        out.End_Block();
        Write_Prose(out, student, t.lines);
        if (t.last)
            out.Break_Line();
        else
            out.Line("~~");
    }
}

void Write_Vineland(Text_Output& out, const Student& student, const Vineland_Scores& v) {
    out.Break_Line();
    out.Line_Of({"On the Vineland, ", student.first_name, " received the following scores:~"});
    out.Break_Line();
    out.Begin_Table({{"Area of Adaptive Behavior"}, {"Standard Score", Align::Right}});
    out.Plain_Lines({"  Areas of Adaptive Behavior           Standard Score~"});
    out.Break_Line();
    for (const Vineland_Text& t : Vineland_Texts)
        out.Row_Of({Label_Of(t.row_label), Right(Score_Text(v[t.domain]), 15), "~"});
    out.End_Table();
    out.Break_Line();
    // The closing break line follows the last sentence written.
    bool any = false;
    for (const Vineland_Text& t : Vineland_Texts) {
        const Score s = v[t.domain];
        // An unentered domain keeps its table row but gets no sentence. Without this check 0 would
        // fall to the lowest band and be described as "deficient" or the like.
        if (s == 0) continue;
        Write_Vineland_Sentence(out, student, t, s);
        any = true;
    }
    // The table has already been followed by a break line, so with no sentence written a second
    // one would just widen the gap.
    if (any) out.Break_Line();
}

}  // namespace qm
