// TTrayIcon: the program's presence in the notification area, over QSystemTrayIcon (which speaks
// both the StatusNotifierItem and the XEmbed tray protocols), and over a StatusNotifierItem of its
// own where such a panel comes after Qt settled on XEmbed. The controller owns one, TrayIcon1.
// A left click fires OnClick, a double click OnDblClick, a right click opens PopupMenu and then
// fires OnRightClick.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>

class QMenu;
class TStatusNotifierItem;

class TTrayIcon : public QObject {
    Q_OBJECT
  public:
    // Tips longer than this are cut: the notification record holds 62 characters and a zero.
    static constexpr int kMaxToolTip = 62;

    explicit TTrayIcon(QObject* parent = nullptr);
    ~TTrayIcon() override;

    bool Active() const { return active_; }
    // True adds the icon to the notification area, false removes it. Where no notification area
    // is running yet, an X11 tray that starts later finds the icon by itself; a StatusNotifierItem
    // watcher that starts later needs Reregister.
    void SetActive(bool active);
    // Registers the icon with the notification area again, as a new notification area (or a
    // restarted one) needs: an active icon leaves and comes back; an inactive one stays away.
    void Reregister();
    // The icon can be seen: Qt has a notification area for it, or the program's own
    // StatusNotifierItem is registered where a host shows it.
    bool CanBeSeen() const;

    const QIcon& Icon() const { return icon_; }
    // themeName: the icon theme's name of icon where it is the theme's (the program's own
    // picture), for panels that take icons by name.
    void SetIcon(const QIcon& icon, const QString& themeName = {});

    // The tip as shown: at most kMaxToolTip characters of what was set.
    const QString& ToolTip() const { return toolTip_; }
    void SetToolTip(const QString& tip);

    QMenu* PopupMenu() const { return popupMenu_; }
    // The caller keeps ownership; the menu must outlive the icon or be unset first.
    void SetPopupMenu(QMenu* menu);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(Qt::MouseButton, QPoint)> OnRightClick;

    // What the notification area reports, dispatched to the events above. Public so that tests can
    // stand in for the tray host.
    void Activated(QSystemTrayIcon::ActivationReason reason);

  private:
    QSystemTrayIcon* tray_;
    // Made when a StatusNotifierItem watcher comes after Qt settled on the X11 tray.
    TStatusNotifierItem* item_ = nullptr;
    bool active_ = false;
    bool qtShown_ = false;  // Qt's own icon is shown (else only the program's own item is)
    QIcon icon_;
    QString iconName_;
    QString toolTip_;
    QMenu* popupMenu_ = nullptr;
};
