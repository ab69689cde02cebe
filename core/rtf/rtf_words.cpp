// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/rtf_words.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Each entry is compared whole and with letter case, so "header" does not cover "headerl" or
// "headerf", and each form has its own entry.
constexpr std::array<std::string_view, 40> kSkippedDestinations = {
    "fonttbl",
    "stylesheet",
    "info",
    "pict",
    "listtable",
    "listoverridetable",
    "rsidtbl",
    "filetbl",
    "revtbl",
    "generator",
    "xmlnstbl",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "pgdsctbl",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "footnote",
    "fldinst",
    "object",
    "objdata",
    "nonshppict",
    "shpinst",
    "bkmkstart",
    "bkmkend",
    "author",
    "operator",
    "title",
    "subject",
    "keywords",
    "comment",
    "doccomm",
    "private",
};

// Each word stands for one UTF-16 unit. "line" gives U+2028, which the HTML writer turns into
// <br/>; "cell" gives a tab, so table cells come out as tab-separated text.
constexpr std::array<std::pair<std::string_view, char16_t>, 15> kSymbolWords = {{
    {"tab", u'\t'},
    {"cell", u'\t'},
    {"line", u'\u2028'},
    {"bullet", u'\u2022'},
    {"emdash", u'\u2014'},
    {"endash", u'\u2013'},
    {"lquote", u'\u2018'},
    {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'},
    {"emspace", u'\u2003'},
    {"enspace", u'\u2002'},
    {"qmspace", u'\u2005'},
    {"zwj", u'\u200D'},
    {"zwnj", u'\u200C'},
}};

// Keyed by the character after the backslash: the escaped backslash and braces stand for
// themselves, '~' gives a no-break space, '_' a non-breaking hyphen and '-' a soft hyphen.
constexpr std::array<std::pair<char, char16_t>, 6> kSymbols = {{
    {'\\', u'\\'},
    {'{', u'{'},
    {'}', u'}'},
    {'~', u'\u00A0'},
    {'_', u'\u2011'},
    {'-', u'\u00AD'},
}};

// Only the variants are listed; the plain underline word is not in this table.
constexpr std::array<std::string_view, 15> kUnderlineVariants = {
    "uld",   "uldb",     "uldash", "uldashd", "uldashdd",   "ulhwave",  "ulldash",   "ulth",
    "ulthd", "ulthdash", "ulw",    "ulwave",  "ululdbwave", "uldbwave", "ulthldash",
};

} // namespace

bool IsSkippedDestination(std::string_view word) {
    return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
           kSkippedDestinations.end();
}

// Linear scan over the table; the first name that matches exactly wins, and a word not in the
// table gives std::nullopt.
std::optional<QChar> SymbolWordCharacter(std::string_view word) {
    for (const auto& [name, character] : kSymbolWords)
        if (name == word) return QChar(character);
    return std::nullopt;
}

std::optional<QChar> SymbolCharacter(char symbol) {
    // Same scan as above, keyed by a single character.
    for (const auto& [name, character] : kSymbols)
        if (name == symbol) return QChar(character);
    return std::nullopt;
}

bool IsUnderlineVariant(std::string_view word) {
    return std::find(kUnderlineVariants.begin(), kUnderlineVariants.end(), word) != kUnderlineVariants.end();
}
