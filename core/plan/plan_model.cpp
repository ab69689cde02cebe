// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/plan_model.h"

#include "core/dates/dates.h"
#include "core/dates/today.h"
#include "core/plan/number_text.h"
#include "core/plan/profile_store.h"
#include "core/text/cp1252.h"

#include <algorithm>
#include <array>

namespace {

// Narrows a wide sum to 32 bits by holding it at the int32_t bounds instead of wrapping, so
// INT32_MAX plus 10 gives INT32_MAX.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A stored whole number read by the leading-number rule, in 64 bits so that a day number far
// outside 32 bits is held at the plan's range rather than wrapped.
int64_t StoredWhole(std::string_view text) {
    const DecimalNumber number = ReadLeadingNumber(text);
    // When ToScaledInteger gives no value, the sign picks INT64_MIN or INT64_MAX, and PlanDay
    // later brings either one to kFirstPlanDay or kLastPlanDay.
    return ToScaledInteger(number, 0).value_or(number.negative ? INT64_MIN : INT64_MAX);
}

// A profile's float share in the months' shown form: one decimal, by the "0.0" pattern of
// FormatNumber.
std::string PercentText(float percent) {
    return FormatNumber(percent, "0.0");
}

} // namespace

int PlanModel::year() const {
    int32_t month = 0, day = 0, year = 0;
    // Turns yearDay back into a civil date; only the year is kept, and the month and day are
    // dropped.
    DateFromJulian(yearDay, month, day, year);
    return year;
}

int32_t PlanModel::eventsPercent() const {
    // MaxValue is what Base and Events share and CurrValue is Base, so Events is their difference:
    // 90 - 65 gives 25 with the defaults. The subtraction is done in 64 bits and then clamped.
    return Clamp32(static_cast<int64_t>(ratios.MaxValue) - ratios.CurrValue);
}

float PlanModel::monthPercent(int month) const {
    // The month is held to 1..12 before indexing, so 0 reads January and 13 reads December rather
    // than reading past the array.
    return LeadingNumberFloat(months[static_cast<size_t>(std::clamp(month, 1, 12) - 1)]);
}

std::string PlanNameText(std::string_view typed) {
    return TrimText(typed);
}

std::string StationText(std::string_view typed) {
    std::string station = TrimText(typed);
    // Capitalises byte by byte, so the station keeps its length.
    for (char& c : station)
        c = Cp1252Upper(c);
    return station;
}

int32_t PlanDay(int64_t dayNumber) {
    // A day number of 0, as a missing stored date gives, means today; it is swapped for today's
    // day number before the range clamp.
    if (dayNumber == 0) {
        const CivilDate today = Today();
        dayNumber = JulianFromDate(today.month, today.day, today.year);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(dayNumber, kFirstPlanDay, kLastPlanDay));
}

int StartMonthFromName(std::string_view name) {
    const std::string wanted = TrimText(name);
    for (int m = 1; m <= 12; ++m) {
        const std::string_view month = MonthName(m);
        // The sizes are compared first so that std::equal never reads past the end of `wanted`.
        if (month.size() == wanted.size() &&
            std::equal(month.begin(), month.end(), wanted.begin(),
                       [](char a, char b) { return Cp1252Upper(a) == Cp1252Upper(b); }))
            return m;
    }
    // An empty or unknown name falls back to January.
    return 1;
}

Money StoredAmount(std::string_view plainText) {
    const std::optional<Money> amount = MoneyFromText(plainText);
    // Unreadable, zero and negative amounts all give 0, which the plan treats as no amount.
    return amount && *amount > 0 ? *amount : 0;
}

Money FieldAmount(std::string_view fieldText, int currency) {
    // PlainMoneyText turns the field's money text under the currency into a plain decimal, and
    // that decimal then goes through the stored-amount rule.
    return StoredAmount(PlainMoneyText(fieldText, currency));
}

int64_t MonthsTotal(const std::array<std::string, 12>& months) {
    // Each month is held to a sixteenth of INT64_MAX, so even twelve months at the limit add up
    // without overflow.
    constexpr int64_t kLimit = INT64_MAX / 16;
    int64_t total = 0;
    for (const std::string& text : months) {
        const DecimalNumber number = ReadLeadingNumber(text);
        // Read to four decimals, so "8.3" gives 83000 and twelve months of "8.5" total 1020000.
        const std::optional<int64_t> month = ToScaledInteger(number, 4);
        total += month ? std::clamp<int64_t>(*month, -kLimit, kLimit) : (number.negative ? -kLimit : kLimit);
    }
    return total;
}

