// Reminders and alarms told of in desktop notifications, on a private session bus with a small
// notification server of the test's own: what the Notify call carries (the date text, the type
// and description escaped for the server's markup, the type's picture as image data, the
// actions, an alarm's urgency and lasting), an action chosen in the notification answering the
// pop-up, and the pop-up answered closing the notification.
#include <signal.h>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <fstream>

#include "app/WindowWiring.h"
#include "controller/AlarmCheck.h"
#include "controller/DesktopNotifications.h"
#include "controller/ReminderScan.h"
#include "controller/fInvisible.h"
#include "editors/Details.h"
#include "editors/Events.h"
#include "model/EventTypeBlock.h"
#include "peripheral/ColorButton.h"
#include "store/QDB.h"
#include "tests/controller/PopupFixture.h"

namespace controller_tests {
namespace {

// One Notify call as the server received it.
struct NotifyCall {
    QString appName, icon, summary, body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
    uint id = 0;
};

// A notification server: records Notify and CloseNotification, and reads the body as markup.
class FakeNotificationServer : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QList<QVariant> args = message.arguments();
        QList<QVariant> reply;
        if (message.member() == "GetCapabilities") {
            reply << QStringList{"actions", "body", "body-markup"};
        } else if (message.member() == "Notify" && args.size() == 8) {
            NotifyCall call;
            call.appName = args[0].toString();
            call.icon = args[2].toString();
            call.summary = args[3].toString();
            call.body = args[4].toString();
            call.actions = args[5].toStringList();
            call.hints = qdbus_cast<QVariantMap>(args[6]);
            call.timeout = args[7].toInt();
            call.id = static_cast<uint>(calls.size() + 1);
            calls.push_back(call);
            reply << call.id;
        } else if (message.member() == "CloseNotification" && args.size() == 1) {
            closed.push_back(args[0].toUInt());
        } else {
            return false;
        }
        connection.send(message.createReply(reply));
        return true;
    }
    std::vector<NotifyCall> calls;
    std::vector<uint> closed;
};

// The image-data hint's parts: width, height, row stride, alpha, bits, channels, bytes.
struct ImageHint {
    int width = 0, height = 0, stride = 0;
    bool alpha = false;
    int bits = 0, channels = 0;
    QByteArray bytes;
};

ImageHint ReadImageHint(const QVariant& value) {
    ImageHint image;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> image.width >> image.height >> image.stride >> image.alpha >> image.bits >>
        image.channels >> image.bytes;
    argument.endStructure();
    return image;
}

class NotificationTest : public PopupTest {
  protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
        // A bus of the test's own, which reads no service files and nothing of the user's.
        const std::string config = dir_.File("bus.conf");
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path="
                              << dir_.File("bus") << "</listen><auth>EXTERNAL</auth>"
                              << "<policy context=\"default\"><allow send_destination=\"*\"/>"
                              << "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy>"
                              << "</busconfig>";
        QProcess start;
        start.start(daemon, {"--config-file=" + QString::fromStdString(config), "--fork",
                             "--print-address=1", "--print-pid=1", "--nopidfile"});
        ASSERT_TRUE(start.waitForFinished(10000));
        const QStringList printed =
            QString::fromUtf8(start.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(2, printed.size()) << start.readAllStandardError().toStdString();
        address_ = printed[0];
        daemonPid_ = printed[1].toInt();
        // The program's and the server's ends, as two processes would have them.
        QDBusConnection server = QDBusConnection::connectToBus(address_, "notification-server");
        ASSERT_TRUE(server.isConnected());
        ASSERT_TRUE(server.registerVirtualObject(controller::kNotificationsPath, &server_));
        ASSERT_TRUE(server.registerService(controller::kNotificationsService));
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus("notification-server");
        QDBusConnection::disconnectFromBus("pellmark");
        if (daemonPid_ > 0) kill(daemonPid_, SIGTERM);
    }

