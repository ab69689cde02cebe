// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/xlsx_workbook.h"

#include "core/dates/dates.h"
#include "core/files/library_on_first_use.h"
#include "core/report/proposal_rows.h"
#include "core/report/weekly_schedule.h"
#include "core/text/cp1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>
#include <string>
#include <vector>

namespace {

// libxlsxwriter is loaded when the first workbook is made, not with the program: it brings zlib,
// minizip and OpenSSL's libcrypto, whose loading and binding a --pdf or a window start would pay
// for nothing. The header gives the functions' types; nothing here calls them by name.
#define QM_XLSX_FUNCTIONS(X)                                                                                 \
    X(workbook_new_opt)                                                                                      \
    X(workbook_close)                                                                                        \
    X(workbook_add_format)                                                                                   \
    X(workbook_add_worksheet)                                                                                \
    X(format_set_num_format)                                                                                 \
    X(format_set_bold)                                                                                       \
    X(worksheet_write_string)                                                                                \
    X(worksheet_write_number)                                                                                \
    X(worksheet_write_datetime)                                                                              \
    X(worksheet_freeze_panes)                                                                                \
    X(worksheet_set_column)                                                                                  \
    X(lxw_strerror)
// Xlsx() returns the pointers loaded on its first call; they are null when its problem is not
// empty, so every Book method and sheet writer relies on ProposalWorkbookBytes checking problem
// before any of them runs.
QM_LIBRARY_ON_FIRST_USE(XlsxLibrary, Xlsx, QM_XLSXWRITER_SONAME, "the spreadsheet library", QM_XLSX_FUNCTIONS)
#undef QM_XLSX_FUNCTIONS

constexpr std::array<const char*, 3> kCurrencyCodes = {"USD", "EUR", "GBP"};
// The amount formats, the symbol quoted so that it shows in every locale; the separators are
// the reader's.
constexpr std::array<const char*, 3> kMoneyFormats = {"\"$\"#,##0.00", "\"\xE2\x82\xAC\"#,##0.00",
                                                      "\"\xC2\xA3\"#,##0.00"};
constexpr const char* kDateFormat = "yyyy-mm-dd";
// Rows count from 0: row 0 holds client, station and currency, row 1 stays empty, row 2 holds the
// headings and data starts at row 3.
constexpr lxw_row_t kHeadingRow = 2, kFirstRow = 3;

// Any code outside the table falls back to index 0: -1 or 3 gives "USD" and the dollar format.
size_t CurrencyIndex(int currency) {
    return currency >= 0 && currency < static_cast<int>(kCurrencyCodes.size()) ? static_cast<size_t>(currency)
                                                                               : 0;
}

double MoneyValue(Money value) {
    // Money counts hundredths here: 12345 is written as the number 123.45.
    return static_cast<double>(value) / 100.0;
}

lxw_datetime DateOf(int32_t day) {
    int32_t month = 0, dayOfMonth = 0, year = 0;
    DateFromJulian(day, month, dayOfMonth, year);
    // The time is midnight, so the cell holds a plain date shown through date_.
    return {year, month, dayOfMonth, 0, 0, 0};
}

// The workbook being written, with its formats; the first failing call's error is kept.
class Book {
  public:
    // The five formats are made once per workbook and shared by every cell of both sheets; the
    // results of these calls are not checked.
    Book(lxw_workbook* workbook, int currency) : workbook_(workbook) {
        bold_ = Xlsx().workbook_add_format(workbook_);
        Xlsx().format_set_bold(bold_);
        money_ = Xlsx().workbook_add_format(workbook_);
        Xlsx().format_set_num_format(money_, kMoneyFormats[CurrencyIndex(currency)]);
        boldMoney_ = Xlsx().workbook_add_format(workbook_);
        Xlsx().format_set_num_format(boldMoney_, kMoneyFormats[CurrencyIndex(currency)]);
        Xlsx().format_set_bold(boldMoney_);
        date_ = Xlsx().workbook_add_format(workbook_);
        Xlsx().format_set_num_format(date_, kDateFormat);
        percent_ = Xlsx().workbook_add_format(workbook_);
        Xlsx().format_set_num_format(percent_, "0.0");
    }

    lxw_worksheet* Sheet(const char* name) { return Xlsx().workbook_add_worksheet(workbook_, name); }

