// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The upgrade of "quillmark" asked of PackageKit, where that service runs on the system bus (the
// software centre's own way to install updates). PackageKit checks with polkit who may update, and
// installs only from trusted, signed repositories; we ask it for one thing: the update of our package.
#include "core/upgrade/package_upgrade.h"

#include <chrono>
#include <string>
#include <vector>

inline constexpr const char* kPackageKitService = "org.freedesktop.PackageKit";
// PackageKit's transaction flag "only trusted": nothing unsigned or signed by an unknown key.
inline constexpr unsigned long long kPackageKitOnlyTrusted = 1ull << 1;

// True when PackageKit runs on the system bus, or the bus would start it on demand.
bool PackageKitAvailable();

struct PackageKitUpgrade {
    UpgradeOutcome outcome = UpgradeOutcome::PackageFailed;
    std::string detail; // PackageKit's own words on a failure, for the log
};

// Three transactions: RefreshCache, GetUpdates (the update of "quillmark" and its package id, with
// the repository it comes from), and UpdatePackages of that id alone with the only-trusted flag.
// Done when PackageKit finished them all, or when it knows no update of "quillmark" (the caller
// compares the installed versions either way). Every wait is bounded by `limit` in all.
PackageKitUpgrade UpgradeThroughPackageKit(std::chrono::milliseconds limit);

// The update of `package` among PackageKit's package ids ("name;version;arch;data"), or empty.
std::string UpdateIdOf(const std::vector<std::string>& packageIds, const std::string& package);

// PackageKit's error code (its ErrorCode signal) as one of our outcomes.
UpgradeOutcome OutcomeOfPackageKitError(unsigned code);
