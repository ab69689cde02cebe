// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/placement.h"

#include "core/plan/number_text.h"
#include "core/settings/settings_file.h"
#include "ui/toolkit/ez.h"

#include <cstdio>

namespace {

// Decimal text with at most 7 significant digits and no leading blank.
std::string PlacementText(float value) {
    // With %.7g a float such as 0.1f is written as "0.1", not "0.100000001".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

} // namespace

void RestorePlacement(std::string& form, std::string& settingsFile, int32_t& resizable) {
    // When a key is missing, row and column fall back to -1 and the size to 0. These values send
    // the form to centring and to its own size below.
    float row = LeadingNumberFloat(GETINI(settingsFile, form, "LastRow", "-1"));
    float col = LeadingNumberFloat(GETINI(settingsFile, form, "LastCol", "-1"));
    float width = LeadingNumberFloat(GETINI(settingsFile, form, "FormWid", "0"));
    float height = LeadingNumberFloat(GETINI(settingsFile, form, "FormHgt", "0"));
    // The size check is negated, so NaN fails it as well. A fixed-size form, or one with a saved
    // size that is not positive, keeps its current inner size.
    if (resizable == 0 || !(width > 0) || !(height > 0)) EZ_GETSIZE(form, width, height, 0);
    // The row must be above 0, but the column may be 0. A missing LastRow reads as -1, so the form
    // is centred.
    if (!(row > 0) || col < 0) {
        EZ_CENTERFORM("", form, 1);
        return;
    }
    EZ_RESIZEFORM(form, col, row, width, height, -1);
    // The window as saved: its outer frame (title bar, menu bar and edges included), measured as
    // SavePlacement measures it, so that no part of it ends up beyond the screen's edge.
    float outerWidth = 0, outerHeight = 0;
    EZ_GETSIZE(form, outerWidth, outerHeight, 1);
    int32_t screenWidth = 0, screenHeight = 0;
    EZ_GETSCREENSIZE(screenWidth, screenHeight);
    // If the outer frame placed at the saved spot runs past the screen's right or bottom edge, the
    // whole form is centred rather than moved back in.
    if (col + EZ_CX(static_cast<int32_t>(outerWidth)) > EZ_CX(screenWidth) ||
        row + EZ_CY(static_cast<int32_t>(outerHeight)) > EZ_CY(screenHeight))
        EZ_CENTERFORM("", form, 1);
}

void SavePlacement(const std::string& form, SettingsBatch& batch) {
    int32_t sw = 0, sh = 0;
    EZ_GETSCREENSIZE(sw, sh);
    float w = 0, h = 0, x = 0, y = 0;
    EZ_GETSIZE(form, w, h, 1);
    EZ_GETPOS(form, x, y, 1);
    // The outer frame is pulled onto the screen before it is saved. On a screen 1920 wide, a frame
    // 800 wide at x 1500 is saved at x 1120. A frame wider than the screen ends with a negative x.
    if (x < 0)
        x = 0;
    else if (x + w > static_cast<float>(sw))
        x = static_cast<float>(sw) - w;
    if (y < 0)
        y = 0;
    else if (y + h > static_cast<float>(sh))
        y = static_cast<float>(sh) - h;
    // The clamped pixel position is saved in the units EZ_SCALETOCHARSIZE gives, not in pixels.
    const float col = EZ_SCALETOCHARSIZE(static_cast<int32_t>(x), "PX");
    const float row = EZ_SCALETOCHARSIZE(static_cast<int32_t>(y), "PY");
    float width = 0, height = 0;
    // The clamp above uses the outer frame, but the saved size is the inner size, the same measure
    // RestorePlacement passes to EZ_RESIZEFORM.
    EZ_GETSIZE(form, width, height, 0);
    batch.Put(form, "LastCol", PlacementText(col));
    batch.Put(form, "LastRow", PlacementText(row));
    batch.Put(form, "FormWid", PlacementText(width));
    batch.Put(form, "FormHgt", PlacementText(height));
}
