#include "storage/case_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "case/checklist_items.h"
#include "case/dates.h"
#include "case/score_sets.h"
#include "text/text_output.h"
#include "storage/files.h"
#include "text/cp437.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// The first problem of a document: where it is and what it is.
struct Bad_Case : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Bad_Case(where + ": " + what);
}

// ---- Texts: code page 437 in the case, UTF-8 in the file -----------------

std::string Utf8_Of(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char ch : cp437) {
        const auto byte = static_cast<uint8_t>(ch);
        if (byte >= 32 && byte < 127)
            out.push_back(ch);
        else
            out += Utf8_Encode(Cp437_To_Unicode(byte));
    }
    return out;
}

std::string Read_Text(const Json& v, const std::string& where, size_t longest) {
    if (!v.is_string()) Refuse(where, "is not a text");
    const auto text = Cp437_Of_Utf8(v.get_ref<const std::string&>());
    if (!text) Refuse(where, "holds a character the program cannot show");
    if (text->size() > longest)
        Refuse(where, "is longer than its field (" + std::to_string(longest) + " characters)");
    return *text;
}

long long Read_Integer(const Json& v, const std::string& where, long long low, long long high) {
    if (!v.is_number_integer()) Refuse(where, "is not a whole number");
    long long n = 0;
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(high))
            Refuse(where, std::to_string(u) + " is out of its range " + std::to_string(low) + ".." +
                              std::to_string(high));
        n = static_cast<long long>(u);
    } else {
        n = v.get<long long>();
    }
    if (n < low || n > high)
        Refuse(where, std::to_string(n) + " is out of its range " + std::to_string(low) + ".." +
                          std::to_string(high));
    return n;
}

bool Read_Bool(const Json& v, const std::string& where) {
    if (!v.is_boolean()) Refuse(where, "is not true or false");
    return v.get<bool>();
}

const Json& Object(const Json& v, const std::string& where) {
    if (!v.is_object()) Refuse(where, "is not an object");
    return v;
}

std::string Key(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Refuses the first key of an object that is not one of known.
void Known_Keys(const Json& object, const std::string& where,
                std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            Refuse(Key(where, it.key()), "is not a known key");
    }
}

// ---- Dates ----------------------------------------------------------------

