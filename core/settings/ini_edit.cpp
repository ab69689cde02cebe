// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/ini_edit.h"

#include "core/settings/ini_lines.h"

#include <vector>

namespace {

// Lines this file writes end in CR LF, whatever the file's other lines use.
constexpr std::string_view kLineEnd = "\r\n";

// Key "Width" and value "640" give "Width=640\r\n"; the reserve counts the '=' and the two end
// bytes.
std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key).append("=").append(value).append(kLineEnd);
    return line;
}

// Inserts `text` after the line: a last line without an end gets one first, so that the text starts
// a line of its own.
std::string InsertAfter(std::string_view bytes, const ProfileLine& line, std::string_view text) {
    // next() is just past the line's end; for a last line without one, that is the end of the
    // bytes, so CR LF goes in first or the text would join that line.
    std::string out(bytes.substr(0, line.next()));
    if (line.endLength == 0) out.append(kLineEnd);
    out.append(text);
    out.append(bytes.substr(line.next()));
    return out;
}

std::string ReplaceKeyLine(std::string_view bytes, const ProfileLine& line, std::string_view value) {
    // The file's spelling of the key stays; so does the line's own end, when it has one.
    std::string out(bytes.substr(0, line.begin));
    // The line is rebuilt from name and value, so blanks that stood around '=' or the value are
    // not kept.
    out.append(line.name).append("=").append(value);
    // The line's own end bytes are copied, so a lone LF stays a lone LF.
    out.append(line.endLength == 0 ? kLineEnd : bytes.substr(line.begin + line.length, line.endLength));
    out.append(bytes.substr(line.next()));
    return out;
}

std::string AppendSection(std::string_view bytes, const std::vector<ProfileLine>& lines,
                          std::string_view section, std::string_view key, std::string_view value) {
    std::string out(bytes);
    // With no lines (empty input) nothing is added first; a last line without an end gets CR LF so
    // the header starts its own line.
    if (!lines.empty() && lines.back().endLength == 0) out.append(kLineEnd);
    out.append("[").append(section).append("]").append(kLineEnd);
    out.append(KeyLine(key, value));
    return out;
}

} // namespace

std::string WithProfileValue(std::string_view bytes, std::string_view section, std::string_view key,
                             std::string_view value) {
    const std::vector<ProfileLine> lines = SplitProfileLines(bytes);
    const std::optional<ProfileSection> found = FindProfileSection(lines, section);
    // No section: a new one goes at the end. Key present: its line is rewritten in place.
    if (!found) return AppendSection(bytes, lines, section, key, value);
    if (const auto keyLine = FindProfileKey(lines, *found, key))
        return ReplaceKeyLine(bytes, lines[*keyLine], value);

    // A new key follows the section's last key line, ahead of any comments or blank lines after it.
    std::size_t after = found->header;
    for (std::size_t i = found->header + 1; i < found->end; ++i)
        if (lines[i].kind == ProfileLineKind::Key) after = i;
    return InsertAfter(bytes, lines[after], KeyLine(key, value));
}

std::optional<std::string> WithoutProfileKey(std::string_view bytes, std::string_view section,
                                             std::string_view key) {
    const std::vector<ProfileLine> lines = SplitProfileLines(bytes);
    const std::optional<ProfileSection> found = FindProfileSection(lines, section);
    // std::nullopt lets the caller tell that nothing changed and skip rewriting the file.
    if (!found) return std::nullopt;
    const std::optional<std::size_t> keyLine = FindProfileKey(lines, *found, key);
    if (!keyLine) return std::nullopt;
    const ProfileLine& line = lines[*keyLine];
    // The key line goes with its own end bytes; every other byte is kept.
    std::string out(bytes.substr(0, line.begin));
    out.append(bytes.substr(line.next()));
    return out;
}

std::optional<std::string> WithoutProfileSection(std::string_view bytes, std::string_view section) {
    const std::vector<ProfileLine> lines = SplitProfileLines(bytes);
    const std::optional<ProfileSection> found = FindProfileSection(lines, section);
    if (!found) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool inSection = i >= found->header && i < found->end;
        // Lines in the section that are not keys stay, and they now follow the previous section's
        // lines.
        const bool removed = i == found->header || (inSection && lines[i].kind == ProfileLineKind::Key);
        // Kept lines are copied with their own end bytes, so line ends of every style survive.
        if (!removed) out.append(bytes.substr(lines[i].begin, lines[i].length + lines[i].endLength));
    }
    return out;
}
