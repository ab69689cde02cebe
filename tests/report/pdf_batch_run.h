// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built program's --pdf-dir as a user runs it, for the batch tests: plan files to print and
// the program run on them with the thread count of the batch chosen.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// A plan file of the Test Shop profile (8.0 % a month, May and December 10.0) for `client`.
std::string BatchPlanFile(const std::string& client);

// Whether a PDF's text is the proposal of "Client No <client>" (not of client 10 for client 1).
bool ShowsProposalFor(const std::string& pdfText, int client);

struct BatchRun {
    int exitCode = -1; // -1 when the program did not end by itself
    std::string standardError;
};

// Sets up `process` to run the built program with `arguments` on an empty data folder, the batch
// on `threads` threads (0: as many as the program chooses). Not started.
void PrepareBatch(QProcess& process, const QString& dataFolder, const QStringList& arguments, int threads);

// Runs the program to its end.
BatchRun RunBatch(const QString& dataFolder, const QStringList& arguments, int threads = 0);
