// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/dialog_events.h"

#include "ui/msgbox/message_dialog.h"
#include "ui/toolkit/ez.h"

#include "ui/help/help.h"

bool SaveDialogButtonEvents(const SaveDialog& dialog, int32_t id, int32_t message, int32_t& value) {
    if (id != dialog.saveButton && id != dialog.cancelButton && id != dialog.helpButton) return false;
    if (message == kEzKey) EzEnterMovesOn(value);
    if (message != kEzClick) return true;
    if (id == dialog.saveButton) {
        // A save leaves nothing to save, so the close request asks nothing; a failed one was told
        // and keeps the dialog open with the changes.
        if (dialog.save()) EZ_UNLOADFORM(dialog.form);
    } else if (id == dialog.cancelButton) {
        // Cancel means: leave without saving. With Save disabled there is nothing to ask about.
        EZ_DISABLEC(dialog.form, dialog.saveButton);
        EZ_UNLOADFORM(dialog.form);
    } else {
        ShowHelpTopic(dialog.helpTopic);
    }
    return true;
}

void AnswerCloseRequest(const std::string& form, int32_t saveButton, bool (*save)(), int32_t& cancel) {
    switch (ConfirmSaveOnExit(form, saveButton)) {
    case 1:
        if (!save()) cancel = 1; // told; the dialog stays with the changes
        break;
    case 2:
        break; // No, or nothing to save: close without saving
    default:
        cancel = 1;
        break;
    }
}
