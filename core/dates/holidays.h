// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The holidays and events that carry a retail season, for any year of the Gregorian calendar.
//
// Fixed dates: New Year's Day (1 January), Valentine's Day (14 February), St. Patrick's Day
// (17 March), Independence Day (4 July), Halloween (31 October), Christmas (25 December).
// Movable: Presidents' Day (third Monday of February), Easter (Gregorian computus), Mother's
// Day (second Sunday of May), Memorial Day (last Monday of May), Father's Day (third Sunday of
// June), Back to School (first Monday of August, when the back-to-school sales open), Labor Day
// (first Monday of September), Thanksgiving (fourth Thursday of November), Black Friday (the
// day after Thanksgiving).
#include <cstdint>
#include <string_view>
#include <vector>

struct HolidayDate {
    std::string_view name; // "Mother's Day"
    int32_t day = 0;       // day number
};

// The year's holidays in date order.
std::vector<HolidayDate> HolidaysOf(int32_t year);

// The holidays falling within the days from `first` to `last`, in date order.
std::vector<HolidayDate> HolidaysBetween(int32_t first, int32_t last);

// Easter Sunday of the Gregorian calendar (anonymous Gregorian algorithm).
int32_t EasterSunday(int32_t year);
