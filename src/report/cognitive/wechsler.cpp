/*
 * Prints the score section of a Wechsler scale from a constant layout and one shared template.
 * Each layout holds the wording, order and widths in which its scale differs, and a public
 * function does no more than pick the layout that fits its score set. The layout's verbal and
 * performance lists decide both the averages printed last and the average each subtest is marked
 * against. A score of 0 means not entered, so it gets no mark and counts in no average. Output
 * goes out strictly in page order, and the full-scale functions write the scores before the
 * ability paragraphs, which continue from where the score section stops.
 */
#include "report/cognitive/wechsler.h"

#include <array>
#include <string>
#include <string_view>

#include "report/cognitive/wechsler_abilities.h"

namespace qm {

namespace {

// Serves two purposes in a layout: in the IQ box the tag picks the IQ score to print, while in the
// averages list it picks the group of subtests to average. Array order is printed order.
struct Labelled_IQ {
    std::string_view label;
    Wechsler_IQ iq;
};

// A cell of the subtest table: its label and the subtest it shows; no
// subtest, no cell.
template <typename Subtest>
struct Cell {
    std::string_view label;
    std::optional<Subtest> subtest;
};

// The two halves are independent. Each is marked against the average of its own subtest's group,
// so pairing subtests differently changes the page but no mark.
template <typename Subtest>
struct Table_Row {
    Cell<Subtest> left, right;
    std::string_view end;
};

// One line of the table's column headings.
struct Column_Heading {
    std::string_view left, right;
};

// Everything in which the score sections of the scales differ.
template <typename Subtest>
struct Section_Layout {
    // Opening: opening + first name + first_iq_words + first IQ + line_2_end,
    // then second_iq_words + second IQ + the fixed rest of line 3.
    std::string_view opening;
    // The pieces are joined without added spaces, so each must bring its own. With a Verbal IQ of
    // 104 the WISC-III line ends "received a Verbal IQ score of 104, a " and the next one starts
    // "Performance IQ score of ".
    std::string_view first_iq_words;
    Wechsler_IQ first_iq;
    std::string_view line_2_end;
    std::string_view second_iq_words;
    Wechsler_IQ second_iq;
    // Follows the upper bound of the band directly, so it has to hold the full stop as well as the
    // hard break, if there is one.
    std::string_view band_end;
    std::array<Labelled_IQ, 3> box;
    std::array<Column_Heading, 3> column_headings;
    // The two groups' column headings in a document.
    std::array<std::string_view, 2> table_headers;
    // These widths count every character of a heading, including a "~" at its end: "PERFORMANCE
    // TESTS~" is 18 characters, so a width of 33 puts 15 blanks before it.
    int heading_left_width, heading_right_width;
    // Needed only where the headings themselves carry no "~"; otherwise each heading line would be
    // broken twice.
    std::string_view heading_end;
    std::string_view rule;
    // Width of the label alone. The score adds 4 characters and the blank and the mark 2 more, so
    // a left width of 20 makes a left half of 26.
    int left_width, right_width;
    // Only a view: the rows must be a constant with static storage, like the arrays beside each
    // layout, and the same holds for the two subtest lists below.
    std::span<const Table_Row<Subtest>> rows;
    // The subtests of the verbal and the performance group; the full scale
    // is every subtest.
    std::span<const Subtest> verbal, performance;
    std::array<Labelled_IQ, 3> averages;
};

// Six leading blanks, shared by the three scales that print their verbal tests first; the WPPSI-R
// has its own rule with four.
constexpr std::string_view Long_Rule =
    "      -------------------------------------------------------~";

// The tags name groups here, not IQ scores: Full_Scale averages all subtests and is not the mean
// of the other two lines.
constexpr std::array<Labelled_IQ, 3> Verbal_First_Averages = {{
    {"          Average Verbal Subtest Score: ", Wechsler_IQ::Verbal},
    {"          Average Performance Subtest Score: ", Wechsler_IQ::Performance},
    {"          Average Full Scale Subtest Score: ", Wechsler_IQ::Full_Scale},
}};

// All three entries of a column have the same length, padded with blanks where needed, because
// they are set to the right in a common width and would otherwise not line up.
constexpr std::array<Column_Heading, 3> Verbal_First_Headings = {{
    {"VERBAL TESTS", "PERFORMANCE TESTS~"},
    {"------------", "-----------------~"},
    {"Scaled Score", "  Scaled Score   ~"},
}};

namespace wisc_iii {
using enum WISC_III_Subtest;

// The left half of a row takes 26 characters and the right label 28, so a label that has to fill
// both on its own needs 54 characters for its score to fall under the others.
constexpr Table_Row<WISC_III_Subtest> Rows[] = {
    {{"Information   ", Information}, {"Picture Completion  ", Picture_Completion}, "~"},
    {{"Similarities  ", Similarities}, {"Coding              ", Coding}, "~"},
    {{"Arithmetic    ", Arithmetic}, {"Picture Arrangement ", Picture_Arrangement}, "~"},
    {{"Vocabulary    ", Vocabulary}, {"Block Design        ", Block_Design}, "~"},
    {{"Comprehension ", Comprehension}, {"Object Assembly     ", Object_Assembly}, "~"},
    {{"(Digit Span)  ", Digit_Span}, {"(Symbol Search)     ", Symbol_Search}, "~"},
    // Too long for its column, so written whole: the score stands under
    // the performance scores.
    {{}, {"                                  (Mazes)             ", Mazes}, "~"},
};

// A reference and not a copy, so the layout works from the very list the score set's header
// defines, and a change there reaches the marks and the averages together.
constexpr auto& Verbal_Scale = WISC_III_Verbal_Subtests;
constexpr auto& Performance_Scale = WISC_III_Performance_Subtests;

constexpr Section_Layout<WISC_III_Subtest> Layout = {
    .opening = "On the WISC-III, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Wechsler_IQ::Verbal,
    .line_2_end = ", a ",
    .second_iq_words = "Performance IQ score of ",
    .second_iq = Wechsler_IQ::Performance,
    .band_end = ".~",
    .box = {{
        {"    WISC-III      Verbal IQ : ", Wechsler_IQ::Verbal},
        {"    WISC-III Performance IQ : ", Wechsler_IQ::Performance},
        {"    WISC-III  Full Scale IQ : ", Wechsler_IQ::Full_Scale},
    }},
    .column_headings = Verbal_First_Headings,
    .table_headers = {"Verbal Tests", "Performance Tests"},
    .heading_left_width = 20,
    .heading_right_width = 33,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = Rows,
    .verbal = Verbal_Scale,
    .performance = Performance_Scale,
    .averages = Verbal_First_Averages,
};
}  // namespace wisc_iii

namespace wisc_r {
using enum WISC_R_Subtest;

// Print order only. It differs from the WISC-III, so rows can't be shared between the two scales
// even where the labels agree.
constexpr Table_Row<WISC_R_Subtest> Rows[] = {
    {{"Information   ", Information}, {"Picture Completion  ", Picture_Completion}, "~"},
    {{"Similarities  ", Similarities}, {"Picture Arrangement ", Picture_Arrangement}, "~"},
    {{"Arithmetic    ", Arithmetic}, {"Block Design        ", Block_Design}, "~"},
    {{"Vocabulary    ", Vocabulary}, {"Object Assembly     ", Object_Assembly}, "~"},
    {{"Comprehension ", Comprehension}, {"Coding              ", Coding}, "~"},
    {{"(Digit Span)  ", Digit_Span}, {"(Mazes)             ", Mazes}, "~"},
};

constexpr auto& Verbal_Scale = WISC_R_Verbal_Subtests;
constexpr auto& Performance_Scale = WISC_R_Performance_Subtests;

constexpr Section_Layout<WISC_R_Subtest> Layout = {
    .opening = "On the WISC-R, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Wechsler_IQ::Verbal,
    .line_2_end = ", a ",
    .second_iq_words = "Performance IQ score of ",
    .second_iq = Wechsler_IQ::Performance,
    .band_end = ".~",
    .box = {{
        {"      WISC-R      Verbal IQ : ", Wechsler_IQ::Verbal},
        {"      WISC-R Performance IQ : ", Wechsler_IQ::Performance},
        {"      WISC-R  Full Scale IQ : ", Wechsler_IQ::Full_Scale},
    }},
    .column_headings = Verbal_First_Headings,
    .table_headers = {"Verbal Tests", "Performance Tests"},
    .heading_left_width = 20,
    .heading_right_width = 33,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = Rows,
    .verbal = Verbal_Scale,
    .performance = Performance_Scale,
    .averages = Verbal_First_Averages,
};
}  // namespace wisc_r

namespace wais_r {
using enum WAIS_R_Subtest;

constexpr Table_Row<WAIS_R_Subtest> Rows[] = {
    {{"Information   ", Information}, {"  Picture Completion  ", Picture_Completion}, "~"},
    {{"Digit Span    ", Digit_Span}, {"  Picture Arrangement ", Picture_Arrangement}, "~"},
    {{"Vocabulary    ", Vocabulary}, {"  Block Design        ", Block_Design}, "~"},
    {{"Arithmetic    ", Arithmetic}, {"  Object Assembly     ", Object_Assembly}, "~"},
    {{"Comprehension ", Comprehension}, {"  Digit Symbol        ", Digit_Symbol}, "~"},
    // No hard break: the break line after the table ends this row.
    {{"Similarities  ", Similarities}, {}, ""},
};

constexpr auto& Verbal_Scale = WAIS_R_Verbal_Subtests;
constexpr auto& Performance_Scale = WAIS_R_Performance_Subtests;

// The opening sentence reads as on the WISC scales, but the line ends after "a Performance "
// instead of before it. The two pieces around the break must be changed together.
constexpr Section_Layout<WAIS_R_Subtest> Layout = {
    .opening = "On the WAIS-R, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Wechsler_IQ::Verbal,
    .line_2_end = ", a Performance ",
    .second_iq_words = "IQ score of ",
    .second_iq = Wechsler_IQ::Performance,
    .band_end = ".~",
    .box = {{
        {"      WAIS-R       Verbal IQ : ", Wechsler_IQ::Verbal},
        {"      WAIS-R  Performance IQ : ", Wechsler_IQ::Performance},
        {"      WAIS-R   Full Scale IQ : ", Wechsler_IQ::Full_Scale},
    }},
    .column_headings = {{
        {"VERBAL TESTS", "PERFORMANCE TESTS~"},
        {"------------", "-----------------~"},
        {"Scaled Score", "  Scaled Score  ~"},
    }},
    .table_headers = {"Verbal Tests", "Performance Tests"},
    .heading_left_width = 20,
    .heading_right_width = 32,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = Rows,
    .verbal = Verbal_Scale,
    .performance = Performance_Scale,
    .averages = Verbal_First_Averages,
};
}  // namespace wais_r

// The preschool scale puts its performance tests first throughout.
namespace wppsi_r {
using enum WPPSI_R_Subtest;

// The left labels are wider than their column and are written whole.
constexpr Table_Row<WPPSI_R_Subtest> Rows[] = {
    {{"    Object Assembly    ", Object_Assembly}, {" Information     ", Information}, "~"},
    {{"    Geometric Design   ", Geometric_Design}, {" Comprehension   ", Comprehension}, "~"},
    {{"    Block Design       ", Block_Design}, {" Arithmetic      ", Arithmetic}, "~"},
    {{"    Mazes              ", Mazes}, {" Vocabulary      ", Vocabulary}, "~"},
    {{"    Picture Completion ", Picture_Completion}, {" Similarities    ", Similarities}, "~"},
    {{"    (Animal House)     ", Animal_Pegs}, {" (Sentences)     ", Sentences}, "~"},
};

// On this scale the verbal list belongs to the right-hand column. Marks follow the list and not
// the column, so the swapped sides need no special handling.
constexpr auto& Verbal_Scale = WPPSI_R_Verbal_Subtests;
constexpr auto& Performance_Scale = WPPSI_R_Performance_Subtests;

// Performance comes first in the opening, the box, the headings, the rows and the averages. Each
// is set separately, so a change of order has to be made in all of them.
constexpr Section_Layout<WPPSI_R_Subtest> Layout = {
    .opening = "On the WPPSI-R, ",
    .first_iq_words = " received a Performance Scale score of ",
    .first_iq = Wechsler_IQ::Performance,
    .line_2_end = ", a ",
    .second_iq_words = "Verbal Scale score of ",
    .second_iq = Wechsler_IQ::Verbal,
    .band_end = ". ",
    .box = {{
        {"      WPPSI-R  Performance IQ : ", Wechsler_IQ::Performance},
        {"      WPPSI-R       Verbal IQ : ", Wechsler_IQ::Verbal},
        {"      WPPSI-R   Full Scale IQ : ", Wechsler_IQ::Full_Scale},
    }},
    .column_headings = {{
        {"PERFORMANCE TESTS", "VERBAL TESTS  "},
        {"----------- -----", "------ -----  "},
        {"  Scaled Score   ", " Scaled Score "},
    }},
    .table_headers = {"Performance Tests", "Verbal Tests"},
    .heading_left_width = 24,
    .heading_right_width = 30,
    .heading_end = "~",
    .rule = "    -------------------------------------------------------~",
    .left_width = 18,
    .right_width = 24,
    .rows = Rows,
    .verbal = Verbal_Scale,
    .performance = Performance_Scale,
    .averages = {{
        {"          Average Performance Subtest Score: ", Wechsler_IQ::Performance},
        {"          Average Verbal Subtest Score: ", Wechsler_IQ::Verbal},
        {"          Average Full Scale Subtest Score: ", Wechsler_IQ::Full_Scale},
    }},
};
}  // namespace wppsi_r

// Every subtest of a scale, in form order.
template <typename Subtest>
constexpr std::array<Subtest, Count_Of<Subtest>> All_Subtests() {
    std::array<Subtest, Count_Of<Subtest>> all{};
    // Relies on the enumerators being numbered from 0 without gaps up to the count; an explicit
    // value in the enum would make this list name the wrong subtests.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Subtest>(i);
    return all;
}

// Gives the rounded average of one group, or nothing when none of the group was entered. The full
// scale is taken from the single scores: verbal 10 and 11 with performance 7 give 28 / 3, so 9,
// whereas averaging the rounded group averages 11 and 7 would also give 9 only by chance.
template <typename Subtest>
std::optional<int> Average_Of(const Section_Layout<Subtest>& layout,
                              const Score_List<Subtest>& scores, Wechsler_IQ part) {
    // Built once per scale at compile time, so asking for the full scale average costs no set-up
    // at run time.
    static constexpr auto All = All_Subtests<Subtest>();
    switch (part) {
        case Wechsler_IQ::Verbal:
            return Subtest_Average(scores, layout.verbal);
        case Wechsler_IQ::Performance:
            return Subtest_Average(scores, layout.performance);
        default:
            return Subtest_Average(scores, std::span<const Subtest>(All));
    }
}

// An average as the report writes it: "*" when none of its subtests was
// entered.
std::string Average_Text(const std::optional<int>& average) {
    return average ? std::to_string(*average) : "*";
}

// A band bound: "*" when the Full Scale IQ was not entered, since a band
// of -5 to 5 would mean nothing.
std::string Band_Bound_Text(int full_scale_iq, int offset) {
    // An IQ of 100 gives "95" for offset -5 and "105" for offset 5.
    return full_scale_iq == 0 ? "*" : std::to_string(full_scale_iq + offset);
}

// Finds the group of a subtest, then compares its score with that group's average, in which the
// subtest itself is counted.
template <typename Subtest>
char Mark_Of(const Section_Layout<Subtest>& layout, const Score_List<Subtest>& scores,
             Subtest subtest) {
    // A subtest missing from the verbal list is taken as performance without further check, so a
    // new subtest must be put in the right list or it is measured against the wrong average.
    bool verbal = false;
    for (Subtest s : layout.verbal) verbal = verbal || s == subtest;
    const std::optional<int> average =
        Average_Of(layout, scores, verbal ? Wechsler_IQ::Verbal : Wechsler_IQ::Performance);
    // Without an average every subtest of the group is 0 and so unmarked.
    return average ? Subtest_Mark(scores[subtest], *average) : ' ';
}

// Writes half a table row. The average is worked out afresh for each cell, which keeps the mark
// independent of the order in which cells are written.
template <typename Subtest>
void Write_Cell(Text_Output& out, const Section_Layout<Subtest>& layout,
                const Score_List<Subtest>& scores, const Cell<Subtest>& cell, int width) {
    // A filled cell takes three table columns (label, score, mark), so an empty one must skip
    // three or the other half would land in the wrong columns.
    if (!cell.subtest) {
        out.Skip_Cells(3);
        return;
    }
    const Subtest s = *cell.subtest;
    // The mark is written even when it is a blank, so the column stays filled and the right half
    // starts at the same place in each row.
    out.Pieces({Right(cell.label, width), Right(Score_Text(scores[s]), 4), " ",
                Cell_Of(std::string(1, Mark_Of(layout, scores, s)))});
}

// Writes the whole section in page order without an early return, so it appears even if no score
// was entered. Each table is opened and closed here before the next begins, and the closing break
// line is what the ability paragraphs start from.
template <typename Subtest>
void Write_Score_Section(Text_Output& out, const Student& student,
                         const Section_Layout<Subtest>& layout,
                         const Wechsler_Scores<Subtest>& scores) {
    const std::string_view name = student.first_name;
    const int full_scale = scores.iq[Wechsler_IQ::Full_Scale];

    // Opening paragraph.
    out.Break_Line();
    // The layout decides which IQ comes first; the Full Scale IQ is third in the sentence for each
    // of the scales.
    out.Line_Of({layout.opening, name, layout.first_iq_words,
                 Score_Text(scores.iq[layout.first_iq]), layout.line_2_end});
    out.Line_Of({layout.second_iq_words, Score_Text(scores.iq[layout.second_iq]),
                 ", and a Full Scale IQ score of ", Score_Text(full_scale), ". "});
    out.Line_Of({"These results indicate that ", name, " is functioning in the ",
                 Describe_Standard_Score(full_scale), " "});
    out.Line("range of intellectual ability with an estimated FSIQ score ");
    out.Line_Of({"between ", Band_Bound_Text(full_scale, -5), " to ",
                 Band_Bound_Text(full_scale, 5), layout.band_end});
    out.Break_Line();

    // IQ box.
    out.Begin_Table({{"Scale"}, {"IQ", Align::Right}, {"Percentile", Align::Right}});
    out.Line("==============================================================~");
    // Score and percentile come from the same value, so the two columns can't disagree.
    for (const Labelled_IQ& line : layout.box) {
        const int iq = scores.iq[line.iq];
        out.Row_Of({Label_Of(line.label), Right(Score_Text(iq), 4), "     Percentile : ",
                    Cell_Of(Percentile_Text(iq)), "~"});
    }
    out.Line("==============================================================~");
    out.End_Table();
    out.Break_Line();

    // Subtest table.
    out.Line("The following scaled scores were recorded:~");
    out.Break_Line();
    // Six columns: label, score and mark for the left group, then the same for the right.
    // Write_Cell fills three of them per call.
    out.Begin_Table({{layout.table_headers[0]},
                     {"Scaled Score", Align::Right},
                     {""},
                     {layout.table_headers[1]},
                     {"Scaled Score", Align::Right},
                     {""}});
    // The table headers above already head the columns in a document, so these typed heading lines
    // are set apart as plain text.
    out.Begin_Plain();
    for (const Column_Heading& heading : layout.column_headings)
        out.Line_Of({Right(heading.left, layout.heading_left_width),
                     Right(heading.right, layout.heading_right_width), layout.heading_end});
    out.End_Plain();
    out.Break_Line();
    out.Line(layout.rule);
    out.Break_Line();
    for (const Table_Row<Subtest>& row : layout.rows) {
        out.Begin_Row();
        // Left before right, since the cells are filled in the order they are written.
        Write_Cell(out, layout, scores.subtests, row.left, layout.left_width);
        Write_Cell(out, layout, scores.subtests, row.right, layout.right_width);
        // The row's ending has to be written before the row is closed.
        out.Line(row.end);
        out.End_Row();
    }
    out.Break_Line();
    out.Line(layout.rule);
    out.Line("      '+' = Relative Subtest Strength~");
    out.Line("      '-' = Relative Subtest Weakness~");
    out.End_Table();
    out.Break_Line();

    // Averages.
    out.Begin_Table({{""}, {"", Align::Right}});
    out.Line("        ========================================~");
    // These are the same rounded averages the marks were measured against, so a reader can check
    // each mark from the page.
    for (const Labelled_IQ& line : layout.averages)
        out.Row_Of({Label_Of(line.label),
                    Cell_Of(Average_Text(Average_Of(layout, scores.subtests, line.iq))), ".~"});
    out.Line("        ========================================~");
    out.End_Table();
    out.Break_Line();
}

}  // namespace

// The distance is taken from the rounded average. With an average of 10, a 13 gets "+", a 7 gets
// "-" and 8 to 12 stay blank; a true mean of 10.5 rounds to 11, and then 13 is no longer marked.
char Subtest_Mark(int score, int average) {
    // Must come first: with an average of 10 a missing subtest's 0 would pass the test for a
    // weakness.
    if (score == 0) return ' ';
    if (score >= average + 3) return '+';
    if (score <= average - 3) return '-';
    return ' ';
}

// Layout and scores share one template parameter, so passing the layout of another scale does not
// compile.
void Write_WAIS_R_Scores(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Write_Score_Section(out, student, wais_r::Layout, scores);
}

void Write_WISC_R_Scores(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Write_Score_Section(out, student, wisc_r::Layout, scores);
}

void Write_WISC_III_Scores(Text_Output& out, const Student& student,
                           const WISC_III_Scores& scores) {
    Write_Score_Section(out, student, wisc_iii::Layout, scores);
}

void Write_WPPSI_R_Scores(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores) {
    Write_Score_Section(out, student, wppsi_r::Layout, scores);
}

// The order matters beyond the page: the score section ends with a break line, and neither the
// attention sentence nor the verbal paragraph of this scale writes a break before its first line.
void Write_WAIS_R(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Write_WAIS_R_Scores(out, student, scores);
    Write_WAIS_R_Abilities(out, student, scores);
}

void Write_WISC_R(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Write_WISC_R_Scores(out, student, scores);
    Write_WISC_R_Abilities(out, student, scores);
}

void Write_WISC_III(Text_Output& out, const Student& student, const WISC_III_Scores& scores) {
    Write_WISC_III_Scores(out, student, scores);
    Write_WISC_III_Abilities(out, student, scores);
}

// The perceptual paragraph comes first here, matching the performance-first order of the score
// section.
void Write_WPPSI_R(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores) {
    Write_WPPSI_R_Scores(out, student, scores);
    Write_WPPSI_R_Abilities(out, student, scores);
}

}  // namespace qm
