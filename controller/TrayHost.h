// TTrayHost: is there a notification area to show the tray icon in, and when does one come or go?
// It watches the session bus for a StatusNotifierItem watcher (the notification area of KDE
// Plasma, of GNOME's AppIndicator extension and of other panels), which may start after the
// program, as a login entry often does before the panel, may restart, and may go away with its
// panel; it hears from Qt when the X11 tray (the owner of the screen's tray selection) goes or a
// new one takes its place; and, while none is known, looks again now and then. A notification
// area that is there costs no wake-ups: only its coming and going are heard.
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

    // Looks again every kLookAgainInterval while on. Looking or not, Changed comes whenever the
    // answer of Available changed.
    void SetLooking(bool looking);

  signals:
    // A StatusNotifierItem watcher appeared on the session bus (the first or a restarted one),
    // or a panel registered with it as a host: icons must register with it again.
    void WatcherAppeared();
    // The answer of Available changed.
    void Changed(bool available);

  public slots:
    // A notification area may have come or gone: asks Available again. Called by the bus, by
    // Qt's X11 tray tracking and by the timer; tests call it as those would.
    void LookAgain();

  private slots:
    void HostAppeared();

  private:
    void WatchX11Tray();

    QDBusServiceWatcher* watcher_ = nullptr;
    QTimer* lookAgain_;
    bool last_ = false;
};
