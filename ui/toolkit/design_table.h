// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of control that the forms' design tables hold, and the one call that creates a
// control of any kind from a table row. The colours, font, autosize and the other settings that
// apply to the next control are set by the form before the call, as for the EZ_ calls themselves.
#include <cstdint>
#include <string>

enum class EzControlKind {
    Label,
    Text,
    Button,
    CheckBox,
    Radio,
    Frame,
    Combo,
    Date,
    Slider,
    RichText,
    Picture
};

// The fields that every form's design-table row starts with; a form's row type derives from it
// and adds what that form sets per control (font, tooltips, accessible name...). Text is the
// caption, a combo box's "|"-separated items, a date picker's format or a picture's name ("" for
// none); a slider and a rich-text view take none. Position and size are in character units.
struct EzDesignRow {
    int32_t id;
    EzControlKind kind;
    const char* text;
    float col, row, width, height;
    const char* props;
};

void EzCreateControl(EzControlKind kind, int32_t id, float col, float row, float width, float height,
                     const std::string& text, const std::string& props);

// The same for a design-table row.
inline void EzCreateControl(const EzDesignRow& c) {
    EzCreateControl(c.kind, c.id, c.col, c.row, c.width, c.height, c.text, c.props);
}
