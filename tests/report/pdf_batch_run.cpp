// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/pdf_batch_run.h"

#include <QProcessEnvironment>

#include <cctype>

// Builds the plan text with CRLF line ends: an [Info] section with `client` put in as the Client
// value, then a [Profile] section that names Test Shop and gives its twelve month percentages.
std::string BatchPlanFile(const std::string& client) {
    std::string text = "[Info]\r\nClient=" + client +
                       "\r\nStation=WQMK 101.5\r\nSalesrep=Pat Ortega\r\nPresentDate=2458428\r\n"
                       "StartMonth=November\r\nYear=2458428\r\nBudget=12000.00\r\nRate=50.00\r\n"
                       "Profile=Test Shop\r\nOpportunity=10\r\nMaxValue=90\r\nCurrValue=65\r\nCurrency=0\r\n"
                       "[Profile]\r\nName=Test Shop\r\n";
    // Index 4 (May) and index 11 (December) get 10.0 and the other ten months get 8.0. That is 10
    // × 8.0 + 2 × 10.0 = 100.0, so the months add up to a whole year.
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        text += std::string(months[m]) + "=" + (m == 4 || m == 11 ? "10.0" : "8.0") + "\r\n";
    return text;
}

bool ShowsProposalFor(const std::string& pdfText, int client) {
    const std::string title = "Yearly Proposal for Client No " + std::to_string(client);
    // Goes through every place the title occurs and accepts only one that is not followed by a
    // digit. For client 1, "…Client No 10" is skipped because '0' follows, and the search goes on
    // from `at + 1`.
    for (size_t at = pdfText.find(title); at != std::string::npos; at = pdfText.find(title, at + 1)) {
        const size_t after = at + title.size();
        if (after == pdfText.size() || !std::isdigit(static_cast<unsigned char>(pdfText[after]))) return true;
    }
    return false;
}

void PrepareBatch(QProcess& process, const QString& dataFolder, const QStringList& arguments, int threads) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMARK_HOME"), dataFolder);
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // the mode picks its own
    environment.remove(QStringLiteral("DISPLAY"));
    // Drops any thread count the test run inherits, so that `threads` of 0 leaves the choice to
    // the program.
    environment.remove(QStringLiteral("QUILLMARK_PDF_THREADS"));
    if (threads > 0) environment.insert(QStringLiteral("QUILLMARK_PDF_THREADS"), QString::number(threads));
    process.setProcessEnvironment(environment);
    // The program under test is whatever path the test process's QUILLMARK_PROGRAM names.
    process.setProgram(qEnvironmentVariable("QUILLMARK_PROGRAM"));
    process.setArguments(arguments);
}

BatchRun RunBatch(const QString& dataFolder, const QStringList& arguments, int threads) {
    QProcess process;
    PrepareBatch(process, dataFolder, arguments, threads);
    process.start();
    // If the program has not finished within 120 s, a default BatchRun comes back: exit code -1
    // and empty standard error.
    if (!process.waitForFinished(120000)) return {};
    // A crash or a kill is reported as -1, the same as a timeout, not as the exit code QProcess
    // reports.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError().toStdString()};
}
