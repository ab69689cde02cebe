// SPDX-License-Identifier: GPL-3.0-or-later
// The page fits its texts: long names and amounts of seven to nine digits, in every currency,
// printed to PDF and read back with pdftotext. No two texts overlap, no text runs over a rule
// or out of its box, names are shortened with "…" only at the readable minimum, and every
// amount stays whole. A month too small for its percentage tag has the tag above its bar.
#include "core/report/page_text_width.h"
#include "core/report/proposal_fit.h"
#include "core/text/cp1252.h"
#include "render/page_fonts.h"
#include "render/page_render.h"
#include "tests/report/pdf_text.h"
#include "tests/report/proposal_fixture.h"
#include "tests/support/temp_folder.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72;

// A word's letters, in inches: pdftotext gives the font's whole height (ascent 1854 and descent
// 434 of 2048 units); capitals, digits and ascenders reach 0.73 em above the baseline and
// descenders 0.21 em below it.
struct Ink {
    std::string text;
    double left, top, right, bottom;
};

Ink InkOf(const PdfWord& word) {
    const double size = (word.yMax - word.yMin) / ((1854.0 + 434.0) / 2048.0);
    const double baseline = word.yMax - size * 434.0 / 2048.0;
    return {word.text, word.xMin / kPointsPerInch, (baseline - 0.73 * size) / kPointsPerInch,
            word.xMax / kPointsPerInch, (baseline + 0.21 * size) / kPointsPerInch};
}

bool Overlap(double a1, double a2, double b1, double b2) {
    return std::min(a2, b2) > std::max(a1, b1);
}

// A drawn stroke as the area it covers, with its place in the drawing order.
struct Stroke {
    double left, top, right, bottom;
    size_t order;
    bool frameOfBox; // an edge of a rectangle rather than a free line
};

std::vector<Stroke> StrokesOf(const PageRecord& page) {
    std::vector<Stroke> strokes;
    auto half = [](float width) { return std::max(width, 0.5f) / 2 / kPointsPerInch; };
    for (size_t i = 0; i < page.operations.size(); ++i) {
        if (const auto* line = std::get_if<PageLine>(&page.operations[i]); line && line->width >= 0) {
            const double h = half(line->width);
            strokes.push_back({std::min(line->x1, line->x2) - h, std::min(line->y1, line->y2) - h,
                               std::max(line->x1, line->x2) + h, std::max(line->y1, line->y2) + h, i, false});
        }
        if (const auto* rect = std::get_if<PageRect>(&page.operations[i]);
            rect && rect->width >= 0 && rect->line != kPageWhite) {
            const double h = half(rect->width);
            strokes.push_back({rect->left - h, rect->top - h, rect->left + h, rect->bottom + h, i, true});
            strokes.push_back({rect->right - h, rect->top - h, rect->right + h, rect->bottom + h, i, true});
            strokes.push_back({rect->left - h, rect->top - h, rect->right + h, rect->top + h, i, true});
            strokes.push_back({rect->left - h, rect->bottom - h, rect->right + h, rect->bottom + h, i, true});
        }
    }
    return strokes;
}

// A free line may run under a text where a white background drawn after the line covers it
// (a percentage tag over the average line, a legend's caption over its bracket); the frames of
// boxes, bars and the chart may not.
bool CoveredAfter(const PageRecord& page, const Stroke& stroke, const Ink& ink) {
    if (stroke.frameOfBox) return false;
    const double left = std::max(stroke.left, ink.left), right = std::min(stroke.right, ink.right);
    const double top = std::max(stroke.top, ink.top), bottom = std::min(stroke.bottom, ink.bottom);
    for (size_t i = stroke.order + 1; i < page.operations.size(); ++i)
        if (const auto* rect = std::get_if<PageRect>(&page.operations[i]);
            rect && rect->fill == kPageWhite && rect->left <= left && rect->right >= right &&
            rect->top <= top && rect->bottom >= bottom)
            return true;
    return false;
}

