// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of HTTP/1.0 that the installer download speaks: the host and port of the version
// file's host field, the request with its Basic authorization, the response header read line by
// line, and the size lines of a chunked body.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A web host as the version file gives it: a name or address, optionally followed by ":port".
// An IPv6 address with a port is written in brackets ("[::1]:8080").
inline constexpr std::uint16_t kDefaultHttpPort = 80;

struct HostPort {
    std::string name;
    std::uint16_t port = kDefaultHttpPort;
};

// nullopt when a port is given but is not a number from 1 to 65535.
std::optional<HostPort> SplitHostPort(std::string_view host);

// Base64 with the standard alphabet, "=" padding to a multiple of four characters and no line breaks;
// used for the Basic authorization of downloads.
std::string EncodeBase64(std::string_view bytes);

// The HTTP/1.0 request of a download.
inline constexpr std::string_view kDownloadUserAgent = "QuillmarkUpdate/1.0 (Quillmark installer download)";

struct DownloadRequest {
    std::string host; // web host, possibly with ":port"; sent as given in "Host:" and "Referer:"
    std::string path;
    bool keepAlive = true;
    std::string user; // Basic authorization is sent only when user and password are both given
    std::string password;
    std::string localPath; // where the file is stored, code page 1252
    std::string sha256;    // the digest the file must have (lower-case hex); empty: not checked
};

// The request's lines in sending order, without line ends; the last one is the empty line.
// `rememberedConnection` is the last "connection:" value received (see KeptConnection).
std::vector<std::string> RequestLines(const DownloadRequest& request, std::string_view rememberedConnection);

// The lines each ended by carriage return and line feed.
std::string RequestText(const std::vector<std::string>& lines);

// Reading the header of a download's response, one line at a time.
struct ResponseHeader {
    std::string status;                    // second field of the status line, as text ("200")
    std::string transferCoding;            // lower-cased, e.g. "chunked"
    std::int64_t contentLength = 0;        // 0 when not given
    std::optional<std::string> connection; // lower-cased value of a "connection:" line
};

// An empty line, or a line of one blank, ends the header. `line` comes without its line end.
bool IsHeaderEnd(std::string_view line);

// Takes what the header needs from one line; other lines are ignored. Field names are compared
// without regard to case; the status line must start with "HTTP".
void ReadHeaderLine(std::string_view line, ResponseHeader& header);

// Strips a trailing line feed and the carriage return before it.
std::string_view WithoutLineEnd(std::string_view line);

// The size line in front of each chunk of a chunked body.

// The chunk size of a line such as "8000\r\n" (hexadecimal, up to 8 digits; an extension after ";"
// is ignored). nullopt when the line is malformed: no line feed, no digits, a character that is not
// a hexadecimal digit, or more than 8 digits.
std::optional<std::uint32_t> ChunkSize(std::string_view line);
