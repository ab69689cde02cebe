// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one way of writing a file, and a reader that never blocks on an odd file.
//
// Every file the program writes (settings, profiles, PDFs, downloads, plans, exports) goes through
// AtomicFileWriter: the bytes go to a temporary file in the target's folder, every write is checked,
// the file is flushed and synced, and only then does it replace the target in one rename. On any
// failure the target is left exactly as it was, the temporary file is removed and the caller gets
// the reason in words for the user. Writers of different files may run on different threads at once.
#include <QString>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FileResult {
    bool ok = true;
    std::string reason; // why it failed, for the user ("No space left on device"); empty on success
    // Only for a failure: the new file did replace the target, but its folder could not be synced,
    // so the new file may not survive a power cut. The old file is gone either way.
    bool inPlace = false;

    explicit operator bool() const { return ok; }
    static FileResult Failed(std::string why) {
        FileResult result;
        result.ok = false;
        result.reason = std::move(why);
        return result;
    }
};

// The folders of a batch of writes, synced once each after the last file is in place instead of
// once per file. Each file is still synced before it replaces anything; only the folder's entry
// waits. Safe to use from several threads.
class PendingFolderSyncs {
  public:
    void Add(const QString& folder, const QString& writtenPath);
    // Syncs every folder added. For each written path whose folder could not be synced, the
    // failure that the writer would have given.
    std::vector<std::pair<QString, FileResult>> SyncAll();

  private:
    std::mutex mutex_;
    std::map<QString, std::vector<QString>> writtenByFolder_;
};

class AtomicFileWriter {
  public:
    // `path` is the file to be replaced. A symbolic link is followed, so the file it names is
    // replaced and the link stays.
    explicit AtomicFileWriter(QString path);
    ~AtomicFileWriter(); // an uncommitted write is cancelled
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. Fails when the target is a folder or another kind of non-regular
    // file, is read-only, or its folder cannot be written.
    FileResult Open();
    // Appends bytes; all of them or a failure (the write is then cancelled).
    FileResult Write(std::string_view bytes);
    // Syncs the temporary file and puts it in the target's place, then syncs the folder, or leaves
    // that to `later`. A folder that cannot be synced (an I/O error) is a failure with `inPlace`
    // set: the new file is there, but not sure to have reached the disk.
    FileResult Commit(PendingFolderSyncs* later = nullptr);
    // Removes the temporary file; the target stays as it was.
    void Cancel();

    bool IsOpen() const { return fd_ >= 0; }
    // The file that Commit() replaces (after following links).
    const QString& TargetPath() const { return target_; }

  private:
    FileResult Fail(std::string why);

    QString path_;
    QString target_;
    QString temporary_;
    int fd_ = -1;
};

// The whole of `bytes` as the new contents of `path`, by the rules above.
FileResult WriteFileAtomically(const QString& path, std::string_view bytes,
                               PendingFolderSyncs* later = nullptr);

struct FileRead {
    enum class Status { Ok, Missing, Unreadable };
    Status status = Status::Missing;
    std::string bytes;  // the file's contents when Ok
    std::string reason; // why it could not be read when Unreadable

    bool ok() const { return status == Status::Ok; }
};

// Reads a regular file whole without ever blocking: a FIFO, a device or a folder of that name is
// Unreadable (with the reason), as is a file larger than `maxBytes`. A missing file (or a link to
// nothing) is Missing.
FileRead ReadFileSafely(const QString& path, std::size_t maxBytes = 64u << 20);

// The first `count` bytes of a regular file (all of a shorter one), by the same rules.
FileRead ReadFileStart(const QString& path, std::size_t count);

// The system's words for an errno value.
std::string SystemReason(int error);
