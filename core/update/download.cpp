// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/download.h"

#include "core/plan/number_text.h"
#include "core/update/blocking_connection.h"
#include "core/update/http_protocol.h"
#include "core/update/installer_file.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::string_view kEllipsis = "...";

// Maps the dialog's markup characters to ones it does not read: braces to parentheses, the bar to
// a slash; any other character passes unchanged.
char LookAlike(char c) {
    switch (c) {
    case '{':
        return '(';
    case '}':
        return ')';
    case '|':
        return '/';
    default:
        return c;
    }
}
} // namespace

// Control characters and DEL are dropped before counting, so they never use up the limit. Only
// when one more shown character follows a full text is it cut: limit 5 and "abcdefg" give "ab...",
// while "abcde" stays whole.
DialogText AsPlainDialogText(std::string_view text, std::size_t limit) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        if (shown.size() == limit) {
            // With a limit of 3 or less the kept text is emptied and the ellipsis itself is cut to
            // the limit, so a limit of 2 gives "..".
            shown.resize(limit > kEllipsis.size() ? limit - kEllipsis.size() : 0);
            shown += kEllipsis.substr(0, limit);
            return Literal(shown);
        }
        shown += LookAlike(c);
    }
    return Literal(shown);
}

namespace {
// One entry for each DownloadErrorNumber, searched in order by DownloadErrorText.
constexpr std::array<std::pair<int, std::string_view>, 11> kCatalogue = {{
    {kDownloadErrorRefused, "The web host refused the connection"},
    {kDownloadErrorConnect, "The connection to the web host could not be made"},
    {kDownloadErrorTimedOut, "The web host did not answer in time"},
    {kDownloadErrorEndedEarly, "The connection closed before the file was complete"},
    {kDownloadErrorMalformed, "The web host sent a reply that cannot be read"},
    {kDownloadErrorWrite, "The downloaded file could not be written"},
    {kDownloadErrorFileName, "The update names a file that is not an installer of this program"},
    {kDownloadErrorAddress, "The address of the update file is not valid"},
    {kDownloadErrorTooLong, "The download took longer than an update may take"},
    {kDownloadErrorTooLarge, "The file is larger than an update may be"},
    {kDownloadErrorDigest, "The downloaded file is not the update that was published"},
}};
} // namespace

std::string DownloadErrorText(int errorNumber) {
    for (const auto& [number, text] : kCatalogue)
        if (number == errorNumber) return std::string(text);
    return "Unknown error";
}

DownloadNotice DownloadErrorNotice(int errorNumber) {
    // The second text reads, for example, "The web host did not answer in time (Error 3)" with its
    // markup after it; the buttons are empty, so this is a plain notice with one OK button.
    return {"Download Error", "The file request has generated an error:{f6}",
            Literal(DownloadErrorText(errorNumber) + " (Error " + std::to_string(errorNumber) + ")") +
                "{f10}",
            "", ""};
}

void ReportDownloadError(const DownloadCallbacks& callbacks, int errorNumber) {
    ShowNotice(callbacks, DownloadErrorNotice(errorNumber));
}

DownloadNotice UnreachableHostNotice(std::string_view host) {
    // The buttons and the "ZD" parent form make this a dialog over that form rather than a plain
    // notice.
    return {"Download Error",
            "Unable to find web host \"" + AsPlainDialogText(host, kShownHostLimit) + "\".{f10,t4}",
            "The update is unable to continue.{f7}", "&OK{G,f7}", "ZD"};
}

DownloadNotice ErrorStatusNotice(std::string_view status) {
    return {"Download Error",
            "Unable to access update file, response = " + AsPlainDialogText(status, kShownStatusLimit) +
                ".{f10}",
            "", "", ""};
}

// A function-local static, made on the first call and kept for the whole run, so the flags and the
// kept connection last from one update check to the next.
UpdateSession& TheUpdateSession() {
    static UpdateSession session;
    return session;
}

namespace {
// A chunk-size line longer than this is not a chunk-size line.
constexpr std::int64_t kChunkLineLimit = 1024;

// Shared by the three body forms. `written` counts every byte given to write across all chunks, so
// maxBytes bounds the whole body, not each chunk.
struct BodyReader {
    BlockingConnection& connection;
    InstallerFile& file;
    QCryptographicHash& digest;
    const DownloadCallbacks& callbacks;
    std::int64_t total;    // the progress bar's range: the content length, 0 when unknown
    std::int64_t maxBytes; // the most a body may hold
    std::int64_t written = 0;

