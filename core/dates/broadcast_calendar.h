// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The broadcast calendar stations schedule and invoice by. Weeks run Monday to Sunday, and a
// week belongs wholly to the broadcast month of the Sunday that ends it: a broadcast month runs
// from the Monday on or before the 1st of its calendar month to the last Sunday of that month,
// so it has 4 or 5 whole weeks. The broadcast year starts on the Monday of the week holding
// 1 January and has 52 or 53 weeks. These are not ISO weeks.
//
// Dates are day numbers (see dates.h).
#include <cstdint>
#include <vector>

// A run of days, both ends included.
struct DaySpan {
    int32_t first = 0;
    int32_t last = 0;
    int32_t Days() const { return last - first + 1; }
    bool Holds(int32_t day) const { return day >= first && day <= last; }
    friend bool operator==(const DaySpan&, const DaySpan&) = default;
};

struct BroadcastMonth {
    int32_t year = 0;
    int32_t month = 1; // 1 January ... 12 December
    friend bool operator==(const BroadcastMonth&, const BroadcastMonth&) = default;
};

inline constexpr int32_t kDaysPerWeek = 7;

// 1 Monday ... 7 Sunday.
int DayOfWeek(int32_t day);
// The Monday that starts the day's broadcast week.
int32_t WeekMonday(int32_t day);

// The month `count` months after (or before, when negative) the given one.
BroadcastMonth AddMonths(BroadcastMonth month, int32_t count);

// The days of a broadcast month: Monday first, Sunday last.
DaySpan BroadcastMonthSpan(BroadcastMonth month);
// The Mondays of its 4 or 5 weeks, earliest first.
std::vector<int32_t> BroadcastMonthWeeks(BroadcastMonth month);
