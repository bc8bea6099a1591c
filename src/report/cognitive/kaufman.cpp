#include "report/cognitive/kaufman.h"

#include <array>
#include <bit>
#include <span>
#include <string_view>

#include "case/case_record.h"
#include "report/shared.h"

namespace qm {

namespace {

// The WISC-R subtests as a set of bits; bit i is subtest i + 1 of the
// WISC-R form.
enum Subtest : unsigned {
    Inf = 1u << 0,
    Sim = 1u << 1,
    Ari = 1u << 2,
    Voc = 1u << 3,
    Com = 1u << 4,
    DS = 1u << 5,  // Digit Span
    PC = 1u << 6,
    PA = 1u << 7,
    BD = 1u << 8,
    OA = 1u << 9,
    Cod = 1u << 10,
    Mz = 1u << 11,  // Mazes
};
constexpr int WISC_R_Subtests = 12;

// The subtest whose score a line needs; Always for none.
enum class Needs : unsigned { Always = 0, Digit_Span = DS, Mazes = Mz };

struct Worksheet_Score {
    std::string_view label;
    unsigned subtests;
    Needs needs = Needs::Always;
    std::string_view end = "~~";  // the line after the score
};

struct Worksheet_Method {
    std::string_view opening_break;
    std::string_view first_line;
    std::string_view second_line;  // followed by the student's name when named
    bool names_student;
    std::string_view third_line;
    std::span<const Worksheet_Score> scores;
};

constexpr Worksheet_Score Influence_Scores[] = {
    {"The Ability To Respond When Uncertain scale score is ", PC | OA | Mz, Needs::Mazes},
    {"The Achievement Pressure scale score is ", Ari | PA | BD | OA | Cod | Mz, Needs::Mazes},
    {"The Cognitive Style scale score is ", PC | BD | OA},
    {"The Anxiety scale score is ", Ari | DS | Cod, Needs::Digit_Span},
    {"The Attention Span scale score is ", Ari | DS, Needs::Digit_Span},
    {"The Concentration scale score is ", Ari | PC, Needs::Digit_Span},
    {"The Distractibility scale score is ", Ari | DS | Cod, Needs::Digit_Span},
    {"The Cultural Opportunities scale score is ", Inf | Voc | PA},
    {"The Extent of Outside Reading scale score is ", Inf | Sim | Com},
    {"The Richness of Early Environment scale score is ", Inf | Voc},
    {"The School Learning scale score is ", Inf | Ari | Voc},
};

constexpr Worksheet_Score Subtest_Profile_Scores[] = {
    {"The Freedom from Distractibility (scale) score is ", Ari | DS | Cod, Needs::Digit_Span},
    {"Facility with numbers score is ", Ari | DS | Cod, Needs::Digit_Span},
    {"The Sequencing score is ", Ari | DS | PA | Cod},
    {"Guilford's Evaluation score is ", Com | PC | PA | BD | OA | Cod},
    {"Social judgment and Common sense score is ", Com | PA},
    {"Distinguishing essential details score is ", Sim | PC | PA},
    {"The Learning ability score is ", Voc | Cod},
    {"Guilford's Cognition score is ", Sim | Ari | Voc | PC | BD | OA | Mz, Needs::Mazes},
    {"The Reasoning score is ", Sim | Ari | Com | PA | Mz, Needs::Mazes, "~"},
};

constexpr Worksheet_Score Verbal_Profile_Scores[] = {
    {"The verbal comprehension (factor analysis) score is ", Inf | Sim | Voc | Com},
    {"The verbal conceptualization (Bannatyne) score is ", Sim | Voc | Com},
    {"The acquired knowledge (Bannatyne) score is ", Inf | Ari | Voc},
    {"The memory (Guilford) score is ", Inf | Ari | DS, Needs::Digit_Span},
    {"The mental alertness score is ", Ari | DS, Needs::Digit_Span},
    {"The degree of abstract thinking score is ", Sim | Voc},
    {"The fund of information score is ", Inf | Voc},
    {"The long-term memory score is ", Inf | Ari | Voc},
    {"The verbal concept formation score is ", Sim | Voc},
    {"The verbal expression score is ", Sim | Voc | Com},
};

constexpr Worksheet_Score Performance_Profile_Scores[] = {
    {"The perceptual organization (factor analysis) score is ", PC | PA | BD | OA | Mz,
     Needs::Mazes},
    {"The spatial (Bannatyne) score is ", PC | BD | OA | Mz, Needs::Mazes},
    {"The laterated brain function score is ", PA | BD | Cod | Mz, Needs::Mazes},
    {"The pencil and paper score is ", Cod | Mz, Needs::Mazes},
    {"The planning ability score is ", PA | Mz, Needs::Mazes},
    {"The visual-motor coordination score is ", BD | OA | Cod | Mz, Needs::Mazes},
    {"The convergent production (Guilford) score is ", PA | Cod},
    {"The holistic (right brain) processing score is ", PC | OA},
    {"The reproduction of a model score is ", BD | Cod},
    {"The synthesis score is ", PA | BD | OA},
    {"The visual memory score is ", PC | Cod},
    {"The visual organization (without motor activity) score is ", PC | PA},
    {"The visual perception of abstract stimuli score is ", BD | Cod},
    {"The visual perception of meaningful stimuli score is ", PC | PA | OA},
};

constexpr std::string_view Related_To = "fluctuations.  These abilities are related to ";
constexpr std::string_view Average_Scale_Score =
    "overall functioning.  An average scale score is 10. ";

constexpr Worksheet_Method Influences = {
    "~~",
    "This is a step-by-step method for interpreting subtest ",
    "fluctuations.  These are influences likely to affect a ",
    false,
    "student's overall functioning.  An average score is 10. ",
    Influence_Scores,
};

constexpr Worksheet_Method Subtest_Profile = {
    "~",
    "This is a subtest profile method for interpreting subtest ",
    Related_To,
    true,
    Average_Scale_Score,
    Subtest_Profile_Scores,
};

constexpr Worksheet_Method Verbal_Profile = {
    "~",
    "This is a profile method for interpreting verbal subtest ",
    Related_To,
    true,
    Average_Scale_Score,
    Verbal_Profile_Scores,
};

constexpr Worksheet_Method Performance_Profile = {
    "~~",
    "This is a profile method for interpreting performance subtest ",
    Related_To,
    true,
    Average_Scale_Score,
    Performance_Profile_Scores,
};

// The listed subtests' mean, half up; the divisor is the number listed.
long Mean_Of(unsigned subtests) {
    const auto& scores = The_Case().wisc_r.subtests;
    long sum = 0;
    for (int i = 0; i < WISC_R_Subtests; ++i)
        if (subtests & (1u << i)) sum += scores[static_cast<size_t>(i)];
    return Round_Half_Up(sum, std::popcount(subtests));
}

// False when the score needs a subtest that was not entered.
bool Entered(Needs needs) {
    const auto subtest = static_cast<unsigned>(needs);
    if (subtest == 0) return true;
    return The_Case().wisc_r.subtests[static_cast<size_t>(std::countr_zero(subtest))] != 0;
}

void Write_Method(Text_Output& out, const Worksheet_Method& method) {
    out.Line(method.opening_break);
    out.Line(method.first_line);
    out.Text(method.second_line);
    if (method.names_student) {
        out.Text(The_Case().id.first_name);
        out.Text("'s ");
    }
    out.End_Line();
    out.Line(method.third_line);
    out.Line("~~");
    for (const Worksheet_Score& score : method.scores) {
        if (!Entered(score.needs)) continue;
        out.Text(score.label);
        out.Number(Mean_Of(score.subtests));
        out.Line(". ");
        out.Line(score.end);
    }
}

}  // namespace

void Write_Kaufman_Heading(Text_Output& out) {
    out.Line("~~");
    out.Line("KAUFMAN'S WORKSHEET INTERPRETATIONS:~");
    out.Line("--------- --------- ---------------~");
}

void Write_Kaufman_Influences(Text_Output& out) {
    Write_Method(out, Influences);
}

void Write_Kaufman_Subtest_Profile(Text_Output& out) {
    Write_Method(out, Subtest_Profile);
}

void Write_Kaufman_Verbal_Profile(Text_Output& out) {
    Write_Method(out, Verbal_Profile);
}

void Write_Kaufman_Performance_Profile(Text_Output& out) {
    Write_Method(out, Performance_Profile);
}

void Write_Kaufman_Interpretations(Text_Output& out) {
    // Choices in the case: A, B, C, D; in the report: A, D, B, C.
    struct Choice_Writer {
        size_t choice;
        void (*writer)(Text_Output&);
    };
    static constexpr Choice_Writer In_Report_Order[] = {
        {0, Write_Kaufman_Influences},
        {3, Write_Kaufman_Subtest_Profile},
        {1, Write_Kaufman_Verbal_Profile},
        {2, Write_Kaufman_Performance_Profile},
    };
    const auto& choices = The_Case().kaufman;
    for (const Choice_Writer& c : In_Report_Order)
        if (choices[c.choice]) c.writer(out);
}

}  // namespace qm