std::string Iso_Date(Day_Number day) {
    const Date_Parts d = Date_Of(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

Day_Number Read_Date(const Json& v, const std::string& where) {
    if (!v.is_string()) Refuse(where, "is not a date");
    const std::string& t = v.get_ref<const std::string&>();
    const bool shaped = t.size() == 10 && t[4] == '-' && t[7] == '-' &&
                        std::all_of(t.begin(), t.end(),
                                    [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); });
    if (!shaped) Refuse(where, "is not a date of the form YYYY-MM-DD");
    const int year = std::stoi(t.substr(0, 4)), month = std::stoi(t.substr(5, 2)),
              day = std::stoi(t.substr(8, 2));
    const auto n = Day_Number_Of(year, month, day);
    if (!n || *n == 0) Refuse(where, "is not a date between 1900 and 2078");
    return *n;
}

// ---- Ticks: the numbers of the ticked items, counted from 1 ---------------

template <size_t N>
Json Ticks_Of(const std::array<bool, N>& ticks) {
    Json list = Json::array();
    for (size_t i = 0; i < N; ++i)
        if (ticks[i]) list.push_back(i + 1);
    return list;
}

template <size_t N>
std::array<bool, N> Read_Ticks(const Json& v, const std::string& where, int first = 1) {
    if (!v.is_array()) Refuse(where, "is not a list of item numbers");
    std::array<bool, N> ticks{};
    for (size_t i = 0; i < v.size(); ++i) {
        const long long n = Read_Integer(v[i], where + "[" + std::to_string(i) + "]", first,
                                         static_cast<long long>(N) - 1 + first);
        ticks[static_cast<size_t>(n - first)] = true;
    }
    return ticks;
}

// ---- The identification ----------------------------------------------------

struct Student_Text {
    std::string_view key;
    std::string Identification::*text;
    size_t longest;  // the length of its field on the student form
};
using I = Identification;
constexpr Student_Text Student_Texts[] = {
    {"first_name", &I::first_name, 15},
    {"last_name", &I::last_name, 15},
    {"sex", &I::sex, 1},
    {"grade", &I::grade, 5},
    {"age", &I::age, 6},
    {"race", &I::race, 25},
    {"teacher", &I::teacher, 25},
    {"school", &I::school, 25},
    {"examiner", &I::examiner, 25},
};
struct Student_Date {
    std::string_view key;
    Day_Number Identification::*date;
};
constexpr Student_Date Student_Dates[] = {{"birth_date", &I::birth_date},
                                          {"test_date", &I::test_date}};

// ---- Score sets --------------------------------------------------------------

// Every score set is written and read through its description
// (case/score_sets.h): its key, its lists' keys, its positions' names, the
// range of its scores and the length of its texts.

// A list of a set as its slots show it: scores, signed scores or texts,
// writable or read-only as the slots are.
template <typename Slots>
struct List_View {
    typename Slots::template List<Score> scores;
    typename Slots::template List<int16_t> signed_scores;
    typename Slots::template List<std::string> texts;
    size_t Size() const { return scores.size() + signed_scores.size() + texts.size(); }
};

template <typename Slots>
List_View<Slots> View_Of(const Slots& s, Into into) {
    switch (into) {
        case Into::First:
        case Into::Second:
        case Into::Third:
            return {s.scores[static_cast<size_t>(into)], {}, {}};
        case Into::Signed:
            return {{}, s.signed_scores, {}};
        case Into::Text:
            return {{}, {}, s.texts};
        case Into::More_Text:
            return {{}, {}, s.more_texts};
    }
    return {};
}

// The value at a position as the file writes it; nothing when not given.
std::optional<Json> Value_At(const List_View<Score_View>& v, size_t i) {
    if (!v.scores.empty()) {
        if (v.scores[i] == 0) return std::nullopt;
        return Json(v.scores[i]);
    }
    if (!v.signed_scores.empty()) {
        if (v.signed_scores[i] == 0) return std::nullopt;
        return Json(v.signed_scores[i]);
    }
    if (v.texts[i].empty()) return std::nullopt;
    return Json(Utf8_Of(v.texts[i]));
}

Json Score_Sets_Of(const Case_Record& c) {
    Json sets = Json::object();
    for (const Score_Set_Description* set : All_Score_Sets) {
        const Score_View slots = set->view(c);
        Json lists = Json::object();
        for (const List_Description& list : set->lists) {
            if (list.key.empty()) continue;
            const auto view = View_Of(slots, list.into);
            if (list.positions.empty()) {
                if (auto value = Value_At(view, 0)) lists[std::string(list.key)] = *value;
                continue;
            }
            Json values = Json::object();
            for (const Position_Name& p : list.positions) {
                const auto i = static_cast<size_t>(p.at.index);
                if (i >= view.Size()) continue;
                if (auto value = Value_At(view, i)) values[std::string(p.name)] = *value;
            }
            if (!values.empty()) lists[std::string(list.key)] = std::move(values);
        }
        if (!lists.empty()) sets[std::string(set->key)] = std::move(lists);
    }
    return sets;
}

void Read_Value(const List_View<Score_Slots>& v, size_t i, const List_Description& list,
                const Json& value, const std::string& where) {
    if (i >= v.Size()) Refuse(where, "is not a known key");
    const Score_Range r = list.range;
    if (!v.scores.empty()) {
        // 0 is what the case holds for a score not given.
        const bool none = value.is_number_integer() && value == 0;
        v.scores[i] = none ? 0 : static_cast<Score>(Read_Integer(value, where, r.low, r.high));
    } else if (!v.signed_scores.empty()) {
        v.signed_scores[i] = static_cast<int16_t>(Read_Integer(value, where, r.low, r.high));
    } else {
        v.texts[i] = Read_Text(value, where, list.length);
    }
}

void Read_Score_Sets(const Json& sets, Case_Record& c, const std::string& where) {
    Object(sets, where);
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        const std::string set_where = Key(where, it.key());
        const auto set =
            std::find_if(std::begin(All_Score_Sets), std::end(All_Score_Sets),
                         [&](const Score_Set_Description* s) { return s->key == it.key(); });
        if (set == std::end(All_Score_Sets)) Refuse(set_where, "is not a known key");
        const Score_Slots slots = (*set)->slots(c);
        const Json& lists = Object(it.value(), set_where);
        for (auto l = lists.begin(); l != lists.end(); ++l) {
            const std::string list_where = Key(set_where, l.key());
            const auto& described = (*set)->lists;
            const auto list = std::find_if(
                described.begin(), described.end(),
                [&](const List_Description& k) { return !k.key.empty() && k.key == l.key(); });
            if (list == described.end()) Refuse(list_where, "is not a known key");
            const auto view = View_Of(slots, list->into);
            if (list->positions.empty()) {
                Read_Value(view, 0, *list, l.value(), list_where);
                continue;
            }
            const Json& values = Object(l.value(), list_where);
            for (auto v = values.begin(); v != values.end(); ++v) {
                const std::string value_where = Key(list_where, v.key());
                const auto name =
                    std::find_if(list->positions.begin(), list->positions.end(),
                                 [&](const Position_Name& p) { return p.name == v.key(); });
                if (name == list->positions.end()) Refuse(value_where, "is not a known key");
                Read_Value(view, static_cast<size_t>(name->at.index), *list, v.value(),
                           value_where);
            }
        }
    }
}

