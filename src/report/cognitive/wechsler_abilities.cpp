#include "report/cognitive/wechsler_abilities.h"

#include <array>
#include <limits>
#include <optional>
#include <span>

#include "case/case_record.h"
#include "report/common/shared.h"

namespace qm {

namespace {

// A band of a word table: every score from low up to the next higher
// band's low.  Tables run from the highest band down; the last one takes
// everything below.
constexpr int Lowest = std::numeric_limits<int>::min();

template <typename Words>
struct Band {
    int low;
    Words words;
};

template <typename Words, size_t N>
const Words& Words_For(const std::array<Band<Words>, N>& bands, int score) {
    for (const Band<Words>& band : bands)
        if (score >= band.low) return band.words;
    return bands.back().words;
}

// The subtests that each estimate and paragraph takes, by scale.
namespace wisc_iii {
using enum WISC_III_Subtest;
constexpr WISC_III_Subtest Verbal[] = {Information, Similarities, Vocabulary, Comprehension};
constexpr WISC_III_Subtest Perceptual[] = {Picture_Completion, Picture_Arrangement, Block_Design,
                                           Object_Assembly};
constexpr WISC_III_Subtest Processing_Speed[] = {Coding, Symbol_Search};
constexpr WISC_III_Subtest Distractibility[] = {Arithmetic, Digit_Span};
}  // namespace wisc_iii

namespace wisc_r {
using enum WISC_R_Subtest;
constexpr WISC_R_Subtest Verbal[] = {Information, Similarities, Vocabulary, Comprehension};
constexpr WISC_R_Subtest Perceptual[] = {Picture_Completion, Picture_Arrangement, Block_Design,
                                         Object_Assembly};
constexpr WISC_R_Subtest Attention[] = {Arithmetic, Digit_Span, Coding};
constexpr WISC_R_Subtest Speed[] = {Coding};
}  // namespace wisc_r

namespace wais_r {
using enum WAIS_R_Subtest;
constexpr WAIS_R_Subtest Verbal[] = {Information, Vocabulary, Comprehension, Similarities};
// Picture Arrangement is not part of the estimate.
constexpr WAIS_R_Subtest Perceptual[] = {Picture_Completion, Block_Design, Object_Assembly};
constexpr WAIS_R_Subtest Attention[] = {Digit_Span, Arithmetic};
constexpr WAIS_R_Subtest Speed[] = {Digit_Symbol};
}  // namespace wais_r

// The sum of the listed subtests of a scale of the case, and whether all
// of them were entered.
struct Subtest_Sum {
    long total = 0;
    bool complete = true;
};

template <auto Scale, const auto& Subtests>
Subtest_Sum Sum_Of() {
    const auto& scores = (The_Case().*Scale).subtests;
    Subtest_Sum sum;
    for (auto subtest : Subtests) {
        sum.total += scores[subtest];
        sum.complete = sum.complete && scores[subtest] != 0;
    }
    return sum;
}

template <auto Scale, Wechsler_IQ IQ>
int IQ_Of() {
    return (The_Case().*Scale).iq[IQ];
}

// An estimate is (sum of its subtests x times + plus) / divisor, rounded
// half up: the decimal constants scaled by the divisor to whole numbers.
struct Estimate_Formula {
    Wechsler_Estimate estimate;
    Subtest_Sum (*sum)();
    long times, plus, divisor;
};

constexpr auto WISC_III = &Case_Record::wisc3;
constexpr auto WISC_R = &Case_Record::wisc_r;
constexpr auto WAIS_R = &Case_Record::wais_r;
constexpr auto WPPSI_R = &Case_Record::wppsi_r;

constexpr std::array<Estimate_Formula, 10> Estimate_Formulas = {{
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_III_Verbal, Sum_Of<WISC_III, wisc_iii::Verbal>, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_III_Perceptual, Sum_Of<WISC_III, wisc_iii::Perceptual>, 16, 360, 10},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Processing_Speed, Sum_Of<WISC_III, wisc_iii::Processing_Speed>, 3,
     40, 1},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Distractibility, Sum_Of<WISC_III, wisc_iii::Distractibility>, 3,
     40, 1},
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_R_Verbal, Sum_Of<WISC_R, wisc_r::Verbal>, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_R_Perceptual, Sum_Of<WISC_R, wisc_r::Perceptual>, 16, 360, 10},
    // x 2.2 + 34
    {Wechsler_Estimate::WISC_R_Attention, Sum_Of<WISC_R, wisc_r::Attention>, 22, 340, 10},
    // x 1.4 + 44
    {Wechsler_Estimate::WAIS_R_Verbal, Sum_Of<WAIS_R, wais_r::Verbal>, 14, 440, 10},
    // x 2.1 + 38
    {Wechsler_Estimate::WAIS_R_Perceptual, Sum_Of<WAIS_R, wais_r::Perceptual>, 21, 380, 10},
    // x 2.9 + 43
    {Wechsler_Estimate::WAIS_R_Attention, Sum_Of<WAIS_R, wais_r::Attention>, 29, 430, 10},
}};

