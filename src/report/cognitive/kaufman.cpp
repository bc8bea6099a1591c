/*
 * Writes interpretations of WISC-R subtest scores, each the rounded mean of a few subtests. The
 * wording and the subtests of each mean sit in constant tables, grouped into four methods that
 * Write_Method prints in the same way: an introduction, then a line for each score whose subtests
 * were all entered. The public profile functions each pass one method to it, and
 * Write_Kaufman_Interpretations runs the chosen ones in report order. The heading is separate and
 * is not written by that function, so a caller that wants it must write it first.
 */
#include "report/cognitive/kaufman.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "case/case_record.h"
#include "report/common/shared.h"

namespace qm {

namespace {

// The WISC-R subtests by the short names of the worksheet's formulas.
constexpr auto Inf = WISC_R_Subtest::Information;
constexpr auto Sim = WISC_R_Subtest::Similarities;
constexpr auto Ari = WISC_R_Subtest::Arithmetic;
constexpr auto Voc = WISC_R_Subtest::Vocabulary;
constexpr auto Com = WISC_R_Subtest::Comprehension;
constexpr auto DS = WISC_R_Subtest::Digit_Span;
constexpr auto PC = WISC_R_Subtest::Picture_Completion;
constexpr auto PA = WISC_R_Subtest::Picture_Arrangement;
constexpr auto BD = WISC_R_Subtest::Block_Design;
constexpr auto OA = WISC_R_Subtest::Object_Assembly;
constexpr auto Cod = WISC_R_Subtest::Coding;
constexpr auto Mz = WISC_R_Subtest::Mazes;

// The subtests whose mean is a worksheet score.
class Subtest_List {
  public:
    // Lets the tables below list subtests in braces. The tables are constexpr, so a list longer
    // than the array would fail to compile rather than overrun it.
    constexpr Subtest_List(std::initializer_list<WISC_R_Subtest> subtests) {
        for (WISC_R_Subtest s : subtests) items_[size_++] = s;
    }
    constexpr const WISC_R_Subtest* begin() const { return items_.data(); }
    // Stops at the number stored, not at the end of the array: the unused slots hold a zero enum
    // value, which must not be read as a listed subtest.
    constexpr const WISC_R_Subtest* end() const { return items_.data() + size_; }
    constexpr long size() const { return static_cast<long>(size_); }