// ---- Notepads ----------------------------------------------------------------

struct Notepad_Key {
    Notepad_Id id;
    std::string_view key;
};
constexpr Notepad_Key Notepad_Keys[] = {
    {Notepad_Id::Background, "background"},
    {Notepad_Id::Previous_Assessment, "previous_assessment"},
    {Notepad_Id::Observations, "observations"},
    {Notepad_Id::Cognitive, "cognitive"},
    {Notepad_Id::Achievement, "achievement"},
    {Notepad_Id::Behaviour, "behaviour"},
    {Notepad_Id::Visual_Motor, "visual_motor"},
    {Notepad_Id::Summary, "summary"},
};
static_assert(std::size(Notepad_Keys) == Notepad_Count);

// The lines of a notepad up to its last one that holds text.
Json Notepad_Lines_Of(const Notepad& pad) {
    size_t used = pad.size();
    while (used > 0 && pad[used - 1].empty()) --used;
    Json lines = Json::array();
    for (size_t i = 0; i < used; ++i) lines.push_back(Utf8_Of(pad[i]));
    return lines;
}

void Read_Notepads(const Json& pads, Case_Record& c, const std::string& where) {
    Object(pads, where);
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        const std::string pad_where = Key(where, it.key());
        const auto key = std::find_if(std::begin(Notepad_Keys), std::end(Notepad_Keys),
                                      [&](const Notepad_Key& k) { return k.key == it.key(); });
        if (key == std::end(Notepad_Keys)) Refuse(pad_where, "is not a known key");
        const Json& lines = it.value();
        if (!lines.is_array()) Refuse(pad_where, "is not a list of lines");
        if (lines.size() > static_cast<size_t>(Notepad_Lines))
            Refuse(pad_where, "has more than " + std::to_string(Notepad_Lines) + " lines");
        Notepad& pad = c.Pad(key->id);
        pad = Notepad{};
        for (size_t i = 0; i < lines.size(); ++i)
            pad[i] = Read_Text(lines[i], pad_where + "[" + std::to_string(i) + "]",
                               static_cast<size_t>(Notepad_Width));
    }
}

