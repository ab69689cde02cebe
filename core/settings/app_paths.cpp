// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/app_paths.h"
#include "core/settings/version.h"
#include "core/text/file_name.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// cleanPath drops any trailing '/' and folds "..", so exactly one '/' is added back:
// "/opt/app/bin/../share/x" becomes "/opt/app/share/x/", then file-system bytes.
std::string withSlash(const QString& folder) {
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return ToFileName(f);
}

// Either the history file or the Help folder is enough for the folder to count.
bool holdsAssets(const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("/History.rtf")) ||
           QFileInfo::exists(folder + QStringLiteral("/Help"));
}

} // namespace

AppPaths& Paths() {
    static AppPaths paths;
    return paths;
}

std::string LongPathName(const std::string& folder) {
    std::string path = folder;
    // A lone separator is kept, so "/" stays "/", while "/opt/app//" becomes "/opt/app".
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

void ComputePaths(const std::string& programFolderText) {
    AppPaths& p = Paths();
    const QString program = FromFileName(LongPathName(programFolderText));
    p.programFolder = withSlash(program);

    // The program folder is tried first, then the installed share folder beside its parent; when
    // neither holds the assets, the program folder is used anyway.
    const QString installedShare = program + QStringLiteral("/../share/quillmark");
    const QString assets = holdsAssets(program)          ? program
                           : holdsAssets(installedShare) ? installedShare
                                                         : program;
    p.assetsFolder = withSlash(assets);

    QString data = qEnvironmentVariable("QUILLMARK_HOME");
    if (data.isEmpty()) {
        // Both conditions are needed: assets beside a program folder that cannot be written still
        // send the data to the per-user folder.
        const bool portable = holdsAssets(program) && QFileInfo(program).isWritable();
        data = portable ? program
                        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                              QStringLiteral("/Quillmark");
    }
    // mkpath creates every missing level; the paths below are filled in whether or not it
    // succeeds.
    QDir().mkpath(data);
    p.dataFolder = withSlash(data);
    p.settingsFile = p.dataFolder + "QMK.ini";
    p.helpFile = p.assetsFolder + "Help/index.html";
    if (p.helpFile.size() > 259) p.helpFile.resize(259); // the fixed buffer the path always had
    p.version = kProgramVersion;
}
