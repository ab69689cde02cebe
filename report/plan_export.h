// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan's weekly schedule and workbook written to files: Plan > Export… and the --xlsx and
// --csv --weekly modes. Both take the Base spread of the options ("Base even per week").
#include "app/files/safe_file.h"
#include "plan/plan_model.h"

#include <QString>

// The weekly rows as CSV in `path`, replaced whole or left as it was (with the reason).
FileResult WriteWeeklyScheduleCsvFile(const PlanModel& plan, const QString& path);
// The .xlsx workbook (sheets "Monthly" and "Weekly") in `path`, the same way.
FileResult WriteProposalWorkbookFile(const PlanModel& plan, const QString& path);

// What a file chosen in the Export dialog receives, by the filter chosen.
enum class ExportFormat { Workbook, MonthlyCsv, WeeklyCsv };
// The writer of a format (the monthly table is that of Export Monthly Table).
FileResult WritePlanExport(ExportFormat format, const PlanModel& plan, const QString& path);

// The planner's Plan > Export…: a save dialog offering the workbook (.xlsx) and the monthly and
// weekly tables (.csv), then the plan on the window written to the file chosen. A plan Print
// would not take, or a file that cannot be written, is told in a notice.
void ExportPlan();
