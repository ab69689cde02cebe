// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version file: its address, its fetch, its lines (the installer, the digest, the latest
// version), and whether that version is newer than the running one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The addresses of the update check.

// The version file on the maker's web server.
inline constexpr std::string_view kBuiltInVersionFileAddress = "https://www.quillmark.example/QMKVersion.txt";
// The product page offered when a manual check cannot reach the version file.
inline constexpr std::string_view kProductPageAddress = "https://www.quillmark.example/";

// The built-in version file address, or the one in QUILLMARK_UPDATE_URL when that is set and not empty
// (tests and private mirrors).
std::string VersionFileAddress();

// Fetching the version file: one HTTP GET through Qt Network. A local event loop runs while it
// waits, so the windows keep repainting. Certificates are checked for an https address.
inline constexpr int kVersionFetchLimitMs = 5000;
// A version file is a few short lines; anything larger is not one.
inline constexpr long long kVersionFileLimit = 64 * 1024;
// Redirects followed before the fetch counts as failed.
inline constexpr int kVersionRedirectLimit = 10;
// A file of PEM certificates trusted instead of the system's, for tests with a throwaway certificate.
inline constexpr const char* kTestCaVariable = "QUILLMARK_TEST_CA_FILE";

struct VersionFetch {
    std::string text;      // the response body as received, whatever the HTTP status
    bool failed = false;   // the request could not be made or no response came (a manual check says so)
    bool timedOut = false; // no complete response within the limit: text empty, nothing is shown
    bool secure = false;   // the text came over https with the certificate checked, every redirect too
    int errorNumber = 0;   // when failed: Qt's network error number ...
    std::string errorText; // ... and its text, code page 1252
};

// Needs a QCoreApplication; without one the fetch gives an empty text and no failure. A body cut
// short (fewer bytes than announced, a broken connection) or larger than kVersionFileLimit is a
// failed fetch, never a text.
VersionFetch FetchVersionText(std::string_view address);

// The version file on the maker's web server. Lines are separated by a line feed only (a carriage
// return stays part of its line). The last line is the latest version; the first line names the
// installer: "host path filename", separated by single blanks. A line between them may name the
// installer's SHA-256 digest: "sha256 " and 64 hexadecimal digits (older readers ignore such lines).

// The text before the first line feed (the whole text when there is none).
std::string_view FirstLine(std::string_view text);

// The text after the last line feed: empty when the file ends with a line feed.
std::string_view LatestVersionLine(std::string_view text);

struct InstallerLine {
    std::string host;     // web host, possibly with ":port"
    std::string path;     // request path on that host
    std::string fileName; // name under which the installer is stored; may hold a carriage return
};

// Splits the first line at blanks; a field that is missing stays empty.
InstallerLine SplitInstallerLine(std::string_view firstLine);

inline constexpr std::size_t kSha256HexLength = 64;

// The digest named by a "sha256 <64 hex digits>" line between the first and the last line, in lower
// case; a carriage return at the line's end is allowed. nullopt when no such line is there.
std::optional<std::string> NamedSha256(std::string_view text);

// Deciding whether the published version is newer than the running one.

// A version text as a number: every "." is removed and the leading number of the rest is read
// ("3.0.0.0" gives 3000, "3.0.1.0" 3010, "3.1" 31, an empty text 0).
std::int64_t VersionNumber(std::string_view version);

// True when the latest version's number is greater than the current one's.
bool IsNewerVersion(std::string_view current, std::string_view latest);
