#include "editors/KeyPreview.h"

#include <QKeyEvent>
#include <QWidget>

namespace editors {

bool TKeyPreview::Filter(QWidget& form, QObject* watched, QEvent* event, const Handler& keyDown,
                         const Handler& keyUp) {
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!press && !release) return false;
    QObject* firstReceiver = form.focusWidget() ? form.focusWidget() : &form;
    if (watched != firstReceiver && !(release && watched == pressReceiver_)) return false;
    auto& key = *static_cast<QKeyEvent*>(event);
    if (release) {
        pressReceiver_ = nullptr;
        keyUp(key);
        return false;
    }
    pressReceiver_ = watched;
    key.ignore();
    keyDown(key);
    if (key.isAccepted()) return true;
    key.setAccepted(true);
    return false;
}

}  // namespace editors
