/*
 * Turns subtest scores into the worded ability paragraphs of the four scales. A scale's formula
 * makes an estimate from the sum of a few subtests, a band table turns the number into words, and
 * a paragraph writer sets the words into fixed sentences; the preschool scale uses its IQ scores
 * in place of estimates. Each writer returns whether it wrote anything, and with a missing score
 * it returns before any output. A list per scale fixes the order of the paragraphs, and the loop
 * over it uses those answers to close a last line left open. The public functions run either the
 * whole list or a single writer.
 */
#include "report/cognitive/wechsler_abilities.h"

#include <array>
#include <optional>
#include <span>
#include <type_traits>

#include "case/case_record.h"
#include "report/common/shared.h"
#include "report/common/word_bands.h"

namespace qm {

namespace {

// The subtests of each estimate, by scale.
namespace wisc_iii {
using enum WISC_III_Subtest;
// Each list belongs with the constants of its formula below. Four scores of 10 make 40, and 40 x
// 1.47 + 41.2 is 100; adding or dropping a subtest shifts the estimate unless the constants change
// too. The four WISC-III lists share no subtest, so one missing score costs at most one paragraph.
constexpr WISC_III_Subtest Verbal_Estimate[] = {Information, Similarities, Vocabulary,
                                                Comprehension};
constexpr WISC_III_Subtest Perceptual_Estimate[] = {Picture_Completion, Picture_Arrangement,
                                                    Block_Design, Object_Assembly};
constexpr WISC_III_Subtest Processing_Speed_Estimate[] = {Coding, Symbol_Search};
constexpr WISC_III_Subtest Distractibility_Estimate[] = {Arithmetic, Digit_Span};
}  // namespace wisc_iii

namespace wisc_r {
using enum WISC_R_Subtest;
constexpr WISC_R_Subtest Verbal_Estimate[] = {Information, Similarities, Vocabulary, Comprehension};
constexpr WISC_R_Subtest Perceptual_Estimate[] = {Picture_Completion, Picture_Arrangement,
                                                  Block_Design, Object_Assembly};
// Coding is used here and again for the speed paragraph, so leaving it out drops both the
// attention sentence and the speed paragraph.
constexpr WISC_R_Subtest Attention_Estimate[] = {Arithmetic, Digit_Span, Coding};
// The paper-and-pencil subtest that words the speed paragraph.
constexpr WISC_R_Subtest Speed_Subtest[] = {Coding};
}  // namespace wisc_r

namespace wais_r {
using enum WAIS_R_Subtest;
constexpr WAIS_R_Subtest Verbal_Estimate[] = {Information, Vocabulary, Comprehension, Similarities};
// Picture Arrangement is not part of the estimate.
constexpr WAIS_R_Subtest Perceptual_Estimate[] = {Picture_Completion, Block_Design,
                                                  Object_Assembly};
// Unlike Coding on the WISC-R, Digit Symbol is not part of this list; without it only the speed
// paragraph is lost.
constexpr WAIS_R_Subtest Attention_Estimate[] = {Digit_Span, Arithmetic};
// A list of one, so that the speed paragraph can use the same summing and the same check for a
// missing score as the estimates.
constexpr WAIS_R_Subtest Speed_Subtest[] = {Digit_Symbol};
}  // namespace wais_r

// The sum of the listed subtests, and whether all of them were entered.
struct Subtest_Sum {
    // Missing subtests add 0, so the total means something only when complete is true.
    long total = 0;
    // Starts true and can only turn false; an empty list would therefore count as complete with a
    // total of 0.
    bool complete = true;
};

// The list must arrive as a span already: the subtest type is deduced from it, and a plain array
// would not match.
template <typename Subtest>
Subtest_Sum Sum_Of(const Score_List<Subtest>& scores, std::span<const Subtest> subtests) {
    Subtest_Sum sum;
    for (Subtest subtest : subtests) {
        sum.total += scores[subtest];
        sum.complete = sum.complete && scores[subtest] != 0;
    }
    return sum;
}

// An estimate is (sum of its subtests x times + plus) / divisor, rounded
// half up: the decimal constants scaled by the divisor to whole numbers.
template <typename Subtest>
struct Estimate_Formula {
    // The key by which a formula is found, so the order of the tables below has no effect.
    Wechsler_Estimate estimate;
    std::span<const Subtest> subtests;
    // Whole numbers keep the rounding exact. For x 1.47 + 41.2 and a sum of 43: 43 x 147 + 4120 =
    // 10441, and divided by 100 this gives 104.
    long times, plus, divisor;
};

// times and plus must both be scaled by the divisor; scaling only one changes the estimate without
// any error. Four scores of 10, or two for the last pair, give 100 in each of these formulas.
constexpr std::array<Estimate_Formula<WISC_III_Subtest>, 4> WISC_III_Formulas = {{
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_III_Verbal, wisc_iii::Verbal_Estimate, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_III_Perceptual, wisc_iii::Perceptual_Estimate, 16, 360, 10},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Processing_Speed, wisc_iii::Processing_Speed_Estimate, 3, 40, 1},
    // x 3 + 40
    {Wechsler_Estimate::WISC_III_Distractibility, wisc_iii::Distractibility_Estimate, 3, 40, 1},
}};

