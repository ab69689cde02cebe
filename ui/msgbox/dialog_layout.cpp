// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/dialog_layout.h"

#include "ui/msgbox/brace_group.h"
#include "ui/msgbox/word_wrap.h"

#include <algorithm>

namespace {

// Room beside the picture, and the room a checkbox's box takes before its text.
constexpr float kPictureColumnExtra = 2.0F;
// All sizes are in character units. The extra width of a text block is later replaced by the
// common column width.
constexpr float kTextBlockExtra = 1.0F;
constexpr float kCheckBoxExtraWidth = 3.0F;
constexpr float kCheckBoxExtraHeight = 0.5F;
constexpr float kButtonCaptionExtra = 1.0F;
constexpr float kButtonGap = 1.0F;

struct BlockSize {
    float width = 0.0F, height = 0.0F;
};

// Width is the widest line and height is the sum of all lines. Lines of 10x1 and 14x1 give 14x2.
BlockSize measureLines(const std::string& text, int32_t font, const TextMeasure& measure) {
    BlockSize size;
    for (const std::string& line : ShownLines(text)) {
        const TextSize lineSize = measure(font, line);
        size.width = std::max(size.width, lineSize.width);
        size.height += lineSize.height;
    }
    return size;
}

std::optional<PlacedText> textBlock(const TextMarkup& markup, const TextMeasure& measure) {
    // An empty text gives no block, so it takes no row in the stacking below.
    if (markup.shown.empty()) return std::nullopt;
    PlacedText placed;
    // Wrapping comes before measuring, so the height counts the wrapped lines.
    placed.text = markup.wrapWidth > 0.0F ? WrapText(markup.shown, markup.wrapWidth, markup.font, measure)
                                          : markup.shown;
    const BlockSize size = measureLines(placed.text, markup.font, measure);
    placed.box.width = size.width + kTextBlockExtra;
    placed.box.height = size.height;
    return placed;
}

std::optional<PlacedText> checkBlock(const TextMarkup& markup, const TextMeasure& measure) {
    if (markup.shown.empty()) return std::nullopt;
    PlacedText placed;
    placed.text = markup.shown;
    const BlockSize size = measureLines(placed.text, markup.font, measure);
    placed.box.width = size.width + kCheckBoxExtraWidth;
    placed.box.height = size.height + kCheckBoxExtraHeight;
    return placed;
}

std::vector<Box> buttonSizes(const std::vector<ButtonMarkup>& buttons, bool evenWidths,
                             const TextMeasure& measure) {
    std::vector<Box> boxes;
    float widest = 0.0F;
    for (const ButtonMarkup& button : buttons) {
        Box box;
        // A caption measuring 5 gives 6, which the default minWidth of 8 raises to 8. A negative
        // font is measured as font 0.
        box.width = std::max(button.minWidth,
                             measure(std::max(button.font, 0), button.caption).width + kButtonCaptionExtra);
        box.height = button.height;
        widest = std::max(widest, box.width);
        boxes.push_back(box);
    }
    // Even widths give every button the widest button's width.
    if (evenWidths)
        for (Box& box : boxes)
            box.width = widest;
    return boxes;
}

} // namespace

DialogLayout LayoutDialog(const DialogMarkup& markup, std::optional<PictureSize> picture,
                          const TextMeasure& measure) {
    const DialogOptions& options = markup.options;
    DialogLayout layout;
    layout.horizontalMargin = options.largeMargins ? 2.0F : 1.0F;
    layout.verticalMargin = options.largeMargins ? 1.0F : 0.5F;
    const float hMargin = layout.horizontalMargin, vMargin = layout.verticalMargin;

    const float pictureColumn = picture ? picture->width + kPictureColumnExtra : 0.0F;
    const float pictureHeight = picture ? picture->height : 0.0F;

    layout.buttons = buttonSizes(markup.buttons, options.evenWidths, measure);
    float rowWidth = 0.0F, rowHeight = 0.0F;
    for (const Box& box : layout.buttons) {
        rowWidth += box.width;
        rowHeight = std::max(rowHeight, box.height);
    }
    // There is one gap between each pair of neighbours: three buttons of width 8 make a row of 24
    // + 2 = 26.
    if (!layout.buttons.empty()) rowWidth += kButtonGap * static_cast<float>(layout.buttons.size() - 1);

    layout.text1 = textBlock(markup.text1, measure);
    layout.text2 = textBlock(markup.text2, measure);
    layout.check = checkBlock(markup.check, measure);

    // The blocks one under the other from the top margin.
    float y = vMargin;
    // After this loop, y is the top margin plus the heights of all present blocks.
    for (std::optional<PlacedText>* block : {&layout.text1, &layout.text2, &layout.check}) {
        if (!*block) continue;
        (*block)->box.row = y;
        y += (*block)->box.height;
    }

    // The column is as wide as the widest of the button row and the blocks.
    float column = rowWidth;
    for (const std::optional<PlacedText>* block : {&layout.text1, &layout.text2, &layout.check})
        if (*block) column = std::max(column, (*block)->box.width);

    layout.width = pictureColumn + hMargin + column + hMargin;
    // A title wider than the content widens the column by the shortfall. With a width of 30 and
    // minWidth 40, the column grows by 10 so texts and buttons can centre across it.
    if (markup.title.minWidth > layout.width) {
        column += markup.title.minWidth - layout.width;
        layout.width = markup.title.minWidth;
    }
    layout.textColumnWidth = column;

    // y already holds the top margin, so the blocks are followed by one margin, the button row,
    // and the bottom margin.
    layout.height = std::max(pictureHeight + 2.0F * vMargin, rowHeight + y + 2.0F * vMargin);
    // Half of the extra height goes above the blocks. The buttons still sit at the bottom because
    // rowTop is taken from the final height.
    if (markup.title.minHeight > layout.height) {
        const float shift = (markup.title.minHeight - layout.height) / 2.0F;
        for (std::optional<PlacedText>* block : {&layout.text1, &layout.text2, &layout.check})
            if (*block) (*block)->box.row += shift;
        layout.height = markup.title.minHeight;
    }

    // A named picture of width 0 gets no box, but its 2-unit extra still moves the texts right.
    if (pictureColumn > kPictureColumnExtra)
        layout.picture = Box{hMargin, vMargin, pictureColumn, pictureHeight};

    const float x0 = pictureColumn + hMargin;
    // Both text blocks take the full column width, so centred labels centre across the whole
    // column.
    for (std::optional<PlacedText>* block : {&layout.text1, &layout.text2}) {
        if (!*block) continue;
        (*block)->box.col = x0;
        (*block)->box.width = column;
    }
    if (layout.check)
        layout.check->box.col = options.centre ? x0 + (column / 2.0F - layout.check->box.width / 2.0F) : x0;

    float left = x0;
    // Right alignment is checked first, so it wins when both J and C are given.
    if (options.rightAlign) {
        left = layout.width - hMargin - rowWidth;
    } else if (options.centre) {
        left = x0 + column / 2.0F - rowWidth / 2.0F;
    }
    const float rowTop = layout.height - rowHeight - vMargin;
    for (Box& box : layout.buttons) {
        box.col = left;
        // Shorter buttons move down by the row height minus their own, so all buttons share one
        // bottom edge.
        box.row = rowTop + rowHeight - box.height;
        left += box.width + kButtonGap;
    }
    return layout;
}
