// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dates/broadcast_calendar.h"

#include "core/dates/dates.h"

namespace {

// Day number 0 fell on a Monday; the remainder is taken non-negative for days before it.
int32_t DaysSinceMonday(int32_t day) {
    const int32_t remainder = day % kDaysPerWeek;
    return remainder < 0 ? remainder + kDaysPerWeek : remainder;
}

int32_t FirstOfMonth(BroadcastMonth month) {
    return JulianFromDate(month.month, 1, month.year);
}

std::vector<int32_t> MondaysOf(DaySpan span) {
    std::vector<int32_t> mondays;
    for (int32_t monday = span.first; monday <= span.last; monday += kDaysPerWeek)
        mondays.push_back(monday);
    return mondays;
}

} // namespace

int DayOfWeek(int32_t day) {
    return DaysSinceMonday(day) + 1;
}

int32_t WeekMonday(int32_t day) {
    return day - DaysSinceMonday(day);
}

BroadcastMonth AddMonths(BroadcastMonth month, int32_t count) {
    // Counted in months since year 0 with floor division, so that going back past January works.
    const int64_t total = int64_t{month.year} * 12 + (month.month - 1) + count;
    const int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    return {static_cast<int32_t>(year), static_cast<int32_t>(total - year * 12 + 1)};
}

DaySpan BroadcastMonthSpan(BroadcastMonth month) {
    // The next broadcast month starts on the Monday on or before the next calendar month's 1st;
    // this one ends the day before.
    return {WeekMonday(FirstOfMonth(month)), WeekMonday(FirstOfMonth(AddMonths(month, 1))) - 1};
}

std::vector<int32_t> BroadcastMonthWeeks(BroadcastMonth month) {
    return MondaysOf(BroadcastMonthSpan(month));
}
