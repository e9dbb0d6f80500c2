#include "controller/TrayHost.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSystemTrayIcon>
#include <QTimer>

TTrayHost::TTrayHost(QObject* parent)
    : QObject(parent),
      Available([] { return QSystemTrayIcon::isSystemTrayAvailable(); }),
      lookAgain_(new QTimer(this)) {
    lookAgain_->setInterval(kLookAgainInterval);
    connect(lookAgain_, &QTimer::timeout, this, &TTrayHost::LookAgain);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;  // no session bus: only an X11 tray can come
    watcher_ = new QDBusServiceWatcher(kWatcherService, bus,
                                       QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, &TTrayHost::HostAppeared);
    // A watcher may be there before the panel that shows its items: the panel's coming counts.
    bus.connect(kWatcherService, "/StatusNotifierWatcher", kWatcherService,
                "StatusNotifierHostRegistered", this, SLOT(HostAppeared()));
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