// Here attention rests on three subtests: scores of 10 make 30, and 30 x 2.2 + 34 is again 100.
constexpr std::array<Estimate_Formula<WISC_R_Subtest>, 3> WISC_R_Formulas = {{
    // x 1.47 + 41.2
    {Wechsler_Estimate::WISC_R_Verbal, wisc_r::Verbal_Estimate, 147, 4120, 100},
    // x 1.6 + 36
    {Wechsler_Estimate::WISC_R_Perceptual, wisc_r::Perceptual_Estimate, 16, 360, 10},
    // x 2.2 + 34
    {Wechsler_Estimate::WISC_R_Attention, wisc_r::Attention_Estimate, 22, 340, 10},
}};

// Three scores of 10 give 101 for Perceptual (30 x 2.1 + 38), and two give 101 for Attention (20 x
// 2.9 + 43).
constexpr std::array<Estimate_Formula<WAIS_R_Subtest>, 3> WAIS_R_Formulas = {{
    // x 1.4 + 44
    {Wechsler_Estimate::WAIS_R_Verbal, wais_r::Verbal_Estimate, 14, 440, 10},
    // x 2.1 + 38
    {Wechsler_Estimate::WAIS_R_Perceptual, wais_r::Perceptual_Estimate, 21, 380, 10},
    // x 2.9 + 43
    {Wechsler_Estimate::WAIS_R_Attention, wais_r::Attention_Estimate, 29, 430, 10},
}};

// The formulas of a scale; none for the preschool scale.
template <typename Subtest>
constexpr std::span<const Estimate_Formula<Subtest>> Formulas_Of() {
    // The choice has to be made at compile time: the tables have different element types, and only
    // the one that fits the return type may be compiled.
    if constexpr (std::is_same_v<Subtest, WISC_III_Subtest>)
        return WISC_III_Formulas;
    else if constexpr (std::is_same_v<Subtest, WISC_R_Subtest>)
        return WISC_R_Formulas;
    else if constexpr (std::is_same_v<Subtest, WAIS_R_Subtest>)
        return WAIS_R_Formulas;
    else
        return {};
}

// One missing subtest withholds the whole estimate, since its 0 would pull the sum down. A WAIS-R
// perceptual sum of 25 gives 25 x 21 + 380 = 905, and 90.5 is rounded up to 91.
template <typename Subtest>
std::optional<int> Estimate_In(const Wechsler_Scores<Subtest>& scores,
                               const Estimate_Formula<Subtest>& formula) {
    const Subtest_Sum sum = Sum_Of(scores.subtests, formula.subtests);
    if (!sum.complete) return std::nullopt;
    return static_cast<int>(
        Round_Half_Up(sum.total * formula.times + formula.plus, formula.divisor));
}

// Nothing comes back in two cases that a caller can't tell apart: a subtest was not entered, or
// the scale has no such formula. The compile-time checks further down rule out the second for the
// paragraphs here.
template <typename Subtest>
std::optional<int> Estimate_Of(const Wechsler_Scores<Subtest>& scores, Wechsler_Estimate estimate) {
    for (const Estimate_Formula<Subtest>& formula : Formulas_Of<Subtest>())
        if (formula.estimate == estimate) return Estimate_In(scores, formula);
    return std::nullopt;
}

