// The tray menu as panels read it over the bus (com.canonical.dbusmenu), through QtDBus on a bus
// of the test's own: the layout is the menu's own actions, a click over the bus triggers the
// action, the menu's aboutToShow decides what shows, and changes reach the panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>

#include "controller/DBusMenu.h"
#include "controller/StatusNotifierItem.h"
#include "tests/support/QtPrivateBus.h"

namespace controller_tests {
namespace {

using testing_support::PrivateBus;
using testing_support::RunEventsUntil;

struct LabelCase {
    const char* text;
    const char* label;
};

TEST(DBusMenuLabel, MarksTheMnemonicAsDBusMenuDoes) {
    const LabelCase cases[] = {
        {"&Help", "_Help"},
        {"Add/Edit &Reminders", "Add/Edit _Reminders"},
        {"snake_case", "snake__case"},
        {"Salt && &Pepper", "Salt & _Pepper"},
        {"Plain", "Plain"},
    };
    for (const LabelCase& c : cases) EXPECT_EQ(QString(c.label), DBusMenuLabel(c.text)) << c.text;
}

class DBusMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!bus_.Skipped().isEmpty()) GTEST_SKIP() << bus_.Skipped().toStdString();
        help_ = menu_.addAction("&Help");
        menu_.addSeparator();
        book_ = menu_.addAction("Address &Book");
        animate_ = menu_.addAction("A&nimate");
        animate_->setCheckable(true);
        animate_->setChecked(true);
        animate_->setEnabled(false);
        // As the tray menu does: whether the address book shows is decided as the menu opens.
        QObject::connect(&menu_, &QMenu::aboutToShow, [this] { book_->setVisible(showBook_); });
        qDBusRegisterMetaType<TDBusMenuLayout>();
    }

    QDBusMessage Call(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(Service(), TDBusMenu::kObjectPath,
                                                           "com.canonical.dbusmenu", method);
        call.setArguments(arguments);
        return bus_.Call(call);
    }
    QString Service() const { return bus_.Service().baseService(); }

    // The whole layout as a panel asks for it.
    TDBusMenuLayout Layout() {
        const QDBusMessage reply = Call("GetLayout", {0, -1, QStringList()});
        EXPECT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
        TDBusMenuLayout layout;
        if (reply.arguments().size() == 2) reply.arguments().at(1).value<QDBusArgument>() >> layout;
        return layout;
    }
    int IdOf(const QString& label) {
        for (const TDBusMenuLayout& item : Layout().children)
            if (item.properties.value("label").toString() == label) return item.id;
        ADD_FAILURE() << "no item " << label.toStdString();
        return -1;
    }

    PrivateBus bus_;
    QMenu menu_;
    QAction* help_ = nullptr;
    QAction* book_ = nullptr;
    QAction* animate_ = nullptr;
    bool showBook_ = true;
};

TEST_F(DBusMenuTest, LayoutIsTheMenusOwnActions) {
    TDBusMenu exported(&menu_, bus_.Service());
    ASSERT_TRUE(exported.Exported());
    const TDBusMenuLayout layout = Layout();
    EXPECT_EQ(0, layout.id);
    EXPECT_EQ("submenu", layout.properties.value("children-display").toString());
    ASSERT_EQ(4, layout.children.size());
    EXPECT_EQ("_Help", layout.children[0].properties.value("label").toString());
    EXPECT_EQ("separator", layout.children[1].properties.value("type").toString());
    EXPECT_EQ("Address _Book", layout.children[2].properties.value("label").toString());
    const QVariantMap animate = layout.children[3].properties;
    EXPECT_EQ("checkmark", animate.value("toggle-type").toString());
    EXPECT_EQ(1, animate.value("toggle-state").toInt());
    EXPECT_FALSE(animate.value("enabled").toBool());
    // Each item keeps its number.
    EXPECT_EQ(layout.children[2].id, IdOf("Address _Book"));

    // Only the properties asked for, of the items asked for.
    const QDBusMessage group =
        Call("GetGroupProperties",
             {QVariant::fromValue(QList<int>{layout.children[0].id}), QStringList{"label"}});
    ASSERT_EQ(QDBusMessage::ReplyMessage, group.type()) << group.errorMessage().toStdString();
    TDBusMenuItems items;
    group.arguments().at(0).value<QDBusArgument>() >> items;
    ASSERT_EQ(1, items.size());
    EXPECT_EQ(QStringList{"label"}, items[0].properties.keys());
}

