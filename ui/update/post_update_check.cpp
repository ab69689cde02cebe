// SPDX-License-Identifier: GPL-3.0-or-later
// At every start, after the automatic check: finds out whether an update has just been installed
// ("/update" with "NewVer", or Updater.ini) or has failed ("Failed" still set), tells the user once,
// and tidies the data folder.
#include "core/plan/number_text.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/text/cp1252.h"
#include "core/update/server_text.h"
#include "core/update/update_address.h"
#include "core/update/update_lock.h"
#include "core/update/update_session.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/toolkit/ez.h"
#include "ui/update/post_update.h"
#include "ui/update/update_dialogs.h"
#include "ui/update/update_state.h"
#include "ui/update/update_windows.h"
#include "ui/update/web_page.h"

#include <QFileInfo>
#include <cstdlib>

namespace {

constexpr const char* kSection = "Update";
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
    const std::string text1 = std::string("Congratulations! ") + kProgramName +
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
    const std::string cause = reason.empty()
                                  ? "This failure could be due to system settings or your anti-virus program."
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
    if (!QFileInfo::exists(FromCp1252(updaterIni))) return;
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
