// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefs/default_ratios.h"

#include "core/plan/number_text.h"
#include "core/settings/settings_file.h"

#include <algorithm>

int64_t EventsOf(const DefaultRatios& ratios) {
    // With 65 and 10 this gives 25; the 64-bit sum keeps extreme int32_t entries from overflowing.
    return 100 - (static_cast<int64_t>(ratios.base) + ratios.opportunity);
}

DefaultRatios LimitRatios(std::string_view opportunityText, std::string_view baseText) {
    DefaultRatios r;
    r.opportunity = std::clamp(LeadingInteger(opportunityText), 0, 100);
    // Opportunity is limited first because Base's upper bound is what it leaves, so Events is
    // never negative.
    r.base = std::clamp(LeadingInteger(baseText), 0, 100 - r.opportunity);
    return r;
}

BudgetRatios SettingsDefaultRatios(const std::string& settingsFile) {
    return BudgetRatiosFrom([&settingsFile](const char* key, const char* fallback) {
        return GETINI(settingsFile, "Default", key, fallback);
    });
}

DefaultRatios LoadDefaultRatios(const std::string& settingsFile) {
    const BudgetRatios ratios = SettingsDefaultRatios(settingsFile);
    // The MaxValue key is dropped, since Events follows from the other two.
    return {ratios.Opportunity, ratios.CurrValue};
}
