// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/upgrade/package_kit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
const QString kService = QString::fromLatin1(kPackageKitService);
const QString kRootPath = QStringLiteral("/org/freedesktop/PackageKit");
const QString kRootInterface = QStringLiteral("org.freedesktop.PackageKit");
const QString kTransactionInterface = QStringLiteral("org.freedesktop.PackageKit.Transaction");

// PackageKit's exit value of a finished transaction.
constexpr unsigned kExitSuccess = 1;
// Failed reads this exit value as the user dismissing authentication.
constexpr unsigned kExitCancelled = 3;
} // namespace

// One PackageKit transaction: its signals gathered while a method of it runs.
class PackageKitTransaction : public QObject {
    Q_OBJECT

  public:
    // The object path names this transaction; every connect and call below addresses it.
    PackageKitTransaction(QDBusConnection bus, QString path) : bus_(std::move(bus)), path_(std::move(path)) {}

    // Must run before run(), so that no Package, ErrorCode or Finished signal is missed; the &&
    // stops at the first subscription that fails.
    bool listen() {
        return bus_.connect(kService, path_, kTransactionInterface, QStringLiteral("Package"), this,
                            SLOT(onPackage(uint, QString, QString))) &&
               bus_.connect(kService, path_, kTransactionInterface, QStringLiteral("ErrorCode"), this,
                            SLOT(onErrorCode(uint, QString))) &&
               bus_.connect(kService, path_, kTransactionInterface, QStringLiteral("Finished"), this,
                            SLOT(onFinished(uint, uint)));
    }

    // Calls the method and waits for Finished; false when the call failed or no Finished came.
    bool run(const QString& method, const QVariantList& arguments, const QDeadlineTimer& deadline) {
        // The reply to SetHints is not checked; a failure there does not stop the method call.
        QDBusMessage hints = QDBusMessage::createMethodCall(kService, path_, kTransactionInterface,
                                                            QStringLiteral("SetHints"));
        // The password may be asked for (through the desktop's polkit agent).
        hints << QStringList{QStringLiteral("interactive=true"), QStringLiteral("locale=C")};
        // What is left of the shared deadline, at least 1 ms, so the timeout passed is always
        // positive.
        bus_.call(hints, QDBus::Block, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        QDBusMessage call = QDBusMessage::createMethodCall(kService, path_, kTransactionInterface, method);
        call.setArguments(arguments);
        const QDBusMessage reply =
            bus_.call(call, QDBus::Block, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        // A D-Bus error reply ends the run with its message as the detail; Finished is then not
        // waited for.
        if (reply.type() == QDBusMessage::ErrorMessage) {
            detail = reply.errorMessage().toStdString();
            return false;
        }
        // The loop runs only when Finished has not been handled yet and ends on ended() or when
        // the deadline is spent.
        if (!finished) {
            QEventLoop loop;
            QObject::connect(this, &PackageKitTransaction::ended, &loop, &QEventLoop::quit);
            // A spent deadline gives a zero timeout, so the loop quits at its first chance.
            QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &loop, &QEventLoop::quit);
            loop.exec();
        }
        // True only says Finished came; the caller must still check exitValue against
        // kExitSuccess.
        return finished;
    }

    // Package IDs from the Package signal, in arrival order; UpdateIdOf searches them.
    std::vector<std::string> packages;
    unsigned exitValue = 0;
    bool finished = false;
    // Set by ErrorCode; Failed then maps errorCode to an outcome ahead of the exit value.
    bool failed = false;
    unsigned errorCode = 0;
    // Text of the last ErrorCode signal or of a D-Bus error reply; empty when neither came.
    std::string detail;

  Q_SIGNALS:
    void ended();

  private Q_SLOTS:
    // Only the package ID is kept; the info value and the summary are ignored.
    void onPackage(uint, const QString& id, const QString&) { packages.push_back(id.toStdString()); }
    // A later ErrorCode overwrites an earlier one, so the last code and text win.
    void onErrorCode(uint code, const QString& details) {
        failed = true;
        errorCode = code;
        detail = details.toStdString();
    }
    // Records the exit value and wakes run's waiting loop through ended().
    void onFinished(uint exit, uint) {
        exitValue = exit;
        finished = true;
        Q_EMIT ended();
    }

  private:
    QDBusConnection bus_;
    QString path_;
};

// Available when PackageKit is already on the system bus or D-Bus can start it on demand.
bool PackageKitAvailable() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    if (bus.interface()->isServiceRegistered(kService).value()) return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kService);
}

// Picks the first ID whose name field is the package: "quillmark;3.1;x86_64;repo" matches
// "quillmark", "quillmark-doc;..." does not, and a bare "quillmark;" without a further ";" is
// skipped; empty when none matches.
std::string UpdateIdOf(const std::vector<std::string>& packageIds, const std::string& package) {
    for (const std::string& id : packageIds)
        if (id.starts_with(package + ";") && id.find(';', package.size() + 1) != std::string::npos) return id;
    return {};
}

