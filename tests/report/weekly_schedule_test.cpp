// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly schedule against the proposal it comes from: for plans starting in every month of
// every year from 1900 to 2100, in the awkward shapes a plan can take, the weeks cover the year
// once and add up exactly to the months, and the months to the page.
#include "core/report/weekly_schedule.h"

#include "core/dates/dates.h"
#include "core/report/proposal_drawing.h"
#include "tests/report/proposal_sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct PlanShape {
    // Names the shape in failure messages.
    const char* name;
    PlanFieldTexts inputs;
};

// Each shape stresses one thing: no rate and so no spots, a month given nothing, Base at nothing
// with Events taking its share, a ten-billion budget, and a budget with hundredths that do not
// divide evenly.
std::vector<PlanShape> Shapes() {
    std::vector<PlanShape> shapes;
    shapes.push_back({"florists", FloristsPlan()});
    PlanFieldTexts noRate = FloristsPlan();
    noRate.rate = "";
    shapes.push_back({"rate 0", noRate});
    PlanFieldTexts emptyMonth = FloristsPlan();
    // The twelve shares still add up to 100: 14.6 + 7.7 + … + 12.5 = 100 with January at 0.
    emptyMonth.months = {"0", "14.6", "7.7", "8.5", "11.7", "8.1", "7.0", "7.0", "7.5", "7.9", "7.5", "12.5"};
    shapes.push_back({"a month at 0 %", emptyMonth});
    PlanFieldTexts noBase = FloristsPlan();
    noBase.base = "0";
    noBase.events = "90";
    shapes.push_back({"Base 0 %", noBase});
    PlanFieldTexts huge = FloristsPlan();
    huge.budget = "$10,000,000,000";
    huge.rate = "$3";
    shapes.push_back({"budget 1e10", huge});
    PlanFieldTexts odd = FloristsPlan();
    odd.budget = "$10,000.03";
    odd.rate = "$7";
    odd.currency = 1;
    shapes.push_back({"odd cents", odd});
    return shapes;
}

// Shares that differ by at most one, the larger first.
bool LargerSharesFirst(const std::vector<std::int64_t>& shares) {
    // Each share must be no larger than the one before and within one of the first: {3, 3, 2, 2}
    // passes, {2, 3} and {3, 1} fail, and an empty or single list passes.
    for (size_t i = 1; i < shares.size(); ++i)
        if (shares[i] > shares[i - 1] || shares.front() - shares[i] > 1) return false;
    return true;
}

// The member pointer picks the field, so one helper serves money and spots alike, giving one share
// per week in order.
template <typename Field> std::vector<std::int64_t> Shares(const ScheduleMonth& month, Field field) {
    std::vector<std::int64_t> shares;
    for (const ScheduleWeek& week : month.weeks)
        shares.push_back(week.*field);
    return shares;
}

