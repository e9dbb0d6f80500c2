// TListInput: tells an editor window's key list apart from the window itself. A row change is
// the user's click only while a mouse button or a key is down in the list; the window's own
// selections load nothing. The click that follows a row change the press made runs the window's
// click handler no second time, and a click on the row already selected runs it once.
#pragma once

#include <functional>

class QEvent;
class QListWidget;
class QObject;

namespace editors {

// The window's own selection in its key list: row made current (-1: no row selected), without
// the list's signals, so that nothing is loaded for it.
void ShowRowQuietly(QListWidget& list, int row);

class TListInput {
  public:
    using Handler = std::function<void()>;

    // To be called once the list exists. The window becomes the filter of the list's viewport and
    // the owner of the click connection; click runs on each of the user's clicks and moves, once,
    // and mouseUp on each release of a mouse button in the list.
    void Attach(QListWidget& list, QObject& window, Handler click, Handler mouseUp);
    // To be called from the window's row-change handler, after it took the new row (-1: none).
    void RowChanged(int row);
    // To be called from the window's event filter, before its keys go anywhere else.
    void Filter(QObject* watched, QEvent* event);

  private:
    void Clicked();

    QListWidget* list_ = nullptr;
    Handler click_;
    Handler mouseUp_;
    // Set when a row change ran the click handler, so that the click that follows it does not
    // run it twice.
    bool clickHandled_ = false;
    // While a mouse button or a key is down in the list, its row changes are the user's.
    bool listInput_ = false;
};

}  // namespace editors
