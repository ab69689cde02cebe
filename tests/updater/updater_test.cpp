// SPDX-License-Identifier: GPL-3.0-or-later
// The updater's steps on real files and processes, and the updater program handed installers it
// must refuse: it never installs them, and starts the program again without "/update" so that the
// program reports the failure at once.
#include "core/update/updater_handoff.h"
#include "core/upgrade/package_kit.h"
#include "core/upgrade/package_upgrade.h"
#include "core/upgrade/updater_steps.h"
#include "tests/support/temp_folder.h"

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

TEST(UpdaterSteps, OnlyAFileInstalledByAPackageHasAnOwnerAndAVersion) {
    EXPECT_EQ(OwningPackage("/usr/bin/dpkg"), "dpkg");
    EXPECT_EQ(OwningPackage(QM_UPDATER), std::nullopt); // a build folder, like a portable copy
    EXPECT_NE(InstalledVersion("dpkg"), std::nullopt);
    EXPECT_EQ(InstalledVersion("quillmark-no-such-package"), std::nullopt);
    // Debian's order, not the text's: 1.10 is newer than 1.9, and 1.0~rc1 older than 1.0.
    EXPECT_TRUE(IsNewerPackageVersion("1.10", "1.9"));
    EXPECT_FALSE(IsNewerPackageVersion("1.0~rc1", "1.0"));
    EXPECT_FALSE(IsNewerPackageVersion("2.0", "2.0"));
}

TEST(UpdaterSteps, WaitingForAProcessEndsWhenItEnds) {
    // The child is started and reaped by a thread of its own, so that it disappears when it ends.
    std::promise<long> started;
    std::future<long> pid = started.get_future();
    std::thread parent([&] {
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("0.3")});
        started.set_value(sleeper.waitForStarted(5000) ? static_cast<long>(sleeper.processId()) : 0);
        sleeper.waitForFinished(10000);
    });
    const long child = pid.get();
    ASSERT_GT(child, 0);
    EXPECT_FALSE(WaitForProcessEnd(child, std::chrono::milliseconds(50)));
    EXPECT_TRUE(WaitForProcessEnd(child, std::chrono::seconds(10)));
    parent.join();
}

// The helper's outcome told in plain words: every refusal names its own reason, and pkexec's
// dismissal is told as the password not given.
TEST(UpgradeOutcome, AptsWordsBecomeTheReasonTold) {
    struct Case {
        int exitCode;
        const char* output;
        UpgradeOutcome outcome;
    };
    const Case cases[] = {
        {0, "0 upgraded, 0 newly installed", UpgradeOutcome::Done},
        {100, "W: GPG error: ... NO_PUBKEY 1234\nE: The repository is not signed.",
         UpgradeOutcome::SignatureRefused},
        {100, "E: Release file for https://x/ is expired (invalid since 2d)",
         UpgradeOutcome::RepositoryExpired},
        {100, "E: Failed to fetch ... Hash Sum mismatch", UpgradeOutcome::IndexTampered},
        {100, "E: Could not get lock /var/lib/dpkg/lock-frontend", UpgradeOutcome::PackageManagerBusy},
        {100, "E: Packages need to be removed but remove is disabled.", UpgradeOutcome::RemovalNeeded},
        {0, "W: Some index files failed to download.", UpgradeOutcome::RepositoryUnreachable},
        {100, "E: Sub-process /usr/bin/dpkg returned an error code (1)", UpgradeOutcome::PackageFailed},
    };
    std::set<std::string> reasons;
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeOfApt(c.exitCode, c.output), c.outcome) << c.output;
        reasons.insert(OutcomeText(static_cast<int>(c.outcome)));
    }
    EXPECT_EQ(reasons.size(), std::size(cases)) << "two outcomes are told in the same words";
    EXPECT_EQ(OutcomeText(126), OutcomeText(127));
    EXPECT_NE(OutcomeText(126).find("password"), std::string::npos);
}

// The request is fixed: only our package, only an upgrade, nothing removed, never a file.
TEST(UpgradeOutcome, TheCommandsUpgradeOnlyOurPackage) {
    const auto commands = UpgradeCommandLines();
    ASSERT_EQ(commands.size(), 2u);
    const std::vector<std::string>& install = commands[1];
    for (const char* needed : {"install", "--only-upgrade", "--no-remove", "quillmark"})
        EXPECT_NE(std::find(install.begin(), install.end(), needed), install.end()) << needed;
    for (const std::vector<std::string>& command : commands)
        for (const std::string& argument : command)
            EXPECT_EQ(argument.find(".deb"), std::string::npos) << argument;
    // A local "Check-Date false" or a longer minimum validity would let an expired index through.
    for (const char* check :
         {"-o=Acquire::Check-Valid-Until=true", "-o=Acquire::Check-Date=true", "-o=Acquire::Min-ValidTime=0"})
        EXPECT_NE(std::find(commands[0].begin(), commands[0].end(), check), commands[0].end()) << check;
}

