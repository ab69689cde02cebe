// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Print command of the planner window, and what the window's printing routes share. Each
// takes the plan as a value.
#include "core/plan/plan_model.h"
#include "core/report/station_page.h"

#include <optional>
#include <string>

// Print: the plan drawn and handed to the page sink (the printer dialog, the preview), with a
// notice when the printer fails. Only plans that WhyPlanCannotPrint takes are given to it.
void PrintProposal(const PlanModel& plan);

// The station's logo and footer for a page printed from the window. A logo that cannot be read
// is told in a notice (below) and left out; the page is printed without it.
StationOnPage StationForPrinting();
inline constexpr char kLogoLeftOutTitle[] = "Logo Left Out";
inline constexpr char kLogoLeftOutAdvice[] = "Choose another in Plan > Station & Contact.";
