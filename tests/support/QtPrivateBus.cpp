#include "tests/support/QtPrivateBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

namespace testing_support {

namespace {

int busCount = 0;

}  // namespace

PrivateBus::PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty()) {
        skipped_ = "dbus-daemon is not installed (Debian: dbus-daemon)";
        return;
    }
    daemon_.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    QByteArray line;
    while (daemon_.waitForReadyRead(10000)) {
        line += daemon_.readAllStandardOutput();
        if (line.contains('\n')) break;
    }
    address_ = QString::fromUtf8(line).trimmed();
    if (address_.isEmpty()) {
        skipped_ = "dbus-daemon gave no bus address: " + daemon_.readAllStandardError();
        return;
    }
    const QString base = QString("pellmark-test-bus-%1").arg(++busCount);
    serviceName_ = Connect(base + "-service").name();
    callerName_ = Connect(base + "-caller").name();
    if (!Service().isConnected() || !Caller().isConnected())
        skipped_ = "no connection to the test's bus: " + Service().lastError().message();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::Connect(const QString& name) {
    names_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

QDBusMessage PrivateBus::Call(const QDBusMessage& call) const {
    return Caller().call(call, QDBus::BlockWithGui, 10000);
}

bool RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace testing_support
