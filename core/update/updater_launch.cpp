// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/updater_launch.h"

#include "core/text/file_name.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

QString UpdaterProgramPath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kUpdaterProgramName);
}

bool StartUpdater(const std::string& dataFolder) {
    // The application's directory, PID and file path below need a QCoreApplication.
    if (QCoreApplication::instance() == nullptr) return false;
    const QString updater = UpdaterProgramPath();
    if (!QFileInfo(updater).isExecutable()) return false;
    // Tells the updater which process to wait for, which program file it concerns and which data
    // folder it reports into.
    const QStringList arguments = {
        QStringLiteral("--wait"),    QString::number(QCoreApplication::applicationPid()),
        QStringLiteral("--program"), QCoreApplication::applicationFilePath(),
        QStringLiteral("--data"),    FromFileName(dataFolder)};
    // Detached, so the updater outlives this process and can wait for its end.
    return QProcess::startDetached(updater, arguments);
}