    void Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& cp1252,
              bool bold = false) {
        // The program's text is CP1252 and the library takes UTF-8; utf8 must live until the write
        // call returns.
        const QByteArray utf8 = FromCp1252(cp1252).toUtf8();
        // Without bold the format is nullptr, the sheet's default.
        Keep(Xlsx().worksheet_write_string(sheet, row, col, utf8.constData(), bold ? bold_ : nullptr));
    }
    void Amount(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, Money value, bool bold = false) {
        Keep(Xlsx().worksheet_write_number(sheet, row, col, MoneyValue(value), bold ? boldMoney_ : money_));
    }
    void Count(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::optional<std::int64_t>& count) {
        // An empty count leaves the cell blank rather than writing 0.
        if (count) Keep(Xlsx().worksheet_write_number(sheet, row, col, static_cast<double>(*count), nullptr));
    }
    void Percent(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, float percent) {
        // The value is written as held, not divided by 100: 12.5 shows as 12.5 with one decimal.
        Keep(Xlsx().worksheet_write_number(sheet, row, col, static_cast<double>(percent), percent_));
    }
    void Date(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, int32_t day) {
        lxw_datetime date = DateOf(day);
        Keep(Xlsx().worksheet_write_datetime(sheet, row, col, &date, date_));
    }
    // The plan's client, station and currency on the sheet's first row, the column headings on
    // its third.
    void Header(lxw_worksheet* sheet, const ProposalFigures& f, const std::vector<const char*>& headings) {
        Text(sheet, 0, 0, "Client", true);
        Text(sheet, 0, 1, f.client);
        Text(sheet, 0, 2, "Station", true);
        Text(sheet, 0, 3, f.station);
        Text(sheet, 0, 4, "Currency", true);
        Text(sheet, 0, 5, kCurrencyCodes[CurrencyIndex(f.currency)]);
        for (size_t col = 0; col < headings.size(); ++col)
            Text(sheet, kHeadingRow, static_cast<lxw_col_t>(col), headings[col], true);
        // Freezing at kFirstRow keeps rows 0 to 2, the plan details and headings, on screen while
        // scrolling; this call's result is not kept.
        Xlsx().worksheet_freeze_panes(sheet, kFirstRow, 0);
    }

    lxw_error error() const { return error_; }

  private:
    void Keep(lxw_error error) {
        // Only the first error is kept, so the reason given names the first write that failed, not
        // a later one it caused.
        if (error_ == LXW_NO_ERROR) error_ = error;
    }

    lxw_workbook* workbook_;
    lxw_format *bold_, *money_, *boldMoney_, *date_, *percent_;
    lxw_error error_ = LXW_NO_ERROR;
};

void WriteMonthly(Book& book, const ProposalFigures& f) {
    lxw_worksheet* sheet = book.Sheet("Monthly");
    book.Header(sheet, f, {"Month", "Base", "Events", "Total", "Base ads", "Events ads", "Percent"});
    // Widths are in character units; these calls' results are not kept.
    Xlsx().worksheet_set_column(sheet, 0, 0, 20, nullptr);
    Xlsx().worksheet_set_column(sheet, 1, 3, 16, nullptr);
    Xlsx().worksheet_set_column(sheet, 4, 6, 11, nullptr);
    const std::vector<MonthlyRow> months = MonthlyRows(f);
    lxw_row_t row = kFirstRow;
    for (const MonthlyRow& month : months) {
        book.Text(sheet, row, 0, month.label);
        book.Amount(sheet, row, 1, month.base);
        book.Amount(sheet, row, 2, month.events);
        // Total is the sum of the two amounts written beside it, not a figure read from the row.
        book.Amount(sheet, row, 3, month.base + month.events);
        book.Count(sheet, row, 4, month.baseAds);
        book.Count(sheet, row, 5, month.eventsAds);
        book.Percent(sheet, row, 6, month.percent);
        ++row;
    }
    // Summary rows follow the months directly, caption in column 0 and amount in the Total column.
    for (const SummaryRow& summary : SummaryRows(f, months)) {
        book.Text(sheet, row, 0, summary.caption, true);
        book.Amount(sheet, row, 3, summary.amount, true);
        ++row;
    }
}

