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
#include "ui/toolkit/ez.h"

using namespace qm;

namespace {

std::string ShownPercentage(std::string_view text) {
    return FormatNumber(ReadLeadingNumber(text), "0.0");
}

// A money field as the window shows a plan's amount: two decimals, or empty for none.
std::string MoneyFieldText(Money amount, int currency) {
    return amount > 0 ? FormatMoney(amount, kCentsMoneyMask, currency) : std::string();
}

} // namespace

PlanModel PlannerPlan() {
    PlanFieldTexts fields;
    fields.client = EZ_GETTEXT(kForm, kClient);
    fields.station = EZ_GETTEXT(kForm, kStation);
    fields.salesrep = EZ_GETTEXT(kForm, kSalesrep);
    fields.presentDay = GETDT(kForm, kDate);
    fields.startMonthIndex = EZ_GETATTR(kForm, kStartMonth, "ISel");
    fields.yearDay = GETDT(kForm, kYear);
    fields.budget = EZ_GETTEXT(kForm, kBudget);
    fields.rate = EZ_GETTEXT(kForm, kRate);
    fields.profileName = EZ_GETTEXT(kForm, kProfile);
    for (int month = 1; month <= 12; ++month)
        fields.months[static_cast<size_t>(month - 1)] = EZ_GETTEXT(kForm, MonthField(month));
    fields.base = EZ_GETTEXT(kForm, kBase);
    fields.events = EZ_GETTEXT(kForm, kEvents);
    fields.opportunity = EZ_GETTEXT(kForm, kOpportunity);
    fields.currency = Prefs().CurrencyOption;
    fields.weeklySchedule = Plan().weeklySchedule;
    return PlanFromFields(fields);
}

PlanDocument PlanOnWindow() {
    return DocumentOfPlan(PlannerPlan());
}

PlanProfileMatch MatchPlanProfile(const PlanDocument& plan) {
    const int32_t index = EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0);
    if (index < 0 || index >= kProfileRows) return PlanProfileMatch::NotHere;
    const auto& percentages = Profiles().rows[static_cast<size_t>(index)].percentages;
    for (size_t m = 0; m < plan.months.size(); ++m)
        if (FormatNumber(percentages[m], "0.0") != ShownPercentage(plan.months[m]))
            return PlanProfileMatch::Changed;
    return PlanProfileMatch::Same;
}

void ShowPlanOnWindow(const PlanModel& plan) {
    Prefs().CurrencyOption = plan.currency;
    EZ_SETTEXT(kForm, kClient, plan.client);
    EZ_SETTEXT(kForm, kStation, plan.station);
    EZ_SETTEXT(kForm, kSalesrep, plan.salesrep);
    SETDT(kForm, kDate, plan.presentDay);
    EZ_SELECTITEM(kForm, kStartMonth, plan.startMonth - 1);
    SETDT(kForm, kYear, plan.yearDay);
    EZ_SETTEXT(kForm, kBudget, MoneyFieldText(plan.budget, plan.currency));
    EZ_SETTEXT(kForm, kRate, MoneyFieldText(plan.rate, plan.currency));

    PlanState& state = Plan();
    const int32_t index = EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0);
    state.ProfileIndex = index < 0 ? 0 : index;
    EZ_SELECTITEM(kForm, kProfile, state.ProfileIndex);
    for (int month = 1; month <= 12; ++month)
        EZ_SETTEXT(kForm, MonthField(month), plan.months[static_cast<size_t>(month - 1)]);
    state.ratios = plan.ratios;
    state.weeklySchedule = plan.weeklySchedule;
    UpdateProfileCommands(state.ProfileIndex);
    RecalcProfileTotal();
    ShowPlanRatios();
}

void ShowPlanOnWindow(const PlanDocument& document, bool profileValues) {
    PlanModel plan = PlanOfDocument(document);
    if (profileValues && EZ_FINDNEXT(kForm, kProfile, plan.profileName, 0) >= 0)
        TakeProfileMonths(plan, Profiles());
    ShowPlanOnWindow(plan);
}

void ShowPlanRatios() {
    const BudgetRatios& r = Plan().ratios;
    EZ_SETTBAR(kForm, kSlider, 0, r.MaxValue, r.CurrValue);
    EZ_SETTEXT(kForm, kBase, IntegerText(r.CurrValue));
    EZ_SETTEXT(kForm, kEvents, IntegerText(static_cast<int64_t>(r.MaxValue) - r.CurrValue));
    EZ_SETTEXT(kForm, kOpportunity, IntegerText(r.Opportunity));
}
