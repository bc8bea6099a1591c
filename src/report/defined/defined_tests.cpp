/*
 * Turns the scores of catalogue-defined tests into report text. The public writers walk the case's
 * tests in their stored order and look each one up by test and edition. A given test whose
 * definition is found and is of the wanted kind goes to Write_Defined_Test; one without a
 * definition gets a plain table instead. Throughout, a score of 0 means not entered and leaves its
 * row or paragraph out. Nothing is kept between calls, so the order of calls on the Text_Output is
 * the order of the report.
 */
#include "report/defined/defined_tests.h"

#include <algorithm>

#include "report/achievement_behaviour/prose.h"
#include "report/common/shared.h"
#include "report/defined/metric_scores.h"

namespace qm {

namespace {

// The table's columns: the label with its leader dots, the score, the
// percentile, the confidence range and the descriptor.
constexpr size_t Label_Width = 30;
// These match the fixed heading text: "Score" fills 5 columns, "  %ile" 6 and "    Range" 9, which
// is why the range cell is written at Range_Width + 1. Change a width and the heading and rule
// strings must change with it.
constexpr int Score_Width = 5, Percentile_Width = 6, Range_Width = 8;

// A 12-letter name takes 14 columns with its two spaces and gets 16 dots. A name of 28 characters
// or more gets no dots and is not cut.
std::string Label_With_Dots(const std::string& name) {
    std::string label = " " + name + " ";
    while (label.size() < Label_Width) label.push_back('.');
    return label;
}

// The confidence range low to high, whichever way it was typed; an end
// not entered is "*".
std::string Range_Text(const Defined_Value* v) {
    // The empty string means "no range"; callers test for it to drop the column or put something
    // else in its place.
    if (!v || (v->low == 0 && v->high == 0)) return "";
    const auto end = [](int n) { return n == 0 ? std::string("*") : std::to_string(n); };
    // The ends are swapped only when both were entered. A 0 would otherwise sort as the lower end:
    // low 95 with no high gives "95-*", where min and max would give "*-95". Typed as 110 and 95,
    // the range reads "95-110".
    const bool both = v->low != 0 && v->high != 0;
    const int low = both ? std::min(v->low, v->high) : v->low;
    const int high = both ? std::max(v->low, v->high) : v->high;
    return end(low) + "-" + end(high);
}

void Write_Paragraph(Text_Output& out, const std::string& text) {
    for (const std::string& line : Wrapped_Paragraph(text)) out.Line(line);
    out.Break_Line();
}

// Accepts null, so the result of Value_Of can be passed straight in; once this returns true the
// pointer may be dereferenced.
bool Entered(const Defined_Value* v) {
    return v && v->score != 0;
}

// The max keeps longer text whole; resizing to width alone would cut it.
std::string Padded(std::string text, size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

// A group's table: a row for each score entered, with its percentile, its
// range when any score of the group has one, and its descriptor.
void Write_Group_Table(Text_Output& out, const Score_Group& g, const Defined_Test_Scores& scores) {
    // Decided once for the whole group, so that the heading, the rule and the rows agree on the
    // number of columns. A row without a range of its own still gets a blank cell.
    const bool any_range = std::any_of(
        g.scores.begin(), g.scores.end(),
        [&](const Defined_Score& s) { return !Range_Text(scores.Value_Of(s.key)).empty(); });
    std::vector<Column> columns = {{g.name}, {"Score", Align::Right}, {"Percentile", Align::Right}};
    if (any_range) columns.push_back({"Range", Align::Right});
    columns.push_back({"Description"});
    std::string underline = " " + g.name;
    for (char& ch : underline)
        if (ch != ' ') ch = '-';
    // Begins with the anchor text itself, so that a search for Group_Table_Anchor finds this line.
    const std::string heading =
        Group_Table_Anchor(g) + (any_range ? "    Range" : "") + "  Description~";
    const std::string rule = Padded(underline, Label_Width) + "-----  ----" +
                             (any_range ? "    -----" : "") + "  -----------~";
    out.Begin_Table(columns);
    out.Plain_Lines({heading, rule});
    for (const Defined_Score& s : g.scores) {
        const Defined_Value* v = scores.Value_Of(s.key);
        if (!Entered(v)) continue;
        const std::string label = Label_With_Dots(s.name);
        const std::string percentile = Metric_Percentile_Text(s.metric, v->score);
        const std::string range = Range_Text(v);
        out.Begin_Row();
        out.Pieces(
            {Label_Of(label), Num(v->score, Score_Width), Right(percentile, Percentile_Width)});
        if (any_range) out.Pieces({Right(range, Range_Width + 1)});
        out.Pieces({"  ", Cell_Of(Metric_Descriptor(s.metric, v->score, g.bands))});
        out.Line("~");
        out.End_Row();
    }
    out.End_Table();
}

// Writes the parts in a fixed order: heading, paragraphs that name no score, group tables, then
// paragraphs tied to a score. The caller has already checked that the test is given and of the
// right kind.
void Write_Defined_Test(Text_Output& out, const Student& who, const Test_Definition& d,
                        const Defined_Test_Scores& scores) {
    out.Break_Line();
    // The test's name as a heading, underlined word by word.
    {
        std::string underline = d.name + ":";
        for (char& ch : underline)
            if (ch != ' ') ch = '-';
        Aligned_Block heading(out, Block_Kind::Heading);
        out.Line_Of({d.name, ":~"});
        out.Line_Of({underline, "~"});
    }
    // The test's own paragraphs (no score named) open the section.
    bool introduced = false;
    for (const Defined_Frame& f : d.frames) {
        if (!f.score.empty()) continue;
        Write_Paragraph(out, Filled(f.text, who));
        introduced = true;
    }
    // A definition without an opening paragraph gets this stock sentence, so the tables are always
    // introduced.
    if (!introduced) {
        out.Line_Of({"On the ", d.name, ", ", who.first_name, " received the following scores:~"});
        out.Break_Line();
    }
    for (const Score_Group& g : d.groups) {
        // A group with no entered score is passed over, which avoids a heading above an empty
        // table.
        const bool any = std::any_of(g.scores.begin(), g.scores.end(), [&](const Defined_Score& s) {
            return Entered(scores.Value_Of(s.key));
        });
        if (!any) continue;
        Write_Group_Table(out, g, scores);
        out.Break_Line();
    }
    // A score's paragraphs, for the scores that were entered.
    for (const Defined_Frame& f : d.frames) {
        if (f.score.empty()) continue;
        const Defined_Value* v = scores.Value_Of(f.score);
        if (!Entered(v)) continue;
        // Relies on the frame's score key being one that the definition lists in a group, since
        // the score's metric and the group's bands are both taken from there.
        const Defined_Score& s = *d.Score_Named(f.score);
        // A sentence needs something in place of {R}, so a missing range becomes "*" here, while
        // the table leaves its cell blank.
        const std::string range = Range_Text(v).empty() ? "*" : Range_Text(v);
        const std::string score = std::to_string(v->score);
        const std::string percentile = Metric_Percentile_Text(s.metric, v->score);
        const std::string_view descriptor =
            Metric_Descriptor(s.metric, v->score, d.Group_Of(s.key)->bands);
        const Text_Mark marks[] = {
            {"{S}", score}, {"{P}", percentile}, {"{D}", descriptor}, {"{R}", range}};
        Write_Paragraph(out, Filled(f.text, who, marks));
    }
}

// A case-file key as a label: "word_reading" -> "Word reading".
std::string Label_Of_Key(const std::string& key) {
    std::string label = key;
    std::replace(label.begin(), label.end(), '_', ' ');
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 32);
    return label;
}

}  // namespace

std::string Group_Table_Anchor(const Score_Group& group) {
    return Padded(" " + group.name, Label_Width) + "Score  %ile";
}

// Fills lines greedily, word by word, keeping the spaces after a word with that word. Empty text
// gives no lines.
std::vector<std::string> Wrapped_Paragraph(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const size_t end = space == std::string::npos ? text.size() : space;
        const std::string word = text.substr(at, end - at);
        // Runs of spaces (two after a full stop) stay within the line.
        size_t next = end;
        while (next < text.size() && text[next] == ' ') ++next;
        const std::string gap = text.substr(end, next - end);
        // Trailing spaces are not counted: at width 10, "aaaa " plus "bbbbb" is exactly 10 and
        // stays, though the stored line is 11 long with its space. The test for an empty line lets
        // a word longer than width stand alone, unsplit.
        if (!line.empty() && line.size() + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += word + (gap.empty() && next < text.size() ? "" : gap);
        at = next;
    }
    if (!line.empty()) lines.push_back(line);
    // The space is added first so that "~" replaces a space and not a letter: "One two." becomes
    // "One two. " and then "One two.~".
    for (std::string& l : lines)
        if (l.empty() || l.back() != ' ') l.push_back(' ');
    if (!lines.empty()) lines.back().back() = '~';
    return lines;
}

// Uses the same condition as Write_Defined_Tests, so true means that function will write at least
// one section. The two must change together.
bool Any_Defined_Given(const Defined_Tests& tests, const Test_Catalogue& catalogue,
                       Test_Kind kind) {
    return std::any_of(tests.begin(), tests.end(), [&](const Defined_Test_Scores& t) {
        const Test_Definition* d = catalogue.Find(t.test, t.edition);
        return t.given && d && d->kind == kind;
    });
}

bool Any_Undefined_Given(const Defined_Tests& tests, const Test_Catalogue& catalogue) {
    return std::any_of(tests.begin(), tests.end(), [&](const Defined_Test_Scores& t) {
        return t.given && !catalogue.Find(t.test, t.edition);
    });
}

void Write_Defined_Tests(Text_Output& out, const Student& student, const Defined_Tests& tests,
                         const Test_Catalogue& catalogue, Test_Kind kind) {
    for (const Defined_Test_Scores& t : tests) {
        const Test_Definition* d = catalogue.Find(t.test, t.edition);
        if (t.given && d && d->kind == kind) Write_Defined_Test(out, student, *d, t);
    }
}

// Without a definition there is no metric or group, so the values appear in the case's own order
// under labels made from their keys, with no percentile or descriptor.
void Write_Undefined_Tests(Text_Output& out, const Student& student, const Defined_Tests& tests,
                           const Test_Catalogue& catalogue) {
    for (const Defined_Test_Scores& t : tests) {
        if (!t.given || catalogue.Find(t.test, t.edition)) continue;
        out.Break_Line();
        out.Line_Of(
            {"On the ", t.test, ", ", student.first_name, " received the following scores:~"});
        out.Break_Line();
        out.Begin_Table({{"Score"}, {"Value", Align::Right}, {"Range", Align::Right}});
        for (const Defined_Value& v : t.values) {
            if (v.score == 0) continue;
            const std::string label = Label_With_Dots(Label_Of_Key(v.key));
            const std::string range = Range_Text(&v);
            out.Begin_Row();
            out.Pieces({Label_Of(label), Num(v.score, Score_Width)});
            // The skipped cell stands in for the range, so the row still fills the three declared
            // columns.
            if (range.empty())
                out.Skip_Cells(1);
            else
                out.Pieces({"   range ", Cell_Of(range)});
            out.Line("~");
            out.End_Row();
        }
        out.End_Table();
        out.Break_Line();
    }
}

// Covers given tests of whatever kind, unlike the section writers, which take one kind at a time.
std::vector<std::string> Defined_Procedure_Lines(const Defined_Tests& tests,
                                                 const Test_Catalogue& catalogue) {
    std::vector<std::string> lines;
    for (const Defined_Test_Scores& t : tests) {
        if (!t.given) continue;
        const Test_Definition* d = catalogue.Find(t.test, t.edition);
        const std::string line =
            d ? d->title + " (" + d->name + ")" : t.test + ", edition " + t.edition;
        for (std::string& part : Wrapped_Paragraph(line)) lines.push_back(std::move(part));
    }
    return lines;
}

}  // namespace qm
