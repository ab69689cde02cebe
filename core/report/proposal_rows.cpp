// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/proposal_rows.h"

#include "core/report/proposal_drawing.h"

std::vector<MonthlyRow> MonthlyRows(const ProposalFigures& f) {
    // The chart's own columns: drawing on a handle that is not open records nothing, so the
    // labels and amounts come from the code that prints them, not from a second calculation.
    const ProposalColumns columns = DrawColumns(0, f);
    std::vector<MonthlyRow> rows;
    for (size_t k = 0; k < columns.size(); ++k) {
        const ProposalColumn& column = columns[k];
        // Chart column k is month (startMonth − 1 + k) mod 12; with startMonth 11 and k = 2 that
        // is index 0, January.
        MonthlyRow row{column.label,  column.base,
                       column.events, std::nullopt,
                       std::nullopt,  f.percent[(static_cast<size_t>(f.startMonth - 1) + k) % 12]};
        // Without a rate, or with no money in the column, the ads stay empty. EventsAds may itself
        // return empty when the rate rounds to no whole unit.
        if (f.rate > 0 && column.base > 0) row.baseAds = column.baseAds;
        if (f.rate > 0 && column.events > 0) row.eventsAds = EventsAds(column.events, f.rate);
        rows.push_back(row);
    }
    return rows;
}

// The Base and Events totals are summed from the rows given, so the summary agrees with the
// exported rows. Opportunity comes from the figures and is added to the grand total.
std::array<SummaryRow, 4> SummaryRows(const ProposalFigures& f, const std::vector<MonthlyRow>& months) {
    Money base = 0, events = 0;
    for (const MonthlyRow& row : months) {
        base += row.base;
        events += row.events;
    }
    return {{
        {"Base budget", base},
        {"Events budget", events},
        {"Opportunity budget", f.opportunityAmount},
        {"Grand total", base + events + f.opportunityAmount},
    }};
}

std::vector<WeeklyRow> WeeklyRows(const ProposalFigures& f, const WeeklySchedule& schedule) {
    std::vector<WeeklyRow> rows;
    for (const ScheduleMonth& month : schedule.months)
        for (const ScheduleWeek& week : month.weeks) {
            WeeklyRow row{month.label,  week.monday, week.Sunday(), std::nullopt,
                          std::nullopt, week.base,   week.events,   {}};
            // As with the monthly rows, spots are filled in only when there is a rate.
            if (f.rate > 0) {
                row.baseSpots = week.baseSpots;
                row.eventsSpots = week.eventsSpots;
            }
            for (const HolidayDate& holiday : week.holidays)
                row.holidays += (row.holidays.empty() ? "" : ", ") + std::string(holiday.name);
            rows.push_back(row);
        }
    return rows;
}
