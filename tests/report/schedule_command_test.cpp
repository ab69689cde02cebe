// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly schedule from the built program, as a user gets it: the proposal's second page by
// --pdf (read back with pdftotext) against the first page's months in three currencies, the
// workbook of --xlsx read back with openpyxl and the rows of --csv --weekly against the same PDF,
// and the export modes' usage errors.
#include "tests/report/pdf_text.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Categories.dat: "Test Shop" is 8.0 % a month but May and December at 10.0.
constexpr const char* kProfiles =
    "\"None\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "\"Test Shop\"\r\n8\r\n8\r\n8\r\n8\r\n10\r\n8\r\n8\r\n8\r\n8\r\n8\r\n8\r\n10\r\n";

// A plan's [Info]: Test Shop from November 2018 (broadcast November starts on 29 October),
// Opportunity 10, Base 65, Events 25, with the budget, rate and schedule option given.
std::string PlanInfo(const std::string& budget, const std::string& rate, const std::string& weeklyLine) {
    std::string text = "[Info]\r\nClient=Bloom & Petal\r\nStation=WQMK\r\nSalesrep=Pat Ortega\r\n"
                       "PresentDate=2458428\r\nStartMonth=November\r\nYear=2458428\r\nBudget=" +
                       budget + "\r\nRate=" + rate +
                       "\r\nProfile=Test Shop\r\nOpportunity=10\r\nMaxValue=90\r\nCurrValue=65\r\n";
    return weeklyLine.empty() ? text : text + weeklyLine + "\r\n";
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

// An amount as a page shows it, in its smallest shown unit: "$1,321" 1321, "€1.321,05" 132105.
long long Digits(const std::string& amount) {
    long long value = 0;
    for (char c : amount)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

bool IsMonthLabel(const std::vector<std::string>& w, size_t i) {
    return i + 1 < w.size() && w[i].size() == 3 && w[i + 1].size() == 3 && w[i + 1][0] == '\'';
}

// The first page's month totals in whole units by label ("FEB '19"): the table's last column.
std::map<std::string, long long> PageOneTotals(const std::string& page) {
    std::map<std::string, long long> totals;
    for (const std::string& line : Split(page, '\n')) {
        const std::vector<std::string> w = Words(line);
        for (size_t i = 0; i + 4 < w.size(); ++i)
            if (IsMonthLabel(w, i)) totals[w[i] + " " + w[i + 1]] = Digits(w[i + 4]);
    }
    return totals;
}

// The schedule page's month rows: each month's total in hundredths, and its weeks' totals added.
struct ScheduleMonths {
    std::map<std::string, long long> monthCents, weeksCents;
    size_t weeks = 0;
};
ScheduleMonths ReadSchedulePage(const std::string& page) {
    ScheduleMonths read;
    std::string month;
    for (const std::string& line : Split(page, '\n')) {
        const std::vector<std::string> w = Words(line);
        if (w.size() < 4) continue;
        if (IsMonthLabel(w, 0)) {
            month = w[0] + " " + w[1];
            read.monthCents[month] = Digits(w.back());
        } else if (!month.empty() && w[2] == "\xE2\x80\x93") { // "Oct 29 – Nov 4": a week
            read.weeksCents[month] += Digits(w.back());
            ++read.weeks;
        }
    }
    return read;
}

class ScheduleCommand : public ::testing::Test {
  protected:
    TempFolder data; // QUILLMARK_HOME
    TempFolder work;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        data.write("Categories.dat", kProfiles);
    }

    QString path(const std::string& name) const { return QString::fromStdString(work.file(name)); }

    ProgramRun quillmark(const QStringList& arguments) const { return RunQuillmark(arguments, data.path()); }

    // The plan's proposal by --pdf --plan, page by page as pdftotext lays them out.
    std::vector<std::string> printedPages(const std::string& plan) {
        work.write("plan.ini", plan);
        const ProgramRun run =
            quillmark({QStringLiteral("--pdf"), path("out.pdf"), QStringLiteral("--plan"), path("plan.ini")});
        EXPECT_EQ(run.exitCode, 0) << run.standardError;
        EXPECT_EQ(run.standardError, "");
        std::vector<std::string> pages;
        const std::string text = PdfText(path("out.pdf"));
        for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
            pages.push_back(text.substr(start, end - start));
        return pages;
    }
};

struct Currency {
    const char* name;
    const char* option;
    const char* budget;
    const char* rate;
};

class ScheduleCurrency : public ScheduleCommand, public ::testing::WithParamInterface<Currency> {};

TEST_P(ScheduleCurrency, TheSecondPageCarriesPageOnesMonthsWeekByWeek) {
    data.write("QMK.ini", std::string("[Options]\r\nCurrency=") + GetParam().option + "\r\n");
    const std::vector<std::string> pages =
        printedPages(PlanInfo(GetParam().budget, GetParam().rate, "WeeklySchedule=1"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Weekly Schedule"), std::string::npos) << pages[1];
    const std::map<std::string, long long> pageOne = PageOneTotals(pages[0]);
    ASSERT_EQ(pageOne.size(), 12u) << pages[0];
    const ScheduleMonths schedule = ReadSchedulePage(pages[1]);
    ASSERT_EQ(schedule.monthCents.size(), 12u) << pages[1];
    for (const auto& [month, cents] : schedule.monthCents) {
        ASSERT_TRUE(pageOne.contains(month)) << month;
        // Page one shows whole units rounded from the same hundredths.
        EXPECT_LE(std::llabs(pageOne.at(month) * 100 - cents), 50) << month;
        EXPECT_EQ(schedule.weeksCents.at(month), cents) << month;
    }
    EXPECT_EQ(schedule.weeks, 52u); // November 2018 to October 2019

    // Without the option (or without the key, as a plan stored before it) the proposal is the
    // one page, and it is that same first page.
    for (const char* line : {"WeeklySchedule=0", ""}) {
        const std::vector<std::string> onePage =
            printedPages(PlanInfo(GetParam().budget, GetParam().rate, line));
        ASSERT_EQ(onePage.size(), 1u) << line;
        EXPECT_EQ(onePage[0], pages[0]) << line;
    }
}

std::string CurrencyName(const ::testing::TestParamInfo<Currency>& currency) {
    return currency.param.name;
}

INSTANTIATE_TEST_SUITE_P(Currencies, ScheduleCurrency,
                         ::testing::Values(Currency{"Dollar", "0", "12000", "50"},
                                           Currency{"Euro", "1", "98765.43", "120"},
                                           Currency{"Pound", "2", "1234567.89", ""}),
                         CurrencyName);

// Debian's interpreter, which Debian's python3-openpyxl installs into, before any other.
QString Python() {
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFileInfo(system).isExecutable() ? system
                                            : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

struct Cell {
    std::string kind, value;
};

TEST_F(ScheduleCommand, TheWorkbookAndTheWeeklyCsvHoldTheFiguresOfThePdf) {
    data.write("QMK.ini", "[Options]\r\nCurrency=1\r\n");
    const std::string plan = PlanInfo("98765.43", "120", "WeeklySchedule=1");
    const std::vector<std::string> pages = printedPages(plan);
    ASSERT_EQ(pages.size(), 2u);
    const std::map<std::string, long long> pageOne = PageOneTotals(pages[0]);
    const ScheduleMonths schedule = ReadSchedulePage(pages[1]);

    const ProgramRun xlsx =
        quillmark({QStringLiteral("--xlsx"), path("plan.xlsx"), QStringLiteral("--plan"), path("plan.ini")});
    ASSERT_EQ(xlsx.exitCode, 0) << xlsx.standardError;
    EXPECT_EQ(xlsx.standardError, "");
    const ProgramRun csv = quillmark({QStringLiteral("--csv"), path("weeks.csv"), QStringLiteral("--weekly"),
                                      QStringLiteral("--plan"), path("plan.ini")});
    ASSERT_EQ(csv.exitCode, 0) << csv.standardError;

    // The weekly CSV: one row a week, each month's weeks adding up to the schedule page's month.
    std::map<std::string, long long> csvCents;
    const std::vector<std::string> lines = Split(work.read("weeks.csv"), '\n');
    ASSERT_EQ(lines.size(), 53u); // the heading and 52 weeks
    EXPECT_EQ(lines[0].rfind("\xEF\xBB\xBF"
                             "Broadcast month,Week of,Week end,",
                             0),
              0u)
        << lines[0];
    for (size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> fields = Split(lines[k], ',');
        ASSERT_GE(fields.size(), 9u) << lines[k];
        csvCents[fields[0]] += Digits(fields[8]);
    }
    EXPECT_EQ(csvCents, schedule.monthCents);

    QProcess python;
    python.start(Python(), {qEnvironmentVariable("QUILLMARK_SOURCE_DIR") +
                                QStringLiteral("/tests/report/read_workbook.py"),
                            path("plan.xlsx")});
    ASSERT_TRUE(python.waitForFinished(60000));
    if (python.exitCode() == 77) GTEST_SKIP() << "Python's openpyxl (python3-openpyxl) is not installed";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::map<std::pair<std::string, std::pair<int, int>>, Cell> cells;
    std::string sheets;
    for (const std::string& line : Split(python.readAllStandardOutput().toStdString(), '\n')) {
        const std::vector<std::string> f = Split(line, '\t');
        if (f.size() >= 2 && f[0] == "sheets") sheets = line;
        if (f.size() < 5) continue;
        cells[{f[0], {std::stoi(f[1]), std::stoi(f[2])}}] = {f[3], f[4]};
    }
    EXPECT_EQ(sheets, "sheets\tMonthly\tWeekly");
    auto cell = [&cells](const char* sheet, int row, int column) {
        const auto found = cells.find({sheet, {row, column}});
        return found == cells.end() ? Cell{} : found->second;
    };
    auto cents = [](const Cell& c) { return std::llround(std::stod(c.value) * 100); };
    EXPECT_EQ(cell("Weekly", 1, 2).value, "Bloom & Petal");
    EXPECT_EQ(cell("Weekly", 1, 6).value, "EUR");

    // "Monthly": each month's total a number equal to page one's.
    for (int row = 4; row < 16; ++row) {
        const Cell label = cell("Monthly", row, 1), total = cell("Monthly", row, 4);
        ASSERT_EQ(total.kind, "number") << row;
        ASSERT_TRUE(pageOne.contains(label.value)) << label.value;
        EXPECT_LE(std::llabs(pageOne.at(label.value) * 100 - cents(total)), 50) << label.value;
    }
    // "Weekly": 52 rows of dates and numbers whose months add up to the schedule page's.
    std::map<std::string, long long> weeklyCents;
    for (int row = 4; row < 4 + 52; ++row) {
        EXPECT_EQ(cell("Weekly", row, 2).kind, "date") << row;
        EXPECT_EQ(cell("Weekly", row, 3).kind, "date") << row;
        for (int column = 4; column <= 9; ++column)
            EXPECT_EQ(cell("Weekly", row, column).kind, "number") << row << ", " << column;
        weeklyCents[cell("Weekly", row, 1).value] += cents(cell("Weekly", row, 9));
    }
    EXPECT_EQ(cell("Weekly", 4, 2).value,
              "2018-10-29"); // broadcast November 2018 starts on a Monday in October
    EXPECT_EQ(cell("Weekly", 4 + 52, 1).kind, "");
    EXPECT_EQ(weeklyCents, schedule.monthCents);
}

TEST_F(ScheduleCommand, AMistakenExportCommandLineIsAUsageError) {
    const std::pair<QStringList, std::string> cases[] = {
        {{QStringLiteral("--xlsx")}, "quillmark: --xlsx needs a file name (see --help)\n"},
        {{QStringLiteral("--xlsx"), path("a.xlsx"), QStringLiteral("--xlsx"), path("b.xlsx")},
         "quillmark: --xlsx is given twice (see --help)\n"},
        {{QStringLiteral("--xlsx"), path("a.xlsx"), QStringLiteral("--csv"), path("a.csv")},
         "quillmark: --csv and --xlsx cannot be given together (see --help)\n"},
        {{QStringLiteral("--xlsx"), path("a.xlsx"), QStringLiteral("--pdf"), path("a.pdf")},
         "quillmark: --xlsx and --pdf cannot be given together (see --help)\n"},
        {{QStringLiteral("--xlsx"), path("a.xlsx"), QStringLiteral("--weekly")},
         "quillmark: --weekly goes with --csv (see --help)\n"},
        {{QStringLiteral("--csv"), path("a.csv"), QStringLiteral("--weekly"), QStringLiteral("--weekly")},
         "quillmark: --weekly is given twice (see --help)\n"},
        {{QStringLiteral("--csv"), path("a.csv"), QStringLiteral("--weekly=1")},
         "quillmark: unknown argument --weekly=1 (see --help)\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = quillmark(arguments);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_EQ(run.standardError, message);
    }
    EXPECT_FALSE(QFileInfo::exists(path("a.xlsx")));
    EXPECT_FALSE(QFileInfo::exists(path("a.csv")));
}

TEST_F(ScheduleCommand, AnExportIsRefusedForThePlansPrintRefuses) {
    work.write("plan.ini", PlanInfo("", "50", "WeeklySchedule=1")); // no budget
    work.write("old.xlsx", "kept");
    const ProgramRun run =
        quillmark({QStringLiteral("--xlsx"), path("old.xlsx"), QStringLiteral("--plan"), path("plan.ini")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.standardError.find("the budget is empty"), std::string::npos) << run.standardError;
    EXPECT_EQ(work.read("old.xlsx"), "kept");
}

} // namespace
