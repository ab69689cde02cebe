// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/proposal_csv.h"

#include "core/dates/dates.h"
#include "core/plan/number_text.h"
#include "core/report/proposal_rows.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kHeader = "Month,Base,Events,Total,Base ads,Events ads,Percent";
constexpr const char* kWeeklyHeader =
    "Broadcast month,Week of,Week end,Base spots,Events spots,Total spots,Base,Events,Total,Holidays";

// 123450 hundredths as "1234.50".
std::string PlainAmount(Money value) {
    // Negating in unsigned arithmetic yields the magnitude even for the most negative value, where
    // signed negation would overflow. For -5 hundredths: magnitude 5, 5 / 100 = 0, 5 % 100 = 5,
    // giving "-0.05".
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // The longest result is a sign, 20 digits, a dot and two decimals, which fits with its
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", value < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

// An absent count, as without a rate, leaves the field empty instead of writing 0.
std::string CountField(const std::optional<std::int64_t>& count) {
    return count ? std::to_string(*count) : std::string();
}

std::string Row(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        // The elements of an initializer_list share one array, so comparing addresses finds the
        // first field; every later field is preceded by a comma.
        if (&field != fields.begin()) row += ',';
        row += CsvField(field);
    }
    return row + kLineEnd;
}

} // namespace

std::string CsvField(const std::string& text) {
    // A field without a comma, quote, CR or LF is written as it is. Otherwise each quote is
    // doubled and the whole is wrapped: say "hi" becomes "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ProposalCsv(const PlanModel& plan) {
    return ProposalCsv(DeriveFigures(plan));
}

std::string ProposalCsv(const ProposalFigures& f) {
    const std::vector<MonthlyRow> months = MonthlyRows(f);
    std::string csv = std::string(kByteOrderMark) + kHeader + kLineEnd;
    for (const MonthlyRow& row : months)
        csv += Row({row.label, PlainAmount(row.base), PlainAmount(row.events),
                    PlainAmount(row.base + row.events), CountField(row.baseAds), CountField(row.eventsAds),
                    FormatNumber(row.percent, "0.0")});
    // Each summary row puts its amount in the Total column, the fourth, and leaves the other
    // columns after the caption empty.
    for (const SummaryRow& row : SummaryRows(f, months))
        csv += Row({row.caption, "", "", PlainAmount(row.amount), "", "", ""});
    return csv;
}

std::string WeeklyScheduleCsv(const ProposalFigures& figures, int32_t startYear, bool baseEvenPerWeek) {
    std::string csv = std::string(kByteOrderMark) + kWeeklyHeader + kLineEnd;
    for (const WeeklyRow& row :
         WeeklyRows(figures, BuildWeeklySchedule(figures, startYear, baseEvenPerWeek))) {
        std::optional<std::int64_t> totalSpots;
        // The total is given only when both counts are present; otherwise its field stays empty
        // like theirs.
        if (row.baseSpots && row.eventsSpots) totalSpots = *row.baseSpots + *row.eventsSpots;
        csv += Row({row.month, JulianToText(row.monday, 5), JulianToText(row.sunday, 5),
                    CountField(row.baseSpots), CountField(row.eventsSpots), CountField(totalSpots),
                    PlainAmount(row.base), PlainAmount(row.events), PlainAmount(row.base + row.events),
                    row.holidays});
    }
    return csv;
}
