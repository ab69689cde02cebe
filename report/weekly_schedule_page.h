// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal's second page, "Weekly Schedule": the plan's weeks on the broadcast calendar,
// grouped by broadcast month, with their spots and money, the holidays on their week and each
// month's totals, under the proposal's headline and above its station footer.
#include "report/proposal_figures.h"
#include "report/station_page.h"

#include <cstdint>
#include <string>

// Ends the page being drawn on the open document `doc` and draws the schedule on a new page
// (see BuildWeeklySchedule for `startYear` and `baseEvenPerWeek`). The money is shown to the
// cent, so that the weeks visibly add up to their month; the months are the first page's.
void DrawWeeklySchedulePage(std::int16_t doc, const ProposalFigures& figures, int32_t startYear,
                            const StationOnPage& station, bool baseEvenPerWeek);

// A day as the schedule names it: "Dec 28".
std::string ShortDayText(int32_t day);
// A week or a month as the schedule names it: "Dec 28 \x96 Jan 3" (an en dash in code page 1252).
std::string DaySpanText(int32_t first, int32_t last);
