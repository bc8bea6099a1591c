#include "report/cognitive/wechsler_abilities.h"

#include <array>
#include <limits>
#include <span>
#include <string>

#include "case/case_record.h"
#include "report/cognitive/wechsler.h"
#include "report/shared.h"

namespace qm {

namespace {

void Lines(Text_Output& out, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) out.Line(line);
}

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

// An estimate is (sum of its subtests x times + plus) / divisor, rounded
// half up: the decimal constants scaled by the divisor to whole numbers.
struct Estimate_Formula {
    Wechsler_Estimate estimate;
    Wechsler_Scale scale;
    std::array<int, 4> subtests;  // subtest numbers, 0 for none
    long times, plus, divisor;
};

constexpr std::array<Estimate_Formula, 10> Estimate_Formulas = {{
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_III_Verbal, Wechsler_Scale::WISC_III, {1, 2, 4, 5}, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_III_Perceptual, Wechsler_Scale::WISC_III, {7, 9, 10, 11}, 16, 360, 10},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Processing_Speed, Wechsler_Scale::WISC_III, {8, 12}, 3, 40, 1},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Distractibility, Wechsler_Scale::WISC_III, {3, 6}, 3, 40, 1},
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_R_Verbal, Wechsler_Scale::WISC_R, {1, 2, 4, 5}, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_R_Perceptual, Wechsler_Scale::WISC_R, {7, 8, 9, 10}, 16, 360, 10},
    // x 2.2 + 34
    {Wechsler_Estimate::WISC_R_Attention, Wechsler_Scale::WISC_R, {3, 6, 11}, 22, 340, 10},
    // x 1.4 + 44
    {Wechsler_Estimate::WAIS_R_Verbal, Wechsler_Scale::WAIS_R, {1, 3, 5, 6}, 14, 440, 10},
    // x 2.1 + 38
    {Wechsler_Estimate::WAIS_R_Perceptual, Wechsler_Scale::WAIS_R, {7, 9, 10}, 21, 380, 10},
    // x 2.9 + 43
    {Wechsler_Estimate::WAIS_R_Attention, Wechsler_Scale::WAIS_R, {2, 4}, 29, 430, 10},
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

