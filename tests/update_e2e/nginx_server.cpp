// SPDX-License-Identifier: GPL-3.0-or-later
#include "nginx_server.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Debian's path of the nginx binary; its existence is the only test of whether nginx is installed.
constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr int kStartLimitMs = 10000;
constexpr int kStopLimitMs = 5000;

bool NginxInstalled() {
    return std::filesystem::exists(kNginx);
}

// The test machine may not have it yet; the package lists of the test scripts name it too.
void InstallNginx() {
    // Whether it worked is seen from NginxInstalled() afterwards.
    [[maybe_unused]] const int status =
        std::system("DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends nginx "
                    ">/dev/null 2>&1 || (apt-get update -q >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive "
                    "apt-get install -y -q --no-install-recommends nginx >/dev/null 2>&1)");
}

// Port 0 lets the system pick a free loopback port; the probe releases it on return, so another
// process may take it before nginx binds, one reason the constructor retries start().
std::uint16_t FreeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// nginx runs in the foreground as a single process, so the QProcess holds the server itself and
// ending it ends the server; the pid file, logs and temporary folders all lie under `folder`,
// leaving system paths untouched.
std::string Configuration(const std::string& folder, const std::string& root, std::uint16_t port,
                          std::uint16_t tlsPort, const std::string& certificate, const std::string& key) {
    std::ostringstream conf;
    conf << "daemon off;\n"
         << "master_process off;\n"
         << "worker_processes 1;\n"
         << "pid " << folder << "/nginx.pid;\n"
         << "error_log " << folder << "/error.log;\n"
         << "events { worker_connections 64; }\n"
         << "http {\n"
         << "  access_log " << folder << "/access.log;\n"
         << "  client_body_temp_path " << folder << "/temp/body;\n"
         << "  proxy_temp_path " << folder << "/temp/proxy;\n"
         << "  fastcgi_temp_path " << folder << "/temp/fastcgi;\n"
         << "  uwsgi_temp_path " << folder << "/temp/uwsgi;\n"
         << "  scgi_temp_path " << folder << "/temp/scgi;\n"
         << "  default_type application/octet-stream;\n"
         << "  server {\n"
         << "    listen 127.0.0.1:" << port << ";\n"
         << "    root " << root << ";\n"
         << "  }\n";
    // Without a certificate tlsPort stays 0 and only the plain HTTP server is configured.
    if (!certificate.empty())
        conf << "  server {\n"
             << "    listen 127.0.0.1:" << tlsPort << " ssl;\n"
             << "    ssl_certificate " << certificate << ";\n"
             << "    ssl_certificate_key " << key << ";\n"
             << "    root " << root << ";\n"
             << "  }\n";
    conf << "}\n";
    return conf.str();
}

// A connection within 200 ms counts as nginx listening on the port.
bool Answers(std::uint16_t port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(200);
}

} // namespace

NginxServer::NginxServer(std::string certificate, std::string key)
    : certificate_(std::move(certificate)), key_(std::move(key)) {
    if (!NginxInstalled()) InstallNginx();
    if (!NginxInstalled()) {
        failure_ = "nginx is not installed and could not be installed";
        return;
    }
    // Up to three starts, each on newly chosen ports; failure_ keeps the reason of the last failed
    // start and is cleared by a successful one.
    for (int attempt = 0; attempt < 3 && !start(); ++attempt) {
    }
}

bool NginxServer::start() {
    const std::string folder = folder_.path().string();
    std::filesystem::create_directories(folder_.path() / "www");
    std::filesystem::create_directories(folder_.path() / "temp");
    port_ = FreeLoopbackPort();
    tlsPort_ = 0;
    // The TLS port is drawn again while it is 0 or equals the HTTP port, at most ten draws;
    // without a certificate the loop never runs and it stays 0.
    for (int tries = 0; !certificate_.empty() && tries < 10 && (tlsPort_ == 0 || tlsPort_ == port_); ++tries)
        tlsPort_ = FreeLoopbackPort();
    folder_.write("nginx.conf", Configuration(folder, root(), port_, tlsPort_, certificate_, key_));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QString::fromLatin1(kNginx),
                   {QStringLiteral("-p"), QString::fromStdString(folder + "/"), QStringLiteral("-e"),
                    QString::fromStdString(folder + "/error.log"), QStringLiteral("-c"),
                    QString::fromStdString(folder + "/nginx.conf")});
    if (!process_.waitForStarted(kStartLimitMs)) {
        failure_ = "nginx did not start";
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms for up to ten seconds and stops early if nginx has exited, e.g. on a port
    // already taken, reporting its output and error.log.
    while (clock.elapsed() < kStartLimitMs) {
        if (Answers(port_)) {
            failure_.clear();
            return true;
        }
        if (process_.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    failure_ = "nginx did not answer: " + process_.readAll().toStdString() + folder_.read("error.log");
    process_.kill();
    process_.waitForFinished(kStopLimitMs);
    return false;
}

// SIGTERM first lets nginx shut down on its own; a kill follows only if it has not ended within
// five seconds.
NginxServer::~NginxServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(kStopLimitMs)) {
        process_.kill();
        process_.waitForFinished(kStopLimitMs);
    }
}

// `path` is relative to the web root, e.g. "apt/pool/main/x.deb"; missing folders are created and
// an existing file is overwritten, so publishing again replaces content.
void NginxServer::serve(const std::string& path, const std::string& bytes) const {
    const std::filesystem::path file = folder_.path() / "www" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts access log lines containing `"GET <path> `, e.g. "GET /QMKVersion.txt HTTP/1.1"; the
// trailing space keeps /apt from matching /apt/..., and the whole log is read, so counts add up
// over the server's life.
int NginxServer::requestsFor(const std::string& path) const {
    std::istringstream log(folder_.read("access.log"));
    const std::string request = "\"GET " + path + " ";
    int count = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find(request) != std::string::npos) ++count;
    return count;
}
