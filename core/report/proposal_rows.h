// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal's tables as rows, for the exports (CSV text and the spreadsheet workbook): one row
// per chart column and the budget summary, and one row per broadcast week. The figures are those
// of the printed pages, taken from the code that draws them.
#include "core/report/proposal_figures.h"
#include "core/report/weekly_schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MonthlyRow {
    std::string label; // the chart column's label, "NOV '18"
    Money base = 0, events = 0;
    std::optional<std::int64_t> baseAds, eventsAds; // only with a rate and money to buy them
    float percent = 0;
};

struct SummaryRow {
    const char* caption; // "Base budget"
    Money amount = 0;
};

// The twelve chart columns in chart order.
std::vector<MonthlyRow> MonthlyRows(const ProposalFigures& figures);
// The Base, Events and Opportunity budgets and the grand total under the months.
std::array<SummaryRow, 4> SummaryRows(const ProposalFigures& figures, const std::vector<MonthlyRow>& months);

struct WeeklyRow {
    std::string month; // the broadcast month's label, "JAN '27"
    int32_t monday = 0, sunday = 0;
    std::optional<std::int64_t> baseSpots, eventsSpots; // only with a rate
    Money base = 0, events = 0;
    std::string holidays; // "Thanksgiving, Black Friday"
};

// Every week of the schedule in order.
std::vector<WeeklyRow> WeeklyRows(const ProposalFigures& figures, const WeeklySchedule& schedule);