// Everything that must hold of one schedule; returns the first thing that does not.
std::string Fault(const ProposalFigures& f, int32_t startYear, bool even, const WeeklySchedule& s) {
    // Page one's columns, the month labels and amounts that the schedule must match.
    const ProposalColumns columns = DrawColumns(0, f);
    if (s.months.size() != 12) return "not twelve months";
    // The first Monday of the first broadcast month; each following week must start exactly seven
    // days later, across month boundaries too, so a gap or overlap is caught.
    int32_t nextMonday = BroadcastMonthSpan({startYear, f.startMonth}).first;
    Money base = 0, events = 0, pageBase = 0;
    std::int64_t baseSpots = 0, eventsSpots = 0, pageBaseSpots = 0;
    std::vector<std::int64_t> evenWeeks, evenSpots;
    size_t holidays = 0;
    for (size_t k = 0; k < 12; ++k) {
        const ScheduleMonth& m = s.months[k];
        const std::string where = m.label + ": ";
        if (!(m.month == AddMonths({startYear, f.startMonth}, static_cast<int32_t>(k))))
            return where + "wrong month";
        if (m.label != columns[k].label) return where + "not the chart's label " + columns[k].label;
        if (!(m.days == BroadcastMonthSpan(m.month))) return where + "not the broadcast month's days";
        Money weeksBase = 0, weeksEvents = 0;
        std::int64_t weeksBaseSpots = 0, weeksEventsSpots = 0;
        for (const ScheduleWeek& w : m.weeks) {
            if (w.monday != nextMonday) return where + "a week missing or twice";
            nextMonday += 7;
            for (const HolidayDate& h : w.holidays)
                if (h.day < w.monday || h.day > w.Sunday())
                    return where + std::string(h.name) + " off its week";
            holidays += w.holidays.size();
            if (w.base < 0 || w.events < 0 || w.baseSpots < 0 || w.eventsSpots < 0) return where + "below 0";
            weeksBase += w.base;
            weeksEvents += w.events;
            weeksBaseSpots += w.baseSpots;
            weeksEventsSpots += w.eventsSpots;
        }
        // After the month's last week, nextMonday - 1 is that week's Sunday, which must be the
        // month's last day.
        if (nextMonday - 1 != m.days.last) return where + "the weeks end before the month";
        if (weeksBase != m.base || weeksEvents != m.events || weeksBaseSpots != m.baseSpots ||
            weeksEventsSpots != m.eventsSpots)
            return where + "the weeks do not add up to the month";
        // The page's month.
        const std::int64_t pageMonthBaseSpots = f.rate > 0 && columns[k].base > 0 ? f.baseAds : 0;
        // Events spots follow the month's Events money; a month for which EventsAds gives no value
        // counts none.
        const std::int64_t pageEventsSpots =
            f.rate > 0 && columns[k].events > 0 ? EventsAds(columns[k].events, f.rate).value_or(0) : 0;
        if (m.events != columns[k].events || m.eventsSpots != pageEventsSpots)
            return where + "Events not the page's";
        if (!LargerSharesFirst(Shares(m, &ScheduleWeek::events)) ||
            !LargerSharesFirst(Shares(m, &ScheduleWeek::eventsSpots)))
            return where + "Events not spread evenly, remainder first";
        // Spread by month, each month's Base equals the page's and is split over its weeks.
        if (!even) {
            if (m.base != columns[k].base || m.baseSpots != pageMonthBaseSpots)
                return where + "Base not the page's";
            if (!LargerSharesFirst(Shares(m, &ScheduleWeek::base)) ||
                !LargerSharesFirst(Shares(m, &ScheduleWeek::baseSpots)))
                return where + "Base not spread evenly, remainder first";
        } else if (columns[k].base == 0) {
            if (m.base != 0 || m.baseSpots != 0) return where + "Base in a month the page gives none";
        } else {
            // Spread evenly, Base weeks are collected across the whole year and checked after the
            // loop, since months then differ from the page.
            for (const ScheduleWeek& w : m.weeks) {
                evenWeeks.push_back(w.base);
                evenSpots.push_back(w.baseSpots);
            }
        }
        pageBase += columns[k].base;
        pageBaseSpots += pageMonthBaseSpots;
        base += m.base;
        events += m.events;
        baseSpots += m.baseSpots;
        eventsSpots += m.eventsSpots;
    }
    if (base != s.base || events != s.events || baseSpots != s.baseSpots || eventsSpots != s.eventsSpots)
        return "the months do not add up to the year";
    // In both modes the year's Base and spots must still equal the page's sums.
    if (s.base != pageBase || s.baseSpots != pageBaseSpots) return "the year's Base is not the page's";
    if (even && (!LargerSharesFirst(evenWeeks) || !LargerSharesFirst(evenSpots)))
        return "Base not even per week over the year";
    const int32_t first = s.months.front().days.first, last = s.months.back().days.last;
    // With each holiday already checked to lie in its own week, the count catches one that is
    // missing or listed twice.
    if (holidays != HolidaysBetween(first, last).size()) return "a holiday missing or twice";
    return {};
}

TEST(WeeklySchedule, EveryStartMonthFrom1900To2100CoversItsWeeksOnceAndAddsUpToThePage) {
    for (const PlanShape& shape : Shapes()) {
        // 6 shapes × 201 years × 12 months × 2 modes gives 28,944 schedules; ASSERT stops at the
        // first fault and names shape, year, month and mode.
        for (int32_t year = 1900; year <= 2100; ++year)
            for (int month = 1; month <= 12; ++month)
                for (bool even : {false, true}) {
                    PlanFieldTexts inputs = shape.inputs;
                    inputs.startMonthIndex = month - 1;
                    inputs.yearDay = YearDay(year);
                    const ProposalFigures f = DeriveFigures(PlanFromFields(inputs));
                    const std::string fault = Fault(f, year, even, BuildWeeklySchedule(f, year, even));
                    ASSERT_EQ(fault, "")
                        << shape.name << ", " << year << "-" << month << (even ? ", Base even per week" : "");
                }
    }
}

