// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet workbook read back with openpyxl, as a spreadsheet program reads it: every cell
// of both sheets typed (numbers, dates, texts) and equal to the proposal's figures. Skipped where
// Python's openpyxl is missing.
#include "core/export/xlsx_workbook.h"

#include "core/dates/dates.h"
#include "core/report/proposal_rows.h"
#include "core/report/weekly_schedule.h"
#include "tests/report/proposal_sample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Cell {
    // kind is as the script prints it ("number", "date", and so on), value is the cell's text, and
    // format is its number format.
    std::string kind, value, format;
};
// (sheet, row, column) from 1, as openpyxl counts.
using Cells = std::map<std::tuple<std::string, int, int>, Cell>;

struct ReadBack {
    // Set when the script exits with 77; sheets holds the sheet names joined by tabs.
    bool skipped = false;
    std::string sheets;
    Cells cells;
};

// Debian's interpreter, which Debian's python3-openpyxl installs into, before any other on the path.
QString Python() {
    const QString system = QStringLiteral("/usr/bin/python3");
    // Falls back to python3 on the path; this gives an empty string if there is none at all.
    return QFileInfo(system).isExecutable() ? system
                                            : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

ReadBack ReadWorkbook(const QString& path) {
    ReadBack read;
    // The script is found through QUILLMARK_SOURCE_DIR.
    const QString script =
        qEnvironmentVariable("QUILLMARK_SOURCE_DIR") + QStringLiteral("/tests/report/read_workbook.py");
    QProcess python;
    python.start(Python(), {script, path});
    // A run longer than 60 seconds or a crash leaves the read empty, so every cell reads as
    // missing and the checks fail.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit) return read;
    if (python.exitCode() == 77) {
        read.skipped = true;
        return read;
    }
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (fields.size() > 1 && fields[0] == "sheets") {
            // Keeps everything after the seven characters of "sheets" and its tab.
            read.sheets = line.substr(7);
        } else if (fields.size() == 6) {
            read.cells[{fields[0], std::stoi(fields[1]), std::stoi(fields[2])}] = {fields[3], fields[4],
                                                                                   fields[5]};
        }
    }
    return read;
}

