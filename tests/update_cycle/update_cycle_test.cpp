// SPDX-License-Identifier: GPL-3.0-or-later
// The whole update on a throwaway copy of this machine (tests/support/throwaway_root.sh), nothing
// replaced: the program, installed from the package "quillmark", is offered a newer version by the
// version file nginx serves over https; Yes ends the program and starts the updater, which runs the
// privileged helper; apt upgrades the package from a repository signed by a key made for the test
// and served by the same nginx; the updater starts "quillmark /update" and the program congratulates
// on the version dpkg installed. The certificate is trusted through QUILLMARK_TEST_CA_FILE (the
// program) and Acquire::https::CaInfo (apt).
#include "tests/update_cycle/throwaway_package.h"
#include "tests/update_e2e/nginx_server.h"
#include "tests/update_e2e/program_run.h"

#include "core/settings/settings_file.h"

#include <QDir>
#include <QDirIterator>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <unistd.h>

namespace {

using e2e::ProgramRun;
using e2e::VirtualDisplay;
using e2e::WaitFor;

constexpr int kInstallLimitMs = 180000;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What this machine lacks for the test, or empty.
std::string Missing() {
    if (::geteuid() != 0) return "installing a package needs root";
    for (const char* tool :
         {"/usr/bin/dpkg", "/usr/bin/dpkg-deb", "/usr/bin/apt-get", "/usr/bin/apt-ftparchive", "/usr/bin/gpg",
          "/usr/bin/openssl", "/usr/bin/Xvfb", "/usr/bin/xdotool"})
        if (::access(tool, X_OK) != 0) return std::string(tool) + " is missing";
    std::string type;
    if (RunCommand("findmnt", {"-n", "-o", "FSTYPE", "/"}, type) != 0 || type != "overlay\n")
        return "not inside a throwaway root: the package would reach this machine's own package set";
    return {};
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// Signs a repository holding `packages` with the key in $GNUPGHOME and puts it under /apt/ of the
// server; empty on success, else why not.
std::string Publish(const NginxServer& nginx, const TempFolder& work,
                    const std::vector<std::string>& packages) {
    const std::string repository = (work.path() / "repository").string();
    std::filesystem::remove_all(repository);
    std::vector<std::string> arguments = {repository, "7"};
    arguments.insert(arguments.end(), packages.begin(), packages.end());
    std::string output;
    if (RunCommand(QM_MAKE_REPOSITORY, arguments, output) != 0) return "make-repository.sh: " + output;
    QDirIterator files(QString::fromStdString(repository), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const std::string file = files.next().toStdString();
        nginx.serve("apt/" + file.substr(repository.size() + 1), ReadAll(file));
    }
    return {};
}

// Quillmark's sources entry as the package's maintainer script writes it, pointed at the server,
// and apt trusting the test's certificate; empty on success, else why not.
std::string ConfigureSources(const NginxServer& nginx, const std::string& certificate) {
    const std::string sources = "/etc/apt/sources.list.d/quillmark.sources";
    std::filesystem::remove(sources);
    std::string output;
    if (RunCommand(QM_POSTINST, {"configure"}, output) != 0) return "postinst: " + output;
    const std::string written = ReadAll(sources);
    const std::string pointed =
        std::regex_replace(written, std::regex("URIs: [^\n]*"), "URIs: " + nginx.secureAddress("/apt/"));
    if (pointed == written || !WriteFile(sources, pointed)) return "no sources entry to point: " + written;
    if (!WriteFile("/etc/apt/apt.conf.d/99quillmark-test",
                   "Acquire::https::CaInfo \"" + certificate + "\";\n"))
        return "cannot configure apt";
    return {};
}

// The processes running this program file (the copy the updater started is not the test's child).
std::vector<pid_t> ProcessesOf(const std::string& program) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        const std::string exe = std::filesystem::read_symlink(entry.path() / "exe", error).string();
        if (!error && (exe == program || exe == program + " (deleted)")) found.push_back(std::stoi(name));
    }
    return found;
}

// Ends every copy of the program file still running when the test ends, passed or failed: the copy
// the updater started is nobody's child here.
class EndCopiesOf {
  public:
    explicit EndCopiesOf(std::string program) : program_(std::move(program)) {}
    ~EndCopiesOf() {
        for (pid_t pid : ProcessesOf(program_))
            ::kill(pid, SIGTERM);
        if (!WaitFor([&] { return ProcessesOf(program_).empty(); }, e2e::kStopLimitMs))
            for (pid_t pid : ProcessesOf(program_))
                ::kill(pid, SIGKILL);
    }
    EndCopiesOf(const EndCopiesOf&) = delete;
    EndCopiesOf& operator=(const EndCopiesOf&) = delete;

  private:
    std::string program_;
};

std::string Key(const TempFolder& data, const std::string& key) {
    return GETINI(data.file("QMK.ini"), "Update", key, "<missing>");
}