TEST(WeeklySchedule, EvenBaseGivesAFiveWeekMonthFiveQuartersOfAFourWeekOne) {
    // Broadcast 2027 from January: January (Dec 28 - Jan 31) has 5 weeks, February 4.
    PlanFieldTexts inputs = FloristsPlan();
    inputs.yearDay = YearDay(2027);
    // 52 weeks at $30 make $1,560, so each week is 3000 hundredths.
    inputs.budget = "$3,120"; // Base $1,560: $130 a month, $30 a week over 52 weeks
    const ProposalFigures f = DeriveFigures(PlanFromFields(inputs));
    const WeeklySchedule evenly = BuildWeeklySchedule(f, 2027, true);
    ASSERT_EQ(evenly.months[0].weeks.size(), 5u);
    ASSERT_EQ(evenly.months[1].weeks.size(), 4u);
    // Five weeks at 3000 give 15000 and four weeks give 12000.
    EXPECT_EQ(evenly.months[0].base, 15000);
    EXPECT_EQ(evenly.months[1].base, 12000);
    const WeeklySchedule byMonth = BuildWeeklySchedule(f, 2027, false);
    EXPECT_EQ(byMonth.months[0].base, byMonth.months[1].base);
    // Spread by month, $130 over five weeks is 2600 per week and over four weeks 3250.
    EXPECT_LT(byMonth.months[0].weeks[0].base, byMonth.months[1].weeks.back().base)
        << "a five-week month's weeks are thinner when the month's Base is fixed";
    for (const ScheduleMonth& month : evenly.months)
        for (const ScheduleWeek& week : month.weeks)
            EXPECT_EQ(week.base, 3000) << month.label;
    // Both modes spend the same Base over the year.
    EXPECT_EQ(evenly.base, byMonth.base);
}

TEST(WeeklySchedule, SplitEvenlyGivesTheRemainderToTheEarliestShares) {
    struct Case {
        std::int64_t total;
        size_t parts;
        std::vector<std::int64_t> shares;
    };
    // 10 over 4 gives 2 each with 2 left over for the first two shares; -7 over 4 gives the extra
    // -1 to the first three; 5 over 0 gives no shares at all.
    const Case cases[] = {
        {10, 4, {3, 3, 2, 2}},
        {8, 4, {2, 2, 2, 2}},
        {3, 5, {1, 1, 1, 0, 0}},
        {0, 5, {0, 0, 0, 0, 0}},
        {-7, 4, {-2, -2, -2, -1}},
        {7, 1, {7}},
        {5, 0, {}},
        {1'000'000'000'000 + 3, 53, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::int64_t> shares = SplitEvenly(c.total, c.parts);
        ASSERT_EQ(shares.size(), c.parts) << c.total << " / " << c.parts;
        // An empty expected list means only the size, sum and spread are checked, as for the large
        // total.
        if (!c.shares.empty()) {
            EXPECT_EQ(shares, c.shares) << c.total << " / " << c.parts;
        }
        // With no parts there is nothing to sum, and the total is not kept.
        if (c.parts > 0) {
            std::int64_t sum = 0;
            for (std::int64_t share : shares)
                sum += share;
            EXPECT_EQ(sum, c.total) << c.total << " / " << c.parts;
            EXPECT_LE(*std::max_element(shares.begin(), shares.end()) -
                          *std::min_element(shares.begin(), shares.end()),
                      1);
        }
    }
}

TEST(WeeklySchedule, HolidaysStandOnTheirWeeks) {
    PlanFieldTexts inputs = FloristsPlan();
    inputs.startMonthIndex = 10; // November 2026 to October 2027
    inputs.yearDay = YearDay(2026);
    const WeeklySchedule s = BuildWeeklySchedule(DeriveFigures(PlanFromFields(inputs)), 2026, false);
    // Collects the holiday names of the week that starts on the given Monday, in every month; a
    // Monday with no holidays gives an empty list.
    auto namesOfWeek = [&](int32_t monday) {
        std::vector<std::string> names;
        for (const ScheduleMonth& m : s.months)
            for (const ScheduleWeek& w : m.weeks)
                if (w.monday == monday)
                    for (const HolidayDate& h : w.holidays)
                        names.emplace_back(h.name);
        return names;
    };
    // Thanksgiving 26 and Black Friday 27 November 2026 share the week of Monday 23 November;
    // Christmas (Friday) is in broadcast December, New Year's Day 2027 in broadcast January.
    EXPECT_EQ(namesOfWeek(JulianFromDate(11, 23, 2026)),
              (std::vector<std::string>{"Thanksgiving", "Black Friday"}));
    EXPECT_EQ(namesOfWeek(JulianFromDate(12, 21, 2026)), (std::vector<std::string>{"Christmas"}));
    EXPECT_EQ(namesOfWeek(JulianFromDate(12, 28, 2026)), (std::vector<std::string>{"New Year's Day"}));
    // Starting in November, index 2 is January; its first week begins on the Monday that also
    // holds New Year's Day.
    EXPECT_EQ(s.months[2].label, "JAN '27");
    EXPECT_EQ(s.months[2].weeks.front().monday, JulianFromDate(12, 28, 2026));
    EXPECT_EQ(namesOfWeek(JulianFromDate(3, 22, 2027)), (std::vector<std::string>{"Easter"})); // 28 March
}

} // namespace
