// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/temporary_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True only for a non-empty absolute path naming a folder where the real user has write and search
// permission. An unset variable yields an empty path and fails, and a relative one is refused,
// which keeps the current folder out.
bool IsWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isAbsolute() && info.isDir() &&
           ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

} // namespace

QString UsableTemporaryFolder() {
    const QString fromEnvironment = qEnvironmentVariable("TMPDIR");
    if (IsWritableFolder(fromEnvironment)) return QDir::cleanPath(fromEnvironment);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsWritableFolder(runtime)) return QDir::cleanPath(runtime);
    return QStringLiteral("/tmp");
}

int RemoveLeftTemporaryFiles(const QString& folder, const QStringList& endings, const QDateTime& before) {
    // mkostemp's six letters and digits after the target's name.
    static const QRegularExpression kTemporaryName(QStringLiteral("^\\.(.+)\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = kTemporaryName.match(name);
        if (!match.hasMatch()) continue;
        // For ".plan.qmplan.a1B2c3" the target is "plan.qmplan", which an ending of ".QMPLAN" also
        // matches, since case is ignored.
        const QString target = match.captured(1);
        if (!std::any_of(endings.begin(), endings.end(), [&target](const QString& ending) {
                return target.endsWith(ending, Qt::CaseInsensitive);
            }))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        // lstat does not follow a link, so only a regular file owned by the real user is removed;
        // Hidden above is needed because every candidate name starts with a dot.
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
            continue;
        const qint64 writtenAt =
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        // A file last written exactly at `before` is kept, and a failed unlink is not counted.
        if (QDateTime::fromMSecsSinceEpoch(writtenAt) >= before) continue;
        if (::unlink(path.constData()) == 0) ++removed;
    }
    return removed;
}
