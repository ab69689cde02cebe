// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/planner_fields.h"

#include "core/plan/decimal_number.h"
#include "core/plan/money.h"
#include "core/plan/number_text.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "ui/help/help.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_state.h"
#include "ui/toolkit/ez.h"

#include "core/plan/plan_model.h"
#include "core/plan/plan_state.h"
#include "core/prefs/default_ratios.h"
#include "core/prefs/options.h"
#include "ui/planner/client_info.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner_profiles.h"
#include <algorithm>
#include <array>

namespace {

using namespace qm;

// A field's text rewritten by the plan's text rules as the user leaves it.
void NormalizeMoneyField(int32_t id) {
    ShowFieldText(id, NormalizeMoneyText(EZ_GETTEXT(kForm, id), Prefs().CurrencyOption));
}

void NormalizePercentField(int32_t id) {
    ShowFieldText(id, NormalizePercentText(EZ_GETTEXT(kForm, id)));
}

void TrimField(int32_t id) {
    ShowFieldText(id, TrimText(EZ_GETTEXT(kForm, id)));
}

// Only ids in the month range that are multiples of 5 are month fields; the ids between them are
// not.
bool IsMonth(int32_t id) {
    return id >= kFirstMonth && id <= kLastMonth && id % 5 == 0;
}

// The help topic, the focus colours and the selection option of each field.
struct FieldTraits {
    // The help topic given to SetHelpContext; 0 for any id TraitsOf does not know.
    int32_t topic;
    // When set, the field takes colours 0 and 25 on focus and the default colours again when it is
    // left.
    bool focusColours;
    OptionBit selection; // 0: no selection option
};

FieldTraits TraitsOf(int32_t id) {
    switch (id) {
    case kClient:
    case kStation:
    case kSalesrep:
    case kBudget:
    case kRate:
        return {10, true, kSetSel};
    case kDate:
    case kStartMonth:
    case kYear:
        return {10, false, OptionBit{}};
    case kProfile:
        return {20, false, OptionBit{}};
    case kBase:
    case kOpportunity:
        return {35, true, kSelMonths};
    case kSlider:
        return {35, false, OptionBit{}};
    default:
        return IsMonth(id) ? FieldTraits{20, true, kSelMonths} : FieldTraits{0, false, OptionBit{}};
    }
}

void SetInteger(int32_t id, int32_t value) {
    ShowFieldText(id, IntegerText(value));
}

// Every second change from the slider is skipped: a handled move sets sliderToggle and the next
// change only clears it. A handled move shows Base as the position and Events as MaxValue minus
// it, e.g. MaxValue 80 and position 50 give Base 50 and Events 30.
void OnSliderMoved(int32_t position) {
    PlanState& plan = Plan();
    if (plan.sliderToggle) {
        plan.sliderToggle = false;
        return;
    }
    plan.ratios.CurrValue = position;
    SetInteger(kBase, plan.ratios.CurrValue);
    SetInteger(kEvents, plan.ratios.MaxValue - plan.ratios.CurrValue);
    plan.sliderToggle = true;
}

// Base is capped at 100 minus Opportunity, in 64 bits so the subtraction cannot overflow; e.g.
// Opportunity 20 and a typed 90 give Base 80, and ShowRatios then shows Events 0.
void OnBaseLeft() {
    BudgetRatios& r = Plan().ratios;
    const int32_t n = PlannerPlan().basePercent();
    const int64_t cap = 100 - static_cast<int64_t>(r.Opportunity);
    r.CurrValue = n > cap ? static_cast<int32_t>(cap) : n;
    ShowRatios();
}

// Acts only after a change to the field. A readable Opportunity keeps Events as shown and gives
// the rest to Base: Opportunity 30 with Events 30 gives MaxValue 70 and Base 40. A negative value
// puts the last Opportunity back in the field; the flag is cleared either way.
void OnOpportunityLeft() {
    PlanState& plan = Plan();
    if (!plan.opportunityModified) return;
    const int32_t n = PlannerPlan().opportunityPercent();
    if (n >= 0) {
        BudgetRatios& r = plan.ratios;
        r.Opportunity = n;
        r.MaxValue = static_cast<int32_t>(100 - static_cast<int64_t>(n));
        const int64_t events = PlannerPlan().eventsPercent();
        r.CurrValue =
            static_cast<int32_t>(std::clamp<int64_t>(100 - (r.Opportunity + events), INT32_MIN, INT32_MAX));
        ShowRatios();
    } else {
        SetInteger(kOpportunity, plan.ratios.Opportunity);
    }
    plan.opportunityModified = false;
}

void OnProfileChosen(int32_t index) {
    Plan().ProfileIndex = index;
    ShowProfileMonths();
    RecalcProfileTotal();
    // RecalcProfileTotal has just set the commands by the total; this call overrides that by the
    // row, so row 0 disables Print, Edit and Clear, and UpdatePrintState then decides Print alone.
    UpdateProfileCommands(Plan().ProfileIndex);
    UpdatePrintState();
}

// What a field does when it is left, after its colours were restored.
void OnLeft(int32_t id) {
    if (id == kClient || id == kStation || id == kSalesrep) {
        TrimField(id);
        UpdatePrintState();
    } else if (id == kBudget || id == kRate) {
        NormalizeMoneyField(id);
        UpdatePrintState();
    } else if (IsMonth(id)) {
        NormalizePercentField(id);
        RecalcProfileTotal();
    } else if (id == kBase) {
        OnBaseLeft();
    } else if (id == kOpportunity) {
        OnOpportunityLeft();
    }
}

} // namespace

