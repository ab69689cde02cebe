// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/update_address.h"

#include <QByteArray>
#include <QtGlobal>

std::string VersionFileAddress() {
    QByteArray fromEnvironment = qgetenv("QUILLMARK_UPDATE_URL");
    // A set but empty variable falls back to the built-in address, like an unset one.
    if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
    return std::string(kBuiltInVersionFileAddress);
}
