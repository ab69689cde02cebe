// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/private_profile.h"

#include "core/settings/ini_edit.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_lines.h"

#include <optional>

namespace {

// A section name is storable when it holds no ']', CR or LF: a ']' would end the header early and
// CR or LF would split the line, so the name could not be read back. "a]b" gives false.
bool StorableSection(std::string_view section) {
    return section.find_first_of("]\r\n") == std::string_view::npos;
}

// The key is refused if it holds '=', CR or LF, or if its first non-blank character is '[' or ';'.
// An empty or all-blank key passes, because find_first_not_of gives npos. "  ;x" gives first = 2
// and ';', so it is refused.
bool StorableKey(std::string_view key) {
    if (key.find_first_of("=\r\n") != std::string_view::npos) return false;
    // After its leading blanks, a key must not read as a section header or a comment.
    const std::size_t first = key.find_first_not_of(" \t\v");
    return first == std::string_view::npos || (key[first] != '[' && key[first] != ';');
}

// Reads the file, applies the change and writes the result back when it differs. The change gives
// std::nullopt when there is nothing to do.
template <typename Change> bool ChangeProfileFile(const std::string& file, Change change) {
    // With no bytes, or with UTF-16 bytes, the result is false and nothing is written. A UTF-16
    // file is never rewritten.
    const std::optional<std::string> bytes = ReadProfileFile(file);
    if (!bytes || IsUtf16Profile(*bytes)) return false;
    const std::optional<std::string> changed = change(std::string_view(*bytes));
    // Nothing to do, or no difference, counts as success without a write. So deleting a key that
    // is absent gives true and leaves the file untouched.
    if (!changed || *changed == *bytes) return true;
    return ReplaceProfileFile(file, *changed);
}

} // namespace

ProfileValue ReadProfileValueFrom(std::string_view bytes, std::string_view section, std::string_view key,
                                  std::string_view defaultValue, std::size_t bufferSize) {
    // A zero buffer gets an empty value with count 0. This check also keeps bufferSize - 1 below
    // from wrapping around.
    if (bufferSize == 0) return {};
    // UTF-16 bytes read as an empty file, so the default is returned.
    if (IsUtf16Profile(bytes)) bytes = {};

    const std::optional<std::string_view> stored =
        FindProfileValue(bytes, TrimSpaces(section), TrimSpaces(key));
    // A stored value loses one pair of quotes. The default loses only its trailing spaces.
    std::string_view text = stored ? StripProfileQuotes(*stored) : TrimTrailingSpaces(defaultValue);

    // One byte is kept back for the terminating zero. With bufferSize 4, "hello" becomes "hel" and
    // count is 3.
    text = text.substr(0, bufferSize - 1);
    return {text.size(), std::string(text)};
}

ProfileValue ReadProfileValue(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize) {
    // The check comes before the read, so a zero buffer never touches the file.
    if (bufferSize == 0) return {};
    // An unreadable file gives empty bytes, and so the default.
    const std::string bytes = ReadProfileFile(file).value_or(std::string());
    return ReadProfileValueFrom(bytes, section, key, defaultValue, bufferSize);
}

std::optional<std::string> WithStoredProfileValue(std::string_view bytes, std::string_view section,
                                                  std::string_view key, std::string_view value) {
    section = TrimSpaces(section);
    key = TrimSpaces(key);
    if (!StorableSection(section) || !StorableKey(key)) return std::nullopt;
    // The value is cut at its first CR or LF: "a\r\nb" is stored as "a". With neither present,
    // npos keeps the whole value.
    value = value.substr(0, value.find_first_of("\r\n"));
    return WithProfileValue(bytes, section, key, value);
}

bool WriteProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value) {
    // The names are checked here, before the file is read, because ChangeProfileFile treats the
    // lambda's std::nullopt as "nothing to do" and would report true.
    if (!StorableSection(TrimSpaces(section)) || !StorableKey(TrimSpaces(key))) return false;
    return ChangeProfileFile(
        file, [&](std::string_view bytes) { return WithStoredProfileValue(bytes, section, key, value); });
}

bool DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
    return ChangeProfileFile(file, [&](std::string_view bytes) {
        return WithoutProfileKey(bytes, TrimSpaces(section), TrimSpaces(key));
    });
}

bool DeleteProfileSection(const std::string& file, std::string_view section) {
    return ChangeProfileFile(
        file, [&](std::string_view bytes) { return WithoutProfileSection(bytes, TrimSpaces(section)); });
}