PlanState& Plan() {
    return Planner().plan;
}

void PlannerFieldEvents(int32_t id, int32_t message, int32_t& value, int32_t& cancel) {
    const FieldTraits traits = TraitsOf(id);
    switch (message) {
    case kEzHelpContext:
        SetHelpContext(traits.topic);
        break;
    case kEzGotFocus:
        if (traits.focusColours) EZ_SETCOLOR(kForm, id, 0, 25);
        // The client field posts itself an event; the caret is moved to the end in the kEzPosted
        // handler, not here.
        if (id == kClient) EZ_POSTEVENT(kForm, kClient, 1);
        break;
    case kEzLostFocus:
        if (traits.focusColours) EZ_SETCOLOR(kForm, id, -1, -1);
        OnLeft(id);
        break;
    case kEzKey:
        if (id != kSlider) EzEnterMovesOn(value);
        break;
    case kEzChange:
        // Only the slider, the profile list and Opportunity act on a change here; the other plan
        // fields' edits reach the plan through TakeUserEdit before this is called.
        if (id == kSlider)
            OnSliderMoved(value);
        else if (id == kProfile)
            OnProfileChosen(value);
        else if (id == kOpportunity)
            Plan().opportunityModified = true;
        break;
    case kEzPosted:
        if (id == kClient && OptionOn(kSetSel)) SETSEL(kForm, kClient);
        break;
    case kEzRightClick:
        // A right-click on a ratio control restores the default ratios and sets cancel to 1 for
        // the caller.
        if (id == kBase || id == kSlider || id == kOpportunity) {
            cancel = 1;
            ResetRatiosToDefault();
        }
        break;
    case kEzTooltip:
        if (id == kBase || id == kOpportunity) EZ_SETTOOLTIP("Right-click to restore default values");
        if (id == kSlider)
            EZ_SETTOOLTIP(
                "Move slider to adjust Base/Opportunity ratios, right-click to reset to default values");
        break;
    default:
        break;
    }
}

void ApplyEditSelection(int32_t id, int32_t editHandle) {
    const OptionBit option = TraitsOf(id).selection;
    if (option == OptionBit{}) return;
    int32_t start = 0, end = 0;
    EZ_GETSELVAL(editHandle, start, end);
    // The option is read on each notification, so a change made in the options dialog holds at
    // once.
    if (OptionOn(option)) EZ_SETSELVAL(editHandle, end, end);
}

