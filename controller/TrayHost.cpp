#include "controller/TrayHost.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// What the X11 platform says when the owner of the screen's tray selection goes away or a new
// tray announces itself. Other platforms have no such signal.
constexpr const char* kX11TrayChanged = "systemTrayWindowChanged(QScreen*)";

}  // namespace

TTrayHost::TTrayHost(QObject* parent)
    : QObject(parent),
      Available([] { return QSystemTrayIcon::isSystemTrayAvailable(); }),
      lookAgain_(new QTimer(this)) {
    lookAgain_->setObjectName("LookAgainTimer");
    lookAgain_->setInterval(kLookAgainInterval);
    connect(lookAgain_, &QTimer::timeout, this, &TTrayHost::LookAgain);
    WatchX11Tray();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;  // no session bus: only an X11 tray can come
    watcher_ = new QDBusServiceWatcher(
        kWatcherService, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &TTrayHost::HostAppeared);
    // A watcher that ends takes its panel's icons with it.
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &TTrayHost::LookAgain);
    // A watcher may be there before the panel that shows its items: the panel's coming counts,
    // and where the watcher tells of it, its going.
    bus.connect(kWatcherService, "/StatusNotifierWatcher", kWatcherService,
                "StatusNotifierHostRegistered", this, SLOT(HostAppeared()));
    bus.connect(kWatcherService, "/StatusNotifierWatcher", kWatcherService,
                "StatusNotifierHostUnregistered", this, SLOT(LookAgain()));
}

void TTrayHost::WatchX11Tray() {
    // The platform's native interface is a QObject whose only base is QObject, so its address is
    // the QObject's; its own header comes only with Qt's private development files.
    const auto* native =
        reinterpret_cast<const QObject*>(QGuiApplication::platformNativeInterface());
    if (!native) return;
    const int index = native->metaObject()->indexOfSignal(kX11TrayChanged);
    if (index < 0) return;
    const int slot = metaObject()->indexOfSlot("LookAgain()");
    connect(native, native->metaObject()->method(index), this, metaObject()->method(slot));
}

void TTrayHost::HostAppeared() {
    emit WatcherAppeared();
    LookAgain();
}

void TTrayHost::SetLooking(bool looking) {
    last_ = Available && Available();
    if (looking)
        lookAgain_->start();
    else
        lookAgain_->stop();
}

void TTrayHost::LookAgain() {
    const bool now = Available && Available();
    if (now == last_) return;
    last_ = now;
    emit Changed(now);
}
