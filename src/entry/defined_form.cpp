#include "entry/defined_form.h"

#include <algorithm>

#include "case/live_edits.h"
#include "entry/fields.h"
#include "terminal/keys.h"
#include "terminal/services.h"

namespace qm {

namespace {

// A column of the form: where its labels start, how wide they are; the
// score field follows the label, the range's two fields after it.
struct Column {
    int x;
    int label_width;
};
constexpr Column One_Column = {14, 30};
constexpr Column Two_Columns[] = {{2, 26}, {42, 26}};
constexpr int Rows = Defined_Last_Row - Defined_First_Row + 1;

// A line of the form before it is placed: a group's heading or a score.
struct Line {
    const Score_Group* group = nullptr;  // a heading
    const Defined_Score* score = nullptr;
    size_t index = 0;  // the score's place in the definition's order
};

std::vector<Line> Lines_Of(const Test_Definition& d) {
    std::vector<Line> lines;
    size_t index = 0;
    for (const Score_Group& g : d.groups) {
        lines.push_back({&g, nullptr, 0});
        for (const Defined_Score& s : g.scores) lines.push_back({nullptr, &s, index++});
    }
    return lines;
}

// " Name: " filling the label's width; a long name loses its colon, then
// its leading space, then its end.
std::string Label_Text(const std::string& name, int width) {
    const auto w = static_cast<size_t>(width);
    std::string label = " " + name + ":";
    if (label.size() >= w) label = " " + name;
    if (label.size() > w) label = name.substr(0, w);
    label.resize(w, ' ');
    return label;
}

void Place(Defined_Page& page, const Line& line, const Column& col, int y) {
    if (line.group) {
        page.labels.push_back({col.x, y, " " + line.group->name + " ", true});
        const bool range = std::any_of(line.group->scores.begin(), line.group->scores.end(),
                                       [](const Defined_Score& s) { return s.confidence; });
        if (range) page.labels.push_back({col.x + col.label_width + 5, y, " Range ", true});
        return;
    }
    const Defined_Score& s = *line.score;
    const int field_x = col.x + col.label_width + 1;
    page.labels.push_back({col.x, y, Label_Text(s.name, col.label_width), false});
    page.fields.push_back({line.index, Defined_Field::Part::Score, field_x, y, s.low, s.high});
    if (s.confidence) {
        page.labels.push_back({field_x + 7, y, "-", false});
        page.fields.push_back(
            {line.index, Defined_Field::Part::Low, field_x + 4, y, s.low, s.high});
        page.fields.push_back(
            {line.index, Defined_Field::Part::High, field_x + 8, y, s.low, s.high});
    }
}

// Where the user turns from the screen that ended: +1 PgDn, -1 PgUp, 0
// nowhere (F10 or Esc ended the form).
int g_turn = 0;

void Draw_Page(const Test_Definition& d, const std::vector<Defined_Page>& pages, size_t p,
               const Identification& id) {
    Paint_Backdrop();
    Write_Centred_Label(2, " **** " + d.name + " DATA INPUT **** ");
    // A student outside the test's ages is told so; the scores are still taken.
    const auto age = id.birth_date != 0 ? Age_In_Months(id.age) : std::nullopt;
    const bool outside = age && (*age < d.youngest || *age > d.oldest);
    Write_Centred_Label(
        3, " Ages " + Age_Range_Text(d) + (outside ? ":  The Student Is " + id.age + " " : " "));
    for (const Defined_Label& l : pages[p].labels) {
        if (l.heading)
            Write_At(l.x, l.y, Black, Light_Grey, l.text);
        else
            Write_Label(l.x, l.y, l.text);
    }
    if (pages.size() > 1) {
        std::string turn =
            " Screen " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
        if (p + 1 < pages.size()) turn += ",  <PgDn> Next";
        if (p > 0) turn += ",  <PgUp> Previous";
        Write_Centred_Label(22, turn + " ");
    }
    Write_Centred_Label(Hint_Row, Edit_Keys_Hint);
}

// The case's scores of the test, every score of the definition among them.
Defined_Test_Scores& Scores_For(const Test_Definition& d, Case_Record& c) {
    auto it = std::find_if(c.defined_tests.begin(), c.defined_tests.end(), [&](const auto& t) {
        return t.test == d.name && t.edition == d.edition;
    });
    if (it == c.defined_tests.end()) {
        c.defined_tests.push_back({d.name, d.edition, false, {}});
        it = c.defined_tests.end() - 1;
    }
    for (const Defined_Score* s : d.Scores())
        if (!it->Value_Of(s->key)) it->values.push_back({s->key});
    return *it;
}

// The value a field edits among the test's values; nullptr when they hold
// none for its score.
int16_t* Value_Of(Defined_Test_Scores& t, const Test_Definition& d, const Defined_Field& f) {
    const std::string& key = d.Scores()[f.score]->key;
    for (Defined_Value& v : t.values) {
        if (v.key != key) continue;
        switch (f.part) {
            case Defined_Field::Part::Score:
                return &v.score;
            case Defined_Field::Part::Low:
                return &v.low;
            case Defined_Field::Part::High:
                return &v.high;
        }
    }
    return nullptr;
}

// The field (1-based) that Up or Down goes to from field id: the row
// before or after its own, its part of that row when the row has it, the
// row's score otherwise.  A score's row is its score and range fields.
int Row_Neighbour(const Defined_Page& page, int id, int step) {
    const auto& fields = page.fields;
    const int n = static_cast<int>(fields.size());
    const auto field = [&](int i) -> const Defined_Field& {
        return fields[static_cast<size_t>(i)];
    };
    const auto same_row = [&](int a, int b) { return field(a).score == field(b).score; };
    const Defined_Field::Part part = field(id - 1).part;
    // The first field of the row before or after.
    int at = id - 1;
    while (same_row(at, id - 1)) {
        at = (at + step + n) % n;
        if (at == id - 1) return id;  // one row only
    }
    if (step < 0)
        while (same_row((at - 1 + n) % n, at) && (at - 1 + n) % n != id - 1) at = (at - 1 + n) % n;
    for (int i = at; same_row(i, at); i = (i + 1) % n)
        if (field(i).part == part) return i + 1;
    return at + 1;
}

// Runs one screen; true when the form goes on to another.
bool Run_Page(const Test_Definition& d, const Defined_Page& page, Defined_Test_Scores& t, size_t p,
              size_t pages) {
    const int n = static_cast<int>(page.fields.size());
    Create_Fields(n);
    Use_Form_Colours();
    // Enter and Tab (Shift-Tab back) go round the fields in order; Up and
    // Down from row to row, a range's field to the same field of the row.
    for (int id = 1; id <= n; ++id) {
        const Defined_Field& f = page.fields[static_cast<size_t>(id - 1)];
        const int previous = id == 1 ? n : id - 1, next = id == n ? 1 : id + 1;
        Add_Field(id, Row_Neighbour(page, id, -1), Row_Neighbour(page, id, 1), previous, next, f.x,
                  f.y);
    }
    for (int id = 1; id <= n; ++id) {
        const Defined_Field& f = page.fields[static_cast<size_t>(id - 1)];
        // Scores_For gave the test a value for every score.
        int16_t* value = Value_Of(t, d, f);
        if (!value) Fatal_Exit(10, "\nA defined form's field names no score of its test\n");
        Integer_Field(id, *value, "###", static_cast<int16_t>(f.low), static_cast<int16_t>(f.high));
    }
    // The field being typed, for the autosave: its text, when it is a value
    // the field could store, where the field's value stands in a copy of
    // the case.
    int current = 1;
    Set_Enter_Hook([&current](int field, int&, int&) { current = field; });
    const Live_Edit_Scope typing([&](Case_Record& copy) {
        const Defined_Field& f = page.fields[static_cast<size_t>(current - 1)];
        std::string text = Field_Text(current);
        std::erase(text, ' ');
        int value = 0;
        for (char ch : text) {
            if (ch < '0' || ch > '9') return;
            value = value * 10 + (ch - '0');
        }
        if (value != 0 && (value < f.low || value > f.high)) return;
        for (Defined_Test_Scores& kept : copy.defined_tests)
            if (kept.test == t.test && kept.edition == t.edition)
                if (int16_t* v = Value_Of(kept, d, f)) *v = static_cast<int16_t>(value);
    });
    g_turn = 0;
    Set_Key_Hook([p, pages](Key& key, int, int& target, int&) {
        g_turn = 0;
        if (key == keys::PgDn && p + 1 < pages) g_turn = 1;
        if (key == keys::PgUp && p > 0) g_turn = -1;
        if (key == keys::PgDn || key == keys::PgUp) {
            // Leaving the screen checks and stores the field as leaving it
            // for another field does.
            if (g_turn != 0) target = 0;
            key = Key{};
        }
    });
    Process_Input(1);
    Dispose_fields();
    return g_turn != 0;
}

}  // namespace

std::vector<Defined_Page> Layout_Defined_Form(const Test_Definition& d) {
    const std::vector<Line> lines = Lines_Of(d);
    // One column when the lines fit it, with a blank row between groups.
    const size_t one_column_rows = lines.size() + d.groups.size() - 1;
    std::vector<Defined_Page> pages;
    if (one_column_rows <= static_cast<size_t>(Rows)) {
        Defined_Page page;
        int y = Defined_First_Row;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].group && i > 0) ++y;
            Place(page, lines[i], One_Column, y++);
        }
        pages.push_back(std::move(page));
        return pages;
    }
    // Columns of two to a screen; a column starts with no blank row, a
    // heading never stands last in a column, and a group that goes on in
    // the next column has its heading there again (so that a screen holds
    // at most 2 x 16 scores, 96 fields with their ranges).
    pages.emplace_back();
    int column = 0, y = Defined_First_Row;
    const Score_Group* group = nullptr;
    for (const Line& line : lines) {
        if (line.group) {
            group = line.group;
            if (y != Defined_First_Row) ++y;
        }
        if (y > Defined_Last_Row || (line.group && y + 1 > Defined_Last_Row)) {
            if (++column == 2) {
                column = 0;
                pages.emplace_back();
            }
            y = Defined_First_Row;
            if (!line.group) Place(pages.back(), {group, nullptr, 0}, Two_Columns[column], y++);
        }
        Place(pages.back(), line, Two_Columns[column], y++);
    }
    return pages;
}

void Run_Defined_Form(const Test_Definition& d, Case_Record& c) {
    const std::vector<Defined_Page> pages = Layout_Defined_Form(d);
    Defined_Test_Scores& t = Scores_For(d, c);
    size_t p = 0;
    for (;;) {
        Draw_Page(d, pages, p, c.id);
        if (!Run_Page(d, pages[p], t, p, pages.size())) break;
        p = static_cast<size_t>(static_cast<int>(p) + g_turn);
    }
    // The administered rule: a counted score that is not 0 makes the test
    // given; it is never taken back.
    for (const Defined_Score* s : d.Scores())
        if (s->counts && t.Value_Of(s->key)->score != 0) t.given = true;
    // Only what was typed is kept: an untouched test leaves no trace.
    std::erase_if(t.values, [](const Defined_Value& v) { return v.Empty(); });
    if (t.values.empty() && !t.given)
        std::erase_if(c.defined_tests, [&](const Defined_Test_Scores& x) { return &x == &t; });
}

}  // namespace qm
