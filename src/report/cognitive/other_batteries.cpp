/*
 * Writes the report sections of four ability batteries: KBIT, DTLA-2, K-ABC and Leiter. Each
 * public writer takes the student and the scores of one battery and sends lines and table rows to
 * the output in report order; the sections share no state and can be written independently.
 * Constant tables hold the row labels, the bands that turn a number into words, and the subtests
 * behind each composite. A score of 0 stands for one not entered, and the sections differ in their
 * answer to it: a row may read "Not Given", a composite "Incomplete", or a whole paragraph may be
 * left out.
 */
#include "report/cognitive/other_batteries.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"
#include "report/common/score_tables.h"

namespace qm {

namespace {

// ---- KBIT -----------------------------------------------------------------

// The least significant difference by age in years; 0: none is.
constexpr std::array<Score_Band<int>, 11> KBIT_Significance = {{
    {20, 10},
    {17, 14},
    {15, 13},
    {13, 12},
    {10, 13},
    {8, 15},
    {7, 14},
    {6, 16},
    {5, 17},
    {4, 16},
    {Lowest_Score, 0},
}};

// The Composite's error band by age in years.  Ages 1 to 3 take the band
// of age 0 and ages above 90 that of 55 to 90.
constexpr std::array<Score_Band<std::string_view>, 10> KBIT_Error_Bands = {{
    {55, "3 "},
    {20, "5 "},
    {17, "7 "},
    {13, "6 "},
    {11, "7 "},
    {10, "6 "},
    {7, "7 "},
    {6, "8 "},
    {5, "9 "},
    {Lowest_Score, "7 "},
}};

using K = KBIT_Score;

// Expects both scores to be entered, which KBIT_Parts sees to; a 0 in one of them would pass for a
// huge difference. With 105 and 92 the difference is 13: significant for a student of 10, whose
// limit is 13, but not for one of 8, whose limit is 15.
void KBIT_Difference(Text_Output& out, const Student& student, const KBIT_Scores& s) {
    const int vocabulary = s.scores[K::Vocabulary], matrices = s.scores[K::Matrices];
    const int d = std::abs(vocabulary - matrices);
    const int limit = KBIT_Significant_Difference(student.age_years);
    // A limit of 0 means that no difference counts for this age. Without the first test every
    // difference, even 0, would reach that limit and be called significant.
    const bool significant = limit > 0 && d >= limit;
    out.Line_Of({"The difference between subtests of ", Num(d), d == 1 ? " point " : " points ",
                 significant ? "is" : "is not", " significant. "});
    // Past this point one score is strictly higher, so the single flag verbal is enough to pick
    // the wording of both halves of the sentence.
    if (!significant || vocabulary == matrices) return;
    const bool verbal = vocabulary > matrices;
    out.Line_Of({student.pronouns.possessive_cap,
                 verbal ? " verbal abilities are much stronger than "
                        : " nonverbal abilities are much stronger than ",
                 student.pronouns.possessive, verbal ? " nonverbal skills. " : " verbal skills. "});
}

// The student is not needed here, but the parameter must stay: the function is called through
// KBIT_Part::write, which has one signature for all parts. KBIT_Matrices keeps it for the same
// reason.
void KBIT_Vocabulary(Text_Output& out, const Student&, const KBIT_Scores& s) {
    out.Line_Of({"VOCABULARY: The Vocabulary standard score of ", Num(s.scores[K::Vocabulary]),
                 " was better than "});
    // The percentile rank comes from the texts, not from a calculation on the standard score, so
    // it reads exactly as in the percentile column of the table.
    out.Line_Of(
        {"the scores of ", s.texts[K::Vocabulary], " percent of the people in the national norm "});
    out.Lines({
        "group.  The test measures verbal, school-related skills such as ",
        "language development, understanding of verbal concepts, fund of ",
        "information and word knowledge. ",
    });
}

void KBIT_Matrices(Text_Output& out, const Student&, const KBIT_Scores& s) {
    out.Line_Of({"MATRICES: The Matrices standard score of ", Num(s.scores[K::Matrices]),
                 " was better than "});
    out.Line_Of({"scores of ", s.texts[K::Matrices],
                 " percent of the people in the national norm group. "});
    out.Lines({
        "This subtest measures nonverbal skills that include the ability ",
        "to solve problems, to understand relationships among pictures ",
        "and designs, and to reason by analogy. ",
    });
}

void KBIT_Composite(Text_Output& out, const Student& student, const KBIT_Scores& s) {
    const int composite = s.scores[K::Composite];
    out.Line_Of(
        {"K-BIT IQ Composite: The standard score of ", Num(composite), " was better than "});
    out.Line_Of({"scores of ", s.texts[K::Composite],
                 " percent of the people in the national norm group. "});
    // The margin depends on age alone, not on the score. A Composite of 104 at age 10 is written
    // as 104+/-6, and at age 5 as 104+/-9.
    out.Line_Of({"The standard score on the K-BIT IQ Composite of ", Num(composite), "+/-",
                 KBIT_Error_Band(student.age_years), " "});
    out.Line_Of({"classifies ", student.pronouns.possessive, " intellectual ability as ",
                 Describe_Standard_Score(composite), ". "});
}

// The parts after the table, each written only when the scores it uses
// were entered.
struct KBIT_Part {
    // Only the first need_count entries mean anything. A part with one need leaves the second
    // entry at the enumeration's zero value, which must not be read as a second requirement.
    std::array<K, 2> needs;
    int need_count;
    void (*write)(Text_Output&, const Student&, const KBIT_Scores&);
};

// Table order is the order in the report. A new part needs its scores listed here, since the write
// functions do not check for missing scores themselves.
constexpr std::array<KBIT_Part, 4> KBIT_Parts = {{
    {{K::Vocabulary, K::Matrices}, 2, KBIT_Difference},
    {{K::Vocabulary}, 1, KBIT_Vocabulary},
    {{K::Matrices}, 1, KBIT_Matrices},
    {{K::Composite}, 1, KBIT_Composite},
}};

// ---- DTLA-2 ---------------------------------------------------------------

using T = DTLA_2_Subtest;

// Rows are printed in table order and name their subtest explicitly, so this order is free to
// differ from that of DTLA_2_Subtest.
struct DTLA_2_Row {
    std::string_view label;  // 25 characters
    T subtest;
};

constexpr std::array<DTLA_2_Row, 11> DTLA_2_Rows = {{
    {" Word Opposites:         ", T::Word_Opposites},
    {" Sentence Imitation:     ", T::Sentence_Imitation},
    {" Oral Directions:        ", T::Oral_Directions},
    {" Word Sequences:         ", T::Word_Sequences},
    {" Story Construction:     ", T::Story_Construction},
    {" Design Reproduction:    ", T::Design_Reproduction},
    {" Object Sequences:       ", T::Object_Sequences},
    {" Symbolic Relations:     ", T::Symbolic_Relations},
    {" Conceptual Matching:    ", T::Conceptual_Matching},
    {" Word Fragments:         ", T::Word_Fragments},
    {" Letter Sequences:       ", T::Letter_Sequences},
}};

struct DTLA_2_Composite_Row {
    DTLA_2_Composite composite;
    std::string_view label;
    // Sized for the longest list. Shorter lists leave value-initialized entries at the end, so
    // loops must stop at count and not at the size of the array.
    std::array<T, 7> subtests;
    // Must equal the number of subtests listed, as it is both the loop limit and the divisor of
    // the mean. Too small a count would silently drop subtests, and too large a one would read the
    // unused entries.
    int count;  // 0: all subtests entered (General Intelligence)
};

// After General Intelligence the composites come in four pairs, and each pair splits the 11
// subtests between its two members with none shared: 6 and 5 for Verbal and Nonverbal, 7 and 4 for
// Conceptual and Structural, 6 and 5 for the attention pair, 4 and 7 for the motor pair. Moving a
// subtest within a pair means changing both lists and both counts.
constexpr std::array<DTLA_2_Composite_Row, 9> DTLA_2_Composites = {{
    {DTLA_2_Composite::General_Intelligence, "   General Intelligence (GIQ):     ", {}, 0},
    {DTLA_2_Composite::Verbal,
     "   Verbal             (VBQ):     ",
     {T::Word_Opposites, T::Sentence_Imitation, T::Oral_Directions, T::Word_Sequences,
      T::Story_Construction, T::Word_Fragments},
     6},
    {DTLA_2_Composite::Nonverbal,
     "   Nonverbal          (NVQ):     ",
     {T::Design_Reproduction, T::Object_Sequences, T::Symbolic_Relations, T::Conceptual_Matching,
      T::Letter_Sequences},
     5},
    {DTLA_2_Composite::Conceptual,
     "   Conceptual         (COQ):     ",
     {T::Word_Opposites, T::Sentence_Imitation, T::Oral_Directions, T::Story_Construction,
      T::Symbolic_Relations, T::Conceptual_Matching, T::Word_Fragments},
     7},
    {DTLA_2_Composite::Structural,
     "   Structural         (STQ):     ",
     {T::Word_Sequences, T::Design_Reproduction, T::Object_Sequences, T::Letter_Sequences},
     4},
    {DTLA_2_Composite::Attention_Enhanced,
     "   Attention-Enhanced (AEQ):     ",
     {T::Sentence_Imitation, T::Oral_Directions, T::Word_Sequences, T::Design_Reproduction,
      T::Object_Sequences, T::Letter_Sequences},
     6},
    {DTLA_2_Composite::Attention_Reduced,
     "   Attention-Reduced  (ARQ):     ",
     {T::Word_Opposites, T::Story_Construction, T::Symbolic_Relations, T::Conceptual_Matching,
      T::Word_Fragments},
     5},
    {DTLA_2_Composite::Motor_Enhanced,
     "   Motor-Enhanced     (MEQ):     ",
     {T::Oral_Directions, T::Design_Reproduction, T::Object_Sequences, T::Letter_Sequences},
     4},
    {DTLA_2_Composite::Motor_Reduced,
     "   Motor-Reduced      (MRQ):     ",
     {T::Word_Opposites, T::Sentence_Imitation, T::Word_Sequences, T::Story_Construction,
      T::Symbolic_Relations, T::Conceptual_Matching, T::Word_Fragments},
     7},
}};

// DTLA_2_Composite_Value uses the enumerator as an index into the table, so a row out of place
// would compute one composite under the name of another. Checking this while compiling turns such
// a slip into a build error.
constexpr bool In_Composite_Order() {
    for (size_t i = 0; i < DTLA_2_Composites.size(); ++i)
        if (static_cast<size_t>(DTLA_2_Composites[i].composite) != i) return false;
    return true;
}
static_assert(In_Composite_Order(), "the composites stand in the order of DTLA_2_Composite");

// ---- K-ABC ----------------------------------------------------------------

// Words of K-ABC standard scores 40..160 (those of the 1..20 scale are the
// scaled-score descriptors of report/common/score_tables.h).

constexpr std::array<Score_Band<std::string_view>, 7> Standard_Words = {{
    {130, "Very Superior"},
    {120, "Superior"},
    {110, "Above Average"},
    {90, "Average"},
    {80, "Below Average"},
    {70, "Poor"},
    {Lowest_Score, "Very Poor"},
}};

struct K_ABC_Scaled_Row {
    std::string_view label;
    K_ABC_Scaled subtest;
};

constexpr std::array<K_ABC_Scaled_Row, 10> K_ABC_Scaled_Rows = {{
    {" 1. Magic Window:          ", K_ABC_Scaled::Magic_Window},
    {" 7. Face Recognition:      ", K_ABC_Scaled::Face_Recognition},
    {" 3. Hand Movements:        ", K_ABC_Scaled::Hand_Movements},
    {" 4. Gestalt Closure:       ", K_ABC_Scaled::Gestalt_Closure},
    {" 5. Number Recall:         ", K_ABC_Scaled::Number_Recall},
    {" 6. Triangles:             ", K_ABC_Scaled::Triangles},
    {" 7. Word Order:            ", K_ABC_Scaled::Word_Order},
    {" 8. Matrix Analogies:      ", K_ABC_Scaled::Matrix_Analogies},
    {" 9. Spatial Memory:        ", K_ABC_Scaled::Spatial_Memory},
    {"10. Photo Series:          ", K_ABC_Scaled::Photo_Series},
}};

// Serves both the achievement and the global rows, which read from the same kabc.standard and are
// worded by the same bands.
struct K_ABC_Standard_Row {
    std::string_view label;
    K_ABC_Standard score;
};

constexpr std::array<K_ABC_Standard_Row, 6> K_ABC_Achievement_Rows = {{
    {"11. Expressive Vocabulary: ", K_ABC_Standard::Expressive_Vocabulary},
    {"12. Faces & Places:        ", K_ABC_Standard::Faces_Places},
    {"13. Arithmetic:            ", K_ABC_Standard::Arithmetic},
    {"14. Riddles:               ", K_ABC_Standard::Riddles},
    {"15. Reading/Decoding:      ", K_ABC_Standard::Reading_Decoding},
    {"16. Reading/Understanding: ", K_ABC_Standard::Reading_Understanding},
}};

constexpr std::array<K_ABC_Standard_Row, 5> K_ABC_Global_Rows = {{
    {"Sequential           ", K_ABC_Standard::Sequential},
    {"Simultaneous         ", K_ABC_Standard::Simultaneous},
    {"Mental Composite     ", K_ABC_Standard::Mental_Processing_Composite},
    {"Achievement          ", K_ABC_Standard::Achievement},
    {"Nonverbal            ", K_ABC_Standard::Nonverbal},
}};

// The gap is a parameter because the two tables have labels of different widths, 27 characters for
// achievement and 21 for the global scales. A score not entered still gets its row, worded "Not
// Given".
void Write_Standard_Rows(Text_Output& out, const KABC_Scores& kabc,
                         std::span<const K_ABC_Standard_Row> rows, std::string_view gap) {
    for (const K_ABC_Standard_Row& row : rows) {
        const int score = kabc.standard[row.score];
        out.Row_Of({Label_Of(row.label), Right(Score_Text(score), 11), gap,
                    Cell_Of(K_ABC_Standard_Word(score)), "~"});
    }
}

// Where a processing score stands against the average range.
std::string_view Range_Word(int score) {
    // These limits belong to the paragraphs and are separate from Standard_Words: a score of 110
    // is "within" the average range here, while the table words it "Above Average". A 0 would come
    // out as "below", so the callers return before asking.
    static constexpr std::array<Score_Band<std::string_view>, 3> Bands = {
        {{111, "above"}, {90, "within"}, {Lowest_Score, "below"}}};
    return Words_Of_Band<std::string_view>(Bands, score);
}

}  // namespace

// ---- KBIT -----------------------------------------------------------------

int KBIT_Significant_Difference(int age_years) {
    // Ages between two listed ones use the lower entry: 11 and 12 take the 13 points of age 10,
    // and 18 and 19 the 14 points of age 17. Below age 4 the result is 0, which KBIT_Difference
    // reads as no significant difference.
    return Words_Of_Band<int>(KBIT_Significance, age_years);
}

// Returns text, not a number, with a blank after the digit as part of it.
std::string_view KBIT_Error_Band(int age_years) {
    return Words_Of_Band<std::string_view>(KBIT_Error_Bands, age_years);
}

// The heading, the opening sentence and the table are written whatever was entered; only the parts
// after the table depend on which scores are there.
void Write_KBIT(Text_Output& out, const Student& student, const KBIT_Scores& entered) {
    // The table and the parts all read from this one result and not from entered, so a percentile
    // shown in a row and quoted in a paragraph is the same text.
    const KBIT_Scores s = Starred(entered);

    out.Break_Line();
    out.Block_Of(Block_Kind::Heading, {"Kaufman Brief Intelligence Test Results:~",
                                       "------- ----- ------------ ---- -------~"});
    out.Line_Of(
        {"On the KBIT, ", student.first_name, " received an overall level of ability within "});
    out.Line_Of({"the ", Describe_Standard_Score(s.scores[K::Composite]), " range.  On the KBIT, ",
                 student.first_name, " earned the following "});
    out.Line("scores:~");
    out.Break_Line();
    out.Begin_Table({{"Subtest"},
                     {"Standard Score", Align::Right},
                     {"Percentile Rank", Align::Right},
                     {"Description"}});
    out.Plain_Lines({" Subtest    Standard Score   Percentile Rank  Description~",
                     " -------    -------- -----   ---------------  -----------~"});
    struct Row {
        std::string_view label;
        K score;
    };
    constexpr Row Rows[] = {
        {"Vocabulary:    ", K::Vocabulary},
        {"Matrices:      ", K::Matrices},
        {"Composite IQ:  ", K::Composite},
    };
    for (const Row& row : Rows)
        out.Row_Of({Label_Of(row.label), Right(Score_Text(s.scores[row.score]), 6), "          ",
                    Right(s.texts[row.score], 4), "           ",
                    Right(Describe_Standard_Score(s.scores[row.score]), 7), "~"});
    out.End_Table();
    out.Break_Line();

    // Two break lines between the parts written, one after the last.
    bool any = false;
    for (const KBIT_Part& part : KBIT_Parts) {
        const auto needs = std::span(part.needs).first(static_cast<size_t>(part.need_count));
        // One missing score is enough to skip the part. With Matrices not entered, both the
        // comparison and the Matrices paragraph drop out, while Vocabulary and Composite are still
        // written.
        if (std::any_of(needs.begin(), needs.end(), [&](K k) { return s.scores[k] == 0; }))
            continue;
        // The separator goes before a part, and only once another has been written, so skipped
        // parts leave no gap behind. With only Vocabulary and Composite present, the output is one
        // paragraph, two breaks, the other paragraph and one closing break.
        if (any) {
            out.Break_Line();
            out.Break_Line();
        }
        part.write(out, student, s);
        any = true;
    }
    if (any) out.Break_Line();
}

// ---- DTLA-2 ---------------------------------------------------------------

std::string_view Scaled_Score_Word(int score, std::string_view not_given) {
    if (score < 1 || score > 20) return not_given;
    return Descriptor_Of(Metric::Scaled, score);
}

std::string_view K_ABC_Standard_Word(int score) {
    // Must come before the band lookup, whose last band is open at the bottom: without it a score
    // of 0 would be worded "Very Poor" instead of "Not Given".
    if (score < 40 || score > 160) return "Not Given";
    return Words_Of_Band<std::string_view>(Standard_Words, score);
}

// Gives the mean of the scaled scores behind a composite, so the result stays on the subtests' own
// scale and can be worded by Scaled_Score_Word. A result of 0 means that the composite cannot be
// formed.
int DTLA_2_Composite_Value(const DTLA_2_Scores& s, DTLA_2_Composite composite) {
    const DTLA_2_Composite_Row& row = DTLA_2_Composites[static_cast<size_t>(composite)];
    int sum = 0, entered = 0;
    // General Intelligence averages whatever was entered and tolerates gaps, rounding half up: 10,
    // 11 and 11 sum to 32 over 3 and give 11. Counting the entered scores keeps the missing ones
    // from pulling the mean down, and the test for none avoids a division by zero.
    if (row.count == 0) {
        for (Score score : s) {
            if (score == 0) continue;
            sum += score;
            ++entered;
        }
        return entered == 0 ? 0 : static_cast<int>(Round_Half_Up(sum, entered));
    }
    for (int i = 0; i < row.count; ++i) {
        const int score = s[row.subtests[static_cast<size_t>(i)]];
        // The other composites need their full list; a single missing subtest voids the result.
        if (score == 0) return 0;
        sum += score;
    }
    // Integer division drops the fraction, unlike the rounding used for General Intelligence.
    // Structural scores of 10, 11, 11 and 11 sum to 43 and give 10, not 11.
    return sum / row.count;
}

void Write_DTLA_2(Text_Output& out, const Student& student, const DTLA_2_Scores& dtla2) {
    // With nothing entered the whole section is left out, heading included. One entered score is
    // enough to print both tables in full, the other subtests then reading "Not Given".
    if (std::all_of(dtla2.begin(), dtla2.end(), [](Score s) { return s == 0; })) return;
    out.Break_Line();
    out.Line_Of({"On the DTLA-2, ", student.first_name, " received the following scores:~"});
    out.Break_Line();
    out.Begin_Table({{"Subtest"}, {"Standard Score", Align::Right}, {"Description"}});
    out.Plain_Lines({"      Subtest          Standard Score   Description~",
                     "      -------          -------- -----   -----------~"});
    for (const DTLA_2_Row& row : DTLA_2_Rows) {
        const int score = dtla2[row.subtest];
        out.Row_Of({Right(row.label, 27), Right(Score_Text(score), 4), "          ",
                    Cell_Of(Scaled_Score_Word(score, "Not Given")), "~"});
    }
    out.End_Table();
    out.Break_Line();
    out.Begin_Table({{"DTLA-2 Composite"}, {"Description"}});
    out.Plain_Lines({"    DTLA-2 COMPOSITES            Description~",
                     "    ------ ----------            -----------~"});
    const std::string_view rule = " ============================================~";
    out.Line(rule);
    for (const DTLA_2_Composite_Row& row : DTLA_2_Composites) {
        // Only the word is printed, never the mean behind it. A result of 0 lies outside the 1 to
        // 20 scale and so comes out as "Incomplete".
        out.Row_Of(
            {Label_Of(row.label),
             Cell_Of(Scaled_Score_Word(DTLA_2_Composite_Value(dtla2, row.composite), "Incomplete")),
             "~"});
        // Closes the frame opened by the rule before the loop. This works because General
        // Intelligence is the first row, so it stands alone between the two rules.
        if (row.composite == DTLA_2_Composite::General_Intelligence) out.Line(rule);
    }
    out.End_Table();
    out.Break_Line();
}

// ---- K-ABC ----------------------------------------------------------------

void Write_K_ABC_Table(Text_Output& out, const Student& student, const KABC_Scores& kabc) {
    out.Break_Line();
    out.Line_Of({"On the K/ABC, ", student.first_name, " received the following scores:~"});
    out.Break_Line();
    out.Begin_Table({{"Mental Processing Subtest"},
                     {"Scaled Score (Mean 10, SD 3)", Align::Right},
                     {"Functioning"}});
    out.Plain_Lines({" Mental Processing Subtests   Mean=10, SD=3   Functioning.~",
                     " ------ ---------- --------   -------- ----   -----------~"});
    out.Break_Line();
    for (const K_ABC_Scaled_Row& row : K_ABC_Scaled_Rows) {
        const int score = kabc.scaled[row.subtest];
        // Mental processing subtests are on the 1 to 20 scale and need Scaled_Score_Word; the two
        // tables after this one hold standard scores and go through K_ABC_Standard_Word instead.
        out.Row_Of({Label_Of(row.label), Right(Score_Text(score), 11), "         ",
                    Cell_Of(Scaled_Score_Word(score, "Not Given")), "~"});
    }
    out.End_Table();
    out.Break_Line();
    out.Begin_Table({{"Achievement Subtest"},
                     {"Standard Score (Mean 100, SD 15)", Align::Right},
                     {"Functioning"}});
    out.Plain_Lines({" Achievement Subtests    Mean=100, SD=15   Functioning~",
                     " ----------- --------    ---------------   -----------~"});
    out.Break_Line();
    Write_Standard_Rows(out, kabc, K_ABC_Achievement_Rows, "      ");
    out.End_Table();
    out.Break_Line();
    out.Begin_Table({{"Global Scale"},
                     {"Standard Score (Mean 100, SD 15)", Align::Right},
                     {"Functioning"}});
    out.Plain_Lines({
        " Global Scales       Mean=100, SD=15.~",
        " Processing:~",
        "-------------           Standard Score    Functioning~",
        "                        --------------    -----------~",
        "~",
    });
    Write_Standard_Rows(out, kabc, K_ABC_Global_Rows, "          ");
    out.End_Table();
    out.Break_Line();
}

// Starts without a break of its own, as Write_K_ABC_Table has just ended with one. The sentences
// run across several calls, so a change of wording has to be read over all of them.
void Write_K_ABC_Sequential(Text_Output& out, const Student& student, const KABC_Scores& kabc) {
    const int score = kabc.standard[K_ABC_Standard::Sequential];
    if (score == 0) return;
    out.Line_Of(
        {First_Name_Possessive(student), " sequential processing abilities, which involve the "});
    out.Line("analysis of stimuli in terms of detail and sequence, were ");
    out.Line_Of({Range_Word(score), " the average range.  ", student.pronouns.possessive_cap,
                 " ability to process data, "});
    out.Line("one at a time and arrange input in order, is closely related ");
    out.Line("to short-term memory skills. ");
}

void Write_K_ABC_Simultaneous(Text_Output& out, const Student& student, const KABC_Scores& kabc) {
    const int score = kabc.standard[K_ABC_Standard::Simultaneous];
    if (score == 0) return;
    // Separates this paragraph from the sequential one. It comes after the test for 0, so a
    // missing score adds no empty line.
    out.Break_Line();
    out.Line_Of({student.pronouns.possessive_cap,
                 " simultaneous processing abilities, which involve the "});
    out.Line("analysis of stimuli in terms of global or holistic properties ");
    out.Line_Of({"was ", Range_Word(score), " the average range. "});
}

void Write_K_ABC(Text_Output& out, const Student& student, const KABC_Scores& kabc) {
    Write_K_ABC_Table(out, student, kabc);
    Write_K_ABC_Sequential(out, student, kabc);
    Write_K_ABC_Simultaneous(out, student, kabc);
}

// ---- Leiter ---------------------------------------------------------------

void Write_Leiter(Text_Output& out, const Student& student, const Leiter_Scores& leiter) {
    out.Break_Line();
    out.Line_Of({"On the Leiter, ", student.first_name, " received an intelligence score of ",
                 Score_Text(leiter.scores[Leiter_Score::IQ]), " "});
    out.Line_Of(
        {"with a corresponding mental age equivalent of ", leiter.mental_age, ".  This test "});
    out.Line("covers perceptual and conceptual organization and discrimination ");
    out.Line("abilities. ");
    out.Break_Line();
}

}  // namespace qm
