// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal's year on the broadcast calendar: the twelve broadcast months from the plan's
// start month, each divided into its Monday-to-Sunday weeks, with the money and spots the
// proposal gives the month spread over its weeks and the season's holidays on the weeks they
// fall in. The figures are the proposal's own (the chart's columns), so the months here are
// the months of the printed page.
#include "core/dates/broadcast_calendar.h"
#include "core/dates/holidays.h"
#include "core/plan/money.h"
#include "core/report/proposal_figures.h"

#include <cstdint>
#include <string>
#include <vector>

struct ScheduleWeek {
    int32_t monday = 0; // day number; the week ends on Sunday, monday + 6
    Money base = 0, events = 0;
    std::int64_t baseSpots = 0, eventsSpots = 0;
    std::vector<HolidayDate> holidays; // in date order

    int32_t Sunday() const { return monday + kDaysPerWeek - 1; }
    Money TotalMoney() const { return base + events; }
    std::int64_t TotalSpots() const { return baseSpots + eventsSpots; }
};

struct ScheduleMonth {
    BroadcastMonth month;
    std::string label; // the chart column's label, "JAN '27"
    DaySpan days;
    Money base = 0, events = 0;
    std::int64_t baseSpots = 0, eventsSpots = 0;
    std::vector<ScheduleWeek> weeks; // 4 or 5, earliest first

    Money TotalMoney() const { return base + events; }
    std::int64_t TotalSpots() const { return baseSpots + eventsSpots; }
};

struct WeeklySchedule {
    std::vector<ScheduleMonth> months; // twelve, from the start month
    bool baseEvenPerWeek = false;
    // The year's sums, equal to the sums of the months.
    Money base = 0, events = 0;
    std::int64_t baseSpots = 0, eventsSpots = 0;

    Money TotalMoney() const { return base + events; }
    std::int64_t TotalSpots() const { return baseSpots + eventsSpots; }
};

// The schedule of a plan whose first month is `figures.startMonth` of `startYear` (the full year:
// the figures keep only its last two digits).
//
// A month's Base and Events money and spots are those of the proposal's column; each is divided
// among the month's weeks in whole hundredths and whole spots, the remainder going one each to
// the earliest weeks, so the weeks add up exactly to the month. Spots are counted only at a rate
// that buys them (none at rate 0).
//
// With `baseEvenPerWeek` the year's Base money and Base spots are instead spread evenly over the
// weeks of the months that carry Base on the page (a month at 0 % stays empty), the same way, and
// each month's Base is the sum of its weeks: a five-week month carries 5/4 of a four-week one.
// The year's Base stays the proposal's.
WeeklySchedule BuildWeeklySchedule(const ProposalFigures& figures, int32_t startYear, bool baseEvenPerWeek);

// The figures with each chart column's Base money and Base ads those of its broadcast month under
// "Base even per week" (ProposalFigures::columnBase): the first page then shows what the schedule
// bills. The year's Base stays the same.
ProposalFigures WithBaseByBroadcastMonth(const ProposalFigures& figures, int32_t startYear);

// `total` divided into `parts` whole shares that differ by at most one and add up to it exactly,
// the larger shares first. Empty for no parts.
std::vector<std::int64_t> SplitEvenly(std::int64_t total, size_t parts);
