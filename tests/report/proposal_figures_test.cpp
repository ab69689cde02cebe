// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/proposal_figures.h"

#include "tests/report/proposal_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ProposalFigures, ReadThePlannerTextsUnderTheCurrency) {
    PlanFieldTexts plan = FloristsPlan();
    plan.currency = 2;
    plan.budget = "\xA3"
                  "12,345.67";
    plan.rate = " \xA3"
                "49.50";
    plan.yearDay = YearDay(2007);
    plan.startMonthIndex = 11;
    const ProposalFigures f = DeriveFigures(PlanFromFields(plan));
    EXPECT_EQ(f.client, "Bloom & Petal Florists");
    EXPECT_EQ(f.budget, 1234567);
    EXPECT_EQ(f.rate, 4950);
    EXPECT_EQ(f.twoDigitYear, 7);
    EXPECT_EQ(f.startMonth, 12);
    EXPECT_FLOAT_EQ(f.maxPercent, 11.7f);
    EXPECT_NEAR(f.excessSum, 7.6f, 1e-4f);
    EXPECT_EQ(f.monthBase, 51440) << "half of the budget over twelve months: 514.403 as $514.40";
}

TEST(ProposalFigures, EventsAdsRoundBothAmountsBeforeDividing) {
    struct Case {
        Money amount, rate;
        std::optional<std::int64_t> ads;
    };
    const Case cases[] = {
        {82105, 5000, 16},                           // $821.05 / $50
        {14950, 5000, 3},                            // $149.50 rounds to 150 (halves to even), not 2.99
        {14850, 5000, 2},                            // $148.50 rounds to 148
        {10000, 5050, 2},                            // the rate $50.50 rounds to 50
        {10000, 5150, 1},                            // $51.50 rounds to 52: 100 / 52 drops its fraction
        {0, 5000, 0},      {5000, 40, std::nullopt}, // a rate of $0.40 is no whole unit: no count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(EventsAds(c.amount, c.rate), c.ads);
    }
}

TEST(ProposalFigures, WholePercentRoundsHalvesUp) {
    struct Case {
        float ratio;
        int percent;
    };
    for (const Case& c : {Case{0.29f, 29}, Case{0.285f, 29}, Case{0.2849f, 28}, Case{0.605f, 61}, Case{0, 0},
                          Case{1, 100}, Case{-0.05f, -5}, Case{-0.055f, -5}, Case{-0.056f, -6}}) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(WholePercent(c.ratio), c.percent);
    }
}

} // namespace

namespace {

TEST(ProposalFigures, BaseAdsAreDecidedExactlyWithTiesToEven) {
    struct Case {
        Money monthBase, rate;
        std::int64_t ads;
    };
    const Case cases[] = {
        {2000, 500, 5}, // 4 + 0.9 = 4.9
        {1750, 500, 4}, // 3.5 + 0.9 = 4.4
        {1850, 500, 5}, // 3.7 + 0.9 = 4.6
        {1680, 300, 6}, // 5.6 + 0.9 = 6.5 exactly: to even, where a binary quotient gave 7
        {2280, 300, 8}, // 7.6 + 0.9 = 8.5 exactly
        {1980, 300, 8}, // 6.6 + 0.9 = 7.5 exactly
        {1, 300, 1},    // a sliver of an ad still reads as one
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseAds(c.monthBase, c.rate), c.ads) << c.monthBase << " / " << c.rate;

    // The whole route: $336 at Base 60 % and $3 an ad is the 6.5 tie above.
    PlanFieldTexts plan = FloristsPlan();
    plan.budget = "$336";
    plan.rate = "$3";
    plan.base = "60";
    plan.events = "30";
    const ProposalFigures f = DeriveFigures(PlanFromFields(plan));
    EXPECT_EQ(f.monthBase, 1680);
    EXPECT_EQ(f.baseAds, 6);
}

TEST(ProposalFigures, SharesAreTheExactProductOfTheSinglePrecisionRatio) {
    // 0.65f is 0.64999997615814208984375: a share of a budget of 10^12 keeps every digit.
    EXPECT_EQ(ShareOfBudget(0.65f, 100'000'000'000'000), 64'999'997'615'814);
    EXPECT_EQ(ShareOfBudget(0.5f, 3), 2);  // 1.5 hundredths: to even
    EXPECT_EQ(ShareOfBudget(0.5f, 5), 2);  // 2.5 hundredths: to even
    EXPECT_EQ(ShareOfBudget(0.25f, 6), 2); // 1.5 hundredths
    EXPECT_EQ(ShareOfBudget(1.0f, INT64_MAX), INT64_MAX);
}

} // namespace