// ---- The whole document -----------------------------------------------------------

constexpr size_t Source_Length = 20;     // referral source name and position
constexpr size_t Informant_Length = 80;  // the RISA informant

bool Any_Text(std::span<const std::string> texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
}

template <size_t N>
bool Any_Reason_Text(const std::array<Referral_Reason, N>& reasons) {
    return std::any_of(reasons.begin(), reasons.end(),
                       [](const Referral_Reason& r) { return !r.text.empty(); });
}

// ---- Tests defined by files ---------------------------------------------

// Each test by its definition's name and edition; its scores and ranges
// by key, only those given.
Json Defined_Tests_Of(const Defined_Tests& tests) {
    Json list = Json::array();
    for (const Defined_Test_Scores& t : tests) {
        Json test = Json::object();
        test["test"] = Utf8_Of(t.test);
        test["edition"] = Utf8_Of(t.edition);
        test["given"] = t.given;
        Json scores = Json::object(), ranges = Json::object();
        for (const Defined_Value& v : t.values) {
            if (v.score != 0) scores[v.key] = v.score;
            if (v.low != 0 || v.high != 0) ranges[v.key] = Json::array({v.low, v.high});
        }
        test["scores"] = std::move(scores);
        if (!ranges.empty()) test["ranges"] = std::move(ranges);
        list.push_back(std::move(test));
    }
    return list;
}

bool Sound_Defined_Key(std::string_view key) {
    return !key.empty() && key.size() <= Longest_Defined_Key &&
           std::all_of(key.begin(), key.end(), [](char ch) {
               return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
           });
}

Defined_Value& Value_For(Defined_Test_Scores& t, const std::string& key, const std::string& where) {
    if (!Sound_Defined_Key(key))
        Refuse(where, "is not a score key (lower-case letters, digits and '_')");
    for (Defined_Value& v : t.values)
        if (v.key == key) return v;
    t.values.push_back({key});
    return t.values.back();
}

void Read_Defined_Tests(const Json& v, Case_Record& c, const std::string& where) {
    if (!v.is_array()) Refuse(where, "is not a list");
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& item = Object(v[i], at);
        Known_Keys(item, at, {"test", "edition", "given", "scores", "ranges"});
        Defined_Test_Scores t;
        if (!item.contains("test")) Refuse(at, "names no test");
        if (!item.contains("edition")) Refuse(at, "names no edition");
        t.test = Read_Text(item["test"], Key(at, "test"), Longest_Defined_Name);
        t.edition = Read_Text(item["edition"], Key(at, "edition"), Longest_Defined_Name);
        if (t.test.empty()) Refuse(Key(at, "test"), "is empty");
        if (Find_Defined(c.defined_tests, t.test, t.edition))
            Refuse(at, "holds " + Utf8_Of(t.test) + " edition " + Utf8_Of(t.edition) + " again");
        if (item.contains("given")) t.given = Read_Bool(item["given"], Key(at, "given"));
        if (item.contains("scores")) {
            const std::string place = Key(at, "scores");
            for (auto it = Object(item["scores"], place).begin(); it != item["scores"].end();
                 ++it) {
                const std::string score_at = Key(place, it.key());
                Value_For(t, it.key(), score_at).score = static_cast<int16_t>(
                    Read_Integer(it.value(), score_at, 1, Largest_Defined_Score));
            }
        }
        if (item.contains("ranges")) {
            const std::string place = Key(at, "ranges");
            for (auto it = Object(item["ranges"], place).begin(); it != item["ranges"].end();
                 ++it) {
                const std::string range_at = Key(place, it.key());
                const Json& r = it.value();
                if (!r.is_array() || r.size() != 2) Refuse(range_at, "is not a pair [low, high]");
                Defined_Value& value = Value_For(t, it.key(), range_at);
                value.low = static_cast<int16_t>(
                    Read_Integer(r[0], range_at + "[0]", 0, Largest_Defined_Score));
                value.high = static_cast<int16_t>(
                    Read_Integer(r[1], range_at + "[1]", 0, Largest_Defined_Score));
            }
        }
        c.defined_tests.push_back(std::move(t));
    }
}

