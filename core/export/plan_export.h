// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan's tables and workbook written to files: the window's exports and the --csv, --csv
// --weekly and --xlsx modes. Each takes the Base spread of the options ("Base even per week") and
// replaces the file whole or leaves it as it was (with the reason).
#include "core/files/safe_file.h"
#include "core/plan/plan_model.h"

#include <QString>

// The monthly table as CSV in `path`.
FileResult WriteProposalCsv(const PlanModel& plan, const QString& path);
// The weekly rows as CSV in `path`.
FileResult WriteWeeklyScheduleCsvFile(const PlanModel& plan, const QString& path);
// The .xlsx workbook (sheets "Monthly" and "Weekly") in `path`.
FileResult WriteProposalWorkbookFile(const PlanModel& plan, const QString& path);

// What a file chosen in the Export dialog receives, by the filter chosen.
enum class ExportFormat { Workbook, MonthlyCsv, WeeklyCsv };
// The writer of a format (the monthly table is that of Export Monthly Table).
FileResult WritePlanExport(ExportFormat format, const PlanModel& plan, const QString& path);
