// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dates/typed_date.h"

#include "core/dates/dates.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The format's fields in order, each as its upper-case letter.
std::string fieldsOf(std::string_view format) {
    std::string fields;
    // previous holds the last field letter seen, so a run such as "YYYY" adds one Y, and any other
    // character resets it to 0, so "M/M" gives "MM"; "MM/DD/YYYY" gives "MDY".
    char previous = 0;
    for (char c : format) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const bool field = letter == 'M' || letter == 'D' || letter == 'Y';
        if (field && letter != previous) fields += letter;
        previous = field ? letter : 0;
    }
    return fields;
}

// The runs of digits in the text.
std::vector<std::string> numbersOf(std::string_view text) {
    std::vector<std::string> numbers;
    std::string current;
    for (char c : text) {
        if (isDigit(c)) {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(current);
            current.clear();
        }
    }
    // The last run has no separator after it, so it is added here: "11/5/19" gives {"11", "5",
    // "19"}.
    if (!current.empty()) numbers.push_back(current);
    return numbers;
}

bool isLeap(int year) {
    // The Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1 to 12, since it indexes the table; ReadTypedDate checks it before
    // any call.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<CivilDate> ReadTypedDate(std::string_view text, std::string_view format, CivilDate current) {
    const std::string fields = fieldsOf(format);
    const std::vector<std::string> numbers = numbersOf(text);
    // Each field needs exactly one number: "11/5" against "MM/DD/YYYY" has two numbers for three
    // fields and gives nullopt, as does a format with no M, D or Y.
    if (fields.empty() || numbers.size() != fields.size()) return std::nullopt;
    CivilDate date = current;
    bool hasDay = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& digits = numbers[i];
        // At most four digits keeps stoi within int, and the digits alone guarantee it does not
        // throw.
        if (digits.size() > 4) return std::nullopt;
        const int value = std::stoi(digits);
        switch (fields[i]) {
        case 'M':
            date.month = value;
            break;
        case 'D':
            date.day = value;
            hasDay = true;
            break;
        default:
            // fieldsOf gives only M, D and Y, so this is the year; the number of digits goes along
            // so that "19" and "2019" can be told apart.
            date.year = YearFromShortYear(value, static_cast<int>(digits.size()));
            break;
        }
    }
    // The month is checked before daysIn is called, since daysIn indexes its table by month - 1;
    // year 0 ("0000") is refused here.
    if (date.month < 1 || date.month > 12 || date.year < 1) return std::nullopt;
    // Only a day taken from current is pulled back: current 31 January 2020, format "MM", text "2"
    // gives 29 February 2020.
    if (!hasDay && date.day > daysIn(date.month, date.year)) date.day = daysIn(date.month, date.year);
    // A typed day is never pulled back, so "2/30/2020" against "MM/DD/YYYY" gives nullopt.
    if (date.day < 1 || date.day > daysIn(date.month, date.year)) return std::nullopt;
    return date;
}
