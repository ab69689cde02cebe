// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal options dialog "PO": the switches of the options word, the currency and the default
// Budget Allocation ratios.
//
// Save stores the switches and the ratios and closes; a currency chosen here is taken over on
// Save, the planner's Budget and Avg Rate re-shown in it, and kept for the next start. Cancel
// closes without saving and without asking. Closing the window any other way asks whether to
// save while there are unsaved changes.
#include "core/prefs/default_ratios.h"

#include <cstdint>
#include <functional>
#include <string>

// What the dialog keeps while it is open.
struct OptionsDialogState {
    DefaultRatios loaded;          // the ratios of the settings file when the dialog opened
    int32_t currencyAtOpening = 0; // the currency that the planner's money fields are shown in
    int32_t pendingCurrency = 0;   // the currency chosen in the dialog
    // Re-shows the planner's money fields, shown in one currency, in another.
    std::function<void(int32_t shownIn, int32_t chosen)> showMoneyIn;
};
OptionsDialogState& OptionsDialog();

// Opens the modal dialog over `parent` and returns when it is closed. A currency saved in it has
// the planner's money fields re-shown through `showMoneyIn`, Budget first.
void ShowOptionsDialog(const std::string& parent,
                       std::function<void(int32_t shownIn, int32_t chosen)> showMoneyIn);
void DesignOptionsDialog(); // "PO"
void OptionsDialogEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel);

// The dialog's loaded event: the boxes from the options word, the currency radio, the ratios of
// the settings file, the F1 accelerator; Save disabled.
void InitOptionsDialog();
// When a ratio field is left: the ratios limited (Opportunity 0 to 100, Base 0 to what it
// leaves) and shown when they differ from the loaded pair; Events always shows the rest of 100.
void NormalizeRatios();
// Takes the dialog's state over into the options word and the currency, and stores the switches,
// the currency and the limited default ratios in the settings file as one write. Save is disabled
// afterwards. When the file cannot be written the user is told, Save stays enabled and false is
// returned. So it is, with nothing saved, when the planner's money is no longer shown in the
// currency of the dialog's opening (a plan in another currency was shown meanwhile).
bool SavePreferences();
