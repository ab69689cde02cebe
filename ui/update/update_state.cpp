// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/update_state.h"

#include "core/text/cp1252.h"
#include "core/update/updater_handoff.h"
#include "core/upgrade/package_kit.h"
#include "core/upgrade/package_upgrade.h"
#include "core/upgrade/updater_steps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace {
bool IsExecutable(const QString& path) {
    return QFileInfo(path).isExecutable();
}
} // namespace

// One state for the run, built on the first call. ResetUpdateWindows replaces it whole, so a
// test's route and arguments are cleared along with the run's flags and texts.
UpdateWindowsState& UpdateWindows() {
    static UpdateWindowsState state;
    return state;
}

void ResetUpdateWindows() {
    UpdateWindows() = UpdateWindowsState{};
}

// The same decisions as in update_route.cpp, but the test's route is read from UpdateWindows().
// Nothing is cached. For example, a copy owned by kUpdatedPackage with an executable updater, run
// as root with the helper executable, gives PackageManager even when PackageKit is not available.
UpdateRoute UpdateRouteOfThisCopy() {
    if (UpdateWindows().route) return *UpdateWindows().route;
    const std::optional<std::string> owner =
        OwningPackage(QCoreApplication::applicationFilePath().toStdString());
    if (!owner) return UpdateRoute::Download;
    if (*owner != kUpdatedPackage || !IsExecutable(UpdaterProgramPath())) return UpdateRoute::WebPage;
    // PackageKit where it runs (it asks polkit itself), else our helper through pkexec.
    const bool canAuthenticate = ::geteuid() == 0 || IsExecutable(QStringLiteral("/usr/bin/pkexec"));
    const bool helper = canAuthenticate && IsExecutable(QString::fromLatin1(QM_UPGRADE_HELPER));
    return helper || PackageKitAvailable() ? UpdateRoute::PackageManager : UpdateRoute::WebPage;
}

// A test's arguments, when set, are returned as they stand; otherwise each of QCoreApplication's
// arguments goes through ToCp1252, the program first.
std::vector<std::string> ProgramArguments() {
    if (UpdateWindows().arguments) return *UpdateWindows().arguments;
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(ToCp1252(argument));
    return arguments;
}
