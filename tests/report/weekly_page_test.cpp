// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly schedule as the proposal's second page: documents of several pages through the page
// layer and the PDF writer, and the schedule read back from the PDF with pdftotext against the
// first page's monthly totals.
#include "core/report/page_layer.h"
#include "core/report/page_text_width.h"
#include "core/report/proposal.h"
#include "core/report/weekly_schedule_page.h"
#include "render/page_render.h"
#include "tests/report/page_capture.h"
#include "tests/report/pdf_text.h"
#include "tests/report/proposal_fixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Opens a document with the same fixed arguments in every test here; the tests treat a handle
// below 1 as failure.
std::int16_t StartDoc() {
    return dpStartDoc(0, "Quillmark", "", 0, 1, 0, 7, 0x400);
}

// Gives the text of a text operation and an empty string for any other kind, such as a line, so a
// comparison against a misplaced operation fails instead of throwing.
std::string TextOf(const PageOperation& operation) {
    const auto* text = std::get_if<PageText>(&operation);
    return text ? text->text : std::string();
}

TEST(PagesOfADocument, ANewPageTakesWhatIsDrawnAfterItAndLeavesTheEarlierPagesAlone) {
    PageCapture capture;
    const std::int16_t doc = StartDoc();
    ASSERT_GE(doc, 1);
    // Anything drawn before the first dpNewPage lands on page 0.
    dpText(doc, 1, 1, 0, "one");
    dpNewPage(doc);
    dpText(doc, 1, 1, 0, "two");
    // This line stays on page 1 with "two", which is why page 1 is expected to hold two
    // operations.
    dpLine(doc, 0, 0, 1, 1, 1, kPageBlack);
    dpNewPage(doc);
    dpText(doc, 1, 1, 0, "three");
    dpNewPage(0); // not an open document: ignored
    // Only three pages are expected because the call on handle 0 must add none.
    ASSERT_EQ(dpEndDoc(doc, 4), 1);
    // One captured record stands for the whole document, with its pages inside it.
    ASSERT_EQ(capture.pages.size(), 1u);
    const PageRecord& record = capture.pages[0];
    ASSERT_EQ(PageCount(record), 3u);
    ASSERT_EQ(PageOperations(record, 0).size(), 1u);
    EXPECT_EQ(TextOf(PageOperations(record, 0)[0]), "one");
    ASSERT_EQ(PageOperations(record, 1).size(), 2u);
    EXPECT_EQ(TextOf(PageOperations(record, 1)[0]), "two");
    ASSERT_EQ(PageOperations(record, 2).size(), 1u);
    EXPECT_EQ(TextOf(PageOperations(record, 2)[0]), "three");
    // Asking for a page past the last one gives an empty list, not an error.
    EXPECT_TRUE(PageOperations(record, 3).empty());
}

// The extent of a recorded text across the page, in inches.
struct Extent {
    // Inches from the page's left edge, left always at or below right.
    float left, right;
};
// Measures the text in its font and places that width by alignment: centred at x = 4 with width 1
// spans 3.5 to 4.5, right-aligned at x = 8 spans 7 to 8, and left-aligned text starts at x.
Extent ExtentOf(const PageText& text) {
    const float width = TextWidthInches(text.text, text.font);
    if (text.align == TextAlign::Centre) return {text.x - width / 2, text.x + width / 2};
    if (text.align == TextAlign::Right) return {text.x - width, text.x};
    return {text.x, text.x + width};
}