    // `aborted` is set exactly when the error number is 0, which ErrorNumberOf gives for Stopped,
    // so a cancel inside the connection shows no notice.
    static BodyResult Failure(int errorNumber) { return {false, errorNumber == 0, errorNumber}; }
    static BodyResult Failure(ReceiveOutcome outcome) { return Failure(ErrorNumberOf(outcome)); }

    // 0 when the bytes are in the file; otherwise the error number.
    int write(const std::string& bytes) {
        // The count is raised before the check, so the block that crosses maxBytes is neither
        // hashed nor written: with maxBytes 100 and 90 written, a 20-byte block makes 110 and
        // fails.
        written += static_cast<std::int64_t>(bytes.size());
        if (written > maxBytes) return kDownloadErrorTooLarge;
        digest.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return file.Write(bytes) ? 0 : kDownloadErrorWrite;
    }

    void showProgress(std::int64_t remaining) {
        // The clamp keeps the position within 0..total; with total 0 (unknown length) it stays 0.
        SetProgress(callbacks, total, std::clamp<std::int64_t>(total - remaining, 0, total));
    }

    // Receives `remaining` bytes into the file: full blocks with progress and the event pump, then the
    // rest. nullopt when they all arrived; otherwise why not.
    std::optional<BodyResult> copy(std::int64_t remaining, bool pumpDuringRest) {
        while (remaining > 0) {
            // Exactly one block left counts as the rest, so remaining 32768 asks for 32768 bytes
            // but shows no progress.
            bool fullBlock = remaining > kDownloadBlockSize;
            Received part = connection.receive(fullBlock ? kDownloadBlockSize : remaining);
            if (part.outcome != ReceiveOutcome::Data) return Failure(part.outcome);
            if (int error = write(part.bytes)) return Failure(error);
            // receive may give fewer bytes than asked, so remaining drops by what arrived and the
            // loop asks again.
            remaining -= static_cast<std::int64_t>(part.bytes.size());
            if (fullBlock) showProgress(remaining);
            if (fullBlock || pumpDuringRest) PumpEvents(callbacks, 25);
            // Besides the connection's own checks while it waits, a cancel is tested after every
            // read.
            if (AbortRequested(callbacks)) return BodyResult{false, true, 0};
        }
        return std::nullopt;
    }

    BodyResult chunked() {
        // Each pass consumes a chunk-size line and adds the chunk to a body whose size is bounded;
        // a closed, silent or stopped connection and the deadline end the loop too.
        while (true) {
            // Each chunk is a size line, that many bytes, then CRLF. A size line with no line feed
            // within kChunkLineLimit bytes is malformed.
            Received line = connection.receiveLine(kChunkLineLimit);
            if (line.outcome == ReceiveOutcome::TooLong) return Failure(kDownloadErrorMalformed);
            if (line.outcome != ReceiveOutcome::Data) return Failure(line.outcome);
            std::optional<std::uint32_t> size = ChunkSize(line.bytes);
            if (!size) return Failure(kDownloadErrorMalformed);
            // The zero-size chunk ends the body; nothing after its size line is read.
            if (*size == 0) return {true, false, 0};
            // The size alone can refuse a chunk before any of its bytes are read. The unsigned
            // size is added to a 64-bit count, so the sum cannot overflow: "40000000" after 1 byte
            // gives 1073741825, above the default 1 GiB.
            if (written + *size > maxBytes) return Failure(kDownloadErrorTooLarge);
            if (auto stopped = copy(*size, false)) return *stopped;
            Received end = connection.receiveExactly(2);
            if (end.outcome != ReceiveOutcome::Data) return Failure(end.outcome);
            // Only the two bytes "\r\n" may end a chunk; a bare line feed is malformed.
            if (end.bytes != "\r\n") return Failure(kDownloadErrorMalformed);
            if (AbortRequested(callbacks)) return {false, true, 0};
        }
    }

    // ReadBody calls this only with a positive length, and the whole length is checked before any
    // byte is read. Events are pumped even for a body smaller than one block.
    BodyResult knownLength(std::int64_t length) {
        if (length > maxBytes) return Failure(kDownloadErrorTooLarge);
        if (auto stopped = copy(length, true)) return *stopped;
        return {true, false, 0};
    }

