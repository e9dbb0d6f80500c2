// TStatusNotifierItem: the tray icon as a StatusNotifierItem of the program's own on the session
// bus, for a watcher that came after Qt chose how to show tray icons. Qt decides that once, at the
// first tray icon: with no StatusNotifierItem host on the bus then, it keeps to the X11 tray for
// the rest of the run, and a panel that speaks only StatusNotifierItem never shows the icon. This
// item serves the icon (by its name in the icon theme, where the theme has it, and as pictures),
// the tip, the title "Pellmark", a click (Activate) and the menu: exported over the bus
// (controller/DBusMenu.h) for panels that draw it themselves, and opened by the program for
// those that ask for ContextMenu (and on the middle click's SecondaryActivate).
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class TDBusMenu;

struct TSniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;  // ARGB32 in network byte order, row by row
};
using TSniPixmaps = QList<TSniPixmap>;
struct TSniToolTip {
    QString iconName;
    TSniPixmaps pixmaps;
    QString title;
    QString text;
};
Q_DECLARE_METATYPE(TSniPixmap)
Q_DECLARE_METATYPE(TSniToolTip)

// The icon's pictures as the protocol carries them, at the sizes panels use.
TSniPixmaps SniPixmaps(const QIcon& icon);

class TStatusNotifierItem : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kObjectPath = "/StatusNotifierItem";

    // The name panels show for the program's item.
    static constexpr const char* kTitle = "Pellmark";
    // The program's icon in the icon theme.
    static constexpr const char* kIconName = "pellmark";

    explicit TStatusNotifierItem(QObject* parent = nullptr,
                                 const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~TStatusNotifierItem() override;

    // Registers with the watcher now on the bus; true when it took the item.
    bool Register();
    // A host shows the items the watcher holds.
    static bool HostPresent();
    const QString& ServiceName() const { return service_; }

    // themeName: the icon theme's name for icon, when it is one of the theme's ("" while the
    // icon shows something else, an animation frame say); offered only where the theme has it.
    void SetIcon(const QIcon& icon, const QString& themeName = {});
    const QString& IconName() const { return iconName_; }
    // The menu exported with the item; the caller keeps it, and unsets it (nullptr) before it goes.
    void SetMenu(QMenu* menu);
    // The exported menu's object path; "/" while there is none.
    QDBusObjectPath MenuPath() const;
    void SetToolTip(const QString& tip);
    const TSniPixmaps& Pixmaps() const { return pixmaps_; }
    const QString& ToolTip() const { return tip_; }

    std::function<void()> OnActivate;
    std::function<void(int x, int y)> OnContextMenu;

  signals:
    void NewIcon();
    void NewToolTip();

  private:
    QDBusConnection bus_;
    QString service_;
    QString iconName_;
    TDBusMenu* menu_ = nullptr;
    TSniPixmaps pixmaps_;
    QString tip_;
};

// The item's interface on the bus.
class TStatusNotifierAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(TSniPixmaps IconPixmap READ IconPixmap)
    Q_PROPERTY(QString OverlayIconName READ Empty)
    Q_PROPERTY(TSniPixmaps OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ Empty)
    Q_PROPERTY(TSniPixmaps AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ Empty)
    Q_PROPERTY(TSniToolTip ToolTip READ ToolTip)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
  public:
    explicit TStatusNotifierAdaptor(TStatusNotifierItem* item);

    QString Category() const { return "ApplicationStatus"; }
    QString Id() const { return "pellmark"; }
    QString Title() const { return TStatusNotifierItem::kTitle; }
    QString Status() const { return "Active"; }
    int WindowId() const { return 0; }
    QString Empty() const { return {}; }
    QString IconName() const { return item_->IconName(); }
    QDBusObjectPath Menu() const { return item_->MenuPath(); }
    TSniPixmaps IconPixmap() const { return item_->Pixmaps(); }
    TSniPixmaps NoPixmaps() const { return {}; }
    TSniToolTip ToolTip() const;
    bool ItemIsMenu() const { return false; }

  public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

  signals:
    void NewTitle();
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

  private:
    TStatusNotifierItem* item_;
};
