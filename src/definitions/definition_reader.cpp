/*
 * Turns the TOML text of one test definition into a Test_Definition, checking the values as they
 * are read. Read_Definition parses the text, and Read_Document walks the result: the test's own
 * keys first, then the groups with their scores, and the frames last, because a frame's score is
 * looked up among the groups already read. The small readers give nullopt for a key that is absent
 * and throw Bad_Definition, by way of Refuse, for a value that is wrong, so reading stops at the
 * first problem. Read_Definition turns that, or a parse error, into one line of text. No state is
 * kept between calls.
 */
#include "definitions/definition_reader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "text/cp437.h"

namespace qm {

namespace {

// The first problem of a definition: its line and what it is.
struct Bad_Definition : std::runtime_error {
    // In line(line) the first name is the member and the second the parameter. The file's name is
    // left out here, since the readers below do not know it; Read_Definition puts it in front.
    Bad_Definition(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

// Must go on leaving by an exception: callers use a pointer or optional right after a failed test
// has called this, and Metric_Of and Kind_Of end in it without returning a value.
[[noreturn]] void Refuse(int line, const std::string& what) {
    throw Bad_Definition(line, what);
}

// The position is that of the value, so an entry of a list spread over several lines is reported
// at its own line, not at the line of the list's key.
int Line_Of(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Refuses the first key of the table that is not one of known.
void Known_Keys(const toml::table& table, std::string_view what,
                std::initializer_list<std::string_view> known) {
    // A misspelt optional key would otherwise pass unnoticed: "count = false" would leave a
    // score's counts at its default. toml++ keeps a table sorted by key, so of two unknown keys
    // the first by spelling is named, not the first in the file.
    for (const auto& [key, value] : table)
        if (std::find(known.begin(), known.end(), key.str()) == known.end())
            Refuse(static_cast<int>(key.source().begin.line),
                   Quoted(key.str()) + " is not a key of " + std::string(what));
}

// A text of the table in the screen's character set (the file is UTF-8):
// refused when it is not a text, is empty, is longer than longest, or holds
// a character the screen cannot show, a control character or the report's
// line-break mark "~".  nullopt when the table does not give it.
std::string Screen_Text(const toml::node& node, std::string_view key, size_t longest) {
    // as_string gives null for a value of another type, so edition = 5 without quotation marks is
    // refused here.
    const auto* text = node.as_string();
    const int line = Line_Of(node);
    if (!text) Refuse(line, Quoted(key) + " is not a text");
    const std::string& utf8 = text->get();
    std::string value;
    // The loop has no step of its own: Utf8_Decode moves i past the bytes it reads. One character
    // becomes one byte of value, so lengths are in screen characters: "é" is two bytes in the file
    // but counts as one.
    for (size_t i = 0; i < utf8.size();) {
        const auto cp = Utf8_Decode(utf8, i);
        // Broken UTF-8 and a character that has no place in the code page both leave ch empty and
        // get the same refusal.
        const auto ch = cp ? Unicode_To_Cp437(*cp) : std::nullopt;
        if (!ch) Refuse(line, Quoted(key) + " holds a character the program cannot show");
        // Code page 437 has glyphs for these codes too, but as bytes in a text they would act as
        // control codes.
        if (*ch < 0x20 || *ch == 0x7F) Refuse(line, Quoted(key) + " holds a control character");
        if (*ch == '~') Refuse(line, Quoted(key) + " holds a \"~\", the report's line-break mark");
        value.push_back(static_cast<char>(*ch));
    }
    // Since an empty text is refused, the callers can take an empty string to mean "not given", as
    // Read_Score does for the key and Read_Frame for the score.
    if (value.empty()) Refuse(line, Quoted(key) + " is empty");
    if (value.size() > longest)
        Refuse(line, Quoted(key) + " is longer than " + std::to_string(longest) + " characters");
    return value;
}

// Absent and wrong are kept apart: nullopt is for an absent key alone, and a value that is present
// but unfit throws.
std::optional<std::string> Text_Of(const toml::table& table, std::string_view key, size_t longest) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    return Screen_Text(*node, key, longest);
}

// line is where a missing key is blamed, as there is no node to take a line from; a key that is
// present but wrong is reported at its own line. what names the owner, as in "a band gives no
// word".
std::string Needed_Text(const toml::table& table, std::string_view key, size_t longest, int line,
                        std::string_view what) {
    auto text = Text_Of(table, key, longest);
    if (!text) Refuse(line, std::string(what) + " gives no " + std::string(key));
    return *text;
}

// Takes a TOML boolean and nothing else: 1 or "true" in quotation marks is refused, not converted.
std::optional<bool> Bool_Of(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const auto* value = node->as_boolean();
    if (!value) Refuse(Line_Of(*node), Quoted(key) + " is not true or false");
    return value->get();
}

// The limit of 1000 either way is tested on the 64-bit value, before it is narrowed to int. It is
// a coarse check; Read_Score compares low and high with the metric's own range afterwards.
std::optional<int> Integer_Of(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (!node) return std::nullopt;
    const auto* value = node->as_integer();
    if (!value) Refuse(Line_Of(*node), Quoted(key) + " is not a whole number");
    const int64_t n = value->get();
    if (n < -1000 || n > 1000) Refuse(Line_Of(*node), Quoted(key) + " is out of every range");
    return static_cast<int>(n);
}

// Gives a message the line of the value at fault, or otherwise when the table lacks the key.
int Line_Of_Key(const toml::table& table, std::string_view key, int otherwise) {
    const toml::node* node = table.get(key);
    return node ? Line_Of(*node) : otherwise;
}

// ---- Names of things -------------------------------------------------------

std::optional<Score_Metric> Metric_Of(const toml::table& table, int line) {
    // An unknown name is refused, so nullopt means that no metric was written and the caller may
    // fall back on the group's or the test's. Names match exactly: "T" is a metric, "t" is not.
    const auto name = Text_Of(table, "metric", 20);
    if (!name) return std::nullopt;
    if (const auto metric = Metric_Named(*name)) return metric;
    Refuse(Line_Of_Key(table, "metric", line),
           "metric " + Quoted(*name) + " is not standard, scaled, T, percentile or v-scale");
}

Test_Kind Kind_Of(const toml::table& table, int line) {
    const std::string name = Needed_Text(table, "kind", 20, line, "the test");
    if (const auto kind = Test_Kind_Named(name)) return *kind;
    Refuse(Line_Of_Key(table, "kind", line),
           "kind " + Quoted(name) + " is not intelligence, achievement, behaviour or motor");
}

// In "6-0 to 16-11" the separator is found at 3, so "6-0" gives 72 months and the text from 7 on,
// "16-11", gives 203. A stray blank ends up in one of the two ages and makes it invalid.
void Read_Ages(const toml::table& table, Test_Definition& d) {
    const std::string ages = Needed_Text(table, "ages", 40, d.line, "the test");
    const int line = Line_Of_Key(table, "ages", d.line);
    const size_t to = ages.find(" to ");
    const auto refuse = [&] {
        Refuse(line,
               "ages " + Quoted(ages) + " is not a range of years-months like \"6-0 to 16-11\"");
    };
    // Has to come before the two substr calls, which would work from a position that does not
    // exist.
    if (to == std::string::npos) refuse();
    const auto youngest = Age_In_Months(std::string_view(ages).substr(0, to));
    const auto oldest = Age_In_Months(std::string_view(ages).substr(to + 4));
    if (!youngest || !oldest) refuse();
    // Equal ages pass, which makes a range of a single month.
    if (*youngest > *oldest) Refuse(line, "ages " + Quoted(ages) + " runs from old to young");
    d.youngest = *youngest;
    d.oldest = *oldest;
}

// The key case files name a score by: the name in lower case, every run
// of other characters one '_'.
std::string Key_Of_Name(std::string_view name) {
    // "Full Scale IQ" becomes "full_scale_iq". Leading marks add nothing while key is still empty,
    // and a trailing '_' is taken off at the end. A name without a letter or digit gives an empty
    // key, which Sound_Key then refuses.
    std::string key;
    for (unsigned char ch : name) {
        // The test against 0x80 keeps accented letters of the code page out of the key, whatever
        // the locale's isalnum says of them.
        if (std::isalnum(ch) && ch < 0x80) {
            key.push_back(static_cast<char>(std::tolower(ch)));
        } else if (!key.empty() && key.back() != '_') {
            key.push_back('_');
        }
    }
    while (!key.empty() && key.back() == '_') key.pop_back();
    return key;
}

// A key written in the definition is tested as it stands and not lowered, so "FSIQ" is refused.
bool Sound_Key(std::string_view key) {
    if (key.empty() || key.size() > Longest_Defined_Key) return false;
    return std::all_of(key.begin(), key.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
}

// ---- Groups and scores -----------------------------------------------------

// What a group gives its scores unless a score says otherwise.
struct Group_Defaults {
    // Has no default of its own, so whoever makes a Group_Defaults has to supply it; Read_Group
    // starts from the test's metric.
    Score_Metric metric;
    bool composite = false, counts = true, confidence = false;
};

// A text checked for its length later, with a message of its own.
constexpr size_t Any_Length = 2000;

// Starts from the group's settings, lays the score's own over them, and checks the key and range
// only once the metric is settled.
Defined_Score Read_Score(const toml::node& node, const Group_Defaults& g) {
    const int line = Line_Of(node);
    Defined_Score s;
    s.line = line;
    s.metric = g.metric;
    s.composite = g.composite;
    s.counts = g.counts;
    s.confidence = g.confidence;
    // Kept apart from s until the metric is final, since the missing ends depend on it: a score
    // with metric = "standard" in a scaled group gets 40..160, not 1..19.
    std::optional<int> low, high;
    if (node.is_string()) {
        s.name = Screen_Text(node, "name", Any_Length);
    } else if (const auto* table = node.as_table()) {
        Known_Keys(*table, "a score",
                   {"name", "key", "metric", "low", "high", "composite", "counts", "confidence"});
        s.name = Needed_Text(*table, "name", Any_Length, line, "a score");
        if (auto key = Text_Of(*table, "key", Any_Length)) s.key = *key;
        if (auto metric = Metric_Of(*table, line)) s.metric = *metric;
        low = Integer_Of(*table, "low");
        high = Integer_Of(*table, "high");
        // value_or tells a written false from an absent key, so a score can switch off what its
        // group switches on.
        s.composite = Bool_Of(*table, "composite").value_or(s.composite);
        s.counts = Bool_Of(*table, "counts").value_or(s.counts);
        s.confidence = Bool_Of(*table, "confidence").value_or(s.confidence);
    } else {
        Refuse(line, "a score is neither a name nor a table");
    }
    if (s.name.size() > Longest_Score_Name)
        Refuse(line, "the score name " + Quoted(s.name) + " is longer than " +
                         std::to_string(Longest_Score_Name) + " characters");
    const Metric_Bounds widest = Metric_Range(s.metric);
    s.low = low.value_or(widest.low);
    s.high = high.value_or(widest.high);
    if (s.key.empty()) s.key = Key_Of_Name(s.name);
    if (!Sound_Key(s.key))
        Refuse(line, "the score key " + Quoted(s.key) + " is not 1 to " +
                         std::to_string(Longest_Defined_Key) +
                         " lower-case letters, digits and '_'");
    const auto range_text = [](int from, int to) {
        return std::to_string(from) + ".." + std::to_string(to);
    };
    // A scaled score with low = 0 stops here, as the scale starts at 1. A low above the whole
    // range gets through, but high is within bounds by then, so the next check catches it.
    if (s.low < widest.low || s.high > widest.high)
        Refuse(line, "the range " + range_text(s.low, s.high) + " of " + Quoted(s.name) +
                         " is outside the " + Metric_Name(s.metric) + " range " +
                         range_text(widest.low, widest.high));
    if (s.low > s.high)
        Refuse(line, "the range " + range_text(s.low, s.high) + " of " + Quoted(s.name) +
                         " runs from high to low");
    return s;
}

// No bands key gives an empty list, which leaves the group on the report's bands; an empty list
// written out is refused.
std::vector<Defined_Band> Read_Bands(const toml::table& group) {
    std::vector<Defined_Band> bands;
    const toml::node* node = group.get("bands");
    if (!node) return bands;
    const auto* list = node->as_array();
    if (!list || list->empty()) Refuse(Line_Of(*node), "\"bands\" is not a list of bands");
    for (const toml::node& item : *list) {
        const auto* band = item.as_table();
        if (!band) Refuse(Line_Of(item), "a band is not a table {from = ..., word = \"...\"}");
        Known_Keys(*band, "a band", {"from", "word"});
        const auto from = Integer_Of(*band, "from");
        if (!from) Refuse(Line_Of(item), "a band gives no from");
        const std::string word =
            Needed_Text(*band, "word", Longest_Band_Word, Line_Of(item), "a band");
        // Strictly falling: after 130 and 115, a second 115 is refused, as it would leave the band
        // above it no scores.
        if (!bands.empty() && *from >= bands.back().low)
            Refuse(Line_Of(item), "the bands do not stand highest first");
        bands.push_back({*from, word});
    }
    return bands;
}

// test_metric counts only when metric_given is true. If neither the test nor the group names a
// metric, the group is refused, even if its scores all name their own.
Score_Group Read_Group(const toml::node& node, Score_Metric test_metric, bool metric_given) {
    const int line = Line_Of(node);
    const auto* table = node.as_table();
    if (!table) Refuse(line, "a group is not a table ([[group]])");
    Known_Keys(*table, "a group",
               {"name", "metric", "composite", "counts", "confidence", "bands", "scores"});
    Score_Group g;
    g.name = Needed_Text(*table, "name", Longest_Score_Name, line, "a group");
    Group_Defaults defaults{test_metric};
    const auto metric = Metric_Of(*table, line);
    if (metric)
        defaults.metric = *metric;
    else if (!metric_given)
        Refuse(line, "the group " + Quoted(g.name) + " has no metric, nor has the test");
    defaults.composite = Bool_Of(*table, "composite").value_or(false);
    defaults.counts = Bool_Of(*table, "counts").value_or(true);
    defaults.confidence = Bool_Of(*table, "confidence").value_or(false);
    g.bands = Read_Bands(*table);
    const toml::node* scores = table->get("scores");
    if (!scores) Refuse(line, "the group " + Quoted(g.name) + " gives no scores");
    const auto* list = scores->as_array();
    if (!list || list->empty())
        Refuse(Line_Of(*scores), "the scores of " + Quoted(g.name) + " are not a list of scores");
    for (const toml::node& item : *list) g.scores.push_back(Read_Score(item, defaults));
    return g;
}

// ---- Frames ----------------------------------------------------------------

constexpr std::string_view Frame_Marks[] = {
    "<name>", "<He>",      "<he>", "<His>", "<his>", "<Him>",
    "<him>",  "<himself>", "{S}",  "{P}",   "{D}",   "{R}",
};

// A '<' or '{' that is never closed is plain text, and so is a span of more than 12 characters. A
// shorter span is taken for a mark and must be in Frame_Marks, so "< 70 >" in running text is
// refused.
void Check_Marks(std::string_view text, int line, bool about_a_score) {
    for (size_t at = 0; at < text.size(); ++at) {
        const char open = text[at];
        if (open != '<' && open != '{') continue;
        const char close = open == '<' ? '>' : '}';
        const size_t end = text.find(close, at);
        if (end == std::string_view::npos) continue;
        const std::string_view mark = text.substr(at, end - at + 1);
        // at is not moved to the end here, so a real mark inside the long span is still checked.
        if (mark.size() > 12) continue;
        const bool known = std::find(std::begin(Frame_Marks), std::end(Frame_Marks), mark) !=
                           std::end(Frame_Marks);
        if (!known)
            Refuse(line, "the frame's mark " + Quoted(mark) + " is not one the report fills");
        if (open == '{' && !about_a_score)
            Refuse(line, "the frame names no score, so " + Quoted(mark) + " has nothing to fill");
        // Goes on after the closing character, since the loop adds one more.
        at = end;
    }
}

// d must already hold its groups, because the score is looked up by key in them.
Defined_Frame Read_Frame(const toml::node& node, const Test_Definition& d) {
    const int line = Line_Of(node);
    const auto* table = node.as_table();
    if (!table) Refuse(line, "a frame is not a table ([[frame]])");
    Known_Keys(*table, "a frame", {"score", "text"});
    Defined_Frame f;
    if (auto score = Text_Of(*table, "score", 40)) {
        f.score = *score;
        if (!d.Score_Named(f.score))
            Refuse(Line_Of_Key(*table, "score", line),
                   "the frame's score " + Quoted(f.score) + " is not a score of the test");
    }
    f.text = Needed_Text(*table, "text", 2000, line, "a frame");
    Check_Marks(f.text, Line_Of_Key(*table, "text", line), !f.score.empty());
    return f;
}

// An absent key is no error here; Read_Document tests for missing groups itself. A single-bracket
// [group] makes a table rather than a list and is refused with the right form shown. The entries
// are left for read to check.
template <typename Read>
void For_Each_Of(const toml::table& doc, std::string_view key, Read read) {
    const toml::node* node = doc.get(key);
    if (!node) return;
    const auto* list = node->as_array();
    if (!list)
        Refuse(Line_Of(*node),
               Quoted(key) + " is not a list of tables ([[" + std::string(key) + "]])");
    for (const toml::node& item : *list) read(item);
}

Test_Definition Read_Document(const toml::table& doc, const std::string& file) {
    Known_Keys(doc, "a test",
               {"name", "edition", "title", "menu", "kind", "ages", "metric", "group", "frame"});
    Test_Definition d;
    d.file = file;
    d.line = Line_Of_Key(doc, "name", 1);
    d.name = Needed_Text(doc, "name", Longest_Test_Name, 1, "the test");
    d.edition = Needed_Text(doc, "edition", Longest_Defined_Name, d.line, "the test");
    d.title = Needed_Text(doc, "title", Longest_Title, d.line, "the test");
    // The name is cut to 13 characters, while a menu text that is written out and too long is
    // refused.
    d.menu = Text_Of(doc, "menu", Longest_Menu_Text).value_or(d.name.substr(0, Longest_Menu_Text));
    d.kind = Kind_Of(doc, d.line);
    Read_Ages(doc, d);
    const auto metric = Metric_Of(doc, d.line);
    For_Each_Of(doc, "group", [&](const toml::node& node) {
        d.groups.push_back(
            Read_Group(node, metric.value_or(Score_Metric::Standard), metric.has_value()));
    });
    if (d.groups.empty()) Refuse(d.line, "the test has no groups of scores ([[group]])");

    // Keys name one score each; a form holds a bounded number of them.
    const std::vector<const Defined_Score*> scores = d.Scores();
    // Keys must differ across the whole test, not just within a group, since Score_Named and
    // Group_Of take the first match. The pointers lead into d.groups, which must not change during
    // these checks.
    for (size_t i = 0; i < scores.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (scores[j]->key == scores[i]->key)
                Refuse(scores[i]->line, "the score key " + Quoted(scores[i]->key) +
                                            " is used twice (first on line " +
                                            std::to_string(scores[j]->line) + ")");
    const size_t count = scores.size();
    if (count > Most_Scores)
        Refuse(d.line, "the test has " + std::to_string(count) + " scores; at most " +
                           std::to_string(Most_Scores) + " fit its form");
    For_Each_Of(doc, "frame",
                [&](const toml::node& node) { d.frames.push_back(Read_Frame(node, d)); });
    return d;
}

}  // namespace

bool Read_Definition(std::string_view text, const std::string& file, Test_Definition& definition,
                     std::string& problem) {
    try {
        const toml::table doc = toml::parse(text, file);
        // Assigned only after the whole document has been read, so a refusal leaves the caller's
        // definition as it was.
        definition = Read_Document(doc, file);
        return true;
    } catch (const toml::parse_error& e) {
        problem = file + ":" + std::to_string(e.source().begin.line) +
                  ": not TOML: " + std::string(e.description());
    } catch (const Bad_Definition& e) {
        problem = file + ":" + std::to_string(e.line) + ": " + e.what();
    }
    return false;
}

}  // namespace qm