constexpr bool In_Estimate_Order() {
    for (size_t i = 0; i < Estimate_Formulas.size(); ++i)
        if (static_cast<size_t>(Estimate_Formulas[i].estimate) != i) return false;
    return true;
}
static_assert(In_Estimate_Order(), "the formulas stand in the order of Wechsler_Estimate");

const Estimate_Formula& Formula_Of(Wechsler_Estimate estimate) {
    return Estimate_Formulas[static_cast<size_t>(estimate)];
}

constexpr std::array<Band<Verbal_Words>, 5> Verbal_Bands = {{
    {130, {"n excellent", "impressive", "promotes", "thorough", "outstanding", "increase"}},
    {111, {" strong", "strong", "promotes", "deeper", "high", "increase"}},
    {90, {"n adequate", "the", "supports", "good", "functional", "provide"}},
    {70, {" modest", "limited", "limits", "marginal", "low average", "infringe on"}},
    {Lowest, {"n inadequate", "poor", "restricts", "limited", "disabling", "curtail"}},
}};

constexpr std::array<Band<Perceptual_Words>, 5> Perceptual_Bands = {{
    {130, {"outstanding", "superior"}},
    {111, {"very strong", "high average"}},
    {90, {"adequate", "average"}},
    {70, {"limited", "low average"}},
    {Lowest, {"very poor", "deficient"}},
}};

struct Speed_Words {
    std::string_view s1, s2, s3;
};

constexpr std::array<Band<Speed_Words>, 5> Speed_Bands = {{
    {15, {" quick", "excellent", "should not"}},
    {12, {" quick", "skillful", "should not"}},
    {9, {"n average", "good", "should not"}},
    {6, {" slow", "limited", "may"}},
    {Lowest, {" very slow", "deficient", "will"}},
}};

constexpr std::array<Band<std::string_view>, 4> Processing_Speed_Bands = {{
    {111, " quick"},
    {90, "n average"},
    {70, " slow"},
    {Lowest, " very slow"},
}};

constexpr std::array<Band<std::string_view>, 5> Distractibility_Bands = {{
    {130, "superior"},
    {111, "high average"},
    {90, "average"},
    {70, "low average"},
    {Lowest, "deficient"},
}};

// The score that words a paragraph: an estimate, or for the preschool
// scale an IQ score; nothing when a score it needs was not entered.
using Score_Source = std::optional<int> (*)();

template <Wechsler_Estimate E>
std::optional<int> Estimate_Of() {
    return Estimated_Score(E);
}

template <auto Scale, Wechsler_IQ IQ>
std::optional<int> Entered_IQ() {
    const int iq = IQ_Of<Scale, IQ>();
    return iq == 0 ? std::nullopt : std::optional<int>(iq);
}

constexpr std::string_view Break[] = {"~"};
constexpr std::string_view Double_Break[] = {"~~"};
constexpr std::string_view Verbal_Comprehension_Heading[] = {
    "~",
    "Verbal Comprehension:~",
    "------ -------------~",
};
constexpr std::string_view Perceptual_Organization_Heading[] = {
    "~~",
    "Perceptual Organization:~",
    "---------- ------------~",
};