TEST_F(DBusMenuTest, ClickTriggersTheActionAfterTheAnswer) {
    TDBusMenu exported(&menu_, bus_.Service());
    QSignalSpy helped(help_, &QAction::triggered);
    QSignalSpy animated(animate_, &QAction::triggered);
    const QVariant none = QVariant::fromValue(QDBusVariant(QVariant(0)));
    const QDBusMessage reply = Call("Event", {IdOf("_Help"), "clicked", none, 0u});
    EXPECT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
    EXPECT_TRUE(RunEventsUntil([&] { return helped.count() == 1; }));
    // A disabled item does nothing, as in the menu itself; "hovered" is no click.
    Call("Event", {IdOf("A_nimate"), "clicked", none, 0u});
    Call("Event", {IdOf("_Help"), "hovered", none, 0u});
    QCoreApplication::processEvents();
    EXPECT_EQ(0, animated.count());
    EXPECT_EQ(1, helped.count());
    // An item the menu does not have is an error the panel hears.
    const QDBusMessage unknown = Call("Event", {4711, "clicked", none, 0u});
    EXPECT_EQ(QDBusMessage::ErrorMessage, unknown.type());
    EXPECT_TRUE(unknown.errorMessage().contains("4711")) << unknown.errorMessage().toStdString();
}

TEST_F(DBusMenuTest, AboutToShowRunsTheMenusOwnDecisionAndTellsThePanel) {
    TDBusMenu exported(&menu_, bus_.Service());
    const int book = IdOf("Address _Book");
    TDBusMenuItems updated;
    QObject::connect(
        &exported, &TDBusMenu::ItemsPropertiesUpdated,
        [&](const TDBusMenuItems& items, const TDBusMenuRemovedList&) { updated = items; });
    // The panel's side hears the signal over the bus (a stand-in slot counts it).
    QAction panel;
    QSignalSpy heard(&panel, &QAction::triggered);
    ASSERT_TRUE(bus_.Caller().connect(Service(), TDBusMenu::kObjectPath, "com.canonical.dbusmenu",
                                      "ItemsPropertiesUpdated", &panel, SLOT(trigger())));

    showBook_ = false;
    const QDBusMessage reply = Call("AboutToShow", {0});
    ASSERT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().at(0).toBool());
    EXPECT_TRUE(RunEventsUntil([&] { return heard.count() == 1; }));
    ASSERT_EQ(1, updated.size());
    EXPECT_EQ(book, updated[0].id);
    EXPECT_FALSE(updated[0].properties.value("visible").toBool());
    EXPECT_FALSE(Layout().children[2].properties.value("visible").toBool());

    // Nothing changed: no update needed.
    const QDBusMessage again = Call("AboutToShow", {0});
    EXPECT_FALSE(again.arguments().at(0).toBool());
}

TEST_F(DBusMenuTest, AddedActionMakesANewLayoutRevision) {
    TDBusMenu exported(&menu_, bus_.Service());
    QSignalSpy layoutUpdated(&exported, &TDBusMenu::LayoutUpdated);
    const uint before = Call("GetLayout", {0, -1, QStringList()}).arguments().at(0).toUInt();
    menu_.addAction("&Close");
    EXPECT_TRUE(RunEventsUntil([&] { return layoutUpdated.count() == 1; }));
    const QDBusMessage reply = Call("GetLayout", {0, -1, QStringList()});
    EXPECT_GT(reply.arguments().at(0).toUInt(), before);
    EXPECT_EQ(5, Layout().children.size());
    EXPECT_NE(-1, IdOf("_Close"));
}

TEST_F(DBusMenuTest, TheItemNamesItsMenuIconAndTitle) {
    TStatusNotifierItem item(nullptr, bus_.Service());
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    // A name the icon theme does not have is not offered: the pictures are.
    item.SetIcon(QIcon(picture), "no-such-icon-in-any-theme");
    item.SetMenu(&menu_);
    const auto property = [&](const char* name) {
        QDBusMessage get =
            QDBusMessage::createMethodCall(item.ServiceName(), TStatusNotifierItem::kObjectPath,
                                           "org.freedesktop.DBus.Properties", "Get");
        get.setArguments({"org.kde.StatusNotifierItem", name});
        const QDBusMessage reply = bus_.Call(get);
        EXPECT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    };
    EXPECT_EQ("Pellmark", property("Title").toString());
    EXPECT_EQ("", property("IconName").toString());
    const QString path = property("Menu").value<QDBusObjectPath>().path();
    EXPECT_EQ(TDBusMenu::kObjectPath, path);
    // The menu at that path is this one, on the item's connection.
    QDBusMessage layout = QDBusMessage::createMethodCall(item.ServiceName(), path,
                                                         "com.canonical.dbusmenu", "GetLayout");
    layout.setArguments({0, 1, QStringList{"label"}});
    const QDBusMessage reply = bus_.Call(layout);
    ASSERT_EQ(QDBusMessage::ReplyMessage, reply.type()) << reply.errorMessage().toStdString();
    TDBusMenuLayout read;
    reply.arguments().at(1).value<QDBusArgument>() >> read;
    EXPECT_EQ(4, read.children.size());
    item.SetMenu(nullptr);
    EXPECT_EQ("/", property("Menu").value<QDBusObjectPath>().path());
}

}  // namespace
}  // namespace controller_tests
