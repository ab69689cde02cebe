// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's opening and the ratio fields' normalisation.
#include "core/plan/number_text.h"
#include "core/settings/app_paths.h"
#include "ui/options/options_dialog.h"
#include "ui/options/options_layout.h"
#include "ui/toolkit/ez.h"

using namespace po;

// Built on first use and shared by every opening; InitOptionsDialog overwrites all its fields
// except showMoneyIn.
OptionsDialogState& OptionsDialog() {
    static OptionsDialogState state;
    return state;
}

namespace {

// Events is only ever written, never read back: SavePreferences reads just Opportunity and Base.
void ShowRatioFields(const DefaultRatios& r) {
    EZ_SETTEXT(kForm, kOpportunity, IntegerText(r.opportunity));
    EZ_SETTEXT(kForm, kBase, IntegerText(r.base));
    EZ_SETTEXT(kForm, kEvents, IntegerText(EventsOf(r)));
}

} // namespace

void InitOptionsDialog() {
    OptionsDialogState& dialog = OptionsDialog();
    for (const SwitchBox& box : SwitchBoxes())
        EZ_SETCHECK(kForm, box.id, OptionOn(box.bit) ? 1 : 0);
    const int32_t currency = Prefs().CurrencyOption;
    // Options 0 to 2 are dollar, euro and pound; a stored currency outside that range leaves every
    // radio unticked.
    for (int32_t option = 0; option <= 2; ++option)
        EZ_SETCHECK(kForm, CurrencyRadio(option), option == currency ? 1 : 0);
    dialog.loaded = LoadDefaultRatios(Paths().settingsFile);
    ShowRatioFields(dialog.loaded);
    // Both start equal, so a Save with no radio clicked has TakeOverCurrency convert nothing.
    dialog.currencyAtOpening = currency;
    dialog.pendingCurrency = currency;
    EZ_DEFACCEL(kForm, "F1," + std::to_string(kHelpCommand));
    // Save stays disabled until a switch is clicked or a ratio field changes.
    EZ_DISABLEC(kForm, kSave);
}

void NormalizeRatios() {
    // Example: typing 120 and 30 limits to Opportunity 100 and Base 0, which differ from the
    // loaded pair, so all three fields are rewritten.
    const DefaultRatios r = LimitRatios(EZ_GETTEXT(kForm, kOpportunity), EZ_GETTEXT(kForm, kBase));
    if (r != OptionsDialog().loaded) {
        ShowRatioFields(r);
        return;
    }
    // Back at the loaded pair: the fields keep what was typed, but Events must follow it too.
    EZ_SETTEXT(kForm, kEvents, IntegerText(EventsOf(r)));
}
