// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/installer_target.h"

#include "core/update/installer_name.h"
#include "core/update/version_file.h"

// The first line supplies host, path and name, while the digest is searched in the whole text and
// is empty when none is named.
std::optional<InstallerTarget> ResolveInstallerTarget(std::string_view versionText,
                                                      std::string_view dataFolder) {
    InstallerLine line = SplitInstallerLine(FirstLine(versionText));
    if (!IsOwnInstallerName(line.fileName)) return std::nullopt;
    std::string localPath(dataFolder);
    // "/data" and "a.deb" give "/data/a.deb"; an empty folder leaves the bare name.
    if (!localPath.empty() && !localPath.ends_with('/')) localPath += '/';
    localPath += line.fileName;
    return InstallerTarget{line.host, line.path, localPath, NamedSha256(versionText).value_or("")};
}
