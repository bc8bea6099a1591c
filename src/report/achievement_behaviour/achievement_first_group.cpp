// K-TEA Brief and Comprehensive, WRAT, WRAT-R, KeyMath-R and PPVT-R.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "case/case_record.h"
#include "report/achievement_behaviour/achievement.h"
#include "report/achievement_behaviour/achievement_parts.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// Paragraphs that each end with two break lines, the last one written with
// one: the second break line is written when the next paragraph begins.
class Paragraph_Run {
  public:
    // Keeps a reference, so the Text_Output must outlive the run. One run serves one section,
    // since written_ starts false and is not reset.
    explicit Paragraph_Run(Text_Output& out) : out_(out) {}
    // Call it only for a paragraph that is really written, after the score check: a skipped
    // subtest then adds no break line. Two paragraphs give text, break, break, text, break, so the
    // section ends with a single break line.
    void Begin() {
        if (written_) out_.Break_Line();
        written_ = true;
    }
    // Writes only the first of the two break lines; the second is left to the next Begin, which
    // may never come.
    void End() { out_.Break_Line(); }

  private:
    Text_Output& out_;
    bool written_ = false;
};

// How a score sentence names the student.
enum class Opening {
    // "James" gives "James's" here; the Possessive form leaves the ending to
    // First_Name_Possessive.
    Name_s,      // the first name and "'s", whatever its last letter
    Possessive,  // the possessive of the first name
    Pronoun,     // His/Her
};

// The Pronoun case leaves the switch and is served by the return after it. The result has no
// trailing space, so callers begin their next piece with one.
std::string Opening_Text(const Student& student, Opening opening) {
    switch (opening) {
        case Opening::Name_s:
            return student.first_name + "'s";
        case Opening::Possessive:
            return First_Name_Possessive(student);
        case Opening::Pronoun:
            break;
    }
    return student.pronouns.possessive_cap;
}

// ---- Tables of standard scores and entered percentiles: K-TEA, KeyMath-R --

// A line of the table: a fixed line, or (fixed is nullptr) the row of a
// score: label + score text + gap + percentile text.
// A fixed line that is plain is a column heading of the text forms.
struct Percentile_Table_Line {
    // Decides how the line is read: when it is set, at, label and gap are ignored; when it is
    // nullptr, plain is ignored.
    const char* fixed;
    // Holds the subtest as a bare index, so that one line type serves the enumerations of several
    // tests. Nothing ties it to the scores it is used with: a table must be written with the
    // scores of its own test.
    Position_Index at = {};
    const char* label = "";
    // Stands between score and percentile: either the band of error, such as "+/- 9" with its
    // padding, or spaces alone.
    const char* gap = "";
    bool plain = false;
};

// The columns of a table whose gap is a band of error, and of one whose
// gap is only space.
constexpr Column Band_Columns[] = {{"Subtest"},
                                   {"Standard Score", Align::Right},
                                   {"Band of Error"},
                                   {"Percentile", Align::Right}};
// Has no column for the gap, so rows under it must pass the gap as plain spacing and not as a
// cell.
constexpr Column Percentile_Columns[] = {
    {"Subtest"}, {"Standard Score", Align::Right}, {"Percentile", Align::Right}};

// Only refers to its lines; the line arrays are constants at namespace scope and so outlive each
// use.
struct Percentile_Table {
    const char* test;  // as the opening line names it
    // The width the score is set in. It goes together with the width of the labels, which are
    // padded by hand in the lines.
    int score_width;
    std::span<const Percentile_Table_Line> lines;
    // Chooses both the column set and the way the gap is written, so the two cannot disagree
    // within a table.
    bool band_of_error = true;  // the gap is a cell
};

