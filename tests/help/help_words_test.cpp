// SPDX-License-Identifier: GPL-3.0-or-later
// The words that ship with the program describe this version: the help describes every command of
// the planner's menus, and the history's newest version names what it brought.
#include "ui/planner/planner_layout.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ShippedFile(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString()) / "assets" / name;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A menu caption as the help writes it: no access key, no shortcut, "&" in HTML.
std::string AsInHelp(const std::string& caption) {
    std::string shown;
    const std::string bare = caption.substr(0, caption.find('\t'));
    for (size_t i = 0; i < bare.size(); ++i) {
        if (bare[i] != '&') {
            shown += bare[i];
        } else if (i + 1 < bare.size() && bare[i + 1] == '&') {
            shown += "&amp;";
            ++i;
        }
    }
    return shown;
}

TEST(HelpWords, EveryMenuCommandOfThePlannerIsDescribed) {
    const std::string page = ShippedFile("Help/main-window.html");
    ASSERT_FALSE(page.empty());
    for (const qm::MenuDesign& item : qm::PlannerMenus()) {
        if (item.menu == 0 || std::string(item.caption) == "-") continue; // the bar's titles, separators
        const std::string caption = AsInHelp(item.caption);
        EXPECT_NE(page.find("<td>" + caption + "</td>"), std::string::npos) << caption;
    }
}

TEST(HelpWords, TheNewestVersionInTheHistoryNamesWhatItBrought) {
    const std::string history = ShippedFile("History.rtf");
    const size_t newest = history.find("Version ");
    ASSERT_NE(newest, std::string::npos);
    const std::string section = Lower(history.substr(newest, history.find("Version ", newest + 1) - newest));
    for (const char* feature :
         {"plan file", "open plan", "station & contact", "csv", "e-mail", "gnu general public license"})
        EXPECT_NE(section.find(feature), std::string::npos) << feature;
}

} // namespace
