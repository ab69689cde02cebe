// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/update_route.h"

#include "core/update/updater_launch.h"
#include "core/upgrade/package_kit.h"
#include "core/upgrade/package_upgrade.h"
#include "core/upgrade/updater_steps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <unistd.h>

namespace {
// A function-local static, so it exists on first use and lasts the run; while it is empty,
// UpdateRouteOfThisCopy asks the machine.
std::optional<UpdateRoute>& RouteOverride() {
    static std::optional<UpdateRoute> route;
    return route;
}

bool IsExecutable(const QString& path) {
    return QFileInfo(path).isExecutable();
}
} // namespace

// Nothing is cached: each call asks again unless a test has set a route. The decisions run in
// order: no owning package gives Download; a package other than kUpdatedPackage, or no executable
// updater, gives WebPage; otherwise PackageManager when PackageKit is available or the helper is
// executable and can run as root. For example, owned by kUpdatedPackage with the updater present,
// not root, no pkexec and no PackageKit, it gives WebPage.
UpdateRoute UpdateRouteOfThisCopy() {
    if (RouteOverride()) return *RouteOverride();
    const std::optional<std::string> owner =
        OwningPackage(QCoreApplication::applicationFilePath().toStdString());
    if (!owner) return UpdateRoute::Download;
    if (*owner != kUpdatedPackage || !IsExecutable(UpdaterProgramPath())) return UpdateRoute::WebPage;
    // PackageKit where it runs (it asks polkit itself), else our helper through pkexec.
    const bool canAuthenticate = ::geteuid() == 0 || IsExecutable(QStringLiteral("/usr/bin/pkexec"));
    const bool helper = canAuthenticate && IsExecutable(QString::fromLatin1(QM_UPGRADE_HELPER));
    return helper || PackageKitAvailable() ? UpdateRoute::PackageManager : UpdateRoute::WebPage;
}

void SetUpdateRouteForTesting(std::optional<UpdateRoute> route) {
    RouteOverride() = route;
}
