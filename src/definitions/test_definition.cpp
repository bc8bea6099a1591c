/*
 * Keeps the fixed facts about metrics and kinds of test, and answers lookups within a definition
 * that has been read. The metric and kind functions search two constant tables; names must match
 * exactly, and an unknown one gives nullopt. Scores, Score_Named and Group_Of return pointers into
 * the definition's own groups, which hold only while those groups live and stay unchanged.
 */
#include "definitions/test_definition.h"

#include <cctype>
#include <iterator>

namespace qm {

namespace {

// What the program knows of each metric: the name a definition uses, the
// widest range of its scores, its mean and deviation.
struct Metric_Facts {
    Score_Metric metric;
    const char* name;
    Metric_Bounds bounds;
    Metric_Scale scale;
};
// A new metric needs a row here, or Facts_Of falls back on the first row and treats it as
// standard.
constexpr Metric_Facts Metrics[] = {
    {Score_Metric::Standard, "standard", {40, 160}, {100, 15}},
    {Score_Metric::Scaled, "scaled", {1, 19}, {10, 3}},
    {Score_Metric::T, "T", {10, 120}, {50, 10}},
    {Score_Metric::Percentile, "percentile", {1, 99}, {0, 0}},
    {Score_Metric::V_Scale, "v-scale", {1, 24}, {15, 3}},
};

const Metric_Facts& Facts_Of(Score_Metric metric) {
    for (const Metric_Facts& f : Metrics)
        if (f.metric == metric) return f;
    return Metrics[0];
}

struct Kind_Name {
    Test_Kind kind;
    const char* name;
};
// The first name of each kind is the one it is shown by.
constexpr Kind_Name Kinds[] = {
    {Test_Kind::Intelligence, "intelligence"},
    {Test_Kind::Achievement, "achievement"},
    {Test_Kind::Behaviour, "behaviour"},
    {Test_Kind::Behaviour, "behavior"},
    {Test_Kind::Motor, "motor"},
};

}  // namespace

Metric_Bounds Metric_Range(Score_Metric metric) {
    return Facts_Of(metric).bounds;
}

Metric_Scale Scale_Of(Score_Metric metric) {
    return Facts_Of(metric).scale;
}

const char* Metric_Name(Score_Metric metric) {
    return Facts_Of(metric).name;
}

std::optional<Score_Metric> Metric_Named(std::string_view name) {
    for (const Metric_Facts& f : Metrics)
        if (name == f.name) return f.metric;
    return std::nullopt;
}

const char* Test_Kind_Name(Test_Kind kind) {
    for (const Kind_Name& k : Kinds)
        if (k.kind == kind) return k.name;
    return "";
}

std::optional<Test_Kind> Test_Kind_Named(std::string_view name) {
    for (const Kind_Name& k : Kinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

std::vector<const Defined_Score*> Test_Definition::Scores() const {
    std::vector<const Defined_Score*> all;
    for (const Score_Group& g : groups)
        for (const Defined_Score& s : g.scores) all.push_back(&s);
    return all;
}

// Goes through Group_Of, so both settle on the same group; an unknown key gives null.
const Defined_Score* Test_Definition::Score_Named(const std::string& key) const {
    const Score_Group* g = Group_Of(key);
    if (!g) return nullptr;
    for (const Defined_Score& s : g->scores)
        if (s.key == key) return &s;
    return nullptr;
}

const Score_Group* Test_Definition::Group_Of(const std::string& key) const {
    for (const Score_Group& g : groups)
        for (const Defined_Score& s : g.scores)
            if (s.key == key) return &g;
    return nullptr;
}

// "9-7" gives 9 * 12 + 7 = 115. Each side of the first dash must have one or two digits, so "-7",
// "9-" and "100-0" are refused by the lengths, a second dash by the digit test, and "6-12" by the
// limit on months.
std::optional<int> Age_In_Months(std::string_view text) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 2 || dash + 1 >= text.size() ||
        text.size() - dash - 1 > 2)
        return std::nullopt;
    int years = 0, months = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == dash) continue;
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        int& part = i < dash ? years : months;
        part = part * 10 + (text[i] - '0');
    }
    if (months > 11) return std::nullopt;
    return years * 12 + months;
}

// The reverse of Age_In_Months: 203 months is 203 / 12 = 16 years and 203 % 12 = 11 months,
// "16-11".
std::string Age_Range_Text(const Test_Definition& d) {
    const auto age = [](int months) {
        return std::to_string(months / 12) + "-" + std::to_string(months % 12);
    };
    return age(d.youngest) + " to " + age(d.oldest);
}

}  // namespace qm
