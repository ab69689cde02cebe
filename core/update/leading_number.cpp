// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/leading_number.h"

#include "core/plan/decimal_number.h"
#include "core/plan/number_text.h"

#include <limits>

std::int64_t LeadingWholeNumber(std::string_view text) {
    const DecimalNumber number = ReadLeadingNumber(text);
    // Scale 0 asks ToScaledInteger for a whole number.
    if (const auto whole = ToScaledInteger(number, 0)) return *whole;
    // When no whole number comes back, the result saturates by sign, to the int64 maximum or
    // minimum.
    return number.negative ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
}
