// SPDX-License-Identifier: GPL-3.0-or-later
// The logo's file dialog is the desktop's own, outside the form toolkit like the plan dialogs.
#include "ui/station/station_logo_chooser.h"

#include "core/text/file_name.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Empty until a test sets one; an empty std::function tests false, so the real dialog is used.
LogoChooser& TestChooser() {
    static LogoChooser chooser;
    return chooser;
}

QString StartFolder(const std::string& current) {
    const QFileInfo logo(FromFileName(current));
    // An empty `current`, or one whose folder no longer exists, starts the dialog in the user's
    // pictures folder.
    if (!current.empty() && logo.absoluteDir().exists()) return logo.absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

} // namespace

std::string AskLogoFile(const std::string& current) {
    const QString folder = StartFolder(current);
    // A test's chooser gets the start folder as a file name and answers in place of the dialog.
    if (TestChooser()) return TestChooser()(ToFileName(folder));
    const QString file = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QStringLiteral("Choose the Station's Logo"), folder,
        QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg);;All files (*)"));
    // A cancelled dialog gives an empty QString, which comes back as the "" the header promises.
    return ToFileName(file);
}

void SetLogoChooserForTesting(LogoChooser chooser) {
    TestChooser() = std::move(chooser);
}