// Codes not listed here are a plain package failure.
UpgradeOutcome OutcomeOfPackageKitError(unsigned code) {
    switch (code) {
    case 5:  // gpg-failure
    case 30: // bad-gpg-signature
    case 31: // missing-gpg-signature
    case 50: // cannot-install-repo-unsigned
    case 51: // cannot-update-repo-unsigned
        return UpgradeOutcome::SignatureRefused;
    case 26: // cannot-get-lock
        return UpgradeOutcome::PackageManagerBusy;
    case 2:  // no-network
    case 37: // repo-not-available
    case 43: // no-more-mirrors-to-try
        return UpgradeOutcome::RepositoryUnreachable;
    case 48: // not-authorized
        return UpgradeOutcome::NotAuthorised;
    default:
        return UpgradeOutcome::PackageFailed;
    }
}

namespace {
// The outcome of a transaction that did not finish with success.
PackageKitUpgrade Failed(const PackageKitTransaction& transaction) {
    // When there is neither an error code nor a cancel, as when the deadline ran out, the outcome
    // keeps PackageKitUpgrade's default.
    PackageKitUpgrade result;
    result.detail =
        transaction.detail.empty() ? "PackageKit did not finish the transaction" : transaction.detail;
    // An ErrorCode takes precedence over the exit value.
    if (transaction.failed)
        result.outcome = OutcomeOfPackageKitError(transaction.errorCode);
    else if (transaction.exitValue == kExitCancelled)
        result.outcome = UpgradeOutcome::AuthenticationDismissed;
    return result;
}

// A new transaction of PackageKit, listened to; nullptr (with the reason) when none could be made.
std::unique_ptr<PackageKitTransaction> NewTransaction(QDBusConnection& bus, const QDeadlineTimer& deadline,
                                                      std::string& why) {
    // Each step gets a fresh transaction from the root object; the reply is its object path.
    QDBusMessage create = QDBusMessage::createMethodCall(kService, kRootPath, kRootInterface,
                                                         QStringLiteral("CreateTransaction"));
    const QDBusReply<QDBusObjectPath> path =
        bus.call(create, QDBus::Block, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    if (!path.isValid()) {
        why = path.error().message().toStdString();
        return nullptr;
    }
    auto transaction = std::make_unique<PackageKitTransaction>(bus, path.value().path());
    // Without its signals, run could only wait until the deadline, so the transaction is dropped.
    if (!transaction->listen()) {
        why = "the transaction's signals could not be listened to";
        return nullptr;
    }
    return transaction;
}
} // namespace

// Runs three transactions in order, RefreshCache, GetUpdates, then UpdatePackages on the one
// update ID found; the first failing step returns at once and skips the rest.
PackageKitUpgrade UpgradeThroughPackageKit(std::chrono::milliseconds limit) {
    QDBusConnection bus = QDBusConnection::systemBus();
    // One deadline for all three steps, so limit bounds the whole upgrade, not each step.
    const QDeadlineTimer deadline(limit.count());
    PackageKitUpgrade result;
    std::string why;

    // The index of every repository, ours among them, fetched and verified by PackageKit.
    auto refresh = NewTransaction(bus, deadline, why);
    // false is RefreshCache's force argument: the refresh is not forced.
    if (!refresh) return {UpgradeOutcome::PackageFailed, why};
    if (!refresh->run(QStringLiteral("RefreshCache"), {false}, deadline) ||
        refresh->exitValue != kExitSuccess)
        return Failed(*refresh);

    auto updates = NewTransaction(bus, deadline, why);
    if (!updates) return {UpgradeOutcome::PackageFailed, why};
    // Filter "none": every update PackageKit knows of.
    if (!updates->run(QStringLiteral("GetUpdates"), {QVariant::fromValue(qulonglong{1} << 1)}, deadline) ||
        updates->exitValue != kExitSuccess)
        return Failed(*updates);
    // Looks for kUpdatedPackage among the updates PackageKit listed.
    const std::string id = UpdateIdOf(updates->packages, kUpdatedPackage);
    // No pending update counts as Done, with the reason kept as the detail.
    if (id.empty()) return {UpgradeOutcome::Done, "PackageKit knows no update of quillmark"};

    auto update = NewTransaction(bus, deadline, why);
    if (!update) return {UpgradeOutcome::PackageFailed, why};
    // The flags come first, then the one package ID, so only that package is upgraded and no other
    // pending update.
    const QVariantList arguments{QVariant::fromValue(qulonglong{kPackageKitOnlyTrusted}),
                                 QStringList{QString::fromStdString(id)}};
    if (!update->run(QStringLiteral("UpdatePackages"), arguments, deadline) ||
        update->exitValue != kExitSuccess)
        return Failed(*update);
    // Success leaves the detail empty.
    result.outcome = UpgradeOutcome::Done;
    return result;
}

#include "package_kit.moc"