Json Document_Of(const Case_Record& c) {
    Json doc = Json::object();
    doc["format"] = Case_File_Format;
    doc["version"] = Case_File_Version;

    Json student = Json::object();
    for (const Student_Text& t : Student_Texts)
        if (!(c.id.*t.text).empty()) student[std::string(t.key)] = Utf8_Of(c.id.*t.text);
    for (const Student_Date& d : Student_Dates)
        if (c.id.*d.date != 0) student[std::string(d.key)] = Iso_Date(c.id.*d.date);
    if (c.id.age_years != 0) student["age_years"] = c.id.age_years;
    doc["student"] = std::move(student);

    const Referral& r = c.referral;
    Json referral = Json::object();
    referral["three_year"] = r.three_year;
    if (!r.source_name.empty()) referral["source_name"] = Utf8_Of(r.source_name);
    if (!r.source_position.empty()) referral["source_position"] = Utf8_Of(r.source_position);
    // The reason and intervention texts are the lists' item texts, set when
    // a list has been shown: the file says whether it was.
    if (Any_Reason_Text(r.reasons)) {
        std::array<bool, Reason_Count> ticks{};
        for (size_t i = 0; i < ticks.size(); ++i) ticks[i] = r.reasons[i].ticked;
        referral["reasons"] = Ticks_Of(ticks);
    }
    referral["prereferral"] = Ticks_Of(r.prereferral);
    referral["prereferral_texts_shown"] = Any_Text(r.prereferral_texts);
    referral["any_intervention"] = r.any_intervention;
    doc["referral"] = std::move(referral);

    // Flag numbers count from 0, as the program numbers them.
    Json flags = Json::array();
    for (size_t i = 0; i < c.flags.size(); ++i)
        if (c.flags[i]) flags.push_back(i);
    doc["tests_given"] = std::move(flags);

    doc["scores"] = Score_Sets_Of(c);
    // Written only for a case that holds one, so that other cases' files
    // stay as they were.
    if (!c.defined_tests.empty()) doc["defined_tests"] = Defined_Tests_Of(c.defined_tests);

    Json answers = Json::object();
    answers["das_compare_with_gca"] = c.das.compare_with_gca;
    answers["risa_informant"] = Utf8_Of(c.risa.informant);
    answers["bgt_indicators_given"] = c.bgt.indicators_given;
    answers["pronouns"] = c.pronouns == Pronouns_Of(true) ? "she" : "he";
    doc["answers"] = std::move(answers);

    Json lists = Json::object();
    lists["achenbach_complete"] = Ticks_Of(c.checklists);
    lists["kaufman_worksheet"] = Ticks_Of(c.kaufman);
    lists["recommendations"] = Ticks_Of(c.recommendations);
    lists["emotional_indicators"] = Ticks_Of(c.bgt.indicators);
    doc["check_lists"] = std::move(lists);

    Json pads = Json::object();
    for (const Notepad_Key& k : Notepad_Keys) {
        Json lines = Notepad_Lines_Of(c.Pad(k.id));
        if (!lines.empty()) pads[std::string(k.key)] = std::move(lines);
    }
    doc["notepads"] = std::move(pads);
    // The file name as the file system spells it (the chooser takes UTF-8
    // names only).
    if (!c.previous.file.empty()) doc["previous_evaluation"] = c.previous.file;
    return doc;
}

