// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/updater_handoff.h"

#include "core/text/file_name.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString UpdaterProgramPath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kUpdaterProgramName);
}

bool StartUpdater(const std::string& dataFolder) {
    if (QCoreApplication::instance() == nullptr) return false;
    const QString updater = UpdaterProgramPath();
    if (!QFileInfo(updater).isExecutable()) return false;
    const QStringList arguments = {
        QStringLiteral("--wait"),    QString::number(QCoreApplication::applicationPid()),
        QStringLiteral("--program"), QCoreApplication::applicationFilePath(),
        QStringLiteral("--data"),    FromFileName(dataFolder)};
    return QProcess::startDetached(updater, arguments);
}

namespace {
// The lock file, opened without following a link; -1 when it is not a regular file of its own.
// Only the updater makes the file; the program merely looks whether it is locked.
int OpenLockFile(const std::string& dataFolder, bool create) {
    const std::string path = dataFolder + kUpdateLockFile;
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

UpdateLock::UpdateLock(const std::string& dataFolder) {
    fd_ = OpenLockFile(dataFolder, true);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) release();
}

UpdateLock::~UpdateLock() {
    release();
}

void UpdateLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UpdateIsBeingInstalled(const std::string& dataFolder) {
    const int fd = OpenLockFile(dataFolder, false);
    if (fd < 0) return false; // no lock file (or not one of ours): no updater holds it
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}