// Every fault of the printed page, one line each; empty when the page is sound.
std::string PageFaults(const PageRecord& page, const std::vector<PdfWord>& words) {
    std::ostringstream faults;
    std::vector<Ink> inks;
    for (const PdfWord& word : words)
        inks.push_back(InkOf(word));
    for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size(); ++b)
            if (Overlap(inks[a].left, inks[a].right, inks[b].left, inks[b].right) &&
                Overlap(inks[a].top, inks[a].bottom, inks[b].top, inks[b].bottom))
                faults << "\"" << inks[a].text << "\" overlaps \"" << inks[b].text << "\"\n";
    for (const Stroke& stroke : StrokesOf(page))
        for (const Ink& ink : inks)
            if (Overlap(stroke.left, stroke.right, ink.left, ink.right) &&
                Overlap(stroke.top, stroke.bottom, ink.top, ink.bottom) && !CoveredAfter(page, stroke, ink))
                faults << "\"" << ink.text << "\" runs over a line at (" << stroke.left << ", " << stroke.top
                       << ")\n";
    for (const Ink& ink : inks)
        if (ink.left < 0.5 - 1e-3 || ink.right > 8.0 + 1e-3)
            faults << "\"" << ink.text << "\" leaves the page's content\n";
    return faults.str();
}

// A money text in the currency's own form: symbol, whole units, groups of three.
bool IsWholeAmount(const QString& word, int currency) {
    static const QRegularExpression dollar(QStringLiteral("^\\$\\d{1,3}(,\\d{3})*$"));
    static const QRegularExpression euro(QString::fromUtf8("^€\\d{1,3}(\\.\\d{3})*$"));
    static const QRegularExpression pound(QString::fromUtf8("^£\\d{1,3}(,\\d{3})*$"));
    return (currency == 1 ? euro : currency == 2 ? pound : dollar).match(word).hasMatch();
}

struct Printed {
    PageRecord page;
    std::vector<PdfWord> words;
};

Printed PrintToPdf(const PlanFieldTexts& plan, const TempFolder& folder) {
    Printed printed{RecordProposal(plan), {}};
    const QString pdf = QString::fromStdString(folder.file("proposal.pdf"));
    EXPECT_TRUE(WriteProposalPdf(printed.page, pdf));
    printed.words = PdfWords(pdf);
    return printed;
}

// The plan with names far longer than their places, a budget of `digits` digits in `currency`
// at a rate of one unit (so the ads counts are as long as the amounts) and one month holding most of
// the year (so one Events box gets nearly all the Events money).
PlanFieldTexts StretchedPlan(int currency, int digits) {
    PlanFieldTexts plan = FloristsPlan();
    plan.client = "The Greater Riverside and Lakeshore Association of Independent Florists and Garden "
                  "Shops, Incorporated";
    plan.salesrep = "Alexandra Montgomery-Fitzwilliam, Senior Account Executive for Retail and Events";
    plan.station = "WQMK 101.5 FM and WQMK-HD2 The Lakeshore Country Music Station";
    plan.currency = currency;
    const std::string symbol = currency == 1 ? "\x80" : currency == 2 ? "\xA3" : "$";
    plan.budget = symbol + std::string(static_cast<size_t>(digits), '9');
    plan.rate = symbol + "1";
    plan.months = {"60.0", "4.0", "4.0", "4.0", "4.0", "4.0", "4.0", "4.0", "4.0", "4.0", "2.0", "2.0"};
    plan.base = "50";
    plan.events = "40";
    plan.opportunity = "10";
    return plan;
}

// "$9,999,999", "€9.999.999", ...: the budget of `digits` nines as the page shows it.
std::string NinesBudget(int currency, int digits) {
    std::string text = currency == 1 ? "€" : currency == 2 ? "£" : "$";
    for (int i = digits; i > 0; --i) {
        text += '9';
        if (i > 1 && (i - 1) % 3 == 0) text += currency == 1 ? '.' : ',';
    }
    return text;
}

std::string CurrencyName(int currency) {
    return currency == 1 ? "euro" : currency == 2 ? "pound" : "dollar";
}

