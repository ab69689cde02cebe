// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The update check's two windows: the download window "ZD" (modeless, a progress bar and a Cancel
// button) and the update information window "WN" (modal, the program's history), and the checks
// that the planner starts.
#include <cstdint>
#include <functional>
#include <string>

inline constexpr const char* kDownloadForm = "ZD";
inline constexpr int32_t kDownloadProgress = 100;
inline constexpr int32_t kDownloadCancel = 105;
inline constexpr int32_t kDownloadLabel = 110;

inline constexpr const char* kWhatsNewForm = "WN";
inline constexpr int32_t kWhatsNewHistory = 100;
inline constexpr int32_t kWhatsNewClose = 105;

// Opens "ZD" over the parent form and returns at once.
void ShowDownloadWindow(const std::string& parent);

// Opens "WN" over the parent form and returns when it is closed.
void ShowUpdateInformation(const std::string& parent);

void DesignDownloadWindow(); // "ZD"
void DownloadWindowEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel);
void DesignWhatsNew(); // "WN"
void WhatsNewEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel);

// Whether the check at start-up is due (the option and the days since the last check).
bool UpdateCheckDue();

// How the check asks about the plan on the window before the program ends for an update.
struct PlanLeaving {
    std::function<bool()> mayLeave;    // the plan's question; false when the user keeps the program
    std::function<void()> leaveAsItIs; // the window then closes keeping the plan, without asking again
};

// The check over the form `form`: the version file at `address` compared with `version`, the
// offer, the download or the package manager's route. Non-zero when the program must end for the
// update. `manual` is non-zero when the user asked (the answers are then told even when nothing is
// new).
int32_t RunUpdateCheck(const std::string& form, const std::string& address, const std::string& version,
                       int32_t manual, const PlanLeaving& plan);

// The notices after an update at every start, over the main form `mainForm` while it is open.
void PostUpdateCheck(const std::string& mainForm);
