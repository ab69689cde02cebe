// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/installer_file.h"

#include "core/update/download.h"
#include "core/update/version_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Any ".." anywhere is rejected, so "a..deb" fails as well; bytes of 0x80 and above are allowed.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

namespace {
// Everything the program, its assets and its settings keep in a folder that may be the data folder.
constexpr std::array<std::string_view, 9> kProgramFiles = {
    "QMK.ini",           "Categories.dat", "Updater.ini", "kelvup.exe", "quillmark",
    "quillmark-updater", "Help",           "History.rtf", "Graphics"};
// Bytes, not characters: a name in a multi-byte encoding reaches the limit sooner.
constexpr std::size_t kNameLimit = 255;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The four-iterator std::equal also compares lengths, so "Help" does not match "Helpers".
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}
} // namespace

bool IsProgramFileName(std::string_view name) {
    return std::any_of(kProgramFiles.begin(), kProgramFiles.end(),
                       [name](std::string_view own) { return SameNameIgnoringCase(name, own); });
}

// The length test before the extension rejects a bare ".deb", which needs at least one byte in
// front; "Setup.DEB" passes and ".x.deb" fails on its leading dot.
bool IsOwnInstallerName(std::string_view name) {
    if (!IsPlainFileName(name) || name.starts_with('.') || name.size() > kNameLimit) return false;
    if (name.size() <= kInstallerExtension.size()) return false;
    const std::string_view extension = name.substr(name.size() - kInstallerExtension.size());
    return SameNameIgnoringCase(extension, kInstallerExtension) && !IsProgramFileName(name);
}

// Host, path and file name come only from the first line of the version text; the digest is looked
// up in the whole text and becomes empty when none is named.
std::optional<InstallerTarget> ResolveInstallerTarget(std::string_view versionText,
                                                      std::string_view dataFolder) {
    InstallerLine line = SplitInstallerLine(FirstLine(versionText));
    if (!IsOwnInstallerName(line.fileName)) return std::nullopt;
    std::string localPath(dataFolder);
    // "/data" and "a.deb" give "/data/a.deb", "/data/" keeps its single slash, and an empty folder
    // leaves the bare name, relative to the working directory.
    if (!localPath.empty() && !localPath.ends_with('/')) localPath += '/';
    localPath += line.fileName;
    return InstallerTarget{line.host, line.path, localPath, NamedSha256(versionText).value_or("")};
}

namespace {
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomLetters = 6;

QByteArray RandomTemporaryName() {
    // The size minus one leaves out the terminating NUL, so exactly the 62 letters and digits are
    // drawn.
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(kInstallerTemporaryPrefix.data(),
                    static_cast<qsizetype>(kInstallerTemporaryPrefix.size()));
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kLetters - 1))];
    return name;
}

