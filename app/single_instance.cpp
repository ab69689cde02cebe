// SPDX-License-Identifier: GPL-3.0-or-later
// The guard's folder is /tmp/quillmark-<uid>: a fixed place, so that two sessions of one user
// with different runtime or temporary folders still meet there. It must be a real folder (not a
// link) owned by the user with no access for anyone else; then nobody else can put a socket or a
// lock there, or remove ours. A lock whose process has ended is taken over, and only the copy
// holding the lock ever removes a socket (one left behind by a crash).
#include "app/single_instance.h"
#include "core/files/safe_file.h"
#include "core/settings/app_paths.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"
#include "ui/toolkit/ez.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <deque>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path longer than the system takes cannot name a plan.
constexpr qsizetype kMaxPathBytes = 4096;
// Requests served at once; more are closed unread, so that a flood of connections costs nothing.
constexpr int kMaxPeers = 16;
// How often a plan waiting for a dialog looks again.
constexpr int kWaitingPlanRetryMs = 200;

struct InstanceGuard {
    QLockFile* lock = nullptr;
    QLocalServer* server = nullptr;
    int peers = 0;
    std::string problem;
    std::string planToHandOver;
    std::function<void(const std::string&)> openPlan;
    std::function<void(const std::string&)> tellWaiting;
    std::deque<std::string> waitingPlans;
    bool retryPending = false;
    std::string toldWaiting; // the waiting plan last told, so that it is told once
};

InstanceGuard& Guard() {
    static InstanceGuard guard;
    return guard;
}

// The user's own folder for the guard, made when missing; the reason when the place is taken by
// something that is not such a folder.
std::string PrivateFolderProblem(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return path + ": " + SystemReason(errno);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return path + ": " + SystemReason(errno);
    if (!S_ISDIR(info.st_mode)) return path + " is not a folder";
    if (info.st_uid != getuid()) return path + " belongs to another user";
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0)
        return path + " cannot be made private: " + SystemReason(errno);
    return {};
}

// The data folder as one name: a hash of its canonical path, so that every way of writing the
// same folder (a link, "..", a trailing "/") gives the same guard.
std::string DataFolderKey(const std::string& dataFolder) {
    const QString folder = FromFileName(dataFolder);
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QFileInfo(folder).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256);
    return hash.toHex().left(24).toStdString();
}

// Sends the request to the running copy: "open PATH" or "raise", one line; the path is the file
// name's own bytes. False when no copy answers on the socket.
bool AskRunningCopy(const QString& socketFile, const std::string& planFile) {
    QLocalSocket socket;
    socket.connectToServer(socketFile);
    if (!socket.waitForConnected(2000)) return false;
    const QByteArray request =
        planFile.empty() ? QByteArray("raise\n") : "open " + QByteArray::fromStdString(planFile) + '\n';
    socket.write(request);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(2000);
    return true;
}

// The modal dialog in front, if any: a plan handed over waits for it to close.
QWidget* OpenDialog() {
    return QApplication::activeModalWidget();
}

void OpenWaitingPlans() {
    InstanceGuard& guard = Guard();
    guard.retryPending = false;
    if (guard.waitingPlans.empty()) return;
    if (QWidget* dialog = OpenDialog()) {
        dialog->raise();
        dialog->activateWindow();
        if (guard.toldWaiting != guard.waitingPlans.front() && guard.tellWaiting) {
            guard.toldWaiting = guard.waitingPlans.front();
            guard.tellWaiting(guard.toldWaiting);
        }
        guard.retryPending = true;
        QTimer::singleShot(kWaitingPlanRetryMs, OpenWaitingPlans);
        return;
    }
    const std::string plan = guard.waitingPlans.front();
    guard.waitingPlans.pop_front();
    guard.toldWaiting.clear();
    if (guard.openPlan) guard.openPlan(plan);
    if (!guard.waitingPlans.empty() && !guard.retryPending) {
        guard.retryPending = true;
        QTimer::singleShot(0, OpenWaitingPlans);
    }
}

// Raises the window and, after the socket's work is done, hands the plan over.
void Serve(const QByteArray& request, const std::string& windowTitle) {
    EzRestoreWindowTitled(windowTitle);
    if (QWidget* dialog = OpenDialog()) dialog->raise();
    if (!request.startsWith("open ")) return;
    const QByteArray path = request.mid(5);
    if (path.isEmpty() || path.size() > kMaxPathBytes) return;
    const std::string planFile = path.toStdString();
    QTimer::singleShot(0, [planFile] { HandOverPlan(planFile); });
}