struct Verbal_Paragraph {
    Score_Source score;
    std::span<const std::string_view> before;
    std::string_view last_line_end;
    std::span<const std::string_view> after;
};

constexpr Verbal_Paragraph WISC_III_Verbal = {
    Estimate_Of<Wechsler_Estimate::WISC_III_Verbal>, Verbal_Comprehension_Heading, "", {}};
constexpr Verbal_Paragraph WISC_R_Verbal = {
    Estimate_Of<Wechsler_Estimate::WISC_R_Verbal>, {}, "~", {}};
constexpr Verbal_Paragraph WAIS_R_Verbal = {
    Estimate_Of<Wechsler_Estimate::WAIS_R_Verbal>, {}, "~", {}};
constexpr Verbal_Paragraph WPPSI_R_Verbal = {
    Entered_IQ<WPPSI_R, Wechsler_IQ::Verbal>, {}, "~", Double_Break};

bool Verbal(Text_Output& out, const Verbal_Paragraph& paragraph) {
    const std::optional<int> score = paragraph.score();
    if (!score) return false;
    Choose_Pronouns();
    {
        // The paragraph's heading, when it has one.
        Aligned_Block heading(out, Block_Kind::Heading);
        out.Lines(paragraph.before);
    }
    Write_Verbal_Lines(out, *score, paragraph.last_line_end);
    out.Lines(paragraph.after);
    return true;
}

struct Perceptual_Paragraph {
    Score_Source score;
    std::span<const std::string_view> before, after;
};

constexpr Perceptual_Paragraph WISC_III_Perceptual = {
    Estimate_Of<Wechsler_Estimate::WISC_III_Perceptual>, Perceptual_Organization_Heading, Break};
constexpr Perceptual_Paragraph WISC_R_Perceptual = {
    Estimate_Of<Wechsler_Estimate::WISC_R_Perceptual>, Break, Break};
constexpr Perceptual_Paragraph WAIS_R_Perceptual = {
    Estimate_Of<Wechsler_Estimate::WAIS_R_Perceptual>, Break, Double_Break};
constexpr Perceptual_Paragraph WPPSI_R_Perceptual = {Entered_IQ<WPPSI_R, Wechsler_IQ::Performance>,
                                                     Break, Double_Break};

bool Perceptual(Text_Output& out, const Perceptual_Paragraph& paragraph) {
    const std::optional<int> score = paragraph.score();
    if (!score) return false;
    Choose_Pronouns();
    const Case_Record& c = The_Case();
    const Perceptual_Words& words = Perceptual_Words_For(*score);
    out.Begin_Block(Block_Kind::Heading);
    out.Lines(paragraph.before);
    out.End_Block();
    out.Line_Of(
        {c.id.first_name, " has shown ", words.p1, " ability to recognize complex nonverbal "});
    out.Line_Of({"relations between relatively simple elements of a problem.  ",
                 c.pronouns.possessive_cap, " "});
    out.Line("perceptual organization and visual-motor coordination skills are ");
    out.Line_Of({"in the ", words.p2, " range of nonverbal/performance functioning. "});
    out.Lines(paragraph.after);
    return true;
}

// The speed paragraph is worded from the scaled score of the scale's
// paper-and-pencil subtest (Coding, Digit Symbol).
struct Speed_Paragraph {
    Subtest_Sum (*score)();
};

constexpr Speed_Paragraph WISC_R_Speed = {Sum_Of<WISC_R, wisc_r::Speed>};
constexpr Speed_Paragraph WAIS_R_Speed = {Sum_Of<WAIS_R, wais_r::Speed>};

bool Speed(Text_Output& out, const Speed_Paragraph& paragraph) {
    const Subtest_Sum score = paragraph.score();
    if (!score.complete) return false;
    const Speed_Words& words = Words_For(Speed_Bands, static_cast<int>(score.total));
    out.Break_Line();
    out.Line_Of({"A", words.s1, " speed of pencil and paper operations suggests ", words.s2, " "});
    out.Line("visual tracking and short-term memory related functions.  Task ");
    out.Line_Of({"completion of written class assignments ", words.s3, " be hampered. "});
    out.Break_Line();
    return true;
}

