// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/blocking_connection.h"

#include "core/update/download.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// The handle closes its own descriptor first, then takes the other's. The other is left at -1 so
// it never closes that descriptor. A self-move does nothing.
SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Calling it again, or on a closed handle, does nothing.
void SocketHandle::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {
using Clock = std::chrono::steady_clock;

// The result is clamped to 0..kWaitSliceMs, so no single wait runs past one slice without tick
// getting a chance. A past time gives 0.
int MsUntil(Clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, kWaitSliceMs));
}

// A host name lookup that may take long runs on a thread of its own, so that the waiting side can
// keep the windows painted and give up; the thread finishes on its own and frees what it found.
struct HostLookup {
    // The mutex guards done, status and found between the lookup thread and the waiting side.
    std::mutex mutex;
    bool done = false;
    // status stays EAI_AGAIN until the lookup finishes.
    int status = EAI_AGAIN;
    addrinfo* found = nullptr;
    // Whichever side drops the last shared_ptr frees the results, so a lookup can outlive the
    // connection that gave up on it.
    ~HostLookup() {
        if (found) freeaddrinfo(found);
    }
};

// AF_UNSPEC accepts both IPv4 and IPv6 addresses.
addrinfo Hints(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    return hints;
}

std::shared_ptr<HostLookup> StartLookup(const std::string& host, const std::string& port) {
    auto lookup = std::make_shared<HostLookup>();
    // A numeric address is resolved at once on the calling thread, with no thread started.
    const addrinfo numeric = Hints(AI_NUMERICHOST | AI_NUMERICSERV);
    addrinfo* found = nullptr;
    if (!host.empty() && getaddrinfo(host.c_str(), port.c_str(), &numeric, &found) == 0) {
        lookup->done = true;
        lookup->status = 0;
        lookup->found = found;
        return lookup;
    }
    // The thread holds its own copies of host and port and a share of the lookup, and it is
    // detached.
    std::thread([lookup, host, port] {
        const addrinfo hints = Hints(AI_NUMERICSERV);
        addrinfo* result = nullptr;
        // An empty host fails with EAI_NONAME without calling getaddrinfo.
        const int status =
            host.empty() ? EAI_NONAME : getaddrinfo(host.c_str(), port.c_str(), &hints, &result);
        const std::lock_guard lock(lookup->mutex);
        lookup->status = status;
        // found is set only on success, so the destructor frees only a real result.
        lookup->found = status == 0 ? result : nullptr;
        lookup->done = true;
    }).detach();
    return lookup;
}
} // namespace

BlockingConnection::BlockingConnection(ConnectionLimits limits)
    : limits_(std::move(limits)), lastTick_(Clock::now()) {}

BlockingConnection::~BlockingConnection() {
    close();
}

// keepGoing is asked at most once per slice; in between, tick gives true. Without keepGoing it is
// always true.
bool BlockingConnection::tick() {
    const auto now = Clock::now();
    if (now - lastTick_ < std::chrono::milliseconds(kWaitSliceMs)) return true;
    lastTick_ = now;
    return !limits_.keepGoing || limits_.keepGoing();
}

ReceiveOutcome BlockingConnection::waitFor(short events) {
    // The idle limit restarts with each wait, while the deadline is fixed for the whole
    // connection.
    const auto idleEnd = Clock::now() + std::chrono::milliseconds(limits_.idleLimitMs);
    while (true) {
        pollfd watched{socket_.fd(), events, 0};
        // The wait is bounded by whichever is closer, the idle end or the deadline, and by one
        // slice.
        const int ready = ::poll(&watched, 1, std::min(MsUntil(idleEnd), MsUntil(limits_.deadline)));
        if (ready > 0) return ReceiveOutcome::Data;
        // EINTR is not an error here; it falls through to the same checks as a timed-out poll.
        if (ready < 0 && errno != EINTR) return ReceiveOutcome::Broken;
        // A stop wins over the deadline, and the deadline wins over the idle limit.
        if (!tick()) return ReceiveOutcome::Stopped;
        const auto now = Clock::now();
        if (now >= limits_.deadline) return ReceiveOutcome::Expired;
        if (now >= idleEnd) return ReceiveOutcome::TimedOut;
    }
}

