// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/plan_window.h"

#include "core/plan/number_text.h"
#include "core/plan/plan_state.h"
#include "core/prefs/options.h"
#include "ui/planner/date_pickers.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_fields.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_profiles.h"
#include "ui/planner/planner_state.h"
#include "ui/toolkit/ez.h"

#include <optional>
#include <utility>
#include <vector>

using namespace qm;

namespace {

// The month text is formatted with the same "0.0" mask that MatchPlanProfile applies to profile
// percentages, so both sides compare as shown with one decimal.
std::string ShownPercentage(std::string_view text) {
    return FormatNumber(ReadLeadingNumber(text), "0.0");
}

// A money field as the window shows a plan's amount: two decimals, or empty for none.
std::string MoneyFieldText(Money amount, int currency) {
    // A zero or negative amount gives an empty field.
    return amount > 0 ? FormatMoney(amount, kCentsMoneyMask, currency) : std::string();
}

} // namespace

namespace {

// The plan field a text control shows, and for a month its number.
std::optional<std::pair<PlanField, int>> FieldOf(int32_t id) {
    // Month controls sit every fifth id counted from kProfile, and the month is the quotient:
    // kProfile+15 is month 3. Other ids in the range fall through to the switch.
    if (id >= kFirstMonth && id <= kLastMonth && (id - kProfile) % 5 == 0)
        return std::pair{PlanField::Month, (id - kProfile) / 5};
    switch (id) {
    case kClient:
        return std::pair{PlanField::Client, 0};
    case kStation:
        return std::pair{PlanField::Station, 0};
    case kSalesrep:
        return std::pair{PlanField::Salesrep, 0};
    case kBudget:
        return std::pair{PlanField::Budget, 0};
    case kRate:
        return std::pair{PlanField::Rate, 0};
    case kBase:
        return std::pair{PlanField::Base, 0};
    case kEvents:
        return std::pair{PlanField::Events, 0};
    case kOpportunity:
        return std::pair{PlanField::Opportunity, 0};
    default:
        return std::nullopt;
    }
}

void TakeFieldText(int32_t id, std::string_view text) {
    // Ids with no plan field are ignored, so for them only the control changes.
    if (const auto field = FieldOf(id))
        SetPlanFieldText(Planner().windowPlan, field->first, text, field->second);
}

} // namespace

PlanModel PlannerPlan() {
    // windowPlan does not follow the weekly schedule. It is copied in from PlanState on each call,
    // so comparisons with the baseline see schedule changes.
    PlanModel plan = Planner().windowPlan;
    plan.weeklySchedule = Plan().weeklySchedule;
    return plan;
}

void ShowFieldText(int32_t id, const std::string& text) {
    TakeFieldText(id, text);
    EZ_SETTEXT(kForm, id, text);
}

void ShowProfileRow(int32_t row) {
    EZ_SELECTITEM(kForm, kProfile, row);
    const std::vector<std::string> names = ProfileNames(Profiles());
    // A row outside the list, such as -1, is recorded as the profile "None".
    Planner().windowPlan.profileName =
        row >= 0 && static_cast<size_t>(row) < names.size() ? names[static_cast<size_t>(row)] : "None";
}

void TakeUserEdit(int32_t id) {
    PlanModel& plan = Planner().windowPlan;
    switch (id) {
    case kDate:
        plan.presentDay = PlanDay(GETDT(kForm, kDate));
        break;
    case kYear:
        plan.yearDay = PlanDay(GETDT(kForm, kYear));
        break;
    case kStartMonth: {
        const int32_t index = EZ_GETATTR(kForm, kStartMonth, "ISel");
        // Selections 0 to 11 map to months 1 to 12. No selection (-1) or any other index gives 1.
        plan.startMonth = index >= 0 && index < 12 ? index + 1 : 1;
        break;
    }
    case kProfile:
        plan.profileName = EZ_GETTEXT(kForm, kProfile);
        break;
    default:
        TakeFieldText(id, EZ_GETTEXT(kForm, id));
        break;
    }
}

