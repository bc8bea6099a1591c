#include "report/cognitive/wechsler.h"

#include <array>
#include <string>
#include <string_view>

#include "report/cognitive/wechsler_abilities.h"
#include "report/shared.h"

namespace qm {

namespace {

template <int Subtests>
Wechsler_View View_Of(const Wechsler_Scores<Subtests>& scores, size_t verbal, size_t performance) {
    return {scores.subtests, scores.iq[verbal], scores.iq[performance], scores.iq[2]};
}

// The three parts of a scale: its two subtest groups and the whole scale,
// each with its IQ score.
enum class Part { Verbal, Performance, Full_Scale };

struct Group {
    int first, last;  // subtest numbers

    bool Holds(int subtest) const { return subtest >= first && subtest <= last; }
};

struct Labelled_Part {
    std::string_view label;
    Part part;
};

// A cell of the subtest table; subtest 0 is no cell.
struct Cell {
    std::string_view label;
    int subtest;
};

struct Table_Row {
    Cell left, right;
    std::string_view end;
};

// One line of the table's column headings.
struct Column_Heading {
    std::string_view left, right;
};

// Everything in which the score sections of the scales differ.
struct Section_Layout {
    Wechsler_Scale scale;
    // Opening: opening + first name + first_iq_words + first IQ + line_2_end,
    // then second_iq_words + second IQ + the fixed rest of line 3.
    std::string_view opening;
    std::string_view first_iq_words;
    Part first_iq;
    std::string_view line_2_end;
    std::string_view second_iq_words;
    Part second_iq;
    std::string_view band_end;
    std::array<Labelled_Part, 3> box;
    std::array<Column_Heading, 3> column_headings;
    int heading_left_width, heading_right_width;
    std::string_view heading_end;
    std::string_view rule;
    int left_width, right_width;
    std::span<const Table_Row> rows;
    Group verbal, performance;
    std::array<Labelled_Part, 3> averages;
};

constexpr std::array<Table_Row, 7> WISC_III_Rows = {{
    {{"Information   ", 1}, {"Picture Completion  ", 7}, "~"},
    {{"Similarities  ", 2}, {"Coding              ", 8}, "~"},
    {{"Arithmetic    ", 3}, {"Picture Arrangement ", 9}, "~"},
    {{"Vocabulary    ", 4}, {"Block Design        ", 10}, "~"},
    {{"Comprehension ", 5}, {"Object Assembly     ", 11}, "~"},
    {{"(Digit Span)  ", 6}, {"(Symbol Search)     ", 12}, "~"},
    // Too long for its column, so written whole: the score stands under
    // the performance scores.
    {{"", 0}, {"                                  (Mazes)             ", 13}, "~"},
}};

constexpr std::array<Table_Row, 6> WISC_R_Rows = {{
    {{"Information   ", 1}, {"Picture Completion  ", 7}, "~"},
    {{"Similarities  ", 2}, {"Picture Arrangement ", 8}, "~"},
    {{"Arithmetic    ", 3}, {"Block Design        ", 9}, "~"},
    {{"Vocabulary    ", 4}, {"Object Assembly     ", 10}, "~"},
    {{"Comprehension ", 5}, {"Coding              ", 11}, "~"},
    {{"(Digit Span)  ", 6}, {"(Mazes)             ", 12}, "~"},
}};

constexpr std::array<Table_Row, 6> WAIS_R_Rows = {{
    {{"Information   ", 1}, {"  Picture Completion  ", 7}, "~"},
    {{"Digit Span    ", 2}, {"  Picture Arrangement ", 8}, "~"},
    {{"Vocabulary    ", 3}, {"  Block Design        ", 9}, "~"},
    {{"Arithmetic    ", 4}, {"  Object Assembly     ", 10}, "~"},
    {{"Comprehension ", 5}, {"  Digit Symbol        ", 11}, "~"},
    // No hard break: the break line after the table ends this row.
    {{"Similarities  ", 6}, {"", 0}, ""},
}};

// The left labels are wider than their column and are written whole.
constexpr std::array<Table_Row, 6> WPPSI_R_Rows = {{
    {{"    Object Assembly    ", 1}, {" Information     ", 7}, "~"},
    {{"    Geometric Design   ", 2}, {" Comprehension   ", 8}, "~"},
    {{"    Block Design       ", 3}, {" Arithmetic      ", 9}, "~"},
    {{"    Mazes              ", 4}, {" Vocabulary      ", 10}, "~"},
    {{"    Picture Completion ", 5}, {" Similarities    ", 11}, "~"},
    {{"    (Animal House)     ", 6}, {" (Sentences)     ", 12}, "~"},
}};

constexpr std::string_view Long_Rule =
    "      -------------------------------------------------------~";

constexpr std::array<Labelled_Part, 3> Verbal_First_Averages = {{
    {"          Average Verbal Subtest Score: ", Part::Verbal},
    {"          Average Performance Subtest Score: ", Part::Performance},
    {"          Average Full Scale Subtest Score: ", Part::Full_Scale},
}};

constexpr std::array<Column_Heading, 3> Verbal_First_Headings = {{
    {"VERBAL TESTS", "PERFORMANCE TESTS~"},
    {"------------", "-----------------~"},
    {"Scaled Score", "  Scaled Score   ~"},
}};

constexpr Section_Layout WAIS_R_Layout = {
    .scale = Wechsler_Scale::WAIS_R,
    .opening = "On the WAIS-R, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Part::Verbal,
    .line_2_end = ", a Performance ",
    .second_iq_words = "IQ score of ",
    .second_iq = Part::Performance,
    .band_end = ".~",
    .box = {{
        {"      WAIS-R       Verbal IQ : ", Part::Verbal},
        {"      WAIS-R  Performance IQ : ", Part::Performance},
        {"      WAIS-R   Full Scale IQ : ", Part::Full_Scale},
    }},
    .column_headings = {{
        {"VERBAL TESTS", "PERFORMANCE TESTS~"},
        {"------------", "-----------------~"},
        {"Scaled Score", "  Scaled Score  ~"},
    }},
    .heading_left_width = 20,
    .heading_right_width = 32,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = WAIS_R_Rows,
    .verbal = {1, 6},
    .performance = {7, 11},
    .averages = Verbal_First_Averages,
};

constexpr Section_Layout WISC_R_Layout = {
    .scale = Wechsler_Scale::WISC_R,
    .opening = "On the WISC-R, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Part::Verbal,
    .line_2_end = ", a ",
    .second_iq_words = "Performance IQ score of ",
    .second_iq = Part::Performance,
    .band_end = ".~",
    .box = {{
        {"      WISC-R      Verbal IQ : ", Part::Verbal},
        {"      WISC-R Performance IQ : ", Part::Performance},
        {"      WISC-R  Full Scale IQ : ", Part::Full_Scale},
    }},
    .column_headings = Verbal_First_Headings,
    .heading_left_width = 20,
    .heading_right_width = 33,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = WISC_R_Rows,
    .verbal = {1, 6},
    .performance = {7, 12},
    .averages = Verbal_First_Averages,
};

constexpr Section_Layout WISC_III_Layout = {
    .scale = Wechsler_Scale::WISC_III,
    .opening = "On the WISC-III, ",
    .first_iq_words = " received a Verbal IQ score of ",
    .first_iq = Part::Verbal,
    .line_2_end = ", a ",
    .second_iq_words = "Performance IQ score of ",
    .second_iq = Part::Performance,
    .band_end = ".~",
    .box = {{
        {"    WISC-III      Verbal IQ : ", Part::Verbal},
        {"    WISC-III Performance IQ : ", Part::Performance},
        {"    WISC-III  Full Scale IQ : ", Part::Full_Scale},
    }},
    .column_headings = Verbal_First_Headings,
    .heading_left_width = 20,
    .heading_right_width = 33,
    .heading_end = "",
    .rule = Long_Rule,
    .left_width = 20,
    .right_width = 28,
    .rows = WISC_III_Rows,
    .verbal = {1, 6},
    .performance = {7, 13},
    .averages = Verbal_First_Averages,
};

// The preschool scale puts its performance tests first throughout.
constexpr Section_Layout WPPSI_R_Layout = {
    .scale = Wechsler_Scale::WPPSI_R,
    .opening = "On the WPPSI-R, ",
    .first_iq_words = " received a Performance Scale score of ",
    .first_iq = Part::Performance,
    .line_2_end = ", a ",
    .second_iq_words = "Verbal Scale score of ",
    .second_iq = Part::Verbal,
    .band_end = ". ",
    .box = {{
        {"      WPPSI-R  Performance IQ : ", Part::Performance},
        {"      WPPSI-R       Verbal IQ : ", Part::Verbal},
        {"      WPPSI-R   Full Scale IQ : ", Part::Full_Scale},
    }},
    .column_headings = {{
        {"PERFORMANCE TESTS", "VERBAL TESTS  "},
        {"----------- -----", "------ -----  "},
        {"  Scaled Score   ", " Scaled Score "},
    }},
    .heading_left_width = 24,
    .heading_right_width = 30,
    .heading_end = "~",
    .rule = "    -------------------------------------------------------~",
    .left_width = 18,
    .right_width = 24,
    .rows = WPPSI_R_Rows,
    .verbal = {7, 12},
    .performance = {1, 6},
    .averages = {{
        {"          Average Performance Subtest Score: ", Part::Performance},
        {"          Average Verbal Subtest Score: ", Part::Verbal},
        {"          Average Full Scale Subtest Score: ", Part::Full_Scale},
    }},
};

int IQ_Of(const Wechsler_View& scores, Part part) {
    switch (part) {
        case Part::Verbal:
            return scores.verbal_iq;
        case Part::Performance:
            return scores.performance_iq;
        case Part::Full_Scale:
            break;
    }
    return scores.full_scale_iq;
}

Group Group_Of(const Section_Layout& layout, const Wechsler_View& scores, Part part) {
    switch (part) {
        case Part::Verbal:
            return layout.verbal;
        case Part::Performance:
            return layout.performance;
        case Part::Full_Scale:
            break;
    }
    return {1, static_cast<int>(scores.subtests.size())};
}

// An average as the report writes it: "*" when none of its subtests was
// entered.
std::string Average_Text(const std::optional<int>& average) {
    return average ? std::to_string(*average) : "*";
}

// A band bound: "*" when the Full Scale IQ was not entered, since a band
// of -5 to 5 would mean nothing.
std::string Band_Bound_Text(int full_scale_iq, int offset) {
    return full_scale_iq == 0 ? "*" : std::to_string(full_scale_iq + offset);
}

char Mark_Of(const Section_Layout& layout, const Wechsler_View& scores, int subtest) {
    const Group group = layout.verbal.Holds(subtest) ? layout.verbal : layout.performance;
    const std::optional<int> average = Subtest_Average(scores, group.first, group.last);
    // Without an average every subtest of the group is 0 and so unmarked.
    return average ? Subtest_Mark(scores.Subtest(subtest), *average) : ' ';
}

void Write_Cell(Text_Output& out, const Section_Layout& layout, const Wechsler_View& scores,
                const Cell& cell, int width) {
    if (cell.subtest == 0) return;
    out.Text_Right(cell.label, width);
    out.Text_Right(Score_Text(scores.Subtest(cell.subtest)), 4);
    out.Text(" ");
    out.Char(Mark_Of(layout, scores, cell.subtest));
}

void Write_Score_Section(Text_Output& out, const Section_Layout& layout) {
    const Wechsler_View scores = Wechsler_Scores_Of(layout.scale);
    const std::string& name = The_Case().id.first_name;
    const int full_scale = scores.full_scale_iq;

    // Opening paragraph.
    out.Break_Line();
    out.Text(layout.opening);
    out.Text(name);
    out.Text(layout.first_iq_words);
    out.Text(Score_Text(IQ_Of(scores, layout.first_iq)));
    out.Text(layout.line_2_end);
    out.End_Line();
    out.Text(layout.second_iq_words);
    out.Text(Score_Text(IQ_Of(scores, layout.second_iq)));
    out.Text(", and a Full Scale IQ score of ");
    out.Text(Score_Text(full_scale));
    out.Text(". ");
    out.End_Line();
    out.Text("These results indicate that ");
    out.Text(name);
    out.Text(" is functioning in the ");
    out.Text(Describe_Standard_Score(full_scale));
    out.Text(" ");
    out.End_Line();
    out.Line("range of intellectual ability with an estimated FSIQ score ");
    out.Text("between ");
    out.Text(Band_Bound_Text(full_scale, -5));
    out.Text(" to ");
    out.Text(Band_Bound_Text(full_scale, 5));
    out.Text(layout.band_end);
    out.End_Line();
    out.Break_Line();

    // IQ box.
    out.Line("==============================================================~");
    for (const Labelled_Part& line : layout.box) {
        const int iq = IQ_Of(scores, line.part);
        out.Text(line.label);
        out.Text_Right(Score_Text(iq), 4);
        out.Text("     Percentile : ");
        out.Text(Percentile_Text(iq));
        out.Text("~");
        out.End_Line();
    }
    out.Line("==============================================================~");
    out.Break_Line();

    // Subtest table.
    out.Line("The following scaled scores were recorded:~");
    out.Break_Line();
    for (const Column_Heading& heading : layout.column_headings) {
        out.Text_Right(heading.left, layout.heading_left_width);
        out.Text_Right(heading.right, layout.heading_right_width);
        out.Text(layout.heading_end);
        out.End_Line();
    }
    out.Break_Line();
    out.Line(layout.rule);
    out.Break_Line();
    for (const Table_Row& row : layout.rows) {
        Write_Cell(out, layout, scores, row.left, layout.left_width);
        Write_Cell(out, layout, scores, row.right, layout.right_width);
        out.Text(row.end);
        out.End_Line();
    }
    out.Break_Line();
    out.Line(layout.rule);
    out.Line("      '+' = Relative Subtest Strength~");
    out.Line("      '-' = Relative Subtest Weakness~");
    out.Break_Line();

    // Averages.
    out.Line("        ========================================~");
    for (const Labelled_Part& line : layout.averages) {
        const Group group = Group_Of(layout, scores, line.part);
        out.Text(line.label);
        out.Text(Average_Text(Subtest_Average(scores, group.first, group.last)));
        out.Text(".~");
        out.End_Line();
    }
    out.Line("        ========================================~");
    out.Break_Line();
}

using Writer = void (*)(Text_Output&);

void Write_All(Text_Output& out, std::span<const Writer> writers) {
    for (auto writer : writers) writer(out);
}

constexpr std::array<Writer, 5> WAIS_R_Writers = {
    Write_WAIS_R_Scores,     Write_WAIS_R_Attention, Write_WAIS_R_Verbal,
    Write_WAIS_R_Perceptual, Write_WAIS_R_Speed,
};
constexpr std::array<Writer, 5> WISC_R_Writers = {
    Write_WISC_R_Scores,     Write_WISC_R_Attention, Write_WISC_R_Verbal,
    Write_WISC_R_Perceptual, Write_WISC_R_Speed,
};
constexpr std::array<Writer, 5> WISC_III_Writers = {
    Write_WISC_III_Scores,
    Write_WISC_III_Verbal_Comprehension,
    Write_WISC_III_Perceptual_Organization,
    Write_WISC_III_Processing_Speed,
    Write_WISC_III_Freedom_From_Distractibility,
};
constexpr std::array<Writer, 3> WPPSI_R_Writers = {
    Write_WPPSI_R_Scores,
    Write_WPPSI_R_Perceptual,
    Write_WPPSI_R_Verbal,
};

}  // namespace

Wechsler_View Wechsler_Scores_Of(Wechsler_Scale scale) {
    const Case_Record& c = The_Case();
    switch (scale) {
        case Wechsler_Scale::WAIS_R:
            return View_Of(c.wais_r, 0, 1);
        case Wechsler_Scale::WISC_R:
            return View_Of(c.wisc_r, 0, 1);
        case Wechsler_Scale::WISC_III:
            return View_Of(c.wisc3, 0, 1);
        case Wechsler_Scale::WPPSI_R:
            break;
    }
    return View_Of(c.wppsi_r, 1, 0);
}

std::optional<int> Subtest_Average(const Wechsler_View& scores, int first, int last) {
    long sum = 0;
    long count = 0;
    for (int n = first; n <= last; ++n) {
        const int score = scores.Subtest(n);
        if (score == 0) continue;
        sum += score;
        ++count;
    }
    if (count == 0) return std::nullopt;
    return static_cast<int>(Round_Half_Up(sum, count));
}

char Subtest_Mark(int score, int average) {
    if (score == 0) return ' ';
    if (score >= average + 3) return '+';
    if (score <= average - 3) return '-';
    return ' ';
}

void Write_WAIS_R_Scores(Text_Output& out) {
    Write_Score_Section(out, WAIS_R_Layout);
}

void Write_WISC_R_Scores(Text_Output& out) {
    Write_Score_Section(out, WISC_R_Layout);
}

void Write_WISC_III_Scores(Text_Output& out) {
    Write_Score_Section(out, WISC_III_Layout);
}

void Write_WPPSI_R_Scores(Text_Output& out) {
    Write_Score_Section(out, WPPSI_R_Layout);
}

void Write_WAIS_R(Text_Output& out) {
    Write_All(out, WAIS_R_Writers);
}

void Write_WISC_R(Text_Output& out) {
    Write_All(out, WISC_R_Writers);
}

void Write_WISC_III(Text_Output& out) {
    Write_All(out, WISC_III_Writers);
}

void Write_WPPSI_R(Text_Output& out) {
    Write_All(out, WPPSI_R_Writers);
}

}  // namespace qm
