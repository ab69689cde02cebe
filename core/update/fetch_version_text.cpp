// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/fetch_version_text.h"

#include "core/text/cp1252.h"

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

#include <algorithm>
#include <memory>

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
