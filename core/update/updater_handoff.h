// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing an update to the updater program, and the lock it holds while it installs.
#include <QString>

#include <string>

// Handing an update to our updater program, "quillmark-updater" beside the program. It is started
// detached as the program's last act: it waits for this process to end, has the package manager
// upgrade the package and starts "quillmark /update" (see updater/README.md). It is given nothing
// but this process, the program file and the data folder.
inline constexpr const char* kUpdaterProgramName = "quillmark-updater";

QString UpdaterProgramPath();

// Starts the updater, which reports into the data folder (Updater.ini). False when there is no
// updater beside the program or it could not be started.
bool StartUpdater(const std::string& dataFolder);

// The lock that tells an update is being installed: the updater holds it on "Updater.lock" in the
// data folder from its start until it starts the program again, so that a second start meanwhile
// says so and changes nothing.
inline constexpr const char* kUpdateLockFile = "Updater.lock";

class UpdateLock {
  public:
    // Tries to take the lock (never waits); a link or anything but a regular file under the lock's
    // name is never opened.
    explicit UpdateLock(const std::string& dataFolder);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    bool held() const { return fd_ >= 0; }
    void release();

  private:
    int fd_ = -1;
};

// True while another process holds the lock of the data folder.
bool UpdateIsBeingInstalled(const std::string& dataFolder);
