// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The package "quillmark" made for one test, laid out as the real one: the built program and its
// updater in /usr/bin, the window's library in /usr/lib/quillmark, the privileged helper in
// /usr/libexec/quillmark, the history beside them.
// Only ever installed inside a throwaway root (tests/support/throwaway_root.sh).
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

class ThrowawayPackage {
  public:
    static constexpr const char* kName = "quillmark";
    static std::string programPath() { return "/usr/bin/quillmark"; }
    static std::string markerPath(const std::string& version) {
        return "/usr/share/quillmark/test-version-" + version;
    }

    // Builds the package file of this version (with a marker file named after it); empty on failure,
    // with the reason on `why`.
    std::string build(const std::string& version, std::string& why) const;
    // The installed version, or empty.
    static std::string installedVersion();

  private:
    TempFolder folder_;
};

// Runs a program and waits (bounded); its exit code, or -1; the output on `output`.
int RunCommand(const std::string& program, const std::vector<std::string>& arguments, std::string& output);