TEST(WeeklyPage, EveryTextFitsBetweenTheMarginsAndBesideItsNeighboursAboveTheFooter) {
    struct Case {
        const char* budget;
        const char* rate;
        const char* year; // 2023 from January: a 53-week year
        int startMonthIndex;
    };
    // A plain plan, the largest budget with the smallest rate, and a budget with hundredths and no
    // rate that starts in December.
    const Case cases[] = {
        {"$12,000", "$50", "2023", 0},
        {"$10,000,000,000", "$1", "2023", 0},
        {"$9,999,999,999.99", "", "2027", 11},
    };
    for (const Case& c : cases) {
        PlanFieldTexts inputs = FloristsPlan();
        inputs.budget = c.budget;
        inputs.rate = c.rate;
        // The case's year as a number, placed on the plan's date field.
        inputs.yearDay = YearDay(std::stoi(c.year));
        inputs.startMonthIndex = c.startMonthIndex;
        StationOnPage station;
        // Footer fields are set so the footer is drawn and the table's clearance above it can be
        // checked.
        station.footerFields = {"WQMK 101.5", "Pat Ortega"};
        PageCapture capture;
        const std::int16_t doc = StartDoc();
        // Figures and year both come from the same inputs; nothing is drawn before this call.
        DrawWeeklySchedulePage(doc, DeriveFigures(PlanFromFields(inputs)), PlanFromFields(inputs).year(),
                               station, false);
        ASSERT_EQ(dpEndDoc(doc, 4), 1);
        // Two pages come out: the schedule is read from index 1, after the document's first page.
        ASSERT_EQ(PageCount(capture.pages.at(0)), 2u);
        std::vector<PageText> texts;
        for (const PageOperation& operation : PageOperations(capture.pages[0], 1))
            if (const auto* text = std::get_if<PageText>(&operation)) texts.push_back(*text);
        // Requires the table to be filled in before the geometry checks run, since an empty or
        // truncated page would pass every check below.
        ASSERT_GT(texts.size(), 53u * 8);
        float lowestAboveFooter = 0;
        for (size_t i = 0; i < texts.size(); ++i) {
            const Extent e = ExtentOf(texts[i]);
            // The printable band runs from 0.5 to 8.0 inches; the 1e-4 margin absorbs float
            // rounding in the width sums.
            EXPECT_GE(e.left, 0.5f - 1e-4f) << c.budget << ": [" << texts[i].text << "]";
            EXPECT_LE(e.right, 8.0f + 1e-4f) << c.budget << ": [" << texts[i].text << "]";
            // y grows down the page, so the largest baseline above the footer is the table's
            // lowest row.
            if (texts[i].y < kFooterBaseline) lowestAboveFooter = std::max(lowestAboveFooter, texts[i].y);
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // Only texts on the same baseline can collide, and empty texts have no width to
                // collide with.
                if (texts[j].y != texts[i].y || texts[i].text.empty() || texts[j].text.empty()) continue;
                const Extent other = ExtentOf(texts[j]);
                // Either order counts, as long as a gap of at least 0.02 inch separates the two.
                EXPECT_TRUE(e.right + 0.02f <= other.left || other.right + 0.02f <= e.left)
                    << c.budget << ": [" << texts[i].text << "] and [" << texts[j].text << "] overlap";
            }
        }
        // The table's last baseline leaves the footer's line (8 points) clear.
        EXPECT_LT(lowestAboveFooter, kFooterBaseline - 2 * kFooterPoints / 72) << c.budget;
    }
}

// The proposal of the plan, and the weekly schedule as its second page.
PageRecord ProposalWithSchedule(const PlanFieldTexts& inputs, bool baseEvenPerWeek) {
    // Page one comes from the proposal drawing; the schedule is drawn into a separate document
    // whose later pages are then attached.
    PageRecord record = RecordProposal(inputs);
    PageCapture capture;
    const std::int16_t doc = StartDoc();
    // An empty station, so the schedule is drawn without footer fields.
    DrawWeeklySchedulePage(doc, DeriveFigures(PlanFromFields(inputs)), PlanFromFields(inputs).year(), {},
                           baseEvenPerWeek);
    EXPECT_EQ(dpEndDoc(doc, 4), 1);
    // With no captured document the record keeps only page one, and the later page-count check
    // fails.
    if (capture.pages.size() == 1) record.laterPages = capture.pages[0].laterPages;
    return record;
}