// Accepts exactly the shape RandomTemporaryName makes (the prefix and six ASCII letters or
// digits), so the cleanup touches nothing else.
bool IsTemporaryName(const char* name) {
    const std::string_view text(name);
    if (!text.starts_with(kInstallerTemporaryPrefix) ||
        text.size() != kInstallerTemporaryPrefix.size() + kRandomLetters)
        return false;
    for (char c : text.substr(kInstallerTemporaryPrefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The longest name the folder's file system takes, in bytes.
long NameLimit(int folder) {
    // fpathconf gives -1 on failure or when there is no limit, and NAME_MAX then stands in.
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}
} // namespace

// Only splits the path, opening nothing: "/data/a.deb" gives "/data" and "a.deb", "a.deb" gives
// "." and "a.deb", and "/a.deb" gives "/" and "a.deb".
InstallerFile::InstallerFile(std::string localPath) {
    const QByteArray path = QByteArray::fromStdString(localPath);
    const qsizetype slash = path.lastIndexOf('/');
    folderPath_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    name_ = path.mid(slash + 1);
}

InstallerFile::~InstallerFile() {
    // Runs before the folder is closed, because removing the temporary file goes through the
    // folder descriptor.
    Cancel();
    if (folder_ >= 0) ::close(folder_);
}

int InstallerFile::Open() {
    // Open may be called again; an earlier temporary file is dropped first. An embedded NUL is
    // refused because it would cut the name short in the system calls.
    Cancel();
    if (name_.isEmpty() || name_ == "." || name_ == ".." || name_.contains('\0'))
        return kDownloadErrorFileName;
    // The folder is opened once and kept across calls to Open; every later step addresses names
    // relative to this descriptor.
    if (folder_ < 0) folder_ = ::open(folderPath_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return kDownloadErrorWrite;
    if (name_.size() > NameLimit(folder_)) return kDownloadErrorFileName;

    struct stat existing {};
    bool exists = false;
    // Looks at the entry itself, not at what a link there points to.
    if (::fstatat(folder_, name_.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link, folder or FIFO of that name is never written through or replaced.
        if (!S_ISREG(existing.st_mode)) return kDownloadErrorFileName;
        // A file without any write permission is read-only for everybody, root included.
        if ((existing.st_mode & 0222) == 0) return kDownloadErrorWrite;
        exists = true;
    } else if (errno == ENAMETOOLONG) {
        return kDownloadErrorFileName;
    } else if (errno != ENOENT) {
        return kDownloadErrorWrite;
    }

    // O_CREAT with O_EXCL fails with EEXIST when anything, a link included, stands at the name,
    // and a fresh name is then tried, up to 100 times; any other error ends Open at once.
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
        const QByteArray candidate = RandomTemporaryName();
        fd_ = ::openat(folder_, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0666);
        if (fd_ >= 0)
            temporary_ = candidate;
        else if (errno != EEXIST)
            return kDownloadErrorWrite;
    }
    if (fd_ < 0) return kDownloadErrorWrite;
    struct stat made {};
    // The device and inode recorded here identify the file for the checks before and after the
    // rename. An existing installer's permission bits are copied so that the replacement keeps
    // them; a failure removes the new temporary file.
    if (::fstat(fd_, &made) != 0 || (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0)) {
        Cancel();
        return kDownloadErrorWrite;
    }
    device_ = made.st_dev;
    inode_ = made.st_ino;
    return 0;
}

// Cancelling first means a failed write or commit never leaves a temporary file or an open
// descriptor behind.
FileResult InstallerFile::Fail(std::string why) {
    Cancel();
    return FileResult::Failed(std::move(why));
}

FileResult InstallerFile::Write(std::string_view bytes) {
    if (fd_ < 0) return FileResult::Failed("the file is not open for writing");
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        // One write may store fewer bytes than asked, so the loop continues from where it stopped.
        // An interrupted call is retried, and a write of zero bytes is reported as a full disk.
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail(SystemReason(errno));
        if (written == 0) return Fail(SystemReason(ENOSPC));
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

// False when no temporary name is held, nothing regular stands there, or the entry is a different
// file from the one created in Open.
bool InstallerFile::TemporaryIsOurs() const {
    struct stat info {};
    return !temporary_.isEmpty() &&
           ::fstatat(folder_, temporary_.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode) && info.st_dev == device_ && info.st_ino == inode_;
}

FileResult InstallerFile::Commit() {
    if (fd_ < 0) return FileResult::Failed("the file is not open for writing");
    // The data reaches the disk before the installer's name points to it.
    if (::fsync(fd_) != 0) return Fail(SystemReason(errno));
    // Something put in the temporary file's place would otherwise be renamed to the installer.
    if (!TemporaryIsOurs()) return Fail("the temporary file was replaced while it was written");
    // The rename replaces whatever holds the installer's name, a link included, without following
    // it.
    if (::renameat(folder_, temporary_.constData(), folder_, name_.constData()) != 0)
        return Fail(SystemReason(errno));
    // Cleared at once, because the temporary name no longer refers to our file and a later Cancel
    // must not unlink through it.
    temporary_.clear();
    struct stat placed {};
    // The descriptor is closed whatever this check finds.
    const bool ours = ::fstatat(folder_, name_.constData(), &placed, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(placed.st_mode) && placed.st_dev == device_ && placed.st_ino == inode_;
    ::close(fd_);
    fd_ = -1;
    if (!ours) {
        // Swapped in between the look and the rename: a link left under the installer's name would
        // be installed or deleted through later, so it goes (the file it names is not touched).
        if (S_ISLNK(placed.st_mode)) ::unlinkat(folder_, name_.constData(), 0);
        return FileResult::Failed("the temporary file was replaced while it was written");
    }
    // The folder is synced so that the rename itself survives a crash; EINVAL, which fsync gives
    // for a descriptor that cannot be synced, is accepted.
    if (::fsync(folder_) != 0 && errno != EINVAL)
        return FileResult::Failed(
            "the new file is in place, but its folder could not be written to the disk (" +
            SystemReason(errno) + ")");
    return {};
}

void InstallerFile::Cancel() {
    // Only a file still identified as ours is unlinked; the name is forgotten in every case.
    if (fd_ >= 0) {
        if (TemporaryIsOurs()) ::unlinkat(folder_, temporary_.constData(), 0);
        ::close(fd_);
        fd_ = -1;
    }
    temporary_.clear();
}

int RemoveLeftInstallerFiles(const QString& folder, const QDateTime& before) {
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return 0;
    // fdopendir takes over the duplicate, which closedir later closes, so folderFd itself still
    // needs its own close. A failed dup makes fdopendir fail, and nothing is removed.
    DIR* entries = ::fdopendir(::dup(folderFd));
    int removed = 0;
    if (entries != nullptr) {
        const qint64 limit = before.toMSecsSinceEpoch();
        while (const dirent* entry = ::readdir(entries)) {
            if (!IsTemporaryName(entry->d_name)) continue;
            struct stat info {};
            // Only regular files owned by the real user id are considered; links and other entries
            // are passed over.
            if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
                continue;
            // Seconds and nanoseconds become milliseconds: 12 s and 345678901 ns give 12345 ms.
            const qint64 writtenAt =
                static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
            // A file written at or after the limit is kept; only successful unlinks are counted.
            if (writtenAt >= limit) continue;
            if (::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
        }
        ::closedir(entries);
    }
    ::close(folderFd);
    return removed;
}