    // The windows started as at program start, the pop-up's notifications going to the test's
    // bus in place of the session's, wired as the program wires them.
    void StartWindowsOnTestBus() {
        StartWindows();
        forms_.EventEditor->FormCreate();
        delete forms_.Details->findChild<controller::TDesktopNotifications*>();
        ConnectNotifications(forms_, *forms_.Details,
                             QDBusConnection::connectToBus(address_, "pellmark"));
    }
    // An event type on file with a picture of width x height, before the editor starts.
    void StoreTypeWithPicture(const std::string& name, int width, int height) {
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(QColor(0xFF, 0, 0));
        const std::string file = dir_.File(name + ".png");
        ASSERT_TRUE(picture.save(QString::fromStdString(file)));
        store::TQDB events;
        events.setFileName(dir_.File("Events.qdb"));
        const std::string block = model::BuildEventBlock({"", name, file});
        events.AddItem(block.data(), static_cast<std::int32_t>(block.size()),
                       model::EventTypeKey(name));
        events.Close();
    }
    // The server's answer: the action chosen in the notification.
    void Choose(uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            controller::kNotificationsPath, controller::kNotificationsService, "ActionInvoked");
        signal << id << action;
        QDBusConnection::connectToBus(address_, "notification-server").send(signal);
    }
    bool WaitForCalls(std::size_t count) {
        return QTest::qWaitFor([&] { return server_.calls.size() >= count; }, 5000);
    }
    int Scan() {
        controller::TReminderScan scan(*controller_);
        return scan.ScanReminders();
    }
    std::size_t HandSet(const std::string& time, const std::string& text) {
        model::TDatabaseData alarm;
        alarm.AlarmTime = time;
        alarm.DateText = "Dentist";
        alarm.Description = text;
        return controller::QueueHandSetAlarm(*controller_, alarm);
    }

    QString address_;
    int daemonPid_ = 0;
    FakeNotificationServer server_;
};

constexpr const char* kMarkedUp = "<b>Bins</b> & recycling";

TEST_F(NotificationTest, DueReminderIsToldAndAcknowledgedFromTheNotification) {
    StoreTypeWithPicture("Bins", 4, 2);
    StartWindowsOnTestBus();
    model::TReminderFields fields = Reminder("Collection day", 0, 0);
    fields.EventType = "Bins";
    fields.Description = kMarkedUp;
    Put(fields);
    bool answered = false;
    dialogs_.ExpectModal("DetailForm", [&](QDialog& dialog) {
        if (!WaitForCalls(1)) return dialog.result();
        Choose(server_.calls[0].id, controller::kAcknowledgeAction);
        answered = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000);
        return dialog.result();
    });
    EXPECT_EQ(1, Scan());
    ASSERT_EQ(1u, server_.calls.size());
    const NotifyCall& call = server_.calls[0];
    EXPECT_EQ("Pellmark", call.appName.toStdString());
    EXPECT_EQ("Collection day", call.summary.toStdString());
    EXPECT_EQ("Bins\n&lt;b&gt;Bins&lt;/b&gt; &amp; recycling", call.body.toStdString());
    EXPECT_EQ((QStringList{"acknowledge", "OK", "snooze", "Snooze 15 minutes"}), call.actions);
    EXPECT_EQ(-1, call.timeout);
    EXPECT_EQ(1, call.hints.value("urgency").toInt());
    // The picture goes as its pixels, never as a file the server would have to read.
    EXPECT_TRUE(call.icon.isEmpty());
    EXPECT_FALSE(call.hints.contains("image-path"));
    ASSERT_TRUE(call.hints.contains("image-data"));
    const ImageHint image = ReadImageHint(call.hints.value("image-data"));
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(2, image.height);
    EXPECT_EQ(4, image.channels);
    EXPECT_EQ(8, image.bits);
    ASSERT_EQ(image.stride * image.height, image.bytes.size());
    EXPECT_EQ(QByteArray("\xFF\x00\x00\xFF", 4), image.bytes.left(4));  // red, opaque
    // The notification's OK was the pop-up's: it closed accepted and told the controller.
    EXPECT_TRUE(answered);
    EXPECT_EQ(QDialog::Accepted, forms_.Details->result());
    EXPECT_TRUE(controller_->State.AlarmAcknowledged);
    EXPECT_TRUE(server_.closed.empty());  // the server closes what it answered
    EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(NotificationTest, AlarmStaysUntilAnsweredAndOkInThePopupClosesIt) {
    clock_.Set(2026, 12, 24, 14, 0, 5);
    StartWindowsOnTestBus();
    HandSet("14:00", "a & b");
    dialogs_.ExpectModal("DetailForm", [&](QDialog& dialog) {
        if (WaitForCalls(1)) static_cast<TDetailForm&>(dialog).ColorButton1->click();
        return dialog.result();
    });
    controller::CheckAlarms(*controller_);
    ASSERT_EQ(1u, server_.calls.size());
    const NotifyCall& call = server_.calls[0];
    EXPECT_EQ("Dentist", call.summary.toStdString());
    EXPECT_EQ("a &amp; b", call.body.toStdString());
    EXPECT_EQ(0, call.timeout);                         // never expires
    EXPECT_EQ(2, call.hints.value("urgency").toInt());  // critical
    EXPECT_FALSE(call.hints.contains("image-data"));    // a hand-set alarm has no type
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.closed.empty(); }, 5000));
    EXPECT_EQ(std::vector<uint>{call.id}, server_.closed);
    EXPECT_FALSE(controller_->AlarmsPending());
}

