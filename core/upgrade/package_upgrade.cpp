// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/upgrade/package_upgrade.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Each apt command may run up to 15 minutes (900000 ms) once started. Past that, RunApt kills it
// and reports PackageFailed without reading any of its output.
constexpr int kCommandLimitMs = 15 * 60 * 1000;
constexpr const char* kAptGet = "/usr/bin/apt-get";

// One phrase of apt's output and the outcome it stands for. OutcomeOfApt returns the outcome of
// the first entry whose phrase occurs anywhere in the output.
struct OutputSign {
    const char* words;
    UpgradeOutcome outcome;
};
// Checked in order: a refused signature also makes apt say that a download failed.
constexpr std::array<OutputSign, 13> kSigns{{
    {"NO_PUBKEY", UpgradeOutcome::SignatureRefused},
    {"signatures were invalid", UpgradeOutcome::SignatureRefused},
    {"is not signed", UpgradeOutcome::SignatureRefused},
    {"is expired", UpgradeOutcome::RepositoryExpired},
    {"is not valid yet", UpgradeOutcome::RepositoryExpired},
    {"Hash Sum mismatch", UpgradeOutcome::IndexTampered},
    {"File has unexpected size", UpgradeOutcome::IndexTampered},
    {"Could not get lock", UpgradeOutcome::PackageManagerBusy},
    {"Unable to acquire the dpkg frontend lock", UpgradeOutcome::PackageManagerBusy},
    {"remove is disabled", UpgradeOutcome::RemovalNeeded},
    {"Failed to fetch", UpgradeOutcome::RepositoryUnreachable},
    {"failed to download", UpgradeOutcome::RepositoryUnreachable},
    {"Unable to locate package", UpgradeOutcome::RepositoryUnreachable},
}};

// A fixed environment: nothing of the caller's (APT_CONFIG, PATH, locale) reaches apt.
QProcessEnvironment FixedEnvironment() {
    // Built empty, not from the system environment, so only the three variables set below exist
    // for apt.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin"));
    // The C locale keeps apt's messages in the English wording that kSigns matches. A translated
    // message would match no sign and fall through to the exit code alone.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // Noninteractive keeps package scripts from asking questions, since standard input is the null
    // device in RunApt.
    environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    return environment;
}

// Runs apt-get with one command line and turns its end into an outcome. A start over 30 s or a run
// over the limit gives PackageFailed. Otherwise the output is copied to stderr for the log and
// classified by OutcomeOfApt.
UpgradeOutcome RunApt(const std::vector<std::string>& commandLine) {
    QProcess apt;
    apt.setProcessEnvironment(FixedEnvironment());
    // Merging puts apt's error lines into the same output that OutcomeOfApt searches, so a sign
    // printed on stderr is still found.
    apt.setProcessChannelMode(QProcess::MergedChannels);
    // With the null device as input, any prompt reads end-of-file at once instead of waiting out
    // the limit.
    apt.setStandardInputFile(QProcess::nullDevice());
    QStringList arguments;
    for (const std::string& argument : commandLine)
        arguments << QString::fromStdString(argument);
    apt.start(QString::fromLatin1(kAptGet), arguments);
    if (!apt.waitForStarted(30000)) return UpgradeOutcome::PackageFailed;
    if (!apt.waitForFinished(kCommandLimitMs)) {
        // After the kill, the short wait gives apt up to 5 s to end before the QProcess goes out
        // of scope.
        apt.kill();
        apt.waitForFinished(5000);
        return UpgradeOutcome::PackageFailed;
    }
    const std::string output = apt.readAll().toStdString();
    std::fputs(output.c_str(), stderr);
    // A crash or signal counts as exit code -1. OutcomeOfApt then gives PackageFailed unless a
    // sign in the output names a more specific cause.
    return OutcomeOfApt(apt.exitStatus() == QProcess::NormalExit ? apt.exitCode() : -1, output);
}
} // namespace

