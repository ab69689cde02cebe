// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/plan_commands.h"

#include "core/plan/file_names.h"
#include "core/plan/plan_file.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"
#include "core/text/cp1252.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "ui/about/about_texts.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/planner/client_info.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_state.h"
#include "ui/toolkit/ez.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace qm;

namespace {

constexpr char kRecentSection[] = "Recent Plans";
constexpr int kRecentCount = kMenuLastRecentPlan - kMenuFirstRecentPlan + 1;
constexpr int32_t kRecentMenu = 3;

// The last part of the file's name, as text to show.
std::string FileName(const std::string& file) {
    return FileNameText(ToFileName(QFileInfo(FromFileName(file)).fileName()));
}

std::string AbsolutePath(const std::string& file) {
    return ToFileName(QFileInfo(FromFileName(file)).absoluteFilePath());
}

// A notice whose headline and `lines` (one to a line) are literal: file names, profile names and
// reasons may hold the dialog's markup characters ("{", "}", "|"), which must show as they are.
void Tell(const DialogText& title, const std::string& headline, const std::vector<std::string>& lines) {
    DialogText detail;
    for (const std::string& line : lines)
        detail += (detail.empty() ? DialogText() : "|") + Literal(line);
    ShowNotice(title, Literal(headline) + "{f10}", detail + "{f6}");
}

void SaveRecentPlans(const std::vector<std::string>& files) {
    SettingsBatch batch(Paths().settingsFile);
    for (int i = 0; i < kRecentCount; ++i)
        batch.Put(kRecentSection, "Plan" + std::to_string(i + 1),
                  i < static_cast<int>(files.size())
                      ? '"' + StoredFileName(files[static_cast<size_t>(i)]) + '"'
                      : "");
    batch.Commit(); // a list that could not be kept is no loss of the user's data
}

void ShowRecentPlans() {
    const int32_t menu = EZ_GETMENU(kForm, kRecentMenu);
    const std::vector<std::string> files = RecentPlans();
    EZ_SETMENUITEM(menu, kMenuNoRecentPlans, "", files.empty() ? "D" : "DH");
    for (int i = 0; i < kRecentCount; ++i) {
        const bool shown = i < static_cast<int>(files.size());
        std::string caption = " ";
        if (shown) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "&" + string at -O3.
            caption = "&";
            caption += std::to_string((i + 1) % 10);
            caption += ' ';
            for (char c : FileNameText(files[static_cast<size_t>(i)]))
                caption += c == '&' ? std::string("&&") : std::string(1, c); // no mnemonic from a name
        }
        EZ_SETMENUITEM(menu, kMenuFirstRecentPlan + i, caption, shown ? "" : "H");
    }
}

