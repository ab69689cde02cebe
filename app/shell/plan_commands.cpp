// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/plan_commands.h"

#include "app/about/about_texts.h"
#include "app/settings/settings_file.h"
#include "app/shell/app_paths.h"
#include "app/shell/plan_dialogs.h"
#include "app/shell/plan_window.h"
#include "app/shell/planner_ids.h"
#include "app/shell/single_instance.h"
#include "app/text/cp1252.h"
#include "app/toolkit/ez.h"
#include "msgbox/message_dialog.h"
#include "plan/client_info.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace qm;

namespace {

constexpr const char* kRecentSection = "Recent Plans";
// One settings key, Plan1 to PlanN, per menu id in the range, so the list can never hold more
// plans than the menu has items.
constexpr int kRecentCount = kMenuLastRecentPlan - kMenuFirstRecentPlan + 1;
// The same index stores the submenu in DesignRecentPlansMenu and fetches it in ShowRecentPlans.
constexpr int32_t kRecentMenu = 3;

// Shared by every function here through Tracking(); open.file is empty while the plan on the
// window is in no file.
struct PlanTracking {
    OpenPlanState open;
    // The plan as last opened, saved or cleared; RefreshPlanState compares the window with it.
    PlanDocument baseline;
    std::string atStart; // the plan named on the command line
};
PlanTracking& Tracking() {
    static PlanTracking tracking;
    return tracking;
}

std::string FileName(const std::string& file) {
    return ToCp1252(QFileInfo(FromCp1252(file)).fileName());
}

std::string AbsolutePath(const std::string& file) {
    return ToCp1252(QFileInfo(FromCp1252(file)).absoluteFilePath());
}

void Tell(const std::string& title, const std::string& headline, const std::string& detail) {
    ShowNotice(title, headline + "{f10}", detail + "{f6}");
}

void SaveRecentPlans(const std::vector<std::string>& files) {
    // Every put below goes into this batch, so the list reaches the file in one write or not at
    // all.
    SettingsBatch batch(Paths().settingsFile);
    for (int i = 0; i < kRecentCount; ++i)
        PutIni(Paths().settingsFile, kRecentSection, "Plan" + std::to_string(i + 1),
               i < static_cast<int>(files.size()) ? '"' + files[static_cast<size_t>(i)] + '"' : "");
    batch.Commit(); // a list that could not be kept is no loss of the user's data
}

void ShowRecentPlans() {
    const int32_t menu = EZ_GETMENU(kForm, kRecentMenu);
    const std::vector<std::string> files = RecentPlans();
    // The placeholder stays disabled, and is hidden too while there are plans to list.
    EZ_SETMENUITEM(menu, kMenuNoRecentPlans, "", files.empty() ? "D" : "DH");
    for (int i = 0; i < kRecentCount; ++i) {
        const bool shown = i < static_cast<int>(files.size());
        std::string caption = " ";
        if (shown) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "&" + string at -O3.
            caption = "&";
            // The tenth plan gets the mnemonic 0, since (9 + 1) % 10 is 0.
            caption += std::to_string((i + 1) % 10);
            caption += ' ';
            for (char c : files[static_cast<size_t>(i)])
                caption += c == '&' ? std::string("&&") : std::string(1, c); // no mnemonic from a name
        }
        // Unused slots keep a blank caption and are hidden.
        EZ_SETMENUITEM(menu, kMenuFirstRecentPlan + i, caption, shown ? "" : "H");
    }
}

void RememberRecent(const std::string& file) {
    // Moves the file to the front: with A, B, C remembered, C gives C, A, B, and a new D gives D,
    // A, B, C, cut to kRecentCount.
    std::vector<std::string> files = RecentPlans();
    std::erase(files, file);
    files.insert(files.begin(), file);
    if (files.size() > kRecentCount) files.resize(kRecentCount);
    SaveRecentPlans(files);
    ShowRecentPlans();
}

void ForgetRecent(const std::string& file) {
    std::vector<std::string> files = RecentPlans();
    std::erase(files, file);
    SaveRecentPlans(files);
    ShowRecentPlans();
}

// The window's plan from now on counts as unchanged, kept in `file`.
void MarkUnchanged(const std::string& file) {
    // The file is set before RefreshPlanState so the status bar names it; the fresh baseline makes
    // the plan count as unchanged.
    Tracking().open.file = file;
    Tracking().baseline = PlanOnWindow();
    RefreshPlanState();
}

