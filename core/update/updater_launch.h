// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing an update to our updater program, "quillmark-updater" beside the program. It is started
// detached as the program's last act: it waits for this process to end, has the package manager
// upgrade the package and starts "quillmark /update" (see updater/README.md). It is given nothing
// but this process, the program file and the data folder.
#include <QString>
#include <string>

inline constexpr const char* kUpdaterProgramName = "quillmark-updater";

QString UpdaterProgramPath();

// Starts the updater, which reports into the data folder (Updater.ini). False when there is no
// updater beside the program or it could not be started.
bool StartUpdater(const std::string& dataFolder);