OpenOutcome BlockingConnection::open(const std::string& hostName, std::uint16_t port) {
    // The lookup may take at most one idle limit, and never past the deadline.
    const auto openEnd = Clock::now() + std::chrono::milliseconds(limits_.idleLimitMs);
    const std::shared_ptr<HostLookup> lookup = StartLookup(hostName, std::to_string(port));
    // Bounded by the open's time limit; every pass sleeps a slice or ends.
    while (true) {
        {
            const std::lock_guard lock(lookup->mutex);
            if (lookup->done) break;
        }
        if (!tick()) return OpenOutcome::Stopped;
        // On a timeout the lookup thread keeps running; its shared lookup frees the result when it
        // finishes.
        if (Clock::now() >= openEnd || Clock::now() >= limits_.deadline) {
            errorNumber_ = kDownloadErrorTimedOut;
            return OpenOutcome::Failed;
        }
        // The loop checks every 5 ms rather than blocking, so tick keeps running.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (lookup->status != 0 || lookup->found == nullptr) return OpenOutcome::HostNotFound;

    // This error stays set if socket() fails for every address.
    errorNumber_ = kDownloadErrorConnect;
    for (const addrinfo* address = lookup->found; address; address = address->ai_next) {
        // The socket is nonblocking, so connect returns EINPROGRESS and the wait below can be cut
        // short.
        socket_ = SocketHandle(::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!socket_.isOpen()) continue;
        // A failure other than EINPROGRESS is recorded as refused or as a connect error, and the
        // next address is tried.
        if (::connect(socket_.fd(), address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS) {
            errorNumber_ = errno == ECONNREFUSED ? kDownloadErrorRefused : kDownloadErrorConnect;
            socket_.reset();
            continue;
        }
        // A writable socket means the connect attempt has ended; SO_ERROR tells whether it
        // succeeded.
        const ReceiveOutcome ready = waitFor(POLLOUT);
        if (ready == ReceiveOutcome::Stopped) {
            socket_.reset();
            return OpenOutcome::Stopped;
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (ready == ReceiveOutcome::Data &&
            getsockopt(socket_.fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return OpenOutcome::Connected;
        // The last address tried sets the error that is reported.
        errorNumber_ = ready == ReceiveOutcome::TimedOut || ready == ReceiveOutcome::Expired
                           ? kDownloadErrorTimedOut
                       : error == ECONNREFUSED ? kDownloadErrorRefused
                                               : kDownloadErrorConnect;
        socket_.reset();
    }
    return OpenOutcome::Failed;
}

ReceiveOutcome BlockingConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!socket_.isOpen()) return ReceiveOutcome::Broken;
        if (!tick()) return ReceiveOutcome::Stopped;
        // MSG_NOSIGNAL makes a closed peer fail the call instead of raising SIGPIPE.
        const ssize_t sent = ::send(socket_.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        // EAGAIN, EWOULDBLOCK and EINTR mean "wait until writable"; any other error breaks the
        // send.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return ReceiveOutcome::Broken;
        const ReceiveOutcome ready = waitFor(POLLOUT);
        // Stopped, Expired, TimedOut and Broken are passed to the caller as they are.
        if (ready != ReceiveOutcome::Data) return ready;
    }
    return ReceiveOutcome::Data;
}

ReceiveOutcome BlockingConnection::fill() {
    // A single recv adds at most 64 KiB to the buffer.
    char block[65536];
    while (true) {
        if (!socket_.isOpen()) return ReceiveOutcome::Closed;
        const ssize_t got = ::recv(socket_.fd(), block, sizeof block, 0);
        if (got > 0) {
            buffer_.append(block, static_cast<std::size_t>(got));
            return ReceiveOutcome::Data;
        }
        // A zero return means the peer closed the connection.
        if (got == 0) return ReceiveOutcome::Closed;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return ReceiveOutcome::Broken;
        const ReceiveOutcome ready = waitFor(POLLIN);
        if (ready != ReceiveOutcome::Data) return ready;
    }
}

// Bytes already buffered are returned first; the socket is read only when the buffer is empty.
Received BlockingConnection::receive(std::int64_t maxBytes) {
    if (!tick()) return {ReceiveOutcome::Stopped, {}};
    if (Clock::now() >= limits_.deadline) return {ReceiveOutcome::Expired, {}};
    if (buffer_.empty()) {
        const ReceiveOutcome filled = fill();
        if (filled != ReceiveOutcome::Data) return {filled, {}};
    }
    // With 100 bytes buffered and maxBytes 40, 40 bytes are returned and 60 stay buffered.
    const std::size_t take = std::min<std::size_t>(buffer_.size(), static_cast<std::size_t>(maxBytes));
    Received part{ReceiveOutcome::Data, buffer_.substr(0, take)};
    buffer_.erase(0, take);
    return part;
}

Received BlockingConnection::receiveLine(std::int64_t maxBytes) {
    // Every pass either finds the line, gives up, or adds bytes to a buffer whose length is bounded.
    while (true) {
        if (!tick()) return {ReceiveOutcome::Stopped, {}};
        if (Clock::now() >= limits_.deadline) return {ReceiveOutcome::Expired, {}};
        const std::size_t feed = buffer_.find('\n');
        // The line is returned with its '\n', and it may be at most maxBytes bytes long. With
        // maxBytes 5, "abcd\n" is returned, but "abcde\n" gives TooLong.
        if (feed != std::string::npos && static_cast<std::int64_t>(feed) < maxBytes) {
            Received line{ReceiveOutcome::Data, buffer_.substr(0, feed + 1)};
            buffer_.erase(0, feed + 1);
            return line;
        }
        // On TooLong the buffered bytes stay in the buffer.
        if (static_cast<std::int64_t>(buffer_.size()) >= maxBytes) return {ReceiveOutcome::TooLong, {}};
        const ReceiveOutcome filled = fill();
        if (filled != ReceiveOutcome::Data) return {filled, {}};
    }
}

// A count of 0 or less gives empty Data. On failure, the bytes gathered so far are dropped.
Received BlockingConnection::receiveExactly(std::int64_t count) {
    std::string bytes;
    while (static_cast<std::int64_t>(bytes.size()) < count) {
        Received part = receive(count - static_cast<std::int64_t>(bytes.size()));
        if (part.outcome != ReceiveOutcome::Data) return {part.outcome, {}};
        bytes += part.bytes;
    }
    return {ReceiveOutcome::Data, bytes};
}

// The buffer is cleared too, so bytes from the old socket are never read after a reopen.
void BlockingConnection::close() {
    socket_.reset();
    buffer_.clear();
}

// Bytes already buffered stay in buffer_ and are not handed over with the socket.
SocketHandle BlockingConnection::release() {
    return std::move(socket_);
}
