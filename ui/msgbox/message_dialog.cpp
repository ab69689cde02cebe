// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the message dialog, and the program's three ways of asking through it.
#include "ui/msgbox/message_dialog.h"
#include "core/text/blanks.h"

#include "ui/msgbox/brace_group.h"
#include "ui/msgbox/dialog_markup.h"
#include "ui/msgbox/message_dialog_state.h"
#include "ui/toolkit/ez.h"

namespace {
// The desktop's colour of button faces and dialogs.
constexpr int32_t kSystemButtonFace = 15;
} // namespace

// A single function-local state, built on first use, is shared by this function, the design step
// and the event routine.
MessageDialogState& MessageDialog() {
    static MessageDialogState state;
    return state;
}

int32_t MarkupMessageBox(const std::string& parent, const DialogText& title, const DialogText& text1,
                         const DialogText& text2, const DialogText& checkText, const DialogText& buttons,
                         const std::string& picture, int32_t defaultButton, const std::string& options) {
    MessageDialogState& dialog = MessageDialog();
    // Resetting first keeps nothing from an earlier dialog.
    dialog = MessageDialogState{};
    dialog.parent = parent;
    dialog.title = TrimText(title.Markup());
    dialog.text1 = TrimText(text1.Markup());
    dialog.text2 = TrimText(text2.Markup());
    dialog.checkText = TrimText(checkText.Markup());
    dialog.buttons = TrimText(buttons.Markup());
    dialog.picture = TrimText(picture);
    dialog.options = TrimText(options);
    dialog.defaultButton = defaultButton;
    // The answer starts as the default button, so that is what is returned unless something sets
    // result before the form is unloaded.
    dialog.result = defaultButton;

    // Palette index 750 is tied to the desktop's button-face colour before the title's colour or
    // any later design can use it.
    EZ_DEFSYSTEMCOLOR(kButtonFaceColour, kSystemButtonFace);
    const TitleMarkup titleMarkup = ParseTitle(dialog.title);
    // -1 is passed as the background when the title has no B item.
    EZ_COLOR(-1, titleMarkup.background.value_or(-1));
    // Modal: returns once the dialog has been unloaded. The design step sizes it to its content.
    EZ_FORM(kMessageDialogForm, parent, titleMarkup.caption, 0, 0, 20, 20, "CMR");
    // The state is read after the modal form returns, since the design and event steps write to it
    // meanwhile.
    return MessageDialog().result;
}

int32_t ASKUSER(const DialogText& title, const DialogText& text1, const DialogText& text2,
                const DialogText& checkText, const DialogText& buttons, int32_t defaultButton) {
    // This call passes no picture and the C option, which centres texts and buttons.
    return MarkupMessageBox(EZ_CURRENTFORM(), title, text1, text2, checkText, buttons, "", defaultButton,
                            "C");
}

int32_t ShowNotice(const DialogText& title, const DialogText& text1, const DialogText& text2) {
    // Default 1 gives the single OK button the focus.
    return MarkupMessageBox(EZ_CURRENTFORM(), title, text1, text2, "", "&OK{G,f7}", "", 1, "C");
}

int32_t ConfirmSaveOnExit(const std::string& form, int32_t saveButton, const std::string& documentName) {
    // The Save button is enabled only while there are unsaved edits.
    if (EZ_ISCONTROL(form, saveButton, "E") == 0) return 2;
    const DialogText question = documentName.empty()
                                    ? DialogText("Save your changes before you exit?{f7}")
                                    : "Save changes to " + Literal(documentName) + " before you exit?{f7}";
    // The defaults item makes all three buttons standard push buttons in font 7. The answers 1, 2
    // and 3 follow the order Yes, No, Cancel, and Yes has the focus.
    return ASKUSER("Changes Not Saved", question, "(Unsaved changes will be lost.){f6}", "",
                   "*{G,f7}|&Yes|&No|&Cancel", 1);
}
