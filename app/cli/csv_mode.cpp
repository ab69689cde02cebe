// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/csv_mode.h"

#include "app/cli/pdf_mode.h"
#include "core/export/plan_export.h"

#include <QCoreApplication>

int RunCsvCommand(int argc, char** argv, const ExportArguments& arguments) {
    KeepQtNotesOffStderr();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    PdfRequest request = RequestOf(arguments);
    // The parser allows --weekly only with --csv and refuses --csv with --xlsx, so workbook and
    // weekly never both arrive set from it.
    const ExportFormat format = arguments.workbook ? ExportFormat::Workbook
                                : arguments.weekly ? ExportFormat::WeeklyCsv
                                                   : ExportFormat::MonthlyCsv;
    // With writeInstead set, RunPdfMode still reads the plan, refuses outputs and reports as for a
    // PDF, but calls this writer instead of drawing pages.
    request.writeInstead = [format](const PlanModel& plan, const QString& file) {
        return WritePlanExport(format, plan, file);
    };
    return RunPdfMode(request);
}
