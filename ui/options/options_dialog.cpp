// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's creation from its design table.
#include "ui/options/options_dialog.h"

#include "ui/options/options_layout.h"
#include "ui/toolkit/ez.h"

using namespace po;

namespace {

// Turns a design row's extra fields into the toolkit's per-control style; DesignOptionsDialog
// passes it along with the table.
EzControlStyle StyleOf(const ControlDesign& c) {
    return {.autosize = c.autosize, .tooltip = c.tooltips, .accessibleName = c.accessibleName};
}

} // namespace

void ShowOptionsDialog(const std::string& parent,
                       std::function<void(int32_t shownIn, int32_t chosen)> showMoneyIn) {
    // Kept before the modal form opens, because TakeOverCurrency reads it from here during a Save.
    OptionsDialog().showMoneyIn = std::move(showMoneyIn);
    EZ_COLOR(-1, -1);
    EZ_FORM(kForm, parent, kCaption, 0, 0, kWidth, kHeight, "CMR");
}

void DesignOptionsDialog() {
    EzDesignControls(kForm, OptionsControls(), StyleOf);
}