// Walks the lines in order and writes each as fixed text or as a score row. Rows are written for
// scores of 0 too; it is the paragraphs that are skipped. The percentile is the entered text and
// is not worked out from the score.
template <typename Position>
void Write_Percentile_Table(Text_Output& out, const Student& student, const Percentile_Table& table,
                            const Achievement_Scores<Position>& s) {
    Opening_Line(out, student, table.test);
    // The two arrays differ in length and therefore in type, so each is turned into a span to give
    // the conditional one common type.
    out.Begin_Table(table.band_of_error ? std::span<const Column>(Band_Columns)
                                        : std::span<const Column>(Percentile_Columns));
    for (const Percentile_Table_Line& line : table.lines) {
        if (line.fixed) {
            // Plain mode is opened and closed around the single line, so that the score rows after
            // it are not written as plain text.
            if (line.plain) out.Begin_Plain();
            out.Line(line.fixed);
            if (line.plain) out.End_Plain();
            continue;
        }
        // The same index reads scores and texts, which run parallel: one subtest's score and its
        // percentile.
        const auto at = static_cast<size_t>(line.at.index);
        const Piece gap = table.band_of_error ? Cell_Of(line.gap) : Piece(line.gap);
        // The pieces must follow the order of the columns chosen above. The closing "~" ends the
        // line, as it does in the fixed lines, which carry their own.
        out.Row_Of({Label_Of(line.label), Right(Score_Text(s.scores[at]), table.score_width), gap,
                    Right(s.texts[at], 7), "~"});
    }
    out.End_Table();
}

// ---- K-TEA paragraphs ------------------------------------------------------

struct K_TEA_Paragraph {
    // Must name a subtest of the same test as the scores passed with the paragraph, as with the
    // table lines.
    Position_Index at;
    std::string_view heading, underline;
    // May be empty, as for each Comprehensive paragraph and the Brief battery composite; the score
    // sentence then follows the heading directly.
    std::span<const std::string_view> description;
    Opening opening;
    // The same figure as in the "+/-" gap of the subtest's table line. The two are written
    // separately, so a change to one needs the same change in the other.
    int band;  // band of error, points either side
};

// Writes a paragraph for each score that is not 0, in the order of the list. The caller passes the
// same starred scores as for the table, so both show the same values.
template <typename Position>
void Write_K_TEA_Paragraphs(Text_Output& out, const Student& student,
                            std::span<const K_TEA_Paragraph> paragraphs,
                            const Achievement_Scores<Position>& s) {
    // Sets the paragraphs off from the table; it is written even when no paragraph follows.
    out.Break_Line();
    Paragraph_Run run(out);
    for (const K_TEA_Paragraph& p : paragraphs) {
        const auto at = static_cast<size_t>(p.at.index);
        const int score = s.scores[at];
        // Comes before run.Begin(), so that a score not entered leaves neither a heading nor a
        // stray break line.
        if (score == 0) continue;
        run.Begin();
        out.Block_Of(Block_Kind::Heading, {p.heading, p.underline});
        out.Lines(p.description);
        out.Line_Of({Opening_Text(student, p.opening), " standard score of ", Num(score),
                     " was better than the scores of "});
        // The lines of the sentence carry no "~" and run on as one paragraph, which is why they
        // end in a space.
        out.Line_Of({s.texts[at], " percent of the students in the national norm group.  To "});
        out.Line_Of(
            {"allow for error, add and subtract ", Num(p.band), " points to the standard "});
        // A score of 95 with a band of 9 gives "the range 86 to 104".
        out.Line_Of(
            {"score to obtain the range ", Num(score - p.band), " to ", Num(score + p.band), ". "});
        run.End();
    }
}

// ---- K-TEA Brief Form -------------------------------------------------------

using KB = K_TEA_Brief_Subtest;

// The labels are all padded to 21 characters and the gaps to 18, which keeps the columns of the
// text form straight. A new row needs the same widths.
constexpr Percentile_Table_Line K_TEA_Brief_Table_Lines[] = {
    {" Brief Form            Mean = 100,     SD = 15.~"},
    {" Subtests:~"},
    {.fixed = "                        Standard     Band of   Percentile ~", .plain = true},
    {.fixed = "                         Score        Error~", .plain = true},
    {"~"},
    {nullptr, KB::Mathematics, "Mathematics          ", "         +/- 9    "},
    {nullptr, KB::Reading, "Reading              ", "         +/- 8    "},
    {nullptr, KB::Spelling, "Spelling             ", "         +/- 8    "},
    {"~"},
    {nullptr, KB::Battery_Composite, "Battery Composite    ", "         +/- 6    "},
    {"~"},
};

// Leaves band_of_error at its default, so the "+/-" gaps become cells under "Band of Error".
constexpr Percentile_Table K_TEA_Brief_Table{"K/TEA", 8, K_TEA_Brief_Table_Lines};

