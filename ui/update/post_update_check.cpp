// SPDX-License-Identifier: GPL-3.0-or-later
// At every start, after the automatic check: finds out whether an update has just been installed
// ("/update" with "NewVer", or Updater.ini) or has failed ("Failed" still set), tells the user once,
// and tidies the data folder.
#include "core/plan/number_text.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"
#include "core/update/download.h"
#include "core/update/installer_file.h"
#include "core/update/updater_handoff.h"
#include "core/update/version_file.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/toolkit/ez.h"
#include "ui/update/post_update.h"
#include "ui/update/update_dialogs.h"
#include "ui/update/update_state.h"
#include "ui/update/update_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>

namespace {

constexpr char kSection[] = "Update";
constexpr std::size_t kShownReasonLimit = 240;

bool StartedByUpdater() {
    const std::vector<std::string> arguments = ProgramArguments();
    return arguments.size() > 1 && arguments[1] == kUpdateFlagArgument;
}

void FindInstalledVersion() {
    UpdateWindows().run.installedVersion.clear();
    if (StartedByUpdater()) {
        const std::string& settings = Paths().settingsFile;
        const std::string newVersion = GETINI(settings, kSection, "NewVer", "");
        if (!newVersion.empty()) {
            UpdateWindows().run.installedVersion = newVersion;
            PutIni(settings, kSection, "NewVer", "");
            return;
        }
    }
    ReadUpdaterIni();
}

void Congratulate(const std::string& version) {
    PutIni(Paths().settingsFile, kSection, "Failed", "0");
    const DialogText text1 = "Congratulations! " + DialogText(kProgramName) +
                             " has been updated to version " +
                             AsPlainDialogText(version, kShownVersionLimit) + "!{f10}";
    const int32_t answer =
        ASKUSER("Update Process Complete", text1, "", "", "*{G,f7}|&See What's New|&Don't Care", 1);
    if (std::abs(answer) == 1) {
        EZ_DOEVENTS(20);
        ShowUpdateInformation(EZ_CURRENTFORM());
    }
    EZ_DOEVENTS(10);
}

bool FailureIsPending() {
    return LeadingWholeNumber(GETINI(Paths().settingsFile, kSection, "Failed", "0")) != 0 &&
           !TheUpdateSession().declined;
}

// True when the user goes to the web site: the files are then left for a later start.
bool ReportFailure() {
    PutIni(Paths().settingsFile, kSection, "Failed", "0");
    // The updater's reason, when it gave one, replaces the guess.
    const std::string& reason = UpdateWindows().run.failureReason;
    const DialogText cause =
        reason.empty()
            ? DialogText("This failure could be due to system settings or your anti-virus program.")
            : AsPlainDialogText(reason, kShownReasonLimit);
    const int32_t answer =
        ASKUSER("Update Process Failed", "The program update failed to install correctly.{f10}",
                cause + "|The update can be downloaded directly from our web site.{f6}", "",
                "*{G,f7}|&Go To Website|&Continue Without Updating", 1);
    if (answer != 1) return false;
    OpenWebPage(kProductPageAddress);
    return true;
}

} // namespace

void ReadUpdaterIni() {
    const std::string updaterIni = Paths().dataFolder + kUpdaterIniFile;
    if (!QFileInfo::exists(FromFileName(updaterIni))) return;
    const std::string version = GETINI(updaterIni, "Program", "NewVersion", "");
    UpdateWindows().run.installedVersion = version;
    if (!version.empty()) PutIni(updaterIni, "Program", "NewVersion", "");
    UpdateWindows().run.failureReason = GETINI(updaterIni, "Program", "Failure", "");
    if (!UpdateWindows().run.failureReason.empty()) PutIni(updaterIni, "Program", "Failure", "");
}

void PostUpdateCheck(const std::string& mainForm) {
    // The planner was closed while the start-up check ran: whatever is pending waits for the next start.
    if (!EZ_FORMISOPEN(mainForm)) return;
    // The updater of an earlier start is at work: its outcome and the clean-up wait for the start
    // it makes itself.
    if (UpdateIsBeingInstalled(Paths().dataFolder)) {
        TellUpdateBeingInstalled();
        return;
    }
    UpdateWindows().run.failureReason.clear();
    FindInstalledVersion();
    const std::string installed = UpdateWindows().run.installedVersion;
    if (!installed.empty()) {
        Congratulate(installed);
    } else if (FailureIsPending()) {
        if (ReportFailure()) return;
    }
    CleanUpAfterUpdate();
}

// The clean-up after an update: the downloaded installer and the updater program are deleted from
// the data folder. Deletion failures are absorbed: a locked installer keeps its "Install" key and is
// tried again at the next start.
namespace {

QString Native(const std::string& path) {
    return FromFileName(path);
}

// A regular file itself, never what a link names.
bool IsRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Only an installer this program downloaded is its to delete: one of our installer names, directly
// in the data folder. "Install" in a settings file copied or edited by hand may name anything.
bool IsOurInstaller(const QString& path) {
    const QFileInfo file(path);
    return file.isAbsolute() && IsOwnInstallerName(ToCp1252(file.fileName())) &&
           QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(Native(Paths().dataFolder)) &&
           IsRegularFile(path);
}

void DeleteInstaller() {
    const std::string& settings = Paths().settingsFile;
    const QString installer = Native(FileNameFromStored(GETINI(settings, "Update", "Install", "")));
    if (installer.isEmpty() || !IsOurInstaller(installer)) return;
    if (!QFile::remove(installer)) return;
    EZ_DOEVENTS(20);
    if (!QFileInfo::exists(installer)) PutIni(settings, "Update", "Install", "");
}

void DeleteUpdaterProgram() {
    const QString updater = Native(Paths().dataFolder + kUpdaterProgramFile);
    if (IsRegularFile(updater)) QFile::remove(updater);
}

} // namespace

void CleanUpAfterUpdate() {
    DeleteInstaller();
    DeleteUpdaterProgram();
}
