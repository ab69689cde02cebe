// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/download_window.h"

#include "core/update/download.h"
#include "ui/toolkit/ez.h"
#include "ui/update/update_dialogs.h"
#include "ui/update/update_state.h"
#include "ui/update/update_windows.h"

#include <algorithm>
#include <limits>

// Scales both numbers by one divisor, the rounded-up quotient of maximum by the int32_t limit, so
// the bar keeps their ratio; a negative maximum becomes 0 and value is clamped into [0, maximum].
// Example: maximum 5,000,000,000 gives divisor 3, a bar maximum of 1,666,666,666, and value
// 2,500,000,000 becomes 833,333,333.
ProgressBarSetting FitProgressBar(std::int64_t maximum, std::int64_t value) {
    constexpr std::int64_t kLimit = std::numeric_limits<int32_t>::max();
    maximum = std::max<std::int64_t>(maximum, 0);
    value = std::clamp<std::int64_t>(value, 0, maximum);
    // The outer max keeps the divisor at 1 when maximum is 0.
    const std::int64_t divisor = std::max<std::int64_t>(1, (maximum + kLimit - 1) / kLimit);
    return {static_cast<int32_t>(maximum / divisor), static_cast<int32_t>(value / divisor)};
}

DownloadCallbacks WindowDownloadCallbacks() {
    DownloadCallbacks callbacks;
    callbacks.setProgress = [](std::int64_t maximum, std::int64_t value) {
        const ProgressBarSetting bar = FitProgressBar(maximum, value);
        EZ_SETPBAR(kDownloadForm, kDownloadProgress, 0, bar.maximum, bar.value);
    };
    callbacks.pumpEvents = [](int mode) { EZ_DOEVENTS(mode); };
    // Reads only the session flag; DownloadInstaller replaces this with a test that also watches
    // the parent form.
    callbacks.abortRequested = [] { return TheUpdateSession().abortRequested; };
    callbacks.showNotice = ShowDownloadNotice;
    return callbacks;
}

// The download window "ZD": a progress bar that the download moves and a Cancel button. Cancel, the
// close box and Escape ask the download to stop after its current block; the window stays until the
// download has stopped, and the check unloads it.
namespace {

constexpr int32_t kFormFont = 6;

// Sets the flag that abortRequested reports, so the download stops after its current block; Cancel
// is disabled meanwhile.
void RequestCancel() {
    TheUpdateSession().abortRequested = true;
    EZ_SETTEXT(kDownloadForm, kDownloadLabel, "Cancelling the download...");
    EZ_DISABLEC(kDownloadForm, kDownloadCancel);
}

} // namespace

void ShowDownloadWindow(const std::string& parent) {
    EZ_COLOR(-1, -1);
    EZ_FORM(kDownloadForm, parent, "Updating...", 0, 0, 41.5F, 6.875F, "C");
}

void DesignDownloadWindow() {
    EZ_COLOR(-1, -1);
    EZ_USEFONT(kFormFont);
    EZ_LABEL(kDownloadLabel, 2, 0.75F, 37.5F, 1, "Downloading the program update...", "L");
    EZ_PROGRESSBAR(kDownloadProgress, 2, 2.125F, 37.5F, 1.25F, "");
    EZ_BUTTON(kDownloadCancel, 16.75F, 4.375F, 8, 1.625F, "&Cancel", "T");
    EzSetAccessibleName(kDownloadForm, kDownloadProgress, "Download progress");
    EzSetAccessibleName(kDownloadForm, kDownloadCancel, "Cancel");
    EZ_SETPBAR(kDownloadForm, kDownloadProgress, 0, 0, 0);
}

// Key events all return here and never reach the tests below; Escape is cleared through the
// reference before cancelling.
void DownloadWindowEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
    if (message == kEzKey) {
        if (value == kEzKeyEscape) {
            value = 0;
            RequestCancel();
        }
        return;
    }
    if (id == kDownloadCancel && message == kEzClick) {
        RequestCancel();
    } else if (id == 0 && message == kEzClose && UpdateWindows().run.downloading) {
        RequestCancel();
        cancel = 1;
    }
}
