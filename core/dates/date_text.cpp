// SPDX-License-Identifier: GPL-3.0-or-later
// The date texts the program shows.
#include "core/dates/dates.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// The moment the program was built; only its date is shown.
struct BuildTimeStamp {
    int32_t month, day, year, hour, minute, second;
};
constexpr BuildTimeStamp kBuilt{10, 16, 2018, 15, 58, 15};

// A whole number with at least `width` digits, zero-padded, the minus sign (if any) in front:
// what the number masks "00" and "0000" show.
std::string ZeroPadded(int32_t value, size_t width) {
    // The value is widened to 64 bits before std::abs, so even the lowest int32_t keeps its
    // digits; for example -5 with width 2 gives "-05" and 7 with width 4 gives "0007".
    std::string digits = std::to_string(std::abs(int64_t{value}));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

void Replace(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
}

} // namespace

const char* MonthName(int month) {
    // Clamping holds month 0 or below at January and 13 or above at December before the 1-based
    // month becomes a 0-based index into kMonthNames.
    return kMonthNames[static_cast<size_t>(std::clamp(month, 1, 12) - 1)];
}

std::string_view MonthAbbreviation(int month) {
    // The view points into a static name literal, so it stays valid after the call returns.
    return std::string_view(MonthName(month)).substr(0, 3);
}

std::string JulianToText(int32_t dayNumber, int32_t format) {
    int32_t month = 0, day = 0, year = 0;
    DateFromJulian(dayNumber, month, day, year);
    // All three padded parts are made whatever the format, though only formats 4, 5 and 6 use
    // them.
    const std::string mm = ZeroPadded(month, 2), dd = ZeroPadded(day, 2), yyyy = ZeroPadded(year, 4);
    switch (format) {
    case 1:
        return MonthName(month);
    case 2:
        return std::to_string(month);
    case 3:
        return std::to_string(year);
    case 4:
        // For month 3, day 7 and year 987 this gives "09870307", since the year is padded to four
        // digits.
        return yyyy + mm + dd;
    case 5:
        return yyyy + "-" + mm + "-" + dd;
    case 6:
        return mm + "-" + dd + "-" + yyyy;
    case 7:
        return std::to_string(day);
    default:
        return "";
    }
}

// The text is changed in place, and the returned string is a separate copy of the result.
std::string SwapDateSeparator(std::string& text, int32_t flag) {
    if (flag != 0)
        Replace(text, '-', '/');
    else
        Replace(text, '/', '-');
    return text;
}

std::string BuildDateText() {
    // Each part is zero-padded, so a one-digit month or day still shows as two digits.
    return ZeroPadded(kBuilt.month, 2) + "/" + ZeroPadded(kBuilt.day, 2) + "/" + ZeroPadded(kBuilt.year, 4);
}
