// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-upgrade: the privileged helper, started as root through pkexec (its own polkit action)
// or by root. It takes nothing from its caller: any argument is refused before anything is done. It
// refreshes Quillmark's package source and upgrades the package "quillmark"; see package_upgrade.h.
#include "core/upgrade/package_upgrade.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 1) {
        std::fputs("quillmark-upgrade: takes no arguments; nothing was changed\n", stderr);
        return static_cast<int>(UpgradeOutcome::ArgumentsRefused);
    }
    // apt's words go to our caller's output, which may be a pipe nobody reads any more: a lost
    // message must not end the helper between the refresh and the upgrade.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    const UpgradeOutcome outcome = RunPackageUpgrade();
    if (outcome != UpgradeOutcome::Done)
        std::fprintf(stderr, "quillmark-upgrade: %s\n", OutcomeText(static_cast<int>(outcome)).c_str());
    return static_cast<int>(outcome);
}
