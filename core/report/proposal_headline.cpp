// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/page_layer.h"
#include "core/report/page_text_width.h"
#include "core/report/proposal_drawing.h"
#include "core/report/proposal_fit.h"

#include <algorithm>

namespace {
// Page positions in inches; kCentre is the midpoint of kLeftEdge and kRightEdge, (0.5 + 8.0) ÷ 2 =
// 4.25.
constexpr float kCentre = 4.25f, kLeftEdge = 0.5f, kRightEdge = 8.0f;
constexpr float kChartTop = 0.9f, kChartBottom = 7.0f;
// The average line stops 0.02 in short of the chart frame's right side at kRightEdge.
constexpr float kAverageLineEnd = 7.98f;
constexpr float kHeadlinePoints = 12, kPresenterPoints = 10, kDatePoints = 9, kBudgetPoints = 10;

// The headline stays centred, clear of what lies left of it and of the presentation date at the
// right of its line.
float HeadlineSpace(const std::string& date, float clearFrom) {
    // The date is drawn right-aligned at kRightEdge in 9 pt plain, so its left end is the right
    // edge minus its width: a 1.5 in date starts at 6.5.
    const float dateLeft = kRightEdge - TextWidthInches(date, PageFontOf(kDatePoints, kPlain));
    // A centred text may use twice the smaller half-room. With clearFrom 2.05 the left half is
    // 2.2; with dateLeft 6.0 the right half is 6.0 − 0.05 − 4.25 = 1.7, so the space is 3.4 in.
    return 2 * std::min(kCentre - clearFrom, dateLeft - kTextGap - kCentre);
}

void DrawFitted(std::int16_t doc, float x, float y, int alignment, const FittedLine& line) {
    SelectFont(doc, line.points);
    dpText(doc, x, y, alignment, line.text);
}

} // namespace

// The max keeps a clearFrom left of the page margin from widening the title lines beyond it.
void DrawTitleLines(std::int16_t doc, const ProposalFigures& f, float clearFrom) {
    clearFrom = std::max(clearFrom, kLeftEdge);
    const std::string date = "Presented: " + f.presentationDate;
    DrawFitted(doc, kCentre, 0.5f, 1,
               FitLineWithNames({{"Yearly Proposal for "}, {f.client, true}}, PageFontOf(kHeadlinePoints),
                                HeadlineSpace(date, clearFrom)));
    // The presenter line has no date beside it, so only the room left of the centre limits it:
    // clearFrom 0.5 gives 7.5 in.
    DrawFitted(doc, kCentre, 0.7f, 1,
               FitLineWithNames({{"Presented by: "}, {f.salesrep, true}, {", "}, {f.station, true}},
                                PageFontOf(kPresenterPoints), 2 * (kCentre - clearFrom)));
    // The date keeps its full 9 pt size; the headline's space was already narrowed so that the two
    // do not meet.
    SelectFont(doc, kDatePoints, kPlain);
    dpText(doc, kRightEdge, 0.5f, 2, date);
}

void DrawHeadline(std::int16_t doc, const ProposalFigures& f, float clearFrom) {
    DrawTitleLines(doc, f, clearFrom);

    dpRect(doc, kLeftEdge, kChartTop, kRightEdge, kChartBottom, 2, kPageWhite, kPageBlack);
    // The line's height above the chart bottom is scale × 8.3. With maxPercent 12.5, scale is 0.4,
    // giving 3.32 in and y = 3.68. With scale 0 it lies on the chart bottom.
    const float averageY = kChartBottom - f.scale * kAverageMonthPercent;
    dpLine(doc, kLeftEdge, averageY, kAverageLineEnd, averageY, 2, kPageBlack);

    // The two headings share their line: they shrink together until both fit side by side.
    const std::string total = "TOTAL BUDGET: " + MoneyText(f, f.budget);
    const std::string opportunity = "OPPORTUNITY BUDGET: " + MoneyText(f, f.opportunityAmount) +
                                    PercentInParentheses(" (", f.opportunityRatio);
    // Both headings are measured as one joined text, less one gap, so the total at the left edge
    // and the opportunity heading at the right edge do not overlap.
    SelectFont(doc, FitNumberSize(total + opportunity, PageFontOf(kBudgetPoints),
                                  kRightEdge - kLeftEdge - kTextGap));
    dpText(doc, kLeftEdge, 0.85f, 0, total);
    dpText(doc, kRightEdge, 0.85f, 2, opportunity);
}
