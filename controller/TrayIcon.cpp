#include "controller/TrayIcon.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "controller/StatusNotifierItem.h"

TTrayIcon::TTrayIcon(QObject* parent) : QObject(parent), tray_(new QSystemTrayIcon(this)) {
    connect(tray_, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
}

TTrayIcon::~TTrayIcon() {
    // Leave the notification area before the menu (owned elsewhere) may go away.
    if (item_) item_->SetMenu(nullptr);
    tray_->setContextMenu(nullptr);
    tray_->hide();
}

void TTrayIcon::SetActive(bool active) {
    active_ = active;
    // Qt's own icon where Qt can show it: in a notification area there now, or on X11, where Qt
    // waits for an X11 tray itself. Elsewhere (Wayland before any StatusNotifierItem host) Qt
    // would fall back to its X11 tray code, which only warns; the item of the program's own
    // comes with the host (Reregister).
    qtShown_ = active && (QSystemTrayIcon::isSystemTrayAvailable() ||
                          QGuiApplication::platformName() == QLatin1String("xcb"));
    tray_->setVisible(qtShown_);
    if (!active) {
        // Leaving the bus takes the item out of the watcher's list.
        delete item_;
        item_ = nullptr;
    }
}

void TTrayIcon::Reregister() {
    if (!active_) return;
    if (!item_ && (!qtShown_ || !QSystemTrayIcon::isSystemTrayAvailable())) {
        // Qt chose the X11 tray before any StatusNotifierItem host was there, and keeps to it;
        // or Qt's icon was never shown, having no notification area to go to.
        item_ = new TStatusNotifierItem(this);
        item_->SetIcon(icon_, iconName_);
        item_->SetToolTip(toolTip_);
        item_->SetMenu(popupMenu_);
        item_->OnActivate = [this] { Activated(QSystemTrayIcon::Trigger); };
        item_->OnContextMenu = [this](int x, int y) {
            if (popupMenu_) popupMenu_->popup(QPoint(x, y));
            if (OnRightClick) OnRightClick(Qt::RightButton, QPoint(x, y));
        };
    }
    if (item_) {
        item_->Register();
        return;
    }
    tray_->hide();
    tray_->show();
}

bool TTrayIcon::CanBeSeen() const {
    if (QSystemTrayIcon::isSystemTrayAvailable()) return true;
    return item_ && TStatusNotifierItem::HostPresent();
}

void TTrayIcon::SetIcon(const QIcon& icon, const QString& themeName) {
    icon_ = icon;
    iconName_ = themeName;
    tray_->setIcon(icon);
    if (item_) item_->SetIcon(icon, themeName);
}

void TTrayIcon::SetToolTip(const QString& tip) {
    toolTip_ = tip.left(kMaxToolTip);
    tray_->setToolTip(toolTip_);
    if (item_) item_->SetToolTip(toolTip_);
}

void TTrayIcon::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    // Hosts that draw the menu themselves (StatusNotifierItem) need it handed over; on XEmbed trays
    // Qt opens it at the pointer on a right click.
    tray_->setContextMenu(menu);
    if (item_) item_->SetMenu(menu);
}

void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            if (OnClick) OnClick();
            break;
        case QSystemTrayIcon::DoubleClick:
            if (OnDblClick) OnDblClick();
            break;
        case QSystemTrayIcon::Context:
            if (OnRightClick) OnRightClick(Qt::RightButton, QCursor::pos());
            break;
        default:
            break;
    }
}
