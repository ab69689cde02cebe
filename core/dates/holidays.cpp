// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dates/holidays.h"

#include "core/dates/broadcast_calendar.h"
#include "core/dates/dates.h"

namespace {

// The n-th given weekday (1 Monday ... 7 Sunday) of a month; n = 1 is the first.
int32_t NthWeekday(int32_t year, int32_t month, int weekday, int n) {
    const int32_t first = JulianFromDate(month, 1, year);
    // ahead counts the days from the 1st to the first matching weekday, from 0 to 6; adding a week
    // keeps the difference non-negative before the remainder. Example: if the 1st is a Wednesday
    // (3) and Thursday (4) is wanted, ahead is (4 - 3 + 7) % 7 = 1, and n = 4 gives the 1st + 1 +
    // 21, the 22nd.
    const int32_t ahead = (weekday - DayOfWeek(first) + kDaysPerWeek) % kDaysPerWeek;
    return first + ahead + kDaysPerWeek * (n - 1);
}

// The last given weekday of a month.
int32_t LastWeekday(int32_t year, int32_t month, int weekday) {
    // For December, month + 1 is 13, which JulianFromDate carries into 1 January of the next year;
    // one day earlier is then the last day of the month.
    const int32_t last = JulianFromDate(month + 1, 1, year) - 1;
    // back counts the days from the last day back to the wanted weekday; a month ending on a
    // Friday (5) gives (5 - 1 + 7) % 7 = 4 days back to its last Monday.
    const int32_t back = (DayOfWeek(last) - weekday + kDaysPerWeek) % kDaysPerWeek;
    return last - back;
}

// These numbers follow DayOfWeek's scale of 1 Monday to 7 Sunday.
constexpr int kMonday = 1, kThursday = 4, kSunday = 7;

} // namespace

int32_t EasterSunday(int32_t year) {
    const int32_t a = year % 19;
    const int32_t b = year / 100, c = year % 100;
    const int32_t d = b / 4, e = b % 4;
    const int32_t f = (b + 8) / 25;
    const int32_t g = (b - f + 1) / 3;
    const int32_t h = (19 * a + b - d - g + 15) % 30;
    const int32_t i = c / 4, k = c % 4;
    const int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int32_t m = (a + 11 * h + 22 * l) / 451;
    // With the standard computus the result is month 3 or 4, and day is the remainder plus 1.
    const int32_t month = (h + l - 7 * m + 114) / 31;
    const int32_t day = (h + l - 7 * m + 114) % 31 + 1;
    return JulianFromDate(month, day, year);
}

std::vector<HolidayDate> HolidaysOf(int32_t year) {
    // Thanksgiving is computed once so that Black Friday is exactly the day after it.
    const int32_t thanksgiving = NthWeekday(year, 11, kThursday, 4);
    return {
        {"New Year's Day", JulianFromDate(1, 1, year)},
        {"Valentine's Day", JulianFromDate(2, 14, year)},
        {"Presidents' Day", NthWeekday(year, 2, kMonday, 3)},
        {"St. Patrick's Day", JulianFromDate(3, 17, year)},
        {"Easter", EasterSunday(year)},
        {"Mother's Day", NthWeekday(year, 5, kSunday, 2)},
        {"Memorial Day", LastWeekday(year, 5, kMonday)},
        {"Father's Day", NthWeekday(year, 6, kSunday, 3)},
        {"Independence Day", JulianFromDate(7, 4, year)},
        {"Back to School", NthWeekday(year, 8, kMonday, 1)},
        {"Labor Day", NthWeekday(year, 9, kMonday, 1)},
        {"Halloween", JulianFromDate(10, 31, year)},
        {"Thanksgiving", thanksgiving},
        {"Black Friday", thanksgiving + 1},
        {"Christmas", JulianFromDate(12, 25, year)},
    };
}

std::vector<HolidayDate> HolidaysBetween(int32_t first, int32_t last) {
    std::vector<HolidayDate> found;
    // A reversed span yields no holidays.
    if (last < first) return found;
    // Only the two years are used; month and day are scratch outputs.
    int32_t month = 0, day = 0, firstYear = 0, lastYear = 0;
    DateFromJulian(first, month, day, firstYear);
    DateFromJulian(last, month, day, lastYear);
    // Every calendar year the span touches is expanded, and only the dates inside it are kept,
    // year by year in each year's list order.
    for (int32_t year = firstYear; year <= lastYear; ++year)
        for (const HolidayDate& holiday : HolidaysOf(year))
            if (holiday.day >= first && holiday.day <= last) found.push_back(holiday);
    return found;
}
