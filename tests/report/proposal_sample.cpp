// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/proposal_sample.h"

#include "core/dates/dates.h"

int32_t YearDay(int year) {
    return JulianFromDate(1, 1, year);
}

PlanFieldTexts FloristsPlan() {
    PlanFieldTexts plan;
    // The figures test expects these surrounding spaces gone once the plan is read.
    plan.client = "  Bloom & Petal Florists ";
    plan.station = "WQMK 101.5";
    plan.salesrep = "Pat Ortega";
    plan.presentDay = JulianFromDate(11, 5, 2018);
    plan.startMonthIndex = 0;
    plan.yearDay = JulianFromDate(1, 1, 2019);
    plan.budget = "$12,000";
    plan.rate = "$50";
    // The twelve percentages add to 100; the four above 8.3 exceed it by 1.3 + 0.2 + 3.4 + 2.7 =
    // 7.6, the excessSum the figures test expects.
    plan.months = {"6.5", "9.6", "7.7", "8.5", "11.7", "8.1", "7.0", "7.0", "7.5", "7.9", "7.5", "11.0"};
    plan.base = "50";
    plan.events = "40";
    plan.opportunity = "10";
    return plan;
}
