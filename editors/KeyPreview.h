// TKeyPreview: an editor window's form-wide keyboard. The window watches every one of its
// controls; each key reaches the window's own key handlers before the control that has the focus
// gets it, once (a key a control does not take travels on to its parents, which are watched too).
// A key the press handler accepts goes no further.
#pragma once

#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace editors {

class TKeyPreview {
  public:
    using Handler = std::function<void(QKeyEvent&)>;

    // To be called from the window's event filter. True when the press handler took the key.
    bool Filter(QWidget& form, QObject* watched, QEvent* event, const Handler& keyDown,
                const Handler& keyUp);

  private:
    // A button moves the focus on an arrow's press, so the release may come to the control the
    // key was pressed in or to the one that has the focus now; either counts.
    QObject* pressReceiver_ = nullptr;
};

}  // namespace editors
