#include "controller/TrayIcon.h"

#include <QCursor>
#include <QMenu>

TTrayIcon::TTrayIcon(QObject* parent) : QObject(parent), tray_(new QSystemTrayIcon(this)) {
    connect(tray_, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
}

TTrayIcon::~TTrayIcon() {
    // Leave the notification area before the menu (owned elsewhere) may go away.
    tray_->setContextMenu(nullptr);
    tray_->hide();
}

void TTrayIcon::SetActive(bool active) {
    active_ = active;
    tray_->setVisible(active);
}

void TTrayIcon::Reregister() {
    if (!active_) return;
    tray_->hide();
    tray_->show();
}

void TTrayIcon::SetIcon(const QIcon& icon) {
    icon_ = icon;
    tray_->setIcon(icon);
}

void TTrayIcon::SetToolTip(const QString& tip) {
    toolTip_ = tip.left(kMaxToolTip);
    tray_->setToolTip(toolTip_);
}

void TTrayIcon::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    // Hosts that draw the menu themselves (StatusNotifierItem) need it handed over; on XEmbed trays
    // Qt opens it at the pointer on a right click.
    tray_->setContextMenu(menu);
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
