// The controller's own tray menu read and clicked over com.canonical.dbusmenu, as a panel that
// draws the menu itself does, on a bus of the test's own: the click opens the item's window, and
// the menu's own decision on the address book reaches the panel.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>

#include "controller/DBusMenu.h"
#include "controller/SetAlarm.h"
#include "controller/fInvisible.h"
#include "tests/controller/ControllerFixture.h"
#include "tests/support/QtPrivateBus.h"

namespace controller_tests {
namespace {

class TrayMenuOverBusTest : public ControllerTest {
  protected:
    QDBusMessage Call(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            bus_.Service().baseService(), TDBusMenu::kObjectPath, "com.canonical.dbusmenu", method);
        call.setArguments(arguments);
        return bus_.Call(call);
    }
    // The item's number and whether it shows, by its label.
    std::pair<int, bool> Item(const QString& label) {
        const QDBusMessage reply = Call("GetLayout", {0, -1, QStringList()});
        TDBusMenuLayout layout;
        if (reply.arguments().size() == 2) reply.arguments().at(1).value<QDBusArgument>() >> layout;
        for (const TDBusMenuLayout& item : layout.children)
            if (item.properties.value("label").toString() == label)
                return {item.id, item.properties.value("visible").toBool()};
        ADD_FAILURE() << "no item " << label.toStdString() << ": "
                      << reply.errorMessage().toStdString();
        return {-1, false};
    }

    testing_support::PrivateBus bus_;
};

TEST_F(TrayMenuOverBusTest, ClickOpensTheWindowAndTheOptionDecidesTheAddressBook) {
    if (!bus_.Skipped().isEmpty()) GTEST_SKIP() << bus_.Skipped().toStdString();
    StartController();
    TDBusMenu exported(controller_->PopupMenu1, bus_.Service());

    ASSERT_FALSE(forms_.Alarm->isVisible());
    const QVariant none = QVariant::fromValue(QDBusVariant(QVariant(0)));
    const QDBusMessage click = Call("Event", {Item("Set An A_larm").first, "clicked", none, 0u});
    ASSERT_EQ(QDBusMessage::ReplyMessage, click.type()) << click.errorMessage().toStdString();
    EXPECT_TRUE(testing_support::RunEventsUntil([&] { return forms_.Alarm->isVisible(); }));

    for (const bool show : {false, true}) {
        Apply([show](settings::TOptionValues& v) { v.ShowAddress = show; });
        Call("AboutToShow", {0});
        EXPECT_EQ(show, Item("Address _Book").second) << show;
    }
}

}  // namespace
}  // namespace controller_tests
