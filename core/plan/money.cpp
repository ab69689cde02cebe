// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/money.h"

#include "core/plan/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The mask with its last "#" (outside escapes) turned into "0", so that one digit always shows.
std::string WithOneDigitShown(std::string_view mask) {
    // The scan stops at the first unescaped ".", so only whole places can be forced, and a
    // backslash skips the character it escapes, so "\#" is never picked: "#," becomes "0,",
    // "#,.00" becomes "0,.00".
    std::string forced(mask);
    size_t lastOptional = std::string::npos;
    for (size_t i = 0; i < forced.size(); ++i) {
        if (forced[i] == '\\')
            ++i;
        else if (forced[i] == '.')
            break;
        else if (forced[i] == '#')
            lastOptional = i;
    }
    if (lastOptional != std::string::npos) forced[lastOptional] = '0';
    return forced;
}

// The euro writes "." between thousands and "," before the decimals.
void ExchangeSeparators(std::string& text) {
    for (char& c : text) {
        if (c == '.')
            c = ',';
        else if (c == ',')
            c = '.';
    }
}

bool IsCurrencySign(char c) {
    return c == '$' || c == '\x80' || c == '\xA3';
}

} // namespace

std::optional<Money> MoneyFromText(std::string_view plainText) {
    return ToScaledInteger(ReadLeadingNumber(plainText), 2);
}

double MoneyToReal(Money value) {
    return static_cast<double>(value) / 100.0;
}

std::string_view CurrencySymbolEntry(int currency) {
    if (currency < 0 || currency >= static_cast<int>(kCurrencySymbols.size()))
        return kCurrencySymbols[kDollar];
    return kCurrencySymbols[static_cast<size_t>(currency)];
}

std::string FormatMoney(Money value, std::string_view mask, int currency) {
    const std::string symbol(CurrencySymbolEntry(currency));
    const DecimalNumber amount = DecimalFromScaled(value, 2);
    // With "#," an amount such as 40 (0.40) rounds to no whole digit and the text is only the
    // symbol; the retry with a forced "0" place gives "$0".
    std::string text = FormatNumber(amount, symbol + std::string(mask));
    // "$" alone for an amount that rounds to zero whole units reads as a missing figure.
    if (!HasDigit(text)) text = FormatNumber(amount, symbol + WithOneDigitShown(mask));
    // Swapping after formatting turns "1,234.50" into "1.234,50"; the escaped symbol holds neither
    // character, so it stays as it is.
    if (currency == kEuro) ExchangeSeparators(text);
    return text;
}

std::string PlainMoneyText(std::string_view fieldText, int currency) {
    std::string plain;
    for (char c : fieldText) {
        if (IsCurrencySign(c)) continue;
        // Any option other than kEuro reads with the dollar's separators, as CurrencySymbolEntry
        // shows options outside the table as dollars.
        if (currency == kEuro) {
            if (c == '.') continue;
            if (c == ',') c = '.';
        } else if (c == ',') {
            continue;
        }
        plain += c;
    }
    return plain;
}

std::string NormalizeMoneyText(std::string_view fieldText, int currency) {
    const std::optional<Money> amount = MoneyFromText(PlainMoneyText(fieldText, currency));
    if (!amount || *amount <= 0) return {};
    // The whole mask rounds halves to even, so "12.5" (1250) shows "$12" and "13.5" shows "$14".
    return FormatMoney(*amount, kWholeMoneyMask, currency);
}

std::string ConvertMoneyText(std::string_view fieldText, int oldCurrency, int newCurrency) {
    // The amount is kept, not converted; only symbol and separators change. Reading under the old
    // currency matters: "€1.234,00" read by the dollar rule would be 1.23, but read as euros it
    // becomes "$1,234.00".
    const std::optional<Money> amount = MoneyFromText(PlainMoneyText(fieldText, oldCurrency));
    if (!amount || *amount <= 0) return {};
    return FormatMoney(*amount, kCentsMoneyMask, newCurrency);
}
