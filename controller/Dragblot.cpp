#include "controller/Dragblot.h"

#include <QLayout>
#include <QMouseEvent>
#include <QRubberBand>

TDragPanel::TDragPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    SetColor(QColor(0, 0x80, 0));
    SetBorderWidth(8);
}

TDragPanel::~TDragPanel() {
    delete outline_;
}

void TDragPanel::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor TDragPanel::Color() const {
    return palette().color(QPalette::Window);
}

void TDragPanel::SetBorderWidth(int width) {
    borderWidth_ = width;
    setContentsMargins(width, width, width, width);
}

QWidget* TDragPanel::Target() {
    switch (MoveWho) {
        case TMoveWho::mwSelf:
            return this;
        case TMoveWho::mwParent:
            return window();
        case TMoveWho::mwNone:
            break;
    }
    return nullptr;
}

QRect TDragPanel::OutlineAt(const QPoint& globalMouse) {
    QWidget* target = Target();
    const QPoint topLeft =
        target->isWindow() ? target->frameGeometry().topLeft() : target->mapToGlobal(QPoint(0, 0));
    return QRect(topLeft + (globalMouse - pressGlobal_), target->frameGeometry().size());
}

void TDragPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Target()) return QFrame::mousePressEvent(event);
    dragging_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
    grabMouse();
    if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle);
    outline_->setGeometry(OutlineAt(pressGlobal_));
    outline_->show();
}

void TDragPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QFrame::mouseMoveEvent(event);
    outline_->setGeometry(OutlineAt(event->globalPosition().toPoint()));
}

void TDragPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
    dragging_ = false;
    releaseMouse();
    outline_->hide();
    const QPoint shift = event->globalPosition().toPoint() - pressGlobal_;
    if (shift.isNull()) return;
    QWidget* target = Target();
    const bool shown = target->isVisible();
    target->hide();
    target->move(target->pos() + shift);
    if (shown) target->show();
}
