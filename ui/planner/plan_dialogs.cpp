// SPDX-License-Identifier: GPL-3.0-or-later
// The plan dialogs are the desktop's own, outside the form toolkit like the print preview.
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/planner_state.h"

#include "core/plan/plan_file.h"
#include "core/text/cp1252.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/toolkit/ez.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Filter() {
    return QStringLiteral("Quillmark plans (*.%1);;All files (*)").arg(QLatin1String(kPlanFileSuffix));
}

} // namespace

std::string PlansFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Quillmark Plans");
    QDir().mkpath(folder);
    return ToFileName(folder);
}

std::string AskPlanToOpen() {
    if (Planner().openDialog) return Planner().openDialog(PlansFolder(), "");
    const QString file = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QStringLiteral("Open Plan"), FromFileName(PlansFolder()), Filter());
    return ToFileName(file);
}

std::string AskPlanToSaveAs(const std::string& suggestedName) {
    std::string file;
    if (Planner().saveAsDialog) {
        file = Planner().saveAsDialog(PlansFolder(), suggestedName);
    } else {
        // The dialog neither adds the ending nor asks before replacing: a name typed with a dot at
        // its end ("Acme Inc.") would escape both. The final name is made below and asked about.
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save Plan As"),
                           FromFileName(PlansFolder()) + QLatin1Char('/') + FromCp1252(suggestedName),
                           Filter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = ToFileName(dialog.selectedFiles().constFirst());
    }
    if (file.empty()) return file;
    file = WithPlanFileEnding(file);
    const QFileInfo chosen(FromFileName(file));
    if (chosen.exists() &&
        ASKUSER("Replace Plan?",
                Literal(FileNameText(ToFileName(chosen.fileName()))) + " already exists.{f10}",
                "Do you want to replace it?{f6}", "", "*{G,f7}|&Yes|&No", 2) != 1)
        return {};
    return file;
}

std::string WithPlanFileEnding(const std::string& file) {
    const std::string ending = std::string(".") + kPlanFileSuffix;
    if (FromFileName(file).endsWith(FromFileName(ending), Qt::CaseInsensitive)) return file;
    return file + ending; // "Acme Inc." becomes "Acme Inc..qmplan", the name suggested for it
}

void SetPlanDialogsForTesting(PlanDialog open, PlanDialog saveAs) {
    Planner().openDialog = std::move(open);
    Planner().saveAsDialog = std::move(saveAs);
}
