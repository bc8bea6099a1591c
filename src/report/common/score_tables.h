// The report's score tables seen as data: for each table of standard
// scores (mean 100, standard deviation 15), scaled scores (10, 3) or
// T scores (50, 10), its test, its metric and its scores by label.  The
// profile charts draw them and the comparison with a previous evaluation
// pairs them; the table writers themselves keep their own layouts.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "report/common/shared.h"

namespace qm {

enum class Metric { Standard, Scaled, T };

// A band of one metric's descriptor words, low to high bounds included.
struct Descriptor_Band {
    int low, high;
    std::string_view word;
};

// The axis of a metric's chart and its mean.
struct Metric_Axis {
    int low, high, mean, deviation;
    bool operator==(const Metric_Axis&) const = default;
};
Metric_Axis Axis_Of(Metric metric);

// The report's descriptor bands of the metric, from the lowest score of
// its axis to the highest: standard scores as the report describes them,
// scaled scores in the words of the 1..20 scale, T scores in the ranges of
// the behaviour checklists.
std::span<const Descriptor_Band> Bands_Of(Metric metric);
// The word of the band that holds the score.
std::string_view Descriptor_Of(Metric metric, int score);

// Where a score of a table stands in the case.
using Score_Getter = Score (*)(const Case_Record&);

struct Table_Score {
    std::string_view label;
    Score_Getter score;
    bool composite = false;
    // The band of error the report states for it, points each side; 0: none.
    int band = 0;
};

// The family of tables whose scores are the same measure across tests: the
// Wechsler IQs of WISC-R, WISC-III, WAIS-R and WPPSI-R.
enum class Score_Family { Own_Test, Wechsler_IQ };

struct Score_Table {
    Flag test;
    std::string_view test_name;  // "WISC-III"
    std::string_view title;      // "WISC-III IQ Scores"
    Metric metric;
    std::span<const Table_Score> scores;
    // A text on a line of the table as the report writes it: the first such
    // line after the tables before it marks where the table stands.
    std::string_view anchor;
    Score_Family family = Score_Family::Own_Test;
    // When the table is written, where its test's flag does not tell (a
    // behaviour checklist is written when it is complete).
    bool (*given)(const Case_Record&) = nullptr;
};

// Every score table, in report order.
std::span<const Score_Table> Score_Tables();

// The tables of the tests the case was given.
std::vector<const Score_Table*> Tables_Given(const Case_Record& c);

}  // namespace qm
