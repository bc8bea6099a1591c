/*
 * Pairs the score tables given in two evaluations and writes the scores they share as a table,
 * followed by sentences. Comparison_Rows does the matching and drops scores missing on either
 * side. Write_Comparison passes its rows to Write_Table, then goes through them again for
 * composites whose descriptor changed. The rows must stay in the order they were built, because
 * Write_Table starts a new group line whenever the tests text changes.
 */
#include "report/comparison.h"

#include <sstream>

#include "report/fixed_sections.h"
#include "report/common/shared.h"

namespace qm {

namespace {

// Tables are matched by address, so two different tables of one test never pair with each other.
// The Wechsler IQ tables are the exception: any two of them pair, which lets an earlier WISC-R be
// set against a current WISC-III.
bool Paired(const Score_Table& previous, const Score_Table& current) {
    if (&previous == &current) return true;
    return previous.family == Score_Family::Wechsler_IQ &&
           current.family == Score_Family::Wechsler_IQ;
}

// The " to " form appears only when the tests differ; Write_Comparison searches for it to
// recognise a comparison across scales.
std::string Tests_Of(const Score_Table& previous, const Score_Table& current) {
    if (previous.test == current.test) return std::string(current.test_name);
    return std::string(previous.test_name) + " to " + std::string(current.test_name);
}

// Column widths of the table: a label, then score and descriptor twice,
// then the change.
constexpr int Label_Width = 22, Score_Width = 5, Gap = 2, Word_Width = 18, Change_Width = 7;
constexpr int Evaluation_Width = Score_Width + Gap + Word_Width;

// Pads but never cuts: a text longer than the width is kept whole and pushes the later columns
// right.
std::string Left(std::string_view text, int width) {
    std::string padded(text);
    if (static_cast<int>(padded.size()) < width) padded.resize(static_cast<size_t>(width), ' ');
    return padded;
}

std::string Change_Text(int change) {
    return change > 0 ? "+" + std::to_string(change) : std::to_string(change);
}

// Words in lines of at most Prose_Width characters, each ending with a
// space as the report's prose lines do; the last ends with the hard break.
constexpr size_t Prose_Width = 64;
// The text must hold at least one word, since the last line's final character is overwritten.
void Write_Prose(Text_Output& out, const std::string& text) {
    std::istringstream words(text);
    std::string line, word;
    while (words >> word) {
        // The check for an empty line lets a word longer than the width stand alone instead of
        // putting an empty line before it.
        if (!line.empty() && line.size() + word.size() > Prose_Width) {
            out.Line(line);
            line.clear();
        }
        line += word + " ";
    }
    // Replaces the space left after the last word.
    line.back() = '~';
    out.Line(line);
}

void Write_Table(Text_Output& out, const Case_Record& previous, const Case_Record& current,
                 const std::vector<Comparison_Row>& rows) {
    const std::string gap(Gap, ' ');
    const std::string then = "Previous " + Report_Date_Text(previous.id.test_date);
    const std::string now = "Current " + Report_Date_Text(current.id.test_date);
    out.Begin_Table({{"Score"},
                     {then, Align::Right},
                     {"Descriptor"},
                     {now, Align::Right},
                     {"Descriptor"},
                     {"Change", Align::Right}});
    out.Begin_Plain();
    // The previous heading is padded to 5 + 2 + 18 = 25, so the current one starts at offset 22 +
    // 25 = 47, over its own score column.
    out.Line_Of({Left("", Label_Width), Left(then, Evaluation_Width), now, "~"});
    out.Line_Of({Left("", Label_Width), Right("Score", Score_Width), gap,
                 Left("Descriptor", Word_Width), Right("Score", Score_Width), gap,
                 Left("Descriptor", Word_Width), Right("Change", Change_Width), "~"});
    out.End_Plain();
    std::string tests;
    for (const Comparison_Row& r : rows) {
        // Consecutive tables with the same tests text share one group line.
        if (r.tests != tests) {
            tests = r.tests;
            out.Line_Of({tests, "~"});
        }
        std::string label = "  " + r.label;
        // A label too long for its column stands on a line of its own.
        if (static_cast<int>(label.size()) >= Label_Width) {
            out.Line_Of({label, "~"});
            label.clear();
        }
        out.Row_Of({Cell_Of(Left(label, Label_Width)),
                    Right(std::to_string(r.previous), Score_Width), gap,
                    Cell_Of(Left(Descriptor_Of(r.metric, r.previous), Word_Width)),
                    Right(std::to_string(r.current), Score_Width), gap,
                    Cell_Of(Left(Descriptor_Of(r.metric, r.current), Word_Width)),
                    Right(Change_Text(r.current - r.previous), Change_Width), "~"});
    }
    out.End_Table();
}

}  // namespace

std::vector<Comparison_Row> Comparison_Rows(const Case_Record& previous,
                                            const Case_Record& current) {
    std::vector<Comparison_Row> rows;
    const std::vector<const Score_Table*> before = Tables_Given(previous);
    // The current tables form the outer loop, so one of them can yield rows against several
    // earlier tables.
    for (const Score_Table* now : Tables_Given(current)) {
        for (const Score_Table* then : before) {
            if (!Paired(*then, *now)) continue;
            for (const Table_Score& score : now->scores) {
                // The same score by its label in the earlier table.
                for (const Table_Score& earlier : then->scores) {
                    if (earlier.label != score.label) continue;
                    const int a = earlier.score(previous), b = score.score(current);
                    // A 0 is a score not entered; subtracting it would report a false change.
                    if (a == 0 || b == 0) continue;
                    rows.push_back({Tests_Of(*then, *now), std::string(score.label), now->metric,
                                    score.composite, a, b});
                }
            }
        }
    }
    return rows;
}

void Write_Comparison(Text_Output& out, const Case_Record& current) {
    if (!current.previous.record) return;
    const Case_Record& previous = *current.previous.record;
    const std::vector<Comparison_Row> rows = Comparison_Rows(previous, current);

    out.Line("~~");
    out.Block_Of(Block_Kind::Heading,
                 {"Comparison With the Previous Evaluation~",
                  "---------- ---- --- -------- ----------~"},
                 1);
    out.Break_Line();
    if (rows.empty()) {
        Write_Prose(out, "The previous evaluation of " + Report_Date_Text(previous.id.test_date) +
                             " holds none of the scores of this one.");
        return;
    }
    Write_Prose(out, "The scores that this evaluation shares with the previous evaluation of " +
                         Report_Date_Text(previous.id.test_date) + " are:");
    out.Break_Line();
    Write_Table(out, previous, current, rows);
    bool any_band = false;
    for (const Comparison_Row& r : rows) {
        // Changes in other scores show only in the table.
        if (!r.composite) continue;
        const std::string_view before = Descriptor_Of(r.metric, r.previous);
        const std::string_view now = Descriptor_Of(r.metric, r.current);
        // The words decide, not the points: 89 to 90 moves from below average to average, while 90
        // to 109 gives no sentence.
        if (before == now) continue;
        // The break comes once, before the first sentence.
        if (!any_band) out.Break_Line();
        any_band = true;
        const bool across = r.tests.find(" to ") != std::string::npos;
        Write_Prose(out, Possessive(current.id.first_name) + " " + r.label +
                             (across ? " (" + r.tests + ")" : "") + " moved from the " +
                             std::string(before) + " range to the " + std::string(now) +
                             " range.");
    }
    out.Break_Line();
}

}  // namespace qm
