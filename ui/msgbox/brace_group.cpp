// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/brace_group.h"

#include "core/text/dialog_text.h"

#include "core/plan/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {} // namespace

// Every separator ends a piece, so empty pieces are kept: "a,,b" gives "a", "", "b", and an empty
// text gives one empty piece. Escapes are not looked at here.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// With the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundedMarkupNumber(float value) {
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // The negated test also sends NaN to 0, because every comparison with NaN is false.
    if (!(std::fabs(value) < kLimit)) return 0; // out of any sensible range: as if unreadable
    return static_cast<int>(std::nearbyint(value));
}

size_t FindUnescaped(std::string_view text, char c, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        // A backslash and the escapable character after it are skipped together. In the three
        // characters backslash, backslash, "{", the first two form one escape, so the "{" at
        // position 2 is found. A backslash at the very end is ordinary.
        if (text[i] == '\\' && i + 1 < text.size() && IsMarkupEscapable(text[i + 1])) {
            ++i;
            continue;
        }
        if (text[i] == c) return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = FindUnescaped(text, separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && IsMarkupEscapable(text[i + 1])) ++i;
        out += text[i];
    }
    return out;
}

std::vector<std::string> ShownLines(std::string_view text) {
    // Splitting comes before unescaping. Unescaping first would turn "\|" into a "|" that then
    // breaks the line.
    std::vector<std::string> lines = SplitUnescaped(text, '|');
    for (std::string& line : lines)
        line = Unescaped(line);
    return lines;
}

MarkedText SplitMarkup(std::string_view text) {
    MarkedText marked;
    const size_t brace = FindUnescaped(text, '{');
    marked.shown = TrimText(text.substr(0, brace));
    if (brace == std::string_view::npos) return marked;
    // After the brace, items split on plain commas. Trimming leaves the closing "}" on the last
    // item, where the number stops before it.
    for (const std::string& piece : SplitAt(text.substr(brace + 1), ',')) {
        const std::string item = TrimText(piece);
        // Skipping empty items, as in "{,f7}", makes item[0] always exist.
        if (item.empty()) continue;
        const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        marked.items.push_back({key, LeadingNumberFloat(std::string_view(item).substr(1))});
    }
    return marked;
}
