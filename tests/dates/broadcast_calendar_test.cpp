// SPDX-License-Identifier: GPL-3.0-or-later
// The broadcast calendar against the standard library's calendar, every day from 1900 to 2100.
#include "core/dates/broadcast_calendar.h"
#include "core/dates/dates.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

constexpr int32_t kUnixEpochDay = 2440588; // 1 January 1970

// Adds the days since 1970 to its day number, so chrono dates compare directly with the program's
// day numbers, as JulianFromDate gives them.
int32_t DayNumber(sys_days d) {
    return static_cast<int32_t>(d.time_since_epoch().count()) + kUnixEpochDay;
}
int32_t DayNumber(int y, unsigned m, unsigned d) {
    return DayNumber(sys_days{year{y} / month{m} / day{d}});
}

// A broadcast year is its twelve months: their days, and the Mondays of their weeks.
DaySpan YearSpan(int32_t y) {
    // From the first day of broadcast January to the last day of broadcast December.
    return {BroadcastMonthSpan({y, 1}).first, BroadcastMonthSpan({y, 12}).last};
}
// The Mondays of all twelve months in order. Their count is the year's weeks, 52 or 53.
std::vector<int32_t> YearWeeks(int32_t y) {
    std::vector<int32_t> weeks;
    for (int32_t month = 1; month <= 12; ++month)
        for (int32_t monday : BroadcastMonthWeeks({y, month}))
            weeks.push_back(monday);
    return weeks;
}

TEST(BroadcastCalendar, EveryDayFrom1900To2100BelongsToTheMonthOfTheSundayEndingItsWeek) {
    for (sys_days d = year{1900} / January / 1; d <= sys_days{year{2100} / December / 31}; d += days{1}) {
        const weekday wd{d};
        const int32_t day = DayNumber(d);
        // Days until the Sunday ending the ISO week: Wednesday (3) gives 4, Sunday (7) gives 0.
        const sys_days sunday = d + days{(7 - wd.iso_encoding()) % 7};
        const year_month_day end{sunday};
        const BroadcastMonth expected{static_cast<int32_t>(end.year()),
                                      static_cast<int32_t>(static_cast<unsigned>(end.month()))};
        // The months run without gap or overlap (below), so the one month that holds the day is its own.
        const DaySpan span = BroadcastMonthSpan(expected);
        // Three checks: DayOfWeek numbers Monday 1 to Sunday 7, the expected month holds the day,
        // and WeekMonday steps back iso−1 days.
        if (DayOfWeek(day) != static_cast<int>(wd.iso_encoding()) || !span.Holds(day) ||
            WeekMonday(day) != DayNumber(d - days{wd.iso_encoding() - 1})) {
            ADD_FAILURE() << "day " << day << ": not in broadcast month " << expected.year << "-"
                          << expected.month << " (" << span.first << " to " << span.last << ")";
            // Stops at the first failing day rather than reporting tens of thousands of them.
            return;
        }
    }
}

TEST(BroadcastCalendar, MonthsRunMondayToSundayInFourOrFiveWholeWeeksWithoutGapOrOverlap) {
    for (int32_t year = 1900; year <= 2100; ++year) {
        const DaySpan yearSpan = YearSpan(year);
        // Each month must start the day after the previous one ends, beginning at the year's first
        // day.
        int32_t next = yearSpan.first;
        for (int32_t month = 1; month <= 12; ++month) {
            const DaySpan span = BroadcastMonthSpan({year, month});
            const std::vector<int32_t> weeks = BroadcastMonthWeeks({year, month});
            ASSERT_EQ(span.first, next) << year << "-" << month;
            ASSERT_EQ(DayOfWeek(span.first), 1) << year << "-" << month;
            ASSERT_EQ(DayOfWeek(span.last), 7) << year << "-" << month;
            ASSERT_TRUE(weeks.size() == 4 || weeks.size() == 5) << year << "-" << month;
            ASSERT_EQ(span.Days(), static_cast<int32_t>(weeks.size()) * 7) << year << "-" << month;
            // The Monday on or before the 1st, the last Sunday of the calendar month.
            const int32_t first = JulianFromDate(month, 1, year);
            // The month starts on the Monday on or before the calendar 1st, at most six days
            // earlier.
            ASSERT_TRUE(span.first <= first && first - span.first < 7) << year << "-" << month;
            int32_t m = 0, d = 0, y = 0;
            // The last Sunday lies in the calendar month, and the Sunday a week later no longer
            // does.
            DateFromJulian(span.last, m, d, y);
            ASSERT_EQ(m, month);
            DateFromJulian(span.last + 7, m, d, y);
            ASSERT_NE(m, month) << year << "-" << month << ": a later Sunday is still in the month";
            next = span.last + 1;
        }
        // The year ends where December ends, and the next year begins the day after.
        ASSERT_EQ(next - 1, yearSpan.last) << year;
        ASSERT_EQ(YearSpan(year + 1).first, yearSpan.last + 1) << year;
    }
}