// Bands run from the highest down and each number is the lower end of its band, so 104 takes the
// words at 90 and 85 those at 70. The first word is joined straight onto "a", which is why it
// starts with "n " or a blank: "an adequate", "a strong". The leading character must be kept when
// wording is changed.
constexpr std::array<Score_Band<Verbal_Words>, 5> Verbal_Bands = {{
    {130, {"n excellent", "impressive", "promotes", "thorough", "outstanding", "increase"}},
    {111, {" strong", "strong", "promotes", "deeper", "high", "increase"}},
    {90, {"n adequate", "the", "supports", "good", "functional", "provide"}},
    {70, {" modest", "limited", "limits", "marginal", "low average", "infringe on"}},
    {Lowest_Score, {"n inadequate", "poor", "restricts", "limited", "disabling", "curtail"}},
}};

// Same limits as the verbal bands, but the words follow "has shown " and "in the ", so they carry
// no article and no leading blank.
constexpr std::array<Score_Band<Perceptual_Words>, 5> Perceptual_Bands = {{
    {130, {"outstanding", "superior"}},
    {111, {"very strong", "high average"}},
    {90, {"adequate", "average"}},
    {70, {"limited", "low average"}},
    {Lowest_Score, {"very poor", "deficient"}},
}};

struct Speed_Words {
    // s1 is joined onto "A" and brings its own "n" or blank; s3 is the verb before "be hampered",
    // so it must read as "should not", "may" or "will" does.
    std::string_view s1, s2, s3;
};

// The limits are scaled scores of a single subtest, not estimates around 100; an estimate looked
// up here would nearly always fall in the top band. The two highest bands differ only in the
// second word.
constexpr std::array<Score_Band<Speed_Words>, 5> Speed_Bands = {{
    {15, {" quick", "excellent", "should not"}},
    {12, {" quick", "skillful", "should not"}},
    {9, {"n average", "good", "should not"}},
    {6, {" slow", "limited", "may"}},
    {Lowest_Score, {" very slow", "deficient", "will"}},
}};

// There is no separate band from 130, so all estimates in the top band read "quick". As with the
// speed words, the first character completes the article.
constexpr std::array<Score_Band<std::string_view>, 4> Processing_Speed_Bands = {{
    {111, " quick"},
    {90, "n average"},
    {70, " slow"},
    {Lowest_Score, " very slow"},
}};

constexpr std::array<Score_Band<std::string_view>, 5> Distractibility_Bands = {{
    {130, "superior"},
    {111, "high average"},
    {90, "average"},
    {70, "low average"},
    {Lowest_Score, "deficient"},
}};

// The score that words a paragraph: an estimate, or for the preschool
// scale an IQ score; nothing when a score it needs was not entered.
template <typename Subtest>
using Score_Source = std::optional<int> (*)(const Wechsler_Scores<Subtest>&);

// Lets the compiler confirm that an estimate is in a scale's table. For the preschool scale the
// table is empty and the answer is false.
template <typename Subtest>
constexpr bool Has_Formula(Wechsler_Estimate estimate) {
    for (const Estimate_Formula<Subtest>& formula : Formulas_Of<Subtest>())
        if (formula.estimate == estimate) return true;
    return false;
}

// The estimate is a template argument because Score_Source has room for the scores only; each
// instance is a plain function that can stand in a paragraph constant.
template <Wechsler_Estimate E, typename Subtest>
std::optional<int> Estimate(const Wechsler_Scores<Subtest>& scores) {
    // Without this check an estimate of another scale would compile, come back empty on each call,
    // and the paragraph would silently never appear.
    static_assert(Has_Formula<Subtest>(E), "the estimate belongs to the scale's formulas");
    return Estimate_Of(scores, E);
}

// Has the same shape as Estimate, so a paragraph can be worded from an IQ score. Turning 0 into
// nothing makes a missing IQ skip the paragraph instead of being worded as a very low score.
template <Wechsler_IQ IQ, typename Subtest>
std::optional<int> Entered_IQ(const Wechsler_Scores<Subtest>& scores) {
    const int iq = scores.iq[IQ];
    return iq == 0 ? std::nullopt : std::optional<int>(iq);
}

