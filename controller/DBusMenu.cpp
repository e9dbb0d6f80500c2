#include "controller/DBusMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuLayout& layout) {
    out.beginStructure();
    out << layout.id << layout.properties;
    out.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const TDBusMenuLayout& child : layout.children)
        out << QDBusVariant(QVariant::fromValue(child));
    out.endArray();
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuLayout& layout) {
    in.beginStructure();
    in >> layout.id >> layout.properties;
    layout.children.clear();
    in.beginArray();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        const QDBusArgument inner = child.variant().value<QDBusArgument>();
        TDBusMenuLayout item;
        inner >> item;
        layout.children.append(item);
    }
    in.endArray();
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuItem& item) {
    out.beginStructure();
    out << item.id << item.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuItem& item) {
    in.beginStructure();
    in >> item.id >> item.properties;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuRemoved& removed) {
    out.beginStructure();
    out << removed.id << removed.names;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuRemoved& removed) {
    in.beginStructure();
    in >> removed.id >> removed.names;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const TDBusMenuEvent& event) {
    out.beginStructure();
    out << event.id << event.eventId << event.data << event.timestamp;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, TDBusMenuEvent& event) {
    in.beginStructure();
    in >> event.id >> event.eventId >> event.data >> event.timestamp;
    in.endStructure();
    return in;
}

QString DBusMenuLabel(const QString& text) {
    QString label;
    label.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'_') {
            label += QStringLiteral("__");
        } else if (c == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                label += u'&';
                ++i;
            } else {
                label += u'_';
            }
        } else {
            label += c;
        }
    }
    return label;
}

TDBusMenu::TDBusMenu(QMenu* menu, const QDBusConnection& bus, QObject* parent)
    : QObject(parent), menu_(menu), bus_(bus) {
    qDBusRegisterMetaType<TDBusMenuLayout>();
    qDBusRegisterMetaType<TDBusMenuItem>();
    qDBusRegisterMetaType<TDBusMenuItems>();
    qDBusRegisterMetaType<TDBusMenuRemoved>();
    qDBusRegisterMetaType<TDBusMenuRemovedList>();
    qDBusRegisterMetaType<TDBusMenuEvent>();
    qDBusRegisterMetaType<TDBusMenuEvents>();
    qDBusRegisterMetaType<QList<int>>();
    // The signals and slots name the lists by these names.
    qRegisterMetaType<TDBusMenuItems>("TDBusMenuItems");
    qRegisterMetaType<TDBusMenuRemovedList>("TDBusMenuRemovedList");
    qRegisterMetaType<TDBusMenuEvents>("TDBusMenuEvents");
    if (menu_) {
        for (QAction* action : menu_->actions()) IdOf(action);
        menu_->installEventFilter(this);
    }
    new TDBusMenuAdaptor(this);
    exported_ = bus_.registerObject(kObjectPath, this);
}

TDBusMenu::~TDBusMenu() {
    if (exported_) bus_.unregisterObject(kObjectPath);
}

int TDBusMenu::IdOf(QAction* action) {
    const auto known = ids_.constFind(action);
    if (known != ids_.constEnd()) return *known;
    const int id = nextId_++;
    ids_.insert(action, id);
    actions_.insert(id, action);
    return id;
}

QAction* TDBusMenu::ActionOf(int id) const {
    const QPointer<QAction> action = actions_.value(id);
    return action && menu_ && menu_->actions().contains(action.data()) ? action.data() : nullptr;
}

bool TDBusMenu::Known(int id) const {
    return id == 0 ? !menu_.isNull() : ActionOf(id) != nullptr;
}

