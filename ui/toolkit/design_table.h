// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms' design tables: the kinds of control they hold, the row every table's row type starts
// with, the style a form gives each control, and the one routine that turns a table into controls.
#include <concepts>
#include <cstdint>
#include <ranges>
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

// What a form sets for one control besides its row: each form's table says it in columns of its own
// (or by the control's kind), and the form turns a row into this.
struct EzFontFace {
    const char* face = nullptr; // none: the font by number
    float points = 0;
    const char* props = "";
};
struct EzControlStyle {
    int32_t font = 6;         // a font by number (EZ_USEFONT)...
    EzFontFace fontFace = {}; // ...or, when its face is set, by face, points and properties (EZ_USEIFONT)
    int32_t textColour = -1, backColour = -1; // palette indexes, -1 the default
    int32_t layer = 0;                        // 0 shown on every page of the form
    bool autosize = false;                    // grows to fit its text
    bool subclassed = false;                  // raises kEzEditNotify as it is edited
    bool creationEvent = false;               // raises kEzCreating first (it sets its own text then)
    bool tooltip = false;
    const char* accessibleName = ""; // what screen readers call it; "" for one known by its text
};

// Creates the control of one row on the form being designed, with its style. A combo box starts on
// its first item.
void EzDesignControl(const std::string& form, const EzDesignRow& row, const EzControlStyle& style);

// The settings for the next control back to the defaults once a form's table is done.
void EzEndControlDesign();

// The one way every form's design table becomes controls: each row in order (the creation order is
// the Tab order), styled by the form's `styleOf`.
template <std::ranges::input_range Rows, typename StyleOf>
requires std::derived_from<std::ranges::range_value_t<Rows>, EzDesignRow>
void EzDesignControls(const std::string& form, const Rows& rows, StyleOf styleOf) {
    for (const auto& row : rows)
        EzDesignControl(form, row, styleOf(row));
    EzEndControlDesign();
}
