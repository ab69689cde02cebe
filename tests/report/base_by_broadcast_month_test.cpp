// SPDX-License-Identifier: GPL-3.0-or-later
// "Base even per week" on the proposal's first page: each Base box and the monthly totals show the
// Base its broadcast month carries on the weekly schedule, the page says so in a line, and the
// year's Base stays the budget's share.
#include "core/report/page_layer.h"
#include "core/report/proposal.h"
#include "core/report/proposal_drawing.h"
#include "core/report/proposal_rows.h"
#include "core/report/weekly_schedule.h"
#include "tests/report/page_capture.h"
#include "tests/report/proposal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Holds(const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

TEST(BaseByBroadcastMonth, TheFirstPageShowsTheMonthsTheScheduleBills) {
    struct Case {
        const char* name;
        const char* budget;
        const char* rate;
        int year, startMonthIndex;
    };
    const Case cases[] = {
        {"florists from January 2019", "$12,000", "$50", 2019, 0},
        {"a 53-week year from January 2023", "$52,000", "$40", 2023, 0},
        {"without a rate, from November 2026", "$98,765.43", "", 2026, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanFieldTexts inputs = FloristsPlan();
        inputs.budget = c.budget;
        inputs.rate = c.rate;
        inputs.yearDay = YearDay(c.year);
        inputs.startMonthIndex = c.startMonthIndex;
        const PlanModel plan = PlanFromFields(inputs);
        const ProposalFigures calendar = DeriveFigures(plan);
        const WeeklySchedule schedule = BuildWeeklySchedule(calendar, plan.year(), true);

        PageCapture capture;
        ASSERT_TRUE(BuildProposal(plan, {}, false, true));
        ASSERT_EQ(capture.pages.size(), 1u);
        const PageRecord& page = capture.pages[0];
        EXPECT_TRUE(page.laterPages.empty()); // the option does not add the schedule's page

        Money yearBase = 0;
        bool monthsDiffer = false;
        for (int k = 1; k <= 12; ++k) {
            const ScheduleMonth& month = schedule.months[static_cast<size_t>(k - 1)];
            const std::vector<std::string> box = TextsAt(page, ColumnX(k), 7.42f);
            EXPECT_TRUE(Holds(box, MoneyText(calendar, month.base))) << month.label;
            if (calendar.rate > 0) {
                EXPECT_TRUE(Holds(TextsAt(page, ColumnX(k), 7.57f), std::to_string(month.baseSpots) + " ads"))
                    << month.label;
            }
            // A five-week month carries more than a four-week one.
            monthsDiffer = monthsDiffer || month.base != schedule.months[0].base;
            yearBase += month.base;
        }
        EXPECT_TRUE(monthsDiffer);
        EXPECT_EQ(yearBase, 12 * calendar.monthBase);
        EXPECT_TRUE(FindText(page, "BASE BUDGET:").has_value());
        EXPECT_TRUE(FindText(page, MoneyText(calendar, yearBase)).has_value());
        const std::optional<PageText> note =
            FindText(page, "Base by broadcast month (Monday to Sunday weeks): the year's Base spread evenly "
                           "over its weeks.");
        ASSERT_TRUE(note.has_value());
        EXPECT_GT(note->y, 7.85f); // under the Base bracket's caption
        EXPECT_LT(note->y, 8.55f); // above the monthly totals' heading

        // The exports write the page's months.
        const std::vector<MonthlyRow> rows = MonthlyRows(PrintedFigures(plan, false, true));
        ASSERT_EQ(rows.size(), 12u);
        for (size_t k = 0; k < rows.size(); ++k)
            EXPECT_EQ(rows[k].base, schedule.months[k].base) << rows[k].label;
    }
}

} // namespace