// One connection: a single line within the size limit and the deadline, else dropped unread.
void ServePeer(QLocalSocket* peer, const std::string& windowTitle) {
    ++Guard().peers;
    QObject::connect(peer, &QObject::destroyed, [] { --Guard().peers; });
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    peer->setReadBufferSize(kMaxHandOverRequest);
    auto buffer = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    // A request not complete by the deadline is dropped, whatever part of it came.
    QTimer::singleShot(kHandOverDeadlineMs, peer, [peer, done] {
        *done = true;
        peer->abort();
    });
    auto serve = [peer, buffer, done, windowTitle] {
        if (*done || !peer->isOpen()) return;
        *buffer += peer->read(kMaxHandOverRequest + 1 - buffer->size());
        const qsizetype end = buffer->indexOf('\n');
        const bool closed = peer->state() != QLocalSocket::ConnectedState;
        if (end < 0 && buffer->size() > kMaxHandOverRequest) {
            *done = true;
            peer->abort();
            return;
        }
        if (end < 0 && !closed) return;
        *done = true;
        const QByteArray request = end < 0 ? *buffer : buffer->left(end);
        buffer->clear();
        peer->disconnectFromServer();
        if (!request.trimmed().isEmpty()) Serve(request.trimmed(), windowTitle);
    };
    QObject::connect(peer, &QLocalSocket::readyRead, peer, serve);
    QObject::connect(peer, &QLocalSocket::disconnected, peer, serve);
}

std::string Listen(const QString& socketFile, const std::string& windowTitle) {
    auto* server = new QLocalServer();
    QLocalServer::removeServer(socketFile); // left behind by a copy that crashed
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketFile)) {
        const std::string reason = ToCp1252(server->errorString());
        delete server;
        return "the socket " + FileNameText(ToFileName(socketFile)) + " cannot be set up: " + reason;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, windowTitle] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            if (Guard().peers >= kMaxPeers) {
                peer->abort();
                peer->deleteLater();
                continue;
            }
            ServePeer(peer, windowTitle);
        }
    });
    Guard().server = server;
    return {};
}

int32_t CannotGuard(std::string problem) {
    Guard().problem = std::move(problem);
    EzBeep();
    return 0;
}

} // namespace

InstanceGuardPlace GuardPlaceFor(const std::string& instanceName, const std::string& dataFolder) {
    const std::string folder = "/tmp/quillmark-" + std::to_string(getuid());
    if (std::string problem = PrivateFolderProblem(folder); !problem.empty()) return {{}, {}, {}, problem};
    const std::string base = folder + "/" + instanceName + "-" + DataFolderKey(dataFolder);
    return {folder, base + ".lock", base + ".socket", {}};
}

void SetPlanToHandOver(const std::string& planFile) {
    Guard().planToHandOver = planFile;
}

void SetHandedOverPlanOpener(std::function<void(const std::string& planFile)> open) {
    Guard().openPlan = std::move(open);
}

void SetHandedOverPlanWaitingNotice(std::function<void(const std::string& planFile)> tell) {
    Guard().tellWaiting = std::move(tell);
}

void HandOverPlan(const std::string& planFile) {
    Guard().waitingPlans.push_back(planFile);
    if (!Guard().retryPending) OpenWaitingPlans();
}

const std::string& SingleInstanceProblem() {
    return Guard().problem;
}

int32_t ClaimSingleInstance(const std::string& instanceName, const std::string& windowTitle) {
    const InstanceGuardPlace place = GuardPlaceFor(instanceName, Paths().dataFolder);
    if (place.folder.empty()) return CannotGuard(place.problem);
    // A copy that is ending gives up its socket a moment before its lock: a start in between
    // tries again rather than end unheard.
    for (int attempt = 0; attempt < 10; ++attempt) {
        auto lock = std::make_unique<QLockFile>(FromFileName(place.lockFile));
        lock->setStaleLockTime(0); // stale only when its process has gone, however old
        if (lock->tryLock(0)) {
            Guard().lock = lock.release();
            if (std::string problem = Listen(FromFileName(place.socketFile), windowTitle); !problem.empty()) {
                // Without the socket a later start could not find this copy; run unguarded rather not.
                delete Guard().lock;
                Guard().lock = nullptr;
                return CannotGuard(problem);
            }
            return 1;
        }
        if (lock->error() != QLockFile::LockFailedError)
            return CannotGuard("the lock file " + place.lockFile + " cannot be used");
        if (AskRunningCopy(FromFileName(place.socketFile), Guard().planToHandOver)) return 0;
        QThread::msleep(200);
    }
    return 0;
}

void ReleaseSingleInstance() {
    InstanceGuard& guard = Guard();
    // The socket goes first: once the lock is free, a new copy may already have made its own.
    delete guard.server;
    guard.server = nullptr;
    delete guard.lock; // unlocks, which removes the lock file
    guard.lock = nullptr;
}
