// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal's figures: the plan's values, and what is derived from them once before drawing.
// Every route (the window's Print, e-mail, the exports, the command line) draws and tabulates
// from these.
#include "core/plan/money.h"
#include "core/plan/plan_model.h"
#include "core/report/page_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Months above this percentage (about one twelfth of the year) receive Events money and the
// first bar colour; the chart draws it as the average line. Compared in single precision, so
// that a month of exactly 8.3 is not above it.
inline constexpr float kAverageMonthPercent = 8.3f;

struct ProposalFigures {
    std::string client, station, salesrep; // trimmed
    std::string presentationDate;
    int startMonth = 1;   // 1..12
    int twoDigitYear = 0; // grows past 99 when the chart runs into the next century
    Money budget = 0;
    Money rate = 0;
    std::array<float, 12> percent{}; // January ... December
    float baseRatio = 0, eventsRatio = 0, opportunityRatio = 0;
    int currency = 0;

    float maxPercent = 0;
    float scale = 0; // inches per percentage point: the tallest bar is 5 inches
    Money monthBase = 0;
    float excessSum = 0;
    float eventsPerPoint = 0;
    std::int64_t baseAds = 0; // meaningful when rate > 0
    Money opportunityAmount = 0;
    // With "Base even per week" (WithBaseByBroadcastMonth): each chart column's Base money and
    // Base ads as its broadcast month carries them, in chart order. Empty otherwise: every column
    // with Base carries monthBase and baseAds.
    std::vector<Money> columnBase;
    std::vector<std::int64_t> columnBaseAds;
    PageColour colourAbove = kPageRed;
    PageColour colourOther = kPageBlue;
};

ProposalFigures DeriveFigures(const PlanModel& plan, bool monoChart = false);

// A share of the budget (ratio × budget) as money: the exact product rounded halves to even.
Money ShareOfBudget(float ratio, Money budget);

// The Events money of a month of `percent`; 0 for a month not above the average.
Money EventsAmount(const ProposalFigures& figures, float percent);

// The whole percentage shown for a ratio: 100 × ratio rounded to the nearest whole number,
// halves up (0.29 shows 29).
int WholePercent(float ratio);

// The Base ads: month base ÷ rate + 0.9 rounded to the nearest whole number, halves to even,
// decided exactly on the hundredths (no binary quotient).
std::int64_t BaseAds(Money monthBase, Money rate);

// How many ads of `rate` the events amount buys: both rounded to whole units, the quotient's
// fraction dropped; empty when the rate rounds to no whole unit.
std::optional<std::int64_t> EventsAds(Money eventsAmount, Money rate);
