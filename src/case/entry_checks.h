// Entry checks: warnings about a case that may hold a typing mistake.
// They never refuse a value; the forms show them when a field is left,
// Write Report lists them before it writes, and --report prints them on
// standard error.
//
//   - a test date before the birth date, or after today;
//   - the age at testing outside the published age range of a test given;
//   - a percentile typed beside a standard score that it cannot belong to;
//   - a subtest score entered where its composite is missing, and a
//     composite entered where none of its subtests is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "case/case_record.h"

namespace qm {

// One warning, and the test it is about (none: the identification).
struct Entry_Warning {
    std::optional<Flag> test;
    std::string text;
    bool operator==(const Entry_Warning&) const = default;
};

// Completed years and months from the birth date to the test date (the
// days only decide whether a month is borrowed); birth before test.
struct Years_Months {
    int years, months;
};
Years_Months Age_Between(Day_Number birth, Day_Number test);

// The published age range of a test, in months of age, both ends included.
struct Age_Range {
    Flag test;
    const char* name;
    int youngest, oldest;
};
// The range of a test, when the table holds one.
std::optional<Age_Range> Age_Range_Of(Flag test);

// How far an entered percentile may stand from the normal curve's
// percentile of its standard score (mean 100, standard deviation 15): the
// percentiles of every score within Percentile_Margin points of the
// entered one, each end taken half a point further for the score's own
// rounding and half a percentile for the percentile's.  Norm tables are
// smoothed, not read off the curve, and differ from it by a point or two.
constexpr int Percentile_Margin = 3;

// The whole percentiles that fit a standard score, both ends included
// (0 stands for "<1", 100 for ">99").
struct Percentile_Range {
    int lowest, highest;
    bool operator==(const Percentile_Range&) const = default;
};
Percentile_Range Percentiles_Fitting(int standard_score);
// True when the percentile as typed ("45", "<1", ">99", "99.9", blanks
// around) fits the standard score; a text that is not a percentile, or a
// score not entered, is not checked and fits.
bool Percentile_Fits(int standard_score, const std::string& percentile);

// Every warning of the case, identification first, then the tests in form
// order.  A test is checked for age when its flag is set, or when it is
// also_given (the test whose form is being typed).
std::vector<Entry_Warning> Entry_Warnings(const Case_Record& c, Day_Number today,
                                          std::optional<Flag> also_given = std::nullopt);

// The warnings about one test, or with no test, about the identification.
std::vector<Entry_Warning> Entry_Warnings_About(const Case_Record& c, Day_Number today,
                                                std::optional<Flag> test);

}  // namespace qm