    // Only an orderly close ends such a body; a reset connection leaves it incomplete.
    BodyResult untilClosed() {
        while (true) {
            Received part = connection.receive(kDownloadBlockSize);
            // Closed is tested before everything else because here it means success, while
            // ErrorNumberOf would count it as ended early.
            if (part.outcome == ReceiveOutcome::Closed) return {true, false, 0};
            if (part.outcome != ReceiveOutcome::Data) return Failure(part.outcome);
            if (int error = write(part.bytes)) return Failure(error);
            PumpEvents(callbacks, 25);
            if (AbortRequested(callbacks)) return {false, true, 0};
        }
    }
};
} // namespace

// Data, Closed and Broken all fall to the default, ended early.
int ErrorNumberOf(ReceiveOutcome outcome) {
    switch (outcome) {
    case ReceiveOutcome::TimedOut:
        return kDownloadErrorTimedOut;
    case ReceiveOutcome::Expired:
        return kDownloadErrorTooLong;
    case ReceiveOutcome::TooLong:
        return kDownloadErrorMalformed;
    case ReceiveOutcome::Stopped:
        return 0;
    default:
        return kDownloadErrorEndedEarly;
    }
}

BodyResult ReadBody(BlockingConnection& connection, InstallerFile& file, QCryptographicHash& digest,
                    const ResponseHeader& header, std::int64_t maxBytes, const DownloadCallbacks& callbacks) {
    // A content length of 0 or less gives total 0, the unknown-length range.
    BodyReader reader{connection, file, digest, callbacks, std::max<std::int64_t>(header.contentLength, 0),
                      maxBytes};
    // Chunked coding wins over any content length; a length of 0 or less falls through to reading
    // until the server closes.
    if (header.transferCoding == "chunked") return reader.chunked();
    if (header.contentLength > 0) return reader.knownLength(header.contentLength);
    return reader.untilClosed();
}

namespace {
// A response header larger than this is not an HTTP header.
constexpr std::int64_t kHeaderLimit = 65536;
// No single header line is longer than this.
constexpr std::int64_t kHeaderLineLimit = 8192;

bool HasControlCharacter(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Reads the header lines up to the empty line. 0 when complete; -1 when stopped by the user;
// otherwise the error number.
int ReadResponseHeader(BlockingConnection& connection, const std::string& host, ResponseHeader& header,
                       KeptConnection& kept) {
    // The budget bounds the whole header. Each line may be at most the smaller of what is left and
    // kHeaderLineLimit: with 3000 bytes left a line may hold 3000. A budget used up before the
    // empty line is malformed.
    std::int64_t budget = kHeaderLimit;
    while (budget > 0) {
        Received line = connection.receiveLine(std::min(budget, kHeaderLineLimit));
        // -1 and not ErrorNumberOf's 0, because 0 here means a complete header.
        if (line.outcome == ReceiveOutcome::Stopped) return -1;
        if (line.outcome == ReceiveOutcome::TooLong) return kDownloadErrorMalformed;
        if (line.outcome != ReceiveOutcome::Data) return ErrorNumberOf(line.outcome);
        budget -= static_cast<std::int64_t>(line.bytes.size());
        std::string_view text = WithoutLineEnd(line.bytes);
        if (IsHeaderEnd(text)) return 0;
        ReadHeaderLine(text, header);
        // A "connection:" value is remembered with its host as soon as it is read.
        if (header.connection) {
            kept.connectionValue = *header.connection;
            kept.host = host;
            // Clearing the field means each value is copied once; with several such lines the last
            // one read is kept.
            header.connection.reset();
        }
    }
    return kDownloadErrorMalformed;
}

// The status as the result of the download; a status that is not a three-digit code must not read
// as success.
int StatusResult(const std::string& status) {
    std::int64_t code = LeadingWholeNumber(status);
    // A leading number outside 100..999, such as 42 or 0, gives kDownloadAbandoned, so the caller
    // can never mistake it for success (0).
    return code >= 100 && code <= 999 ? static_cast<int>(code) : kDownloadAbandoned;
}

int Fail(const DownloadCallbacks& callbacks, int errorNumber) {
    // 0 and -1 both stand for a cancel and show nothing; every call returns kDownloadAbandoned.
    if (errorNumber > 0) ReportDownloadError(callbacks, errorNumber);
    return kDownloadAbandoned;
}

ConnectionLimits LimitsFor(const DownloadLimits& limits, const DownloadCallbacks& callbacks) {
    ConnectionLimits connection;
    connection.idleLimitMs = limits.idleLimitMs;
    // The deadline is fixed here, before the host lookup, so totalLimitMs covers connecting, the
    // header and the body.
    connection.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.totalLimitMs);
    // The lambda holds callbacks by reference; the connection built from these limits is local to
    // HttpDownload, so it never outlives them.
    connection.keepGoing = [&callbacks] {
        PumpEvents(callbacks, 25);
        return !AbortRequested(callbacks);
    };
    return connection;
}
} // namespace