TEST(UpdateCycle, TheOfferIsInstalledByThePackageManagerAndTheProgramComesBackCongratulating) {
    if (const std::string missing = Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TempFolder work;
    std::string log;
    ASSERT_EQ(RunCommand("openssl",
                         {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                          "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                          work.file("key.pem"), "-out", work.file("cert.pem")},
                         log),
              0)
        << log;
    // apt downloads as the user _apt.
    std::filesystem::permissions(work.path(), std::filesystem::perms::all &
                                                  ~std::filesystem::perms::others_write &
                                                  ~std::filesystem::perms::group_write);
    std::filesystem::permissions(work.file("cert.pem"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);

    // The maker's key, made for the test and installed where the package's sources entry names it.
    const std::string keyring = work.file("gnupg");
    std::filesystem::create_directory(keyring);
    std::filesystem::permissions(keyring, std::filesystem::perms::owner_all);
    qputenv("GNUPGHOME", QByteArray::fromStdString(keyring));
    ASSERT_EQ(RunCommand("gpg",
                         {"--batch", "--quiet", "--passphrase", "", "--quick-gen-key",
                          "maker <maker@quillmark.invalid>", "ed25519", "sign", "1d"},
                         log),
              0)
        << log;
    std::string key;
    ASSERT_EQ(RunCommand("gpg",
                         {"--batch", "--export", "--output",
                          "/usr/share/keyrings/quillmark-archive-keyring.gpg", "--yes"},
                         key),
              0)
        << key;

    ThrowawayPackage package;
    std::string why;
    const std::string first = package.build("1.0", why);
    ASSERT_FALSE(first.empty()) << why;
    const std::string second = package.build("2.0", why);
    ASSERT_FALSE(second.empty()) << why;

    NginxServer nginx(work.file("cert.pem"), work.file("key.pem"));
    ASSERT_EQ(nginx.failure(), "");
    ASSERT_EQ(ConfigureSources(nginx, work.file("cert.pem")), "");

    // Version 1.0 installed from the repository, then 2.0 published.
    ASSERT_EQ(Publish(nginx, work, {first}), "");
    // Only Quillmark's source: the machine's own sources are neither asked nor needed.
    const std::vector<std::string> onlyOurs = {
        "-q", "-o=Dir::Etc::SourceParts=-",
        "-o=Dir::Etc::SourceList=/etc/apt/sources.list.d/quillmark.sources"};
    std::vector<std::string> update = onlyOurs;
    update.insert(update.begin(), "update");
    std::vector<std::string> install = onlyOurs;
    install.insert(install.begin(), {"install", "-y"});
    install.push_back("quillmark");
    ASSERT_EQ(RunCommand("apt-get", update, log), 0) << log;
    ASSERT_EQ(RunCommand("apt-get", install, log), 0) << log;
    ASSERT_EQ(package.installedVersion(), "1.0");
    ASSERT_EQ(Publish(nginx, work, {second}), "");
    // The version file claims more than the repository holds: the congratulation must name what
    // dpkg installed, never the server's claim.
    nginx.serve("QMKVersion.txt", nginx.host() + " /files/quillmark-setup.deb quillmark-setup.deb\nsha256 " +
                                      std::string(64, 'a') + "\n3.1.0.0");

    VirtualDisplay display;
    ASSERT_NE(display.name(), "") << "Xvfb did not start";
    TempFolder data;
    // The run stays in scope for the whole cycle: the updater and the program it starts again inherit
    // its temporary and runtime folders and its output pipe, as they would inherit a desktop session's.
    ProgramRun run(data, "2025-03-10", nginx.secureAddress("/QMKVersion.txt"), {}, display.name(),
                   package.programPath(), {{"QUILLMARK_TEST_CA_FILE", work.file("cert.pem")}});
    const EndCopiesOf endCopies(package.programPath());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(display.focusWindow("New Version Available", log))
        << log << run.output() << " version file requests: " << nginx.requestsFor("/QMKVersion.txt")
        << " last check: " << Key(data, "LastCheck");
    ASSERT_TRUE(display.pressKey("Return", log)) << log;
    ASSERT_TRUE(run.finished(e2e::kStartUpLimitMs)) << "the program did not end: " << run.output();
    EXPECT_EQ(nginx.requestsFor("/files/quillmark-setup.deb"), 0) << "an installer was downloaded";

    // The updater has the package manager upgrade the package and starts the program again.
    EXPECT_TRUE(WaitFor([&] { return package.installedVersion() == "2.0"; }, kInstallLimitMs))
        << "installed: " << package.installedVersion() << "; output: " << run.output();
    EXPECT_TRUE(std::filesystem::exists(package.markerPath("2.0")));
    EXPECT_GE(nginx.requestsFor("/apt/pool/main/quillmark_2.0_all.deb"), 1);
    // dpkg has the new version before apt, the helper and the updater have ended; the program
    // started again takes the version from Updater.ini.
    EXPECT_TRUE(WaitFor(
        [&] {
            return GETINI(data.file("Updater.ini"), "Program", "NewVersion", "") == "" &&
                   Key(data, "Failed") == "0";
        },
        kInstallLimitMs))
        << "Updater.ini: " << ReadAll(data.file("Updater.ini"));
    ASSERT_TRUE(display.focusWindow("Update Process Complete", log))
        << log << run.output() << " Updater.ini: " << ReadAll(data.file("Updater.ini"))
        << " copies running: " << ProcessesOf(package.programPath()).size()
        << " Failed: " << Key(data, "Failed");
    // The congratulation was given (the hand-off recorded a failure until then) and named the
    // version the updater read from dpkg, which the program has taken from Updater.ini.
    EXPECT_EQ(Key(data, "Failed"), "0");
    EXPECT_EQ(GETINI(data.file("Updater.ini"), "Program", "NewVersion", "<missing>"), "");
    EXPECT_EQ(GETINI(data.file("Updater.ini"), "Program", "Failure", ""), "");
    ASSERT_TRUE(display.pressKey("Return", log)) << log; // See What's New
    ASSERT_TRUE(display.focusWindow("Update Information", log)) << log;
    ASSERT_TRUE(display.pressKey("Escape", log)) << log;
}

} // namespace
