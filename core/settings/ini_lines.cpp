// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/ini_lines.h"

#include "core/text/blanks.h"

#include <algorithm>

namespace {

// A line's name and value lose spaces, tabs and vertical tabs at their ends.
std::string_view TrimBlanks(std::string_view text) {
    // Vertical tab counts here, unlike TrimSpaces, which strips spaces only.
    return TrimEnds(text, " \t\v");
}

// The lower-case partner of a code page 1252 letter; other bytes stay as they are.
unsigned char LowerCp1252(unsigned char c) {
    // Only the lower-case partner is ever compared, so a byte already lower-case maps to itself;
    // 0xDF lies outside the range and stays.
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20); // À..Þ, not ×
    switch (c) {
    case 0x8A:
        return 0x9A; // Š š
    case 0x8C:
        return 0x9C; // Œ œ
    case 0x8E:
        return 0x9E; // Ž ž
    case 0x9F:
        return 0xFF; // Ÿ ÿ
    default:
        return c;
    }
}

void Classify(std::string_view bytes, ProfileLine& line) {
    // Kinds are judged on the trimmed text, so "  ;x" is a comment. The tests run in order: ";a=b"
    // is a comment and "[a=b" a section, never a key.
    const std::string_view text = TrimBlanks(bytes.substr(line.begin, line.length));
    if (text.empty()) {
        line.kind = ProfileLineKind::Blank;
    } else if (text.front() == ';') {
        line.kind = ProfileLineKind::Comment;
    } else if (text.front() == '[') {
        // The name ends at the first ']' or, without one, at the end of the line; the rest is ignored.
        const std::string_view inside = text.substr(1);
        line.kind = ProfileLineKind::Section;
        // "[ Main ] x" gives "Main"; "[Main" also gives "Main".
        line.name = TrimBlanks(inside.substr(0, inside.find(']')));
    } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
        line.kind = ProfileLineKind::Key;
        // The split is at the first '=', so the value may hold more: "a = b=c" gives name "a",
        // value "b=c".
        line.name = TrimBlanks(text.substr(0, equals));
        line.value = TrimBlanks(text.substr(equals + 1));
    } else {
        line.kind = ProfileLineKind::Other;
    }
}

} // namespace

ProfileLine ProfileLineAt(std::string_view bytes, std::size_t begin) {
    ProfileLine line;
    line.begin = begin;
    // The line ends at its first CR or LF.
    const std::size_t stop = bytes.find_first_of("\r\n", begin);
    if (stop == std::string_view::npos) {
        line.length = bytes.size() - begin;
    } else {
        line.length = stop - begin;
        // A CR counts as CR LF only when an LF follows at once: "a\r\r\nb" gives "a" with a 1-byte
        // end, then an empty line with a 2-byte end, then "b" without one.
        const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
        line.endLength = crlf ? 2 : 1;
    }
    Classify(bytes, line);
    return line;
}

std::vector<ProfileLine> SplitProfileLines(std::string_view bytes) {
    std::vector<ProfileLine> lines;
    // Each line covers at least one byte, so the loop always moves on; empty bytes give no lines.
    for (std::size_t begin = 0; begin < bytes.size(); begin = lines.back().next())
        lines.push_back(ProfileLineAt(bytes, begin));
    return lines;
}

std::optional<std::string_view> FindProfileValue(std::string_view bytes, std::string_view section,
                                                 std::string_view key) {
    bool inSection = false;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const ProfileLine line = ProfileLineAt(bytes, begin);
        begin = line.next();
        if (line.kind == ProfileLineKind::Section) {
            // Key lines before any header are never matched, and the next header after the
            // matching section ends the search, even if it repeats the name.
            if (inSection) return std::nullopt; // only the first section of the name counts
            inSection = SameProfileName(line.name, section);
        } else if (inSection && line.kind == ProfileLineKind::Key && SameProfileName(line.name, key)) {
            // The value is returned raw: any quotes around it are still there.
            return line.value;
        }
    }
    return std::nullopt;
}

std::optional<ProfileSection> FindProfileSection(const std::vector<ProfileLine>& lines,
                                                 std::string_view name) {
    const auto isHeader = [](const ProfileLine& line) { return line.kind == ProfileLineKind::Section; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isHeader(lines[i]) || !SameProfileName(lines[i].name, name)) continue;
        // The section ends at the next header, or at lines.size(): headers at 0 and 4 give {0, 4}.
        const auto after =
            std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end(), isHeader);
        return ProfileSection{i, static_cast<std::size_t>(after - lines.begin())};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindProfileKey(const std::vector<ProfileLine>& lines, ProfileSection section,
                                          std::string_view key) {
    // Only lines strictly between the header and the section's end are searched.
    for (std::size_t i = section.header + 1; i < section.end; ++i)
        if (lines[i].kind == ProfileLineKind::Key && SameProfileName(lines[i].name, key)) return i;
    return std::nullopt;
}

bool SameProfileName(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal gives false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return LowerCp1252(static_cast<unsigned char>(x)) == LowerCp1252(static_cast<unsigned char>(y));
    });
}

std::string_view StripProfileQuotes(std::string_view value) {
    // Both ends must hold the same quote: "\"a'" stays as it is, a lone "\"" stays, and "\"\""
    // becomes empty.
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        return value.substr(1, value.size() - 2);
    return value;
}

std::string_view TrimSpaces(std::string_view text) {
    // Spaces go from both ends.
    return TrimEnds(text, " ");
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    // Only the end is trimmed; leading spaces stay.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}
