/*
 * Converts between calendar dates and 16-bit day numbers and writes day numbers as text. Dates
 * pass Valid_Date before Day_Number_Of does its arithmetic; the way back is Date_Of, which
 * Date_Text uses for every number but 0.
 */
#include "case/dates.h"

#include <chrono>
#include <cstdio>

namespace qm {

namespace {
bool Leap(int year) {
    // Dividing by 4 is enough from 1901 to 2099, since 2000 was a leap year; 1900 is the one
    // exception among valid dates.
    return year % 4 == 0 && year != 1900;
}
}  // namespace

int Days_In_Month(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the lookup, which would otherwise read outside the table.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && Leap(year)) return 29;
    return days[month - 1];
}

bool Valid_Date(int year, int month, int day) {
    return year >= 1900 && year < 2079 && month >= 1 && month <= 12 && day >= 1 &&
           day <= Days_In_Month(year, month);
}

std::optional<Day_Number> Day_Number_Of(int year, int month, int day) {
    if (!Valid_Date(year, month, day)) return std::nullopt;
    long n;
    if (year == 1900 && month <= 2) {
        // These two months would make y negative in the formula below, so they are counted
        // directly: 1 February 1900 is 31.
        n = month == 1 ? day - 1 : day + 30;
    } else {
        // Months count from March, so a leap day falls at the end of year y. 1 March 1904 has m 0
        // and y 4, giving 1461 + 0 + 1 + 58 = 1520, one more than 29 February.
        const long m = month <= 2 ? month + 9 : month - 3;
        const long y = month <= 2 ? year - 1901 : year - 1900;
        n = y * 1461 / 4 + (153 * m + 2) / 5 + day + 58;
    }
    if (n < 0 || n > 65535) return std::nullopt;
    return static_cast<Day_Number>(n);
}

Date_Parts Date_Of(Day_Number day) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year{1900} / January / 1} + days{day}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string Date_Text(Day_Number day, Date_Format format) {
    char buf[16];
    // Day 0 must not reach Date_Of, which would make it 1 January 1900. The blanks keep the width
    // of each format.
    if (day == 0) {
        switch (format) {
            case Date_Format::MM_DD_YY:
            case Date_Format::DD_MM_YY:
                return "  /  /  ";
            case Date_Format::MM_DD_YYYY:
            case Date_Format::DD_MM_YYYY:
                return "  /  /    ";
            case Date_Format::MM_YY:
                return "  /  ";
            case Date_Format::MM_YYYY:
                return "  /    ";
        }
        return "";
    }
    const Date_Parts d = Date_Of(day);
    const int yy = d.year % 100;
    switch (format) {
        case Date_Format::MM_DD_YY:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.month, d.day, yy);
            break;
        case Date_Format::MM_DD_YYYY:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
            break;
        case Date_Format::MM_YY:
            std::snprintf(buf, sizeof buf, "%02d/%02d", d.month, yy);
            break;
        case Date_Format::MM_YYYY:
            std::snprintf(buf, sizeof buf, "%02d/%04d", d.month, d.year);
            break;
        case Date_Format::DD_MM_YY:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.day, d.month, yy);
            break;
        case Date_Format::DD_MM_YYYY:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
            break;
        default:
            return "";
    }
    return buf;
}

}  // namespace qm