// Each line ends in a space because the next one, and then the score sentence, continues the same
// paragraph.
constexpr std::string_view Brief_Mathematics_Description[] = {
    "This involves the ability to solve written computations ",
    "problems, to understand number concepts, and to apply ",
    "mathematics skills to solve \"real-life\" problems. ",
};
constexpr std::string_view Brief_Reading_Description[] = {
    "This involves the ability to pronounce words correctly and ",
    "to understand printed sentences. ",
};
// Used by the Brief form alone: the Comprehensive form describes spelling in its heading, and WRAT
// has a text of its own.
constexpr std::string_view Spelling_Description[] = {
    "This involves the ability to demonstrate spelling skills ",
    "by writing or printing the words that are spoken, and ",
    "used in a sentence, by the examiner. ",
};

// The opening belongs to the paragraph and not to its place in the output: if Mathematics is
// skipped, Reading still opens with the pronoun.
constexpr K_TEA_Paragraph K_TEA_Brief_Paragraphs[] = {
    {KB::Mathematics, "Mathematics:~", "-----------~", Brief_Mathematics_Description,
     Opening::Name_s, 9},
    {KB::Reading, "Reading:~", "-------~", Brief_Reading_Description, Opening::Pronoun, 8},
    {KB::Spelling, "Spelling:~", "--------~", Spelling_Description, Opening::Pronoun, 8},
    {KB::Battery_Composite, "Battery Composite:~", "------- ---------~", {}, Opening::Pronoun, 6},
};

// ---- K-TEA Comprehensive Form -------------------------------------------------

using KC = K_TEA_Comprehensive_Subtest;

// Reading Composite and Math Composite appear only here; the paragraph list has no entry for them.
constexpr Percentile_Table_Line K_TEA_Comprehensive_Table_Lines[] = {
    {"Comprehensive Form     Mean = 100,     SD = 15.~"},
    {"   Subtests:~"},
    {.fixed = "------------------    Standard   Band of   Percentile ~", .plain = true},
    {.fixed = "                       Score      Error~", .plain = true},
    {"~"},
    {nullptr, KC::Mathematics, "Math Applications      ", "     +/- 7    "},
    {nullptr, KC::Reading_Decoding, "Reading Decoding       ", "     +/- 5    "},
    {nullptr, KC::Spelling, "Spelling               ", "     +/- 6    "},
    {nullptr, KC::Reading_Comprehension, "Reading Comprehension  ", "     +/- 6    "},
    {nullptr, KC::Math_Computation, "Math Computation       ", "     +/- 7    "},
    {"~"},
    {"Composite Scales:~"},
    {"~"},
    {nullptr, KC::Reading_Composite, "Reading Composite      ", "     +/- 4    "},
    {nullptr, KC::Math_Composite, "Math Composite         ", "     +/- 5    "},
    {"~"},
    {nullptr, KC::Battery_Composite, "Battery Composite      ", "     +/- 3    "},
    {"~"},
};

// The score width is 6 because the labels are 23 characters wide, two more than in the Brief form:
// 23 + 6 and 21 + 8 both come to 29.
constexpr Percentile_Table K_TEA_Comprehensive_Table{"K/TEA", 6, K_TEA_Comprehensive_Table_Lines};

// The underlines are as long as the headings without their last character.
constexpr K_TEA_Paragraph K_TEA_Comprehensive_Paragraphs[] = {
    {KC::Mathematics,
     "Mathematics Applications: solving story problems.~",
     "------------------------------------------------~",
     {},
     Opening::Possessive,
     7},
    {KC::Reading_Decoding,
     "Reading Decoding: recognizing words.~",
     "-----------------------------------~",
     {},
     Opening::Pronoun,
     5},
    {KC::Spelling,
     "Spelling: writing words correctly.~",
     "---------------------------------~",
     {},
     Opening::Pronoun,
     6},
    {KC::Reading_Comprehension,
     "Reading Comprehension: understanding paragraphs.~",
     "-----------------------------------------------~",
     {},
     Opening::Pronoun,
     6},
    {KC::Math_Computation,
     "Mathematics Computation: pencil and paper math problems.~",
     "-------------------------------------------------------~",
     {},
     Opening::Pronoun,
     7},
    {KC::Battery_Composite,
     "Battery Composite: overall achievement performance.~",
     "--------------------------------------------------~",
     {},
     Opening::Pronoun,
     3},
};

