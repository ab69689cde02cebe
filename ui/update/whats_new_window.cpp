// SPDX-License-Identifier: GPL-3.0-or-later
// The update information window "WN": after an update, the program's history (History.rtf in the
// assets folder) in the toolkit's rich-text view, and a Close button.
#include "core/settings/app_paths.h"
#include "ui/toolkit/ez.h"
#include "ui/update/update_windows.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

constexpr int32_t kFormFont = 6;
constexpr const char* kHistoryFile = "History.rtf";
// The view's text limit is the file's length plus this margin.
constexpr int64_t kLimitMargin = 1024; // room beyond the file's length in the view

// Returns empty when the path is not a regular file or cannot be checked; passing an error code
// keeps is_regular_file from throwing. Binary mode keeps the RTF bytes as they are. An empty file
// also gives an empty string, which LoadHistory treats as no history.
std::string ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LoadHistory() {
    const std::string history = ReadWholeFile(Paths().assetsFolder + kHistoryFile);
    if (history.empty()) {
        EZ_SETRICHTEXT(kWhatsNewForm, kWhatsNewHistory, "The program history is not available.", 0, 0);
        return;
    }
    // The limit is capped at the largest int32, so the cast below cannot overflow. For example, a
    // 50,000-byte file gives a limit of 51,024. The limit is set before the text is loaded.
    const int64_t limit = std::min<int64_t>(static_cast<int64_t>(history.size()) + kLimitMargin,
                                            std::numeric_limits<int32_t>::max());
    EZ_SETRICHTEXTLEN(kWhatsNewForm, kWhatsNewHistory, static_cast<int32_t>(limit));
    EZ_SETRICHTEXT(kWhatsNewForm, kWhatsNewHistory, history, 1, 0);
}

} // namespace

// Only opens the form; the history is read when WhatsNewEvents gets kEzLoaded.
void ShowUpdateInformation(const std::string& parent) {
    EZ_COLOR(-1, -1);
    EZ_FORM(kWhatsNewForm, parent, "Update Information", 0, 0, 68.25F, 24.75F, "CMR");
}

void DesignWhatsNew() {
    EZ_COLOR(-1, -1);
    EZ_USEFONT(kFormFont);
    EZ_RICHTEXT1(kWhatsNewHistory, 1.25F, 0.875F, 65.75F, 20.75F, "T");
    EZ_BUTTON(kWhatsNewClose, 58.25F, 22.375F, 8.75F, 1.625F, "&Close", "T");
    EzSetAccessibleName(kWhatsNewForm, kWhatsNewHistory, "Program history");
    EzSetAccessibleName(kWhatsNewForm, kWhatsNewClose, "Close");
}

// A form event with id 0 and kEzLoaded reads the history and puts the focus on Close. Either Close
// or Escape unloads the form; for Escape, value is first cleared to 0 through the reference before
// the form goes.
void WhatsNewEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& /*cancel*/) {
    if (id == 0 && message == kEzLoaded) {
        LoadHistory();
        EZ_SETFOCUS(kWhatsNewForm, kWhatsNewClose);
    } else if (id == kWhatsNewClose && message == kEzClick) {
        EZ_UNLOADFORM(kWhatsNewForm);
    } else if (message == kEzKey && value == kEzKeyEscape) {
        value = 0;
        EZ_UNLOADFORM(kWhatsNewForm);
    }
}
