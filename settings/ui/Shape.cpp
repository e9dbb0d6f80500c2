#include "settings/ui/Shape.h"

#include <QPainter>

#include "platform/gui/Colors.h"

namespace settings {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setBrushColor(TColor color) {
    if (color == brushColor_) return;
    brushColor_ = color;
    update();
    emit brushColorChanged(color);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // No colour of its own (clNone) leaves the background showing through the frame.
    const QColor fill = platform::ColorToQColor(brushColor_, palette());
    if (fill.isValid()) painter.setBrush(fill);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace settings