void OpenRecent(int index) {
    const std::vector<std::string> files = RecentPlans();
    // An index past the list as read now does nothing.
    if (index >= static_cast<int>(files.size())) return;
    const std::string file = files[static_cast<size_t>(index)];
    if (!QFileInfo::exists(FromCp1252(file))) {
        Tell("Plan Not Found", "The plan " + FileName(file) + " is no longer there.",
             file + "|It is taken off the list of recent plans.");
        ForgetRecent(file);
        return;
    }
    // No question here: RunPlanCommand has already asked before calling.
    OpenPlanFile(file, false);
}

// Writes the window's plan to the file; the user is told when it cannot be done.
bool WritePlan(const std::string& file) {
    const PlanDocument plan = PlanOnWindow();
    const std::optional<std::string> bytes = PlanFileBytes(plan, "");
    // The plan must read back from its own bytes before it is written; bytes that cannot be made
    // at all give the fixed reason.
    const PlanRead check = bytes ? ParsePlan(*bytes) : PlanRead{std::nullopt, "a value cannot be stored"};
    if (!check.plan) {
        Tell("Plan Not Saved", "The plan cannot be saved yet:", check.reason + ".");
        return false;
    }
    const FileResult written = WritePlanFile(FromCp1252(file), plan);
    if (!written) {
        Tell("Plan Not Saved", "The plan could not be saved to " + FileName(file) + ".",
             file + "|" + written.reason + ". The file was left as it was.");
        return false;
    }
    // Only a plan written in full is marked unchanged and moved to the front of the list.
    MarkUnchanged(file);
    RememberRecent(file);
    return true;
}

} // namespace

const OpenPlanState& OpenPlan() {
    return Tracking().open;
}

std::vector<std::string> RecentPlans() {
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentCount; ++i) {
        // Inside a batch on the settings file, this reads the batch's pending values.
        const std::string file = GETINI(Paths().settingsFile, kRecentSection, "Plan" + std::to_string(i), "");
        // Empty slots are skipped and a name already listed keeps its first place, so the list has
        // no gaps or repeats.
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    return files;
}

void DesignRecentPlansMenu() {
    // A disabled placeholder plus one hidden item per slot; ShowRecentPlans fills in captions and
    // shows the used slots.
    const int32_t menu = EZ_DEFSUBMENU(kMenuNoRecentPlans, "(No Recent Plans)", "D");
    for (int32_t id = kMenuFirstRecentPlan; id <= kMenuLastRecentPlan; ++id)
        EZ_ADDMENUITEM(menu, id, 0, " ", "H");
    EZ_SAVEMENU(kForm, kRecentMenu, menu);
    EZ_SETSUBMENU(EZ_GETMENU(kForm, 1), kMenuRecentPlans, menu);
}

void BeginPlanTracking() {
    // Each entry is "keys,command id", entries split by ";".
    EZ_DEFACCEL(kForm, "Ctrl+N," + std::to_string(kMenuNewPlan) + ";Ctrl+O," + std::to_string(kMenuOpenPlan) +
                           ";Ctrl+S," + std::to_string(kMenuSavePlan) + ";Ctrl+Shift+S," +
                           std::to_string(kMenuSavePlanAs));
    ShowRecentPlans();
    // The window starts with no file and its current contents as the baseline.
    MarkUnchanged("");
}

void SetPlanToOpenAtStart(const std::string& file) {
    // The path is made absolute at once, against the current folder, and is also what the
    // single-instance guard would hand to a running copy.
    Tracking().atStart = file.empty() ? file : AbsolutePath(file);
    SetPlanToHandOver(Tracking().atStart);
}

void OpenPlanGivenAtStart() {
    // Taking the name out leaves it empty, so the plan opens only once.
    const std::string file = std::exchange(Tracking().atStart, std::string());
    if (!file.empty()) OpenPlanFile(file, true);
}

void RefreshPlanState() {
    if (EZ_GETMENU(kForm, 1) == 0) return; // the window is gone
    OpenPlanState& open = Tracking().open;
    // The flag comes from comparison alone, so undoing every edit makes the plan unchanged again.
    open.changed = !(PlanOnWindow() == Tracking().baseline);
    // Save is offered while there is something to save: changes, or a plan not yet in a file.
    EZ_SETMENUITEM(EZ_GETMENU(kForm, 1), kMenuSavePlan, "", open.changed || open.file.empty() ? "" : "D");
    std::string status;
    if (!open.file.empty())
        status = " Plan: " + FileName(open.file) + (open.changed ? " \x97 unsaved changes" : "");
    else if (open.changed)
        status = " New plan \x97 not saved";
    else
        status = CopyrightStatusText();
    EZ_SETSBTEXT(kForm, kStatusBar, 1, status, "");
}