void WriteWeekly(Book& book, const ProposalFigures& f, int32_t startYear, bool baseEvenPerWeek) {
    lxw_worksheet* sheet = book.Sheet("Weekly");
    book.Header(sheet, f,
                {"Broadcast month", "Week of", "Week end", "Base spots", "Events spots", "Total spots",
                 "Base", "Events", "Total", "Holidays"});
    Xlsx().worksheet_set_column(sheet, 0, 2, 15, nullptr);
    Xlsx().worksheet_set_column(sheet, 3, 5, 12, nullptr);
    Xlsx().worksheet_set_column(sheet, 6, 8, 16, nullptr);
    Xlsx().worksheet_set_column(sheet, 9, 9, 28, nullptr);
    lxw_row_t row = kFirstRow;
    // The weekly rows come from a schedule built with the same start year and spread the caller
    // passed, so the sheet matches the weekly CSV for the same inputs.
    for (const WeeklyRow& week : WeeklyRows(f, BuildWeeklySchedule(f, startYear, baseEvenPerWeek))) {
        book.Text(sheet, row, 0, week.month);
        book.Date(sheet, row, 1, week.monday);
        book.Date(sheet, row, 2, week.sunday);
        book.Count(sheet, row, 3, week.baseSpots);
        book.Count(sheet, row, 4, week.eventsSpots);
        // Total spots is written only when both counts exist; otherwise the cell stays blank.
        if (week.baseSpots && week.eventsSpots)
            book.Count(sheet, row, 5, *week.baseSpots + *week.eventsSpots);
        book.Amount(sheet, row, 6, week.base);
        book.Amount(sheet, row, 7, week.events);
        book.Amount(sheet, row, 8, week.base + week.events);
        // A week without holidays leaves the cell empty instead of writing an empty string.
        if (!week.holidays.empty()) book.Text(sheet, row, 9, week.holidays);
        ++row;
    }
}

} // namespace

std::optional<std::string> ProposalWorkbookBytes(const ProposalFigures& f, int32_t startYear,
                                                 bool baseEvenPerWeek, std::string& reason) {
    // The library writes only to a file: the workbook is made in a private folder and read back,
    // so that the caller can put it in place through the safe writer.
    QTemporaryDir folder;
    // QTemporaryDir removes the folder and its contents when folder goes out of scope, at every
    // return below.
    if (!folder.isValid()) {
        reason = "no temporary folder could be made: " + ToShownCp1252(folder.errorString());
        return std::nullopt;
    }
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("proposal.xlsx")));
    // The library's own working files go into the same private folder through options.tmpdir.
    const QByteArray temporary = QFile::encodeName(folder.path());
    // The first call to Xlsx() loads the library here; a missing library or function stops the
    // export before any pointer is called.
    if (!Xlsx().problem.empty()) {
        reason = Xlsx().problem;
        return std::nullopt;
    }
    lxw_workbook_options options{};
    // The option field is a non-const pointer; temporary outlives the workbook, which is closed
    // below.
    options.tmpdir = const_cast<char*>(temporary.constData());
    lxw_workbook* workbook = Xlsx().workbook_new_opt(path.constData(), &options);
    if (!workbook) {
        reason = "the workbook could not be started";
        return std::nullopt;
    }
    // Book's formats are made before either sheet, and Monthly is added first so it is the first
    // sheet.
    Book book(workbook, f.currency);
    WriteMonthly(book, f);
    WriteWeekly(book, f, startYear, baseEvenPerWeek);
    const lxw_error closed = Xlsx().workbook_close(workbook); // frees the workbook whatever it returns
    // A write error from the sheets is reported in preference to the close's, since it came first.
    const lxw_error error = book.error() != LXW_NO_ERROR ? book.error() : closed;
    if (error != LXW_NO_ERROR) {
        reason = Xlsx().lxw_strerror(error);
        return std::nullopt;
    }
    // The file is read only after workbook_close, when the library has finished writing it, and
    // while folder still exists.
    FileRead read = ReadFileSafely(folder.filePath(QStringLiteral("proposal.xlsx")));
    if (!read.ok()) {
        reason = read.reason.empty() ? "the workbook was not written" : read.reason;
        return std::nullopt;
    }
    // The bytes are moved out before folder is removed on return.
    return std::move(read.bytes);
}

FileResult WriteProposalWorkbook(const ProposalFigures& f, int32_t startYear, bool baseEvenPerWeek,
                                 const QString& path) {
    std::string reason;
    const std::optional<std::string> bytes = ProposalWorkbookBytes(f, startYear, baseEvenPerWeek, reason);
    // The reason is prefixed, for example "the workbook could not be made: " followed by the
    // library's load problem.
    if (!bytes) return FileResult::Failed("the workbook could not be made: " + reason);
    return WriteFileAtomically(path, *bytes);
}
