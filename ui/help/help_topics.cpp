// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_topics.h"

#include "core/text/blanks.h"

#include <array>

namespace {

// One row of the table: a context number and the file name of its page in the help folder.
struct HelpTopic {
    int32_t context;
    const char* page;
};

// The context numbers that the program's windows ask for (F1 and the Help buttons).
constexpr std::array<HelpTopic, 8> kHelpTopics{{
    {10, "client.html"},
    {15, "main-window.html"},
    {20, "profiles.html"},
    {35, "budget.html"},
    {60, "options.html"},
    {65, "station.html"},
    {80, "toolbar.html"},
    {105, "profile-editor.html"},
}};

} // namespace

// Searches in table order and returns the first match. A number not in the table, such as 25,
// gives an empty string, which showTopic turns into the contents page.
std::string HelpPageForContext(int32_t context) {
    for (const HelpTopic& topic : kHelpTopics)
        if (topic.context == context) return topic.page;
    return {};
}

// Example: "  Budget | budget.html#slider\r\n" gives title "Budget" and target
// "budget.html#slider". Only the first "|" splits, so any later "|" stays in the target. A last
// line without "\n" is still read.
std::vector<HelpEntry> ParseHelpList(std::string_view text) {
    std::vector<HelpEntry> entries;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimEnds(line, " \t");
        // The "#" test comes after trimming, so an indented "#" line is skipped as well.
        if (line.empty() || line.front() == '#') continue;
        const auto bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        const std::string_view title = TrimEnds(line.substr(0, bar), " \t");
        const std::string_view target = TrimEnds(line.substr(bar + 1), " \t");
        if (title.empty() || target.empty()) continue;
        entries.push_back({std::string(title), std::string(target)});
    }
    return entries;
}
