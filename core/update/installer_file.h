// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer's file: the names it may have, where it comes from and goes (read from the version
// file), and its writing into the data folder with no link followed.
#include "core/files/safe_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The installer's file name comes from the web server. It is used only when it names a file directly
// inside the data folder, so that a hostile or damaged version file cannot write anywhere else.

// False for an empty name, a name with "/" or "\", with "..", with a drive or stream colon, or with a
// control character (a carriage return included).
bool IsPlainFileName(std::string_view name);

// The installer is stored in the data folder under the name the version file gives, and the start
// after an update deletes the file that the settings name. Both accept only a name of our own kind:
// a plain name of a Debian package ("*.deb") that is none of the files and folders the program and
// its assets use, so that neither a version file nor an edited settings file can make the program
// replace or delete anything else. The data folder is the program folder in a portable copy.
inline constexpr std::string_view kInstallerExtension = ".deb";

// True for a plain file name (see IsPlainFileName) that does not start with ".", ends in ".deb"
// (any case), has at most 255 bytes and is not, ignoring case, one of the program's own names.
bool IsOwnInstallerName(std::string_view name);

// True for the program's own files and folders ("QMK.ini", "quillmark", "Help", ...), in any case.
bool IsProgramFileName(std::string_view name);

// Where the installer named by the version file comes from, where it goes and what it must hold.
struct InstallerTarget {
    std::string host;      // as the version file gives it, possibly with ":port"
    std::string path;      // request path
    std::string localPath; // data folder + file name
    std::string sha256;    // the digest the version file names (lower-case hex), or empty
};

// Reads the version file. nullopt when its file name is not one of our own installer names
// (IsOwnInstallerName; the caller then shows ReportDownloadError with kDownloadErrorFileName and
// downloads nothing).
std::optional<InstallerTarget> ResolveInstallerTarget(std::string_view versionText,
                                                      std::string_view dataFolder);

// The installer's file in the data folder, written so that no symbolic link is followed at any
// moment: the folder is opened once and everything after goes through it; the temporary file is
// created exclusively under a name of our own (never through a link that stands there), written
// only through its descriptor, and put in the installer's place by a rename, which replaces a link
// standing there instead of writing through it. Before the rename the temporary name must still be
// our file, and afterwards the installer's name must be it too; a link or another file planted in
// between fails the write, and nothing outside the folder is touched.

// ".quillmark-installer." and six letters or digits: the temporary file of a download.
inline constexpr std::string_view kInstallerTemporaryPrefix = ".quillmark-installer.";

class InstallerFile {
  public:
    // `localPath`: the installer's path (code page 1252), a file directly in its folder.
    explicit InstallerFile(std::string localPath);
    ~InstallerFile(); // an uncommitted write is cancelled
    InstallerFile(const InstallerFile&) = delete;
    InstallerFile& operator=(const InstallerFile&) = delete;

    // Makes sure the file can be written before anything is asked of a server: the name fits the
    // folder's file system (NAME_MAX bytes, in the bytes the system stores) and nothing but a
    // writable regular file holds it, and the temporary file is created. 0, or the download error
    // number: kDownloadErrorFileName for a name that cannot be, kDownloadErrorWrite otherwise.
    int Open();
    FileResult Write(std::string_view bytes);
    // Syncs the file and renames it to the installer's name (see above).
    FileResult Commit();
    // Removes the temporary file if it is still ours; the installer's name stays as it was.
    void Cancel();

    // The temporary file's name in the folder while open (for tests).
    const QByteArray& TemporaryName() const { return temporary_; }

  private:
    FileResult Fail(std::string why);
    bool TemporaryIsOurs() const;

    QByteArray folderPath_;
    QByteArray name_;
    QByteArray temporary_;
    int folder_ = -1;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Removes from `folder` the download files that a crash or a kill left there: regular files of this
// user named kInstallerTemporaryPrefix + six letters or digits, last written before `before` (a
// download still going on keeps its file, which is newer). No link is followed. Returns how many
// were removed.
int RemoveLeftInstallerFiles(const QString& folder, const QDateTime& before);
