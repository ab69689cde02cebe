// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One copy of the program at a time per data folder.
//
// The guard is a lock file and a local socket, both in one private per-user folder (mode 0700,
// owned by the user, at a place that no environment variable moves) and both named from the
// data folder's canonical path. Two copies on one data folder never both run; copies on
// different data folders may. A later start asks the running copy of its own data folder to
// raise its window (and to open the plan it was given), then ends.
//
// The request is one line ("raise", or "open " and a path) of at most kMaxHandOverRequest bytes,
// sent within kHandOverDeadlineMs of connecting; a longer or slower request is dropped unread.
#include <cstdint>
#include <functional>
#include <string>

inline constexpr int64_t kMaxHandOverRequest = 16 * 1024;
inline constexpr int kHandOverDeadlineMs = 5000;

// 1: this process is the only copy on its data folder and holds the guard for the rest of the
// run. 0: another copy runs (it has been asked to restore and raise its main window, and to open
// the plan of SetPlanToHandOver if any), or the guard cannot be set up: then the desktop beeps
// once and SingleInstanceProblem() says why. The data folder is Paths().dataFolder.
int32_t ClaimSingleInstance(const std::string& instanceName, const std::string& windowTitle);
// Why the guard could not be set up ("/tmp/quillmark-1000 belongs to another user"); empty when
// it was, or when another copy runs.
const std::string& SingleInstanceProblem();
// Gives up the guard at a normal exit: the socket, then the lock file, are removed.
void ReleaseSingleInstance();

// The plan file (an absolute path, a file name of core/text/file_name.h) that a later start hands
// to the running copy; every plan file here is such a name.
void SetPlanToHandOver(const std::string& planFile);
// What the running copy does with a plan handed over by a later start, after raising its window.
void SetHandedOverPlanOpener(std::function<void(const std::string& planFile)> open);
// How the running copy tells that a plan handed over waits for the open dialog to close.
void SetHandedOverPlanWaitingNotice(std::function<void(const std::string& planFile)> tell);
// A plan handed over: opened at once when no dialog is open, else as soon as the last one closes
// (a dialog acts on the planner as it was when it opened). Plans are opened in the order given.
void HandOverPlan(const std::string& planFile);

// The private folder and the guard's names for a data folder; empty folder when no private
// folder can be had (wrong owner or mode, cannot be created), with the reason in `problem`.
struct InstanceGuardPlace {
    std::string folder; // absolute, without a trailing "/"
    std::string lockFile;
    std::string socketFile;
    std::string problem;
};
InstanceGuardPlace GuardPlaceFor(const std::string& instanceName, const std::string& dataFolder);
