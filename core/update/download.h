// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer download: what it needs from the windows, server text as it is shown, the error
// numbers and their notices, the state kept for the run, the body written to the file, and the
// client that runs it all.
#include "core/text/dialog_text.h"
#include "core/update/blocking_connection.h"
#include "core/update/http_protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the download needs from the windows: the progress bar of the download window, the event pump,
// the user's cancel request and the message dialog. Every member may be left empty.

// A message for the user, shown through the message dialog. Without buttons it is a plain notice
// with one OK button over the current form; otherwise a dialog with these buttons (default 1)
// over `parentForm`.
struct DownloadNotice {
    DialogText title;
    DialogText text1;
    DialogText text2;
    DialogText buttons;
    std::string parentForm;
};

struct DownloadCallbacks {
    // Range 0..maximum and position of the progress bar (maximum 0 while the length is unknown).
    std::function<void(std::int64_t maximum, std::int64_t value)> setProgress;
    // Lets the window system process pending events; the number is the pump's mode (10, 20 or 25).
    std::function<void(int mode)> pumpEvents;
    // True once the user has asked to cancel; tested after every block.
    std::function<bool()> abortRequested;
    std::function<void(const DownloadNotice&)> showNotice;
};

// Safe calls of the optional members.
inline void SetProgress(const DownloadCallbacks& c, std::int64_t maximum, std::int64_t value) {
    if (c.setProgress) c.setProgress(maximum, value);
}
inline void PumpEvents(const DownloadCallbacks& c, int mode) {
    if (c.pumpEvents) c.pumpEvents(mode);
}
inline bool AbortRequested(const DownloadCallbacks& c) {
    return c.abortRequested && c.abortRequested();
}
inline void ShowNotice(const DownloadCallbacks& c, const DownloadNotice& notice) {
    if (c.showNotice) c.showNotice(notice);
}

// Text that comes from a web server (a version, a status code, a host name) is shown in the message
// dialog, whose texts carry markup: "{...}" sets fonts and spacing and "|" starts a new line. Such
// text is shown as text: control characters go, the markup characters are replaced by look-alikes
// that mean nothing to the dialog, and it is cut to a length that fits a dialog.
inline constexpr std::size_t kShownVersionLimit = 40;
inline constexpr std::size_t kShownHostLimit = 80;
inline constexpr std::size_t kShownStatusLimit = 16;

// `limit` characters at most; a longer text ends in "..." within the limit.
DialogText AsPlainDialogText(std::string_view text, std::size_t limit);

// The error numbers of a download, their texts, and the notices that tell the user.
enum DownloadErrorNumber : int {
    kDownloadErrorRefused = 1,    // the host refused the connection
    kDownloadErrorConnect = 2,    // the connection could not be made for another reason
    kDownloadErrorTimedOut = 3,   // the host did not answer within the time limit
    kDownloadErrorEndedEarly = 4, // the connection closed before the file was complete
    kDownloadErrorMalformed = 5,  // the reply is not readable HTTP (header, chunk line)
    kDownloadErrorWrite = 6,      // the local file could not be written
    kDownloadErrorFileName = 7,   // the version file names no plain file name
    kDownloadErrorAddress = 8,    // host or path hold control characters
    kDownloadErrorTooLong = 9,    // the download did not finish within its overall time limit
    kDownloadErrorTooLarge = 10,  // the file is larger than an installer may be
    kDownloadErrorDigest = 11,    // the file differs from the digest that the version file names
};

// The text for an error number ("Unknown error" for a number not in the catalogue).
std::string DownloadErrorText(int errorNumber);

// "Download Error": "The file request has generated an error:" and the error's text and number.
DownloadNotice DownloadErrorNotice(int errorNumber);
void ReportDownloadError(const DownloadCallbacks& callbacks, int errorNumber);

// "Download Error" over the download window when the host cannot be found.
DownloadNotice UnreachableHostNotice(std::string_view host);

// "Download Error" for an answer other than 200.
DownloadNotice ErrorStatusNotice(std::string_view status);

// The update check's state for one run of the program.
struct UpdateSession {
    bool declined = false;       // the user turned down a new-version offer in this run
    bool abortRequested = false; // the user cancelled the running download
    KeptConnection kept;
};

UpdateSession& TheUpdateSession();

// Reading a response body into the local file in blocks: chunked, of a known length, or until the
// server closes the connection. The body's SHA-256 digest is taken as it arrives.
class InstallerFile;
class QCryptographicHash;

inline constexpr std::int64_t kDownloadBlockSize = 32768;

struct BodyResult {
    bool complete = false;
    bool aborted = false; // the user cancelled; no notice is due
    int errorNumber = 0;  // why the body is incomplete otherwise (DownloadErrorNumber)
};

// Error number for a receive that did not give data (0 for Stopped: a cancel is not an error).
int ErrorNumberOf(ReceiveOutcome outcome);

// `maxBytes`: a body larger than this is refused (kDownloadErrorTooLarge).
BodyResult ReadBody(BlockingConnection& connection, InstallerFile& file, QCryptographicHash& digest,
                    const ResponseHeader& header, std::int64_t maxBytes, const DownloadCallbacks& callbacks);

// Our own HTTP/1.0 client for the installer download, over a TCP connection whose every wait keeps
// the windows painted and honours a cancel (see BlockingConnection).

// Bounds the connection's opening and every wait for the next byte.
inline constexpr int kDownloadTimeLimitMs = 10000;
inline constexpr int kDownloadAbandoned = -2;

struct DownloadLimits {
    int idleLimitMs = kDownloadTimeLimitMs;
    int totalLimitMs = 20 * 60 * 1000;             // the whole download, however the server paces it
    std::int64_t maxBytes = std::int64_t{1} << 30; // the largest installer taken
};

// Fetches request.path from request.host into request.localPath. The file is written through
// InstallerFile, with no link followed: it replaces a file of that name only when it is complete and,
// when request.sha256 is given, has that digest; on every failure an existing file stays as it was.
// A local path that exists but is not a regular file (a link, a folder), a name too long for the file
// system, or a folder that cannot be written is refused before the request is sent.
// Returns 0 on success; the HTTP status code when the server answered with another status than 200
// (nothing written); kDownloadAbandoned when the download could not start, failed part-way or was
// cancelled. Every failure but a cancel is told through callbacks.showNotice.
int HttpDownload(const DownloadRequest& request, KeptConnection& kept, const DownloadCallbacks& callbacks,
                 const DownloadLimits& limits = {});
