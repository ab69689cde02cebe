// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Follows a chain of symbolic links to the file it finally names (which need not exist). A loop
// gives an empty path.
QString FollowLinks(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 32; ++hops) {
        struct stat info {};
        if (::lstat(Native(current).constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char target[4096];
        const ssize_t length = ::readlink(Native(current).constData(), target, sizeof target - 1);
        if (length < 0) return current;
        const QString linked = QFile::decodeName(QByteArray(target, static_cast<int>(length)));
        current = QDir::cleanPath(QFileInfo(current).dir().absoluteFilePath(linked));
    }
    return {};
}

std::string KindReason(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    return "it is not a regular file";
}

bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (written == 0) {
            error = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The process's file-creation mask. Linux tells it in /proc without changing it; setting it to
// read it back would, for that moment, let a file made on another thread be made without it.
mode_t ReadFileCreationMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return static_cast<mode_t>(mask);
        }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Read once: the program never changes its mask, and a batch writes many files.
mode_t FileCreationMask() {
    static const mode_t mask = ReadFileCreationMask();
    return mask;
}

// The rename itself reaches the disk with the folder's entry. A folder that cannot be synced (an
// I/O error) is told: the new file is in place but may not survive a power cut. A file system that
// cannot sync folders at all (EINVAL) has nothing to tell.
FileResult SyncFolder(const QString& path) {
    const int folder = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (folder < 0) return {};
    const int synced = ::fsync(folder);
    const int error = errno;
    ::close(folder);
    if (synced == 0 || error == EINVAL) return {};
    FileResult result =
        FileResult::Failed("the new file is in place, but its folder could not be written to the disk (" +
                           SystemReason(error) + ")");
    result.inPlace = true;
    return result;
}

} // namespace

void PendingFolderSyncs::Add(const QString& folder, const QString& writtenPath) {
    const std::lock_guard<std::mutex> lock(mutex_);
    writtenByFolder_[folder].push_back(writtenPath);
}

std::vector<std::pair<QString, FileResult>> PendingFolderSyncs::SyncAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::pair<QString, FileResult>> failures;
    for (const auto& [folder, written] : writtenByFolder_)
        if (const FileResult synced = SyncFolder(folder); !synced)
            for (const QString& path : written)
                failures.emplace_back(path, synced);
    writtenByFolder_.clear();
    return failures;
}

std::string SystemReason(int error) {
    // strerror_r, not strerror: files are written from several threads at once.
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);
}

AtomicFileWriter::AtomicFileWriter(QString path) : path_(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Cancel();
}

FileResult AtomicFileWriter::Fail(std::string why) {
    Cancel();
    return FileResult::Failed(std::move(why));
}

FileResult AtomicFileWriter::Open() {
    Cancel();
    if (path_.isEmpty() || path_.contains(QChar(0))) return FileResult::Failed("the file name is not usable");
    target_ = FollowLinks(path_);
    if (target_.isEmpty()) return FileResult::Failed("its links go round in a circle");

    mode_t mode = 0666 & ~FileCreationMask();
    struct stat info {};
    if (::stat(Native(target_).constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) return FileResult::Failed(KindReason(info.st_mode));
        // A file without any write permission is read-only for everybody, root included: replacing
        // it would undo what its owner chose.
        if ((info.st_mode & 0222) == 0) return FileResult::Failed("the file is read-only");
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return FileResult::Failed(SystemReason(errno));
    }

    const QFileInfo target(target_);
    QByteArray pattern =
        Native(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return FileResult::Failed(SystemReason(errno));
    fd_ = fd;
    temporary_ = QFile::decodeName(pattern);
    if (::fchmod(fd_, mode) != 0) return Fail(SystemReason(errno));
    return {};
}

FileResult AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) return FileResult::Failed("the file is not open for writing");
    int error = 0;
    if (!WriteAll(fd_, bytes.data(), bytes.size(), error)) return Fail(SystemReason(error));
    return {};
}

FileResult AtomicFileWriter::Commit(PendingFolderSyncs* later) {
    if (fd_ < 0) return FileResult::Failed("the file is not open for writing");
    if (::fsync(fd_) != 0) return Fail(SystemReason(errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(Native(temporary_).constData());
        temporary_.clear();
        return FileResult::Failed(SystemReason(error));
    }
    if (::rename(Native(temporary_).constData(), Native(target_).constData()) != 0) {
        const int error = errno;
        ::unlink(Native(temporary_).constData());
        temporary_.clear();
        return FileResult::Failed(SystemReason(error));
    }
    temporary_.clear();
    if (later) {
        later->Add(QFileInfo(target_).absolutePath(), path_);
        return {};
    }
    return SyncFolder(QFileInfo(target_).absolutePath());
}

void AtomicFileWriter::Cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(Native(temporary_).constData());
        temporary_.clear();
    }
}

FileResult WriteFileAtomically(const QString& path, std::string_view bytes, PendingFolderSyncs* later) {
    AtomicFileWriter writer(path);
    if (FileResult opened = writer.Open(); !opened) return opened;
    if (FileResult written = writer.Write(bytes); !written) return written;
    return writer.Commit(later);
}

namespace {

// The file's bytes up to `maxBytes`; with `whole`, a longer file is Unreadable, otherwise it gives
// its first `maxBytes`.
FileRead ReadRegularFile(const QString& path, std::size_t maxBytes, bool whole) {
    FileRead result;
    if (path.isEmpty() || path.contains(QChar(0))) {
        result.status = FileRead::Status::Unreadable;
        result.reason = "the file name is not usable";
        return result;
    }
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        result.status = error == ENOENT ? FileRead::Status::Missing : FileRead::Status::Unreadable;
        if (error == ENOENT) return result;
        result.reason = error == EISDIR ? KindReason(S_IFDIR) : SystemReason(error);
        return result;
    }
    result.status = FileRead::Status::Unreadable;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.reason = SystemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.reason = KindReason(info.st_mode);
    } else if (whole && static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.reason = "the file is too large";
    } else {
        std::string bytes;
        char block[65536];
        for (;;) {
            const std::size_t want = whole ? sizeof block : std::min(sizeof block, maxBytes - bytes.size());
            const ssize_t got = want == 0 ? 0 : ::read(fd, block, want);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.reason = SystemReason(errno);
                break;
            }
            if (got == 0) {
                result.status = FileRead::Status::Ok;
                result.bytes = std::move(bytes);
                break;
            }
            bytes.append(block, static_cast<std::size_t>(got));
            if (whole && bytes.size() > maxBytes) {
                result.reason = "the file is too large";
                break;
            }
        }
    }
    ::close(fd);
    return result;
}

} // namespace

FileRead ReadFileSafely(const QString& path, std::size_t maxBytes) {
    return ReadRegularFile(path, maxBytes, true);
}

FileRead ReadFileStart(const QString& path, std::size_t count) {
    return ReadRegularFile(path, count, false);
}
