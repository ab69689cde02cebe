// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal's second page, "Weekly Schedule": the plan's weeks on the broadcast calendar,
// grouped by broadcast month, with their spots and money, the holidays on their week and each
// month's totals, under the proposal's headline and above its station footer.
#include "core/report/proposal_figures.h"
#include "core/report/station_page.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WeeklySchedule;

// Ends the page being drawn on the open document `doc` and draws the schedule on a new page
// (see BuildWeeklySchedule for `startYear` and `baseEvenPerWeek`). The money is shown to the
// cent, so that the weeks visibly add up to their month; the months are the first page's.
void DrawWeeklySchedulePage(std::int16_t doc, const ProposalFigures& figures, int32_t startYear,
                            const StationOnPage& station, bool baseEvenPerWeek);

// One row of the schedule's table, as the page and the window show it: a month's row (its label,
// span and number of weeks), then its weeks (their days and holidays), and the year's row last.
struct ScheduleTableRow {
    std::string week, holidays;       // code page 1252
    std::array<std::string, 3> spots; // Base, Events, total; empty without a rate
    std::array<std::string, 3> money; // Base, Events, total, to the cent
    bool emphasised = false;          // a month's or the year's row
};
std::vector<ScheduleTableRow> ScheduleTableRows(const ProposalFigures& figures,
                                                const WeeklySchedule& schedule);

// A day as the schedule names it: "Dec 28".
std::string ShortDayText(int32_t day);
// A week or a month as the schedule names it: "Dec 28 \x96 Jan 3" (an en dash in code page 1252).
std::string DaySpanText(int32_t first, int32_t last);
