// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one request that may run as root: upgrade the package "quillmark" from its own repository,
// which apt verifies against the key the package installed. The privileged helper
// (quillmark-upgrade) runs it and takes nothing from its caller; the updater tells its outcome.
#include <string>
#include <vector>

inline constexpr const char* kUpdatedPackage = "quillmark";
// The deb822 sources entry that the package's maintainer script writes.
inline constexpr const char* kPackageSources = "/etc/apt/sources.list.d/quillmark.sources";
// Held by the helper for as long as it runs, so that two upgrades never overlap.
inline constexpr const char* kHelperLockFile = "/run/lock/quillmark-upgrade.lock";

// The helper's exit codes. 126 and 127 are pkexec's own (the authentication was dismissed or
// refused, or the helper could not be started), so the helper never uses them.
enum class UpgradeOutcome : int {
    Done = 0,
    ArgumentsRefused = 2,
    NotRoot = 3,
    AlreadyRunning = 4,
    NoSources = 5,
    SignatureRefused = 10,
    RepositoryExpired = 11,
    IndexTampered = 12,
    PackageManagerBusy = 13,
    RemovalNeeded = 14,
    RepositoryUnreachable = 15,
    PackageFailed = 16,
    AuthenticationDismissed = 126,
    NotAuthorised = 127,
};

// The two commands, in order: refresh only our source's index, then upgrade only our package,
// never removing another one. apt-get checks the signature, the validity date, sizes and digests.
std::vector<std::vector<std::string>> UpgradeCommandLines();

// What apt's output (C locale) and exit code mean for the user; Done only for exit code 0 without
// a failed download among its lines.
UpgradeOutcome OutcomeOfApt(int exitCode, const std::string& output);

// The outcome in plain words, for the notice after the update (an exit code that is none of ours
// is told as a failure of the package manager).
std::string OutcomeText(int exitCode);

// The helper's work, as root: the lock, then the commands. Its result is the exit code.
UpgradeOutcome RunPackageUpgrade();