QVariantMap TDBusMenu::PropertiesOf(int id, const QStringList& names) {
    QVariantMap all;
    if (id == 0) {
        all.insert("children-display", QStringLiteral("submenu"));
    } else if (QAction* action = ActionOf(id)) {
        if (action->isSeparator()) {
            all.insert("type", QStringLiteral("separator"));
        } else {
            all.insert("label", DBusMenuLabel(action->text()));
            if (action->isCheckable()) {
                const bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
                all.insert("toggle-type",
                           radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
                all.insert("toggle-state", action->isChecked() ? 1 : 0);
            }
        }
        all.insert("enabled", action->isEnabled());
        all.insert("visible", action->isVisible());
    }
    if (names.isEmpty()) return all;
    QVariantMap asked;
    for (const QString& name : names)
        if (all.contains(name)) asked.insert(name, all.value(name));
    return asked;
}

bool TDBusMenu::Layout(int parentId, int depth, const QStringList& names, TDBusMenuLayout& layout) {
    if (!Known(parentId)) return false;
    layout = {parentId, PropertiesOf(parentId, names), {}};
    // Only the menu has children; a depth of 0 asks for the item alone.
    if (parentId != 0 || depth == 0) return true;
    for (QAction* action : menu_->actions()) {
        const int id = IdOf(action);
        layout.children.append({id, PropertiesOf(id, names), {}});
    }
    return true;
}

TDBusMenuItems TDBusMenu::Properties(const QList<int>& ids, const QStringList& names) {
    TDBusMenuItems items;
    for (const int id : ids)
        if (Known(id)) items.append({id, PropertiesOf(id, names)});
    return items;
}

bool TDBusMenu::Event(int id, const QString& eventId) {
    if (!Known(id)) return false;
    if (id == 0) {
        // The panel opened or closed the menu it drew.
        if (eventId == QLatin1String("opened")) emit menu_->aboutToShow();
        if (eventId == QLatin1String("closed")) emit menu_->aboutToHide();
        return true;
    }
    if (eventId != QLatin1String("clicked")) return true;
    QAction* action = ActionOf(id);
    if (!action->isEnabled() || !action->isVisible()) return true;
    // After the reply: the command may open a window, or a question with a loop of its own.
    QTimer::singleShot(0, action, [action = QPointer<QAction>(action)] {
        if (action) action->trigger();
    });
    return true;
}

bool TDBusMenu::AboutToShow(int id) {
    if (id != 0 || !menu_) return false;
    const uint before = revision_;
    const bool pending = layoutChanged_ || !changed_.isEmpty();
    emit menu_->aboutToShow();
    return pending || layoutChanged_ || !changed_.isEmpty() || revision_ != before;
}

bool TDBusMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_) {
        switch (event->type()) {
            case QEvent::ActionAdded:
            case QEvent::ActionRemoved:
                layoutChanged_ = true;
                Announce();
                break;
            case QEvent::ActionChanged: {
                const QAction* action = static_cast<QActionEvent*>(event)->action();
                const auto known = ids_.constFind(const_cast<QAction*>(action));
                if (known != ids_.constEnd()) changed_.insert(*known);
                Announce();
                break;
            }
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TDBusMenu::Announce() {
    if (announcing_) return;
    announcing_ = true;
    QTimer::singleShot(0, this, [this] {
        announcing_ = false;
        if (layoutChanged_) {
            layoutChanged_ = false;
            changed_.clear();
            emit LayoutUpdated(++revision_, 0);
            return;
        }
        TDBusMenuItems updated;
        for (const int id : std::as_const(changed_))
            if (Known(id)) updated.append({id, PropertiesOf(id, {})});
        changed_.clear();
        if (!updated.isEmpty()) emit ItemsPropertiesUpdated(updated, {});
    });
}

TDBusMenuAdaptor::TDBusMenuAdaptor(TDBusMenu* menu) : QDBusAbstractAdaptor(menu), menu_(menu) {
    connect(menu, &TDBusMenu::LayoutUpdated, this, &TDBusMenuAdaptor::LayoutUpdated);
    connect(menu, &TDBusMenu::ItemsPropertiesUpdated, this,
            &TDBusMenuAdaptor::ItemsPropertiesUpdated);
}

QString TDBusMenuAdaptor::TextDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? "rtl" : "ltr";
}

void TDBusMenuAdaptor::UnknownItem(int id) {
    if (menu_->calledFromDBus())
        menu_->sendErrorReply(QDBusError::InvalidArgs,
                              QString("The menu has no item %1; its layout is at revision %2.")
                                  .arg(id)
                                  .arg(menu_->Revision()));
}

uint TDBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 TDBusMenuLayout& layout) {
    if (!menu_->Layout(parentId, recursionDepth, propertyNames, layout)) UnknownItem(parentId);
    return menu_->Revision();
}

TDBusMenuItems TDBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                    const QStringList& propertyNames) {
    return menu_->Properties(ids, propertyNames);
}

QDBusVariant TDBusMenuAdaptor::GetProperty(int id, const QString& name) {
    const TDBusMenuItems items = menu_->Properties({id}, {name});
    if (items.isEmpty()) {
        UnknownItem(id);
        return QDBusVariant(QVariant(0));
    }
    if (!items.first().properties.contains(name)) {
        menu_->sendErrorReply(QDBusError::InvalidArgs,
                              QString("The menu's item %1 has no property %2.").arg(id).arg(name));
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(items.first().properties.value(name));
}

void TDBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!menu_->Event(id, eventId)) UnknownItem(id);
}

QList<int> TDBusMenuAdaptor::EventGroup(const TDBusMenuEvents& events) {
    QList<int> errors;
    for (const TDBusMenuEvent& event : events)
        if (!menu_->Event(event.id, event.eventId)) errors.append(event.id);
    if (!events.isEmpty() && errors.size() == events.size())
        menu_->sendErrorReply(QDBusError::InvalidArgs, "The menu has none of the items named.");
    return errors;
}

bool TDBusMenuAdaptor::AboutToShow(int id) {
    if (!menu_->Known(id)) {
        UnknownItem(id);
        return false;
    }
    return menu_->AboutToShow(id);
}

QList<int> TDBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    QList<int> updates;
    for (const int id : ids) {
        if (!menu_->Known(id))
            idErrors.append(id);
        else if (menu_->AboutToShow(id))
            updates.append(id);
    }
    return updates;
}
