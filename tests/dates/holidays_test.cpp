// SPDX-License-Identifier: GPL-3.0-or-later
// The holidays of 2000 to 2100 against their rules, checked with the standard library's calendar.
#include "core/dates/holidays.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace std::chrono;

// sys_days counts days from 1 January 1970 as zero, so adding this constant turns a sys_days count
// into the program's day number, and subtracting it turns one back.
constexpr int32_t kUnixEpochDay = 2440588; // 1 January 1970

// Example: 2 January 1970 has a sys_days count of 1, which becomes day number 2440589.
int32_t DayNumber(sys_days d) {
    return static_cast<int32_t>(d.time_since_epoch().count()) + kUnixEpochDay;
}
// A day number before 2440588 gives a negative days count, which sys_days holds, so dates before
// 1970 convert too.
sys_days Civil(int32_t dayNumber) {
    return sys_days{days{dayNumber - kUnixEpochDay}};
}

// Easter by Gauss's method with its two exceptions: a second derivation to hold the first to.
int32_t GaussEaster(int y) {
    // Worked for 2024: a=10, b=0, c=1, k=20, p=6, q=5, m=24, n=5, d=4, e=5, so Easter falls 9 days
    // after 22 March, on 31 March.
    const int a = y % 19, b = y % 4, c = y % 7, k = y / 100;
    const int p = (13 + 8 * k) / 25, q = k / 4;
    const int m = (15 - p + k - q) % 30, n = (4 + k - q) % 7;
    const int d = (19 * a + m) % 30, e = (2 * b + 4 * c + 6 * d + n) % 7;
    // Without these two exceptions d=29, e=6 would give 35 days after 22 March, which is 26 April,
    // and d=28, e=6 would give 25 April; the method moves these to 19 and 18 April.
    if (d == 29 && e == 6) return DayNumber(year{y} / April / 19);
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19) return DayNumber(year{y} / April / 18);
    return DayNumber(sys_days{year{y} / March / 22} + days{d + e});
}

// A holiday's rule: its month, the days of the month it may fall on, and its weekday (or any).
struct Rule {
    // The day range is inclusive; a fixed date has equal ends, and a weekday rule spans seven
    // days, such as 15 to 21 for Presidents' Day, which holds exactly one Monday in any year.
    unsigned month, firstDay, lastDay;
    // Uses the ISO numbering that iso_encoding returns, 1 for Monday through 7 for Sunday, so
    // Mother's Day's 7 is a Sunday and Thanksgiving's 4 a Thursday.
    int isoWeekday; // 0 any
};

