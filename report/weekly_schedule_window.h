// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Weekly Schedule…: the plan on the planner window as its weekly schedule, in a window of
// its own beside the planner (not modal), kept up to date as the plan changes. It holds the plan's
// option "Print the weekly schedule" as a check box.
class QDialog;

// Opens the window, or brings it to the front when it is open.
void ShowWeeklyScheduleWindow();
// The window while it is open; nothing otherwise.
QDialog* WeeklyScheduleWindow();
