#include "controller/FallbackWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>

#include "platform/gui/Dialogs.h"

TFallbackWindow::TFallbackWindow(QWidget& window, std::function<bool()> endProgram, QObject* parent)
    : QObject(parent), window_(&window), endProgram_(std::move(endProgram)) {
    window.installEventFilter(this);
}

TFallbackWindow::~TFallbackWindow() {
    if (window_) window_->removeEventFilter(this);
}

void TFallbackWindow::SetTrayAvailable(bool available) {
    if (!window_) return;
    switch (standIn_.TrayAnswer(available)) {
        case controller::TTrayStandIn::Step::Show:
            window_->show();
            window_->raise();
            window_->activateWindow();
            break;
        case controller::TTrayStandIn::Step::Hide:
            window_->hide();
            break;
        case controller::TTrayStandIn::Step::None:
            break;
    }
}

bool TFallbackWindow::KeepOpen() {
    // The question's own box may hide or close nothing twice.
    if (asking_) return true;
    asking_ = true;
    const bool end = platform::dialogs().Confirm(kEndQuestion) == platform::DialogAnswer::Yes;
    asking_ = false;
    if (!end || !endProgram_) return true;
    if (!endProgram_()) return true;
    standIn_.Release();
    return false;
}

bool TFallbackWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || !Standing()) return false;
    if (event->type() == QEvent::Close) {
        // The window manager's close button, or close(): refused unless the program ends.
        if (KeepOpen()) {
            event->ignore();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // The window's own close commands only hide it. Asked once the hide is over, and only if
        // the window is still there and hidden (a window being destroyed asks nothing); it comes
        // back unless the program ends. A minimised window's hide is spontaneous and asks nothing.
        QTimer::singleShot(0, this, [this] {
            if (!window_ || window_->isVisible() || !Standing()) return;
            if (KeepOpen()) window_->show();
        });
    }
    return false;
}
