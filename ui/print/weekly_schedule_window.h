// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Weekly Schedule…: the plan on the planner window as its weekly schedule, in a window of
// its own beside the planner (not modal), kept up to date as the plan changes. It holds the plan's
// option "Print the weekly schedule" as a check box.
#include "core/plan/plan_model.h"

#include <functional>

class QDialog;

// How the window reaches the plan it shows: the plan as it stands now, and the plan's option
// "Print the weekly schedule" set from the window's check box.
struct ScheduleWindowLinks {
    std::function<PlanModel()> currentPlan;
    std::function<void(bool on)> setWeeklySchedule;
};

// Opens the window, or brings it to the front when it is open.
void ShowWeeklyScheduleWindow(ScheduleWindowLinks links);
// The window while it is open; nothing otherwise.
QDialog* WeeklyScheduleWindow();
