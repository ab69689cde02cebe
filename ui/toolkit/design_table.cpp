// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/design_table.h"

#include "ui/toolkit/ez.h"

namespace {

// Maps a row's kind to its toolkit call. A date picker's text carries its properties and format
// together, so its props go unused; a slider and a rich-text view take no text.
void CreateControl(EzControlKind kind, int32_t id, float col, float row, float width, float height,
                   const std::string& text, const std::string& props) {
    switch (kind) {
    case EzControlKind::Label:
        EZ_LABEL(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Text:
        EZ_TEXT(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Button:
        EZ_BUTTON(id, col, row, width, height, text, props);
        break;
    case EzControlKind::CheckBox:
        EZ_CHECKBOX(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Radio:
        EZ_RADIO(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Frame:
        EZ_FRAME(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Combo:
        EZ_COMBOBOX(id, col, row, width, height, text, props);
        break;
    case EzControlKind::Date:
        EZ_DATETIME(id, col, row, width, height, text);
        break;
    case EzControlKind::Slider:
        EZ_HTRACKBAR(id, col, row, width, height, props);
        break;
    case EzControlKind::RichText:
        EZ_RICHTEXT1(id, col, row, width, height, props);
        break;
    case EzControlKind::Picture:
        EZ_PICTURE(id, col, row, width, height, text, props);
        break;
    }
}

} // namespace

// The layer, colours, font, autosize, subclass and loading-event settings apply to the next
// control created, so they must all come before CreateControl.
void EzDesignControl(const std::string& form, const EzDesignRow& row, const EzControlStyle& style) {
    EZ_SETLAYER(style.layer);
    EZ_COLOR(style.textColour, style.backColour);
    if (style.fontFace.face != nullptr)
        EZ_USEIFONT(style.fontFace.face, style.fontFace.points, style.fontFace.props);
    else
        EZ_USEFONT(style.font);
    if (style.autosize) EZ_USEAUTOSIZE("CT");
    // Set on every row, so a subclassed row does not pass the setting on to the rows after it.
    EZ_SUBCLASS(style.subclassed ? 2 : 0);
    if (style.creationEvent) EZ_ALLOWLOADINGEVENT(2);
    CreateControl(row.kind, row.id, row.col, row.row, row.width, row.height, row.text, row.props);
    // A combo box starts on its first item.
    if (row.kind == EzControlKind::Combo) EZ_SELECTITEM(form, row.id, 0);
    EZ_SUBCLASS(0);
    // The tooltip and the accessible name attach to an existing control, so they follow its
    // creation.
    if (style.tooltip) EZ_ADDTOOLTIP(form, row.id);
    // An empty name leaves the control known by its text.
    if (style.accessibleName[0] != '\0') EzSetAccessibleName(form, row.id, style.accessibleName);
}

// Puts the layer, colours and subclass mode back to their defaults for whatever control the
// program creates next.
void EzEndControlDesign() {
    EZ_SETLAYER(0);
    EZ_COLOR(-1, -1);
    EZ_SUBCLASS(0);
}
