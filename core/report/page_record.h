// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page layer records: a document of US Letter portrait pages, positions in inches from
// the top-left corner with y growing downward, each page drawn in the order of its operations
// (later operations cover earlier ones).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A colour as 0x00BBGGRR: red in the lowest byte.
using PageColour = std::uint32_t;

inline constexpr PageColour kPageBlack = 0x000000;
inline constexpr PageColour kPageWhite = 0xFFFFFF;
inline constexpr PageColour kPageRed = 0x0000FF;
inline constexpr PageColour kPageBlue = 0xFF0000;
inline constexpr PageColour kPageGrey = 0x808080;

inline constexpr float kPageWidthInches = 8.5f;
inline constexpr float kPageHeightInches = 11.0f;

// Where a text's x lies on its line.
enum class TextAlign : int { Left = 0, Centre = 1, Right = 2 };

// Style flag bits of a font: bit 0 bold; the report also sets bit 4 on every font.
inline constexpr int kFontBold = 0x01;

struct PageFont {
    std::string face = "Arial";
    float points = 10.0f;
    int style = 0x10;
    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// One line of text; y is its baseline. The font is the one selected when the text was drawn.
struct PageText {
    float x = 0, y = 0;
    TextAlign align = TextAlign::Left;
    std::string text; // code page 1252
    PageFont font;
};

// Line widths are in points (1/72 inch); 0 is the thinnest line the device can show and a
// negative width draws nothing.
struct PageLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0;
    PageColour colour = kPageBlack;
};

// A filled rectangle with an outline of `width` points (see PageLine) centred on its edges.
struct PageRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width = 0;
    PageColour fill = kPageWhite;
    PageColour line = kPageBlack;
};

// A picture drawn into the box, filling it (the caller keeps its proportions). `encoded` is the
// picture as the bytes of a PNG or JPEG file; one that cannot be decoded draws nothing.
struct PageImage {
    float left = 0, top = 0, right = 0, bottom = 0;
    std::string encoded;
};

using PageOperation = std::variant<PageText, PageLine, PageRect, PageImage>;

// What a document says about itself in its properties (a PDF's document information), and the
// name suggested for it as a file; all code page 1252, each empty when not given.
struct DocumentInfo {
    std::string title, author;
    std::string fileName; // e.g. "Bloom & Petal — Yearly Proposal 2027.pdf"
    bool operator==(const DocumentInfo&) const = default;
};

struct PageRecord {
    std::string title;                     // code page 1252; the print job's name
    DocumentInfo info;                     // the document's properties
    std::vector<PageOperation> operations; // the first page
    // The pages after the first, in order; none for a one-page document.
    std::vector<std::vector<PageOperation>> laterPages;
};

// How many pages the record holds (at least one), and the operations of one of them (0 is the
// first; an index past the last gives an empty page).
inline size_t PageCount(const PageRecord& record) {
    return 1 + record.laterPages.size();
}
inline const std::vector<PageOperation>& PageOperations(const PageRecord& record, size_t index) {
    static const std::vector<PageOperation> kEmptyPage;
    if (index == 0) return record.operations;
    return index <= record.laterPages.size() ? record.laterPages[index - 1] : kEmptyPage;
}