// The update reads only kPackageSources ("-" empties the parts directory), and List-Cleanup=false
// keeps the index files of the other sources. The install does nothing for a package that is not
// installed (--only-upgrade), and fails rather than remove anything, which apt reports as "remove
// is disabled", read as RemovalNeeded. --force-confold keeps locally changed configuration files
// without asking.
std::vector<std::vector<std::string>> UpgradeCommandLines() {
    // Lets apt wait up to 60 seconds for a dpkg lock held by another program before it fails with
    // a lock message, read as PackageManagerBusy.
    const std::string common = "-o=DPkg::Lock::Timeout=60";
    return {
        // The checks are named here so that no local setting of apt can turn them off. Check-Date
        // too: "false" there (set on some images) also turns off the Valid-Until check.
        {"update", "-q", common, std::string("-o=Dir::Etc::SourceList=") + kPackageSources,
         "-o=Dir::Etc::SourceParts=-", "-o=APT::Get::List-Cleanup=false",
         "-o=Acquire::Check-Valid-Until=true", "-o=Acquire::Check-Date=true", "-o=Acquire::Min-ValidTime=0",
         "-o=Acquire::AllowInsecureRepositories=false",
         "-o=Acquire::AllowDowngradeToInsecureRepositories=false"},
        {"install", "-q", "-y", common, "--only-upgrade", "--no-remove", "--no-install-recommends",
         "-o=APT::Get::AllowUnauthenticated=false", "-o=APT::Get::allow-downgrades=false",
         "-o=Dpkg::Options::=--force-confold", kUpdatedPackage},
    };
}

// The first matching sign wins even when apt exited with 0. Example: output holding both
// "NO_PUBKEY" and "Failed to fetch" gives SignatureRefused, since NO_PUBKEY comes earlier in
// kSigns.
UpgradeOutcome OutcomeOfApt(int exitCode, const std::string& output) {
    for (const OutputSign& sign : kSigns)
        if (output.find(sign.words) != std::string::npos) return sign.outcome;
    return exitCode == 0 ? UpgradeOutcome::Done : UpgradeOutcome::PackageFailed;
}

// The exit code is cast straight to the enum. A value with no case, such as 1 or 255, falls past
// the switch to the generic text at the end.
std::string OutcomeText(int exitCode) {
    switch (static_cast<UpgradeOutcome>(exitCode)) {
    case UpgradeOutcome::Done:
        return "The package manager found no newer version of Quillmark in its package repository.";
    case UpgradeOutcome::ArgumentsRefused:
    case UpgradeOutcome::NotRoot:
        return "The update helper was not started the way it must be.";
    case UpgradeOutcome::AlreadyRunning:
        return "Another update of Quillmark was being installed at the same time.";
    case UpgradeOutcome::NoSources:
        return "Quillmark's package repository is not set up on this computer; reinstalling the "
               "package sets it up.";
    case UpgradeOutcome::SignatureRefused:
        return "The package repository's signature was refused, so nothing was installed.";
    case UpgradeOutcome::RepositoryExpired:
        return "The package repository's index has expired, so nothing was installed.";
    case UpgradeOutcome::IndexTampered:
        return "The package repository's index did not match its signed digests, so nothing was "
               "installed.";
    case UpgradeOutcome::PackageManagerBusy:
        return "The package manager was busy with another installation; try again later.";
    case UpgradeOutcome::RemovalNeeded:
        return "The new version would need other software to be removed, so nothing was installed.";
    case UpgradeOutcome::RepositoryUnreachable:
        return "The package repository could not be reached.";
    // 126 and 127 come from pkexec, not from the helper, and both are told as the password not
    // given.
    case UpgradeOutcome::AuthenticationDismissed:
    case UpgradeOutcome::NotAuthorised:
        return "The administrator's password was not given, so nothing was installed.";
    case UpgradeOutcome::PackageFailed:
        break;
    }
    return "The package manager could not install the new version.";
}

UpgradeOutcome RunPackageUpgrade() {
    // Checked first, since opening the lock file under /run/lock and running apt both need root.
    if (::geteuid() != 0) return UpgradeOutcome::NotRoot;
    // Checked before the lock is taken. Without this file, the update command would have no source
    // to read.
    if (::access(kPackageSources, R_OK) != 0) return UpgradeOutcome::NoSources;
    // O_NOFOLLOW makes the open fail when the lock path is a symbolic link, and that failure is
    // reported as AlreadyRunning. The mode 0600 applies only when the file is created.
    const int lock = ::open(kHelperLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Non-blocking, so a second helper returns AlreadyRunning at once instead of waiting for the
    // first to finish.
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) return UpgradeOutcome::AlreadyRunning;
    UpgradeOutcome outcome = UpgradeOutcome::Done;
    // The install runs only after the update gave Done, so a refused or expired index stops the
    // run before anything is installed.
    for (const std::vector<std::string>& commandLine : UpgradeCommandLines()) {
        outcome = RunApt(commandLine);
        if (outcome != UpgradeOutcome::Done) break;
    }
    ::close(lock);
    return outcome;
}
