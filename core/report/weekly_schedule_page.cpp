// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/weekly_schedule_page.h"

#include "core/dates/dates.h"
#include "core/plan/number_text.h"
#include "core/report/page_layer.h"
#include "core/report/proposal_drawing.h"
#include "core/report/proposal_fit.h"
#include "core/report/weekly_schedule.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// kCentre is halfway between the left and right edges: (0.5 + 8.0) / 2 = 4.25, so centred titles
// sit over the middle of the table.
constexpr float kCentre = 4.25f, kLeftEdge = 0.5f, kRightEdge = 8.0f;
constexpr float kTitleY = 1.0f, kNoteY = 1.17f;
constexpr float kTableTop = 1.27f;
// 2 heading rows, 12 month rows, up to 53 weeks and the year's row end above the footer.
constexpr float kRowHeight = 0.136f;
constexpr float kTextDrop = 0.1f; // a row's baseline below its top
constexpr float kTitlePoints = 11, kNotePoints = 8, kTextPoints = 7.5f;
constexpr PageColour kMonthShade = 0xEEEEEE;
constexpr PageColour kRuleGrey = 0xB0B0B0;

// The table's columns: the week (or month), its holidays, three spot counts, three amounts.
constexpr float kWeekLeft = 0.5f, kHolidaysLeft = 1.75f, kSpotsLeft = 3.7f, kMoneyLeft = 5.5f;
// The widths close the table up exactly: three spot columns span 3 × 0.6 = 1.8, ending at 3.7 +
// 1.8 = 5.5 where the money starts, and three money columns span 2.5, ending at the right edge
// 8.0.
constexpr float kSpotWidth = 0.6f, kMoneyWidth = 0.8333333f;
constexpr float kInset = 0.05f;

// The right edge of a spot column, less the inset, as an anchor for its text: column 0 gives 3.7 +
// 0.6 − 0.05 = 4.25 and column 2 gives 5.45.
float SpotRight(int column) {
    return kSpotsLeft + kSpotWidth * static_cast<float>(column + 1) - kInset;
}
float MoneyRight(int column) {
    return kMoneyLeft + kMoneyWidth * static_cast<float>(column + 1) - kInset;
}

using Row = ScheduleTableRow;

std::string CentsText(const ProposalFigures& f, Money value) {
    return FormatMoney(value, "#,0.00", f.currency); // "$0.00", where "#,.00" shows "$.00"
}

std::string CountText(std::int64_t count) {
    return FormatNumber(count, "#,0");
}

std::string HolidayNames(const std::vector<HolidayDate>& holidays) {
    std::string names;
    for (const HolidayDate& holiday : holidays) {
        if (!names.empty()) names += ", ";
        names += holiday.name;
    }
    return names;
}

// Works for a week, a month and the whole schedule alike, since each has the base, events and spot
// fields and the two total methods.
template <typename Item> Row FiguresRow(const ProposalFigures& f, const Item& item) {
    Row row;
    // At rate 0 the three spot cells stay empty strings, not zeros; the money is always filled.
    if (f.rate > 0)
        row.spots = {CountText(item.baseSpots), CountText(item.eventsSpots), CountText(item.TotalSpots())};
    row.money = {CentsText(f, item.base), CentsText(f, item.events), CentsText(f, item.TotalMoney())};
    return row;
}

std::string WeeksText(size_t weeks) {
    return IntegerText(static_cast<std::int64_t>(weeks)) + " weeks";
}