// ---- KeyMath-R ----------------------------------------------------------------

using KM = KeyMath_R_Area;

// The gaps are eight spaces with no band of error, so this table must be written with
// band_of_error false.
constexpr Percentile_Table_Line KeyMath_R_Table_Lines[] = {
    {" Score Summary:        Mean = 100,     SD = 15.~"},
    {.fixed = "                        Standard~", .plain = true},
    {.fixed = " Subtests:               Score        Percentile ~", .plain = true},
    {.fixed = " --------               --------      ---------- ~", .plain = true},
    {nullptr, KM::Basic_Concepts, "Basic Concepts       ", "        "},
    {nullptr, KM::Operations, "Operations           ", "        "},
    {nullptr, KM::Applications, "Applications         ", "        "},
    {"~"},
    {nullptr, KM::Total_Test, "Total Test           ", "        "},
    {"~"},
};

// The last value, false, selects the three-column form, where the gap is only spacing.
constexpr Percentile_Table KeyMath_R_Table{"KeyMath", 8, KeyMath_R_Table_Lines, false};

struct Area_Paragraph {
    KM at;
    // The first two entries must be the heading and its underline, since Write_KeyMath_R splits
    // the span after two; a shorter span would break first(2).
    std::span<const std::string_view> frames;  // its break line follows
};

// With a score of 95 and an entered percentile of "37", the sentence reads "standard score of 95
// was better than the scores of 37 percent", after the student's own pronoun.
constexpr std::string_view Basic_Concepts_Lines[] = {
    "Basic Concepts:~",
    "--------------~",
    "This area includes Numeration, Rational Numbers and Geometry. <His> ",
    "standard score of {S} was better than the scores of {P} percent ",
    "of the students in the national norm group.~",
};
constexpr std::string_view Operations_Lines[] = {
    "Operations:~",
    "----------~",
    "This area covers Addition, Subtraction, Multiplication, Division ",
    "and Mental Computation.  <His> standard score of {S} was better ",
    "than the scores of {P} percent of the students in the national ",
    "norm group.~",
};
constexpr std::string_view Applications_Lines[] = {
    "Applications:~",
    "------------~",
    "This section includes Measurement, Time and Money, Estimation, ",
    "and Interpretating Data.  <His> standard score of {S} was better ",
    "than the scores of {P} percent of the students in the national ",
    "norm group. ~",
};
// Uses both <His> and <his>, as the pronoun also falls in mid-sentence.
constexpr std::string_view Total_Test_Lines[] = {
    "Total Test:~",
    "----------~",
    "<His> standard score of {S} was better than the scores of {P} percent ",
    "of the students in the national norm group.  This is <his> overall ",
    "total score in mathematics.~",
};

// Sets the order of the paragraphs, the same as that of the table's rows.
constexpr Area_Paragraph KeyMath_R_Paragraphs[] = {
    {KM::Basic_Concepts, Basic_Concepts_Lines},
    {KM::Operations, Operations_Lines},
    {KM::Applications, Applications_Lines},
    {KM::Total_Test, Total_Test_Lines},
};

// ---- WRAT and WRAT-R ------------------------------------------------------------

using WS = WRAT_Subtest;

// What differs between the two WRAT editions: the name, the column headings, the label padding and
// the column order. The paragraphs are shared.
struct WRAT_Table {
    const char* test;
    std::string_view heading, underline;
    std::array<std::pair<WS, const char*>, 3> rows;  // subtest, label
    // Must agree with the heading text: it picks the typed columns and the order of the cells,
    // while the heading is printed as it stands.
    bool text_first;                                 // the grade text before the score
};

// The grade text comes straight after the subject, matching "Grade Rating" in the heading, hence
// true.
constexpr WRAT_Table WRAT_Text{
    "WRAT",
    " Subject         Grade Rating   Standard Score  Percentile ~",
    " -------         ----- ------   -------- -----  ----------~",
    {{{WS::Reading, "Reading       "},
      {WS::Spelling, "Spelling      "},
      {WS::Arithmetic, "Arithmetic    "}}},
    true,
};

// The grade text comes last, under "Grade Equivalents", hence false; the labels are two characters
// wider than those of WRAT.
constexpr WRAT_Table WRAT_R_Text{
    "WRAT-R",
    " Subject         Standard Score  Percentile  Grade Equivalents~",
    " -------         -------- -----  ----------  ----- -----------~",
    {{{WS::Reading, "Reading         "},
      {WS::Spelling, "Spelling        "},
      {WS::Arithmetic, "Arithmetic      "}}},
    false,
};

