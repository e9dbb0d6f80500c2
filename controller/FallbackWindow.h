// TFallbackWindow: on a desktop without a notification area the tray icon cannot be seen, so one
// window stands in as the program's own: it is shown at start, and closing it asks whether to end
// the program (ending as the tray menu's "Close" does, queued alarms and all); "No", or an ending
// that the queued alarms refuse, keeps it shown. Once a notification area is there the window is
// an ordinary one again, hidden until asked for; when that area goes away it stands in again
// (controller::TTrayStandIn decides). It watches the window through an event filter, so the
// window itself knows nothing of it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "controller/TrayStandIn.h"

class TFallbackWindow : public QObject {
    Q_OBJECT
  public:
    // The question asked when the stand-in window is closed.
    static constexpr const char* kEndQuestion =
        "There is no notification area on this desktop, so this window is Pellmark's only one. "
        "End Pellmark?";

    // endProgram ends the program as "Close" does and tells whether it ends.
    TFallbackWindow(QWidget& window, std::function<bool()> endProgram, QObject* parent = nullptr);
    ~TFallbackWindow() override;

    // Whether the desktop offers a notification area now. Without one the window is shown and
    // stands in; with one it lets the window go (hidden, when it stood in).
    void SetTrayAvailable(bool available);
    bool Standing() const { return standIn_.Standing(); }
    // Whether to look out for a notification area that comes.
    bool Looking() const { return standIn_.Looking(); }
    // The program ends: closing the window no longer asks, and a notification area that goes
    // meanwhile brings nothing up.
    void Release() { standIn_.Release(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Asks, and ends the program on "Yes"; true when the window is to stay.
    bool KeepOpen();

    QPointer<QWidget> window_;
    std::function<bool()> endProgram_;
    controller::TTrayStandIn standIn_;
    bool asking_ = false;
};
