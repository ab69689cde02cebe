// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/number_text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One place of a number mask.
struct MaskPlace {
    // "0" gives kDigit, "#" kOptionalDigit, anything else a literal; `literal` is only meaningful
    // for kLiteral.
    enum Kind { kDigit, kOptionalDigit, kLiteral } kind;
    char literal = 0;
    bool isDigit() const { return kind != kLiteral; }
};

struct NumberMask {
    std::vector<MaskPlace> whole;    // places before the decimal point
    std::vector<MaskPlace> fraction; // places after it
    bool hasPoint = false;
    bool grouping = false;
};

NumberMask ParseMask(std::string_view text) {
    NumberMask mask;
    for (size_t i = 0; i < text.size(); ++i) {
        // After the first "." every place goes to the fraction, and a second "." falls through to
        // a literal, so "0.0." ends with a literal point.
        std::vector<MaskPlace>& places = mask.hasPoint ? mask.fraction : mask.whole;
        const char c = text[i];
        if (c == '\\') {
            // A backslash at the very end of the mask adds nothing.
            if (++i < text.size()) places.push_back({MaskPlace::kLiteral, text[i]});
        } else if (c == '0') {
            places.push_back({MaskPlace::kDigit});
        } else if (c == '#') {
            places.push_back({MaskPlace::kOptionalDigit});
        } else if (c == '.' && !mask.hasPoint) {
            mask.hasPoint = true;
        } else if (c == ',') {
            // The "," is no place of its own, so "#,", ",#" and even a "," after the point all
            // group the whole digits the same way.
            mask.grouping = true;
        } else {
            places.push_back({MaskPlace::kLiteral, c});
        }
    }
    return mask;
}

size_t CountDigitPlaces(const std::vector<MaskPlace>& places) {
    size_t count = 0;
    for (const MaskPlace& place : places)
        count += place.isDigit() ? 1 : 0;
    return count;
}

// Writes the whole digits over the mask's whole places. The digits stand right-aligned on the
// digit places; digits beyond the places all go to the first one; a "0" place and every digit place
// to its right always show a digit.
class WholePartWriter {
  public:
    WholePartWriter(const NumberMask& mask, const std::string& wholeDigits) : mask_(mask) {
        const size_t places = CountDigitPlaces(mask.whole);
        size_t firstZero = places;
        size_t index = 0;
        for (const MaskPlace& place : mask.whole) {
            if (!place.isDigit()) continue;
            // firstZero is the index, among digit places only, of the leftmost "0"; it stays at
            // `places` when the mask has none.
            if (place.kind == MaskPlace::kDigit && firstZero == places) firstZero = index;
            ++index;
        }
        digits_ = wholeDigits;
        const size_t shownAtLeast = places - firstZero;
        // Every place from the first "0" rightwards must show a digit, so the digits are padded on
        // the left: "#00" has 3 places, firstZero 1, so "5" becomes "05".
        if (digits_.size() < shownAtLeast) digits_.insert(0, shownAtLeast - digits_.size(), '0');
    }

    void writeTo(std::string& out) {
        const size_t places = CountDigitPlaces(mask_.whole);
        size_t placeIndex = 0;
        for (const MaskPlace& place : mask_.whole) {
            if (!place.isDigit()) {
                out += place.literal;
                continue;
            }
            // fromRight is this place's distance from the rightmost digit place; digit next_ sits
            // digits_.size()-1-next_ from the right, and each place writes the digits at or beyond
            // its distance: "12345" on "#0" writes "1234" on the first place, "5" on the second.
            const size_t fromRight = places - 1 - placeIndex++;
            // The first place takes every digit at or beyond its position.
            while (next_ < digits_.size() && digits_.size() - 1 - next_ >= fromRight)
                writeDigit(out);
        }
        // A mask with decimal places but no whole places still shows the whole digits.
        if (places == 0 && !mask_.fraction.empty())
            while (next_ < digits_.size())
                writeDigit(out);
    }

