// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's event routing and its handlers.
#include "ui/help/help.h"
#include "ui/msgbox/dialog_events.h"
#include "ui/options/options_dialog.h"
#include "ui/options/options_layout.h"
#include "ui/toolkit/ez.h"

using namespace po;

namespace {

// Besides the F1 accelerator's help command, only events of id 0 are handled here: loaded fills
// the controls, and a close request goes to AnswerCloseRequest with Save and SavePreferences.
void FormEvents(int32_t id, int32_t message, int32_t& cancel) {
    if (id == kHelpCommand && message == kEzClick) return ShowHelpTopic(HelpContext());
    if (id != 0) return;
    if (message == kEzLoaded)
        InitOptionsDialog();
    else if (message == kEzClose)
        AnswerCloseRequest(kForm, kSave, SavePreferences, cancel);
}

// The seven check boxes and the three currency radios.
void SwitchEvents(int32_t id, int32_t message, int32_t& value) {
    if (message == kEzKey) return EzEnterMovesOn(value);
    if (message != kEzClick) return;
    // CurrencyOfRadio gives -1 for a check box, so only a radio sets the pending currency; any
    // click, on a box or on a radio, enables Save.
    if (const int32_t currency = CurrencyOfRadio(id); currency >= 0)
        OptionsDialog().pendingCurrency = currency;
    EZ_ENABLEC(kForm, kSave);
}

void RatioFieldEvents(int32_t id, int32_t message, int32_t& value) {
    switch (message) {
    case kEzChange:
        EZ_ENABLEC(kForm, kSave);
        break;
    case kEzGotFocus:
        // Colour 25 marks the field being edited; on leaving, -1 restores the defaults and the
        // pair is limited at once.
        EZ_SETCOLOR(kForm, id, 0, 25);
        break;
    case kEzLostFocus:
        EZ_SETCOLOR(kForm, id, -1, -1);
        NormalizeRatios();
        break;
    case kEzKey:
        EzEnterMovesOn(value);
        break;
    case kEzTooltip:
        // With tips switched off nothing is set, and the tooltip stays as OptionsDialogEvents
        // cleared it.
        if (OptionOn(kTipsOn))
            EZ_SETTOOLTIP(id == kOpportunity ? "Default Opportunity budget (0-100)"
                                             : "Default Base budget (0-100)");
        break;
    default:
        break;
    }
}

// Save, Cancel and Help are handled from this description, with SavePreferences as the save and
// kHelpTopic as the help.
constexpr SaveDialog kDialog{kForm, kSave, kCancel, kHelp, SavePreferences, kHelpTopic};

} // namespace

void OptionsDialogEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
    // The whole dialog has one help topic, whichever of its controls the user turned to.
    if (message == kEzHelpContext) SetHelpContext(kHelpTopic);
    // Ids 100 through 145 are the check boxes 100 to 130 and the radios 135 to 145.
    if (id >= kMonoChartBox && id <= kPoundRadio) return SwitchEvents(id, message, value);
    if (id == kOpportunity || id == kBase) {
        // Cleared first, so a ratio field shows no tip unless RatioFieldEvents sets one.
        if (message == kEzTooltip) EZ_SETTOOLTIP("");
        return RatioFieldEvents(id, message, value);
    }
    // Events that the button handler takes stop here; everything else goes on to the form.
    if (SaveDialogButtonEvents(kDialog, id, message, value)) return;
    FormEvents(id, message, cancel);
}
