// Day numbers: days since 1 January 1900 (0 = no date, 65535 = 6 June 2079),
// and their text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "case/case_record.h"

namespace qm {

struct Date_Parts {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Date_Parts&) const = default;
};

// Date formats of date fields.
enum class Date_Format : int {
    MM_DD_YY = 1,
    MM_DD_YYYY = 2,
    MM_YY = 3,
    MM_YYYY = 4,
    DD_MM_YY = 5,
    DD_MM_YYYY = 6,
};

// True when the date exists on the calendar (1900..2078; 1900 is not a
// leap year).
bool Valid_Date(int year, int month, int day);
// Days in a month of the Gregorian calendar.
int Days_In_Month(int year, int month);
// The day number of a valid date, nothing when invalid or out of range.
std::optional<Day_Number> Day_Number_Of(int year, int month, int day);
// The calendar date of a day number other than 0.
Date_Parts Date_Of(Day_Number day);
// The date in a format, "  /  /  " and the like for day number 0.
std::string Date_Text(Day_Number day, Date_Format format);

}  // namespace qm
