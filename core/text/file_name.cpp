// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/file_name.h"
#include "core/text/cp1252.h"

#include <QFile>

QString FromFileName(std::string_view name) {
    // The bytes are decoded the way Qt decodes file names for the local system.
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string ToFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

std::string FileNameText(std::string_view name) {
    // The result is shown text: characters code page 1252 lacks come out as 0x81 followed by their
    // UTF-8 bytes.
    return ToShownCp1252(FromFileName(name));
}