// Kept as arrays with static storage because the paragraph constants hold only views of their
// lines.
constexpr std::string_view Break[] = {"~"};
constexpr std::string_view Double_Break[] = {"~~"};
constexpr std::string_view Verbal_Comprehension_Heading[] = {
    "~",
    "Verbal Comprehension:~",
    "------ -------------~",
};
// Two breaks at the start: the verbal paragraph before it leaves its last line open, so the first
// ends that line and the second makes the blank line.
constexpr std::string_view Perceptual_Organization_Heading[] = {
    "~~",
    "Perceptual Organization:~",
    "---------- ------------~",
};

// What differs between the scales around the same verbal text: where the score comes from and
// which breaks or heading surround it.
template <typename Subtest>
struct Verbal_Paragraph {
    Score_Source<Subtest> score;
    std::span<const std::string_view> before;
    // Joined onto the final line itself, unlike the lines in after. Empty leaves that line open
    // for whatever is written next.
    std::string_view last_line_end;
    std::span<const std::string_view> after;
};

// The empty line end goes with the open ending set for this paragraph in WISC_III_Paragraphs;
// change one and the other has to follow, or a break is missing or doubled.
constexpr Verbal_Paragraph<WISC_III_Subtest> WISC_III_Verbal = {
    Estimate<Wechsler_Estimate::WISC_III_Verbal>, Verbal_Comprehension_Heading, "", {}};
constexpr Verbal_Paragraph<WISC_R_Subtest> WISC_R_Verbal = {
    Estimate<Wechsler_Estimate::WISC_R_Verbal>, {}, "~", {}};
// Nothing is written before the text on this scale and the WISC-R, so it runs on from the
// attention sentence when there is one.
constexpr Verbal_Paragraph<WAIS_R_Subtest> WAIS_R_Verbal = {
    Estimate<Wechsler_Estimate::WAIS_R_Verbal>, {}, "~", {}};
// Worded from the Verbal IQ itself, since this scale has no estimate formulas. It ends the scale's
// section, with two further breaks after its own.
constexpr Verbal_Paragraph<WPPSI_R_Subtest> WPPSI_R_Verbal = {
    Entered_IQ<Wechsler_IQ::Verbal>, {}, "~", Double_Break};

// The Write_Paragraph overloads are told apart by the type of their last argument, so a paragraph
// constant selects its own writer.
template <typename Subtest>
bool Write_Paragraph(Text_Output& out, const Student& student,
                     const Wechsler_Scores<Subtest>& scores,
                     const Verbal_Paragraph<Subtest>& paragraph) {
    const std::optional<int> score = paragraph.score(scores);
    // Checked before any output, so a skipped paragraph leaves no heading or stray break behind.
    if (!score) return false;
    {
        // The paragraph's heading, when it has one.
        Aligned_Block heading(out, Block_Kind::Heading);
        // The enclosing braces end the heading block here, before the first line of the text;
        // without them the paragraph would be set as part of the heading.
        out.Lines(paragraph.before);
    }
    Write_Verbal_Lines(out, student, *score, paragraph.last_line_end);
    out.Lines(paragraph.after);
    return true;
}

template <typename Subtest>
struct Perceptual_Paragraph {
    Score_Source<Subtest> score;
    // before holds either a lone break or a whole heading with its breaks; both are written inside
    // the heading block.
    std::span<const std::string_view> before, after;
};

constexpr Perceptual_Paragraph<WISC_III_Subtest> WISC_III_Perceptual = {
    Estimate<Wechsler_Estimate::WISC_III_Perceptual>, Perceptual_Organization_Heading, Break};
// The verbal paragraph ahead of it already ends its line, so this one break makes a blank line
// between the two.
constexpr Perceptual_Paragraph<WISC_R_Subtest> WISC_R_Perceptual = {
    Estimate<Wechsler_Estimate::WISC_R_Perceptual>, Break, Break};
