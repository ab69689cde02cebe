// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/version_compare.h"

#include "core/plan/number_text.h"

#include <string>

std::int64_t VersionNumber(std::string_view version) {
    // Dots go first so the leading-number rule never sees a decimal point: "3.1" reads 31, not 3.
    std::string withoutDots;
    for (char c : version)
        if (c != '.') withoutDots += c;
    return LeadingWholeNumber(withoutDots);
}

bool IsNewerVersion(std::string_view current, std::string_view latest) {
    // Strictly greater only: "3.1" against "31" gives 31 both times and is not newer.
    return VersionNumber(current) < VersionNumber(latest);
}
