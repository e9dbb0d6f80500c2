// TTrayHost: is there a notification area to show the tray icon in, and when does one come? It
// watches the session bus for a StatusNotifierItem watcher (the notification area of KDE Plasma,
// of GNOME's AppIndicator extension and of other panels), which may start after the program, as
// a login entry often does before the panel, and may restart; and, while none is known, looks
// again now and then for a tray of the older X11 kind, which Qt finds by itself.
#pragma once

#include <QObject>
#include <functional>

class QDBusServiceWatcher;
class QTimer;

class TTrayHost : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
    static constexpr int kLookAgainInterval = 2000;  // ms between looks while no area is known

    explicit TTrayHost(QObject* parent = nullptr);

    // Whether an icon can be seen now. Qt's own answer unless replaced (tests do).
    std::function<bool()> Available;

    // Looks again every kLookAgainInterval while on, raising Changed when the answer changes.
    void SetLooking(bool looking);

  signals:
    // A StatusNotifierItem watcher appeared on the session bus (the first or a restarted one),
    // or a panel registered with it as a host: icons must register with it again.
    void WatcherAppeared();
    // The answer of Available may have changed.
    void Changed(bool available);

  private slots:
    void HostAppeared();

  private:
    void LookAgain();

    QDBusServiceWatcher* watcher_ = nullptr;
    QTimer* lookAgain_;
    bool last_ = false;
};
