#include "editors/ListInput.h"

#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include <utility>

namespace editors {

void ShowRowQuietly(QListWidget& list, int row) {
    const QSignalBlocker quiet(&list);
    if (row < 0) {
        list.setCurrentRow(-1);
        list.clearSelection();
        return;
    }
    list.setCurrentRow(row);
}

void TListInput::Attach(QListWidget& list, QObject& window, Handler click, Handler mouseUp) {
    list_ = &list;
    click_ = std::move(click);
    mouseUp_ = std::move(mouseUp);
    QObject::connect(&list, &QListWidget::itemClicked, &window, [this] { Clicked(); });
    list.viewport()->installEventFilter(&window);
}

void TListInput::RowChanged(int row) {
    if (!listInput_ || row < 0) return;
    clickHandled_ = true;
    click_();
}

void TListInput::Clicked() {
    if (clickHandled_) {
        clickHandled_ = false;
        return;
    }
    click_();
}

void TListInput::Filter(QObject* watched, QEvent* event) {
    if (!list_) return;
    const QEvent::Type type = event->type();
    if (watched == list_) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            listInput_ = type == QEvent::KeyPress;
    } else if (watched == list_->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            clickHandled_ = false;
            listInput_ = true;
        } else if (type == QEvent::MouseButtonRelease) {
            listInput_ = false;
            mouseUp_();
        }
    }
}

}  // namespace editors
