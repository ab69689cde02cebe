// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's form and its design table.
#include "ui/profile_editor/profile_editor.h"
#include "ui/toolkit/design_table.h"
#include "ui/toolkit/ez.h"

using namespace editor;

namespace {

using Kind = EzControlKind;

struct ControlDesign : EzDesignRow {
    int32_t font;
    int32_t textColour, backColour;
    bool subclassed;            // delivers edit notifications
    const char* accessibleName; // for screen readers and tests from outside
};

constexpr Kind L = Kind::Label, R = Kind::Radio, T = Kind::Text, B = Kind::Button;

// In creation order. The toolkit makes one group of radio buttons created one after another, so
// the three actions are created together, before the name box that sits between them.
constexpr ControlDesign kControls[] = {
    {kNameLabel, L, "", 21.375F, 0.9375F, 25.5F, 1.25F, "FLP", 6, 0, 26, false, "Selected profile"},
    {kUpdateRadio, R, "Update &existing profile", 2.25F, 1.0F, 18.375F, 1.125F, "GT", 6, -1, -1, false,
     "Update existing profile"},
    {kSaveNewRadio, R, "Save as &new profile", 2.25F, 2.375F, 16.5F, 1.125F, "T", 6, -1, -1, false,
     "Save as new profile"},
    {kDeleteRadio, R, "&Delete this profile", 2.25F, 3.75F, 14.5F, 1.125F, "T", 6, -1, -1, false,
     "Delete this profile"},
    {kNameBox, T, "", 21.375F, 2.3125F, 25.5F, 1.25F, "EST", 6, -1, -1, true, "New profile name"},
    {kNoteLabel, L, "NOTE: This action cannot be reversed.", 18.5F, 3.8125F, 28.25F, 1.0F, "L", 7, -1, -1,
     false, ""},
    {kOkButton, B, "&OK", 30.25F, 5.75F, 7.5F, 1.6875F, "T", 6, -1, -1, false, "OK"},
    {kCancelButton, B, "&Cancel", 39.375F, 5.75F, 7.5F, 1.6875F, "T", 6, -1, -1, false, "Cancel"},
    {kHelpButton, B, "&Help", 2.25F, 5.75F, 7.5F, 1.6875F, "T", 6, -1, -1, false, "Help"},
};

EzControlStyle StyleOf(const ControlDesign& c) {
    return {.font = c.font,
            .textColour = c.textColour,
            .backColour = c.backColour,
            .autosize = c.kind == Kind::Radio || c.kind == Kind::Button,
            .subclassed = c.subclassed,
            .accessibleName = c.accessibleName};
}

} // namespace

ProfileEditorState& ProfileEditor() {
    static ProfileEditorState state;
    return state;
}

void ShowProfileEditor(const std::string& parent, ProfileEditRequest request) {
    ProfileEditor().request = std::move(request);
    EZ_COLOR(-1, -1);
    EZ_FORM(kProfileEditorForm, parent, "Edit Business Profile", 0, 0, 48.75F, 8.125F, "CM");
}

void DesignProfileEditor() {
    EzDesignControls(kProfileEditorForm, kControls, StyleOf);
}
