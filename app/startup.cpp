// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/dates/today.h"
#include "core/prefs/options.h"
#include "core/update/download.h"
#include "ui/update/update_state.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QtGlobal>

#include "app/single_instance.h"
#include "core/files/temporary_files.h"
#include "core/rtf/rtf_to_html.h"
#include "core/settings/app_paths.h"
#include "core/text/file_name.h"
#include "core/update/installer_file.h"
#include "ui/about/about.h"
#include "ui/about/about_ids.h"
#include "ui/help/help.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/options/options_dialog.h"
#include "ui/options/options_layout.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_state.h"
#include "ui/profile_editor/profile_editor.h"
#include "ui/station/station_dialog.h"
#include "ui/station/station_layout.h"
#include "ui/toolkit/ez.h"
#include "ui/update/update_windows.h"

int32_t WINMAIN(int32_t instance, int32_t previous, const std::string& commandLine, int32_t show) {
    return EZ_GUIRUN(instance, previous, commandLine, show, EZ_MAIN, EventDispatch, DesignDispatch, 0);
}

// The pictures built into the program live in a static library, so they are registered by hand.
static void RegisterBuiltInPictures() {
    Q_INIT_RESOURCE(images);
}

void EZ_MAIN(int32_t /*unused*/) {
    RegisterBuiltInPictures();
    EZ_ALLOWCOMMANDEVENTS(1);
    EZ_ALLOWNOTIFYEVENTS(1);
    EZ_ALLOWKEYEVENTS(1);
    EZ_ALLOWMOUSEMOVEEVENTS(1);
    EZ_ALLOWCURSOREVENTS(1);
    EZ_DEFFONT(6, "Segoe UI", 9, "L+V");
    EZ_DEFFONT(7, "Segoe UI", 9, "BV");
    if (StartupInit() == 1) ShowPlanner("");
}

// Temporary files of writes that a crash or a kill cut short: in the data folder, which only this
// copy writes now that it holds the guard (the installer downloads among them, and those an earlier
// version named after the installer), and beside the recent plans. Files written since this copy
// started are another copy's writes still going on, and stay.
static void RemoveLeftTemporaryFiles(const QDateTime& started) {
    const QString data = FromFileName(Paths().dataFolder);
    RemoveLeftTemporaryFiles(
        data,
        {QStringLiteral(".ini"), QStringLiteral(".dat"), QStringLiteral(".qmplan"), QStringLiteral(".deb")},
        started);
    RemoveLeftInstallerFiles(data, started);
    for (const std::string& plan : RecentPlans())
        RemoveLeftTemporaryFiles(QFileInfo(FromFileName(plan)).absolutePath(), {QStringLiteral(".qmplan")},
                                 started);
}

void ConnectPlanHandOver() {
    SetHandedOverPlanOpener([](const std::string& plan) {
        OpenPlanFile(plan, true);
        RefreshPlanState(); // the status bar no longer says that the plan waits
    });
    SetHandedOverPlanWaitingNotice([](const std::string& plan) {
        EZ_SETSBTEXT(qm::kForm, qm::kStatusBar, 1,
                     " Plan waiting: " + FileNameText(plan.substr(plan.find_last_of('/') + 1)) +
                         " \x97 it opens when the open dialog is closed",
                     "");
    });
}

int32_t StartupInit() {
    EZ_DEFFONT(10, "Segoe UI", 10, " BV");
    ComputePaths(ToFileName(QCoreApplication::applicationDirPath()));
    SetHelpFolder(Paths().assetsFolder + "Help/");
    SetAboutSources(Paths().assetsFolder, Paths().version);
    ConnectPlanHandOver();
    const QDateTime started = QDateTime::currentDateTime();
    // The program's picture is read once: the planner's icon, and that of every other window.
    Planner().icon = EZ_LOADICON("$AAPROGRAM");
    EzSetProgramIcon(Planner().icon);
    if (ClaimSingleInstance(kInstanceName, kProgramName) == 0) return 0;
    RemoveLeftTemporaryFiles(started);
    const char* strips[] = {"$BARNOR", "$BARHOT", "$BARDIM"};
    for (int32_t list = 5; list <= 7; ++list) {
        EZ_DEFIMAGELIST(list, 24, 6);
        const std::string picture = EZ_LOADPICTURE(strips[list - 5]);
        EZ_ADDPICTTOIMGLIST(list, picture, EzRgb(254, 254, 254));
        EZ_FREEIMAGE(picture);
    }
    // The profile tables and the currency symbols are fixed-size tables of their modules; the
    // version text is set with the paths.
    EZ_DEFTOOLTIPPROP(-1, -1, "[40]");
    EzSetRichTextReader([](const std::string& rtf) { return RtfToHtml(rtf).toUtf8().toStdString(); });
    return 1;
}

namespace {

struct FormRoutines {
    const char* name;
    void (*design)();
    void (*events)(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel);
};

// Forms by name; the message dialog, which also takes its form's name, is handled apart.
constexpr FormRoutines kForms[] = {
    {qm::kForm, DesignPlanner, PlannerEvents},
    {po::kForm, DesignOptionsDialog, OptionsDialogEvents},
    {sc::kForm, DesignStationDialog, StationDialogEvents},
    {kProfileEditorForm, DesignProfileEditor, ProfileEditorEvents},
    {kAboutForm, DesignAbout, AboutEvents},
    {kDownloadForm, DesignDownloadWindow, DownloadWindowEvents},
    {kWhatsNewForm, DesignWhatsNew, WhatsNewEvents},
};

} // namespace

void DesignDispatch(const std::string& form) {
    if (form == kMessageDialogForm) return DesignMessageDialog(form);
    for (const FormRoutines& f : kForms)
        if (form == f.name) return f.design();
}

void EventDispatch(const std::string& form, int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
    if (form == kMessageDialogForm) return MessageDialogEvents(form, id, message, value, cancel);
    for (const FormRoutines& f : kForms)
        if (form == f.name) return f.events(id, message, value, cancel);
}

void ResetProgramState() {
    ResetPlannerState();
    Prefs() = Preferences{};
    OptionsDialog() = OptionsDialogState{};
    StationDialog() = StationDialogState{};
    ProfileEditor() = ProfileEditorState{};
    SetHelpContext(0);
    ResetUpdateWindows();
    TheUpdateSession() = UpdateSession{};
    SetTodayForTesting(std::nullopt);
}
