// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/cp1252.h"

#include <array>

namespace {
// Unicode code points of the bytes 0x80..0x9F; 0 marks the five bytes that code page 1252
// leaves undefined, which pass through as the C1 control of the same number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHighTable[byte - 0x80] != 0) return kHighTable[byte - 0x80];
    return byte;
}
} // namespace

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text.append(QChar(ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u <= 0x9F && kHighTable[u - 0x80] == 0)) {
            bytes.push_back(static_cast<char>(u));
            continue;
        }
        char out = '?';
        for (size_t i = 0; i < kHighTable.size(); ++i)
            if (kHighTable[i] == u) out = static_cast<char>(0x80 + i);
        bytes.push_back(out);
    }
    return bytes;
}

char Cp1252Upper(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
    switch (c) {
    case 0x9A:
        return static_cast<char>(0x8A); // s with caron
    case 0x9C:
        return static_cast<char>(0x8C); // ligature oe
    case 0x9E:
        return static_cast<char>(0x8E); // z with caron
    case 0xFF:
        return static_cast<char>(0x9F); // y with diaeresis
    default:
        return byte;
    }
}

bool InCp1252(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
    for (char16_t mapped : kHighTable)
        if (mapped != 0 && mapped == u) return true;
    return false;
}
