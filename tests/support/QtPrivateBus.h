// A session bus of a test's own: a dbus-daemon started for the test and ended with it, and two
// connections to it, one for the program's side and one for the caller's, as a panel or a script
// would have. Tests that need it skip where dbus-daemon is not installed (Skipped() says why).
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <functional>

namespace testing_support {

class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Why there is no bus (dbus-daemon missing or failing); empty when it is up.
    const QString& Skipped() const { return skipped_; }
    const QString& Address() const { return address_; }
    // The program's side.
    QDBusConnection Service() const { return QDBusConnection(serviceName_); }
    // The caller's side: another connection, with a unique name of its own.
    QDBusConnection Caller() const { return QDBusConnection(callerName_); }
    // Sends call from the caller's side and waits for the answer, running the event loop meanwhile
    // so that the program's side (in this thread) can answer.
    QDBusMessage Call(const QDBusMessage& call) const;
    // One more connection (a second program, say); closed with the bus.
    QDBusConnection Connect(const QString& name);

  private:
    QProcess daemon_;
    QString address_;
    QString skipped_;
    QString serviceName_;
    QString callerName_;
    QStringList names_;
};

// Runs the event loop until done() holds, or for a few seconds at the most; whether it held.
bool RunEventsUntil(const std::function<bool()>& done);

}  // namespace testing_support
