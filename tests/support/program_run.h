// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built program (QUILLMARK_PROGRAM) run as a user runs it from a terminal without a display,
// over a data folder of the test's own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    int exitCode = -1; // -1: it crashed or did not end within a minute
    std::string standardError;
};

inline ProgramRun RunQuillmark(const QStringList& arguments, const std::filesystem::path& dataFolder,
                               const std::vector<std::pair<QString, QString>>& extraEnvironment = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMARK_HOME"), QString::fromStdString(dataFolder.string()));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the modes pick their own
    environment.remove(QStringLiteral("DISPLAY"));
    for (const auto& [name, value] : extraEnvironment)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("QUILLMARK_PROGRAM"), arguments);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}
