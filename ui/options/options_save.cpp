// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's save: the options word, the currency and the settings file.
#include "core/plan/number_text.h"
#include "core/prefs/default_ratios.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"
#include "ui/options/options_dialog.h"
#include "ui/options/options_layout.h"
#include "ui/toolkit/ez.h"

using namespace po;

namespace {

// A check state counts by its lowest bit (1 ticked); negating a number keeps that bit.
bool Ticked(int32_t id) {
    return (EZ_GETCHECK(kForm, id) & 1) != 0;
}

void TakeOverSwitches() {
    uint32_t& flags = Prefs().OptionFlags;
    for (const SwitchBox& box : SwitchBoxes()) {
        if (Ticked(box.id))
            flags |= box.bit;
        else
            flags &= ~static_cast<uint32_t>(box.bit);
    }
}

// The planner's money fields are shown in the currency of the dialog's opening; they are re-shown
// in the new one, Budget first.
void TakeOverCurrency() {
    OptionsDialogState& dialog = OptionsDialog();
    const int32_t old = dialog.currencyAtOpening;
    const int32_t chosen = dialog.pendingCurrency;
    Prefs().CurrencyOption = chosen;
    if (chosen == old) return;
    if (dialog.showMoneyIn) dialog.showMoneyIn(old, chosen);
    dialog.currencyAtOpening = chosen; // a second save must not convert the fields again
}

const char* CurrencyName(int32_t currency) {
    switch (currency) {
    case 1:
        return "euros";
    case 2:
        return "pounds";
    default:
        return "dollars";
    }
}

// The planner's money is re-shown from the currency it was in when the dialog opened. When the
// planner has since shown a plan in another currency, re-showing it from the old one would read its
// amounts wrongly: the save is refused with a word, and the dialog takes the planner's currency as
// the one its money is shown in now, so that another Save does the right thing.
bool PlannerStillInOpeningCurrency() {
    OptionsDialogState& dialog = OptionsDialog();
    const int32_t now = Prefs().CurrencyOption;
    if (now == dialog.currencyAtOpening) return true;
    ShowNotice("Options Not Saved",
               "The planner now shows its plan in " + Literal(CurrencyName(now)) + ", not in " +
                   Literal(CurrencyName(dialog.currencyAtOpening)) + " as when Options opened.{f7}",
               "Nothing was saved and the planner's money was left as it is. Check the currency chosen, then "
               "click Save again.{f6}");
    dialog.currencyAtOpening = now;
    return false;
}

} // namespace

bool SavePreferences() {
    if (!PlannerStillInOpeningCurrency()) return false;
    // Saving by a key (Alt+S, Enter) does not leave the ratio field first: the limits that leaving
    // it applies are applied here, so every way of saving stores the same values.
    NormalizeRatios();
    TakeOverSwitches();
    TakeOverCurrency();
    const DefaultRatios ratios = LimitRatios(EZ_GETTEXT(kForm, kOpportunity), EZ_GETTEXT(kForm, kBase));

    const std::string& file = Paths().settingsFile;
    SettingsBatch batch(file);
    for (const SwitchBox& box : SwitchBoxes())
        batch.Put("Options", OptionKey(box.bit), OptionOn(box.bit) ? "1" : "0");
    batch.Put("Options", "Currency", IntegerText(Prefs().CurrencyOption));
    batch.Put("Default", "Opportunity", IntegerText(ratios.opportunity));
    batch.Put("Default", "MaxValue", IntegerText(100 - static_cast<int64_t>(ratios.opportunity)));
    batch.Put("Default", "CurrValue", IntegerText(ratios.base));
    const bool written = batch.Commit();
    if (!written) {
        ShowWriteFailure({.subject = "Options",
                          .what = "The options",
                          .plural = true,
                          .advice = "They apply until the program ends."},
                         file, batch.Reason(), batch.InPlace());
        // Options in the file, though not surely on the disk, are saved; otherwise they stay in force
        // for this run and the dialog stays open so the user may try again.
        if (!batch.InPlace()) return false;
    }
    EZ_DISABLEC(kForm, kSave);
    return true;
}
