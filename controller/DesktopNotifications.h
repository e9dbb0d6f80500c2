// TDesktopNotifications: the pop-up as the scan and the alarm check are handed it, which also
// tells of each reminder and alarm that comes up in a desktop notification
// (org.freedesktop.Notifications on the session bus), while the option is on and a notification
// server runs. Everything else goes on to the pop-up. Choosing OK or the snooze in the
// notification answers the pop-up as its own buttons do; the pop-up answered closes the
// notification. An alarm's notification stays until it is answered.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "editors/PopupShowing.h"
#include "model/PopupContent.h"

class TEventTypeLookup;
namespace settings {
class TAppliedOptions;
}

namespace controller {

inline constexpr const char* kNotificationsService = "org.freedesktop.Notifications";
inline constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
// The keys of the notification's actions.
inline constexpr const char* kAcknowledgeAction = "acknowledge";
inline constexpr const char* kSnoozeAction = "snooze";

class TDesktopNotifications : public QObject, public TPopupShowing {
    Q_OBJECT
  public:
    // popup and options outlive this; bus is the session bus the notifications go to.
    TDesktopNotifications(TPopupShowing& popup, const settings::TAppliedOptions& options,
                          QDBusConnection bus, QObject* parent = nullptr);
    ~TDesktopNotifications() override;
    // Where the event types' pictures are looked up; without it a notification has none.
    void UseEventTypes(TEventTypeLookup& types) { eventTypes_ = &types; }

    void Hold(const model::TPopupContent& content) override;
    void ShowModal() override;
    void ShowAgain() override { popup_.ShowAgain(); }
    bool Snoozed() const override { return popup_.Snoozed(); }
    void CameUpQuietly() override;
    void Acknowledge() override { popup_.Acknowledge(); }
    void SnoozeBySetLength() override { popup_.SnoozeBySetLength(); }
    int SnoozeLength() const override { return popup_.SnoozeLength(); }

    // The pop-up was answered or closed, whichever way: the notification of what it holds goes.
    void PopupAnswered();

  signals:
    // The snooze chosen in the notification of a reminder the pop-up no longer holds (several
    // came up behind the tray icon): its alarm is to go off at due.
    void SnoozeAsked(const model::TPopupSubject& subject, model::TDateTime due);

  private slots:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

  private:
    struct TSent;
    // Sends the notification of what the pop-up holds, when notifications go out.
    void Notify();
    // Sends the notification once the server told whether it reads the body as markup.
    void Send(const std::shared_ptr<TSent>& sent, bool marksUp);
    bool ServerRuns() const;
    void Close(uint id);

    TPopupShowing& popup_;
    const settings::TAppliedOptions& options_;
    QDBusConnection bus_;
    TEventTypeLookup* eventTypes_ = nullptr;
    model::TPopupContent held_;
    // The notification of what the pop-up holds, once sent; the server's id comes later.
    std::shared_ptr<TSent> current_;
    // The notifications shown, by the server's id.
    std::map<uint, std::shared_ptr<TSent>> open_;
};

// A notification's texts as the server shows them: marked up (the server's capabilities name
// "body-markup") the text is escaped, so that "<b>" and "&" read as written.
QString NotificationBody(const model::TPopupContent& content, bool serverMarksUp);
QString NotificationSummary(const model::TPopupContent& content);

}  // namespace controller
