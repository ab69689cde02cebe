// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/proposal_csv_export.h"

#include "app/shell/plan_window.h"
#include "app/shell/planner_ids.h"
#include "app/toolkit/ez.h"
#include "msgbox/message_dialog.h"
#include "prefs/options.h"
#include "report/planner_proposal.h"
#include "report/proposal.h"
#include "report/proposal_csv.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace qm;

namespace {
// The title is shared by both notices: the refused plan and the failed write.
constexpr const char* kNoticeTitle = "Monthly Table Not Exported";
} // namespace

FileResult WriteProposalCsv(const PlanModel& plan, const QString& path) {
    // The option is read at each call, so the file follows the setting in force when it is
    // written.
    return WriteFileAtomically(path, ProposalCsv(PrintedFigures(plan, false, OptionOn(kBaseEvenPerWeek))));
}

void ExportMonthlyTable() {
    // The table holds the printed page's figures, so it is offered for the plans Print takes.
    const auto refusal = WhyPlannerCannotPrint();
    // A refusal stops the export before any dialog opens. The refusal text is shown with a period
    // added.
    if (refusal) {
        ShowNotice(kNoticeTitle, "The plan cannot be exported yet: " + *refusal + ".",
                   "Complete the plan as for printing, then try again.");
        return;
    }
    // The dialog starts in the user's documents folder with a suggested name. The default suffix
    // adds ".csv" when the user types a name without one.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Export Monthly Table"),
                       QDir(folder).filePath(QStringLiteral("Monthly Table.csv")),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Cancelling, or accepting with no file, writes nothing and shows no notice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The plan is fetched only after the dialog closes, so the file holds the plan as it is at
    // that moment.
    const FileResult written = WriteProposalCsv(PlannerPlan(), dialog.selectedFiles().constFirst());
    // A successful write is silent.
    if (written) return;
    // The path is the user's own text and may hold the notice's markup characters: it is left out.
    ShowNotice(kNoticeTitle, "The monthly table could not be written: " + written.reason + ".",
               "Any file of that name is unchanged. Check that the folder exists, can be written and has "
               "room, then try again.");
}
