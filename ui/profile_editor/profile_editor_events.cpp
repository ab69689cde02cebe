// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's initialisation and the events of its controls.
#include "core/plan/number_text.h"
#include "core/prefs/options.h"
#include "ui/help/help.h"
#include "ui/profile_editor/profile_editor.h"
#include "ui/toolkit/ez.h"

using namespace editor;

namespace {

constexpr const char* kForm = kProfileEditorForm;

// Every OK-button change in the editor goes through here, so enabling and disabling stay in one
// place.
void SetOkEnabled(bool enabled) {
    if (enabled)
        EZ_ENABLEC(kForm, kOkButton);
    else
        EZ_DISABLEC(kForm, kOkButton);
}

void OpenEditorHelp() {
    ShowHelpTopic(kHelpTopic);
}

// Escape does nothing in the dialog's fields and buttons, and Enter moves on like Tab.
void FilterKey(int32_t message, int32_t& value) {
    if (message == kEzKey) EzEnterMovesOn(value);
}

// With the SetSel option the caret goes after the selection when the name box gets the focus.
void ApplyNameBoxSelection(int32_t editHandle) {
    // Both start at zero so they stay defined if the handle names no line edit, since EZ_GETSELVAL
    // then leaves them as they are.
    int32_t start = 0, end = 0;
    EZ_GETSELVAL(editHandle, start, end);
    // Collapses the selection to a caret at its end: with "abc" fully selected (0 to 3) the caret
    // lands at 3 and nothing stays selected.
    if (OptionOn(kSetSel)) EZ_SETSELVAL(editHandle, end, end);
}

void NameBoxEvents(int32_t message, int32_t& value) {
    switch (message) {
    case kEzChange:
        // OK needs a name with something besides spaces: "  " trims to empty and disables it.
        SetOkEnabled(!TrimText(EZ_GETTEXT(kForm, kNameBox)).empty());
        break;
    case kEzGotFocus:
        // Colours the box while it has the focus; the lost-focus branch sets -1, -1 in its place.
        EZ_SETCOLOR(kForm, kNameBox, 0, 25);
        break;
    case kEzLostFocus:
        EZ_SETCOLOR(kForm, kNameBox, -1, -1);
        // The name is trimmed on leaving, so the box holds the same text the change check judged.
        EZ_SETTEXT(kForm, kNameBox, TrimText(EZ_GETTEXT(kForm, kNameBox)));
        break;
    case kEzEditNotify:
        // For this message `value` carries the edit control's handle, not a key.
        ApplyNameBoxSelection(value);
        break;
    default:
        break;
    }
}

void FormEvents(int32_t id, int32_t message) {
    if (id == kHelpCommand && message == kEzClick) {
        OpenEditorHelp();
        return;
    }
    // Id 0 is the form itself, so its loaded event sets up the controls.
    if (id == 0 && message == kEzLoaded) InitProfileEditor();
}

} // namespace

void InitProfileEditor() {
    const ProfileEditRequest& request = ProfileEditor().request;
    const std::string& name = request.name;
    // Row 0 is "None": it can be neither updated nor deleted.
    if (name == "None" || request.row == 0) {
        // A new profile is the only choice here: Update and Delete are off, and OK stays off until
        // a name is typed and the name box's change event enables it.
        EZ_DISABLEC(kForm, kUpdateRadio);
        EZ_SETCHECK(kForm, kSaveNewRadio, 1);
        EZ_DISABLEC(kForm, kOkButton);
        EZ_DISABLEC(kForm, kDeleteRadio);
    } else {
        EZ_SETTEXT(kForm, kNameLabel, name);
        EZ_SETCHECK(kForm, kUpdateRadio, 1);
    }
    // F1 raises kHelpCommand, which reaches FormEvents through the default branch below.
    EZ_DEFACCEL(kForm, "F1," + std::to_string(kHelpCommand));
}

void ProfileEditorEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& /*cancel*/) {
    switch (id) {
    case kUpdateRadio:
        FilterKey(message, value);
        if (message == kEzClick) SetOkEnabled(true);
        break;
    case kSaveNewRadio:
        FilterKey(message, value);
        // Saving as new needs a name, so OK follows whether the name box holds any text.
        if (message == kEzClick) SetOkEnabled(!EZ_GETTEXT(kForm, kNameBox).empty());
        break;
    case kNameBox:
        FilterKey(message, value);
        NameBoxEvents(message, value);
        break;
    case kDeleteRadio:
        if (message == kEzClick) SetOkEnabled(true);
        break;
    case kOkButton:
        FilterKey(message, value);
        // The form closes only when ApplyProfileEdit returns 1; any other result leaves it open.
        if (message == kEzClick && ApplyProfileEdit() == 1) EZ_UNLOADFORM(kForm);
        break;
    case kCancelButton:
        FilterKey(message, value);
        if (message == kEzClick) EZ_UNLOADFORM(kForm);
        break;
    case kHelpButton:
        if (message == kEzClick) OpenEditorHelp();
        break;
    default:
        // Ids not listed here, the form's own 0 and the F1 command, go to FormEvents.
        FormEvents(id, message);
        break;
    }
}