std::string MonthsTotalText(const std::array<std::string, 12>& months) {
    // Turns the ten-thousandths back into a decimal and shows it to one decimal place, the form
    // WhyPlanCannotPrint compares with "100.0".
    return FormatNumber(DecimalFromScaled(MonthsTotal(months), 4), "0.0");
}

std::optional<std::string> WhyPlanCannotPrint(const PlanModel& plan) {
    // The checks run in the window's field order and stop at the first one that fails, so a plan
    // with neither client nor budget reports only the client.
    if (plan.client.empty()) return "the client is empty";
    if (plan.station.empty()) return "the station is empty";
    if (plan.salesrep.empty()) return "the salesrep is empty";
    if (plan.budget <= 0) return "the budget is empty";
    // As the window offers Print: by the total as shown, to one decimal.
    if (const std::string total = MonthsTotalText(plan.months); total != "100.0")
        return "the months total " + total + ", not 100.0";
    return std::nullopt;
}

void SetPlanFieldText(PlanModel& plan, PlanField field, std::string_view text, int month) {
    switch (field) {
    case PlanField::Client:
        plan.client = PlanNameText(text);
        break;
    case PlanField::Station:
        plan.station = StationText(text);
        break;
    case PlanField::Salesrep:
        plan.salesrep = PlanNameText(text);
        break;
    case PlanField::Budget:
        plan.budget = FieldAmount(text, plan.currency);
        break;
    case PlanField::Rate:
        plan.rate = FieldAmount(text, plan.currency);
        break;
    case PlanField::Profile:
        // The profile name is kept as typed; TakeProfileMonths later replaces it with the store's
        // spelling.
        plan.profileName = std::string(text);
        break;
    case PlanField::Month:
        // A month outside 1..12, including the default 0, changes nothing.
        if (month >= 1 && month <= 12) plan.months[static_cast<size_t>(month - 1)] = std::string(text);
        break;
    case PlanField::Base: {
        // Events has to be taken before CurrValue is overwritten. With 90/65, Base "70" keeps
        // Events at 25 and gives MaxValue 95.
        const int64_t events = static_cast<int64_t>(plan.ratios.MaxValue) - plan.ratios.CurrValue;
        plan.ratios.CurrValue = LeadingInteger(text);
        plan.ratios.MaxValue = Clamp32(plan.ratios.CurrValue + events);
        break;
    }
    case PlanField::Events:
        // Events is laid on top of the current Base, so it reads right only once Base is set.
        plan.ratios.MaxValue = Clamp32(static_cast<int64_t>(plan.ratios.CurrValue) + LeadingInteger(text));
        break;
    case PlanField::Opportunity:
        plan.ratios.Opportunity = LeadingInteger(text);
        break;
    }
}

PlanModel PlanFromFields(const PlanFieldTexts& fields) {
    PlanModel plan;
    // The currency is set first because the Budget and Rate rules read plan.currency.
    plan.currency = fields.currency;
    plan.presentDay = PlanDay(fields.presentDay);
    plan.startMonth =
        fields.startMonthIndex >= 0 && fields.startMonthIndex < 12 ? fields.startMonthIndex + 1 : 1;
    plan.yearDay = PlanDay(fields.yearDay);
    plan.weeklySchedule = fields.weeklySchedule;
    // The ratios start at zero, so Base "65" first gives MaxValue 65 + 0, and Events "25" then
    // raises it to 90. Base must therefore stay ahead of Events in the list below.
    plan.ratios = {};
    const std::pair<PlanField, const std::string*> texts[] = {{PlanField::Client, &fields.client},
                                                              {PlanField::Station, &fields.station},
                                                              {PlanField::Salesrep, &fields.salesrep},
                                                              {PlanField::Budget, &fields.budget},
                                                              {PlanField::Rate, &fields.rate},
                                                              {PlanField::Profile, &fields.profileName},
                                                              {PlanField::Base, &fields.base},
                                                              {PlanField::Events, &fields.events},
                                                              {PlanField::Opportunity, &fields.opportunity}};
    for (const auto& [field, text] : texts)
        SetPlanFieldText(plan, field, *text);
    for (int month = 1; month <= 12; ++month)
        SetPlanFieldText(plan, PlanField::Month, fields.months[static_cast<size_t>(month - 1)], month);
    return plan;
}

