// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/http_response_header.h"

#include "core/plan/number_text.h"
#include "core/text/blanks.h"

#include <algorithm>

namespace {
// Only ASCII A to Z change; every other byte, including those above 0x7F, passes through
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
    return lowered;
}

// The trimmed value of a "name:" line, or nullopt when the line is another field.
std::optional<std::string_view> FieldValue(std::string_view line, std::string_view nameWithColon) {
    // The expected name must already be lower-case and include its colon, because only the line's
    // side is lowered. "Content-Length:  42" matches "content-length:" and yields "42". A line
    // shorter than the name never matches.
    if (line.size() < nameWithColon.size() ||
        LowerCase(line.substr(0, nameWithColon.size())) != nameWithColon)
        return std::nullopt;
    return TrimEnds(line.substr(nameWithColon.size()), " \t"); // the field value's spaces and tabs
}

// Returns the text between the first and the second blank: "HTTP/1.0 200 OK" gives "200". With no
// blank the result is empty; with only one blank it is the rest of the line.
std::string SecondField(std::string_view line) {
    std::size_t start = line.find(' ');
    if (start == std::string_view::npos) return {};
    ++start;
    std::size_t end = line.find(' ', start);
    return std::string(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}
} // namespace

bool IsHeaderEnd(std::string_view line) {
    return line.empty() || line == " ";
}

void ReadHeaderLine(std::string_view line, ResponseHeader& header) {
    // The status prefix is compared with case; the fields follow in a fixed order, each line sets
    // at most one member, and a repeated field overwrites the earlier value.
    if (line.starts_with("HTTP")) {
        header.status = SecondField(line);
    } else if (auto coding = FieldValue(line, "transfer-encoding:")) {
        header.transferCoding = LowerCase(*coding);
    } else if (auto length = FieldValue(line, "content-length:")) {
        header.contentLength = LeadingWholeNumber(*length);
    } else if (auto connection = FieldValue(line, "connection:")) {
        header.connection = LowerCase(*connection);
    }
}

std::string_view WithoutLineEnd(std::string_view line) {
    // The line feed goes first, so "x\r\n" gives "x"; a lone trailing "\r" is dropped too.
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}
