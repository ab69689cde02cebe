// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/http_protocol.h"

#include "core/plan/number_text.h"
#include "core/text/blanks.h"

#include <algorithm>

namespace {
// One to five digits only, so "0", "65536", "+80" and "" are all refused.
std::optional<std::uint16_t> ParsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::optional<HostPort> WithPort(std::string_view name, std::string_view portText) {
    std::optional<std::uint16_t> port = ParsePort(portText);
    if (!port) return std::nullopt;
    return HostPort{std::string(name), *port};
}
} // namespace

std::optional<HostPort> SplitHostPort(std::string_view host) {
    if (host.starts_with('[')) {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view name = host.substr(1, close - 1);
        std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return HostPort{std::string(name), kDefaultHttpPort};
        if (!rest.starts_with(':')) return std::nullopt;
        return WithPort(name, rest.substr(1));
    }
    std::size_t colon = host.find(':');
    // More than one colon without brackets is a bare IPv6 address.
    if (colon == std::string_view::npos || host.find(':', colon + 1) != std::string_view::npos)
        return HostPort{std::string(host), kDefaultHttpPort};
    return WithPort(host.substr(0, colon), host.substr(colon + 1));
}

namespace {
// Each six-bit value from 0 to 63 is the index of its character here.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Every three input bytes become a 24-bit group and four characters, and a short last group is
// filled with zero bits. "Ma" has count 2 and group 0x4D6100, which gives "TWE" and then one "=".
std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::size_t count = bytes.size() - at < 3 ? bytes.size() - at : 3;
        unsigned group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        // count bytes fill count + 1 characters of the four; the rest is padding.
        for (std::size_t i = 0; i < 4; ++i)
            out += i <= count ? kAlphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return out;
}

namespace {} // namespace

// The path is trimmed of spaces at both ends. The Host and Referer lines carry request.host as
// given, with any port.
std::vector<std::string> RequestLines(const DownloadRequest& request, std::string_view rememberedConnection) {
    std::vector<std::string> lines = {
        "GET " + std::string(TrimEnds(request.path, " ")) + " HTTP/1.0",
        "Host: " + request.host,
        "Referer: http://" + request.host,
        "User-Agent: " + std::string(kDownloadUserAgent),
        "Accept: */*",
        "Accept-Language: de-de,de;q=0.8,en-us;q=0.5,en;q=0.3",
    };
    // A keep-alive request asks the server to hold the connection. Otherwise, if an earlier
    // response said keep-alive, this request asks the server to close it.
    if (request.keepAlive) {
        lines.emplace_back("Keep-Alive: 300");
        lines.emplace_back("Connection: keep-alive");
    } else if (rememberedConnection == "keep-alive") {
        lines.emplace_back("Connection: close");
    }
    // Basic authorization is sent only when both the user and the password are non-empty.
    if (!request.user.empty() && !request.password.empty())
        lines.push_back("Authorization: Basic " + EncodeBase64(request.user + ":" + request.password));
    // This empty line becomes the blank line that ends the request once RequestText adds CRLF.
    lines.emplace_back();
    return lines;
}

// Every line ends in CRLF, including the last empty one.
std::string RequestText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

namespace {
// Lowers ASCII letters only, whatever the locale, and leaves every other byte unchanged.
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
    // The line's own name is lowered before the comparison, so nameWithColon must be lower-case.
    // "Content-Length: 42" then matches "content-length:" and gives "42".
    if (line.size() < nameWithColon.size() ||
        LowerCase(line.substr(0, nameWithColon.size())) != nameWithColon)
        return std::nullopt;
    return TrimEnds(line.substr(nameWithColon.size()), " \t"); // the field value's spaces and tabs
}

// Returns the text between the first and second space: "HTTP/1.1 404 Not Found" gives "404". A
// line with no space gives an empty field, and so does a double space after the version.
std::string SecondField(std::string_view line) {
    std::size_t start = line.find(' ');
    if (start == std::string_view::npos) return {};
    ++start;
    std::size_t end = line.find(' ', start);
    return std::string(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}
} // namespace

// An empty line, or one holding a single space, ends the header.
bool IsHeaderEnd(std::string_view line) {
    return line.empty() || line == " ";
}

// Any line starting with "HTTP" sets the status, wherever it comes in the header. A repeated field
// overwrites the earlier value, and fields not named here are ignored.
void ReadHeaderLine(std::string_view line, ResponseHeader& header) {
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

// One LF is removed, then one CR, so "x\r\n", "x\n" and "x\r" all give "x".
std::string_view WithoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// The line must still end in LF. Extensions after ";" and trailing blanks are dropped, but leading
// blanks are not, so they fail as digits. Eight hex digits fill a uint32 exactly, so "ffffffff" is
// the largest size and a ninth digit gives nullopt. "1A;x\r\n" gives 26, and an empty size gives
// nullopt, so the last chunk must be "0".
std::optional<std::uint32_t> ChunkSize(std::string_view line) {
    if (!line.ends_with('\n')) return std::nullopt;
    line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = line.substr(0, line.find(';'));
    while (line.ends_with(' ') || line.ends_with('\t'))
        line.remove_suffix(1);
    if (line.empty() || line.size() > 8) return std::nullopt;
    std::uint32_t size = 0;
    for (char c : line) {
        int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        size = size << 4 | static_cast<std::uint32_t>(digit);
    }
    return size;
}
