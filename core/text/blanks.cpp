// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/blanks.h"

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string TrimText(std::string_view text) {
    return std::string(TrimEnds(text, " \t"));
}

// Empty or all-blank text gives an empty view. "  ab \t" with " \t" gives first 2 and last 3, so
// substr(2, 2) is "ab".
std::string_view TrimEnds(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