struct Attention_Sentence {
    Wechsler_Estimate estimate;
    int (*full_scale)();
    std::string_view second_line;
};

constexpr Attention_Sentence WISC_R_Attention = {
    Wechsler_Estimate::WISC_R_Attention, IQ_Of<WISC_R, Wechsler_IQ::Full_Scale>,
    "to remain focused and retrieve information for complicated tasks. "};
constexpr Attention_Sentence WAIS_R_Attention = {
    Wechsler_Estimate::WAIS_R_Attention, IQ_Of<WAIS_R, Wechsler_IQ::Full_Scale>,
    "to remain focused and have recall for complex and complicated tasks. "};

// No break line before or after: the sentence opens the paragraph that the
// verbal paragraph continues.
bool Attention(Text_Output& out, const Attention_Sentence& sentence) {
    const std::optional<int> estimate = Estimated_Score(sentence.estimate);
    // Without a Full Scale IQ (0) the comparison never holds.
    if (!estimate || sentence.full_scale() < *estimate + 15) return false;
    out.Line_Of({"Poor attention span and concentration skills limit ",
                 The_Case().pronouns.possessive, " ability "});
    out.Line(sentence.second_line);
    return true;
}

bool Processing_Speed(Text_Output& out) {
    const std::optional<int> estimate =
        Estimated_Score(Wechsler_Estimate::WISC_III_Processing_Speed);
    if (!estimate) return false;
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading, {"Processing Speed:~", "---------- -----~"});
    out.Line_Of({"A", Words_For(Processing_Speed_Bands, *estimate),
                 " speed of information processing may be directly related "});
    out.Line("to visual tracking and short-term memory related functions. ");
    out.Break_Line();
    return true;
}

bool Freedom_From_Distractibility(Text_Output& out) {
    const std::optional<int> estimate =
        Estimated_Score(Wechsler_Estimate::WISC_III_Distractibility);
    if (!estimate) return false;
    const Pronoun_Set& pronouns = The_Case().pronouns;
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading,
                 {"Freedom from Distractibility:~", "------- ---- ---------------~"});
    out.Line_Of({pronouns.possessive_cap, " attention span and concentration skills are in the ",
                 Words_For(Distractibility_Bands, *estimate), " "});
    out.Line_Of(
        {"range of functioning.  These skills require that ", pronouns.subject, " remain "});
    out.Line("cognitively focused on a task, interpret information and express ");
    out.Line("the results in an organized fashion.~");
    return true;
}

// A scale's paragraphs in report order.  A paragraph with an open ending
// leaves its last line to the paragraph written after it; when none is,
// one break line ends it, so that it never runs into the next section.
struct Paragraph {
    bool (*write)(Text_Output&);
    bool open_ending = false;
};

void Write_Paragraphs(Text_Output& out, std::span<const Paragraph> paragraphs) {
    bool open = false;
    for (const Paragraph& p : paragraphs)
        if (p.write(out)) open = p.open_ending;
    if (open) out.Break_Line();
}

template <auto Writer, const auto& Table>
bool Written(Text_Output& out) {
    return Writer(out, Table);
}

constexpr Paragraph WISC_III_Paragraphs[] = {
    {Written<Verbal, WISC_III_Verbal>, true},
    {Written<Perceptual, WISC_III_Perceptual>},
    {Processing_Speed},
    {Freedom_From_Distractibility},
};

constexpr Paragraph WISC_R_Paragraphs[] = {
    {Written<Attention, WISC_R_Attention>, true},
    {Written<Verbal, WISC_R_Verbal>},
    {Written<Perceptual, WISC_R_Perceptual>},
    {Written<Speed, WISC_R_Speed>},
};

constexpr Paragraph WAIS_R_Paragraphs[] = {
    {Written<Attention, WAIS_R_Attention>, true},
    {Written<Verbal, WAIS_R_Verbal>},
    {Written<Perceptual, WAIS_R_Perceptual>},
    {Written<Speed, WAIS_R_Speed>},
};