TEST(ProposalFitting, LongNamesAndLargeAmountsNeverCollideAndAmountsStayWhole) {
    TempFolder folder;
    for (int currency = 0; currency < 3; ++currency)
        for (int digits = 7; digits <= 9; ++digits) {
            SCOPED_TRACE(CurrencyName(currency) + ", " + std::to_string(digits) + " digits");
            const Printed printed = PrintToPdf(StretchedPlan(currency, digits), folder);
            ASSERT_GT(printed.words.size(), 100u);
            EXPECT_EQ(PageFaults(printed.page, printed.words), "");

            int amounts = 0;
            for (const PdfWord& word : printed.words) {
                const QString text = QString::fromStdString(word.text);
                if (!text.contains(QRegularExpression(QString::fromUtf8("^[$€£]")))) continue;
                ++amounts;
                EXPECT_TRUE(IsWholeAmount(text, currency)) << word.text;
            }
            // The budget, the opportunity, both legends, twelve Base boxes, the Events box,
            // 36 table cells and the four summary lines.
            EXPECT_GE(amounts, 56);
            EXPECT_TRUE(std::any_of(printed.words.begin(), printed.words.end(), [&](const PdfWord& w) {
                return w.text == NinesBudget(currency, digits);
            }));
        }
}

TEST(ProposalFitting, NamesShrinkToTheMinimumThenEndInAnEllipsis) {
    const PageRecord page = RecordProposal(StretchedPlan(0, 7));
    const auto texts = Texts(page);
    const auto headline = std::find_if(texts.begin(), texts.end(), [](const PageText& t) {
        return t.text.rfind("Yearly Proposal for ", 0) == 0;
    });
    ASSERT_NE(headline, texts.end());
    EXPECT_EQ(headline->font.points, kReadableMinimumPoints);
    EXPECT_EQ(headline->text.back(), '\x85') << headline->text;
    EXPECT_NE(headline->text.find("The Greater Riverside"), std::string::npos);

    const auto presenter = std::find_if(
        texts.begin(), texts.end(), [](const PageText& t) { return t.text.rfind("Presented by: ", 0) == 0; });
    ASSERT_NE(presenter, texts.end());
    EXPECT_GE(presenter->font.points, kReadableMinimumPoints);
    EXPECT_LE(TextWidthInches(presenter->text, presenter->font), 7.5f);

    // A name a little too long for the designed size is drawn whole, a step or two smaller.
    PlanFieldTexts plan = FloristsPlan();
    plan.client = "Bloom & Petal Florists and Wedding Decorators of Riverside";
    const PageRecord smaller = RecordProposal(plan);
    const auto whole =
        FindText(smaller, "Yearly Proposal for Bloom & Petal Florists and Wedding Decorators of Riverside");
    ASSERT_TRUE(whole);
    EXPECT_LT(whole->font.points, 12.0f);
    EXPECT_GE(whole->font.points, kReadableMinimumPoints);
    EXPECT_EQ(std::fmod(whole->font.points, kFitStepPoints), 0.0f);
}

TEST(ProposalFitting, TheShorterOfTwoNamesStaysWhole) {
    const FittedLine line =
        FitLineWithNames({{"Presented by: "}, {"Pat Ortega", true}, {", "}, {std::string(300, 'W'), true}},
                         PageFont{"Arial", 10, 17}, 7.5f);
    EXPECT_EQ(line.points, kReadableMinimumPoints);
    EXPECT_EQ(line.text.rfind("Presented by: Pat Ortega, WWW", 0), 0u) << line.text;
    EXPECT_EQ(line.text.back(), '\x85');
    EXPECT_LE(TextWidthInches(line.text, PageFont{"Arial", kReadableMinimumPoints, 17}), 7.5f);
}

TEST(ProposalFitting, EveryCharacterIsMeasuredAsTheInstalledFaceDrawsIt) {
    for (const int style : {16, 17}) {
        QFont font(FamilyForFace(QStringLiteral("Arial")));
        font.setBold(style == 17);
        font.setPixelSize(2048);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        int measured = 0;
        for (int code = 0x20; code <= 0xFF; ++code) {
            const std::string one(1, static_cast<char>(code));
            const QString text = FromCp1252(one);
            const QList<quint32> glyphs = raw.glyphIndexesForString(text);
            if (glyphs.size() != 1 || glyphs.front() == 0) continue; // a code page gap
            const double drawn = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics).front().x();
            // At 2048 points a unit of the table is a point: 1/72 inch.
            EXPECT_NEAR(TextWidthInches(one, PageFont{"Arial", 2048, style}) * 72, drawn, 0.5)
                << "character 0x" << std::hex << code << " style " << std::dec << style;
            ++measured;
        }
        EXPECT_GE(measured, 200) << "the face draws nearly all of code page 1252";
    }
}