  private:
    void writeDigit(std::string& out) {
        out += digits_[next_++];
        const size_t remaining = digits_.size() - next_;
        // A comma follows a digit when a positive multiple of three digits remain: "1234567" gets
        // one after "1" (6 left) and after "4" (3 left), giving "1,234,567".
        if (mask_.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    }

    const NumberMask& mask_;
    std::string digits_;
    size_t next_ = 0;
};

// Writes the decimals; a "#" place shows nothing once only zeros on "#" places follow.
void WriteFraction(std::string& out, const std::vector<MaskPlace>& places, const std::string& digits) {
    size_t lastShown = 0; // one past the last digit place that shows its digit
    size_t index = 0;
    for (const MaskPlace& place : places) {
        if (!place.isDigit()) continue;
        // A "0" place always moves lastShown on; a "#" place only when its digit is not '0'. With
        // ".0##", digits "500" show ".5" and "505" show ".505", since a zero before a shown digit
        // still shows. `digits` has one character per digit place because FormatNumber resizes it.
        if (place.kind == MaskPlace::kDigit || digits[index] != '0') lastShown = index + 1;
        ++index;
    }
    index = 0;
    for (const MaskPlace& place : places) {
        if (!place.isDigit()) {
            out += place.literal;
        } else {
            if (index < lastShown) out += digits[index];
            ++index;
        }
    }
}

} // namespace

DecimalNumber ReadLeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    DecimalNumber number;
    // The sign is only taken right after the blanks, and "+" is consumed without changing the
    // sign.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
    while (i < text.size() && IsDigit(text[i]))
        number.wholeDigits += text[i++];
    // The point is consumed even with no digits after it, so "5." reads 5; a second point ends the
    // number, so "1.2.3" reads 1.2.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            number.fractionDigits += text[i++];
    }
    Normalize(number);
    return number;
}

float LeadingNumberFloat(std::string_view text) {
    return ToFloat(ReadLeadingNumber(text));
}
std::int32_t LeadingInteger(std::string_view text) {
    return ToInt32Clamped(ReadLeadingNumber(text));
}

std::string FormatNumber(const DecimalNumber& value, std::string_view maskText) {
    const NumberMask mask = ParseMask(maskText);
    const size_t decimals = CountDigitPlaces(mask.fraction);
    const DecimalNumber rounded = RoundToPlaces(value, static_cast<int>(decimals));
    std::string fraction = rounded.fractionDigits;
    // Pads with zeros so WriteFraction has exactly one digit per fraction place: 0.5 with two
    // places gives "50".
    fraction.resize(decimals, '0');

    std::string out;
    const bool showsNumber = decimals + CountDigitPlaces(mask.whole) > 0;
    // A mask made only of literals shows no digits, so it gets no minus sign either.
    if (rounded.negative && showsNumber) out += '-';
    WholePartWriter(mask, rounded.wholeDigits).writeTo(out);
    // The point is written whenever the mask has one, even when no decimal shows: 3 with "#.##"
    // gives "3.".
    if (mask.hasPoint) out += '.';
    WriteFraction(out, mask.fraction, fraction);
    return out;
}

std::string FormatNumber(double value, std::string_view mask) {
    return FormatNumber(DecimalFromDouble(value), mask);
}
std::string FormatNumber(float value, std::string_view mask) {
    return FormatNumber(DecimalFromFloat(value), mask);
}
std::string FormatNumber(std::int64_t value, std::string_view mask) {
    return FormatNumber(DecimalFromScaled(value, 0), mask);
}
std::string FormatNumber(int value, std::string_view mask) {
    return FormatNumber(std::int64_t{value}, mask);
}

std::string IntegerText(std::int64_t value) {
    return std::to_string(value);
}

std::int64_t LeadingWholeNumber(std::string_view text) {
    const DecimalNumber number = ReadLeadingNumber(text);
    if (const auto whole = ToScaledInteger(number, 0)) return *whole;
    // A value beyond 64 bits saturates on the side of its sign.
    return number.negative ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
}

std::string NormalizePercentText(std::string_view fieldText) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    const DecimalNumber entry = ReadLeadingNumber(fieldText);
    // The entry as a whole count of tenths, held within 32 bits.
    const std::optional<std::int64_t> tenths = ToScaledInteger(entry, 1);
    // A tenths count outside 64 bits takes the limit by sign, the rest is clamped: "12.34" is 123
    // tenths, "12.3"; "-99999999999" is held at -2147483648, shown "-214748364.8".
    const std::int64_t held = tenths ? std::clamp(*tenths, kLow, kHigh) : (entry.negative ? kLow : kHigh);
    return FormatNumber(DecimalFromScaled(held, 1), "0.0");
}
