// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window's event routing, its menu and toolbar commands and the command states.
#include "core/plan/number_text.h"
#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "core/update/version_file.h"
#include "ui/about/about.h"
#include "ui/help/help.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"
#include "ui/options/options_dialog.h"
#include "ui/planner/client_info.h"
#include "ui/planner/placement.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_fields.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_profiles.h"
#include "ui/print/export_dialogs.h"
#include "ui/print/proposal_mail.h"
#include "ui/print/proposal_print.h"
#include "ui/print/weekly_schedule_window.h"
#include "ui/profile_editor/profile_editor.h"
#include "ui/station/station_dialog.h"
#include "ui/toolkit/ez.h"
#include "ui/update/update_windows.h"

using namespace qm;

namespace {

void Unload() {
    EZ_UNLOADFORM(kForm);
}

void OpenHelp(int32_t command, int32_t topic) {
    GETHELP(command, topic);
}

// The plan on the window, asked about before the program ends for an update.
PlanLeaving PlanLeavingForUpdate() {
    return {[] { return MayLeavePlan(false); }, [] { LeavePlanAsItIs(); }};
}

void CheckForUpdate(int32_t manual) {
    if (RunUpdateCheck(EZ_CURRENTFORM(), VersionFileAddress(), Paths().version, manual,
                       PlanLeavingForUpdate()) != 0)
        Unload();
}

void OpenOptions() {
    ShowOptionsDialog(kForm, [](int32_t shownIn, int32_t chosen) {
        ShowPlanCurrency(chosen);
        ConvertMoneyField(kBudget, shownIn, chosen);
        ConvertMoneyField(kRate, shownIn, chosen);
    });
}

// The editor works on the profile selected on the window and the months the window shows.
void OpenProfileEditor() {
    ProfileEditRequest request;
    request.store = &Profiles();
    request.row = Plan().ProfileIndex;
    const PlanModel plan = PlannerPlan();
    request.name = plan.profileName;
    for (int month = 1; month <= kMonthsPerYear; ++month)
        request.months[static_cast<size_t>(month - 1)] =
            LeadingNumberFloat(plan.months[static_cast<size_t>(month - 1)]);
    request.save = [] { return SavePlannerProfiles(); };
    request.showRow = [](int row) {
        FillProfileList(kForm, kProfile);
        Plan().ProfileIndex = row;
        ShowProfileRow(row);
        ShowProfileMonths();
        RecalcProfileTotal();
    };
    ShowProfileEditor(kForm, std::move(request));
}

void OpenWeeklySchedule() {
    ShowWeeklyScheduleWindow(
        {[] { return PlannerPlan(); },
         [](bool on) {
             if (Plan().weeklySchedule == on) return;
             Plan().weeklySchedule = on;
             RefreshPlanState(); // the option is the plan's: it may now differ from its file
         }});
}

// A settings file that cannot be read is told at once, not only when the window closes.
void WarnIfSettingsUnreadable() {
    const std::string file = Paths().settingsFile;
    const std::string reason = WhySettingsUnreadable(file);
    if (reason.empty()) return;
    ShowNotice("Settings Not Read",
               "The settings in " + Literal(FileNameText(file)) + " could not be read: " + Literal(reason) +
                   ".{f7}",
               "The program uses its default settings, and no change to them can be saved until the file is "
               "mended or removed. The file is left as it is.{f6}");
}

// The automatic update check when the form has started; an installer downloaded ends the program.
void OnStarted() {
    WarnIfSettingsUnreadable();
    WarnIfProfilesNotKept();
    if (UpdateCheckDue()) {
        if (RunUpdateCheck(EZ_CURRENTFORM(), VersionFileAddress(), Paths().version, 0,
                           PlanLeavingForUpdate()) != 0) {
            Unload();
            return;
        }
    }
    PostUpdateCheck(kForm);
    OpenPlanGivenAtStart();
}

// The remembered client and the window's placement reach the settings file as one write, so a crash
// or a full disk leaves all the old values or all the new ones; a failure is told before the window
// goes.
void SaveOnClose() {
    const std::string& file = Paths().settingsFile;
    // A file that cannot be read was told at start, with the word that nothing can be saved to it
    // until it is mended: the close does not tell it a second time.
    if (!WhySettingsUnreadable(file).empty()) return;
    SettingsBatch batch(file);
    if (OptionOn(kRememberClient)) SaveClientInfo(batch);
    SavePlacement(kForm, batch);
    if (batch.Commit()) return;
    const bool client = OptionOn(kRememberClient);
    ShowWriteFailure({.subject = "Settings",
                      .what = client ? DialogText("The client's plan and the window's place")
                                     : DialogText("The window's place"),
                      .plural = client},
                     file, batch.Reason(), batch.InPlace());
}

void PlannerFormEvents(int32_t id, int32_t message, int32_t& cancel) {
    if (id == kHelpCommand && message == kEzClick) {
        OpenHelp(15, HelpContext());
        return;
    }
    if (id != 0) return;
    switch (message) {
    case kEzHelpContext:
        SetHelpContext(15);
        break;
    case kEzLoaded:
        InitPlanner();
        break;
    case kEzStarted:
        OnStarted();
        break;
    case kEzClose:
        // A plan kept nowhere else (no plan file, and the client not remembered) is asked about.
        if (!MayLeavePlan(!OptionOn(kRememberClient))) {
            cancel = 1;
            break;
        }
        SaveOnClose();
        break;
    default:
        break;
    }
}

void PlannerMenuEvents(int32_t id, int32_t message) {
    if (message != kEzClick) return;
    switch (id) {
    case kMenuPrint:
        // Ctrl+P reaches here even while the item is disabled.
        if (!WhyPlanCannotPrint(PlannerPlan())) PrintProposal(PlannerPlan());
        break;
    case kMenuEdit:
        OpenProfileEditor();
        break;
    case kMenuClear:
        ClearPlan();
        break;
    case kMenuOptions:
        OpenOptions();
        break;
    case kMenuExit:
        Unload();
        break;
    case kMenuHelpContents:
        OpenHelp(1, 0);
        break;
    case kMenuRebuild:
        RebuildProfiles();
        break;
    case kMenuUpdate:
        CheckForUpdate(1);
        break;
    case kMenuAbout:
        ShowAbout(kForm);
        break;
    default:
        RunPlanCommand(id);
        break;
    }
    RefreshPlanState();
}

void PlannerToolbarEvents(int32_t button, int32_t message, int32_t& value) {
    static const char* const kTips[] = {"",        "Print", "Edit Profile", "Clear Profile",
                                        "Options", "Help",  "Exit"};
    switch (message) {
    case kEzHelpContext:
        SetHelpContext(80);
        break;
    case kEzTooltip:
        EZ_SETTOOLTIP(button >= 1 && button <= 6 ? kTips[button] : "");
        break;
    case kEzCreating:
        EZ_SETLOADSTR("I", "[5][6][7]");
        break;
    case kEzKey:
        EzEnterMovesOn(value);
        break;
    case kEzClick:
        switch (button) {
        case 1:
            PrintProposal(PlannerPlan());
            break;
        case 2:
            OpenProfileEditor();
            break;
        case 3:
            ClearPlan();
            break;
        case 4:
            OpenOptions();
            break;
        case 5:
            OpenHelp(1, 0);
            break;
        case 6:
            Unload();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// The events after which the plan on the window may differ from the one last opened or saved.
bool ChangesPlan(int32_t message) {
    return message == kEzChange || message == kEzLostFocus || message == kEzClick || message == kEzRightClick;
}

bool IsPlanField(int32_t id) {
    return id == kClient || id == kStation || id == kSalesrep || id == kBudget || id == kRate ||
           (id >= kFirstMonth && id <= kLastMonth && id % 5 == 0) || id == kBase || id == kOpportunity;
}

} // namespace

void PlannerEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
    if (id == 0) return PlannerFormEvents(id, message, cancel);
    if (id >= kMenuPlan && id <= kMenuLastRecentPlan) return PlannerMenuEvents(id, message);
    // The station's details, kept in the settings file, not in the plan.
    if (id == kMenuStation) {
        if (message == kEzClick) ShowStationDialog(kForm);
        return;
    }
    // The plan's hand-offs: the monthly table and the proposal by e-mail.
    if (id == kMenuExportTable || id == kMenuSendByEmail) {
        if (message == kEzClick)
            id == kMenuExportTable ? ExportMonthlyTable(PlannerPlan()) : SendProposalByEmail(PlannerPlan());
        return;
    }
    if (id == kMenuWeeklySchedule || id == kMenuExport) {
        if (message == kEzClick) id == kMenuWeeklySchedule ? OpenWeeklySchedule() : ExportPlan(PlannerPlan());
        return;
    }
    if ((id == kBase || id == kSlider || id == kOpportunity) && message == kEzTooltip) EZ_SETTOOLTIP("");
    if (IsPlanField(id)) {
        if (message == kEzChange) TakeUserEdit(id);
        PlannerFieldEvents(id, message, value, cancel);
        if (message == kEzEditNotify) ApplyEditSelection(id, value);
        if (ChangesPlan(message)) RefreshPlanState();
        return;
    }
    if (id == kDate || id == kStartMonth || id == kYear || id == kProfile || id == kSlider) {
        if (message == kEzChange && id != kSlider) TakeUserEdit(id);
        PlannerFieldEvents(id, message, value, cancel);
        if (ChangesPlan(message)) RefreshPlanState();
        return;
    }
    if (id == kToolbar) {
        if (message == kEzTooltip) EZ_SETTOOLTIP("");
        return PlannerToolbarEvents(0, message, value);
    }
    if (id >= kPrintButton && id <= kExitButton) {
        PlannerToolbarEvents(id - kToolbar, message, value);
        if (message == kEzClick) RefreshPlanState();
        return;
    }
    if (id == kStatusBar) {
        if (message == kEzCreating) EZ_USEFONT(6); // the status bar shows font 6
        return;
    }
    PlannerFormEvents(id, message, cancel);
}

void UpdatePrintState() {
    const bool allowed = !WhyPlanCannotPrint(PlannerPlan());
    EZ_SETMENUITEM(EZ_GETMENU(kForm, 1), kMenuPrint, "&Print", allowed ? "" : "D");
    if (allowed)
        EZ_ENABLETB(kForm, kToolbar, kPrintButton);
    else
        EZ_DISABLETB(kForm, kToolbar, kPrintButton);
}

void UpdateProfileCommands(int32_t enable) {
    const char* props = enable == 0 ? "D" : "";
    const int32_t menu = EZ_GETMENU(kForm, 1);
    EZ_SETMENUITEM(menu, kMenuPrint, "&Print", props);
    EZ_SETMENUITEM(menu, kMenuEdit, "&Edit", props);
    EZ_SETMENUITEM(menu, kMenuClear, "&Clear", props);
    for (int32_t button : {kPrintButton, kEditButton, kClearButton}) {
        if (enable != 0)
            EZ_ENABLETB(kForm, kToolbar, button);
        else
            EZ_DISABLETB(kForm, kToolbar, button);
    }
}
