// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/http_request.h"

#include "core/text/blanks.h"
#include "core/update/base64.h"

namespace {} // namespace

// The trimmed path goes into the request line, while the host goes unchanged into both "Host:" and
// "Referer:", port included.
std::vector<std::string> RequestLines(const DownloadRequest& request, std::string_view rememberedConnection) {
    std::vector<std::string> lines = {
        "GET " + std::string(TrimEnds(request.path, " ")) + " HTTP/1.0",
        "Host: " + request.host,
        "Referer: http://" + request.host,
        "User-Agent: " + std::string(kDownloadUserAgent),
        "Accept: */*",
        "Accept-Language: de-de,de;q=0.8,en-us;q=0.5,en;q=0.3",
    };
    if (request.keepAlive) {
        lines.emplace_back("Keep-Alive: 300");
        lines.emplace_back("Connection: keep-alive");
    } else if (rememberedConnection == "keep-alive") {
        lines.emplace_back("Connection: close");
    }
    // Both parts must be non-empty; user "a" and password "b" send the Base64 of "a:b".
    if (!request.user.empty() && !request.password.empty())
        lines.push_back("Authorization: Basic " + EncodeBase64(request.user + ":" + request.password));
    lines.emplace_back();
    return lines;
}

// {"GET / HTTP/1.0", ""} becomes "GET / HTTP/1.0\r\n\r\n"; the trailing empty line supplies the
// blank line that ends the header.
std::string RequestText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
