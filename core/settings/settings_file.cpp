// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings_file.h"

#include "core/files/safe_file.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_lines.h"
#include "core/settings/private_profile.h"
#include "core/text/file_name.h"

#include <string_view>

namespace {

// What a zero-terminated buffer of `size` bytes holds of the text.
std::string_view InBuffer(std::string_view text, std::size_t size) {
    // First the text is cut at its first zero byte, then to size - 1 bytes. "abc\0def" with size 3
    // gives "ab". Size must be nonzero, or size - 1 wraps around.
    text = text.substr(0, text.find('\0'));
    return text.substr(0, size - 1);
}

} // namespace

// The file name loses its surrounding spaces, and the read is limited to 16 MiB (16u << 20).
// original_ and bytes_ start equal, so Commit can tell whether any Put changed something.
SettingsBatch::SettingsBatch(std::string file) : file_(std::string(TrimSpaces(file))) {
    const FileRead read = ReadFileSafely(FromFileName(file_), 16u << 20);
    if (read.status == FileRead::Status::Unreadable) {
        readable_ = false;
        reason_ = read.reason;
    } else if (IsUtf16Profile(read.bytes)) {
        readable_ = false;
        reason_ = "the file is in a form this program does not write (UTF-16)";
    } else {
        original_ = read.bytes;
        bytes_ = read.bytes;
    }
}

bool SettingsBatch::Put(const std::string& section, const std::string& key, const std::string& value) {
    // Put is refused after Commit (open_ false) or when the file could not be read as settings.
    if (!open_ || !readable_) return false;
    // Names are trimmed and cut to 299 bytes, and the value to 999 bytes, before storing.
    std::optional<std::string> changed =
        WithStoredProfileValue(bytes_, InBuffer(TrimSpaces(section), SettingsBuffers::kName),
                               InBuffer(TrimSpaces(key), SettingsBuffers::kName),
                               InBuffer(TrimSpaces(value), SettingsBuffers::kWriteValue));
    // refused_ is never cleared, so a single name that cannot be stored makes Commit fail and
    // write none of the batch.
    if (!changed) {
        refused_ = true;
        return false;
    }
    bytes_ = std::move(*changed);
    return true;
}

std::string SettingsBatch::Get(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    // The names are not trimmed here because ReadProfileValueFrom trims them itself. The default
    // is cut to the name buffer, as GETINI does it.
    const ProfileValue value = ReadProfileValueFrom(
        bytes_, InBuffer(section, SettingsBuffers::kName), InBuffer(key, SettingsBuffers::kName),
        InBuffer(defaultValue, SettingsBuffers::kName), SettingsBuffers::kReadValue);
    // The result is at most 3999 bytes already. It is cut again at any zero byte, then trimmed of
    // spaces.
    return std::string(TrimSpaces(InBuffer(value.text, SettingsBuffers::kReadValue)));
}

std::string WhySettingsUnreadable(const std::string& file) {
    // A whole batch is built only to get its read status. It is never committed, so nothing is
    // written.
    const SettingsBatch batch(file);
    return batch.Readable() ? std::string() : batch.Reason();
}

bool SettingsBatch::Commit() {
    // A repeated Commit reports the first one's outcome: true only if that one left no reason.
    if (!open_) return reason_.empty();
    // The batch is closed before any outcome is known, so later Puts are refused even after a
    // failed Commit.
    open_ = false;
    if (!readable_) return false;
    if (refused_) {
        reason_ = "a setting's name cannot be stored";
        return false;
    }
    // With unchanged bytes there is no write, and reason_ stays empty.
    if (bytes_ == original_) return true;
    // The whole copy replaces the file in one write, and reason_ takes whatever message the write
    // reports.
    const FileResult written = WriteFileAtomically(FromFileName(file_), bytes_);
    reason_ = written.reason;
    inPlace_ = written.inPlace;
    return written.ok;
}

// The file name is never cut to a buffer: a path cut short names another file, and a write there
// would put the settings where nobody looks for them.

std::string GETINI(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue) {
    // GETINI reads the file itself, never any batch's copy.
    const ProfileValue value = ReadProfileValue(
        file, InBuffer(section, SettingsBuffers::kName), InBuffer(key, SettingsBuffers::kName),
        InBuffer(defaultValue, SettingsBuffers::kName), SettingsBuffers::kReadValue);
    return std::string(TrimSpaces(InBuffer(value.text, SettingsBuffers::kReadValue)));
}

void PutIni(const std::string& file, const std::string& section, const std::string& key,
            const std::string& value) {
    // The outcome is dropped.
    PutIniChecked(file, section, key, value);
}

bool PutIniChecked(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    // Only spaces are trimmed from the file name; it is never cut to a buffer.
    return WriteProfileValue(std::string(TrimSpaces(file)),
                             InBuffer(TrimSpaces(section), SettingsBuffers::kName),
                             InBuffer(TrimSpaces(key), SettingsBuffers::kName),
                             InBuffer(TrimSpaces(value), SettingsBuffers::kWriteValue));
}
