// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/kept_connection.h"

#include <unistd.h>

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
    if (this != &other) {
        // Closes any descriptor this handle already owns, so it is not leaked.
        reset();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void SocketHandle::reset() {
    // A second call finds -1 and closes nothing.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
