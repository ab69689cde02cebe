// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dates/today.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
std::optional<CivilDate>& TestOverride() {
    // A function-local static is created on first use, so the override exists before any call to
    // Today or SetTodayForTesting.
    static std::optional<CivilDate> date;
    return date;
}
} // namespace

std::optional<CivilDate> ParseIsoDate(const char* text) {
    if (!text) return std::nullopt;
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // A character after the day makes sscanf return 4, so text such as "2020-01-01x" is refused;
    // the widths limit the year to 4 digits and the month and day to 2.
    if (std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // ok() refuses month 13, a 31st in a 30-day month and 29 February in a common year.
    if (!ymd.ok()) return std::nullopt;
    return CivilDate{y, m, d};
}

CivilDate Today() {
    // The test override wins, then QUILLMARK_TODAY, then the local clock.
    if (TestOverride()) return *TestOverride();
    if (auto fromEnv = ParseIsoDate(std::getenv("QUILLMARK_TODAY"))) return *fromEnv;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodayForTesting(std::optional<CivilDate> date) {
    TestOverride() = date;
}
