// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/client_info.h"

#include "core/plan/plan_file.h"
#include "core/plan/plan_state.h"
#include "core/prefs/default_ratios.h"
#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_fields.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_profiles.h"
#include "ui/toolkit/ez.h"

namespace {

constexpr char kInfo[] = "Info";
// Beside the plan's keys: the plan file the remembered plan was open in, reopened at the next
// start. Empty (or missing) for a plan kept in no file.
constexpr char kPlanFileKey[] = "PlanFile";

const std::string& File() {
    return Paths().settingsFile;
}

} // namespace

void SaveClientInfo(SettingsBatch& batch) {
    for (const auto& [key, value] : InfoOfPlan(PlannerPlan()))
        batch.Put(kInfo, key, StoredPlanText(value));
    // The key is written for a plan in a file, and emptied when one was kept before; a settings
    // file that never saw a plan file does not get it.
    const std::string& planFile = OpenPlan().file;
    if (!planFile.empty())
        batch.Put(kInfo, kPlanFileKey, '"' + StoredFileName(planFile) + '"');
    else if (!batch.Get(kInfo, kPlanFileKey, "").empty())
        batch.Put(kInfo, kPlanFileKey, "");
}

void RestoreClientInfo() {
    PlanModel plan = PlanFromInfo(
        [](const char* key, const char* fallback) { return GETINI(File(), kInfo, key, fallback); },
        Prefs().CurrencyOption);
    TakeProfileMonths(plan, Profiles());
    ShowPlanOnWindow(plan);
    SetRememberedPlanFile(FileNameFromStored(GETINI(File(), kInfo, kPlanFileKey, "")));
}

void ClearPlan() {
    const bool clearClient = OptionOn(kClearClient);
    const DialogText leadIn =
        clearClient ? DialogText("Both Client Information and") : DialogText("Only the");
    const int32_t answer =
        ASKUSER("Clear Profile", "Are you SURE you want to clear this profile?{f10}",
                leadIn + " Business Profile will be removed.{f6}", "", "*{G,f7}|&Yes|&No", 2);
    if (answer == 1) ClearPlanFields();
}

void ClearPlanFields() {
    if (OptionOn(kClearClient)) {
        const PlanModel plan = PlannerPlan();
        ShowPlanOnWindow(EmptyPlan(plan.ratios, plan.currency));
        return;
    }
    // Only the profile: the client's fields stay as they stand.
    Plan().ProfileIndex = 0;
    ShowProfileRow(0);
    ShowProfileMonths();
    RecalcProfileTotal();
    UpdateProfileCommands(0);
}

void ShowNewPlan() {
    const DefaultRatios defaults = LoadDefaultRatios(File());
    const BudgetRatios ratios{defaults.opportunity, 100 - defaults.opportunity, defaults.base};
    ShowPlanOnWindow(EmptyPlan(ratios, Prefs().CurrencyOption));
}
