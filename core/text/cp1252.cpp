// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/cp1252.h"

#include <array>
#include <optional>
#include <utility>

namespace {
// Unicode code points of the bytes 0x80..0x9F; 0 marks the five bytes that code page 1252
// leaves undefined, which pass through as the C1 control of the same number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr unsigned char kShownCharacter = 0x81; // starts a character the code page lacks

char16_t ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHighTable[byte - 0x80] != 0) return kHighTable[byte - 0x80];
    return byte;
}

// The character ToShownCp1252 wrote at the start of `bytes` (just after its 0x81), and how many
// bytes it takes; nothing when they are not the UTF-8 of a character the code page lacks, so that a
// stray 0x81 in a file's text shows as it always did.
std::optional<std::pair<QString, size_t>> ShownCharacter(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0                 ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (length == 0 || lead > 0xF4 || bytes.size() < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return std::nullopt;
    const QString character = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
    // One character, decoded without loss (no overlong form or surrogate), that the code page lacks.
    if (character.toUtf8() != QByteArray(bytes.data(), static_cast<qsizetype>(length))) return std::nullopt;
    if (character.size() == 1 && InCp1252(character[0])) return std::nullopt;
    return std::pair{character, length};
}
} // namespace

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == kShownCharacter) {
            if (const auto shown = ShownCharacter(bytes.substr(i + 1))) {
                text.append(shown->first);
                i += shown->second;
                continue;
            }
        }
        text.append(QChar(ToUnicode(byte)));
    }
    return text;
}

std::string ToShownCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (!pair && InCp1252(text[i])) {
            bytes += ToCp1252(character);
        } else {
            bytes.push_back(static_cast<char>(kShownCharacter));
            bytes += character.toUtf8().toStdString();
        }
        if (pair) ++i;
    }
    return bytes;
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