TEST(Holidays, EveryYearFrom2000To2100KeepsEachHolidaysRule) {
    // Easter has no entry because it moves between March and April; it is checked against
    // GaussEaster instead.
    const std::map<std::string, Rule> rules = {
        {"New Year's Day", {1, 1, 1, 0}},    {"Valentine's Day", {2, 14, 14, 0}},
        {"Presidents' Day", {2, 15, 21, 1}}, {"St. Patrick's Day", {3, 17, 17, 0}},
        {"Mother's Day", {5, 8, 14, 7}},     {"Memorial Day", {5, 25, 31, 1}},
        {"Father's Day", {6, 15, 21, 7}},    {"Independence Day", {7, 4, 4, 0}},
        {"Back to School", {8, 1, 7, 1}},    {"Labor Day", {9, 1, 7, 1}},
        {"Halloween", {10, 31, 31, 0}},      {"Thanksgiving", {11, 22, 28, 4}},
        {"Black Friday", {11, 23, 29, 5}},   {"Christmas", {12, 25, 25, 0}},
    };
    for (int y = 2000; y <= 2100; ++y) {
        const std::vector<HolidayDate> holidays = HolidaysOf(y);
        // The 14 rules plus Easter make 15 holidays for every year.
        ASSERT_EQ(holidays.size(), rules.size() + 1) << y; // and Easter
        std::map<std::string, int32_t> seen;
        for (size_t i = 0; i < holidays.size(); ++i) {
            const std::string name(holidays[i].name);
            // emplace returns false when the name is already in the map, so a holiday listed twice
            // in one year fails here.
            ASSERT_TRUE(seen.emplace(name, holidays[i].day).second) << y << " " << name << " twice";
            if (i > 0) {
                // HolidaysOf must return its list sorted by day; two holidays on the same day
                // still pass.
                EXPECT_LE(holidays[i - 1].day, holidays[i].day) << y << " " << name << " out of order";
            }
            const year_month_day date{Civil(holidays[i].day)};
            // A holiday dated outside the year asked for ends the whole test, since its month and
            // day checks would be meaningless.
            ASSERT_EQ(static_cast<int>(date.year()), y) << name;
            if (name == "Easter") {
                EXPECT_EQ(holidays[i].day, GaussEaster(y)) << y;
                EXPECT_EQ(weekday{Civil(holidays[i].day)}, Sunday) << y;
                continue;
            }
            const auto rule = rules.find(name);
            ASSERT_NE(rule, rules.end()) << name;
            const unsigned dayOfMonth = static_cast<unsigned>(date.day());
            EXPECT_EQ(static_cast<unsigned>(date.month()), rule->second.month) << y << " " << name;
            EXPECT_GE(dayOfMonth, rule->second.firstDay) << y << " " << name;
            EXPECT_LE(dayOfMonth, rule->second.lastDay) << y << " " << name;
            if (rule->second.isoWeekday != 0) {
                EXPECT_EQ(static_cast<int>(weekday{Civil(holidays[i].day)}.iso_encoding()),
                          rule->second.isoWeekday)
                    << y << " " << name;
            }
        }
        // Thanksgiving's Thursday in 22..28 and Black Friday's Friday in 23..29 could each pass
        // alone in different weeks, so this ties them to consecutive days.
        EXPECT_EQ(seen["Black Friday"], seen["Thanksgiving"] + 1) << y;
    }
}

TEST(Holidays, EasterOnKnownDates) {
    // 1818 and 2285 have Easter on 22 March, the earliest possible day, and 1943 on 25 April, the
    // latest, so both ends of the range are covered beyond 2000..2100.
    const year_month_day known[] = {
        2000y / April / 23, 2008y / March / 23, 2011y / April / 24, 2019y / April / 21, 2024y / March / 31,
        2025y / April / 20, 2026y / April / 5,  2027y / March / 28, 2038y / April / 25, 2049y / April / 18,
        2076y / April / 19, 2100y / March / 28, 1943y / April / 25, 1818y / March / 22, 2285y / March / 22,
    };
    for (const year_month_day& date : known)
        EXPECT_EQ(EasterSunday(static_cast<int>(date.year())), DayNumber(sys_days{date}))
            << static_cast<int>(date.year());
    // Gauss's method agrees over two centuries either side of today.
    for (int y = 1900; y <= 2300; ++y)
        ASSERT_EQ(EasterSunday(y), GaussEaster(y)) << y;
}

// Christmas 2026 to New Year's Day 2027 spans two calendar years, and both end days are holidays,
// so the range must include its bounds.
TEST(Holidays, BetweenTwoDaysCrossesTheYearEndAndKeepsBothEnds) {
    const int32_t christmas = DayNumber(2026y / December / 25);
    const int32_t newYear = DayNumber(2027y / January / 1);
    std::vector<HolidayDate> found = HolidaysBetween(christmas, newYear);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Christmas");
    EXPECT_EQ(found[1].name, "New Year's Day");
    // Trimming one day from each end leaves only 26 to 31 December, which holds none of the
    // holidays.
    EXPECT_TRUE(HolidaysBetween(christmas + 1, newYear - 1).empty());
    // Reversed bounds give an empty list instead of being swapped.
    EXPECT_TRUE(HolidaysBetween(newYear, christmas).empty());
}

} // namespace
