// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/dialog_markup.h"

#include "core/text/blanks.h"

#include "ui/msgbox/brace_group.h"

#include <cctype>

// Standard and Colour share code 0. The design step tells them apart by creating a push button or
// an owner-drawn one.
int32_t StyleCode(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Raised:
        return 3;
    case ButtonStyle::Rounded:
        return 4;
    case ButtonStyle::Etched:
        return 5;
    case ButtonStyle::Standard:
    case ButtonStyle::Colour:
        break;
    }
    return 0;
}

TitleMarkup ParseTitle(std::string_view title) {
    MarkedText marked = SplitMarkup(title);
    TitleMarkup markup;
    // The caption is unescaped here because nothing reads it as markup afterwards.
    markup.caption = Unescaped(marked.shown);
    // Items apply in order, so a repeated key keeps the last value: "{w30,w40}" gives 40. Unknown
    // keys are ignored, and background stays empty without a B.
    for (const BraceItem& item : marked.items) {
        switch (item.key) {
        case 'B':
            markup.background = RoundedMarkupNumber(item.value);
            break;
        case 'W':
            markup.minWidth = item.value;
            break;
        case 'H':
            markup.minHeight = item.value;
            break;
        default:
            break;
        }
    }
    return markup;
}

namespace {

TextMarkup parseText(std::string_view text, bool wraps) {
    MarkedText marked = SplitMarkup(text);
    TextMarkup markup;
    // The shown text keeps its escapes; layout and the labels unescape it per line later.
    markup.shown = std::move(marked.shown);
    for (const BraceItem& item : marked.items) {
        switch (item.key) {
        case 'F':
            markup.font = RoundedMarkupNumber(item.value);
            break;
        case 'T':
            markup.colour = RoundedMarkupNumber(item.value);
            break;
        case 'W':
            // A W item on checkbox text is ignored, so checkboxes never wrap.
            if (wraps) markup.wrapWidth = item.value;
            break;
        default:
            break;
        }
    }
    return markup;
}

// A button's own group, or a defaults item's, applied over the given attributes.
void applyButtonItems(const std::vector<BraceItem>& items, ButtonMarkup& button) {
    // A later style letter overrides an earlier one: "{G,C}" gives Colour.
    for (const BraceItem& item : items) {
        switch (item.key) {
        case 'W':
            button.minWidth = item.value;
            break;
        case 'H':
            button.height = item.value;
            break;
        case 'F':
            button.font = RoundedMarkupNumber(item.value);
            break;
        case 'B':
            button.face = RoundedMarkupNumber(item.value);
            break;
        case 'T':
            button.textColour = RoundedMarkupNumber(item.value);
            break;
        case 'G':
            button.style = ButtonStyle::Standard;
            break;
        case 'C':
            button.style = ButtonStyle::Colour;
            break;
        case '3':
            button.style = ButtonStyle::Raised;
            break;
        case 'R':
            button.style = ButtonStyle::Rounded;
            break;
        case 'E':
            button.style = ButtonStyle::Etched;
            break;
        default:
            break;
        }
    }
}

} // namespace

TextMarkup ParseTextBlock(std::string_view text) {
    return parseText(text, true);
}
TextMarkup ParseCheckText(std::string_view text) {
    return parseText(text, false);
}

DialogOptions ParseOptions(std::string_view letters) {
    DialogOptions options;
    // Letters match in either case, and any other character is ignored.
    auto has = [&](char letter) {
        for (char c : letters)
            if (std::toupper(static_cast<unsigned char>(c)) == letter) return true;
        return false;
    };
    options.centre = has('C');
    options.rightAlign = has('J');
    options.evenWidths = has('W');
    options.largeMargins = has('L');
    // The picture letters come out in the fixed order F, R, S whatever order they were given in:
    // "sf" gives "FS".
    for (char letter : {'F', 'R', 'S'})
        if (has(letter)) options.pictureProps += letter;
    return options;
}

std::vector<ButtonMarkup> ParseButtonList(std::string_view list) {
    std::vector<ButtonMarkup> buttons;
    ButtonMarkup defaults;
    std::vector<std::string> items = SplitUnescaped(list, '|');
    // The cut comes before skipping, so empty items and defaults items count towards the ten.
    if (items.size() > kMaxButtonItems) items.resize(kMaxButtonItems);
    for (const std::string& raw : items) {
        const std::string item = TrimText(raw);
        if (item.empty()) continue;
        const MarkedText marked = SplitMarkup(item);
        // The "*" must be the first character after trimming. "* {G}" is instead a button
        // captioned "*".
        if (item.rfind("*{", 0) == 0) {
            applyButtonItems(marked.items, defaults);
            continue;
        }
        // Each button copies the defaults as they stand at its place in the list. "&No|*{G}|&Yes"
        // makes only Yes a Standard button.
        ButtonMarkup button = defaults;
        button.caption = Unescaped(marked.shown);
        applyButtonItems(marked.items, button);
        buttons.push_back(std::move(button));
    }
    return buttons;
}