BudgetRatios BudgetRatiosFrom(const InfoReader& read) {
    const auto value = [&read](const char* key, int32_t fallback) {
        // The fallback is passed as text, so a missing key goes through the same leading-number
        // rule as a stored one.
        return LeadingInteger(read(key, IntegerText(fallback).c_str()));
    };
    // The braces follow BudgetRatios' field order: Opportunity, MaxValue, CurrValue.
    return {value("Opportunity", kDefaultBudgetRatios.Opportunity),
            value("MaxValue", kDefaultBudgetRatios.MaxValue),
            value("CurrValue", kDefaultBudgetRatios.CurrValue)};
}

PlanModel PlanFromInfo(const InfoReader& read, int currency) {
    PlanModel plan;
    plan.client = PlanNameText(read("Client", ""));
    plan.station = StationText(read("Station", ""));
    plan.salesrep = PlanNameText(read("Salesrep", ""));
    // The fallback "0" makes a plan without a stored date open on today.
    plan.presentDay = PlanDay(StoredWhole(read("PresentDate", "0")));
    plan.startMonth = StartMonthFromName(read("StartMonth", "January"));
    plan.yearDay = PlanDay(StoredWhole(read("Year", "0")));
    plan.budget = StoredAmount(read("Budget", "0"));
    plan.rate = StoredAmount(read("Rate", "0"));
    plan.profileName = read("Profile", "None");
    // The months stay empty here; TakeProfileMonths fills them from the profile store.
    plan.ratios = BudgetRatiosFrom(read);
    // Without the key a stored plan predates the option and keeps its one page; a section that
    // holds no plan at all (no Client key) gives a new plan, which has it on.
    constexpr const char* kNoKey = "\n";
    // A stored Client, even an empty one, returns its own text, so only a missing key returns the
    // newline fallback.
    const bool holdsPlan = read("Client", kNoKey) != kNoKey;
    plan.weeklySchedule = LeadingInteger(read("WeeklySchedule", holdsPlan ? "0" : "1")) != 0;
    plan.currency = currency;
    return plan;
}

bool TakeProfileMonths(PlanModel& plan, const ProfileStore& profiles) {
    const int row = FindProfileIgnoringCase(profiles, plan.profileName);
    // A name the store lacks (row -1) reads row 0, so the months come from the "None" row's
    // percentages.
    const BusinessProfile& profile = profiles.rows[static_cast<size_t>(std::max(row, 0))];
    // Row 0 matched by any spelling, and a missing name, both give "None".
    plan.profileName = row > 0 ? profile.name : "None";
    for (size_t m = 0; m < plan.months.size(); ++m)
        plan.months[m] = PercentText(profile.percentages[m]);
    // A match on row 0 still counts as found.
    return row >= 0;
}

std::vector<std::pair<std::string, std::string>> InfoOfPlan(const PlanModel& plan) {
    auto amount = [](Money value) {
        // Money is in cents, so it is written with two decimals. A zero amount is written as empty
        // text, which StoredAmount reads back as 0.
        return value > 0 ? PlainDecimalText(DecimalFromScaled(value, 2)) : std::string();
    };
    // StartMonth is written as its name and the ratios as their raw integers, which
    // StartMonthFromName and BudgetRatiosFrom read back to the same values.
    return {{"Client", plan.client},
            {"Station", plan.station},
            {"Salesrep", plan.salesrep},
            {"PresentDate", IntegerText(plan.presentDay)},
            {"StartMonth", MonthName(plan.startMonth)},
            {"Year", IntegerText(plan.yearDay)},
            {"Budget", amount(plan.budget)},
            {"Rate", amount(plan.rate)},
            {"Profile", plan.profileName},
            {"Opportunity", IntegerText(plan.ratios.Opportunity)},
            {"MaxValue", IntegerText(plan.ratios.MaxValue)},
            {"CurrValue", IntegerText(plan.ratios.CurrValue)},
            {"WeeklySchedule", plan.weeklySchedule ? "1" : "0"}};
}

PlanModel EmptyPlan(const BudgetRatios& ratios, int currency) {
    PlanModel plan;
    plan.presentDay = PlanDay(0);
    // The year picker starts on today as well.
    plan.yearDay = plan.presentDay;
    plan.startMonth = Today().month;
    plan.months.fill(PercentText(0.0f));
    plan.ratios = ratios;
    plan.currency = currency;
    // Unlike a default PlanModel, a new plan prints the weekly schedule.
    plan.weeklySchedule = true;
    return plan;
}