void RememberRecent(const std::string& file) {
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

// The window's plan from now on counts as unchanged, kept in `file` as it is on disk now.
void MarkUnchanged(const std::string& file) {
    Planner().open.file = file;
    Planner().planOnDisk = file.empty() ? std::string() : LookAtPlanFile(FromFileName(file)).fingerprint;
    Planner().baseline = PlannerPlan();
    RefreshPlanState();
}

void OpenRecent(int index) {
    const std::vector<std::string> files = RecentPlans();
    if (index >= static_cast<int>(files.size())) return;
    const std::string file = files[static_cast<size_t>(index)];
    if (!QFileInfo::exists(FromFileName(file))) {
        Tell("Plan Not Found", "The plan " + FileName(file) + " is no longer there.",
             {FileNameText(file), "It is taken off the list of recent plans."});
        ForgetRecent(file);
        return;
    }
    OpenPlanFile(file, false);
}

enum class DiskAnswer { Write, Replace, Reload, SaveAs, Cancel };

// Whether the open plan file may be written over as it is on disk now.
DiskAnswer AskBeforeWritingOver(const std::string& file) {
    const PlanFileOnDisk disk = LookAtPlanFile(FromFileName(file));
    if (disk.state == PlanFileOnDisk::State::Unreadable) {
        switch (ASKUSER("Replace Plan File?",
                        "The plan file " + Literal(FileName(file)) +
                            " cannot be read whole: " + Literal(disk.reason) + ".{f10}",
                        Literal(FileNameText(file)) +
                            "|Saving now replaces it with the plan on the window, and whatever else it holds "
                            "is lost.|Replace the file?{f6}",
                        "", "*{G,f7}|&Replace|Save &As...|&Cancel", 3)) {
        case 1:
            return DiskAnswer::Replace;
        case 2:
            return DiskAnswer::SaveAs;
        default:
            return DiskAnswer::Cancel;
        }
    }
    if (disk.fingerprint == Planner().planOnDisk) return DiskAnswer::Write;
    switch (
        ASKUSER("Plan Changed on Disk",
                "The plan file " + Literal(FileName(file)) +
                    (disk.state == PlanFileOnDisk::State::Missing
                         ? DialogText(" is no longer there.")
                         : DialogText(" has been changed by someone else since you opened or saved it.")) +
                    "{f10}",
                Literal(FileNameText(file)) +
                    "|Reload it (your changes are lost), write over it with the plan on the window, or save "
                    "the plan under another name?{f6}",
                "", "*{G,f7}|&Reload|&Overwrite|Save &As...|&Cancel", 4)) {
    case 1:
        return DiskAnswer::Reload;
    case 2:
        return DiskAnswer::Write;
    case 3:
        return DiskAnswer::SaveAs;
    default:
        return DiskAnswer::Cancel;
    }
}

// Writes the window's plan to the file; the user is told when it cannot be done.
bool WritePlan(const std::string& file) {
    const PlanDocument plan = PlanOnWindow();
    const std::optional<std::string> bytes = PlanFileBytes(plan, "");
    const PlanRead check = bytes ? ParsePlan(*bytes) : PlanRead{std::nullopt, "a value cannot be stored"};
    if (!check.plan) {
        Tell("Plan Not Saved", "The plan cannot be saved yet:", {check.reason + "."});
        return false;
    }
    // The open file is looked at before it is written over: a file that cannot be read whole, or
    // that someone else changed since it was opened or saved, is replaced only when the user says.
    // A file chosen with Save As has been agreed to be replaced.
    UnreadableOldFile unreadable = UnreadableOldFile::Replace;
    if (file == Planner().open.file) {
        switch (AskBeforeWritingOver(file)) {
        case DiskAnswer::Write:
            unreadable = UnreadableOldFile::Refuse;
            break;
        case DiskAnswer::Replace:
            break;
        case DiskAnswer::Reload:
            OpenPlanFile(file, false);
            return false; // the window's plan was not saved
        case DiskAnswer::SaveAs:
            return SavePlanAs();
        case DiskAnswer::Cancel:
            return false;
        }
    }
    const FileResult written = WritePlanFile(FromFileName(file), plan, unreadable);
    if (!written && written.inPlace) {
        // The file holds the window's plan now, though it may not survive a power cut: it is the
        // open plan's file as it is, and the user is told that the save is not sure.
        Tell("Plan Saved, Not Sure",
             "The plan was saved to " + FileName(file) + ", but it is not sure to have reached the disk.",
             {FileNameText(file), written.reason + ".",
              "Save it again, or keep a copy elsewhere, before you rely on it."});
        MarkUnchanged(file);
        RememberRecent(file);
        return true;
    }
    if (!written) {
        Tell("Plan Not Saved", "The plan could not be saved to " + FileName(file) + ".",
             {FileNameText(file), written.reason + ". The file was left as it was."});
        return false;
    }
    MarkUnchanged(file);
    RememberRecent(file);
    return true;
}

} // namespace

const OpenPlanState& OpenPlan() {
    return Planner().open;
}

std::vector<std::string> RecentPlans() {
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentCount; ++i) {
        const std::string file =
            FileNameFromStored(GETINI(Paths().settingsFile, kRecentSection, "Plan" + std::to_string(i), ""));
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    return files;
}

void DesignRecentPlansMenu() {
    const int32_t menu = EZ_DEFSUBMENU(kMenuNoRecentPlans, "(No Recent Plans)", "D");
    for (int32_t id = kMenuFirstRecentPlan; id <= kMenuLastRecentPlan; ++id)
        EZ_ADDMENUITEM(menu, id, 0, " ", "H");
    EZ_SAVEMENU(kForm, kRecentMenu, menu);
    EZ_SETSUBMENU(EZ_GETMENU(kForm, 1), kMenuRecentPlans, menu);
}

namespace {

// Files dropped on the window: the first plan file among them opens as Open Plan opens it (after
// the question about unsaved changes); other files are not taken.
bool PlanFilesDropped(const std::vector<std::string>& files, bool dropped) {
    const auto plan = std::find_if(files.begin(), files.end(),
                                   [](const std::string& file) { return WithPlanFileEnding(file) == file; });
    if (plan == files.end()) return false;
    if (dropped && MayLeavePlan(true)) OpenPlanFile(*plan, false);
    return true;
}

} // namespace

void BeginPlanTracking() {
    EzSetFileDrop(kForm, PlanFilesDropped);
    EZ_DEFACCEL(kForm, "Ctrl+N," + std::to_string(kMenuNewPlan) + ";Ctrl+O," + std::to_string(kMenuOpenPlan) +
                           ";Ctrl+S," + std::to_string(kMenuSavePlan) + ";Ctrl+Shift+S," +
                           std::to_string(kMenuSavePlanAs) + ";Ctrl+P," + std::to_string(kMenuPrint) +
                           ";Ctrl+Q," + std::to_string(kMenuExit));
    ShowRecentPlans();
    MarkUnchanged("");
}