// True when every subtest of the estimate was entered.
bool All_Entered(Wechsler_Estimate estimate) {
    const Estimate_Formula& formula = Formula_Of(estimate);
    const Wechsler_View scores = Wechsler_Scores_Of(formula.scale);
    for (int subtest : formula.subtests)
        if (subtest != 0 && scores.Subtest(subtest) == 0) return false;
    return true;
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
// scale an IQ score.
using Score_Source = int (*)();

template <Wechsler_Estimate E>
int Estimate_Of() {
    return Estimated_Score(E);
}

int WPPSI_R_Verbal_IQ() {
    return Wechsler_Scores_Of(Wechsler_Scale::WPPSI_R).verbal_iq;
}

int WPPSI_R_Performance_IQ() {
    return Wechsler_Scores_Of(Wechsler_Scale::WPPSI_R).performance_iq;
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
constexpr Verbal_Paragraph WPPSI_R_Verbal = {WPPSI_R_Verbal_IQ, {}, "~", Double_Break};

void Write_Verbal(Text_Output& out, const Verbal_Paragraph& paragraph) {
    Choose_Pronouns();
    Lines(out, paragraph.before);
    Write_Verbal_Lines(out, paragraph.score(), paragraph.last_line_end);
    Lines(out, paragraph.after);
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
constexpr Perceptual_Paragraph WPPSI_R_Perceptual = {WPPSI_R_Performance_IQ, Break, Double_Break};

void Write_Perceptual(Text_Output& out, const Perceptual_Paragraph& paragraph) {
    Choose_Pronouns();
    const Case_Record& c = The_Case();
    const Perceptual_Words& words = Perceptual_Words_For(paragraph.score());
    Lines(out, paragraph.before);
    out.Text(c.id.first_name);
    out.Text(" has shown ");
    out.Text(words.p1);
    out.Text(" ability to recognize complex nonverbal ");
    out.End_Line();
    out.Text("relations between relatively simple elements of a problem.  ");
    out.Text(c.pronouns.possessive_cap);
    out.Text(" ");
    out.End_Line();
    out.Line("perceptual organization and visual-motor coordination skills are ");
    out.Text("in the ");
    out.Text(words.p2);
    out.Text(" range of nonverbal/performance functioning. ");
    out.End_Line();
    Lines(out, paragraph.after);
}

// The speed paragraph is worded from the scaled score of the scale's
// paper-and-pencil subtest (Coding, Digit Symbol).
struct Speed_Paragraph {
    Wechsler_Scale scale;
    int subtest;
};

constexpr Speed_Paragraph WISC_R_Speed = {Wechsler_Scale::WISC_R, 11};
constexpr Speed_Paragraph WAIS_R_Speed = {Wechsler_Scale::WAIS_R, 11};

void Write_Speed(Text_Output& out, const Speed_Paragraph& paragraph) {
    const int score = Wechsler_Scores_Of(paragraph.scale).Subtest(paragraph.subtest);
    const Speed_Words& words = Words_For(Speed_Bands, score);
    out.Break_Line();
    out.Text("A");
    out.Text(words.s1);
    out.Text(" speed of pencil and paper operations suggests ");
    out.Text(words.s2);
    out.Text(" ");
    out.End_Line();
    out.Line("visual tracking and short-term memory related functions.  Task ");
    out.Text("completion of written class assignments ");
    out.Text(words.s3);
    out.Text(" be hampered. ");
    out.End_Line();
    out.Break_Line();
}

struct Attention_Sentence {
    Wechsler_Scale scale;
    Wechsler_Estimate estimate;
    std::string_view second_line;
};

constexpr Attention_Sentence WISC_R_Attention = {
    Wechsler_Scale::WISC_R, Wechsler_Estimate::WISC_R_Attention,
    "to remain focused and retrieve information for complicated tasks. "};
constexpr Attention_Sentence WAIS_R_Attention = {
    Wechsler_Scale::WAIS_R, Wechsler_Estimate::WAIS_R_Attention,
    "to remain focused and have recall for complex and complicated tasks. "};

// No break line before or after: the sentence opens the paragraph that the
// verbal paragraph continues.
void Write_Attention(Text_Output& out, const Attention_Sentence& sentence) {
    if (!All_Entered(sentence.estimate)) return;
    const int full_scale = Wechsler_Scores_Of(sentence.scale).full_scale_iq;
    if (full_scale < Estimated_Score(sentence.estimate) + 15) return;
    out.Text("Poor attention span and concentration skills limit ");
    out.Text(The_Case().pronouns.possessive);
    out.Text(" ability ");
    out.End_Line();
    out.Line(sentence.second_line);
}

}  // namespace

int Estimated_Score(Wechsler_Estimate estimate) {
    const Estimate_Formula& formula = Formula_Of(estimate);
    const Wechsler_View scores = Wechsler_Scores_Of(formula.scale);
    long sum = 0;
    for (int subtest : formula.subtests)
        if (subtest != 0) sum += scores.Subtest(subtest);
    return static_cast<int>(Round_Half_Up(sum * formula.times + formula.plus, formula.divisor));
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
    out.Text(c.id.first_name);
    out.Text(" has acquired a");
    out.Text(words.w1);
    out.Text(" verbal knowledge base that ");
    out.Text(words.w3);
    out.Text(" ");
    out.End_Line();
    out.Line("the development of oral and/or written language abilities and the ");
    out.Text("facilitation of reasoning and thought processes.  ");
    out.Text(c.pronouns.subject_cap);
    out.Text(" has shown ");
    out.End_Line();
    out.Text(words.w2);
    out.Text(" ability to use verbal context cues, which may lead to a ");
    out.End_Line();
    out.Text(words.w4);
    out.Text(" understanding of word meanings.  Such ");
    out.Text(words.w5);
    out.Text(" verbal ");
    out.End_Line();
    out.Text("skill levels ");
    out.Text(words.w6);
    out.Text(" the flexibility and cohesiveness of general ");
    out.End_Line();
    out.Text("problem solving that involve overt and/or covert verbal mediation. ");
    out.Text(last_line_end);
    out.End_Line();
}

void Write_WISC_III_Verbal_Comprehension(Text_Output& out) {
    Write_Verbal(out, WISC_III_Verbal);
}

void Write_WISC_III_Perceptual_Organization(Text_Output& out) {
    Write_Perceptual(out, WISC_III_Perceptual);
}

// Always written, also without Coding and Symbol Search.
void Write_WISC_III_Processing_Speed(Text_Output& out) {
    const int estimate = Estimated_Score(Wechsler_Estimate::WISC_III_Processing_Speed);
    out.Break_Line();
    out.Line("Processing Speed:~");
    out.Line("---------- -----~");
    out.Text("A");
    out.Text(Words_For(Processing_Speed_Bands, estimate));
    out.Text(" speed of information processing may be directly related ");
    out.End_Line();
    out.Line("to visual tracking and short-term memory related functions. ");
    out.Break_Line();
}

void Write_WISC_III_Freedom_From_Distractibility(Text_Output& out) {
    if (!All_Entered(Wechsler_Estimate::WISC_III_Distractibility)) return;
    const int estimate = Estimated_Score(Wechsler_Estimate::WISC_III_Distractibility);
    const Pronoun_Set& pronouns = The_Case().pronouns;
    out.Break_Line();
    out.Line("Freedom from Distractibility:~");
    out.Line("------- ---- ---------------~");
    out.Text(pronouns.possessive_cap);
    out.Text(" attention span and concentration skills are in the ");
    out.Text(Words_For(Distractibility_Bands, estimate));
    out.Text(" ");
    out.End_Line();
    out.Text("range of functioning.  These skills require that ");
    out.Text(pronouns.subject);
    out.Text(" remain ");
    out.End_Line();
    out.Line("cognitively focused on a task, interpret information and express ");
    out.Line("the results in an organized fashion.~");
}

void Write_WISC_R_Attention(Text_Output& out) {
    Write_Attention(out, WISC_R_Attention);
}

void Write_WISC_R_Verbal(Text_Output& out) {
    Write_Verbal(out, WISC_R_Verbal);
}

void Write_WISC_R_Perceptual(Text_Output& out) {
    Write_Perceptual(out, WISC_R_Perceptual);
}

void Write_WISC_R_Speed(Text_Output& out) {
    Write_Speed(out, WISC_R_Speed);
}

void Write_WAIS_R_Attention(Text_Output& out) {
    Write_Attention(out, WAIS_R_Attention);
}

void Write_WAIS_R_Verbal(Text_Output& out) {
    Write_Verbal(out, WAIS_R_Verbal);
}

void Write_WAIS_R_Perceptual(Text_Output& out) {
    Write_Perceptual(out, WAIS_R_Perceptual);
}

void Write_WAIS_R_Speed(Text_Output& out) {
    Write_Speed(out, WAIS_R_Speed);
}

void Write_WPPSI_R_Perceptual(Text_Output& out) {
    Write_Perceptual(out, WPPSI_R_Perceptual);
}

void Write_WPPSI_R_Verbal(Text_Output& out) {
    Write_Verbal(out, WPPSI_R_Verbal);
}

}  // namespace qm
