// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-updater: has the system's package manager upgrade Quillmark after the program has
// ended, and starts the program again to tell the outcome.
//
//   quillmark-updater --wait PID --program PATH --data FOLDER
//
// Started by the program as its last act, as the user. It holds the data folder's update lock from
// its start, waits for PID to end, asks for the one fixed upgrade (of PackageKit where it runs on the
// system bus; otherwise quillmark-upgrade: directly as root, or through pkexec, which asks for the
// administrator's password), and compares the
// installed version before and after. A newer version goes to Updater.ini ("Program",
// "NewVersion") and the program is started with "/update"; otherwise the reason goes to
// Updater.ini ("Program", "Failure") and the program is started plainly, so that it tells the
// failure at once. Nothing given here reaches the privileged step.
#include "core/settings/settings_file.h"
#include "core/update/updater_handoff.h"
#include "core/upgrade/package_kit.h"
#include "core/upgrade/package_upgrade.h"
#include "core/upgrade/updater_steps.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {
constexpr auto kProgramEndLimit = std::chrono::seconds(60);
constexpr int kUpgradeLimitMs = 30 * 60 * 1000;
constexpr const char* kPkexec = "/usr/bin/pkexec";
constexpr const char* kHelper = QM_UPGRADE_HELPER;
constexpr const char* kUpdaterIni = "Updater.ini";

std::map<std::string, std::string> Options(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    return options;
}

std::string Option(const std::map<std::string, std::string>& options, const char* name) {
    const auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

// The helper's exit code: run directly as root, otherwise through pkexec.
int RunUpgradeHelper() {
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    if (::geteuid() == 0)
        helper.start(QString::fromLatin1(kHelper), {});
    else
        helper.start(QString::fromLatin1(kPkexec), {QString::fromLatin1(kHelper)});
    if (!helper.waitForStarted(30000)) return static_cast<int>(UpgradeOutcome::PackageFailed);
    if (!helper.waitForFinished(kUpgradeLimitMs)) {
        helper.kill();
        helper.waitForFinished(5000);
        return static_cast<int>(UpgradeOutcome::PackageFailed);
    }
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode()
                                                       : static_cast<int>(UpgradeOutcome::PackageFailed);
}

// The newer installed version, or empty with the reason on `why`.
std::string Upgrade(const std::string& program, std::string& why) {
    if (OwningPackage(program) != kUpdatedPackage) {
        why = "This copy of Quillmark was not installed from its package, so the package manager "
              "cannot update it.";
        return {};
    }
    const std::optional<std::string> before = InstalledVersion(kUpdatedPackage);
    int helperExit = 0;
    if (PackageKitAvailable()) {
        const PackageKitUpgrade asked = UpgradeThroughPackageKit(std::chrono::milliseconds(kUpgradeLimitMs));
        helperExit = static_cast<int>(asked.outcome);
        std::fprintf(stderr, "quillmark-updater: asked PackageKit%s%s\n", asked.detail.empty() ? "" : ": ",
                     asked.detail.c_str());
    } else {
        helperExit = RunUpgradeHelper();
    }
    const std::optional<std::string> after = InstalledVersion(kUpdatedPackage);
    if (before && after && IsNewerPackageVersion(*after, *before)) return *after;
    why = OutcomeText(helperExit);
    return {};
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "quillmark-updater: %s\n", why.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    // Our output goes where the program's went, and the program has ended: a message written to a
    // pipe nobody reads any more must not end the update (nor the helper, which writes there too).
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    const std::map<std::string, std::string> options = Options(argc, argv);
    const std::string program = Option(options, "--program");
    std::string data = Option(options, "--data");
    const long pid = std::strtol(Option(options, "--wait").c_str(), nullptr, 10);
    if (program.empty() || data.empty() || pid <= 0) return Refuse("missing arguments");
    if (!data.ends_with('/')) data += '/';

    UpdateLock lock(data);
    if (!lock.held()) return Refuse("another update is being installed");
    if (!WaitForProcessEnd(pid, kProgramEndLimit)) return Refuse("the program did not end");

    std::string why;
    const std::string installed = Upgrade(program, why);
    const std::string report = data + kUpdaterIni;
    const bool recorded = installed.empty() ? PutIniChecked(report, "Program", "Failure", why)
                                            : PutIniChecked(report, "Program", "NewVersion", installed);
    if (!installed.empty())
        std::fprintf(stderr, "quillmark-updater: installed %s\n", installed.c_str());
    else
        Refuse(why);
    // The program started again must not find the lock taken.
    lock.release();
    QStringList arguments;
    if (!installed.empty() && recorded) arguments << QStringLiteral("/update");
    QProcess::startDetached(QString::fromStdString(program), arguments);
    return installed.empty() ? 1 : 0;
}
