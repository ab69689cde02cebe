// SPDX-License-Identifier: GPL-3.0-or-later
// The update check, from the menu (manual) or at start-up: the version file, the comparison with the
// running version, the offer, and the download of the installer with its record in the settings file.
// Only a download that is complete and recorded ends the program; after any other outcome the hidden
// planner window is shown again.
#include "core/dates/dates.h"
#include "core/dates/today.h"
#include "core/plan/number_text.h"
#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"
#include "core/update/download.h"
#include "core/update/installer_file.h"
#include "core/update/updater_handoff.h"
#include "core/update/version_file.h"
#include "ui/toolkit/ez.h"
#include "ui/update/download_window.h"
#include "ui/update/update_dialogs.h"
#include "ui/update/update_state.h"
#include "ui/update/update_windows.h"

#include <QFile>

#include <optional>
#include <string>

namespace {

// Marks the check as running for as long as it lasts, however it ends.
struct RunningCheck {
    RunningCheck() { UpdateWindows().run.checkRunning = true; }
    ~RunningCheck() { UpdateWindows().run.checkRunning = false; }
    RunningCheck(const RunningCheck&) = delete;
    RunningCheck& operator=(const RunningCheck&) = delete;
};

void RemoveFile(const std::string& path) {
    QFile::remove(FromFileName(path));
}

// The keys that the next start and the updater read, replaced together: a crash or a full disk
// leaves either all of them as they were or all of them written.
bool RecordDownload(const std::string& localPath, const std::string& latestVersion) {
    const std::string& settings = Paths().settingsFile;
    SettingsBatch batch(settings);
    batch.Put("Update", "Install", StoredFileName(localPath));
    batch.Put("Update", "NewVer", AsPlainDialogText(latestVersion, kShownVersionLimit).Markup());
    batch.Put("Update", "Failed", "1");
    return batch.Commit();
}

// Where the installer goes; nullopt (after telling the user) when the version file's name for it is
// not one of our own installer names.
std::optional<InstallerTarget> InstallerTargetOf(const std::string& versionText) {
    std::optional<InstallerTarget> target = ResolveInstallerTarget(versionText, Paths().dataFolder);
    if (!target) ReportDownloadError(WindowDownloadCallbacks(), kDownloadErrorFileName);
    return target;
}

// The package manager's route: after the plan's question, the record that the next start reads
// ("Failed" until the updater reports success) and the updater started; true when the program
// must end. Cancel on the plan's question keeps the program and its window, and starts nothing.
bool HandOffToPackageManager(const PlanLeaving& plan) {
    if (!plan.mayLeave()) return false;
    const std::string& settings = Paths().settingsFile;
    SettingsBatch batch(settings);
    batch.Put("Update", "Install", "");
    batch.Put("Update", "NewVer", "");
    batch.Put("Update", "Failed", "1");
    if (!batch.Commit()) {
        TellHandOffNotRecorded();
        return false;
    }
    if (!StartUpdater(Paths().dataFolder)) {
        PutIni(settings, "Update", "Failed", "0");
        TellUpdaterNotStarted();
        return false;
    }
    plan.leaveAsItIs();
    return true;
}

enum class DownloadOutcome { Recorded, NotRecorded, Stopped };

// Downloads into the data folder while "ZD" stands in for the hidden parent form. Closing the parent
// (the planner, shown again by a second start) stops the download like Cancel does.
DownloadOutcome DownloadInstaller(const std::string& parent, const InstallerTarget& target,
                                  const std::string& latestVersion) {
    EZ_DOEVENTS(20);
    EZ_HIDEFORM(parent);
    ShowDownloadWindow(parent);
    UpdateWindows().run.downloading = true;
    DownloadCallbacks callbacks = WindowDownloadCallbacks();
    auto stopped = [parent] {
        return TheUpdateSession().abortRequested || (!parent.empty() && !EZ_FORMISOPEN(parent));
    };
    callbacks.abortRequested = stopped;
    const DownloadRequest request{target.host, target.path, true, "", "", target.localPath, target.sha256};
    const int result = HttpDownload(request, TheUpdateSession().kept, callbacks);
    UpdateWindows().run.downloading = false;

    DownloadOutcome outcome = DownloadOutcome::Stopped;
    if (result == 0 && !stopped())
        outcome = RecordDownload(target.localPath, latestVersion) ? DownloadOutcome::Recorded
                                                                  : DownloadOutcome::NotRecorded;
    // A file that is not recorded would never be installed or cleaned up.
    if (result == 0 && outcome != DownloadOutcome::Recorded) RemoveFile(target.localPath);
    EZ_UNLOADFORM(kDownloadForm);
    return outcome;
}

} // namespace

int32_t RunUpdateCheck(const std::string& form, const std::string& address, const std::string& version,
                       int32_t manual, const PlanLeaving& plan) {
    // The fetch lets other events run, so the menu could start a second check meanwhile.
    if (UpdateWindows().run.checkRunning) return 0;
    RunningCheck running;
    // The updater of an earlier start is still at work: nothing is offered meanwhile.
    if (UpdateIsBeingInstalled(Paths().dataFolder)) {
        if (manual != 0) TellUpdateBeingInstalled();
        return 0;
    }
    UpdateSession& session = TheUpdateSession();
    session.declined = false;
    session.abortRequested = false;

    const VersionFetch fetch = FetchVersionText(address);
    if (!form.empty() && !EZ_FORMISOPEN(form)) return 0; // closed while the fetch waited
    if (fetch.failed) {
        if (manual != 0) TellCheckFailed(fetch);
        return 0;
    }
    if (fetch.text.empty()) return 0;

    const std::string latest(LatestVersionLine(fetch.text));
    if (!IsNewerVersion(version, latest)) {
        if (manual != 0) TellUpToDate(form, version);
        return 0;
    }
    const UpdateRoute route = UpdateRouteOfThisCopy();
    const bool accepted =
        route == UpdateRoute::WebPage ? OfferWebPage(form, latest) : AskToDownload(form, latest);
    if (!accepted) {
        session.declined = true;
        return 0;
    }
    if (route == UpdateRoute::WebPage) return 0;
    if (route == UpdateRoute::PackageManager) return HandOffToPackageManager(plan) ? 1 : 0;

    const std::optional<InstallerTarget> target = InstallerTargetOf(fetch.text);
    if (!target) return 0;

    const DownloadOutcome outcome = DownloadInstaller(form, *target, latest);
    // A portable copy's installer is the user's to install: nothing is started.
    if (outcome == DownloadOutcome::Recorded) return 1;
    EZ_SHOWFORM(form);
    if (outcome == DownloadOutcome::NotRecorded) TellUpdateNotRecorded();
    return 0;
}

// The due test of the automatic update check: due on the first start and then on the eleventh day
// after the last check. The next due day is stored before the check runs, so a check that fails is
// not repeated every start.
namespace {
constexpr int32_t kDaysBetweenChecks = 10;

int32_t TodaysDayNumber() {
    const CivilDate today = Today();
    return JulianFromDate(today.month, today.day, today.year);
}
} // namespace

bool UpdateCheckDue() {
    // The user who turned automatic checks off checks from the menu only.
    if (!OptionOn(kAutoUpdate)) return false;
    const std::string& settings = Paths().settingsFile;
    const int64_t lastCheck = LeadingWholeNumber(GETINI(settings, "Update", "LastCheck", "0"));
    const int32_t today = TodaysDayNumber();
    if (today <= lastCheck) return false;
    PutIni(settings, "Update", "LastCheck", std::to_string(today + kDaysBetweenChecks));
    return true;
}