constexpr Paragraph WPPSI_R_Paragraphs[] = {
    {Written<Perceptual, WPPSI_R_Perceptual>},
    {Written<Verbal, WPPSI_R_Verbal>},
};

}  // namespace

std::optional<int> Estimated_Score(Wechsler_Estimate estimate) {
    const Estimate_Formula& formula = Formula_Of(estimate);
    const Subtest_Sum sum = formula.sum();
    if (!sum.complete) return std::nullopt;
    return static_cast<int>(
        Round_Half_Up(sum.total * formula.times + formula.plus, formula.divisor));
}

const Verbal_Words& Verbal_Words_For(int score) {
    return Words_For(Verbal_Bands, score);
}

const Perceptual_Words& Perceptual_Words_For(int score) {
    return Words_For(Perceptual_Bands, score);
}

void Write_Verbal_Lines(Text_Output& out, int score, std::string_view last_line_end) {
    const Case_Record& c = The_Case();
    const Verbal_Words& words = Verbal_Words_For(score);
    out.Line_Of({c.id.first_name, " has acquired a", words.w1, " verbal knowledge base that ",
                 words.w3, " "});
    out.Line("the development of oral and/or written language abilities and the ");
    out.Line_Of({"facilitation of reasoning and thought processes.  ", c.pronouns.subject_cap,
                 " has shown "});
    out.Line_Of({words.w2, " ability to use verbal context cues, which may lead to a "});
    out.Line_Of({words.w4, " understanding of word meanings.  Such ", words.w5, " verbal "});
    out.Line_Of({"skill levels ", words.w6, " the flexibility and cohesiveness of general "});
    out.Line_Of(
        {"problem solving that involve overt and/or covert verbal mediation. ", last_line_end});
}

void Write_WISC_III_Verbal_Comprehension(Text_Output& out) {
    Verbal(out, WISC_III_Verbal);
}

void Write_WISC_III_Perceptual_Organization(Text_Output& out) {
    Perceptual(out, WISC_III_Perceptual);
}

void Write_WISC_III_Processing_Speed(Text_Output& out) {
    Processing_Speed(out);
}

void Write_WISC_III_Freedom_From_Distractibility(Text_Output& out) {
    Freedom_From_Distractibility(out);
}

void Write_WISC_R_Attention(Text_Output& out) {
    Attention(out, WISC_R_Attention);
}

void Write_WISC_R_Verbal(Text_Output& out) {
    Verbal(out, WISC_R_Verbal);
}

void Write_WISC_R_Perceptual(Text_Output& out) {
    Perceptual(out, WISC_R_Perceptual);
}

void Write_WISC_R_Speed(Text_Output& out) {
    Speed(out, WISC_R_Speed);
}

void Write_WAIS_R_Attention(Text_Output& out) {
    Attention(out, WAIS_R_Attention);
}

void Write_WAIS_R_Verbal(Text_Output& out) {
    Verbal(out, WAIS_R_Verbal);
}

void Write_WAIS_R_Perceptual(Text_Output& out) {
    Perceptual(out, WAIS_R_Perceptual);
}

void Write_WAIS_R_Speed(Text_Output& out) {
    Speed(out, WAIS_R_Speed);
}

void Write_WPPSI_R_Perceptual(Text_Output& out) {
    Perceptual(out, WPPSI_R_Perceptual);
}

void Write_WPPSI_R_Verbal(Text_Output& out) {
    Verbal(out, WPPSI_R_Verbal);
}

void Write_WISC_III_Abilities(Text_Output& out) {
    Write_Paragraphs(out, WISC_III_Paragraphs);
}

void Write_WISC_R_Abilities(Text_Output& out) {
    Write_Paragraphs(out, WISC_R_Paragraphs);
}

void Write_WAIS_R_Abilities(Text_Output& out) {
    Write_Paragraphs(out, WAIS_R_Paragraphs);
}

void Write_WPPSI_R_Abilities(Text_Output& out) {
    Write_Paragraphs(out, WPPSI_R_Paragraphs);
}

}  // namespace qm
