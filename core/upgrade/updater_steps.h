// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of our updater program, each on its own so that it can be tested.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Waits until the process has ended, or the limit has passed; true when it has ended.
bool WaitForProcessEnd(long pid, std::chrono::milliseconds limit);

// Runs a command (no shell) and gives its standard output; nullopt when it cannot be started, does
// not end within the limit or exits with a status other than 0.
std::optional<std::string> CommandOutput(const std::string& program,
                                         const std::vector<std::string>& arguments,
                                         std::chrono::milliseconds limit);

// The Debian package that installed the file (dpkg-query -S), or nullopt for a file that no package
// installed: a portable copy, or a program built from source.
std::optional<std::string> OwningPackage(const std::string& file);

// The installed version of a package (dpkg-query), or nullopt when it is not installed.
std::optional<std::string> InstalledVersion(const std::string& package);

// True when Debian's version order puts `after` above `before` (dpkg --compare-versions).
bool IsNewerPackageVersion(const std::string& after, const std::string& before);
