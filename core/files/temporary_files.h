// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's short-lived files go, and the clean-up of those a crash left behind.
#include <QDateTime>
#include <QString>
#include <QStringList>

// A folder for private temporary files that exists and can be written: $TMPDIR when it is such a
// folder, else the user's runtime folder, else /tmp. Never the current folder.
QString UsableTemporaryFolder();

// Removes from `folder` the temporary files that AtomicFileWriter makes (".NAME.XXXXXX", a regular
// file of this user) for targets whose names end in one of `endings` (".ini", ".qmplan") and that
// were last written before `before`: what a write cut short by a crash or a kill left there. A
// write still going on keeps its file, which is newer. Returns how many were removed.
int RemoveLeftTemporaryFiles(const QString& folder, const QStringList& endings, const QDateTime& before);
