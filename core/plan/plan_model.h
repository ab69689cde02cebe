// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan: one client's plan as the planner window holds it, in values rather than texts. Every
// rule that turns a typed or stored text into the plan's value lives here, so the window, the
// remembered client of the settings file, plan files, Clear and New all give the same plan, and
// every printing and export route works from it.
#include "core/plan/money.h"
#include "core/plan/plan_state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ProfileStore;

// The range of dates a plan holds: 1 January of the year 1 to 31 December 9999 (day numbers of
// the proleptic Gregorian calendar). A stored day number outside it is held at its nearer end.
inline constexpr int32_t kFirstPlanDay = 1721426; // 0001-01-01
inline constexpr int32_t kLastPlanDay = 5373484;  // 9999-12-31

// The percentage a year's months add up to, in ten-thousandths, when Print may be offered.
inline constexpr int64_t kWholeYearTenThousandths = 100 * 10000;

struct PlanModel {
    std::string client, station, salesrep; // trimmed; the station in capitals
    int32_t presentDay = kFirstPlanDay;    // the presentation date
    int startMonth = 1;                    // 1 January ... 12 December
    int32_t yearDay = kFirstPlanDay;       // a day of the plan's year (the year picker's date)
    Money budget = 0;                      // 0: none (the field is empty)
    Money rate = 0;                        // the average price of one ad, to the cent; 0: none
    std::string profileName = "None";
    std::array<std::string, 12> months{}; // January ... December, as shown ("8.3")
    BudgetRatios ratios = kDefaultBudgetRatios;
    int currency = 0; // 0 dollar, 1 euro, 2 pound
    // "Print the weekly schedule": the proposal's second page. Off here, as for a plan stored
    // before the option existed (it keeps printing its one page); EmptyPlan turns it on.
    bool weeklySchedule = false;

    bool operator==(const PlanModel&) const = default;

    int year() const;
    // The Base, Events and Opportunity shares in whole percent, as the window shows them.
    int32_t basePercent() const { return ratios.CurrValue; }
    int32_t eventsPercent() const;
    int32_t opportunityPercent() const { return ratios.Opportunity; }
    float monthPercent(int month) const; // month 1..12, single precision as the page reads it
};

// ---- The rules, each in one place ----

// Client and salesrep: without leading and trailing blanks.
std::string PlanNameText(std::string_view typed);
// The station: trimmed and in capitals, one character for one (code page 1252 capitals only).
std::string StationText(std::string_view typed);
// A stored or picked day number as the plan holds it: 0 is today; outside the plan's range, the
// nearer end of it.
int32_t PlanDay(int64_t dayNumber);
// A month by its English name in any letter case ("november", "NOVEMBER"); January otherwise.
int StartMonthFromName(std::string_view name);
// A stored amount (a plain decimal, "12000.5") or a field's money text under a currency: the
// amount when it is above 0 and fits; 0 (no amount) otherwise.
Money StoredAmount(std::string_view plainText);
Money FieldAmount(std::string_view fieldText, int currency);
// The twelve months' total in ten-thousandths, added exactly as shown; a month too large for the
// sum is held at the sum's limit with its sign, so the total never reads 100 by accident.
int64_t MonthsTotal(const std::array<std::string, 12>& months);
std::string MonthsTotalText(const std::array<std::string, 12>& months); // "100.0"

// Why the plan cannot be printed (the first reason in the window's field order: "the client is
// empty", ..., "the months total 99.5, not 100.0"); nothing when it can. Print, e-mail, the
// exports and every command-line mode take the same plans.
std::optional<std::string> WhyPlanCannotPrint(const PlanModel& plan);

// ---- Where plans come from ----

// The planner's field texts as they stand, and the window's own values (pickers, list, ratios).
struct PlanFieldTexts {
    std::string client, station, salesrep;
    int32_t presentDay = 0; // the date pickers' day numbers
    int32_t yearDay = 0;
    int startMonthIndex = 0; // the month list's selected index, 0 January; other values: January
    std::string budget, rate;
    std::string profileName = "None";
    std::array<std::string, 12> months{};
    std::string base, events, opportunity;
    int currency = 0;
    bool weeklySchedule = false; // the window keeps it beside its fields
};
PlanModel PlanFromFields(const PlanFieldTexts& fields);

// One field of the window, typed or shown, into the plan by that field's rule (PlanFromFields is
// these rules applied to every field). Money is read in the plan's currency. Base keeps the Events
// share as it was, Events sets the share beside Base, as the three ratio fields read together.
enum class PlanField { Client, Station, Salesrep, Budget, Rate, Profile, Month, Base, Events, Opportunity };
void SetPlanFieldText(PlanModel& plan, PlanField field, std::string_view text, int month = 0);

// A settings file's [Info] section (the remembered client, or a file named by --plan): each key's
// trimmed text, or the fallback when it is missing.
using InfoReader = std::function<std::string(const char* key, const char* fallback)>;
// The plan of an [Info] section, with the profile's name as stored and no months yet. Without the
// key WeeklySchedule the option is off (a plan stored before it), or on when the section holds no
// plan (no Client key).
PlanModel PlanFromInfo(const InfoReader& read, int currency);
// The Budget Allocation ratios of an [Info] or [Default] section (keys Opportunity, MaxValue and
// CurrValue, each by the leading-number rule); a missing key gives its default (10, 90, 65).
BudgetRatios BudgetRatiosFrom(const InfoReader& read);
// The months of the profile of the plan's name (any letter case) from the store, and the name as
// the store spells it; a name the store lacks gives "None" with its empty months, and false.
bool TakeProfileMonths(PlanModel& plan, const ProfileStore& profiles);
// The [Info] keys and their stored texts, in the order the settings file keeps them.
std::vector<std::pair<std::string, std::string>> InfoOfPlan(const PlanModel& plan);

// An empty plan: what Clear leaves with ClearClient on (today's date, this month first), with the
// given ratios.
PlanModel EmptyPlan(const BudgetRatios& ratios, int currency);
