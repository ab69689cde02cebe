// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the update check's windows keep for the run, in one place (the protocol's own state
// is TheUpdateSession()): what this run has found and is doing, and the two facts of the machine
// that tests replace, the route an update takes to this copy and the program's command line.
// ResetUpdateWindows() gives the state of a fresh start.
#include <optional>
#include <string>
#include <vector>

// How an offered update can reach this copy of the program.
enum class UpdateRoute {
    // Installed from the package "quillmark", with the updater, the privileged helper and a way to
    // run it as root: the package manager upgrades the package from its signed repository.
    PackageManager,
    // A portable copy (no package owns the program): the installer is downloaded for the user.
    Download,
    // Installed, but nothing here can upgrade it: the offer names the web page instead.
    WebPage,
};

// What one run of the program has found and is doing.
struct UpdateRunState {
    bool checkRunning = false;    // a check is under way; its fetch lets other events run meanwhile
    bool downloading = false;     // "ZD" stays open until the download has stopped
    std::string installedVersion; // the version that has just been installed, found at start-up
    std::string failureReason;    // why the updater installed nothing, in plain words (Updater.ini)
};

struct UpdateWindowsState {
    UpdateRunState run;
    // Set by tests in place of what the machine says; empty means ask the machine.
    std::optional<UpdateRoute> route;
    std::optional<std::vector<std::string>> arguments; // the program itself first
};

UpdateWindowsState& UpdateWindows();
void ResetUpdateWindows();

// The route by what owns the program and what can upgrade it, unless a test has set one.
UpdateRoute UpdateRouteOfThisCopy();

// The program's arguments as QCoreApplication keeps them, the program itself first, unless a test
// has set them.
std::vector<std::string> ProgramArguments();
