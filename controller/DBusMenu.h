// TDBusMenu: a QMenu exported over the session bus as com.canonical.dbusmenu, for panels that draw
// a StatusNotifierItem's menu themselves. The layout is read from the menu's own actions each time
// a panel asks, so nothing is kept twice: a panel's click triggers the menu's QAction (after the
// call has been answered, as the action may open a window with a loop of its own), AboutToShow
// runs the menu's aboutToShow (which decides what shows), and the panel hears of an item that
// changed (its text, visibility, enabled or checked state) and of items added or removed. Item 0
// is the menu itself; each action keeps its own number for the menu's life. One level: the tray
// menu has no submenus.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

// One item and, below it, its children: (ia{sv}av), each child a variant holding the same.
struct TDBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<TDBusMenuLayout> children;
};
// An item's properties: (ia{sv}).
struct TDBusMenuItem {
    int id = 0;
    QVariantMap properties;
};
using TDBusMenuItems = QList<TDBusMenuItem>;
// The properties an item no longer has: (ias).
struct TDBusMenuRemoved {
    int id = 0;
    QStringList names;
};
using TDBusMenuRemovedList = QList<TDBusMenuRemoved>;
// One event of EventGroup: (isvu).
struct TDBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using TDBusMenuEvents = QList<TDBusMenuEvent>;
Q_DECLARE_METATYPE(TDBusMenuLayout)
Q_DECLARE_METATYPE(TDBusMenuItem)
Q_DECLARE_METATYPE(TDBusMenuRemoved)
Q_DECLARE_METATYPE(TDBusMenuEvent)

QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuRemoved& removed);
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuRemoved& removed);
QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuEvent& event);

// The menu text as dbusmenu writes it: the mnemonic marked with "_" rather than "&", a "_" of
// the text itself doubled, "&&" a plain "&".
QString DBusMenuLabel(const QString& text);

// The calls it answers carry their context (QDBusContext) here, where the adaptor's errors go.
class TDBusMenu : public QObject, public QDBusContext {
    Q_OBJECT
  public:
    static constexpr const char* kObjectPath = "/MenuBar";

    // Exports menu at kObjectPath on bus; it leaves the bus with this object.
    TDBusMenu(QMenu* menu, const QDBusConnection& bus, QObject* parent = nullptr);
    ~TDBusMenu() override;

    // Whether the menu is on the bus.
    bool Exported() const { return exported_; }
    uint Revision() const { return revision_; }

    // What the interface offers (TDBusMenuAdaptor calls these). Empty names: every property.
    // False (with nothing in layout) for an id that is no item of the menu.
    bool Layout(int parentId, int depth, const QStringList& names, TDBusMenuLayout& layout);
    TDBusMenuItems Properties(const QList<int>& ids, const QStringList& names);
    // Triggers the item's action for a "clicked" event, opens ("opened") the menu; false for an
    // unknown id.
    bool Event(int id, const QString& eventId);
    // Runs the menu's aboutToShow for item 0; true when the layout changed meanwhile.
    bool AboutToShow(int id);
    bool Known(int id) const;

  signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemsPropertiesUpdated(const TDBusMenuItems& updated, const TDBusMenuRemovedList& removed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int IdOf(QAction* action);
    QAction* ActionOf(int id) const;
    QVariantMap PropertiesOf(int id, const QStringList& names);
    // Tells the panels of what changed, once the changes of one turn of the event loop are in.
    void Announce();

    QPointer<QMenu> menu_;
    QDBusConnection bus_;
    bool exported_ = false;
    uint revision_ = 1;
    int nextId_ = 1;
    QHash<QAction*, int> ids_;
    QHash<int, QPointer<QAction>> actions_;
    bool layoutChanged_ = false;
    QSet<int> changed_;
    bool announcing_ = false;
};

// The com.canonical.dbusmenu interface of a TDBusMenu.
class TDBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)
  public:
    explicit TDBusMenuAdaptor(TDBusMenu* menu);

    uint Version() const { return 3; }
    QString TextDirection() const;
    QString Status() const { return "normal"; }
    QStringList IconThemePath() const { return {}; }

  public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   TDBusMenuLayout& layout);
    TDBusMenuItems GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const TDBusMenuEvents& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

  signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemsPropertiesUpdated(const TDBusMenuItems& updatedProps,
                                const TDBusMenuRemovedList& removedProps);
    void ItemActivationRequested(int id, uint timestamp);

  private:
    void UnknownItem(int id);

    TDBusMenu* menu_;
};
