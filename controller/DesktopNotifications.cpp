#include "controller/DesktopNotifications.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QStringList>
#include <QVariantMap>

#include "editors/EventTypeLookup.h"
#include "platform/gui/StoredText.h"
#include "settings/AppliedOptions.h"

namespace controller {

namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";
// How long a question to the server may take before the program goes on without it.
constexpr int kAskTimeoutMs = 2000;
// The picture is sent at most this wide and high; servers show it smaller still.
constexpr int kPictureSide = 128;
// The urgency levels notification servers know: low 0, normal 1, critical 2.
constexpr uchar kNormalUrgency = 1;
constexpr uchar kCriticalUrgency = 2;

// The type's picture as the "image-data" hint carries it: width, height, row stride, alpha,
// bits per sample, channels and the RGBA bytes.
QVariant ImageData(const QImage& picture) {
    QImage image = picture;
    if (image.width() > kPictureSide || image.height() > kPictureSide)
        image =
            image.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    argument << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true
             << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(image.constBits()),
                           static_cast<qsizetype>(image.sizeInBytes()));
    argument.endStructure();
    return QVariant::fromValue(argument);
}

}  // namespace

struct TDesktopNotifications::TSent {
    model::TPopupContent Content;
    uint Id = 0;            // 0 until the server answered the Notify call
    bool Answered = false;  // the pop-up was answered before the server's id came
};

QString NotificationSummary(const model::TPopupContent& content) {
    const QString dateText = platform::TextOfStored(content.Subject.Record.DateText);
    if (!dateText.isEmpty()) return dateText;
    return content.What == model::TPopupOccasion::Alarm ? QStringLiteral("Alarm")
                                                        : QStringLiteral("Reminder");
}

QString NotificationBody(const model::TPopupContent& content, bool serverMarksUp) {
    const model::TDatabaseData& record = content.Subject.Record;
    QStringList lines;
    for (const std::string* text : {&record.EventType, &record.Description}) {
        const QString line = platform::TextOfStored(*text);
        if (!line.isEmpty()) lines << (serverMarksUp ? line.toHtmlEscaped() : line);
    }
    return lines.join('\n');
}

TDesktopNotifications::TDesktopNotifications(TPopupShowing& popup,
                                             const settings::TAppliedOptions& options,
                                             QDBusConnection bus, QObject* parent)
    : QObject(parent), popup_(popup), options_(options), bus_(std::move(bus)) {
    bus_.connect(kNotificationsService, kNotificationsPath, kInterface, "ActionInvoked", this,
                 SLOT(ActionInvoked(uint, QString)));
    bus_.connect(kNotificationsService, kNotificationsPath, kInterface, "NotificationClosed", this,
                 SLOT(NotificationClosed(uint, uint)));
}

TDesktopNotifications::~TDesktopNotifications() = default;

void TDesktopNotifications::Hold(const model::TPopupContent& content) {
    // A notification sent for what it held before stays, and its actions still answer it.
    current_.reset();
    held_ = content;
    popup_.Hold(content);
}

void TDesktopNotifications::ShowModal() {
    Notify();
    popup_.ShowModal();
}

void TDesktopNotifications::CameUpQuietly() {
    Notify();
    popup_.CameUpQuietly();
}

bool TDesktopNotifications::ServerRuns() const {
    if (!bus_.isConnected() || !bus_.interface()) return false;
    return bus_.interface()->isServiceRegistered(kNotificationsService).value();
}

void TDesktopNotifications::Notify() {
    if (!options_.Values().DesktopNotifications || !ServerRuns()) return;
    auto sent = std::make_shared<TSent>();
    sent->Content = held_;
    current_ = sent;
    // The server's capabilities first: they tell whether the body is read as markup. Nothing
    // waits for the server; the pop-up comes up meanwhile.
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        kNotificationsService, kNotificationsPath, kInterface, "GetCapabilities");
    auto* asked = new QDBusPendingCallWatcher(bus_.asyncCall(ask, kAskTimeoutMs), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this,
            [this, sent](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QStringList> capabilities = *call;
                // Answered meanwhile: there is nothing left to tell.
                if (!sent->Answered)
                    Send(sent, !capabilities.isError() &&
                                   capabilities.value().contains(QStringLiteral("body-markup")));
            });
}

void TDesktopNotifications::Send(const std::shared_ptr<TSent>& sent, bool marksUp) {
    const model::TPopupContent& content = sent->Content;
    const bool alarm = content.What == model::TPopupOccasion::Alarm;
    QVariantMap hints;
    hints["urgency"] = QVariant::fromValue(alarm ? kCriticalUrgency : kNormalUrgency);
    if (eventTypes_)
        if (const std::optional<TEventTypeTexts> type =
                eventTypes_->FindEventType(content.Subject.Record.EventType);
            type && !type->Bitmap.isEmpty())
            if (const QImage picture(type->Bitmap); !picture.isNull())
                hints["image-data"] = ImageData(picture);
    const QStringList actions{kAcknowledgeAction, QStringLiteral("OK"), kSnoozeAction,
                              QStringLiteral("Snooze %1 minutes").arg(popup_.SnoozeLength())};
    QDBusMessage notify = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                                         kInterface, "Notify");
    // An alarm stays until it is answered; a reminder goes when the server decides.
    notify << QStringLiteral("Pellmark") << uint(0) << QString() << NotificationSummary(content)
           << NotificationBody(content, marksUp) << actions << hints << (alarm ? 0 : -1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify, kAskTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, sent](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) return;  // no notification: the pop-up and tray still tell
                sent->Id = reply.value();
                if (sent->Answered)
                    Close(sent->Id);
                else
                    open_[sent->Id] = sent;
            });
}

void TDesktopNotifications::Close(uint id) {
    open_.erase(id);
    bus_.asyncCall(QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                                  kInterface, "CloseNotification")
                   << id);
}

void TDesktopNotifications::PopupAnswered() {
    if (!current_) return;
    current_->Answered = true;
    if (current_->Id != 0) Close(current_->Id);
    current_.reset();
}

void TDesktopNotifications::ActionInvoked(uint id, const QString& action) {
    const auto found = open_.find(id);
    if (found == open_.end()) return;  // another program's notification, or one answered
    const std::shared_ptr<TSent> sent = found->second;
    open_.erase(found);
    sent->Answered = true;
    const bool held = sent == current_;
    if (held) current_.reset();
    if (action == kAcknowledgeAction) {
        // A reminder the pop-up no longer holds was acknowledged by being seen.
        if (held) popup_.Acknowledge();
    } else if (action == kSnoozeAction) {
        if (held)
            popup_.SnoozeBySetLength();
        else
            emit SnoozeAsked(sent->Content.Subject, model::Now() + popup_.SnoozeLength() / 1440.0);
    }
}

void TDesktopNotifications::NotificationClosed(uint id, uint) {
    open_.erase(id);
}

}  // namespace controller
