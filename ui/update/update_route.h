// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How an offered update can reach this copy of the program.
#include <optional>

enum class UpdateRoute {
    // Installed from the package "quillmark", with the updater, the privileged helper and a way to
    // run it as root: the package manager upgrades the package from its signed repository.
    PackageManager,
    // A portable copy (no package owns the program): the installer is downloaded for the user.
    Download,
    // Installed, but nothing here can upgrade it: the offer names the web page instead.
    WebPage,
};

UpdateRoute UpdateRouteOfThisCopy();
// Tests replace the route until it is called again with std::nullopt.
void SetUpdateRouteForTesting(std::optional<UpdateRoute> route);
