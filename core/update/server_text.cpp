// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/server_text.h"

namespace {
constexpr std::string_view kEllipsis = "...";

char LookAlike(char c) {
    switch (c) {
    case '{':
        return '(';
    case '}':
        return ')';
    case '|':
        return '/';
    default:
        return c;
    }
}
} // namespace

std::string AsPlainDialogText(std::string_view text, std::size_t limit) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Dropped control characters never count towards the limit.
        if (byte < 0x20 || byte == 0x7F) continue;
        // The text is cut only when a visible character arrives beyond the limit: with limit 10,
        // an 11-character text becomes 7 characters plus "...".
        if (shown.size() == limit) {
            shown.resize(limit > kEllipsis.size() ? limit - kEllipsis.size() : 0);
            // With a limit of 2, nothing is kept and ".." is added.
            shown += kEllipsis.substr(0, limit);
            return shown;
        }
        shown += LookAlike(c);
    }
    return shown;
}
