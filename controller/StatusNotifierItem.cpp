#include "controller/StatusNotifierItem.h"

#include <unistd.h>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QImage>
#include <QtEndian>

#include "controller/DBusMenu.h"
#include "controller/TrayHost.h"

namespace {

constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr int kSizes[] = {16, 22, 32, 48};

}  // namespace

QDBusArgument& operator<<(QDBusArgument& out, const TSniPixmap& pixmap) {
    out.beginStructure();
    out << pixmap.width << pixmap.height << pixmap.argb;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TSniPixmap& pixmap) {
    in.beginStructure();
    in >> pixmap.width >> pixmap.height >> pixmap.argb;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const TSniToolTip& tip) {
    out.beginStructure();
    out << tip.iconName << tip.pixmaps << tip.title << tip.text;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TSniToolTip& tip) {
    in.beginStructure();
    in >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    in.endStructure();
    return in;
}

TSniPixmaps SniPixmaps(const QIcon& icon) {
    TSniPixmaps pixmaps;
    for (const int size : kSizes) {
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        TSniPixmap pixmap{image.width(), image.height(), {}};
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(line[x]);
        }
        pixmaps.append(pixmap);
    }
    return pixmaps;
}

TStatusNotifierItem::TStatusNotifierItem(QObject* parent, const QDBusConnection& bus)
    : QObject(parent), bus_(bus) {
    qDBusRegisterMetaType<TSniPixmap>();
    qDBusRegisterMetaType<TSniPixmaps>();
    qDBusRegisterMetaType<TSniToolTip>();
    static int count = 0;
    service_ = QString("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++count);
    new TStatusNotifierAdaptor(this);
    bus_.registerService(service_);
    bus_.registerObject(kObjectPath, this);
}

TStatusNotifierItem::~TStatusNotifierItem() {
    delete menu_;
    bus_.unregisterObject(kObjectPath);
    bus_.unregisterService(service_);
}

void TStatusNotifierItem::SetMenu(QMenu* menu) {
    delete menu_;
    menu_ = menu ? new TDBusMenu(menu, bus_, this) : nullptr;
}

QDBusObjectPath TStatusNotifierItem::MenuPath() const {
    return QDBusObjectPath(menu_ && menu_->Exported() ? TDBusMenu::kObjectPath : "/");
}

bool TStatusNotifierItem::Register() {
    QDBusInterface watcher(TTrayHost::kWatcherService, kWatcherPath, kWatcherInterface, bus_);
    if (!watcher.isValid()) return false;
    const QDBusMessage reply = watcher.call("RegisterStatusNotifierItem", service_);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool TStatusNotifierItem::HostPresent() {
    QDBusInterface watcher(TTrayHost::kWatcherService, kWatcherPath, kWatcherInterface,
                           QDBusConnection::sessionBus());
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

void TStatusNotifierItem::SetIcon(const QIcon& icon, const QString& themeName) {
    pixmaps_ = SniPixmaps(icon);
    // A name the panel cannot find would show no icon on panels that prefer names.
    iconName_ = !themeName.isEmpty() && QIcon::hasThemeIcon(themeName) ? themeName : QString();
    emit NewIcon();
}

void TStatusNotifierItem::SetToolTip(const QString& tip) {
    tip_ = tip;
    emit NewToolTip();
}

TStatusNotifierAdaptor::TStatusNotifierAdaptor(TStatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(item) {
    connect(item, &TStatusNotifierItem::NewIcon, this, &TStatusNotifierAdaptor::NewIcon);
    connect(item, &TStatusNotifierItem::NewToolTip, this, &TStatusNotifierAdaptor::NewToolTip);
}

TSniToolTip TStatusNotifierAdaptor::ToolTip() const {
    return {{}, {}, item_->ToolTip(), {}};
}

void TStatusNotifierAdaptor::Activate(int, int) {
    if (item_->OnActivate) item_->OnActivate();
}

void TStatusNotifierAdaptor::SecondaryActivate(int x, int y) {
    // Panels that show only a menu exported over the bus never ask for ContextMenu; their middle
    // click (SecondaryActivate) is the way to the program's menu there.
    ContextMenu(x, y);
}

void TStatusNotifierAdaptor::ContextMenu(int x, int y) {
    // Some panels give no point: the menu then opens at the pointer.
    const QPoint at = x == 0 && y == 0 ? QCursor::pos() : QPoint(x, y);
    if (item_->OnContextMenu) item_->OnContextMenu(at.x(), at.y());
}

void TStatusNotifierAdaptor::Scroll(int, const QString&) {}
