// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/csv_mode.h"

#include "report/pdf_mode.h"
#include "report/proposal_csv_export.h"

#include <QCoreApplication>

// Runs the same path as the PDF mode, except that where the [Info] section of a settings file is
// exported, WriteProposalCsv writes the file instead of the PDF.
int RunCsvCommand(int argc, char** argv, const PdfArguments& arguments) {
    KeepQtNotesOffStderr();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    PdfRequest request = RequestOf(arguments);
    request.writeInstead = WriteProposalCsv;
    return RunPdfMode(request);
}