constexpr Perceptual_Paragraph<WAIS_R_Subtest> WAIS_R_Perceptual = {
    Estimate<Wechsler_Estimate::WAIS_R_Perceptual>, Break, Double_Break};
constexpr Perceptual_Paragraph<WPPSI_R_Subtest> WPPSI_R_Perceptual = {
    Entered_IQ<Wechsler_IQ::Performance>, Break, Double_Break};

// Same plan as the verbal overload, but the wording exists only here because no other function
// needs these lines.
template <typename Subtest>
bool Write_Paragraph(Text_Output& out, const Student& student,
                     const Wechsler_Scores<Subtest>& scores,
                     const Perceptual_Paragraph<Subtest>& paragraph) {
    const std::optional<int> score = paragraph.score(scores);
    if (!score) return false;
    const Perceptual_Words& words = Perceptual_Words_For(*score);
    // The block has to be closed again before the first sentence, or the text would belong to the
    // heading.
    out.Begin_Block(Block_Kind::Heading);
    out.Lines(paragraph.before);
    out.End_Block();
    out.Line_Of(
        {student.first_name, " has shown ", words.p1, " ability to recognize complex nonverbal "});
    out.Line_Of({"relations between relatively simple elements of a problem.  ",
                 student.pronouns.possessive_cap, " "});
    out.Line("perceptual organization and visual-motor coordination skills are ");
    out.Line_Of({"in the ", words.p2, " range of nonverbal/performance functioning. "});
    out.Lines(paragraph.after);
    return true;
}

// The speed paragraph is worded from the scaled score of the scale's
// paper-and-pencil subtest (Coding, Digit Symbol).
template <typename Subtest>
struct Speed_Paragraph {
    std::span<const Subtest> subtest;
};

// The other two scales have no such constant: the WISC-III words speed from an estimate of two
// subtests, and the WPPSI-R has no speed paragraph.
constexpr Speed_Paragraph<WISC_R_Subtest> WISC_R_Speed = {wisc_r::Speed_Subtest};
constexpr Speed_Paragraph<WAIS_R_Subtest> WAIS_R_Speed = {wais_r::Speed_Subtest};

// The student is not used but must stay in the signature, which all writers share.
template <typename Subtest>
bool Write_Paragraph(Text_Output& out, const Student&, const Wechsler_Scores<Subtest>& scores,
                     const Speed_Paragraph<Subtest>& paragraph) {
    const Subtest_Sum score = Sum_Of(scores.subtests, paragraph.subtest);
    // With a single subtest in the list, complete simply means that it was entered.
    if (!score.complete) return false;
    // The total is the one scaled score itself. A 13 takes the band from 12: "A quick speed ...
    // suggests skillful visual tracking", and completion "should not be hampered".
    const Speed_Words& words =
        Words_Of_Band<Speed_Words>(Speed_Bands, static_cast<int>(score.total));
    out.Break_Line();
    out.Line_Of({"A", words.s1, " speed of pencil and paper operations suggests ", words.s2, " "});
    out.Line("visual tracking and short-term memory related functions.  Task ");
    out.Line_Of({"completion of written class assignments ", words.s3, " be hampered. "});
    out.Break_Line();
    return true;
}

// No words depend on the height of the estimate here. It only decides whether the sentence
// appears, and the second line is all that differs between the scales.
template <typename Subtest>
struct Attention_Sentence {
    Wechsler_Estimate estimate;
    std::string_view second_line;
};

constexpr Attention_Sentence<WISC_R_Subtest> WISC_R_Attention = {
    Wechsler_Estimate::WISC_R_Attention,
    "to remain focused and retrieve information for complicated tasks. "};
constexpr Attention_Sentence<WAIS_R_Subtest> WAIS_R_Attention = {
    Wechsler_Estimate::WAIS_R_Attention,
    "to remain focused and have recall for complex and complicated tasks. "};
// These estimates are passed as ordinary values and so miss the check in Estimate; a wrong one
// would only show as text that never appears.
static_assert(Has_Formula<WISC_R_Subtest>(WISC_R_Attention.estimate) &&
              Has_Formula<WAIS_R_Subtest>(WAIS_R_Attention.estimate) &&
              Has_Formula<WISC_III_Subtest>(Wechsler_Estimate::WISC_III_Processing_Speed) &&
              Has_Formula<WISC_III_Subtest>(Wechsler_Estimate::WISC_III_Distractibility));

