// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/version_file.h"

#include "core/plan/number_text.h"
#include "core/text/cp1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <string>

std::string VersionFileAddress() {
    QByteArray fromEnvironment = qgetenv("QUILLMARK_UPDATE_URL");
    if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
    return std::string(kBuiltInVersionFileAddress);
}

namespace {
// Errors that mean the transfer itself went wrong, whatever status the server had sent.
bool TransferFailed(QNetworkReply::NetworkError error) {
    const int number = static_cast<int>(error);
    return (number > 0 && number < QNetworkReply::ContentAccessDenied) ||
           (number >= QNetworkReply::ProtocolUnknownError && number <= QNetworkReply::ProtocolFailure);
}

VersionFetch Failure(int number, const QString& text) {
    VersionFetch result;
    result.failed = true;
    result.errorNumber = number;
    result.errorText = ToCp1252(text);
    return result;
}

VersionFetch ResultOf(QNetworkReply& reply, bool tooLarge, bool everyHopHttps) {
    if (tooLarge)
        return Failure(QNetworkReply::ProtocolFailure,
                       QStringLiteral("The version file is larger than %1 bytes").arg(kVersionFileLimit));
    // Any complete HTTP answer counts as a response; its status is not looked at.
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || TransferFailed(reply.error()))
        return Failure(static_cast<int>(reply.error()), reply.errorString());
    const QByteArray body = reply.readAll();
    const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.size())
        return Failure(QNetworkReply::RemoteHostClosedError,
                       QStringLiteral("The version file ended before its announced length"));
    VersionFetch result;
    result.text.assign(body.constData(), static_cast<std::size_t>(body.size()));
    result.secure = everyHopHttps && reply.url().scheme() == QLatin1String("https");
    return result;
}

// A test trusts only the certificate it made (reading the system's ones too would be slow).
void TrustTestCertificates(QNetworkRequest& request) {
    const QString file = qEnvironmentVariable(kTestCaVariable);
    if (file.isEmpty()) return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(file));
    request.setSslConfiguration(configuration);
}

// A redirect's next address, or an empty URL when the reply is not a redirect.
QUrl RedirectTarget(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 300 || status > 399) return {};
    // The raw header: Qt's parsed Location header takes absolute addresses only.
    const QUrl location = QUrl::fromEncoded(reply.rawHeader("Location").trimmed(), QUrl::StrictMode);
    return location.isValid() && !location.isEmpty() ? reply.url().resolved(location) : QUrl();
}

// One GET, waited for in a local event loop until it finishes or the time left runs out. The reply
// is finished on return unless the time ran out.
QNetworkReply* GetWithin(QNetworkAccessManager& manager, const QUrl& url, QDeadlineTimer deadline,
                         bool& tooLarge) {
    QNetworkRequest request(url);
    TrustTestCertificates(request);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    auto stopIfTooLarge = [&](qint64 received, qint64 total) {
        if (received <= kVersionFileLimit && total <= kVersionFileLimit) return;
        tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, stopIfTooLarge);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(static_cast<int>(std::max<qint64>(0, deadline.remainingTime())));
    if (!reply->isFinished()) loop.exec();
    return reply;
}
} // namespace

VersionFetch FetchVersionText(std::string_view address) {
    if (QCoreApplication::instance() == nullptr) return {};

    // Each redirect is followed here with a request of its own (Qt's own following loses the
    // answer now and then after a plain hop between two https ones). The text counts as https only
    // when the address and every hop after it were https: a plain hop could have been answered by
    // anyone.
    QNetworkAccessManager manager;
    QUrl url(FromCp1252(address));
    bool everyHopHttps = url.scheme() == QLatin1String("https");
    const QDeadlineTimer deadline(kVersionFetchLimitMs, Qt::PreciseTimer);
    for (int hop = 0;; ++hop) {
        bool tooLarge = false;
        std::unique_ptr<QNetworkReply> reply(GetWithin(manager, url, deadline, tooLarge));
        if (!reply->isFinished()) {
            reply->abort();
            VersionFetch result;
            result.timedOut = true;
            return result;
        }
        const QUrl next = tooLarge ? QUrl() : RedirectTarget(*reply);
        if (next.isEmpty() || reply->error() != QNetworkReply::NoError)
            return ResultOf(*reply, tooLarge, everyHopHttps);
        if (hop == kVersionRedirectLimit)
            return Failure(QNetworkReply::TooManyRedirectsError,
                           QStringLiteral("More than %1 redirects").arg(kVersionRedirectLimit));
        if (next.scheme() != QLatin1String("https")) everyHopHttps = false;
        url = next;
    }
}

namespace {
// The field that starts at `at`: up to the next blank or the end. Moves `at` past the blank.
std::string NextField(std::string_view line, std::size_t& at) {
    if (at > line.size()) return {};
    std::size_t blank = line.find(' ', at);
    std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    std::string field(line.substr(at, end - at));
    at = end + 1;
    return field;
}
} // namespace

std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

std::string_view LatestVersionLine(std::string_view text) {
    std::size_t lastFeed = text.rfind('\n');
    return lastFeed == std::string_view::npos ? text : text.substr(lastFeed + 1);
}

InstallerLine SplitInstallerLine(std::string_view firstLine) {
    firstLine = FirstLine(firstLine);
    std::size_t at = 0;
    InstallerLine fields;
    fields.host = NextField(firstLine, at);
    fields.path = NextField(firstLine, at);
    fields.fileName = NextField(firstLine, at);
    return fields;
}

std::optional<std::string> NamedSha256(std::string_view text) {
    constexpr std::string_view kLabel = "sha256 ";
    const std::size_t firstEnd = text.find('\n');
    const std::size_t lastFeed = text.rfind('\n');
    if (firstEnd == std::string_view::npos || firstEnd == lastFeed) return std::nullopt;
    std::string_view middle = text.substr(firstEnd + 1, lastFeed - firstEnd - 1);
    while (true) {
        const std::size_t end = middle.find('\n');
        std::string_view line = middle.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with(kLabel) && line.size() == kLabel.size() + kSha256HexLength) {
            std::string digest;
            for (char c : line.substr(kLabel.size())) {
                const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
                if (!((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f'))) break;
                digest += lower;
            }
            if (digest.size() == kSha256HexLength) return digest;
        }
        if (end == std::string_view::npos) return std::nullopt;
        middle.remove_prefix(end + 1);
    }
}

std::int64_t VersionNumber(std::string_view version) {
    std::string withoutDots;
    for (char c : version)
        if (c != '.') withoutDots += c;
    return LeadingWholeNumber(withoutDots);
}

bool IsNewerVersion(std::string_view current, std::string_view latest) {
    return VersionNumber(current) < VersionNumber(latest);
}