int HttpDownload(const DownloadRequest& request, KeptConnection& kept, const DownloadCallbacks& callbacks,
                 const DownloadLimits& limits) {
    // A connection left open by an earlier download is never reused.
    kept.socket.reset();
    // The remembered value belongs to the host that sent it: when keep-alive is asked of another
    // host, host and value are forgotten so they do not shape this request. Without keepAlive both
    // stay as they are.
    if (request.keepAlive && !kept.host.empty() && kept.host != request.host) {
        kept.host.clear();
        kept.connectionValue.clear();
    }
    if (HasControlCharacter(request.host) || HasControlCharacter(request.path))
        return Fail(callbacks, kDownloadErrorAddress);
    // The file must be writable before anything is asked of the server: a name too long for the
    // file system, a link or folder in its place, or a folder that cannot be written is told now.
    InstallerFile file(request.localPath);
    // Open gives 0 when the file can be written, otherwise the error number that Fail reports.
    if (const int unwritable = file.Open(); unwritable != 0) return Fail(callbacks, unwritable);

    BlockingConnection connection(LimitsFor(limits, callbacks));
    std::optional<HostPort> hostPort = SplitHostPort(request.host);
    // An address that SplitHostPort cannot split is told like an unknown host.
    OpenOutcome opened =
        hostPort ? connection.open(hostPort->name, hostPort->port) : OpenOutcome::HostNotFound;
    if (opened == OpenOutcome::Stopped) return kDownloadAbandoned;
    if (opened == OpenOutcome::Failed) return Fail(callbacks, connection.errorNumber());
    if (opened == OpenOutcome::HostNotFound) {
        ShowNotice(callbacks, UnreachableHostNotice(request.host));
        return kDownloadAbandoned;
    }

    ResponseHeader header;
    // The request lines take the connection value remembered from the last answer that sent one.
    const ReceiveOutcome sent = connection.send(RequestText(RequestLines(request, kept.connectionValue)));
    // Stopped becomes -1, like ReadResponseHeader's cancel, so Fail shows no notice; any other
    // failed send maps through ErrorNumberOf.
    int headerError = sent == ReceiveOutcome::Data
                          ? ReadResponseHeader(connection, request.host, header, kept)
                      : sent == ReceiveOutcome::Stopped ? -1
                                                        : ErrorNumberOf(sent);
    if (headerError != 0) return Fail(callbacks, headerError);
    PumpEvents(callbacks, 25);
    if (AbortRequested(callbacks)) return kDownloadAbandoned;
    // Any status other than the exact "200" is shown to the user and returned through
    // StatusResult; no body is read.
    if (header.status != "200") {
        ShowNotice(callbacks, ErrorStatusNotice(header.status));
        connection.close();
        return StatusResult(header.status);
    }

    // The digest takes every byte as it is written, so the check below covers exactly what would
    // be committed.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    BodyResult body = ReadBody(connection, file, digest, header, limits.maxBytes, callbacks);
    if (!body.complete) return Fail(callbacks, body.aborted ? 0 : body.errorNumber);
    // toHex gives lower-case hexadecimal, so request.sha256 must be lower case to match; an empty
    // one skips the check.
    if (!request.sha256.empty() && digest.result().toHex().toStdString() != request.sha256)
        return Fail(callbacks, kDownloadErrorDigest);
    // 100 of 100 fills the bar whatever range was used while reading.
    SetProgress(callbacks, 100, 100);
    PumpEvents(callbacks, 25);
    if (AbortRequested(callbacks)) return kDownloadAbandoned;
    // Commit comes after the digest and the last cancel check, so neither a wrong file nor a
    // cancel leads to a commit.
    if (!file.Commit()) return Fail(callbacks, kDownloadErrorWrite);
    // Only a "keep-alive" answer hands the socket to `kept`, where it stays open after
    // `connection` is gone until the next call resets it.
    if (kept.connectionValue == "keep-alive")
        kept.socket = connection.release();
    else
        connection.close();
    return 0;
}