class Workbook : public ::testing::Test {
  protected:
    void SetUp() override {
        if (Python().isEmpty()) GTEST_SKIP() << "python3 is not installed";
        ASSERT_TRUE(folder_.isValid());
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

  private:
    QTemporaryDir folder_;
};

// The cell, or a failure naming it.
const Cell& At(const Cells& cells, const std::string& sheet, int row, int column) {
    // A static cell, so a reference can be returned; its kind "missing" lets callers report the
    // absence.
    static const Cell kMissing{"missing", "", ""};
    const auto found = cells.find({sheet, row, column});
    return found == cells.end() ? kMissing : found->second;
}

void ExpectNumber(const Cells& cells, const std::string& sheet, int row, int column, double value,
                  const std::string& where) {
    const Cell& cell = At(cells, sheet, row, column);
    EXPECT_EQ(cell.kind, "number") << where << " column " << column;
    if (cell.kind == "number") {
        // The tolerance is relative, at least 1e-6: for 100,000,000 it allows 100, which is why
        // ExpectMoney also checks to the hundredth.
        EXPECT_NEAR(std::stod(cell.value), value, 1e-6 * std::max(1.0, std::fabs(value))) << where;
    }
}

void ExpectMoney(const Cells& cells, const std::string& sheet, int row, int column, Money value,
                 const std::string& symbol, const std::string& where) {
    // Money is held in hundredths, so 1234567 is checked as 12345.67.
    ExpectNumber(cells, sheet, row, column, static_cast<double>(value) / 100.0, where);
    const Cell& cell = At(cells, sheet, row, column);
    EXPECT_NE(cell.format.find(symbol), std::string::npos) << where << ": " << cell.format;
    // Read back to the hundredth exactly, even for amounts of ten billion.
    if (cell.kind == "number") {
        // Ten billion units is 1e12 hundredths, well inside the integers a double holds exactly,
        // so rounding back must give the same value.
        EXPECT_EQ(std::llround(std::stod(cell.value) * 100.0), value) << where;
    }
}

void ExpectCount(const Cells& cells, const std::string& sheet, int row, int column,
                 const std::optional<std::int64_t>& count, const std::string& where) {
    // No count means the cell must be absent, not zero.
    if (count)
        ExpectNumber(cells, sheet, row, column, static_cast<double>(*count), where);
    else
        EXPECT_EQ(At(cells, sheet, row, column).kind, "missing") << where << " column " << column;
}

TEST_F(Workbook, BothSheetsReadBackTypedAndEqualToTheFiguresInEveryCurrency) {
    struct Case {
        int currency;
        const char* budget;
        const char* rate;
        const char* symbol; // UTF-8, as the number format holds it
        bool even;
    };
    const Case cases[] = {
        {0, "$12,000", "$50", "$", false},
        {1,
         "\x80"
         "10.000.000.000,00",
         "\x80"
         "3,00",
         "\xE2\x82\xAC", true},
        {2,
         "\xA3"
         "9,876.54",
         "", "\xC2\xA3", false},
    };
    for (const Case& c : cases) {
        PlanFieldTexts inputs = FloristsPlan();
        // Given in code page 1252, and expected back below as UTF-8 with the quote and comma kept.
        inputs.client = "Caf\xE9 \"Ol\xE9\", Inc."; // a quote, a comma and code page 1252 letters
        inputs.currency = c.currency;
        inputs.budget = c.budget;
        inputs.rate = c.rate;
        // Index 11 starts the plan in December 2022.
        inputs.startMonthIndex = 11;
        inputs.yearDay = YearDay(2022);
        const ProposalFigures f = DeriveFigures(PlanFromFields(inputs));
        const QString path = Path("plan.xlsx");
        const FileResult written = WriteProposalWorkbook(f, 2022, c.even, path);
        ASSERT_TRUE(written.ok) << written.reason;
        const ReadBack read = ReadWorkbook(path);
        if (read.skipped) GTEST_SKIP() << "python3-openpyxl is not installed";
        const Cells& cells = read.cells;
        EXPECT_EQ(read.sheets, "Monthly\tWeekly");
        for (const char* sheet : {"Monthly", "Weekly"}) {
            EXPECT_EQ(At(cells, sheet, 1, 2).value, "Caf\xC3\xA9 \"Ol\xC3\xA9\", Inc.");
            EXPECT_EQ(At(cells, sheet, 1, 4).value, "WQMK 101.5");
            EXPECT_EQ(At(cells, sheet, 1, 6).value,
                      (std::array<const char*, 3>{"USD", "EUR", "GBP"}[c.currency]));
        }

        const std::vector<MonthlyRow> months = MonthlyRows(f);
        // The month rows begin at row 4.
        int row = 4;
        for (const MonthlyRow& month : months) {
            const std::string where = std::string(c.budget) + " Monthly " + month.label;
            EXPECT_EQ(At(cells, "Monthly", row, 1).value, month.label) << where;
            ExpectMoney(cells, "Monthly", row, 2, month.base, c.symbol, where);
            ExpectMoney(cells, "Monthly", row, 3, month.events, c.symbol, where);
            ExpectMoney(cells, "Monthly", row, 4, month.base + month.events, c.symbol, where);
            ExpectCount(cells, "Monthly", row, 5, month.baseAds, where);
            ExpectCount(cells, "Monthly", row, 6, month.eventsAds, where);
            ExpectNumber(cells, "Monthly", row, 7, static_cast<double>(month.percent), where);
            ++row;
        }
        // The summary rows follow the month rows directly, with their amount in column 4.
        for (const SummaryRow& summary : SummaryRows(f, months)) {
            EXPECT_EQ(At(cells, "Monthly", row, 1).value, summary.caption);
            ExpectMoney(cells, "Monthly", row, 4, summary.amount, c.symbol, summary.caption);
            ++row;
        }

        const WeeklySchedule schedule = BuildWeeklySchedule(f, 2022, c.even);
        row = 4;
        for (const ScheduleMonth& month : schedule.months)
            for (const ScheduleWeek& week : month.weeks) {
                const std::string where = std::string(c.budget) + " Weekly " + JulianToText(week.monday, 5);
                EXPECT_EQ(At(cells, "Weekly", row, 1).value, month.label) << where;
                EXPECT_EQ(At(cells, "Weekly", row, 2).kind, "date") << where;
                EXPECT_EQ(At(cells, "Weekly", row, 2).value, JulianToText(week.monday, 5)) << where;
                EXPECT_EQ(At(cells, "Weekly", row, 3).kind, "date") << where;
                EXPECT_EQ(At(cells, "Weekly", row, 3).value, JulianToText(week.Sunday(), 5)) << where;
                // Spot columns are only written when there is a rate.
                const bool spots = f.rate > 0;
                ExpectCount(cells, "Weekly", row, 4, spots ? std::optional(week.baseSpots) : std::nullopt,
                            where);
                ExpectCount(cells, "Weekly", row, 5, spots ? std::optional(week.eventsSpots) : std::nullopt,
                            where);
                ExpectCount(cells, "Weekly", row, 6, spots ? std::optional(week.TotalSpots()) : std::nullopt,
                            where);
                ExpectMoney(cells, "Weekly", row, 7, week.base, c.symbol, where);
                ExpectMoney(cells, "Weekly", row, 8, week.events, c.symbol, where);
                ExpectMoney(cells, "Weekly", row, 9, week.TotalMoney(), c.symbol, where);
                ++row;
            }
        // The row after the last week must be empty.
        EXPECT_EQ(At(cells, "Weekly", row, 1).kind, "missing") << "a row after the last week";
        // The first week of broadcast December 2022 starts in November.
        EXPECT_EQ(At(cells, "Weekly", 4, 2).value, "2022-11-28");
    }
}

} // namespace