// Builds each month's emphasised row before its weeks, so the month reads as a heading; yearWeeks
// counts every week for the closing TOTAL row.
std::vector<Row> TableRows(const ProposalFigures& f, const WeeklySchedule& schedule) {
    std::vector<Row> rows;
    size_t yearWeeks = 0;
    for (const ScheduleMonth& month : schedule.months) {
        Row heading = FiguresRow(f, month);
        heading.week = month.label;
        heading.holidays =
            DaySpanText(month.days.first, month.days.last) + ", " + WeeksText(month.weeks.size());
        heading.emphasised = true;
        rows.push_back(heading);
        for (const ScheduleWeek& week : month.weeks) {
            Row row = FiguresRow(f, week);
            row.week = DaySpanText(week.monday, week.Sunday());
            row.holidays = HolidayNames(week.holidays);
            rows.push_back(row);
        }
        yearWeeks += month.weeks.size();
    }
    Row year = FiguresRow(f, schedule);
    year.week = "TOTAL";
    year.holidays = DaySpanText(schedule.months.front().days.first, schedule.months.back().days.last) + ", " +
                    WeeksText(yearWeeks);
    year.emphasised = true;
    rows.push_back(year);
    return rows;
}

// One size for each kind of text, the one its widest needs in its column.
struct TextSizes {
    float week, holidays, spots, money;
};

// Each column's space is the gap between its rules less an inset on both sides, e.g. the week
// column 1.75 − 0.5 − 0.1 = 1.15, and every text of a column is measured together, so all rows of
// that column print at one size.
TextSizes SizeTexts(const std::vector<Row>& rows) {
    std::vector<TextInSpace> week, holidays, spots, money;
    for (const Row& row : rows) {
        week.push_back({row.week, kHolidaysLeft - kWeekLeft - 2 * kInset});
        holidays.push_back({row.holidays, kSpotsLeft - kHolidaysLeft - 2 * kInset});
        for (const std::string& text : row.spots)
            spots.push_back({text, kSpotWidth - 2 * kInset});
        for (const std::string& text : row.money)
            money.push_back({text, kMoneyWidth - 2 * kInset});
    }
    // Bold is the wider face, so every row is measured bold.
    const PageFont font = PageFontOf(kTextPoints);
    return {FitNumbersSize(week, font), FitNumbersSize(holidays, font), FitNumbersSize(spots, font),
            FitNumbersSize(money, font)};
}

// Fills the two heading rows: SPOTS and MONEY over the middle of their three columns (1.5 widths
// in, e.g. 3.7 + 0.9 = 4.6), then the captions of each column, with a heavy rule under both rows.
void DrawHeadings(std::int16_t doc, float top) {
    const float groupY = top + kTextDrop, y = top + kRowHeight + kTextDrop;
    SelectFont(doc, kTextPoints);
    dpText(doc, kSpotsLeft + 1.5f * kSpotWidth, groupY, 1, "SPOTS");
    dpText(doc, kMoneyLeft + 1.5f * kMoneyWidth, groupY, 1, "MONEY");
    dpText(doc, kWeekLeft + kInset, y, 0, "WEEK OF");
    dpText(doc, kHolidaysLeft + kInset, y, 0, "HOLIDAYS");
    const std::array<const char*, 3> captions = {"BASE", "EVENTS", "TOTAL"};
    for (int column = 0; column < 3; ++column) {
        // Each caption is placed at the same right-edge anchor as the figures under it.
        dpText(doc, SpotRight(column), y, 2, captions[static_cast<size_t>(column)]);
        dpText(doc, MoneyRight(column), y, 2, captions[static_cast<size_t>(column)]);
    }
    const float rule = top + 2 * kRowHeight;
    dpLine(doc, kLeftEdge, rule, kRightEdge, rule, 1, kPageBlack);
}

