// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/planner_profiles.h"

#include "core/plan/categories_file.h"
#include "core/plan/number_text.h"
#include "core/plan/plan_state.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner_fields.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_state.h"
#include "ui/toolkit/ez.h"

#include <optional>

namespace {
using qm::kForm;
// The Business Profile combo (qm::kProfile, 265). The month fields are counted from it: month m is
// field 265 + 5 * m.
constexpr int32_t kProfileList = qm::kProfile;

// Returns a reference into Planner(), so the assignment in LoadPlannerProfiles sets the path that
// every other function here reads.
std::string& FilePath() {
    return Planner().profileFile;
}
} // namespace

ProfileStore& Profiles() {
    return Planner().profiles;
}

std::string ProfileFilePath() {
    return FilePath();
}

// The path is plain concatenation, so dataFolder must end with a separator: "C:\Data\" gives
// "C:\Data\Categories.dat". Replacing the file without asking is allowed only when it was
// readable. The combo is filled last, so it lists what loading left in the store.
void LoadPlannerProfiles(const std::string& dataFolder) {
    FilePath() = dataFolder + "Categories.dat";
    Planner().profilesLoaded = LoadProfiles(Profiles(), FromFileName(FilePath()), true);
    Planner().mayReplaceProfiles = Planner().profilesLoaded.readable;
    FillProfileList(kForm, kProfileList);
}

// Empty when the file was read. Otherwise it is a phrase naming the file and the reason, starting
// in lower case and with no full stop.
std::optional<std::string> WhyProfilesUnread() {
    if (Planner().profilesLoaded.readable) return std::nullopt;
    return "the Business Profiles in " + FileNameText(FilePath()) +
           " cannot be read: " + Planner().profilesLoaded.problem;
}

namespace {
void TellProfilesNotSaved(const std::string& reason, const DialogText& advice) {
    ShowNotice("Business Profiles Not Saved",
               "The Business Profiles could not be written to " +
                   Literal(FileNameText(FilePath()) + ": " + reason) + ".{f7}",
               advice + "{f6}");
}

// A file that could not be read at start is replaced only after the user agrees.
bool MayReplaceUnreadFile() {
    // The flag is set only by a save that reached the file. Agreeing here does not set it, so
    // after a failed save the next save asks again.
    if (Planner().mayReplaceProfiles) return true;
    const int32_t answer = ASKUSER(
        "Replace Business Profiles?",
        "The file " + Literal(FileNameText(FilePath())) + " could not be read when the program started: " +
            Literal(Planner().profilesLoaded.problem) + ".{f7}",
        "Saving now replaces it with the profiles shown in the program, which began as the built-in "
        "ones.|Replace the file?{f6}",
        "", "*{G,f7}|&Yes|&No", 2);
    return answer == 1;
}
} // namespace

// The cases are checked in this order and only the first that holds is told: an unreadable file,
// then a problem on a readable load (a missing file that could not be created), then more than 500
// profiles.
void WarnIfProfilesNotKept() {
    const ProfileFileState& loaded = Planner().profilesLoaded;
    if (!loaded.readable) {
        ShowNotice(
            "Business Profiles Not Read",
            "The Business Profiles in " + Literal(FileNameText(FilePath())) +
                " could not be read: " + Literal(loaded.problem) + ".{f7}",
            "The built-in profiles are in use until the program ends. The file is left as it is: it is "
            "replaced only when you rebuild the profiles, or agree to replace it when you save a "
            "change.{f6}");
    } else if (!loaded.problem.empty()) {
        TellProfilesNotSaved(
            loaded.problem,
            "The built-in profiles are in use until the program ends. Check that the folder "
            "can be written and that nothing else has that name, then start the program again.");
    } else if (loaded.overCapacity) {
        ShowNotice("Too Many Business Profiles",
                   Literal(FileNameText(FilePath())) + " holds more than 500 Business Profiles.{f7}",
                   "Only the first 500 can be used. The others stay in the file and are kept when you save "
                   "a change.{f6}");
    }
}

// Passing true skips the question; RebuildProfiles passes true because its own warning has already
// asked.
bool SavePlannerProfiles(bool userReplacesFile) {
    if (!userReplacesFile && !MayReplaceUnreadFile()) return false;
    const FileResult written = SaveProfiles(Profiles(), FromFileName(FilePath()));
    if (written) {
        Planner().mayReplaceProfiles = true;
        return true;
    }
    ShowWriteFailure({.subject = "Business Profiles",
                      .what = "The Business Profiles",
                      .plural = true,
                      .advice = "Check that the folder exists and can be written, then try again."},
                     FilePath(), written.reason, written.inPlace);
    // Profiles that reached the file, though not surely the disk, are the saved ones.
    if (!written.inPlace) return false;
    // The file now holds the store, so later saves need not ask before replacing it.
    Planner().mayReplaceProfiles = true;
    return true;
}

// Redraw is off while the list is cleared and refilled, so the list is not repainted once per
// item. Clearing first keeps repeated calls from listing a name twice.
void FillProfileList(const std::string& form, int32_t id) {
    EZ_SETREDRAWSTATE(form, id, 0);
    EZ_CLEAR(form, id);
    for (const std::string& name : ProfileNames(Profiles()))
        EZ_ADDITEMS(form, id, name);
    EZ_SETREDRAWSTATE(form, id, 1);
    EZ_REDRAWCONTROL(form, id);
}

// An index outside 0 to kProfileRows - 1, such as -1, shows 0.0 in all twelve fields. Month m
// reads percentages[m - 1] into field 265 + 5 * m, so January (m = 1) is percentages[0] in field
// 270.
void ShowProfileMonths() {
    const int32_t row = Plan().ProfileIndex;
    const bool valid = row >= 0 && row < kProfileRows;
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        const float value =
            valid ? Profiles().rows[static_cast<size_t>(row)].percentages[static_cast<size_t>(month - 1)]
                  : 0.0F;
        ShowFieldText(kProfileList + 5 * month, FormatNumber(value, "0.0"));
    }
}

void RebuildProfiles() {
    const int32_t answer = ASKUSER("Rebuild All Business Profiles",
                                   "WARNING: YOU ARE ABOUT TO RECREATE THE BUSINESS PROFILES!{f10}",
                                   "This action will REMOVE any custom profiles you have created.|"
                                   "Are you SURE you want to proceed?{f6}",
                                   "", "*{G,f7}|&Yes|&No", 2);
    if (answer != 1) return;
    // The store is copied before the reset so a failed save can put it back; the file was not
    // replaced then, so the store and list still match it.
    ProfileStore previous = Profiles();
    ResetToDefaultProfiles(Profiles());
    if (!SavePlannerProfiles(true)) {
        Profiles() = previous; // the store stays as the file on disk
        return;
    }
    FillProfileList(kForm, kProfileList);
    // The list was refilled, so its first row is chosen and that row's months are shown.
    Plan().ProfileIndex = 0;
    ShowProfileRow(0);
    ShowNotice("Operation Complete", "The Business Profiles have been recreated.{f10}", "");
}