bool MayLeavePlan(bool evenUnsaved) {
    RefreshPlanState();
    const OpenPlanState& open = Tracking().open;
    // Unchanged plans leave freely; a new plan in no file leaves unasked only when evenUnsaved is
    // false.
    if (!open.changed || (open.file.empty() && !evenUnsaved)) return true;
    // A dismissed question keeps the plan, as Cancel does: nothing is lost without a No.
    switch (ConfirmSaveOnExit(kForm, kMenuSavePlan, open.file.empty() ? "" : FileName(open.file))) {
    case 1:
        // Leaving then depends on the save, so a cancelled Save As keeps the plan.
        return SavePlan();
    case 2:
        return true;
    default:
        return false;
    }
}

void NewPlan() {
    if (!MayLeavePlan(true)) return;
    ClearPlanFields();
    MarkUnchanged("");
}

void OpenPlanFromDialog() {
    if (!MayLeavePlan(true)) return;
    const std::string file = AskPlanToOpen();
    if (!file.empty()) OpenPlanFile(file, false);
}

bool OpenPlanFile(const std::string& given, bool askFirst) {
    // One absolute form for any way of naming the file, so the recent list and open.file compare
    // equal.
    const std::string file = AbsolutePath(given);
    const PlanRead read = ReadPlanFile(FromCp1252(file));
    if (!read.plan) {
        Tell("Plan Not Opened",
             "The plan " + FileName(file) + " cannot be opened:", file + "|" + read.reason + ".");
        return false;
    }
    // The file is read before the question, so a plan that cannot be opened never puts the current
    // one at risk.
    if (askFirst && !MayLeavePlan(true)) return false;
    const PlanDocument& plan = *read.plan;
    bool profileValues = false;
    switch (MatchPlanProfile(plan)) {
    case PlanProfileMatch::Same:
        break;
    case PlanProfileMatch::Changed:
        // Only answer 2 takes the profile's current percentages; answer 1 or a dismissed question
        // keeps the plan's.
        profileValues =
            ASKUSER("Profile Changed",
                    "The profile \"" + plan.profileName + "\" has changed since this plan was saved.{f10}",
                    "Use the percentages saved with the plan, or the profile's percentages of today?{f6}", "",
                    "*{G,f7}|&Plan's Percentages|P&rofile's Percentages", 1) == 2;
        break;
    case PlanProfileMatch::NotHere:
        Tell("Profile Not Found",
             "The profile \"" + plan.profileName + "\" is not among your Business Profiles.",
             "The plan's own percentages are shown, with the profile \"None\".");
        break;
    }
    ShowPlanOnWindow(plan, profileValues);
    MarkUnchanged(file);
    RememberRecent(file);
    return true;
}

bool SavePlan() {
    const std::string file = Tracking().open.file;
    return file.empty() ? SavePlanAs() : WritePlan(file);
}

bool SavePlanAs() {
    // The client's name becomes the suggested file name with slashes made dashes: "A/B Motors"
    // gives "A-B Motors." plus the suffix, and an empty name gives "Plan".
    std::string suggested = EZ_GETTEXT(kForm, kClient);
    std::replace_if(
        suggested.begin(), suggested.end(), [](char c) { return c == '/' || c == '\\'; }, '-');
    if (suggested.empty()) suggested = "Plan";
    const std::string file = AskPlanToSaveAs(suggested + "." + kPlanFileSuffix);
    // An empty answer means the dialog was cancelled and nothing is written.
    return !file.empty() && WritePlan(AbsolutePath(file));
}

// True for every command this handles, even one the user cancelled; false sends the id elsewhere.
bool RunPlanCommand(int32_t id) {
    switch (id) {
    case kMenuNewPlan:
        NewPlan();
        return true;
    case kMenuOpenPlan:
        OpenPlanFromDialog();
        return true;
    case kMenuSavePlan:
        SavePlan();
        return true;
    case kMenuSavePlanAs:
        SavePlanAs();
        return true;
    default:
        if (id >= kMenuFirstRecentPlan && id <= kMenuLastRecentPlan) {
            // The slot's index comes from its offset from the first recent-plan id.
            if (MayLeavePlan(true)) OpenRecent(id - kMenuFirstRecentPlan);
            return true;
        }
        return false;
    }
}
