// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/upgrade/updater_steps.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace {
// Bounds how long any command may take to start, and the whole run of each dpkg query below.
constexpr auto kQueryLimit = std::chrono::seconds(30);

// Strips only trailing newlines, carriage returns and spaces. Inner newlines stay, and
// OwningPackage relies on them to see a second line of output.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

// kill with signal 0 only tests whether the process exists. EPERM means it exists but cannot be
// signalled, so it still counts as running. Any other error, such as ESRCH, ends the wait with
// true.
bool WaitForProcessEnd(long pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Bounded by the limit; every pass sleeps.
    while (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<std::string> CommandOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit) {
    QProcess process;
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    // Starts from the caller's environment and overrides only these two, so dpkg's output stays in
    // the C locale that the parsing below expects.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // Standard error goes to the caller's own stderr, so only standard output is returned and
    // parsed.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromStdString(program), list);
    // Starting is bounded by the fixed 30 s, apart from `limit`, which bounds only the run.
    if (!process.waitForStarted(static_cast<int>(kQueryLimit.count() * 1000))) return std::nullopt;
    if (!process.waitForFinished(static_cast<int>(limit.count()))) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    // The output of a failed run is dropped. IsNewerPackageVersion relies on this, as dpkg
    // --compare-versions answers only through its exit status.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

std::optional<std::string> OwningPackage(const std::string& file) {
    std::error_code error;
    // Resolves symbolic links, so dpkg-query is asked about the path a package installed. A
    // missing file gives nullopt.
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) return std::nullopt;
    const auto output = CommandOutput("dpkg-query", {"-S", real.string()},
                                      std::chrono::duration_cast<std::chrono::milliseconds>(kQueryLimit));
    if (!output) return std::nullopt;
    // "package: /path", or "package:arch: /path"; several packages (diversions) are not ours to pick.
    const std::string line = Trimmed(*output);
    const std::size_t colon = line.find(": ");
    // Example: "pkg:amd64: /usr/bin/tool" has its first ": " after "pkg:amd64", and the cut at the
    // first ':' below leaves "pkg". "a, b: /path" is refused by the comma before the colon.
    if (colon == std::string::npos || line.find('\n') != std::string::npos || line.find(',') < colon)
        return std::nullopt;
    std::string package = line.substr(0, colon);
    package = package.substr(0, package.find(':'));
    if (package.empty()) return std::nullopt;
    return package;
}

std::optional<std::string> InstalledVersion(const std::string& package) {
    const auto output = CommandOutput("dpkg-query", {"-W", "-f=${db:Status-Abbrev}${Version}", package},
                                      std::chrono::duration_cast<std::chrono::milliseconds>(kQueryLimit));
    // "ii " (wanted install, installed) before the version; anything else is not installed.
    if (!output || !output->starts_with("ii ")) return std::nullopt;
    // substr(3) drops the three status characters. An "ii " with nothing after it gives nullopt
    // below.
    const std::string version = Trimmed(output->substr(3));
    if (version.empty()) return std::nullopt;
    return version;
}

bool IsNewerPackageVersion(const std::string& after, const std::string& before) {
    // Any failure of dpkg itself, such as a timeout or a version it cannot parse, reads as not
    // newer.
    return CommandOutput("dpkg", {"--compare-versions", after, "gt", before},
                         std::chrono::duration_cast<std::chrono::milliseconds>(kQueryLimit))
        .has_value();
}
