// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/proposal_figures.h"

#include "core/dates/dates.h"
#include "core/plan/decimal_number.h"
#include "core/plan/number_text.h"

#include <cmath>

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kTallestBarInches = 5.0f;
__extension__ typedef __int128 Wide; // exact products of 64-bit amounts

// num ÷ den rounded to a whole number, halves to even; den > 0. Held at Money's range.
Money RoundedQuotient(Wide num, Wide den) {
    Wide quotient = num / den;
    Wide remainder = num % den;
    if (remainder < 0) { // floor division
        remainder += den;
        --quotient;
    }
    const Wide twice = 2 * remainder;
    if (twice > den || (twice == den && (quotient % 2 != 0))) ++quotient;
    const Wide limit = INT64_MAX;
    return static_cast<Money>(quotient > limit ? limit : (quotient < -limit ? -limit : quotient));
}

// A single-precision value as integer × 2^exponent, exactly.
struct BinaryValue {
    std::int64_t mantissa = 0;
    int exponent = 0;
};
BinaryValue Exact(float value) {
    if (!std::isfinite(value) || value == 0.0f) return {};
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent); // value = fraction × 2^exponent
    return {static_cast<std::int64_t>(std::ldexp(fraction, 24)), exponent - 24};
}

// mantissa × 2^exponent × factor ÷ divisor, rounded halves to even, exactly.
Money RoundedProduct(BinaryValue value, Wide factor, Wide divisor) {
    if (value.mantissa == 0 || factor == 0) return 0;
    Wide num = static_cast<Wide>(value.mantissa) * factor;
    if (value.exponent >= 0) {
        const Wide magnitude = num < 0 ? -num : num;
        if (value.exponent > 100 || magnitude >= (Wide(1) << (125 - value.exponent)))
            return num > 0 ? INT64_MAX : -INT64_MAX; // far beyond any amount
        return RoundedQuotient(num * (Wide(1) << value.exponent), divisor);
    }
    if (value.exponent < -100) return 0; // far below a hundredth
    const int shift = -value.exponent;
    return RoundedQuotient(num, divisor * (Wide(1) << shift));
}

constexpr int32_t kDateText = 6; // MM-DD-YYYY
constexpr int32_t kYearText = 3; // YYYY

// The year's last two characters as a number: "2018" gives 18.
int ReadTwoDigitYear(const std::string& yearText) {
    const std::string_view text(yearText);
    return LeadingInteger(text.size() > 2 ? text.substr(text.size() - 2) : text);
}

} // namespace

Money ShareOfBudget(float ratio, Money budget) {
    return RoundedProduct(Exact(ratio), budget, 1);
}

std::int64_t BaseAds(Money monthBase, Money rate) {
    if (rate <= 0) return 0;
    // monthBase ÷ rate + 9/10 = (10 × monthBase + 9 × rate) ÷ (10 × rate)
    return RoundedQuotient(Wide(10) * monthBase + Wide(9) * rate, Wide(10) * rate);
}

int WholePercent(float ratio) {
    // On the ratio's decimal digits: 0.285 gives 29, where its binary neighbour 0.28499999...
    // would give 28. The ratio is counted in billionths, 0.005 is added and the whole
    // percentage taken, rounding down.
    constexpr std::int64_t kBillionthsPerPercent = 10'000'000;
    const std::optional<std::int64_t> billionths = ToScaledInteger(DecimalFromFloat(ratio), 9);
    if (!billionths) return 0;
    const std::int64_t shifted = *billionths + kBillionthsPerPercent / 2;
    std::int64_t percent = shifted / kBillionthsPerPercent;
    if (shifted < 0 && shifted % kBillionthsPerPercent != 0) --percent;
    return static_cast<int>(std::clamp<std::int64_t>(percent, INT32_MIN, INT32_MAX));
}

Money EventsAmount(const ProposalFigures& figures, float percent) {
    if (!(percent > kAverageMonthPercent)) return 0;
    // The single-precision events per point times the month's single-precision excess, exactly,
    // in hundredths.
    const BinaryValue perPoint = Exact(figures.eventsPerPoint);
    const BinaryValue excess = Exact(percent - kAverageMonthPercent);
    return RoundedProduct({perPoint.mantissa * excess.mantissa, perPoint.exponent + excess.exponent}, 100, 1);
}

std::optional<std::int64_t> EventsAds(Money eventsAmount, Money rate) {
    const std::int64_t amountUnits = ToScaledInteger(DecimalFromScaled(eventsAmount, 2), 0).value_or(0);
    const std::int64_t rateUnits = ToScaledInteger(DecimalFromScaled(rate, 2), 0).value_or(0);
    if (rateUnits == 0) return std::nullopt;
    return amountUnits / rateUnits;
}

ProposalFigures DeriveFigures(const PlanModel& plan, bool monoChart) {
    ProposalFigures f;
    f.client = plan.client;
    f.station = plan.station;
    f.salesrep = plan.salesrep;
    f.presentationDate = JulianToText(plan.presentDay, kDateText);
    f.startMonth = plan.startMonth >= 1 && plan.startMonth <= 12 ? plan.startMonth : 1;
    f.twoDigitYear = ReadTwoDigitYear(JulianToText(plan.yearDay, kYearText));
    f.currency = plan.currency;
    f.budget = plan.budget;
    f.rate = plan.rate;
    for (int month = 1; month <= 12; ++month)
        f.percent[static_cast<size_t>(month - 1)] = plan.monthPercent(month);
    f.baseRatio = static_cast<float>(plan.basePercent()) / 100.0f;
    f.eventsRatio = static_cast<float>(plan.eventsPercent()) / 100.0f;
    f.opportunityRatio = static_cast<float>(plan.opportunityPercent()) / 100.0f;

    for (float percent : f.percent) {
        f.maxPercent = std::max(f.maxPercent, percent);
        if (percent > kAverageMonthPercent) f.excessSum += percent - kAverageMonthPercent;
    }
    // Print is offered only for months that total 100, so both are above 0 there; a plan that
    // is not (no month above 0, none above the average) draws no bars and no Events money.
    f.scale = f.maxPercent > 0 ? kTallestBarInches / f.maxPercent : 0.0f;
    f.monthBase = RoundedProduct(Exact(f.baseRatio), f.budget, 12);
    if (f.excessSum > 0)
        f.eventsPerPoint = static_cast<float>(static_cast<double>(f.eventsRatio) * MoneyToReal(f.budget) /
                                              static_cast<double>(f.excessSum));
    if (f.rate > 0) f.baseAds = BaseAds(f.monthBase, f.rate);
    f.opportunityAmount = ShareOfBudget(f.opportunityRatio, f.budget);
    if (monoChart) {
        f.colourAbove = kPageBlack;
        f.colourOther = kPageGrey;
    }
    return f;
}
