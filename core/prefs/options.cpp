// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefs/options.h"

#include "core/plan/number_text.h"
#include "core/settings/settings_file.h"

// Defaults are texts so that they pass through the same LeadingInteger rule as stored values. Only
// AutoUpdate and TipsOn start on.
const OptionSwitch kOptionSwitches[8] = {
    {"RememberClient", kRememberClient, "0"},
    {"ClearClient", kClearClient, "0"},
    {"MonoChart", kMonoChart, "0"},
    {"AutoUpdate", kAutoUpdate, "1"},
    {"SetSel", kSetSel, "0"},
    {"SelMonths", kSelMonths, "0"},
    {"TipsOn", kTipsOn, "1"},
    {"BaseEvenPerWeek", kBaseEvenPerWeek, "0"},
};

const char* OptionKey(OptionBit bit) {
    for (const OptionSwitch& option : kOptionSwitches)
        if (option.bit == bit) return option.key;
    // A bit that no switch in the table holds gives an empty key.
    return "";
}

Preferences& Prefs() {
    // A single Preferences for the whole program, built on the first call.
    static Preferences preferences;
    return preferences;
}

void LoadPreferences(const std::string& settingsFile) {
    Preferences& p = Prefs();
    const int32_t currency = LeadingInteger(GETINI(settingsFile, "Options", "Currency", "0"));
    p.CurrencyOption = currency >= 0 && currency <= 2 ? currency : 0;
    for (const OptionSwitch& option : kOptionSwitches) {
        const int32_t value = LeadingInteger(GETINI(settingsFile, "Options", option.key, option.defaultText));
        // Only the lowest bit counts: "3" turns a switch on and "2" turns it off. Each switch
        // writes just its own bit.
        if ((value & 1) != 0)
            p.OptionFlags |= option.bit;
        else
            p.OptionFlags &= ~static_cast<uint32_t>(option.bit);
    }
}