// Carries no band of error, unlike the K-TEA paragraph, because the WRAT sentence gives no range.
struct WRAT_Paragraph {
    WS at;
    std::string_view heading, underline;
    std::span<const std::string_view> description;
    Opening opening;
};

constexpr std::string_view WRAT_Reading_Description[] = {
    "This involves the ability to pronounce words correctly.  ",
};
constexpr std::string_view WRAT_Spelling_Description[] = {
    "This involves the ability to demonstrate spelling skills ",
    "by writing or printing the words that are spoken, and ",
    "used in a sentence, by the examiner.  ",
};
constexpr std::string_view WRAT_Arithmetic_Description[] = {
    "This involves the ability to solve written computations ",
    "problems, to understand number concepts, and to apply ",
    "mathematics skills to solve numerical problems. ",
};

// Serves WRAT and WRAT-R alike, so a change of wording here shows in both sections.
constexpr WRAT_Paragraph WRAT_Paragraphs[] = {
    {WS::Reading, "Reading: Word Recognition.~", "-------------------------~",
     WRAT_Reading_Description, Opening::Name_s},
    {WS::Spelling, "Spelling:~", "--------~", WRAT_Spelling_Description, Opening::Pronoun},
    {WS::Arithmetic, "Arithmetic:~", "----------~", WRAT_Arithmetic_Description, Opening::Pronoun},
};

// Writes the whole section for either edition. The texts hold the grade and not a percentile, so
// the percentile is derived from the score, in the table and in the paragraphs.
void Write_WRAT_Family(Text_Output& out, const Student& student, const WRAT_Table& table,
                       const Achievement_Scores<WRAT_Subtest>& entered) {
    const auto s = Starred(entered);
    Opening_Line(out, student, table.test);
    // The column order here must match the cell order in the row loop below, which tests the same
    // flag.
    if (table.text_first)
        out.Begin_Table({{"Subject"},
                         {"Grade Rating"},
                         {"Standard Score", Align::Right},
                         {"Percentile", Align::Right}});
    else
        out.Begin_Table({{"Subject"},
                         {"Standard Score", Align::Right},
                         {"Percentile", Align::Right},
                         {"Grade Equivalent"}});
    out.Plain_Lines({table.heading, table.underline});
    // Each of the three subtests gets its row, whatever its score.
    for (const auto& [at, label] : table.rows) {
        const std::string score = Score_Text(s.scores[at]);
        const std::string percentile = Percentile_Text(s.scores[at]);
        if (table.text_first)
            out.Row_Of({Label_Of(label), Right(s.texts[at], 10), "      ", Right(score, 10),
                        "       ", Right(percentile, 6), "~"});
        else
            out.Row_Of({Label_Of(label), Right(score, 10), "       ", Right(percentile, 6), "    ",
                        Right(s.texts[at], 10), "~"});
    }
    out.End_Table();
    // Parts the table from the first paragraph, since the run writes nothing before its first one.
    out.Break_Line();

    Paragraph_Run run(out);
    for (const WRAT_Paragraph& p : WRAT_Paragraphs) {
        const Score score = s.scores[p.at];
        // Tested before Begin for the same reason as in the K-TEA paragraphs: a skipped subtest
        // must not add a break line.
        if (score == 0) continue;
        run.Begin();
        out.Block_Of(Block_Kind::Heading, {p.heading, p.underline});
        out.Lines(p.description);
        out.Line_Of({Opening_Text(student, p.opening), " standard score of ", Score_Text(score),
                     " was better than the scores of "});
        // Calls the same function as the table row, so sentence and table cannot show different
        // percentiles.
        out.Line_Of(
            {Percentile_Text(score), " percent of the students in the national norm group. "});
        run.End();
    }
}

// ---- PPVT-R -----------------------------------------------------------------------

constexpr std::array<Score_Band<std::string_view>, 6> PPVT_R_Bands = {{
    {130, "superior"},
    {111, "high average"},
    {90, "average"},
    {80, "low average"},
    {70, "well below average"},
    {Lowest_Score, "deficient"},
}};

