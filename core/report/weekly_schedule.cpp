// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/weekly_schedule.h"

#include "core/report/proposal_drawing.h"

#include <cstdlib>

namespace {

// The month's figures as the page shows them, before they are spread over the weeks.
struct MonthFigures {
    Money base = 0, events = 0;
    std::int64_t baseSpots = 0, eventsSpots = 0;
};

MonthFigures FiguresOf(const ProposalFigures& f, const ProposalColumn& column) {
    MonthFigures month{column.base, column.events, 0, 0};
    if (f.rate > 0 && column.base > 0) month.baseSpots = column.baseAds;
    if (f.rate > 0 && column.events > 0) month.eventsSpots = EventsAds(column.events, f.rate).value_or(0);
    return month;
}

// Gives each week of the months, in order, its share of an amount split over all of them.
template <typename Field>
void SpreadOverWeeks(std::vector<ScheduleMonth*>& months, std::int64_t total, Field field) {
    size_t weekCount = 0;
    for (const ScheduleMonth* month : months)
        weekCount += month->weeks.size();
    const std::vector<std::int64_t> shares = SplitEvenly(total, weekCount);
    size_t next = 0;
    for (ScheduleMonth* month : months)
        for (ScheduleWeek& week : month->weeks)
            week.*field = shares[next++];
}

template <typename Field> void SpreadOverMonth(ScheduleMonth& month, std::int64_t total, Field field) {
    std::vector<ScheduleMonth*> one{&month};
    SpreadOverWeeks(one, total, field);
}

} // namespace

std::vector<std::int64_t> SplitEvenly(std::int64_t total, size_t parts) {
    if (parts == 0) return {};
    const auto count = static_cast<std::int64_t>(parts);
    const std::int64_t share = total / count;
    const std::int64_t rest = total % count; // same sign as total
    std::vector<std::int64_t> shares(parts, share);
    for (std::int64_t i = 0; i < std::llabs(rest); ++i)
        shares[static_cast<size_t>(i)] += rest > 0 ? 1 : -1;
    return shares;
}

WeeklySchedule BuildWeeklySchedule(const ProposalFigures& f, int32_t startYear, bool baseEvenPerWeek) {
    // The chart's own columns: drawing on a handle that is not open records nothing, so the
    // labels and amounts are the ones the page prints.
    // The calendar months' Base, also when the figures hold the broadcast months' (which this
    // schedule gives them): the spread starts from the same amounts every time.
    ProposalFigures calendar = f;
    calendar.columnBase.clear();
    calendar.columnBaseAds.clear();
    const ProposalColumns columns = DrawColumns(0, calendar);
    WeeklySchedule schedule;
    schedule.baseEvenPerWeek = baseEvenPerWeek;
    std::vector<ScheduleMonth*> monthsWithBase;
    std::int64_t yearBase = 0, yearBaseSpots = 0;
    schedule.months.resize(columns.size());
    for (size_t k = 0; k < columns.size(); ++k) {
        ScheduleMonth& month = schedule.months[k];
        month.month = AddMonths({startYear, f.startMonth}, static_cast<int32_t>(k));
        month.label = columns[k].label;
        month.days = BroadcastMonthSpan(month.month);
        for (int32_t monday : BroadcastMonthWeeks(month.month))
            month.weeks.push_back({monday, 0, 0, 0, 0, HolidaysBetween(monday, monday + kDaysPerWeek - 1)});

        const MonthFigures figures = FiguresOf(f, columns[k]);
        SpreadOverMonth(month, figures.events, &ScheduleWeek::events);
        SpreadOverMonth(month, figures.eventsSpots, &ScheduleWeek::eventsSpots);
        if (baseEvenPerWeek) {
            if (figures.base > 0) monthsWithBase.push_back(&month);
            yearBase += figures.base;
            yearBaseSpots += figures.baseSpots;
        } else {
            SpreadOverMonth(month, figures.base, &ScheduleWeek::base);
            SpreadOverMonth(month, figures.baseSpots, &ScheduleWeek::baseSpots);
        }
    }
    if (baseEvenPerWeek) {
        SpreadOverWeeks(monthsWithBase, yearBase, &ScheduleWeek::base);
        SpreadOverWeeks(monthsWithBase, yearBaseSpots, &ScheduleWeek::baseSpots);
    }

    // The months and the year are the sums of their weeks.
    for (ScheduleMonth& month : schedule.months) {
        for (const ScheduleWeek& week : month.weeks) {
            month.base += week.base;
            month.events += week.events;
            month.baseSpots += week.baseSpots;
            month.eventsSpots += week.eventsSpots;
        }
        schedule.base += month.base;
        schedule.events += month.events;
        schedule.baseSpots += month.baseSpots;
        schedule.eventsSpots += month.eventsSpots;
    }
    return schedule;
}

ProposalFigures WithBaseByBroadcastMonth(const ProposalFigures& figures, int32_t startYear) {
    ProposalFigures byBroadcastMonth = figures;
    byBroadcastMonth.columnBase.clear();
    byBroadcastMonth.columnBaseAds.clear();
    for (const ScheduleMonth& month : BuildWeeklySchedule(byBroadcastMonth, startYear, true).months) {
        byBroadcastMonth.columnBase.push_back(month.base);
        byBroadcastMonth.columnBaseAds.push_back(month.baseSpots);
    }
    return byBroadcastMonth;
}
