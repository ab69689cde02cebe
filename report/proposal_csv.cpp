// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/proposal_csv.h"

#include "plan/number_text.h"
#include "report/proposal_drawing.h"

#include <array>
#include <cstdio>

namespace {

// Every row ends with this pair, the last one too, so the file always ends with a line end.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kHeader = "Month,Base,Events,Total,Base ads,Events ads,Percent";

// 123450 hundredths as "1234.50".
std::string PlainAmount(Money value) {
    // The magnitude is taken in unsigned arithmetic so that negating stays defined even for the
    // lowest value. For example, -5 hundredths gives a magnitude of 5, then 5 / 100 = 0 and 5 %
    // 100 = "05", which prints as "-0.05".
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", value < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

// Always seven columns, so six commas even when fields are empty, as in the summary rows. Each
// field is quoted only where CsvField needs it.
std::string Row(const std::array<std::string, 7>& fields) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += CsvField(fields[i]);
    }
    return row + kLineEnd;
}

} // namespace

// Text with no comma, quote, CR or LF is returned unchanged. Otherwise it is wrapped in quotes
// with each quote doubled: a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ProposalCsv(const PlanModel& plan) {
    const ProposalFigures f = DeriveFigures(plan);
    // The chart's own columns: drawing on a handle that is not open records nothing, so the
    // labels and amounts come from the code that prints them, not from a second calculation.
    const ProposalColumns columns = DrawColumns(0, f);

    std::string csv = std::string(kByteOrderMark) + kHeader + kLineEnd;
    Money baseTotal = 0, eventsTotal = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
        const ProposalColumn& column = columns[k];
        // The percents are indexed from the start month and wrap after twelve: with startMonth 10,
        // column 3 reads percent[(9 + 3) % 12] = percent[0].
        const float percent = f.percent[(static_cast<size_t>(f.startMonth - 1) + k) % 12];
        std::string baseAds, eventsAds;
        // An ad count stays blank when there is no rate or that part of the column holds no money.
        // The events count is also blank when EventsAds gives nothing.
        if (f.rate > 0 && column.base > 0) baseAds = std::to_string(f.baseAds);
        if (f.rate > 0 && column.events > 0)
            if (const auto ads = EventsAds(column.events, f.rate)) eventsAds = std::to_string(*ads);
        csv +=
            Row({column.label, PlainAmount(column.base), PlainAmount(column.events),
                 PlainAmount(column.base + column.events), baseAds, eventsAds, FormatNumber(percent, "0.0")});
        // The totals are summed from the same columns as the month rows, so the summary always
        // agrees with them.
        baseTotal += column.base;
        eventsTotal += column.events;
    }
    // The summary amounts sit in the Total column. The opportunity amount appears only here and in
    // the grand total, never in a month row.
    const std::array<std::pair<const char*, Money>, 4> summary = {{
        {"Base budget", baseTotal},
        {"Events budget", eventsTotal},
        {"Opportunity budget", f.opportunityAmount},
        {"Grand total", baseTotal + eventsTotal + f.opportunityAmount},
    }};
    for (const auto& [caption, amount] : summary)
        csv += Row({caption, "", "", PlainAmount(amount), "", "", ""});
    return csv;
}