// No break line before or after: the sentence opens the paragraph that the
// verbal paragraph continues.
template <typename Subtest>
bool Write_Paragraph(Text_Output& out, const Student& student,
                     const Wechsler_Scores<Subtest>& scores,
                     const Attention_Sentence<Subtest>& sentence) {
    // The sentence needs the Full Scale IQ to lie at least 15 above the attention estimate: with
    // an estimate of 85 it appears from an IQ of 100, but not at 99.
    const std::optional<int> estimate = Estimate_Of(scores, sentence.estimate);
    // Without a Full Scale IQ (0) the comparison never holds.
    if (!estimate || scores.iq[Wechsler_IQ::Full_Scale] < *estimate + 15) return false;
    out.Line_Of({"Poor attention span and concentration skills limit ", student.pronouns.possessive,
                 " ability "});
    out.Line(sentence.second_line);
    return true;
}

// A plain function with the signature of Paragraph::write, since no other scale has this paragraph
// and a constant to describe it would have one user.
bool Write_Processing_Speed(Text_Output& out, const Student&, const WISC_III_Scores& scores) {
    const std::optional<int> estimate =
        Estimate_Of(scores, Wechsler_Estimate::WISC_III_Processing_Speed);
    if (!estimate) return false;
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading, {"Processing Speed:~", "---------- -----~"});
    // Coding 8 and Symbol Search 9 make 17, and 17 x 3 + 40 = 91, so the line starts "An average
    // speed".
    out.Line_Of({"A", Words_Of_Band<std::string_view>(Processing_Speed_Bands, *estimate),
                 " speed of information processing may be directly related "});
    out.Line("to visual tracking and short-term memory related functions. ");
    out.Break_Line();
    return true;
}

// Last of the WISC-III paragraphs. Like the others it does not depend on its neighbours having
// been written, as it makes its own break and heading.
bool Write_Freedom_From_Distractibility(Text_Output& out, const Student& student,
                                        const WISC_III_Scores& scores) {
    const std::optional<int> estimate =
        Estimate_Of(scores, Wechsler_Estimate::WISC_III_Distractibility);
    if (!estimate) return false;
    const Pronoun_Set& pronouns = student.pronouns;
    out.Break_Line();
    out.Block_Of(Block_Kind::Heading,
                 {"Freedom from Distractibility:~", "------- ---- ---------------~"});
    out.Line_Of({pronouns.possessive_cap, " attention span and concentration skills are in the ",
                 Words_Of_Band<std::string_view>(Distractibility_Bands, *estimate), " "});
    out.Line_Of(
        {"range of functioning.  These skills require that ", pronouns.subject, " remain "});
    out.Line("cognitively focused on a task, interpret information and express ");
    // The hard break is part of the text, so no break line follows as it does after Processing
    // Speed.
    out.Line("the results in an organized fashion.~");
    return true;
}

// A scale's paragraphs in report order.  A paragraph with an open ending
// leaves its last line to the paragraph written after it; when none is,
// one break line ends it, so that it never runs into the next section.
template <typename Subtest>
struct Paragraph {
    // The result tells whether anything was written; a writer that returned true without output
    // would upset the handling of open endings.
    bool (*write)(Text_Output&, const Student&, const Wechsler_Scores<Subtest>&);
    // Describes what the writer leaves behind and does not control it, so it has to match the
    // writer's last line.
    bool open_ending = false;
};

// Runs the writers in list order and remembers only how the last one that wrote left its line.
template <typename Subtest>
void Write_Paragraphs(Text_Output& out, const Student& student,
                      const Wechsler_Scores<Subtest>& scores,
                      std::span<const Paragraph<Subtest>> paragraphs) {
    // A skipped paragraph must not touch this flag. If the WISC-III verbal paragraph is written
    // and the other three are skipped, it stays true and the line is closed below; if any of them
    // is written, that one has already closed it.
    bool open = false;
    for (const Paragraph<Subtest>& p : paragraphs)
        if (p.write(out, student, scores)) open = p.open_ending;
    if (open) out.Break_Line();
}

