// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings/settings_file.h"

#include "app/files/safe_file.h"
#include "app/settings/private_profile.h"
#include "app/settings/profile_file.h"
#include "app/settings/profile_lines.h"
#include "app/text/cp1252.h"

#include <string_view>

namespace {

// What a zero-terminated buffer of `size` bytes holds of the text.
std::string_view InBuffer(std::string_view text, std::size_t size) {
    // A text with a zero byte keeps only what comes before it, as a zero-terminated buffer would;
    // with no zero byte, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    // One byte is left for the terminator, so a buffer of size 4 keeps "abc" of "abcdef".
    return text.substr(0, size - 1);
}

// The innermost open batch; batches on other files pass calls through to the file.
thread_local SettingsBatch* activeBatch = nullptr;

} // namespace

struct SettingsBatchAccess {
    static SettingsBatch* For(const std::string& file) {
        // Walks from the innermost batch outward through outer_, skipping closed ones, so with two
        // open batches on one file the inner one takes the calls.
        for (SettingsBatch* batch = activeBatch; batch; batch = batch->outer_)
            if (batch->open_ && batch->file_ == file) return batch;
        return nullptr;
    }
    static const std::string& Bytes(const SettingsBatch& batch) { return batch.bytes_; }
    static bool Put(SettingsBatch& batch, std::string_view section, std::string_view key,
                    std::string_view value) {
        // A batch whose file could not be read takes no values, and does not mark itself refused
        // either; its Commit fails on readable_ alone.
        if (!batch.readable_) return false;
        std::optional<std::string> changed = WithStoredProfileValue(batch.bytes_, section, key, value);
        if (!changed) {
            // One value that cannot be stored spoils the whole batch: Commit then writes nothing
            // and reports the name.
            batch.refused_ = true;
            return false;
        }
        batch.bytes_ = std::move(*changed);
        return true;
    }
};

SettingsBatch::SettingsBatch(std::string file) : file_(std::string(TrimSpaces(file))), outer_(activeBatch) {
    // Reads at most 16u << 20 bytes, that is 16,777,216.
    const FileRead read = ReadFileSafely(FromCp1252(file_), 16u << 20);
    if (read.status == FileRead::Status::Unreadable) {
        readable_ = false;
        reason_ = read.reason;
    } else if (IsUtf16Profile(read.bytes)) {
        readable_ = false;
        reason_ = "the file is in a form this program does not write (UTF-16)";
    } else {
        // original_ lets Commit skip the write when nothing changed.
        original_ = read.bytes;
        bytes_ = read.bytes;
    }
    activeBatch = this;
}

SettingsBatch::~SettingsBatch() {
    // A batch that was never committed writes nothing, and once closed For no longer finds it,
    // even through another batch's outer_ link.
    open_ = false;
    // Batches close in the reverse order of opening.
    if (activeBatch == this) activeBatch = outer_;
}

std::string WhySettingsUnreadable(const std::string& file) {
    // The batch is opened only for its read result and is closed again at once by its destructor.
    const SettingsBatch batch(file);
    return batch.Readable() ? std::string() : batch.Reason();
}

bool SettingsBatch::Commit() {
    // A second Commit writes nothing and reports only whether the first left no reason.
    if (!open_) return reason_.empty();
    open_ = false;
    // Closed before the checks below, so later calls reach the file or an outer batch whatever
    // this commit's outcome.
    if (activeBatch == this) activeBatch = outer_;
    if (!readable_) return false;
    if (refused_) {
        reason_ = "a setting's name cannot be stored";
        return false;
    }
    if (bytes_ == original_) return true;
    // The whole new content replaces the file in one write.
    const FileResult written = WriteFileAtomically(FromCp1252(file_), bytes_);
    reason_ = written.reason;
    return written.ok;
}

// The file name is never cut to a buffer: a path cut short names another file, and a write there
// would put the settings where nobody looks for them.

std::string GETINI(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue) {
    // Inside a batch the value comes from the batch's pending bytes, so a value put earlier in the
    // batch reads back before Commit.
    const SettingsBatch* batch = SettingsBatchAccess::For(std::string(TrimSpaces(file)));
    const ProfileValue value = batch ? ReadProfileValueFrom(
        SettingsBatchAccess::Bytes(*batch), InBuffer(section, SettingsBuffers::kName),
        InBuffer(key, SettingsBuffers::kName), InBuffer(defaultValue, SettingsBuffers::kName),
        SettingsBuffers::kReadValue) : ReadProfileValue(
        file, InBuffer(section, SettingsBuffers::kName), InBuffer(key, SettingsBuffers::kName),
        InBuffer(defaultValue, SettingsBuffers::kName), SettingsBuffers::kReadValue);
    // The value is cut to kReadValue - 1 bytes, then trimmed.
    return std::string(TrimSpaces(InBuffer(value.text, SettingsBuffers::kReadValue)));
}

void PutIni(const std::string& file, const std::string& section, const std::string& key,
            const std::string& value) {
    // The result of the write is dropped.
    PutIniChecked(file, section, key, value);
}

bool PutIniChecked(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    if (SettingsBatch* batch = SettingsBatchAccess::For(std::string(TrimSpaces(file))))
        return SettingsBatchAccess::Put(*batch, InBuffer(TrimSpaces(section), SettingsBuffers::kName),
                                        InBuffer(TrimSpaces(key), SettingsBuffers::kName),
                                        InBuffer(TrimSpaces(value), SettingsBuffers::kWriteValue));
    // Outside a batch each call is its own write to the file.
    return WriteProfileValue(std::string(TrimSpaces(file)),
                             InBuffer(TrimSpaces(section), SettingsBuffers::kName),
                             InBuffer(TrimSpaces(key), SettingsBuffers::kName),
                             InBuffer(TrimSpaces(value), SettingsBuffers::kWriteValue));
}
