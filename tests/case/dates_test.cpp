/*
 * Checks the conversion between calendar dates and day numbers counted from 1 January 1900, the
 * limits of a valid date, and the date texts. Day number 0 has two readings, the first day of 1900
 * and no date at all, which is why some checks treat it apart.
 */
#include "case/dates.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Dates, DayNumbersAndBack) {
    struct Case {
        int year, month, day;
        int number;
    };
    // 1900 is no leap year, so 28 February is 58 and 1 March follows at 59.
    const Case cases[] = {
        {1900, 1, 1, 0},      {1900, 1, 2, 1},      {1900, 2, 28, 58},    {1900, 3, 1, 59},
        {1992, 2, 29, 33661}, {2000, 2, 29, 36583}, {1984, 3, 15, 30754},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto n = Day_Number_Of(c.year, c.month, c.day);
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.number);
        // Number 0 is not turned back, because as a stored date it means none.
        if (c.number != 0) {
            EXPECT_EQ(Date_Of(*n), (Date_Parts{c.year, c.month, c.day}));
        }
    }
    // 65535 is the largest 16-bit value. The loop below ends at the start of 2079, months before
    // it, so its cast doesn't wrap.
    EXPECT_EQ(Date_Of(65535), (Date_Parts{2079, 6, 6}));
    // Every day number of an enterable date maps back onto itself.
    for (int n = 1; Date_Of(static_cast<Day_Number>(n)).year < 2079; ++n) {
        const Date_Parts d = Date_Of(static_cast<Day_Number>(n));
        ASSERT_EQ(Day_Number_Of(d.year, d.month, d.day), n);
    }
}

TEST(Dates, Validity) {
    EXPECT_FALSE(Valid_Date(1993, 2, 29));
    EXPECT_TRUE(Valid_Date(1992, 2, 29));
    EXPECT_FALSE(Valid_Date(1900, 2, 29));
    EXPECT_FALSE(Valid_Date(1991, 4, 31));
    EXPECT_FALSE(Valid_Date(2079, 1, 1));
    EXPECT_FALSE(Valid_Date(1991, 13, 1));
}

TEST(Dates, Texts) {
    const Day_Number d = *Day_Number_Of(1991, 8, 5);
    EXPECT_EQ(Date_Text(d, Date_Format::MM_DD_YY), "08/05/91");
    EXPECT_EQ(Date_Text(d, Date_Format::MM_DD_YYYY), "08/05/1991");
    EXPECT_EQ(Date_Text(d, Date_Format::MM_YY), "08/91");
    EXPECT_EQ(Date_Text(d, Date_Format::DD_MM_YYYY), "05/08/1991");
    EXPECT_EQ(Date_Text(0, Date_Format::MM_DD_YY), "  /  /  ");
    EXPECT_EQ(Date_Text(0, Date_Format::MM_YYYY), "  /    ");
}

}  // namespace
}  // namespace qm
