// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD: fsync of a folder whose path holds "folder-sync-fails" fails with EIO, as
// on a disk that lost its folder's entry. Every other fsync goes to the C library.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char path[4096];
        const ssize_t length = ::readlink(link, path, sizeof path - 1);
        if (length > 0) {
            path[length] = '\0';
            if (std::strstr(path, "folder-sync-fails") != nullptr) {
                errno = EIO;
                return -1;
            }
        }
    }
    return real(fd);
}