std::string SetPlanToOpenAtStart(const std::string& file) {
    Planner().planAtStart = file.empty() ? file : AbsolutePath(file);
    return Planner().planAtStart;
}

namespace {

// The plan file of the remembered client, reopened at start; one that is gone or cannot be read
// leaves the window with the remembered values, and the user is told.
void OpenRememberedPlanFile(const std::string& file) {
    const PlanRead read = ReadPlanFile(FromFileName(file));
    if (!read.plan) {
        Tell("Plan Not Reopened", "The plan " + FileName(file) + " that was open last time cannot be opened:",
             {FileNameText(file), read.reason + ".",
              "The client's plan is shown as it was when the program closed."});
        return;
    }
    OpenPlanFile(file, true);
}

} // namespace

void SetRememberedPlanFile(const std::string& file) {
    Planner().rememberedPlanFile = file;
}

void OpenPlanGivenAtStart() {
    const std::string remembered = std::exchange(Planner().rememberedPlanFile, std::string());
    const std::string file = std::exchange(Planner().planAtStart, std::string());
    if (!file.empty())
        OpenPlanFile(file, true);
    else if (!remembered.empty())
        OpenRememberedPlanFile(remembered);
}

void RefreshPlanState() {
    if (EZ_GETMENU(kForm, 1) == 0) return; // the window is gone
    OpenPlanState& open = Planner().open;
    open.changed = !(PlannerPlan() == Planner().baseline);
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
    // The caption names the open plan file, as desktop programs do; plain otherwise.
    EZ_SETTEXT(kForm, 0,
               open.file.empty()
                   ? std::string(kProgramName)
                   : FileName(open.file) + (open.changed ? " *" : "") + " \x97 " + kProgramName);
}

bool MayLeavePlan(bool evenUnsaved) {
    RefreshPlanState();
    const OpenPlanState& open = Planner().open;
    if (!open.changed || (open.file.empty() && !evenUnsaved)) return true;
    // A dismissed question keeps the plan, as Cancel does: nothing is lost without a No.
    switch (ConfirmSaveOnExit(kForm, kMenuSavePlan, open.file.empty() ? "" : FileName(open.file))) {
    case 1:
        return SavePlan();
    case 2:
        return true;
    default:
        return false;
    }
}

void LeavePlanAsItIs() {
    MarkUnchanged(OpenPlan().file);
}

void NewPlan() {
    if (!MayLeavePlan(true)) return;
    ShowNewPlan();
    MarkUnchanged("");
}

void OpenPlanFromDialog() {
    if (!MayLeavePlan(true)) return;
    const std::string file = AskPlanToOpen();
    if (!file.empty()) OpenPlanFile(file, false);
}

bool OpenPlanFile(const std::string& given, bool askFirst) {
    const std::string file = AbsolutePath(given);
    const PlanRead read = ReadPlanFile(FromFileName(file));
    if (!read.plan) {
        Tell("Plan Not Opened",
             "The plan " + FileName(file) + " cannot be opened:", {FileNameText(file), read.reason + "."});
        return false;
    }
    if (askFirst && !MayLeavePlan(true)) return false;
    const PlanDocument& plan = *read.plan;
    bool profileValues = false;
    switch (MatchPlanProfile(plan)) {
    case PlanProfileMatch::Same:
        break;
    case PlanProfileMatch::Changed: {
        const int32_t answer = ASKUSER(
            "Profile Changed",
            "The profile \"" + Literal(plan.profileName) + "\" has changed since this plan was saved.{f10}",
            "Use the percentages saved with the plan, or the profile's percentages of today?{f6}", "",
            "*{G,f7}|&Plan's Percentages|P&rofile's Percentages", 1);
        if (answer != 1 && answer != 2) return false; // closing the question keeps the window's plan
        profileValues = answer == 2;
        break;
    }
    case PlanProfileMatch::NotHere:
        Tell("Profile Not Found",
             "The profile \"" + plan.profileName + "\" is not among your Business Profiles.",
             {"The plan's own percentages are shown, with the profile \"None\"."});
        break;
    }
    ShowPlanOnWindow(plan, profileValues);
    MarkUnchanged(file);
    // The window now shows the profile's percentages of today, not the file's: a change to save.
    if (profileValues) Planner().baseline = PlanOfDocument(plan);
    RefreshPlanState();
    RememberRecent(file);
    return true;
}

bool SavePlan() {
    const std::string file = Planner().open.file;
    return file.empty() ? SavePlanAs() : WritePlan(file);
}

bool SavePlanAs() {
    const std::string file = AskPlanToSaveAs(SuggestedFileName(PlannerPlan(), PlanFileKind::Plan));
    return !file.empty() && WritePlan(AbsolutePath(file));
}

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
            if (MayLeavePlan(true)) OpenRecent(id - kMenuFirstRecentPlan);
            return true;
        }
        return false;
    }
}