// Of the updates PackageKit lists, only the package "quillmark" itself is asked for: not a package
// whose name merely begins the same way, and not an id without its fields.
TEST(PackageKitRequest, OnlyOurPackagesUpdateIsAskedFor) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::string expected;
    };
    const Case cases[] = {
        {"ours among others",
         {"quillmark-doc;2.0;all;quillmark-stable-main", "libc6;2.36-9;amd64;debian-bookworm-main",
          "quillmark;2.0;amd64;quillmark-stable-main"},
         "quillmark;2.0;amd64;quillmark-stable-main"},
        {"only a neighbour", {"quillmark-doc;2.0;all;quillmark-stable-main", "xquillmark;2.0;all;x"}, ""},
        {"a bare name", {"quillmark"}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateIdOf(c.ids, "quillmark"), c.expected) << c.name;
    // PackageKit's refusals are told in the same words as apt's.
    EXPECT_EQ(OutcomeOfPackageKitError(30), UpgradeOutcome::SignatureRefused);
    EXPECT_EQ(OutcomeOfPackageKitError(26), UpgradeOutcome::PackageManagerBusy);
    EXPECT_EQ(OutcomeOfPackageKitError(48), UpgradeOutcome::NotAuthorised);
    EXPECT_EQ(OutcomeOfPackageKitError(999), UpgradeOutcome::PackageFailed);
}

// The helper refuses any argument before anything else, with its own exit code.
TEST(UpgradeHelper, AnyArgumentIsRefused) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--install"), QStringLiteral("/tmp/x.deb")}, QStringList{QString()},
          QStringList{QStringLiteral("quillmark")}}) {
        QProcess helper;
        helper.start(QStringLiteral(QM_UPGRADE_HELPER_BUILT), arguments);
        ASSERT_TRUE(helper.waitForFinished(30000));
        EXPECT_EQ(helper.exitCode(), static_cast<int>(UpgradeOutcome::ArgumentsRefused))
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

// The updater program itself, with a stand-in for the program that records how it was started: a
// copy that no package installed is never upgraded, the reason goes to Updater.ini, and the
// program comes back without "/update" to tell it.
TEST(UpdaterProgram, ACopyNotInstalledFromThePackageIsNeverUpgradedAndTheProgramTellsWhy) {
    TempFolder folder;
    const std::string record = folder.file("started.txt");
    const std::string program =
        folder.write("quillmark", "#!/bin/sh\necho \"started $*\" >> " + record + "\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    QProcess updater;
    updater.setProcessChannelMode(QProcess::MergedChannels);
    updater.start(QStringLiteral(QM_UPDATER),
                  {QStringLiteral("--wait"), QStringLiteral("999999999"), QStringLiteral("--program"),
                   QString::fromStdString(program), QStringLiteral("--data"),
                   QString::fromStdString(folder.path().string())});
    ASSERT_TRUE(updater.waitForFinished(60000));
    EXPECT_EQ(updater.exitCode(), 1);
    for (int i = 0; i < 100 && !folder.read("started.txt").ends_with('\n'); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(folder.read("started.txt"), "started \n") << updater.readAll().toStdString();
    EXPECT_NE(
        folder.read("Updater.ini").find("Failure=This copy of Quillmark was not installed from its package"),
        std::string::npos)
        << folder.read("Updater.ini");
}

// While an updater holds the data folder's lock a second one changes nothing and starts nothing.
TEST(UpdaterProgram, ASecondUpdaterWhileOneRunsChangesNothing) {
    TempFolder folder;
    const std::string record = folder.file("started.txt");
    const std::string program = folder.write("quillmark", "#!/bin/sh\necho started >> " + record + "\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    UpdateLock first(folder.path().string() + "/");
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(UpdateIsBeingInstalled(folder.path().string() + "/"));
    QProcess updater;
    updater.start(QStringLiteral(QM_UPDATER),
                  {QStringLiteral("--wait"), QStringLiteral("999999999"), QStringLiteral("--program"),
                   QString::fromStdString(program), QStringLiteral("--data"),
                   QString::fromStdString(folder.path().string())});
    ASSERT_TRUE(updater.waitForFinished(60000));
    EXPECT_EQ(updater.exitCode(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Updater.ini"));
}

} // namespace
