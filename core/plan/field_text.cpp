// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/field_text.h"

#include "core/plan/number_text.h"

#include <algorithm>
#include <limits>

std::string NormalizePercentText(std::string_view fieldText) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const DecimalNumber entry = ReadLeadingNumber(fieldText);
    // The entry as a whole count of tenths, held within 32 bits.
    const std::optional<std::int64_t> tenths = ToScaledInteger(entry, 1);
    // When ToScaledInteger returns nothing the entry is held at the limit on its sign's side;
    // otherwise it is clamped, so "99999999999" is 999999999990 tenths, held at 2147483647 and
    // shown "214748364.7".
    const std::int64_t held = tenths ? std::clamp(*tenths, kLow, kHigh) : (entry.negative ? kLow : kHigh);
    return FormatNumber(DecimalFromScaled(held, 1), "0.0");
}