TEST_F(NotificationTest, SnoozeInTheNotificationSnoozesTheAlarmByThePopupsLength) {
    clock_.Set(2026, 12, 24, 14, 0, 5);
    StartWindowsOnTestBus();
    const std::size_t row = HandSet("14:00", "stretch");
    dialogs_.ExpectModal("DetailForm", [&](QDialog& dialog) {
        if (!WaitForCalls(1)) return dialog.result();
        Choose(server_.calls[0].id, controller::kSnoozeAction);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
        return dialog.result();
    });
    controller::CheckAlarms(*controller_);
    ASSERT_EQ(1u, server_.calls.size());
    EXPECT_TRUE(forms_.Details->Snoozed());
    ASSERT_TRUE(controller_->AlarmsPending());
    EXPECT_NEAR(model::Now() + 15.0 / 1440.0, controller_->StringGrid1.State(row).Due, 1e-6);
}

struct QuietCase {
    const char* name;
    bool notifications;  // the option
    std::size_t calls;   // Notify calls the server sees
};

class QuietNotificationTest : public NotificationTest,
                              public ::testing::WithParamInterface<QuietCase> {};

// With the pop-up switched off the icon animates and the notification is all that tells, as long
// as it is switched on; its snooze then queues an alarm for the reminder.
TEST_P(QuietNotificationTest, WithoutThePopupOnlyTheNotificationTells) {
    const QuietCase& c = GetParam();
    StartWindowsOnTestBus();
    Apply([&](settings::TOptionValues& v) {
        v.ShowReminder = false;
        v.DesktopNotifications = c.notifications;
    });
    Put(Reminder("Quiet one", 0, 0));
    EXPECT_EQ(1, Scan());
    EXPECT_FALSE(forms_.Details->isVisible());
    EXPECT_TRUE(controller_->Timer1->isActive());  // the icon animates
    QTest::qWait(200);                             // any call on its way reaches the server
    ASSERT_EQ(c.calls, server_.calls.size());
    EXPECT_FALSE(controller_->AlarmsPending());
    if (c.calls == 0) return;
    Choose(server_.calls[0].id, controller::kSnoozeAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller_->AlarmsPending(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Option, QuietNotificationTest,
                         ::testing::Values(QuietCase{"On", true, 1}, QuietCase{"Off", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controller_tests