// Splits on any run of whitespace, so words are never empty and blank lines give no words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// An amount as the page shows it, in its smallest shown unit: "$1,321" is 1321, "€1.321,05" 132105.
long long Digits(const std::string& amount) {
    // Every non-digit is skipped, separators and signs included, so "-$5" gives 5 and a text
    // without digits gives 0.
    long long value = 0;
    for (char c : amount)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

// Form feeds are removed before this is called, so each page's text is split on newlines alone.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first page's month totals (whole units) by label ("FEB '19"), from its two boxes.
std::map<std::string, long long> PageOneTotals(const std::string& page) {
    // A label is a three-letter word followed by a three-character word beginning with an
    // apostrophe, as in "FEB '19"; the fifth word from the label is the month's total. A label
    // that repeats keeps the last total.
    std::map<std::string, long long> totals;
    for (const std::string& line : Lines(page)) {
        const std::vector<std::string> w = Words(line);
        // The bound i + 4 < size keeps w[i + 4] inside the line.
        for (size_t i = 0; i + 4 < w.size(); ++i)
            if (w[i].size() == 3 && w[i + 1].size() == 3 && w[i + 1][0] == '\'')
                totals[w[i] + " " + w[i + 1]] = Digits(w[i + 4]);
    }
    return totals;
}

class WeeklyPagePdf : public ::testing::Test {
  protected:
    void SetUp() override {
        // pdftotext is needed to read the pages back, so the test is skipped without it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(folder_.isValid());
    }
    // The document as a PDF file, its pages' texts as pdftotext lays them out.
    std::vector<std::string> PagesOf(const PageRecord& record) {
        const QString path = folder_.filePath(QStringLiteral("proposal.pdf"));
        EXPECT_TRUE(WriteProposalPdf(record, path).ok);
        EXPECT_NE(PdfInfo(path).find("Pages:           " + std::to_string(PageCount(record))),
                  std::string::npos)
            << PdfInfo(path);
        std::vector<std::string> pages;
        std::string text = PdfText(path);
        for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
            pages.push_back(text.substr(start, end - start));
        return pages;
    }

  private:
    QTemporaryDir folder_;
};

TEST_F(WeeklyPagePdf, MonthTotalsEqualThePageOnesAndTheWeeksAddUpInEveryCurrency) {
    struct Case {
        int currency;
        const char* budget;
        const char* rate;
        const char* year;
        int startMonthIndex;
    };
    // A currency index, the budget and rate as they would be typed in that currency, the year and
    // the index of the starting month.
    const Case cases[] = {
        {0, "$12,000", "$50", "2019", 0},
        {1,
         "\x80"
         "98.765,43",
         "\x80"
         "120,00",
         "2026", 10}, // broadcast January 2027 starts in 2026
        {2,
         "\xA3"
         "1,234,567.89",
         "", "2022", 5}, // no rate: money only
    };
    for (const Case& c : cases) {
        PlanFieldTexts inputs = FloristsPlan();
        inputs.currency = c.currency;
        inputs.budget = c.budget;
        inputs.rate = c.rate;
        inputs.yearDay = YearDay(std::stoi(c.year));
        inputs.startMonthIndex = c.startMonthIndex;
        const std::vector<std::string> pages = PagesOf(ProposalWithSchedule(inputs, false));
        ASSERT_EQ(pages.size(), 2u) << c.budget;
        const std::map<std::string, long long> pageOne = PageOneTotals(pages[0]);
        // Twelve labels must be found on page one, or the table walk below has nothing to match
        // rows against.
        ASSERT_EQ(pageOne.size(), 12u) << c.budget << "\n" << pages[0];
        EXPECT_NE(pages[1].find("Weekly Schedule"), std::string::npos);
        EXPECT_NE(pages[1].find("Yearly Proposal for Bloom & Petal Florists"), std::string::npos);

        // Walk the table: a month's row, then its weeks, whose totals must add up to it.
        std::string month;
        // The schedule shows hundredths, so Digits gives cents here, while page one's totals are
        // whole units.
        long long monthCents = 0, weeksCents = 0;
        size_t months = 0, weeks = 0;
        // Checks the month that was open: its weeks add up to it exactly, and it is within 50
        // cents of page one's rounded total. A month of 1,320.50 shown there as 1,321 differs by
        // exactly 50 and passes.
        auto closeMonth = [&] {
            if (month.empty()) return;
            EXPECT_EQ(weeksCents, monthCents) << month << " in " << c.budget;
            // Page one shows whole units, rounded from the same hundredths.
            const auto found = pageOne.find(month);
            ASSERT_NE(found, pageOne.end()) << month;
            EXPECT_LE(std::llabs(found->second * 100 - monthCents), 50) << month << " in " << c.budget;
        };
        for (const std::string& line : Lines(pages[1])) {
            const std::vector<std::string> w = Words(line);
            // Headings and blank lines have fewer than four words.
            if (w.size() < 4) continue;
            const long long total = Digits(w.back());
            // A row whose first two words form a page-one label starts a new month; the previous
            // month is checked first.
            if (pageOne.contains(w[0] + " " + w[1])) {
                closeMonth();
                month = w[0] + " " + w[1];
                monthCents = total;
                weeksCents = 0;
                ++months;
            } else if (!month.empty() && w[2] == "\xE2\x80\x93") { // "Dec 28 – Jan 3": a week
                weeksCents += total;
                ++weeks;
            } else if (w[0] == "TOTAL" && w.size() > 8) {
                closeMonth();
                month.clear();
            }
        }
        EXPECT_EQ(months, 12u) << c.budget;
        // A broadcast year holds 52 or 53 Mondays.
        EXPECT_TRUE(weeks == 52 || weeks == 53) << weeks << " weeks in " << c.budget;
    }
}

TEST_F(WeeklyPagePdf, TheStationFooterAndTheEvenBaseNoteStandOnTheSchedule) {
    PlanFieldTexts inputs = FloristsPlan();
    PageRecord record = RecordProposal(inputs);
    StationOnPage station;
    // Three fields, which the footer must join in order with its separator.
    station.footerFields = {"WQMK 101.5", "Pat Ortega", "555-0100"};
    PageCapture capture;
    const std::int16_t doc = StartDoc();
    // Drawn with the even-Base flag on, which should put the note on the page.
    DrawWeeklySchedulePage(doc, DeriveFigures(PlanFromFields(inputs)), 2019, station, true);
    ASSERT_EQ(dpEndDoc(doc, 4), 1);
    // .at(0) throws if no document was captured.
    record.laterPages = capture.pages.at(0).laterPages;
    const std::vector<std::string> pages = PagesOf(record);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("WQMK 101.5 \xC2\xB7 Pat Ortega \xC2\xB7 555-0100"), std::string::npos)
        << pages[1];
    EXPECT_NE(pages[1].find("Base spread evenly over the weeks."), std::string::npos);
    // Page one comes from RecordProposal without the station, so its phone number must not show
    // there.
    EXPECT_EQ(pages[0].find("555-0100"), std::string::npos) << "the first page was drawn without the station";
}

} // namespace
