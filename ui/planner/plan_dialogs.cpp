// SPDX-License-Identifier: GPL-3.0-or-later
// The plan dialogs are the desktop's own, outside the form toolkit like the print preview.
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/planner_state.h"

#include "core/plan/plan_file.h"
#include "core/text/cp1252.h"
#include "ui/msgbox/markup_literal.h"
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
    return ToCp1252(folder);
}

std::string AskPlanToOpen() {
    if (Planner().openDialog) return Planner().openDialog(PlansFolder(), "");
    const QString file = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QStringLiteral("Open Plan"), FromCp1252(PlansFolder()), Filter());
    return ToCp1252(file);
}

std::string AskPlanToSaveAs(const std::string& suggestedName) {
    std::string file;
    if (Planner().saveAsDialog) {
        file = Planner().saveAsDialog(PlansFolder(), suggestedName);
    } else {
        // The dialog neither adds the ending nor asks before replacing: a name typed with a dot at
        // its end ("Acme Inc.") would escape both. The final name is made below and asked about.
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save Plan As"),
                           FromCp1252(PlansFolder()) + QLatin1Char('/') + FromCp1252(suggestedName),
                           Filter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = ToCp1252(dialog.selectedFiles().constFirst());
    }
    if (file.empty()) return file;
    file = WithPlanFileEnding(file);
    const QFileInfo chosen(FromCp1252(file));
    if (chosen.exists() &&
        ASKUSER("Replace Plan?", MarkupLiteral(ToCp1252(chosen.fileName())) + " already exists.{f10}",
                "Do you want to replace it?{f6}", "", "*{G,f7}|&Yes|&No", 2) != 1)
        return {};
    return file;
}

std::string WithPlanFileEnding(const std::string& file) {
    const std::string ending = std::string(".") + kPlanFileSuffix;
    const QString name = FromCp1252(file);
    if (name.endsWith(FromCp1252(ending), Qt::CaseInsensitive)) return file;
    return file + ending; // "Acme Inc." becomes "Acme Inc..qmplan", the name suggested for it
}

void SetPlanDialogsForTesting(PlanDialog open, PlanDialog saveAs) {
    Planner().openDialog = std::move(open);
    Planner().saveAsDialog = std::move(saveAs);
}