void SETSEL(const std::string& form, int32_t id) {
    const auto n = static_cast<int32_t>(EZ_GETTEXT(form, id).size());
    EZ_SENDMESSAGE(form, id, kEmSetSel, n, n);
}

void ShowRatios() {
    const BudgetRatios& r = Plan().ratios;
    // Events is what Opportunity and Base leave of 100, shown as 0 when they add up to more.
    const int64_t events = 100 - (static_cast<int64_t>(r.Opportunity) + r.CurrValue);
    SetInteger(kEvents, static_cast<int32_t>(std::clamp<int64_t>(events, 0, INT32_MAX)));
    EZ_SETTBAR(kForm, kSlider, 0, r.MaxValue, r.CurrValue);
    SetInteger(kBase, r.CurrValue);
}

void ResetRatiosToDefault() {
    BudgetRatios& r = Plan().ratios;
    r = SettingsDefaultRatios(Paths().settingsFile);
    EZ_SETTBAR(kForm, kSlider, 0, r.MaxValue, r.CurrValue);
    SetInteger(kBase, r.CurrValue);
    // Events here is MaxValue minus Base, which matches ShowRatios only while MaxValue is 100
    // minus Opportunity.
    SetInteger(kEvents, static_cast<int32_t>(static_cast<int64_t>(r.MaxValue) - r.CurrValue));
    SetInteger(kOpportunity, r.Opportunity);
}

void RecalcProfileTotal() {
    // The plan model's one rule for the months' total: added exactly as shown, so Edit and Clear
    // are offered only for a whole year, and the label shows how far off any other total is.
    const int64_t total = MonthsTotal(PlannerPlan().months);
    // The total is kept in ten-thousandths and shown with one decimal.
    EZ_SETTEXT(kForm, kTotal, FormatNumber(DecimalFromScaled(total, 4), "0.0"));
    // -1 enables Edit and Clear only when the months add to the whole year; any other total
    // disables them along with Print, which UpdatePrintState then decides again.
    UpdateProfileCommands(total == kWholeYearTenThousandths ? -1 : 0);
    UpdatePrintState();
}

void InitPlannerPlan(const std::string& settingsFile, const std::string& dataFolder) {
    // Profiles are loaded before either branch, so a restored or a new plan can show a profile
    // row.
    LoadPlannerProfiles(dataFolder);
    PlanState& plan = Plan();
    if (OptionOn(kRememberClient)) {
        RestoreClientInfo();
    } else {
        plan.ProfileIndex = 0;
        plan.weeklySchedule = true; // the window starts with a new plan
        plan.ratios = SettingsDefaultRatios(settingsFile);
        // The new plan starts as the window was designed: empty fields, its dates and start month.
        Planner().windowPlan = PlanModel{};
        ShowPlanCurrency(Prefs().CurrencyOption);
        // Each picker's current value is read into the plan, so the new plan takes the dates and
        // start month the window already shows.
        for (int32_t id : {kDate, kYear, kStartMonth})
            TakeUserEdit(id);
        ShowProfileRow(0);
    }
    ShowProfileMonths();
    // Unlike OnProfileChosen, RecalcProfileTotal runs after this, so at start the months' total,
    // not the row, decides Edit and Clear.
    UpdateProfileCommands(plan.ProfileIndex);
    RecalcProfileTotal();
    EZ_SETTBAR(kForm, kSlider, 0, plan.ratios.MaxValue, plan.ratios.CurrValue);
    EZ_SETATTR(kForm, kSlider, "TicUnits", 9);
    SetInteger(kBase, plan.ratios.CurrValue);
    SetInteger(kEvents,
               static_cast<int32_t>(static_cast<int64_t>(plan.ratios.MaxValue) - plan.ratios.CurrValue));
    SetInteger(kOpportunity, plan.ratios.Opportunity);
}

void ConvertMoneyField(int32_t id, int oldCurrency, int newCurrency) {
    ShowFieldText(id, ConvertMoneyText(EZ_GETTEXT(kForm, id), oldCurrency, newCurrency));
}