void Read_Student(const Json& v, Identification& id, const std::string& where) {
    Object(v, where);
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string at = Key(where, it.key());
        const auto text = std::find_if(std::begin(Student_Texts), std::end(Student_Texts),
                                       [&](const Student_Text& t) { return t.key == it.key(); });
        if (text != std::end(Student_Texts)) {
            id.*text->text = Read_Text(it.value(), at, text->longest);
            continue;
        }
        const auto date = std::find_if(std::begin(Student_Dates), std::end(Student_Dates),
                                       [&](const Student_Date& d) { return d.key == it.key(); });
        if (date != std::end(Student_Dates)) {
            id.*date->date = Read_Date(it.value(), at);
            continue;
        }
        if (it.key() == "age_years") {
            id.age_years = static_cast<uint8_t>(Read_Integer(it.value(), at, 0, 255));
            continue;
        }
        Refuse(at, "is not a known key");
    }
    if (!id.sex.empty() && id.sex != "M" && id.sex != "F")
        Refuse(Key(where, "sex"), "is neither M nor F");
}

void Read_Referral(const Json& v, Referral& r, const std::string& where) {
    Object(v, where);
    Known_Keys(v, where,
               {"three_year", "source_name", "source_position", "reasons", "prereferral",
                "prereferral_texts_shown", "any_intervention"});
    if (v.contains("three_year"))
        r.three_year = Read_Bool(v["three_year"], Key(where, "three_year"));
    if (v.contains("source_name"))
        r.source_name = Read_Text(v["source_name"], Key(where, "source_name"), Source_Length);
    if (v.contains("source_position"))
        r.source_position =
            Read_Text(v["source_position"], Key(where, "source_position"), Source_Length);
    if (v.contains("reasons")) {
        const auto ticks = Read_Ticks<Reason_Count>(v["reasons"], Key(where, "reasons"));
        for (size_t i = 0; i < ticks.size(); ++i)
            r.reasons[i] = {ticks[i], std::string(Referral_Reason_Items[i])};
    }
    if (v.contains("prereferral"))
        r.prereferral = Read_Ticks<Intervention_Count>(v["prereferral"], Key(where, "prereferral"));
    if (v.contains("prereferral_texts_shown") &&
        Read_Bool(v["prereferral_texts_shown"], Key(where, "prereferral_texts_shown"))) {
        for (size_t i = 0; i < r.prereferral_texts.size(); ++i)
            r.prereferral_texts[i] = std::string(Prereferral_Intervention_Items[i]);
    }
    if (v.contains("any_intervention"))
        r.any_intervention = Read_Bool(v["any_intervention"], Key(where, "any_intervention"));
}

void Read_Answers(const Json& v, Case_Record& c, const std::string& where) {
    Object(v, where);
    Known_Keys(v, where,
               {"das_compare_with_gca", "risa_informant", "bgt_indicators_given", "pronouns"});
    if (v.contains("das_compare_with_gca"))
        c.das.compare_with_gca =
            Read_Bool(v["das_compare_with_gca"], Key(where, "das_compare_with_gca"));
    if (v.contains("risa_informant"))
        c.risa.informant =
            Read_Text(v["risa_informant"], Key(where, "risa_informant"), Informant_Length);
    if (v.contains("bgt_indicators_given"))
        c.bgt.indicators_given =
            Read_Bool(v["bgt_indicators_given"], Key(where, "bgt_indicators_given"));
    if (v.contains("pronouns")) {
        const Json& p = v["pronouns"];
        if (p != "he" && p != "she")
            Refuse(Key(where, "pronouns"), "is neither \"he\" nor \"she\"");
        c.pronouns = Pronouns_Of(p == "she");
    }
}

void Read_Check_Lists(const Json& v, Case_Record& c, const std::string& where) {
    Object(v, where);
    Known_Keys(
        v, where,
        {"achenbach_complete", "kaufman_worksheet", "recommendations", "emotional_indicators"});
    if (v.contains("achenbach_complete"))
        c.checklists =
            Read_Ticks<Achenbach_Count>(v["achenbach_complete"], Key(where, "achenbach_complete"));
    if (v.contains("kaufman_worksheet"))
        c.kaufman = Read_Ticks<4>(v["kaufman_worksheet"], Key(where, "kaufman_worksheet"));
    if (v.contains("recommendations"))
        c.recommendations =
            Read_Ticks<Recommendation_Count>(v["recommendations"], Key(where, "recommendations"));
    if (v.contains("emotional_indicators"))
        c.bgt.indicators =
            Read_Ticks<11>(v["emotional_indicators"], Key(where, "emotional_indicators"));
}