// Makes a plain function out of a paragraph constant, so that constants and hand-written writers
// fit in one list. The constant is bound by reference as a template argument, which requires
// static storage; the subtest type is deduced from the arguments or from the pointer type in the
// list.
template <const auto& Table, typename Subtest>
bool Written(Text_Output& out, const Student& student, const Wechsler_Scores<Subtest>& scores) {
    return Write_Paragraph(out, student, scores, Table);
}

// Only the verbal paragraph stops without a break. Each of the three that may follow starts with
// one, so any of them can end its line.
constexpr Paragraph<WISC_III_Subtest> WISC_III_Paragraphs[] = {
    {Written<WISC_III_Verbal>, true},
    {Written<WISC_III_Perceptual>},
    {Write_Processing_Speed},
    {Write_Freedom_From_Distractibility},
};

// The attention sentence has to stay directly before the verbal paragraph, which starts without a
// break and so continues its line. If the verbal paragraph is skipped, the perceptual or speed
// paragraph brings the break.
constexpr Paragraph<WISC_R_Subtest> WISC_R_Paragraphs[] = {
    {Written<WISC_R_Attention>, true},
    {Written<WISC_R_Verbal>},
    {Written<WISC_R_Perceptual>},
    {Written<WISC_R_Speed>},
};

constexpr Paragraph<WAIS_R_Subtest> WAIS_R_Paragraphs[] = {
    {Written<WAIS_R_Attention>, true},
    {Written<WAIS_R_Verbal>},
    {Written<WAIS_R_Perceptual>},
    {Written<WAIS_R_Speed>},
};

// Neither paragraph is marked open, as both end with their own breaks; either can be missing
// without any effect on the other.
constexpr Paragraph<WPPSI_R_Subtest> WPPSI_R_Paragraphs[] = {
    {Written<WPPSI_R_Perceptual>},
    {Written<WPPSI_R_Verbal>},
};

}  // namespace

// Gives the number behind a paragraph without writing it. It uses the same formulas as the
// writers, so figures and wording can't drift apart.
std::optional<int> Estimated_Score(const Case_Record& c, Wechsler_Estimate estimate) {
    using enum Wechsler_Estimate;
    // Each estimate must be routed to the score set of its own scale; under the wrong one it would
    // find no formula and come back empty.
    switch (estimate) {
        case WISC_III_Verbal:
        case WISC_III_Perceptual:
        case WISC_III_Processing_Speed:
        case WISC_III_Distractibility:
            return Estimate_Of(c.wisc3, estimate);
        case WISC_R_Verbal:
        case WISC_R_Perceptual:
        case WISC_R_Attention:
            return Estimate_Of(c.wisc_r, estimate);
        case WAIS_R_Verbal:
        case WAIS_R_Perceptual:
        case WAIS_R_Attention:
            return Estimate_Of(c.wais_r, estimate);
    }
    return std::nullopt;
}

// Does not test for a missing score; the writers here have dropped those before they ask for
// words.
const Verbal_Words& Verbal_Words_For(int score) {
    return Words_Of_Band<Verbal_Words>(Verbal_Bands, score);
}

const Perceptual_Words& Perceptual_Words_For(int score) {
    return Words_Of_Band<Perceptual_Words>(Perceptual_Bands, score);
}

// The verbal text common to the four scales, taking a finished score so that it doesn't matter
// whether that is an estimate or an IQ. The caller decides through last_line_end whether the final
// line is closed.
void Write_Verbal_Lines(Text_Output& out, const Student& student, int score,
                        std::string_view last_line_end) {
    const Verbal_Words& words = Verbal_Words_For(score);
    // No blank after "a", because the word brings it: a score of 104 gives "has acquired an
    // adequate verbal knowledge base that supports".
    out.Line_Of({student.first_name, " has acquired a", words.w1, " verbal knowledge base that ",
                 words.w3, " "});
    out.Line("the development of oral and/or written language abilities and the ");
    out.Line_Of({"facilitation of reasoning and thought processes.  ", student.pronouns.subject_cap,
                 " has shown "});
    out.Line_Of({words.w2, " ability to use verbal context cues, which may lead to a "});
    out.Line_Of({words.w4, " understanding of word meanings.  Such ", words.w5, " verbal "});
    out.Line_Of({"skill levels ", words.w6, " the flexibility and cohesiveness of general "});
    out.Line_Of(
        {"problem solving that involve overt and/or covert verbal mediation. ", last_line_end});
}