// Each band is given by its lowest score, highest band first: 111 is "high average", 110 is
// "average" and 69 falls through to "deficient".
std::string_view PPVT_R_Word(int score) {
    return Words_Of_Band<std::string_view>(PPVT_R_Bands, score);
}

}  // namespace

// Table and paragraphs are both given the starred copy; the entered scores stay unchanged.
void Write_K_TEA_Brief(Text_Output& out, const Student& student,
                       const Achievement_Scores<K_TEA_Brief_Subtest>& entered) {
    const auto s = Starred(entered);
    Write_Percentile_Table(out, student, K_TEA_Brief_Table, s);
    Write_K_TEA_Paragraphs(out, student, K_TEA_Brief_Paragraphs, s);
}

// Differs from the Brief form only in its table and paragraph constants; the subtest type is
// deduced from the scores.
void Write_K_TEA_Comprehensive(Text_Output& out, const Student& student,
                               const Achievement_Scores<K_TEA_Comprehensive_Subtest>& entered) {
    const auto s = Starred(entered);
    Write_Percentile_Table(out, student, K_TEA_Comprehensive_Table, s);
    Write_K_TEA_Paragraphs(out, student, K_TEA_Comprehensive_Paragraphs, s);
}

// Shares the table writer with K-TEA but fills its paragraphs from frames, as the pronoun stands
// inside the text.
void Write_KeyMath_R(Text_Output& out, const Student& student,
                     const Achievement_Scores<KeyMath_R_Area>& entered) {
    const auto s = Starred(entered);
    Write_Percentile_Table(out, student, KeyMath_R_Table, s);
    out.Break_Line();
    for (const Area_Paragraph& p : KeyMath_R_Paragraphs) {
        const Score score = s.scores[p.at];
        if (score == 0) continue;
        // Needs a name of its own: Frame_Values holds only views, and a view of a temporary string
        // would dangle before the frames are filled.
        const std::string text = std::to_string(score);
        // The words stay empty because no KeyMath-R frame has a {W1}, {W2} or {W3} gap.
        const Frame_Values values{.score = text, .percentile = s.texts[p.at], .words = {}};
        {
            // The area's name and its underline.
            Aligned_Block heading(out, Block_Kind::Heading);
            // The inner scope ends the heading block here, so that the prose below is not part of
            // it.
            Frame_Lines(out, student, p.frames.first(2), values);
        }
        Frame_Lines(out, student, p.frames.subspan(2), values);
        // One break line after each paragraph, the last included, where K-TEA and WRAT put two
        // between paragraphs.
        out.Break_Line();
    }
}

// Has no table and takes the scores as entered, without a starred copy.
void Write_PPVT_R(Text_Output& out, const Student& student, const PPVT_Scores& s) {
    // Without a standard score the whole section is dropped, even if an age equivalent or
    // percentile was entered.
    if (s.standard == 0) return;
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading,
                 {"Receptive Language Functioning:~", "--------- -------- -----------~"});
    out.Line_Of(
        {"On the Peabody Picture Vocabulary Test-Revised, ", student.first_name, " received a "});
    out.Line_Of(
        {"receptive vocabulary (word understanding) standard score of ", Num(s.standard), ". "});
    // Both values are entered texts, printed as they stand; only the range word below is derived
    // from the score.
    out.Line_Of({"This corresponds to an age equivalent of ", s.texts[PPVT_R_Text::Age_Equivalent],
                 " a percentile of ", s.texts[PPVT_R_Text::Percentile_Rank], ". "});
    // A standard score of 85 reads "within the low average range of functioning".
    out.Line_Of(
        {"This skill level is within the ", PPVT_R_Word(s.standard), " range of functioning. "});
    out.Line("In addition, this test also requires perceptual scanning and ");
    out.Line("delay of impulse abilities. ");
    out.Break_Line();
}

// The table constant alone makes this the WRAT section; starring and layout happen in the shared
// writer.
void Write_WRAT(Text_Output& out, const Student& student,
                const Achievement_Scores<WRAT_Subtest>& s) {
    Write_WRAT_Family(out, student, WRAT_Text, s);
}

void Write_WRAT_R(Text_Output& out, const Student& student,
                  const Achievement_Scores<WRAT_Subtest>& s) {
    Write_WRAT_Family(out, student, WRAT_R_Text, s);
}

}  // namespace qm
