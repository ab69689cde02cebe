// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PDF mode of the program: the yearly proposal of a plan written to a PDF file, without a
// window on the screen, an update check or the single-instance guard.
#include "app/cli/pdf_arguments.h"
#include "core/files/safe_file.h"
#include "core/plan/plan_model.h"

#include <QString>
#include <QStringList>

#include <functional>

struct PdfRequest {
    QString pdfFile;
    QString planFile;  // a settings file whose [Info] section is the plan; empty: the data folder's QMK.ini
    QStringList plans; // plan files (.qmplan): one with pdfFile, or any number with pdfFolder
    QString pdfFolder; // --pdf-dir: each plan to <folder>/<plan's base name>.pdf
    // Writes something else of the plan to pdfFile (the CSV table); empty: the proposal as a PDF.
    std::function<FileResult(const PlanModel&, const QString& file)> writeInstead = {};
};

// Reads each plan (a plan file by its own percentages; the [Info] section of QMK.ini or of a
// --plan file with the profile of that name here) into the plan model and writes its proposal (or
// what writeInstead writes) without any window. Changes no file of the data folder. Needs a
// QGuiApplication on the offscreen platform (a QCoreApplication for writeInstead). Returns the exit
// code: 0 when every file was written; 2 when an output would replace a plan, an input or a file of
// another kind (nothing is written then); 1, with one line on stderr for each plan that failed (the
// others are still written), when a plan cannot be printed or a file could not be read or written.
int RunPdfMode(const PdfRequest& request);
// The request of a parsed command line (file names in the local encoding).
PdfRequest RequestOf(const PdfArguments& arguments);

// stderr carries the PDF mode's one-line answer, so Qt's own notes about the environment (no
// XDG_RUNTIME_DIR, say) are left out; its critical and fatal messages still show. Installed
// before the QApplication is made.
void KeepQtNotesOffStderr();