TEST(BroadcastCalendar, A53WeekYearIsOneWhose1JanuaryIsASundayOrASaturdayInALeapYear) {
    for (int y = 1900; y <= 2100; ++y) {
        const weekday newYear{sys_days{year{y} / January / 1}};
        // For example, 2023 starts on a Sunday and 2028, a leap year, on a Saturday, so both have
        // 53 weeks.
        const bool expected53 = newYear == Sunday || (newYear == Saturday && year{y}.is_leap());
        const std::vector<int32_t> weeks = YearWeeks(y);
        EXPECT_EQ(weeks.size(), expected53 ? 53u : 52u) << y;
        EXPECT_EQ(weeks.front(), BroadcastMonthSpan({y, 1}).first) << y;
        // The year starts on the Monday of the week holding 1 January.
        EXPECT_EQ(weeks.front(), WeekMonday(DayNumber(y, 1, 1))) << y;
    }
}

// Fixed spans around year ends, including years whose 1 January is a Monday or whose 31 December
// is a Sunday.
TEST(BroadcastCalendar, WorkedCases) {
    struct Case {
        BroadcastMonth month;
        int32_t first, last;
        size_t weeks;
    };
    const Case cases[] = {
        {{2027, 1}, DayNumber(2026, 12, 28), DayNumber(2027, 1, 31), 5},
        {{2026, 12}, DayNumber(2026, 11, 30), DayNumber(2026, 12, 27), 4},
        {{2022, 1}, DayNumber(2021, 12, 27), DayNumber(2022, 1, 30), 5},
        {{2024, 1}, DayNumber(2024, 1, 1), DayNumber(2024, 1, 28), 4},     // 1 January a Monday
        {{2023, 12}, DayNumber(2023, 11, 27), DayNumber(2023, 12, 31), 5}, // 31 December a Sunday
        {{1900, 1}, DayNumber(1900, 1, 1), DayNumber(1900, 1, 28), 4},
        {{2100, 12}, DayNumber(2100, 11, 29), DayNumber(2100, 12, 26), 4},
    };
    for (const Case& c : cases) {
        const DaySpan span = BroadcastMonthSpan(c.month);
        EXPECT_EQ(span.first, c.first) << c.month.year << "-" << c.month.month;
        EXPECT_EQ(span.last, c.last) << c.month.year << "-" << c.month.month;
        EXPECT_EQ(BroadcastMonthWeeks(c.month).size(), c.weeks) << c.month.year << "-" << c.month.month;
    }
    EXPECT_EQ(YearSpan(2022).first, DayNumber(2021, 12, 27));
    for (int y : {2023, 2028, 2034})
        EXPECT_EQ(YearWeeks(y).size(), 53u) << y;
    for (int y : {2022, 2024, 2026, 2027})
        EXPECT_EQ(YearWeeks(y).size(), 52u) << y;
    // 29 December 2026 is in broadcast January 2027; 28 December 2026 a Monday, 27 a Sunday.
    EXPECT_TRUE(BroadcastMonthSpan({2027, 1}).Holds(DayNumber(2026, 12, 29)));
    EXPECT_TRUE(BroadcastMonthSpan({2026, 12}).Holds(DayNumber(2026, 12, 27)));
}

TEST(BroadcastCalendar, AddMonthsCrossesYearsBothWays) {
    struct Case {
        BroadcastMonth from;
        int32_t count;
        BroadcastMonth to;
    };
    // For example, 2026-3 minus 27 months is minus two years to 2024-3, then minus three more
    // months to 2023-12. The cases also run outside 1900 to 2100.
    const Case cases[] = {
        {{2026, 12}, 1, {2027, 1}},   {{2027, 1}, -1, {2026, 12}}, {{2026, 3}, 11, {2027, 2}},
        {{2026, 3}, -27, {2023, 12}}, {{1900, 1}, -1, {1899, 12}}, {{2100, 12}, 12, {2101, 12}},
        {{2026, 5}, 0, {2026, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddMonths(c.from, c.count), c.to) << c.from.year << "-" << c.from.month << " + " << c.count;
}

} // namespace