Case_Record Read_Document(const Json& doc) {
    if (!doc.is_object()) Refuse("the document", "is not a JSON object");
    if (!doc.contains("format") || doc["format"] != Case_File_Format)
        Refuse("format", "is not \"quillmark-case\": not a Quillmark case file");
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        Refuse("version", "is missing or not a whole number");
    if (doc["version"] != Case_File_Version) {
        if (doc["version"].is_number_unsigned() && doc["version"] > Case_File_Version)
            Refuse("version", doc["version"].dump() +
                                  " is newer than this program reads (1); use a newer Quillmark");
        Refuse("version", doc["version"].dump() + " is not a version this program reads (1)");
    }
    Known_Keys(doc, "",
               {"format", "version", "student", "referral", "tests_given", "scores",
                "defined_tests", "answers", "check_lists", "notepads", "previous_evaluation"});
    Case_Record c;
    if (doc.contains("student")) Read_Student(doc["student"], c.id, "student");
    if (doc.contains("referral")) Read_Referral(doc["referral"], c.referral, "referral");
    if (doc.contains("tests_given"))
        c.flags = Read_Ticks<Flag_Count>(doc["tests_given"], "tests_given", 0);
    if (doc.contains("scores")) Read_Score_Sets(doc["scores"], c, "scores");
    if (doc.contains("defined_tests")) Read_Defined_Tests(doc["defined_tests"], c, "defined_tests");
    if (doc.contains("answers")) Read_Answers(doc["answers"], c, "answers");
    if (doc.contains("check_lists")) Read_Check_Lists(doc["check_lists"], c, "check_lists");
    if (doc.contains("notepads")) Read_Notepads(doc["notepads"], c, "notepads");
    if (doc.contains("previous_evaluation")) {
        const Json& v = doc["previous_evaluation"];
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            Refuse("previous_evaluation", "is not a file name");
        c.previous.file = v.get<std::string>();
    }
    return c;
}

// The library's message without its "[json.exception...] " tag.
std::string Library_Reason(const Json::exception& e) {
    const std::string why = e.what();
    const size_t tag_end = why.starts_with('[') ? why.find("] ") : std::string::npos;
    return tag_end == std::string::npos ? why : why.substr(tag_end + 2);
}

// The bytes of a case file: a regular file up to the cap, read without
// waiting on what is not one.
bool Read_Case_Bytes(const std::string& path, std::string& bytes, std::string& problem) {
    int code = 0;
    switch (Read_Regular_File(path, Case_File_Cap, bytes, code)) {
        case Read_Refusal::None:
            return true;
        case Read_Refusal::System_Error:
            problem = Error_Reason(code);
            break;
        case Read_Refusal::Directory:
            problem = "is a directory, not a case file";
            break;
        case Read_Refusal::Not_Regular:
            problem = "is not a regular file";
            break;
        case Read_Refusal::Too_Large:
            problem = "is larger than 4 MB, too large for a case file";
            break;
    }
    return false;
}

}  // namespace

std::string Case_File_Text(const Case_Record& c) {
    std::string text = Document_Of(c).dump(2);
    text.push_back('\n');
    return text;
}

std::string Entered_Case_Text(const Case_Record& c) {
    Case_Record entered = c;
    for (const Flag visited : {Flag_Recommendations_Visited, Flag_Background_Visited,
                               Flag_Reasons_Visited, Flag_Student_Visited})
        entered.flags[visited] = false;
    for (Referral_Reason& reason : entered.referral.reasons) reason.text.clear();
    for (std::string& text : entered.referral.prereferral_texts) text.clear();
    entered.vmi.age_equivalent.clear();  // worked out from the raw score
    return Case_File_Text(entered);
}

