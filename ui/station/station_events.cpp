// SPDX-License-Identifier: GPL-3.0-or-later
// The station dialog's event routing and its handlers.
#include "ui/help/help.h"
#include "ui/msgbox/dialog_events.h"
#include "ui/station/station_dialog.h"
#include "ui/station/station_layout.h"
#include "ui/toolkit/ez.h"

using namespace sc;

namespace {

void FieldEvents(int32_t id, int32_t message, int32_t& value) {
    switch (message) {
    case kEzChange:
        // Line breaks pasted in become spaces first; any edit enables Save, even one that restores
        // the loaded text.
        KeepFieldOnOneLine(id);
        EZ_ENABLEC(kForm, kSave);
        break;
    case kEzLostFocus:
        // The preview is refreshed when the Logo field is left, not on each keystroke.
        if (id == kLogo) ShowLogoPreview();
        break;
    case kEzKey:
        EzEnterMovesOn(value);
        break;
    default:
        break;
    }
}

// Bundles the button ids, the save routine and the help topic so SaveDialogButtonEvents can handle
// Save, Cancel and Help.
constexpr SaveDialog kDialog{kForm, kSave, kCancel, kHelp, SaveStationDialog, kHelpTopic};

void BrowseEvents(int32_t message, int32_t& value) {
    if (message == kEzKey) EzEnterMovesOn(value);
    if (message == kEzClick) BrowseForLogo();
}

} // namespace

void StationDialogEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
    // The whole dialog has one help topic, whichever of its controls the user turned to.
    if (message == kEzHelpContext) SetHelpContext(kHelpTopic);
    if (id == kHelpCommand && message == kEzClick) return ShowHelpTopic(kHelpTopic);
    // Ids 100 to 135 are the Logo field and the six detail fields, with Browse (105) among them,
    // so Browse is left out here.
    if (id >= kLogo && id <= kRepPhone && id != kBrowse) return FieldEvents(id, message, value);
    if (id == kBrowse) return BrowseEvents(message, value);
    if (SaveDialogButtonEvents(kDialog, id, message, value)) return;
    // Any other control's messages are ignored; only id 0, the form itself, goes on to loading and
    // closing.
    if (id != 0) return;
    if (message == kEzLoaded)
        InitStationDialog();
    else if (message == kEzClose)
        AnswerCloseRequest(kForm, kSave, SaveStationDialog, cancel);
}
