// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/update_cycle/throwaway_package.h"

#include <QProcess>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// Three minutes bounds the start and, separately, the run of each command, since dpkg, apt and gpg
// runs can be slow; a command may therefore take up to twice this before it is killed.
constexpr int kCommandLimitMs = 180000;
}

// Stdout and stderr are merged and appended to `output`, never replacing it, so one string reused
// across calls gathers every log; -1 means a start failure, a timeout or an end by signal.
int RunCommand(const std::string& program, const std::vector<std::string>& arguments, std::string& output) {
    QProcess process;
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a terminal, a debconf prompt from a package tool would wait for input until the
    // limit ran out.
    environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), list);
    // On a timeout the process is killed and given five seconds to end; what it printed so far is
    // still appended so the caller can show it.
    if (!process.waitForStarted(kCommandLimitMs) || !process.waitForFinished(kCommandLimitMs)) {
        process.kill();
        process.waitForFinished(5000);
        output += process.readAll().toStdString();
        return -1;
    }
    output += process.readAll().toStdString();
    // A process ended by a signal has no exit code worth reporting, so that case also yields -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::string ThrowawayPackage::build(const std::string& version, std::string& why) const {
    // Each version gets its own tree, e.g. root-1.0 and root-2.0, so building both versions with
    // one object keeps their files apart.
    const fs::path root = folder_.path() / ("root-" + version);
    const fs::path bin = root / "usr/bin";
    const fs::path libexec = root / "usr/libexec/quillmark";
    const fs::path lib = root / "usr/lib/quillmark";
    const fs::path share = root / "usr/share/quillmark";
    std::error_code error;
    fs::create_directories(root / "DEBIAN", error);
    fs::create_directories(bin, error);
    fs::create_directories(share, error);
    fs::create_directories(libexec, error);
    fs::create_directories(lib, error);
    fs::copy_file(QM_PROGRAM, bin / "quillmark", fs::copy_options::overwrite_existing, error);
    fs::copy_file(QM_WINDOW_LIBRARY, lib / "quillmark-window.so", fs::copy_options::overwrite_existing,
                  error);
    fs::copy_file(QM_UPDATER, bin / "quillmark-updater", fs::copy_options::overwrite_existing, error);
    fs::copy_file(QM_HELPER, libexec / "quillmark-upgrade", fs::copy_options::overwrite_existing, error);
    fs::copy_file(std::string(QM_ASSETS) + "/History.rtf", share / "History.rtf",
                  fs::copy_options::overwrite_existing, error);
    if (error) {
        why = "cannot lay out the package: " + error.message();
        return {};
    }
    // String concatenation is used because markerPath is absolute and `/` would drop the root; for
    // "2.0" this writes root-2.0/usr/share/quillmark/test-version-2.0 holding "2.0".
    std::ofstream(root.string() + markerPath(version)) << version;
    std::ofstream(root / "DEBIAN" / "control")
        << "Package: " << kName << "\nVersion: " << version
        << "\nArchitecture: all\nMaintainer: Quillmark tests "
           "<tests@quillmark.invalid>\nDescription: throwaway package of "
           "an update test\n";
    // The name follows name_version_arch, e.g. quillmark_2.0_all.deb, matching "Architecture: all"
    // in the control file.
    const std::string deb = (folder_.path() / (std::string(kName) + "_" + version + "_all.deb")).string();
    std::string output;
    // --root-owner-group records every file as owned by root in the package, whoever built the
    // tree.
    if (RunCommand("dpkg-deb", {"--build", "--root-owner-group", root.string(), deb}, output) != 0) {
        why = "dpkg-deb failed: " + output;
        return {};
    }
    return deb;
}

std::string ThrowawayPackage::installedVersion() {
    std::string output;
    // A package dpkg does not know makes dpkg-query fail, giving empty; the format prints the
    // status letters directly followed by the version.
    if (RunCommand("dpkg-query", {"-W", "-f=${db:Status-Abbrev}${Version}", kName}, output) != 0) return {};
    // "ii " and the version: a package only unpacked, or removed with its files kept, is not installed.
    return output.rfind("ii ", 0) == 0 ? output.substr(3) : std::string();
}