bool Parse_Case_File(std::string_view text, Case_Record& record, std::string& problem) {
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library's message names the byte where the text stopped being JSON.
        std::string why = e.what();
        const size_t colon = why.find("syntax error");
        problem = "is not JSON (" + (colon == std::string::npos ? why : why.substr(colon)) + ")";
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double's range, say: refused like any bad text.
        problem = "is not JSON the program can read (" + Library_Reason(e) + ")";
        return false;
    }
    try {
        Case_Record read = Read_Document(doc);
        record = std::move(read);
        return true;
    } catch (const Bad_Case& e) {
        problem = e.what();
    } catch (const Json::exception& e) {
        problem = std::string("is not a case file (") + e.what() + ")";
    }
    return false;
}

bool Read_Case_File(const std::string& path, Case_Record& record, std::string& message) {
    std::string text;
    std::string problem;
    if (!Read_Case_Bytes(path, text, problem)) {
        message = path + ": " + problem;
        return false;
    }
    Case_Record read;
    if (!Parse_Case_File(text, read, problem)) {
        message = path + ": " + problem;
        return false;
    }
    Load_Previous_Evaluation(read);
    record = std::move(read);
    return true;
}

std::string Other_Student_Problem(const Case_Record& current, const Case_Record& previous) {
    const auto same = [](const Identification& a, const Identification& b) {
        return a.first_name == b.first_name && a.last_name == b.last_name &&
               a.birth_date == b.birth_date;
    };
    if (same(current.id, previous.id)) return "";
    const auto who = [](const Identification& id) {
        std::string name = Utf8_Of(id.first_name) + " " + Utf8_Of(id.last_name);
        if (name == " ") name = "no name";
        return name + " (born " + (id.birth_date ? Iso_Date(id.birth_date) : "-") + ")";
    };
    return "is the case of " + who(previous.id) + ", not of " + who(current.id) +
           ": first name, last name and birth date must match";
}

bool Load_Previous_Evaluation(Case_Record& c) {
    c.previous.record.reset();
    c.previous.problem.clear();
    if (c.previous.file.empty()) return true;
    std::string text;
    std::string problem;
    if (!Read_Case_Bytes(c.previous.file, text, problem)) {
        c.previous.problem = c.previous.file + ": " + problem;
        return false;
    }
    auto previous = std::make_shared<Case_Record>();
    if (!Parse_Case_File(text, *previous, problem)) {
        c.previous.problem = c.previous.file + ": " + problem;
        return false;
    }
    problem = Other_Student_Problem(c, *previous);
    if (!problem.empty()) {
        c.previous.problem = c.previous.file + ": " + problem;
        return false;
    }
    // One evaluation back only: the earlier case's own comparison is not
    // read.
    previous->previous = {};
    c.previous.record = std::move(previous);
    return true;
}

void Write_Case_File(const std::string& path, const Case_Record& c) {
    Replace_File(path, Case_File_Text(c), 0600);
}

std::string Proposed_Case_File_Name(const Case_Record& c) {
    const auto part = [](std::string_view name) {
        std::string out;
        for (const char ch : name) {
            if (ch == ' ' || ch == '/' || ch == '\\') continue;
            out.push_back(ch);
        }
        return out;
    };
    const std::string last = part(c.id.last_name), first = part(c.id.first_name);
    if (last.empty() && first.empty()) return "case" + std::string(Case_File_Extension);
    if (last.empty() || first.empty()) return last + first + std::string(Case_File_Extension);
    return last + "_" + first + std::string(Case_File_Extension);
}

std::span<const Case_File_Set_Name> Case_File_Score_Sets() {
    static const auto names = [] {
        std::vector<Case_File_Set_Name> v;
        for (const Score_Set_Description* s : All_Score_Sets) v.push_back({s->key, s->name});
        return v;
    }();
    return names;
}

}  // namespace qm
