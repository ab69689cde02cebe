// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock that tells an update is being installed: the updater holds it on "Updater.lock" in the
// data folder from its start until it starts the program again, so that a second start meanwhile
// says so and changes nothing.
#include <string>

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
