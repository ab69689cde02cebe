// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Print command of the planner window, and what the window's printing routes share.
#include "report/station_page.h"

#include <optional>
#include <string>

// Why the plan on the planner window cannot be printed now (the plan model's rule); nothing when
// it can. Print, the command line, the export and the e-mail all take the same plans.
std::optional<std::string> WhyPlannerCannotPrint();

// The station's logo and footer for a page printed from the window. A logo that cannot be read
// is told in a notice (below) and left out; the page is printed without it.
StationOnPage StationForPrinting();
inline constexpr const char* kLogoLeftOutTitle = "Logo Left Out";
inline constexpr const char* kLogoLeftOutAdvice = "Choose another in Plan > Station & Contact.";
