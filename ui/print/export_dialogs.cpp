// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/export_dialogs.h"

#include "core/export/plan_export.h"
#include "core/plan/file_names.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace {

constexpr char kNoticeTitle[] = "Plan Not Exported";
constexpr char kMonthlyNoticeTitle[] = "Monthly Table Not Exported";
constexpr char kCheckTheFolder[] =
    "Check that the folder exists, can be written and has room, then try again.";

// One entry per format: the filter text shown in the dialog, the ending added to a name typed
// without one, and the kind whose suggested name is offered. The filter text is also how the
// chosen format is found after the dialog closes, so no two entries may share it.
struct ExportChoice {
    ExportFormat format;
    const char* filter;
    const char* suffix;
    PlanFileKind kind; // the name suggested
};
// The workbook first: it holds both tables.
constexpr std::array<ExportChoice, 3> kChoices = {{
    {ExportFormat::Workbook, "Excel workbook (*.xlsx)", "xlsx", PlanFileKind::Workbook},
    {ExportFormat::MonthlyCsv, "Monthly table, CSV (*.csv)", "csv", PlanFileKind::MonthlyCsv},
    {ExportFormat::WeeklyCsv, "Weekly schedule, CSV (*.csv)", "csv", PlanFileKind::WeeklyCsv},
}};

} // namespace

// The refusal is checked before any dialog opens. The dialog then starts in the Documents folder
// with the workbook's suggested name, matching the first filter listed.
void ExportPlan(const PlanModel& plan) {
    // The files hold the printed page's figures, so they are offered for the plans Print takes.
    if (const auto refusal = WhyPlanCannotPrint(plan)) {
        ShowNotice(kNoticeTitle, "The plan cannot be exported yet: " + Literal(*refusal) + ".",
                   "Complete the plan as for printing, then try again.");
        return;
    }
    QStringList filters;
    for (const ExportChoice& choice : kChoices)
        filters << QString::fromLatin1(choice.filter);
    // QDir::filePath joins the documents folder with the suggested name after that name is
    // converted from code page 1252.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Export"),
                       QDir(folder).filePath(FromCp1252(SuggestedFileName(plan, kChoices[0].kind))));
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromLatin1(kChoices[0].suffix));
    // The suffix added to a name typed without one follows the kind of file chosen, and so does a
    // name still as it was suggested.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &plan](const QString& filter) {
        // The dialog may have given the name the new kind's ending already: names are compared
        // without their endings.
        const QString shown = QFileInfo(dialog.selectedFiles().value(0)).completeBaseName();
        // True when the name in the box is the suggested name of any kind, for example still the
        // workbook's after two switches. A name the user typed matches none and is left as it is.
        bool suggested = false;
        for (const ExportChoice& choice : kChoices)
            suggested =
                suggested ||
                shown == QFileInfo(FromCp1252(SuggestedFileName(plan, choice.kind))).completeBaseName();
        // Only the entry whose filter was just chosen sets the suffix and, when the name was a
        // suggestion, swaps in that kind's suggested name.
        for (const ExportChoice& choice : kChoices) {
            if (filter != QString::fromLatin1(choice.filter)) continue;
            dialog.setDefaultSuffix(QString::fromLatin1(choice.suffix));
            if (suggested) dialog.selectFile(FromCp1252(SuggestedFileName(plan, choice.kind)));
        }
    });
    // A cancelled dialog writes nothing and shows no notice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The workbook is kept when the selected filter matches no entry.
    ExportFormat format = ExportFormat::Workbook;
    for (const ExportChoice& choice : kChoices)
        if (dialog.selectedNameFilter() == QString::fromLatin1(choice.filter)) format = choice.format;
    const FileResult written = WritePlanExport(format, plan, dialog.selectedFiles().constFirst());
    if (written) return;
    // The reason and inPlace are passed on so the notice can tell whether the write reached the
    // file.
    ShowWriteFailure({.subject = "Plan", .what = "The plan", .done = "Exported", .advice = kCheckTheFolder},
                     ToFileName(dialog.selectedFiles().constFirst()), written.reason, written.inPlace);
}

// Works like ExportPlan with a single format: one CSV filter, the monthly table's suggested name,
// and the table written by WriteProposalCsv.
void ExportMonthlyTable(const PlanModel& plan) {
    // The table holds the printed page's figures, so it is offered for the plans Print takes.
    const auto refusal = WhyPlanCannotPrint(plan);
    if (refusal) {
        ShowNotice(kMonthlyNoticeTitle, "The plan cannot be exported yet: " + Literal(*refusal) + ".",
                   "Complete the plan as for printing, then try again.");
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Export Monthly Table"),
                       QDir(folder).filePath(FromCp1252(SuggestedFileName(plan, PlanFileKind::MonthlyCsv))),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const FileResult written = WriteProposalCsv(plan, dialog.selectedFiles().constFirst());
    if (written) return;
    ShowWriteFailure({.subject = "Monthly Table",
                      .what = "The monthly table",
                      .done = "Exported",
                      .advice = kCheckTheFolder},
                     ToFileName(dialog.selectedFiles().constFirst()), written.reason, written.inPlace);
}