// Writes this paragraph alone and drops the result, so the caller isn't told if it was skipped.
// Its last line stays open, since only Write_Paragraphs adds the closing break.
void Write_WISC_III_Verbal_Comprehension(Text_Output& out, const Student& student,
                                         const WISC_III_Scores& scores) {
    Written<WISC_III_Verbal>(out, student, scores);
}

void Write_WISC_III_Perceptual_Organization(Text_Output& out, const Student& student,
                                            const WISC_III_Scores& scores) {
    Written<WISC_III_Perceptual>(out, student, scores);
}

void Write_WISC_III_Processing_Speed(Text_Output& out, const Student& student,
                                     const WISC_III_Scores& scores) {
    Write_Processing_Speed(out, student, scores);
}

void Write_WISC_III_Freedom_From_Distractibility(Text_Output& out, const Student& student,
                                                 const WISC_III_Scores& scores) {
    Write_Freedom_From_Distractibility(out, student, scores);
}

// Used alone, this too leaves its line open, ready for the verbal paragraph to follow.
void Write_WISC_R_Attention(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Written<WISC_R_Attention>(out, student, scores);
}

void Write_WISC_R_Verbal(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Written<WISC_R_Verbal>(out, student, scores);
}

void Write_WISC_R_Perceptual(Text_Output& out, const Student& student,
                             const WISC_R_Scores& scores) {
    Written<WISC_R_Perceptual>(out, student, scores);
}

// Needs only Coding; the other subtests may be missing.
void Write_WISC_R_Speed(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Written<WISC_R_Speed>(out, student, scores);
}

void Write_WAIS_R_Attention(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Written<WAIS_R_Attention>(out, student, scores);
}

void Write_WAIS_R_Verbal(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Written<WAIS_R_Verbal>(out, student, scores);
}

void Write_WAIS_R_Perceptual(Text_Output& out, const Student& student,
                             const WAIS_R_Scores& scores) {
    Written<WAIS_R_Perceptual>(out, student, scores);
}

void Write_WAIS_R_Speed(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Written<WAIS_R_Speed>(out, student, scores);
}

// Depends on the Performance IQ alone, so it is written even when no subtest was entered.
void Write_WPPSI_R_Perceptual(Text_Output& out, const Student& student,
                              const WPPSI_R_Scores& scores) {
    Written<WPPSI_R_Perceptual>(out, student, scores);
}

void Write_WPPSI_R_Verbal(Text_Output& out, const Student& student, const WPPSI_R_Scores& scores) {
    Written<WPPSI_R_Verbal>(out, student, scores);
}

// The subtest type is spelled out because it can't be deduced from a plain array passed where a
// span is expected; the same holds for the three functions below.
void Write_WISC_III_Abilities(Text_Output& out, const Student& student,
                              const WISC_III_Scores& scores) {
    Write_Paragraphs<WISC_III_Subtest>(out, student, scores, WISC_III_Paragraphs);
}

void Write_WISC_R_Abilities(Text_Output& out, const Student& student, const WISC_R_Scores& scores) {
    Write_Paragraphs<WISC_R_Subtest>(out, student, scores, WISC_R_Paragraphs);
}

void Write_WAIS_R_Abilities(Text_Output& out, const Student& student, const WAIS_R_Scores& scores) {
    Write_Paragraphs<WAIS_R_Subtest>(out, student, scores, WAIS_R_Paragraphs);
}

// No entry of this list has an open ending, so the closing break in Write_Paragraphs is never
// added for this scale.
void Write_WPPSI_R_Abilities(Text_Output& out, const Student& student,
                             const WPPSI_R_Scores& scores) {
    Write_Paragraphs<WPPSI_R_Subtest>(out, student, scores, WPPSI_R_Paragraphs);
}

}  // namespace qm
