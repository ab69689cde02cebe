// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/money.h"
#include "core/plan/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Code page 1252 bytes of the euro and pound signs.
const std::string kEuroSign = "\x80";
const std::string kPoundSign = "\xA3";

// The value is in hundredths of a unit: 123450 is 1,234.50. The currency is the option number that
// FormatMoney takes.
struct FormatCase {
    Money value;
    std::string_view mask;
    int currency;
    std::string text;
};

// The euro reverses the separators: dots group the thousands and a comma marks the decimals. Under
// the whole mask a half rounds to the even unit, so 250 gives 2 and 350 gives 4. Above a half it
// rounds up, so 123460 gives 1,235. The minus sign goes before the currency sign. The largest case
// is INT64_MAX hundredths, 9223372036854775807, which shows as 92,233,720,368,547,758.07.
TEST(FormatMoney, ShowsEachCurrencyWithItsSeparators) {
    const FormatCase cases[] = {
        {123450, kCentsMoneyMask, kDollar, "$1,234.50"},
        {123450, kCentsMoneyMask, kEuro, kEuroSign + "1.234,50"},
        {123450, kCentsMoneyMask, kPound, kPoundSign + "1,234.50"},
        {123460, kWholeMoneyMask, kPound, kPoundSign + "1,235"},
        {123456780, kCentsMoneyMask, kEuro, kEuroSign + "1.234.567,80"},
        {123456780, kWholeMoneyMask, kEuro, kEuroSign + "1.234.568"},
        // whole units round halves to even
        {250, kWholeMoneyMask, kDollar, "$2"},
        {350, kWholeMoneyMask, kDollar, "$4"},
        {123450, kWholeMoneyMask, kDollar, "$1,234"},
        {123550, kWholeMoneyMask, kDollar, "$1,236"},
        {1200000, kWholeMoneyMask, kDollar, "$12,000"},
        // below one unit
        {50, kCentsMoneyMask, kDollar, "$.50"},
        {50, kCentsMoneyMask, kEuro, kEuroSign + ",50"},
        {5, kCentsMoneyMask, kDollar, "$.05"},
        {0, kCentsMoneyMask, kDollar, "$.00"},
        // an amount that shows no whole unit still shows a digit
        {0, kWholeMoneyMask, kDollar, "$0"},
        {30, kWholeMoneyMask, kDollar, "$0"},
        {50, kWholeMoneyMask, kEuro, kEuroSign + "0"},
        {150, kWholeMoneyMask, kDollar, "$2"},
        // negative amounts
        {-123450, kCentsMoneyMask, kDollar, "-$1,234.50"},
        {-123450, kCentsMoneyMask, kEuro, "-" + kEuroSign + "1.234,50"},
        {-5000, kWholeMoneyMask, kPound, "-" + kPoundSign + "50"},
        // the largest amounts
        {std::numeric_limits<Money>::max(), kCentsMoneyMask, kDollar, "$92,233,720,368,547,758.07"},
        {std::numeric_limits<Money>::min(), kWholeMoneyMask, kDollar, "-$92,233,720,368,547,758"},
        // an option outside the table shows dollars
        {123450, kCentsMoneyMask, 7, "$1,234.50"},
        {123450, kCentsMoneyMask, -1, "$1,234.50"},
    };
    for (const FormatCase& c : cases) {
        // The trace names the value, mask and option, so a failing case in the table can be found.
        SCOPED_TRACE(std::to_string(c.value) + " " + std::string(c.mask) + " option " +
                     std::to_string(c.currency));
        EXPECT_EQ(FormatMoney(c.value, c.mask, c.currency), c.text);
    }
}

// plain is the field text with currency signs and the currency's grouping marks removed. amount is
// what MoneyFromText reads from plain, and nullopt when it does not fit in Money.
struct PlainCase {
    std::string fieldText;
    int currency;
    std::string plain;
    std::optional<Money> amount;
};

// Under the dollar only commas are dropped, so "1.234,56" becomes 1.23456, which rounds to 1.23,
// or 123 hundredths. "12000.555" rounds at the hundredths half to even: the kept digit 5 is odd,
// so it goes up to 12000.56, or 1200056.
TEST(PlainMoneyText, ReadsFieldTextsBack) {
    const PlainCase cases[] = {
        {"$1,234", kDollar, "1234", 123400},
        {kEuroSign + "1.234,56", kEuro, "1234.56", 123456},
        {kEuroSign + "1.234.567,80", kEuro, "1234567.80", 123456780},
        {kPoundSign + "1,235", kPound, "1235", 123500},
        {"1.234,56", kDollar, "1.23456", 123}, // the dot is the decimal point, the comma is dropped
        {"$12,000.555", kDollar, "12000.555", 1200056},
        {"12" + kPoundSign + "3$4" + kEuroSign, kDollar, "1234", 123400}, // signs go wherever they stand
        {"$.50", kDollar, ".50", 50},
        {"-$50", kDollar, "-50", -5000},
        {"abc", kDollar, "abc", 0},
        {"", kEuro, "", 0},
        {"99999999999999999999", kDollar, "99999999999999999999", std::nullopt},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.fieldText);
        const std::string plain = PlainMoneyText(c.fieldText, c.currency);
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(MoneyFromText(plain), c.amount);
    }
}