  private:
    std::array<WISC_R_Subtest, Count_Of<WISC_R_Subtest>> items_{};
    // Number of slots filled, and so also the divisor of the mean.
    size_t size_ = 0;
};

struct Worksheet_Score {
    std::string_view label;
    Subtest_List subtests;
    // The optional subtest whose score the line needs, if any.
    std::optional<WISC_R_Subtest> needs = std::nullopt;
    // Only the Reasoning row, the last of its table, replaces this default with a single "~".
    std::string_view end = "~~";  // the line after the score
};

// The introduction and scores of one method. The second and third lines form one running sentence,
// with the student's name between them when names_student is set.
struct Worksheet_Method {
    std::string_view opening_break;
    std::string_view first_line;
    std::string_view second_line;  // followed by the student's name when named
    bool names_student;
    std::string_view third_line;
    // Refers to a table without owning it, so the table must outlive the method; the ones used
    // here are namespace constants.
    std::span<const Worksheet_Score> scores;
};

// The trailing subtest is a condition only and never joins the mean by itself. In the
// Concentration row, Ari 9 and PC 12 give 11 whatever DS is, but the line is left out when DS was
// not entered.
constexpr Worksheet_Score Influence_Scores[] = {
    {"The Ability To Respond When Uncertain scale score is ", {PC, OA, Mz}, Mz},
    {"The Achievement Pressure scale score is ", {Ari, PA, BD, OA, Cod, Mz}, Mz},
    {"The Cognitive Style scale score is ", {PC, BD, OA}},
    {"The Anxiety scale score is ", {Ari, DS, Cod}, DS},
    {"The Attention Span scale score is ", {Ari, DS}, DS},
    {"The Concentration scale score is ", {Ari, PC}, DS},
    {"The Distractibility scale score is ", {Ari, DS, Cod}, DS},
    {"The Cultural Opportunities scale score is ", {Inf, Voc, PA}},
    {"The Extent of Outside Reading scale score is ", {Inf, Sim, Com}},
    {"The Richness of Early Environment scale score is ", {Inf, Voc}},
    {"The School Learning scale score is ", {Inf, Ari, Voc}},
};

// The Sequencing row lists DS without naming it as needed, yet still depends on it, because
// Entered checks every listed subtest. Naming a subtest as needed changes the outcome only when it
// is not in the list.
constexpr Worksheet_Score Subtest_Profile_Scores[] = {
    {"The Freedom from Distractibility (scale) score is ", {Ari, DS, Cod}, DS},
    {"Facility with numbers score is ", {Ari, DS, Cod}, DS},
    {"The Sequencing score is ", {Ari, DS, PA, Cod}},
    {"Guilford's Evaluation score is ", {Com, PC, PA, BD, OA, Cod}},
    {"Social judgment and Common sense score is ", {Com, PA}},
    {"Distinguishing essential details score is ", {Sim, PC, PA}},
    {"The Learning ability score is ", {Voc, Cod}},
    {"Guilford's Cognition score is ", {Sim, Ari, Voc, PC, BD, OA, Mz}, Mz},
    {"The Reasoning score is ", {Sim, Ari, Com, PA, Mz}, Mz, "~"},
};

// Some rows share the same subtests under different labels, such as acquired knowledge and
// long-term memory, and so give the same number. Each row is worked out on its own, so a change to
// one list does not carry over to its twin.
constexpr Worksheet_Score Verbal_Profile_Scores[] = {
    {"The verbal comprehension (factor analysis) score is ", {Inf, Sim, Voc, Com}},
    {"The verbal conceptualization (Bannatyne) score is ", {Sim, Voc, Com}},
    {"The acquired knowledge (Bannatyne) score is ", {Inf, Ari, Voc}},
    {"The memory (Guilford) score is ", {Inf, Ari, DS}, DS},
    {"The mental alertness score is ", {Ari, DS}, DS},
    {"The degree of abstract thinking score is ", {Sim, Voc}},
    {"The fund of information score is ", {Inf, Voc}},
    {"The long-term memory score is ", {Inf, Ari, Voc}},
    {"The verbal concept formation score is ", {Sim, Voc}},
    {"The verbal expression score is ", {Sim, Voc, Com}},
};

// The first six rows include Mazes, so a student without that score gets only the other eight at
// most.
constexpr Worksheet_Score Performance_Profile_Scores[] = {
    {"The perceptual organization (factor analysis) score is ", {PC, PA, BD, OA, Mz}, Mz},
    {"The spatial (Bannatyne) score is ", {PC, BD, OA, Mz}, Mz},
    {"The laterated brain function score is ", {PA, BD, Cod, Mz}, Mz},
    {"The pencil and paper score is ", {Cod, Mz}, Mz},
    {"The planning ability score is ", {PA, Mz}, Mz},
    {"The visual-motor coordination score is ", {BD, OA, Cod, Mz}, Mz},
    {"The convergent production (Guilford) score is ", {PA, Cod}},
    {"The holistic (right brain) processing score is ", {PC, OA}},
    {"The reproduction of a model score is ", {BD, Cod}},
    {"The synthesis score is ", {PA, BD, OA}},
    {"The visual memory score is ", {PC, Cod}},
    {"The visual organization (without motor activity) score is ", {PC, PA}},
    {"The visual perception of abstract stimuli score is ", {BD, Cod}},
    {"The visual perception of meaningful stimuli score is ", {PC, PA, OA}},
};

// Ends in a space because the name follows, as in "related to Ann's overall functioning"; the
// shared third line therefore starts in lower case.
constexpr std::string_view Related_To = "fluctuations.  These abilities are related to ";
constexpr std::string_view Average_Scale_Score =
    "overall functioning.  An average scale score is 10. ";

// This method does not name the student, so its third line supplies the word "student's" itself.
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
long Mean_Of(const Score_List<WISC_R_Subtest>& scores, const Subtest_List& subtests) {
    // Call this only after Entered has passed: a missing score is stored as 0 and would still
    // count in the divisor, so 9 and 0 would give 5. With both entered, 9 and 12 sum to 21, and
    // 10.5 rounds up to 11. An empty list would leave a divisor of 0.
    long sum = 0;
    for (WISC_R_Subtest s : subtests) sum += scores[s];
    return Round_Half_Up(sum, subtests.size());
}

// True when every subtest of the score's mean, and the subtest it needs
// besides, was entered: missing scores are never interpreted.
bool Entered(const Score_List<WISC_R_Subtest>& scores, const Worksheet_Score& score) {
    for (WISC_R_Subtest s : score.subtests)
        if (scores[s] == 0) return false;
    return !score.needs || scores[*score.needs] != 0;
}

// Prints the introduction whether or not any score line follows, so a method with no complete
// score still shows its opening text.
void Write_Method(Text_Output& out, const Student& student, const WISC_R_Scores& wisc_r,
                  const Worksheet_Method& method) {
    out.Line(method.opening_break);
    out.Line(method.first_line);
    if (method.names_student)
        out.Line_Of({method.second_line, student.first_name, "'s "});
    else
        out.Line(method.second_line);
    out.Line(method.third_line);
    out.Line("~~");
    for (const Worksheet_Score& score : method.scores) {
        // Skipping here also skips the score's closing line, so an omitted score leaves no gap in
        // the report.
        if (!Entered(wisc_r.subtests, score)) continue;
        out.Line_Of({score.label, Num(Mean_Of(wisc_r.subtests, score.subtests)), ". "});
        out.Line(score.end);
    }
}

}  // namespace

void Write_Kaufman_Heading(Text_Output& out) {
    out.Line("~~");
    // The block object lives until the function returns, so both heading lines are written while
    // it is open; the break above stays outside it.
    Aligned_Block heading(out, Block_Kind::Heading);
    out.Line("KAUFMAN'S WORKSHEET INTERPRETATIONS:~");
    out.Line("--------- --------- ---------------~");
}

// This and the three profile functions below must keep the same signature, since
// Write_Kaufman_Interpretations calls them through one pointer type.
void Write_Kaufman_Influences(Text_Output& out, const Student& student,
                              const WISC_R_Scores& wisc_r) {
    Write_Method(out, student, wisc_r, Influences);
}

void Write_Kaufman_Subtest_Profile(Text_Output& out, const Student& student,
                                   const WISC_R_Scores& wisc_r) {
    Write_Method(out, student, wisc_r, Subtest_Profile);
}

void Write_Kaufman_Verbal_Profile(Text_Output& out, const Student& student,
                                  const WISC_R_Scores& wisc_r) {
    Write_Method(out, student, wisc_r, Verbal_Profile);
}

void Write_Kaufman_Performance_Profile(Text_Output& out, const Student& student,
                                       const WISC_R_Scores& wisc_r) {
    Write_Method(out, student, wisc_r, Performance_Profile);
}

void Write_Kaufman_Interpretations(Text_Output& out, const Student& student,
                                   const WISC_R_Scores& wisc_r,
                                   const std::array<bool, 4>& choices) {
    // Choices in the case: A, B, C, D; in the report: A, D, B, C.
    struct Choice_Writer {
        // Index into the caller's choices, which is not the position in the report.
        size_t choice;
        void (*writer)(Text_Output&, const Student&, const WISC_R_Scores&);
    };
    // The row order sets the report order and the number picks the tick box. With B and D ticked,
    // the subtest profile (3) comes out before the verbal profile (1).
    static constexpr Choice_Writer In_Report_Order[] = {
        {0, Write_Kaufman_Influences},
        {3, Write_Kaufman_Subtest_Profile},
        {1, Write_Kaufman_Verbal_Profile},
        {2, Write_Kaufman_Performance_Profile},
    };
    for (const Choice_Writer& c : In_Report_Order)
        if (choices[c.choice]) c.writer(out, student, wisc_r);
}

}  // namespace qm
