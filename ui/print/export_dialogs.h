// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planner's export commands. Each takes the plan as it was when the command was chosen, so a
// plan handed to the window while the file dialog is open is not the one written.
#include "core/plan/plan_model.h"

// Plan > Export…: a save dialog offering the workbook (.xlsx) and the monthly and weekly tables
// (.csv), then the plan written to the file chosen. A plan Print would not take, or a file that
// cannot be written, is told in a notice.
void ExportPlan(const PlanModel& plan);

// Plan > Export Monthly Table…: asks for a file and writes the plan's monthly table to it, told
// the same way.
void ExportMonthlyTable(const PlanModel& plan);