TEST(PlainMoneyText, ReadsBackWhatFormatMoneyShows) {
    const Money amounts[] = {123456780, 50, 100, 99999999999, 123450};
    for (int currency : {kDollar, kEuro, kPound}) {
        for (Money amount : amounts) {
            SCOPED_TRACE(std::to_string(amount) + " option " + std::to_string(currency));
            // The round trip must hold for every currency with the cents mask: formatting,
            // stripping back to plain text, then reading must give the same hundredths.
            EXPECT_EQ(MoneyFromText(PlainMoneyText(FormatMoney(amount, kCentsMoneyMask, currency), currency)),
                      amount);
        }
    }
}

struct NormalizeCase {
    std::string typed;
    int currency;
    std::string shown;
};

// The typed text is first read into hundredths, then shown as whole units, so it is rounded twice.
// "1234.567" becomes 123457 hundredths and then 1,235. "2.505" becomes 2.50, and then its half
// goes to the even 2. Zero, negative, unreadable or oversized amounts give an empty field.
// "92233720368547758.08" is one hundredth past INT64_MAX.
TEST(NormalizeMoneyText, ShowsWholeUnitsOrNothing) {
    const NormalizeCase cases[] = {
        {"12000", kDollar, "$12,000"},
        {"  12000  ", kDollar, "$12,000"},
        {"$12,000", kDollar, "$12,000"}, // leaving the field again changes nothing
        {"12000", kEuro, kEuroSign + "12.000"},
        {kEuroSign + "12.000", kEuro, kEuroSign + "12.000"},
        {"12000", kPound, kPoundSign + "12,000"},
        {"1234.567", kDollar, "$1,235"}, // stored as 1234.57 first
        {"2.50", kDollar, "$2"},
        {"2.505", kDollar, "$2"}, // 2.505 is kept as 2.50, which shows as 2
        {"3.5", kDollar, "$4"},
        {"1.234,56", kDollar, "$1"},
        {kEuroSign + "1.234,56", kEuro, kEuroSign + "1.235"},
        {"0.30", kDollar, "$0"},
        {"0", kDollar, ""},
        {"0.004", kDollar, ""}, // rounds to no hundredth at all
        {"-50", kDollar, ""},
        {"abc", kDollar, ""},
        {"", kDollar, ""},
        {"99999999999999999999", kDollar, ""},
        {"92233720368547758.07", kDollar, "$92,233,720,368,547,758"},
        {"92233720368547758.08", kDollar, ""},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.typed + " option " + std::to_string(c.currency));
        EXPECT_EQ(NormalizeMoneyText(c.typed, c.currency), c.shown);
    }
}

struct ConvertCase {
    std::string fieldText;
    int oldCurrency;
    int newCurrency;
    std::string shown;
};

// The old currency decides which marks are separators while reading. The result always uses the
// cents mask of the new currency. Amounts that are zero, negative or unreadable give empty text,
// as in NormalizeMoneyText.
TEST(ConvertMoneyText, ReadsUnderTheOldCurrencyAndShowsCentsInTheNew) {
    const ConvertCase cases[] = {
        {"$1,234", kDollar, kEuro, kEuroSign + "1.234,00"},
        {kEuroSign + "1.234", kEuro, kDollar, "$1,234.00"},
        {kEuroSign + "1.234,56", kEuro, kPound, kPoundSign + "1,234.56"},
        {kPoundSign + "12,000", kPound, kPound, kPoundSign + "12,000.00"},
        {"$1,234.50", kDollar, kEuro, kEuroSign + "1.234,50"},
        {"", kDollar, kEuro, ""},
        {"$0", kDollar, kEuro, ""},
        {"-5", kDollar, kPound, ""},
        {"99999999999999999999", kDollar, kEuro, ""},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.fieldText);
        EXPECT_EQ(ConvertMoneyText(c.fieldText, c.oldCurrency, c.newCurrency), c.shown);
    }
}

// Rounding follows the decimal digits: 0.125 keeps the even 2 and gives 12, while 0.135 goes up to
// the even 4 and gives 14. Negative halves behave the same way, so -0.125 gives -12.
TEST(MoneyFromText, RoundsHundredthsHalvesToEven) {
    EXPECT_EQ(MoneyFromText("1234.567"), 123457);
    EXPECT_EQ(MoneyFromText("0.125"), 12);
    EXPECT_EQ(MoneyFromText("0.135"), 14);
    EXPECT_EQ(MoneyFromText("2.675"), 268);
    EXPECT_EQ(MoneyFromText("-0.125"), -12);
    EXPECT_EQ(MoneyFromText("0"), 0);
    // 1e17 units times 100 is 1e19 hundredths, which is above INT64_MAX, about 9.22e18.
    EXPECT_FALSE(MoneyFromText("100000000000000000")); // 1e17 units: too large for Money
    EXPECT_FALSE(MoneyFromText("-1" + std::string(300, '0')));
    // A binary value is rounded as written, not as the binary value just below it.
    EXPECT_EQ(FormatNumber(2.675, "0.00"), "2.68");
    // NaN is shown as zero, not as text for a NaN.
    EXPECT_EQ(FormatNumber(std::nan(""), "0.00"), "0.00");
    // MoneyToReal divides the hundredths by 100.
    EXPECT_DOUBLE_EQ(MoneyToReal(123450), 1234.5);
}

} // namespace