void DrawRow(std::int16_t doc, const Row& row, const TextSizes& sizes, float top) {
    // Month and year rows get a shaded band in place of the thin grey rule the week rows have
    // under them.
    const int style = row.emphasised ? kEmphasised : kPlain;
    if (row.emphasised)
        dpRect(doc, kLeftEdge, top, kRightEdge, top + kRowHeight, -1, kMonthShade, kMonthShade);
    else
        dpLine(doc, kLeftEdge, top + kRowHeight, kRightEdge, top + kRowHeight, 0, kRuleGrey);
    const float y = top + kTextDrop;
    // The font is selected again before each column because each kind of text has its own fitted
    // size; the style is the same for the whole row.
    SelectFont(doc, sizes.week, style);
    dpText(doc, kWeekLeft + kInset, y, 0, row.week);
    SelectFont(doc, sizes.holidays, style);
    dpText(doc, kHolidaysLeft + kInset, y, 0, row.holidays);
    SelectFont(doc, sizes.spots, style);
    for (int column = 0; column < 3; ++column)
        dpText(doc, SpotRight(column), y, 2, row.spots[static_cast<size_t>(column)]);
    SelectFont(doc, sizes.money, style);
    for (int column = 0; column < 3; ++column)
        dpText(doc, MoneyRight(column), y, 2, row.money[static_cast<size_t>(column)]);
}

// The frame and the rules that part the week, the holidays, the spots and the money.
void DrawFrame(std::int16_t doc, float top, float bottom) {
    // Only the outer edges are drawn heavy; the three inner rules part the week, holidays, spots
    // and money columns.
    for (float x : {kLeftEdge, kHolidaysLeft, kSpotsLeft, kMoneyLeft, kRightEdge})
        dpLine(doc, x, top, x, bottom, x == kLeftEdge || x == kRightEdge ? 1.0f : 0.0f, kPageBlack);
    dpLine(doc, kLeftEdge, top, kRightEdge, top, 1, kPageBlack);
    dpLine(doc, kLeftEdge, bottom, kRightEdge, bottom, 1, kPageBlack);
}

} // namespace

// The year from the conversion is dropped: only the month abbreviation and the day are shown.
std::string ShortDayText(int32_t day) {
    int32_t month = 0, dayOfMonth = 0, year = 0;
    DateFromJulian(day, month, dayOfMonth, year);
    return std::string(MonthAbbreviation(month)) + " " + IntegerText(dayOfMonth);
}

std::string DaySpanText(int32_t first, int32_t last) {
    return ShortDayText(first) + " \x96 " + ShortDayText(last);
}

// Exposes the rows the page draws, so another view can show the same table.
std::vector<ScheduleTableRow> ScheduleTableRows(const ProposalFigures& figures,
                                                const WeeklySchedule& schedule) {
    return TableRows(figures, schedule);
}

void DrawWeeklySchedulePage(std::int16_t doc, const ProposalFigures& f, int32_t startYear,
                            const StationOnPage& station, bool baseEvenPerWeek) {
    // The schedule is built from the same figures and start year the caller passes, so its months
    // match the chart columns of the first page.
    dpNewPage(doc);
    const WeeklySchedule schedule = BuildWeeklySchedule(f, startYear, baseEvenPerWeek);
    DrawTitleLines(doc, f, HeadlineClearFrom(station));
    SelectFont(doc, kTitlePoints);
    dpText(doc, kCentre, kTitleY, 1, "Weekly Schedule");
    // The note changes with baseEvenPerWeek, because then a month's Base differs from the first
    // page's column.
    SelectFont(doc, kNotePoints, kPlain);
    dpText(doc, kCentre, kNoteY, 1,
           baseEvenPerWeek ? "Broadcast weeks, Monday to Sunday. Base spread evenly over the weeks."
                           : "Broadcast weeks, Monday to Sunday. Each month's money and spots as on the "
                             "first page.");

    const std::vector<Row> rows = TableRows(f, schedule);
    const TextSizes sizes = SizeTexts(rows);
    DrawHeadings(doc, kTableTop);
    // The first body row starts below the two heading rows.
    float top = kTableTop + 2 * kRowHeight;
    for (const Row& row : rows) {
        DrawRow(doc, row, sizes, top);
        top += kRowHeight;
    }
    // The frame's bottom is only known after the rows, so it is drawn last, from the table's top
    // down to where the last row ended.
    DrawFrame(doc, kTableTop, top);
    DrawStation(doc, station);
}
