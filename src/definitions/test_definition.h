// A test defined by a data file rather than built into the program: its
// name and edition, the ages it is normed for, its scores in their groups
// and what each score is measured in, and the short report frames that go
// with it.  Read by definitions/definition_reader.h, found by
// definitions/catalogue.h; the entry form and the report section are made
// from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What a score is measured in.
enum class Score_Metric {
    Standard,    // mean 100, standard deviation 15
    Scaled,      // mean 10, standard deviation 3
    T,           // mean 50, standard deviation 10
    Percentile,  // a percentile rank only
    V_Scale,     // mean 15, standard deviation 3 (adaptive subdomains)
};

// A metric's mean and standard deviation (a percentile rank has none: 0).
struct Metric_Scale {
    int mean, deviation;
};
Metric_Scale Scale_Of(Score_Metric metric);

// The widest range a score of the metric may take.
struct Metric_Bounds {
    int low, high;
};
Metric_Bounds Metric_Range(Score_Metric metric);
// "standard", "scaled", "T", "percentile", "v-scale": the names a
// definition uses.
const char* Metric_Name(Score_Metric metric);
std::optional<Score_Metric> Metric_Named(std::string_view name);

// Where the test stands among the program's menus and report sections.
enum class Test_Kind { Intelligence, Achievement, Behaviour, Motor };
// "intelligence", "achievement", "behaviour" (or "behavior"), "motor".
const char* Test_Kind_Name(Test_Kind kind);
std::optional<Test_Kind> Test_Kind_Named(std::string_view name);

// A descriptor band of a definition's own: every score from low up to the
// next higher band's low.  The bands stand highest first.
struct Defined_Band {
    int low;
    std::string word;
};

struct Defined_Score {
    std::string key;   // how case files name the score: lower case, digits, '_'
    std::string name;  // the label on the form and in the report table
    Score_Metric metric = Score_Metric::Standard;
    int low = 0, high = 0;    // the range the form takes
    bool composite = false;   // a composite (index, cluster) rather than a subtest
    bool counts = true;       // a score that is not 0 makes the test given
    bool confidence = false;  // the form takes a confidence range for it
    int line = 0;             // where the definition names it
};

struct Score_Group {
    std::string name;
    std::vector<Defined_Score> scores;
    // The group's descriptor bands; none: the report's bands of the metric.
    std::vector<Defined_Band> bands;
};

// A paragraph of the report, written when its score was entered (or
// always, for a paragraph that names no score).  Marks: <name>, <He>,
// <he>, <His>, <his>, <Him>, <him>, <himself>; {S} the score, {P} its
// percentile, {D} its descriptor, {R} its confidence range.
struct Defined_Frame {
    std::string score;  // the key of the score it is about; empty: the test
    std::string text;
};

struct Test_Definition {
    std::string file;     // the file it was read from
    int line = 0;         // where in it the test is named
    std::string name;     // "WISC-V"
    std::string edition;  // "5"
    std::string title;    // "Wechsler Intelligence Scale for Children, Fifth Edition"
    std::string menu;     // the menu's text, the name when not given
    Test_Kind kind = Test_Kind::Intelligence;
    int youngest = 0, oldest = 0;  // the age range in months
    std::vector<Score_Group> groups;
    std::vector<Defined_Frame> frames;

    // Every score of every group, in form order.
    std::vector<const Defined_Score*> Scores() const;
    const Defined_Score* Score_Named(const std::string& key) const;
    const Score_Group* Group_Of(const std::string& key) const;
};

// "9-7" (years-months, months 0..11) as months; nullopt when it is not one.
std::optional<int> Age_In_Months(std::string_view text);

// "6-0 to 16-11": an age range in years and months.
std::string Age_Range_Text(const Test_Definition& d);

}  // namespace qm
