// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly schedule's exports without a spreadsheet program: the weekly rows as CSV text, and a
// workbook that cannot be put in its place.
#include "core/export/xlsx_workbook.h"
#include "core/report/proposal_csv.h"
#include "core/report/weekly_schedule.h"
#include "tests/report/proposal_sample.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The target path is turned into a folder holding another folder before the write, so the workbook
// cannot take its place; the write must fail with a reason and leave the inner folder where it
// was.
TEST(ScheduleExports, AWorkbookOverAFolderIsToldAndTheFolderLeftAsItWas) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    const FileResult written =
        WriteProposalWorkbook(DeriveFigures(PlanFromFields(FloristsPlan())), 2019, false, path);
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.reason.empty());
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

TEST(ScheduleExports, TheWeeklyCsvHasOneRowPerWeekWithTheSchedulesFigures) {
    PlanFieldTexts inputs = FloristsPlan();
    inputs.yearDay = YearDay(2026);
    inputs.startMonthIndex = 10; // November 2026: Thanksgiving and Black Friday share a week
    const ProposalFigures f = DeriveFigures(PlanFromFields(inputs));
    const std::string csv = WeeklyScheduleCsv(f, 2026, false);
    std::vector<std::string> lines;
    // Splits on CRLF only: a trailing piece with no "\r\n" is never collected, so the count below
    // holds only if every row, the last one included, ends in CRLF.
    for (size_t start = 0, end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(csv.substr(start, end - start));
    // The schedule is built from the same figures, year and flag, so the row count and the spot
    // numbers are checked against it rather than against fixed values.
    const WeeklySchedule schedule = BuildWeeklySchedule(f, 2026, false);
    size_t weeks = 0;
    for (const ScheduleMonth& month : schedule.months)
        weeks += month.weeks.size();
    // One header row, then one row for each week of each broadcast month.
    ASSERT_EQ(lines.size(), weeks + 1);
    // The header opens with the UTF-8 byte order mark.
    EXPECT_EQ(
        lines[0],
        "\xEF\xBB\xBF"
        "Broadcast month,Week of,Week end,Base spots,Events spots,Total spots,Base,Events,Total,Holidays");
    // The first week of November 2026 runs from 2026-10-26, so it still carries Halloween; its
    // money columns are expected as 100.00 Base, 0.00 Events.
    const ScheduleWeek& first = schedule.months[0].weeks[0];
    EXPECT_EQ(lines[1], "NOV '26,2026-10-26,2026-11-01," + std::to_string(first.baseSpots) + "," +
                            std::to_string(first.eventsSpots) + "," + std::to_string(first.TotalSpots()) +
                            ",100.00,0.00,100.00,Halloween");
    // The week of 2026-11-23 holds both holidays, so its Holidays field contains a comma and must
    // come quoted.
    EXPECT_NE(csv.find(",2026-11-23,2026-11-29,"), std::string::npos);
    EXPECT_NE(csv.find(",\"Thanksgiving, Black Friday\""), std::string::npos)
        << "a field with a comma is quoted";

    // With the rate cleared, the three spot columns are expected empty while the money columns and
    // holidays stay as they were.
    inputs.rate = "";
    const std::string noRate = WeeklyScheduleCsv(DeriveFigures(PlanFromFields(inputs)), 2026, false);
    EXPECT_NE(noRate.find("NOV '26,2026-10-26,2026-11-01,,,,100.00,0.00,100.00,Halloween"), std::string::npos)
        << "no spot counts without a rate";
}

} // namespace
