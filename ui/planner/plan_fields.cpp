// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/plan_fields.h"

#include "core/plan/field_text.h"
#include "core/plan/money.h"
#include "core/prefs/options.h"
#include "ui/planner/planner_ids.h"
#include "ui/toolkit/ez.h"

using qm::kForm;

// Reads the control's text and passes it to the text overload with the caller's currency.
std::string PlainMoneyText(const std::string& form, int32_t id, int currency) {
    return PlainMoneyText(EZ_GETTEXT(form, id), currency);
}

// Rewrites the planner form's field in place, using the currency kept in Prefs, which
// ShowPlanCurrency sets.
void NormalizeMoneyField(int32_t id) {
    EZ_SETTEXT(kForm, id, NormalizeMoneyText(EZ_GETTEXT(kForm, id), Prefs().CurrencyOption));
}

// Unlike the normalizers, this works on any form the caller names, and rewrites the field's text
// from the old currency to the new one.
void ConvertMoneyField(const std::string& form, int32_t id, int oldCurrency, int newCurrency) {
    EZ_SETTEXT(form, id, ConvertMoneyText(EZ_GETTEXT(form, id), oldCurrency, newCurrency));
}

void NormalizePercentField(int32_t id) {
    EZ_SETTEXT(kForm, id, NormalizePercentText(EZ_GETTEXT(kForm, id)));
}

void TrimField(const std::string& form, int32_t id) {
    EZ_SETTEXT(form, id, TrimText(EZ_GETTEXT(form, id)));
}