TEST(ProposalFitting, TheMeasuredWidthsAreTheDrawnOnes) {
    // The ordinary page's headline read back from the PDF has the width the page measured.
    TempFolder folder;
    const Printed printed = PrintToPdf(FloristsPlan(), folder);
    const auto first = std::find_if(printed.words.begin(), printed.words.end(),
                                    [](const PdfWord& w) { return w.text == "Yearly"; });
    const auto last = std::find_if(printed.words.begin(), printed.words.end(),
                                   [](const PdfWord& w) { return w.text == "Florists"; });
    ASSERT_NE(first, printed.words.end());
    ASSERT_NE(last, printed.words.end());
    const double drawn = (last->xMax - first->xMin) / kPointsPerInch;
    const float measured =
        TextWidthInches("Yearly Proposal for Bloom & Petal Florists", PageFont{"Arial", 12, 17});
    EXPECT_NEAR(drawn, measured, 0.01);
}

TEST(ProposalFitting, ATagTooTallForItsBarStandsAboveIt) {
    PlanFieldTexts plan = FloristsPlan();
    plan.months[0] = "0.5"; // January: a bar of 0.2 inches
    const PageRecord page = RecordProposal(plan);
    std::optional<PageRect> bar, tag;
    for (const PageRect& rect : RectsAround(page, ColumnX(1), 0.25f))
        if (std::fabs(rect.bottom - 7.0f) < kPlaces) bar = rect;
    const auto tags = RectsAround(page, ColumnX(1), 0.17f);
    ASSERT_TRUE(bar);
    ASSERT_EQ(tags.size(), 1u);
    tag = tags.front();
    EXPECT_LT(tag->bottom, bar->top) << "above the bar";
    EXPECT_GT(tag->bottom, bar->top - 0.1f) << "just above it";
    EXPECT_GT(tag->top, 0.9f + 1.0f / 72) << "inside the chart";
    const auto text = FindText(page, "0.5%");
    ASSERT_TRUE(text);
    EXPECT_GT(text->y, tag->top);
    EXPECT_LT(text->y, tag->bottom);

    // Printed, neither the frame nor the month's label is covered, and nothing collides.
    TempFolder folder;
    const Printed printed = PrintToPdf(plan, folder);
    EXPECT_EQ(PageFaults(printed.page, printed.words), "");
    EXPECT_TRUE(std::any_of(printed.words.begin(), printed.words.end(),
                            [](const PdfWord& w) { return w.text == "JAN"; }));
    const QImage picture = PdfPicture(QString::fromStdString(folder.file("proposal.pdf")), 100);
    ASSERT_FALSE(picture.isNull());
    for (int x = 59; x <= 109; ++x) // across January's column, on the frame's bottom line
        EXPECT_LT(qGray(picture.pixel(x, 700)), 100) << "frame at x " << x;
}

// The check above can fail: the page as it was drawn before tags moved, with the tag under the
// short bar's top running over the frame, is reported.
TEST(ProposalFitting, ATagOverTheFrameIsReported) {
    PlanFieldTexts plan = FloristsPlan();
    plan.months[0] = "0.5";
    PageRecord page = RecordProposal(plan);
    const auto bar =
        std::find_if(page.operations.begin(), page.operations.end(), [](const PageOperation& op) {
            const auto* rect = std::get_if<PageRect>(&op);
            return rect && std::fabs(rect->left - (ColumnX(1) - 0.25f)) < kPlaces;
        });
    ASSERT_NE(bar, page.operations.end());
    const float top = std::get<PageRect>(*bar).top;
    auto& tag = std::get<PageRect>(*(bar + 1));
    tag.top = top + 0.15f;
    tag.bottom = top + 0.35f;
    std::get<PageText>(*(bar + 2)).y = top + 0.29f;
    TempFolder folder;
    const QString pdf = QString::fromStdString(folder.file("old.pdf"));
    ASSERT_TRUE(WriteProposalPdf(page, pdf));
    EXPECT_NE(PageFaults(page, PdfWords(pdf)).find("\"0.5%\" runs over a line"), std::string::npos);
}

} // namespace
