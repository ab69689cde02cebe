// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/plan_export.h"

#include "core/export/xlsx_workbook.h"
#include "core/prefs/options.h"
#include "core/report/proposal.h"
#include "core/report/proposal_csv.h"
#include "core/report/proposal_figures.h"

FileResult WriteProposalCsv(const PlanModel& plan, const QString& path) {
    // The Base spread option is read at each call, so a changed option applies to the next export.
    return WriteFileAtomically(path, ProposalCsv(PrintedFigures(plan, false, OptionOn(kBaseEvenPerWeek))));
}

FileResult WriteWeeklyScheduleCsvFile(const PlanModel& plan, const QString& path) {
    // The option is read once and given to both the figures and the weekly rows, so the two use
    // one spread.
    const bool even = OptionOn(kBaseEvenPerWeek);
    return WriteFileAtomically(path, WeeklyScheduleCsv(PrintedFigures(plan, false, even), plan.year(), even));
}

FileResult WriteProposalWorkbookFile(const PlanModel& plan, const QString& path) {
    const bool even = OptionOn(kBaseEvenPerWeek);
    return WriteProposalWorkbook(PrintedFigures(plan, false, even), plan.year(), even, path);
}

FileResult WritePlanExport(ExportFormat format, const PlanModel& plan, const QString& path) {
    switch (format) {
    case ExportFormat::MonthlyCsv:
        return WriteProposalCsv(plan, path);
    case ExportFormat::WeeklyCsv:
        return WriteWeeklyScheduleCsvFile(plan, path);
    case ExportFormat::Workbook:
        break;
    }
    // Workbook breaks out to here, as does any value outside the three named ones.
    return WriteProposalWorkbookFile(plan, path);
}