void ShowPlanCurrency(int currency) {
    // The currency is kept both in Prefs, which the money field helpers read, and in the window's
    // plan.
    Prefs().CurrencyOption = currency;
    Planner().windowPlan.currency = currency;
}

PlanDocument PlanOnWindow() {
    return DocumentOfPlan(PlannerPlan());
}

PlanProfileMatch MatchPlanProfile(const PlanDocument& plan) {
    const int32_t index = EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0);
    // The profile is found by its name in the list control. An index of kProfileRows or more also
    // counts as not found.
    if (index < 0 || index >= kProfileRows) return PlanProfileMatch::NotHere;
    const auto& percentages = Profiles().rows[static_cast<size_t>(index)].percentages;
    // Months are compared as one-decimal text, so a profile value of 12.04 and a plan text of
    // "12.0" both give "12.0" and count as the same.
    for (size_t m = 0; m < plan.months.size(); ++m)
        if (FormatNumber(percentages[m], "0.0") != ShownPercentage(plan.months[m]))
            return PlanProfileMatch::Changed;
    return PlanProfileMatch::Same;
}

void ShowPlanOnWindow(const PlanModel& plan) {
    ShowPlanCurrency(plan.currency);
    // The whole plan is copied in first. The ShowFieldText calls then store each text again
    // through SetPlanFieldText while filling the controls.
    Planner().windowPlan = plan;
    ShowFieldText(kClient, plan.client);
    ShowFieldText(kStation, plan.station);
    ShowFieldText(kSalesrep, plan.salesrep);
    // A presentDay of 0 shows today, but windowPlan keeps 0 until the user edits the date.
    SETDT(kForm, kDate, plan.presentDay);
    EZ_SELECTITEM(kForm, kStartMonth, plan.startMonth - 1);
    SETDT(kForm, kYear, plan.yearDay);
    ShowFieldText(kBudget, MoneyFieldText(plan.budget, plan.currency));
    ShowFieldText(kRate, MoneyFieldText(plan.rate, plan.currency));

    PlanState& state = Plan();
    const int32_t index = EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0);
    // An unknown profile name selects row 0. ShowProfileRow then stores row 0's name in windowPlan
    // in place of the file's name.
    state.ProfileIndex = index < 0 ? 0 : index;
    ShowProfileRow(state.ProfileIndex);
    for (int month = 1; month <= 12; ++month)
        ShowFieldText(MonthField(month), plan.months[static_cast<size_t>(month - 1)]);
    // Ratios and schedule live in PlanState, not windowPlan. ShowPlanRatios reads them from there,
    // so it must come after these assignments.
    state.ratios = plan.ratios;
    state.weeklySchedule = plan.weeklySchedule;
    UpdateProfileCommands(state.ProfileIndex);
    RecalcProfileTotal();
    ShowPlanRatios();
}

void ShowPlanOnWindow(const PlanDocument& document, bool profileValues) {
    PlanModel plan = PlanOfDocument(document);
    // Today's profile months replace the plan's months only when the profile name is found in the
    // list. Otherwise the file's months stay.
    if (profileValues && EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0) >= 0)
        TakeProfileMonths(plan, Profiles());
    ShowPlanOnWindow(plan);
}

void ShowPlanRatios() {
    const BudgetRatios& r = Plan().ratios;
    EZ_SETTBAR(kForm, kSlider, 0, r.MaxValue, r.CurrValue);
    ShowFieldText(kBase, IntegerText(r.CurrValue));
    // Events is the rest of the slider range, worked out in 64 bits: with MaxValue 100 and
    // CurrValue 70, Base shows 70 and Events shows 30.
    ShowFieldText(kEvents, IntegerText(static_cast<int64_t>(r.MaxValue) - r.CurrValue));
    ShowFieldText(kOpportunity, IntegerText(r.Opportunity));
}
