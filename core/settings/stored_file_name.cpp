// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/stored_file_name.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"

#include <QStringDecoder>

namespace {

// Whether the bytes are valid UTF-8 (a byte-order mark included) and hold a byte above 0x7F.
bool IsUtf8BeyondAscii(std::string_view bytes) {
    // Pure ASCII bytes give false at once, without running the decoder.
    bool beyond = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) beyond = true;
    if (!beyond) return false;
    // Decoding errors and U+FFFD both count as invalid. So bytes that literally hold the UTF-8 of
    // U+FFFD are read as code page 1252.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
}

} // namespace

std::string StoredFileName(std::string_view fileName) {
    const QString name = FromFileName(fileName);
    const std::string cp1252 = ToCp1252(name);
    // A name is kept as code page 1252 bytes only if it round-trips through the code page and back
    // to the same file-system bytes. A Cyrillic name turns into '?' and fails, so its UTF-8 bytes
    // are stored.
    const bool held = FromCp1252(cp1252) == name && ToFileName(name) == fileName;
    // Code page 1252 bytes that would read back as UTF-8 are stored as the name's own bytes
    // instead.
    if (held && !IsUtf8BeyondAscii(cp1252)) return cp1252;
    return std::string(fileName);
}

std::string FileNameFromStored(std::string_view value) {
    // This is the same test StoredFileName applied, so each stored form is read the way it was
    // written.
    if (IsUtf8BeyondAscii(value)) return std::string(value);
    return ToFileName(FromCp1252(value));
}
