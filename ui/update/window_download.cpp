// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/window_download.h"

#include "core/update/update_session.h"
#include "ui/toolkit/ez.h"
#include "ui/update/update_dialogs.h"
#include "ui/update/update_windows.h"

#include <algorithm>
#include <limits>

// Both numbers are divided by one shared divisor, so the bar keeps the same proportion within
// int32. A negative maximum becomes 0, and value is clamped into [0, maximum]. For example,
// maximum 5,000,000,000 and value 2,500,000,000 give a divisor of 3 (rounded up from 2.33), so the
// bar gets 1,666,666,666 and 833,333,333.
ProgressBarSetting FitProgressBar(std::int64_t maximum, std::int64_t value) {
    constexpr std::int64_t kLimit = std::numeric_limits<int32_t>::max();
    maximum = std::max<std::int64_t>(maximum, 0);
    value = std::clamp<std::int64_t>(value, 0, maximum);
    const std::int64_t divisor = std::max<std::int64_t>(1, (maximum + kLimit - 1) / kLimit);
    return {static_cast<int32_t>(maximum / divisor), static_cast<int32_t>(value / divisor)};
}

// Progress goes to the bar on "ZD". Events are pumped through EZ_DOEVENTS with the caller's mode,
// so Cancel can be clicked during the download. The abort flag is read from TheUpdateSession on
// each call.
DownloadCallbacks WindowDownloadCallbacks() {
    DownloadCallbacks callbacks;
    callbacks.setProgress = [](std::int64_t maximum, std::int64_t value) {
        const ProgressBarSetting bar = FitProgressBar(maximum, value);
        EZ_SETPBAR(kDownloadForm, kDownloadProgress, 0, bar.maximum, bar.value);
    };
    callbacks.pumpEvents = [](int mode) { EZ_DOEVENTS(mode); };
    callbacks.abortRequested = [] { return TheUpdateSession().abortRequested; };
    callbacks.showNotice = ShowDownloadNotice;
    return callbacks;
}
