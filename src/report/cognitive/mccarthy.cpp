/*
 * Turns McCarthy raw scores into two report tables. The first sums subtests into composites and
 * sets each sum beside a scale index read from the scores passed in; no index is worked out here.
 * The second looks subtests up in step tables of raw-score limits and prints the test age found.
 * Those tables are tied to the subtest enumeration by position, which a compile-time check guards,
 * so a lookup is a plain index followed by a short scan. Nothing is kept between calls, and a raw
 * score of 0 is summed and looked up like any other, not treated as missing.
 */
#include "report/cognitive/mccarthy.h"

#include <array>
#include <initializer_list>
#include <span>

#include "case/case_record.h"

namespace qm {

namespace {

using M = McCarthy_Subtest;

// One step of a test-age table: the test age of every raw score from the
// step before up to up_to.  Every table ends with a step up to 255, the
// largest raw score a field can hold.
struct Age_Step {
    // Inclusive upper limit. Steps must rise within a table, because McCarthy_Test_Age stops at
    // the first one that reaches the raw score; a smaller limit placed after a larger one would
    // never be used.
    int up_to;
    std::string_view age;
};

constexpr Age_Step Block_Building_Ages[] = {
    {3, "< 2.5"}, {5, "  2.5"}, {6, "  3.0"},  {7, "  3.5"},
    {8, "  4.0"}, {9, "  5.0"}, {10, "  6.0"}, {255, "> 6.0"},
};
// A raw score of 0 already has a listed age here, so the table opens without a "<" step. The
// tables for Verbal Memory II, Numeral Memory II, Draw A Child and Opposite Analogies open the
// same way.
constexpr Age_Step Puzzle_Solving_Ages[] = {
    {0, "  2.5"},  {1, "  3.0"},  {2, "  3.5"},   {3, "  4.0"}, {4, "  4.5"},
    {5, "  5.0"},  {6, "  5.5"},  {7, "  6.0"},   {8, "  6.5"}, {9, "  7.5"},
    {10, "  8.0"}, {11, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Pictorial_Memory_Ages[] = {
    {0, "< 2.5"}, {1, "  2.5"}, {2, "  3.5"},   {3, "  4.5"},
    {4, "  6.0"}, {5, "  8.0"}, {255, "> 8.5"},
};
constexpr Age_Step Word_Knowledge_Ages[] = {
    {6, "< 2.5"},  {8, "  2.5"},  {10, "  3.0"}, {11, "  3.5"}, {13, "  4.0"},
    {15, "  4.5"}, {16, "  5.0"}, {17, "  5.5"}, {18, "  6.0"}, {19, "  6.5"},
    {20, "  7.0"}, {21, "  7.5"}, {22, "  8.0"}, {23, "  8.5"}, {255, "> 8.5"},
};
// The blank steps are deliberate entries, not padding: a raw score of 9 prints no age, while 8
// prints 5.0 and 10 prints 6.0. Dropping the step for 9 would let that score fall through to 6.0.
constexpr Age_Step Number_Questions_Ages[] = {
    {1, "< 2.5"}, {2, "  2.5"},  {3, "    "},    {4, "  3.0"},  {5, "    "},  {6, "  4.0"},
    {7, "    "},  {8, "  5.0"},  {9, "    "},    {10, "  6.0"}, {11, "    "}, {12, "  6.5"},
    {13, "    "}, {14, "  7.0"}, {15, "    "},   {16, "  7.5"}, {17, "    "}, {18, "  8.0"},
    {19, "    "}, {20, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Tapping_Sequence_Ages[] = {
    {0, "< 2.5"}, {1, "  2.5"}, {2, "  3.5"}, {3, "  4.5"},
    {4, "  5.5"}, {5, "  7.0"}, {6, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Verbal_Memory_I_Ages[] = {
    {1, "< 2.5"},  {3, "  2.5"},  {5, "  3.0"},  {7, "  3.5"},  {9, "  4.0"},   {10, "  4.5"},
    {11, "  5.0"}, {12, "  5.5"}, {13, "  7.0"}, {14, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Verbal_Memory_II_Ages[] = {
    {0, "  2.5"}, {1, "  3.0"}, {2, "  3.5"}, {3, "  4.0"}, {4, "  4.5"},   {5, "  5.0"},
    {6, "  5.5"}, {7, "  6.5"}, {8, "  7.5"}, {9, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Right_Left_Orientation_Ages[] = {
    {1, "< 2.5"}, {2, "  2.5"}, {3, "  3.0"}, {4, "  3.5"},  {5, "  4.0"},   {6, "  5.0"},
    {7, "  6.0"}, {8, "  7.0"}, {9, "  8.0"}, {10, "  8.5"}, {255, "> 8.5"},
};
// Steps may cover one raw score or several. Here 7 and 8 share 3.5, since the step before ends at
// 6, while 9 alone gives 4.0.
constexpr Age_Step Leg_Coordination_Ages[] = {
    {2, "< 2.5"},  {4, "  2.5"},  {6, "  3.0"},  {8, "  3.5"},  {9, "  4.0"},
    {10, "  4.5"}, {11, "  5.0"}, {12, "  6.0"}, {13, "  7.5"}, {255, "> 7.5"},
};
constexpr Age_Step Arm_Coordination_Ages[] = {
    {0, "< 2.5"},  {1, "  2.5"},  {3, "  3.0"},  {4, "  3.5"},  {6, "  4.0"},
    {7, "  4.5"},  {8, "  5.0"},  {10, "  5.5"}, {12, "  6.0"}, {14, "  6.5"},
    {16, "  7.0"}, {17, "  7.5"}, {18, "  8.0"}, {19, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Imitative_Action_Ages[] = {
    {1, "< 2.5"}, {2, "  2.5"}, {3, "  3.5"}, {4, "  5.0"}, {255, "> 5.0"},
};
constexpr Age_Step Draw_A_Design_Ages[] = {
    {0, "< 2.5"},  {1, "  2.5"},  {2, "  3.0"},  {3, "  3.5"},  {4, "  4.0"},
    {6, "  4.5"},  {7, "  5.0"},  {8, "  5.5"},  {10, "  6.0"}, {11, "  6.5"},
    {12, "  7.0"}, {13, "  7.5"}, {14, "  8.0"}, {15, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Draw_A_Child_Ages[] = {
    {0, "  2.5"},  {1, "  3.0"},  {3, "  3.5"},   {6, "  4.0"},  {8, "  4.5"},
    {9, "  5.0"},  {10, "  5.5"}, {11, "  6.0"},  {12, "  7.0"}, {13, "  7.5"},
    {14, "  8.0"}, {15, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Numeral_Memory_I_Ages[] = {
    {1, "< 2.5"}, {2, "  2.5"}, {3, "  3.0"}, {4, "  3.5"}, {5, "  4.5"},
    {6, "  5.5"}, {7, "  6.5"}, {8, "  7.5"}, {9, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Numeral_Memory_II_Ages[] = {
    {0, "  3.5"}, {1, "     "}, {2, "  5.0"}, {3, "     "}, {4, "  6.0"},
    {5, "     "}, {6, "  7.0"}, {7, "     "}, {8, "  8.0"}, {255, "> 8.5"},
};
constexpr Age_Step Verbal_Fluency_Ages[] = {
    {1, "< 2.5"},  {3, "  2.5"},  {5, "  3.0"},  {7, "  3.5"},  {9, "  4.0"},
    {11, "  4.5"}, {13, "  5.0"}, {15, "  5.5"}, {17, "  6.0"}, {19, "  6.5"},
    {20, "  7.0"}, {22, "  7.5"}, {23, "  8.0"}, {24, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Counting_Sorting_Ages[] = {
    {0, "< 2.5"}, {1, "  2.5"}, {2, "  3.0"}, {3, "  3.5"}, {4, "  4.0"},   {5, "  4.5"},
    {6, "  5.0"}, {7, "  5.5"}, {8, "  6.5"}, {9, "  7.5"}, {255, "> 7.5"},
};
// Up to 16 only the even raw scores have a listed age; the odd ones are blank. From 17 on, the
// last step answers.
constexpr Age_Step Opposite_Analogies_Ages[] = {
    {0, "  2.5"},  {1, "     "},  {2, "  3.0"},  {3, "     "},  {4, "  3.5"},  {5, "     "},
    {6, "  4.0"},  {7, "     "},  {8, "  4.5"},  {9, "     "},  {10, "  5.5"}, {11, "     "},
    {12, "  6.5"}, {13, "     "}, {14, "  7.5"}, {15, "     "}, {16, "  8.5"}, {255, "> 8.5"},
};
constexpr Age_Step Conceptual_Grouping_Ages[] = {
    {0, "< 2.5"}, {2, "  2.5"}, {3, "  3.0"}, {4, "  3.5"},  {5, "  4.0"},  {6, "  4.5"},
    {7, "  5.0"}, {8, "  5.5"}, {9, "  6.5"}, {10, "  7.5"}, {11, "  8.5"}, {255, "> 8.5"},
};

struct Test_Age_Row {
    M subtest;
    std::string_view label;  // 24 characters
    // A view of one of the arrays above, not a copy; those arrays are namespace constants, so the
    // view stays valid for the whole run.
    std::span<const Age_Step> ages;
};

// The position of a row is the numeric value of its subtest, which McCarthy_Test_Age relies on
// when it indexes. The same order is the printed order of the test-age table, so moving a subtest
// in the enumeration also moves its line in the report.
constexpr std::array<Test_Age_Row, 20> Test_Age_Rows = {{
    {McCarthy_Subtest::Block_Building, "Block Building          ", Block_Building_Ages},
    {McCarthy_Subtest::Puzzle_Solving, "Puzzle Solving          ", Puzzle_Solving_Ages},
    {McCarthy_Subtest::Pictorial_Memory, "Pictorial Memory        ", Pictorial_Memory_Ages},
    {McCarthy_Subtest::Word_Knowledge, "Word Knowledge          ", Word_Knowledge_Ages},
    {McCarthy_Subtest::Number_Questions, "Number Questions        ", Number_Questions_Ages},
    {McCarthy_Subtest::Tapping_Sequence, "Tapping Sequence        ", Tapping_Sequence_Ages},
    {McCarthy_Subtest::Verbal_Memory_I, "Verbal Memory I         ", Verbal_Memory_I_Ages},
    {McCarthy_Subtest::Verbal_Memory_II, "Verbal Memory II        ", Verbal_Memory_II_Ages},
    {McCarthy_Subtest::Right_Left_Orientation, "Right-Left Orientation  ",
     Right_Left_Orientation_Ages},
    {McCarthy_Subtest::Leg_Coordination, "Leg Coordination        ", Leg_Coordination_Ages},
    {McCarthy_Subtest::Arm_Coordination, "Arm Coordination        ", Arm_Coordination_Ages},
    {McCarthy_Subtest::Imitative_Action, "Imitative Action        ", Imitative_Action_Ages},
    {McCarthy_Subtest::Draw_A_Design, "Draw A Design           ", Draw_A_Design_Ages},
    {McCarthy_Subtest::Draw_A_Child, "Draw A Child            ", Draw_A_Child_Ages},
    {McCarthy_Subtest::Numeral_Memory_I, "Numerical Memory I      ", Numeral_Memory_I_Ages},
    {McCarthy_Subtest::Numeral_Memory_II, "Numerical Memory II     ", Numeral_Memory_II_Ages},
    {McCarthy_Subtest::Verbal_Fluency, "Verbal Fluency          ", Verbal_Fluency_Ages},
    {McCarthy_Subtest::Counting_Sorting, "Counting and Sorting    ", Counting_Sorting_Ages},
    {McCarthy_Subtest::Opposite_Analogies, "Opposite Analogies      ", Opposite_Analogies_Ages},
    {McCarthy_Subtest::Conceptual_Grouping, "Conceptual Grouping     ", Conceptual_Grouping_Ages},
}};

// Runs while compiling, so a misplaced row or a table without its closing step stops the build
// instead of printing a wrong age. It looks only at row positions and at the last limit of each
// table; that the limits rise in between has to be checked by hand when a table is edited.
constexpr bool Tables_In_Order_And_Complete() {
    for (size_t i = 0; i < Test_Age_Rows.size(); ++i) {
        if (static_cast<size_t>(Test_Age_Rows[i].subtest) != i) return false;
        if (Test_Age_Rows[i].ages.back().up_to != 255) return false;
    }
    return true;
}
static_assert(Tables_In_Order_And_Complete(),
              "one test-age table per subtest, in subtest order, each up to 255");

// Adds the raw scores as they stand. A subtest holding 0 adds nothing and does not void the sum,
// unlike the DTLA-2 composites, where a 0 means not entered.
int Sum(const McCarthy_Scores& scores, std::initializer_list<M> subtests) {
    int sum = 0;
    for (M s : subtests) sum += scores.scores[s];
    return sum;
}

}  // namespace

// Takes the age of the first step whose limit is not below the raw score. Arm Coordination with a
// raw score of 9 passes the step up to 8, stops at the step up to 10 and gives 5.5.
std::string_view McCarthy_Test_Age(McCarthy_Subtest subtest, int raw_score) {
    const std::span<const Age_Step> ages = Test_Age_Rows[static_cast<size_t>(subtest)].ages;
    for (const Age_Step& step : ages)
        if (raw_score <= step.up_to) return step.age;
    // Reached only by a raw score above 255, which then gets the same open-ended age as the last
    // step.
    return ages.back().age;
}

// A subtest may count in more than one composite, so the six sums must not be added together.
// Draw_A_Design, for one, is part of both Perceptual_Performance and Motor.
int McCarthy_Composite_Sum(const McCarthy_Scores& s, McCarthy_Composite composite) {
    switch (composite) {
        case McCarthy_Composite::Verbal:
            return Sum(s, {M::Pictorial_Memory, M::Word_Knowledge, M::Verbal_Memory_I,
                           M::Verbal_Memory_II, M::Verbal_Fluency, M::Opposite_Analogies});
        case McCarthy_Composite::Perceptual_Performance:
            return Sum(s, {M::Block_Building, M::Puzzle_Solving, M::Tapping_Sequence,
                           M::Right_Left_Orientation, M::Draw_A_Design, M::Draw_A_Child,
                           M::Conceptual_Grouping});
        case McCarthy_Composite::Quantitative:
            return Sum(s, {M::Number_Questions, M::Numeral_Memory_I, M::Numeral_Memory_II,
                           M::Counting_Sorting});
        // The three parts share no subtest, so nothing is counted twice. Together they cover 17 of
        // the 20; Leg_Coordination, Arm_Coordination and Imitative_Action count in Motor alone.
        // With sums of 60, 50 and 30 the result is 140, and a change to any of the three lists
        // changes this sum too.
        case McCarthy_Composite::General_Cognitive:
            return McCarthy_Composite_Sum(s, McCarthy_Composite::Verbal) +
                   McCarthy_Composite_Sum(s, McCarthy_Composite::Perceptual_Performance) +
                   McCarthy_Composite_Sum(s, McCarthy_Composite::Quantitative);
        // Regroups subtests already counted above: three from Verbal, Tapping_Sequence from
        // Perceptual_Performance and two from Quantitative.
        case McCarthy_Composite::Memory:
            return Sum(s, {M::Pictorial_Memory, M::Tapping_Sequence, M::Verbal_Memory_I,
                           M::Verbal_Memory_II, M::Numeral_Memory_I, M::Numeral_Memory_II});
        case McCarthy_Composite::Motor:
            return Sum(s, {M::Leg_Coordination, M::Arm_Coordination, M::Imitative_Action,
                           M::Draw_A_Design, M::Draw_A_Child});
    }
    // Every enumerator returns inside the switch, so only a value cast from outside the
    // enumeration gets here.
    return 0;
}

void Write_McCarthy_Composites(Text_Output& out, const Student& student, const McCarthy_Scores& s) {
    using Comp = McCarthy_Composite;
    // The raw sum is computed from the subtests at the moment of writing, whereas the index is
    // passed in from the record. The two are not checked against each other, so an index entered
    // wrongly is printed as entered.
    const auto row = [&](std::string_view label, Comp composite, int index) {
        out.Row_Of({Label_Of(label), Num(McCarthy_Composite_Sum(s, composite), 9), "     ",
                    Num(index, 10), "~"});
    };
    const std::string_view rule = "----------------------------------------------~";
    out.Break_Line();
    out.Line_Of(
        {"On the McCarthy Scales, ", student.first_name, " received the following scores:~"});
    out.Break_Line();
    out.Begin_Table({{"Scale"},
                     {"Composite Raw Score", Align::Right},
                     {"Scale Index", Align::Right}});
    out.Plain_Lines({"                         Composite~",
                     "                            Raw           Scale~",
                     "   Scale                   Score          Index~",
                     "   -----                   -----          -----~"});
    out.Break_Line();
    row("Verbal (V)           ", Comp::Verbal, s.indexes[McCarthy_Index::Verbal]);
    // The text forms break the next row's label over two lines.
    out.Plain_Lines({"Performance- ~"});
    row("  Performance (P)    ", Comp::Perceptual_Performance,
        s.indexes[McCarthy_Index::Perceptual_Performance]);
    row("Quantitative (Q)     ", Comp::Quantitative, s.indexes[McCarthy_Index::Quantitative]);
    out.Line(rule);
    // The general index has a field of its own and is not an entry of s.indexes like the other
    // five. The rules before and after set this row apart as the total of the three above it.
    row("General Cognitive    ", Comp::General_Cognitive, s.general);
    out.Line(rule);
    row("Memory (Mem)         ", Comp::Memory, s.indexes[McCarthy_Index::Memory]);
    row("Motor (Mot)          ", Comp::Motor, s.indexes[McCarthy_Index::Motor]);
    out.Break_Line();
    out.End_Table();
}

void Write_McCarthy_Test_Ages(Text_Output& out, const Student& student, const McCarthy_Scores& s) {
    // Counts completed years as stored in age_years, so a student with age_years of 4 loses the
    // row whatever the months.
    const bool five_or_older = student.age_years >= 5;
    out.Break_Line();
    out.Begin_Table({{"McCarthy Composite"}, {"Raw Score", Align::Right}, {"Test Age"}});
    out.Plain_Lines({"McCarthy Composite Raw Scores........Test Age~"});
    out.Break_Line();
    for (const Test_Age_Row& row : Test_Age_Rows) {
        // Leaves out the row only. McCarthy_Composite_Sum takes no age, so a raw score stored for
        // this subtest still counts in Perceptual_Performance.
        if (row.subtest == M::Right_Left_Orientation && !five_or_older) continue;
        const int raw = s.scores[row.subtest];
        out.Row_Of({Label_Of(row.label), Num(raw, 2), "      ",
                    Cell_Of(McCarthy_Test_Age(row.subtest, raw)), "~"});
    }
    out.Break_Line();
    out.End_Table();
}

void Write_McCarthy(Text_Output& out, const Student& student, const McCarthy_Scores& s) {
    Write_McCarthy_Composites(out, student, s);
    Write_McCarthy_Test_Ages(out, student, s);
}

}  // namespace qm
