// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options dialog and the station dialog do alike: the question when the frame closes
// them with unsaved changes.
#include <cstdint>
#include <string>

// A dialog with Save, Cancel and Help buttons.
struct SaveDialog {
    const char* form;
    int32_t saveButton, cancelButton, helpButton;
    bool (*save)();    // stores the dialog's values; false when that failed (told to the user)
    int32_t helpTopic; // the dialog's help page
};

// The events of the three buttons: Save saves and closes (a save that failed keeps the dialog with
// its changes), Cancel closes without saving or asking, Help opens the dialog's help page; Enter
// moves on as Tab does. True when `id` is one of the three.
bool SaveDialogButtonEvents(const SaveDialog& dialog, int32_t id, int32_t message, int32_t& value);

// The close request of a dialog with a Save button: asks whether to save while there are
// unsaved changes. Yes saves (a save that fails, told by `save`, keeps the dialog), No closes
// without saving; Cancel, and a question put away with Escape or its frame, keep the dialog and
// its changes (`cancel` set).
void AnswerCloseRequest(const std::string& form, int32_t saveButton, bool (*save)(), int32_t& cancel);
