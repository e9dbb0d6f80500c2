#include "peripheral/ColorButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TColorButton::TColorButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), color_(palette().color(QPalette::Button)) {}

void TColorButton::SetColor(const QColor& color) {
    color_ = color;
    update();
}

// Drawn by hand rather than through the style: many desktop styles ignore a button's palette, and
// this button must show its colour everywhere.
void TColorButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect().adjusted(0, 0, -1, -1);
    const bool down = isDown() || isChecked();
    painter.fillRect(rect(), color_);
    // A two-pixel bevel, light above and left, dark below and right; swapped while pressed.
    const QColor light = color_.lighter(150);
    const QColor dark = color_.darker(200);
    for (int i = 0; i < 2; ++i) {
        const QRect r = face.adjusted(i, i, -i, -i);
        painter.setPen(down ? dark : light);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(down ? light : dark);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    QRect text = rect().adjusted(4, 4, -4, -4);
    if (down) text.translate(1, 1);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, this->text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(5, 5, -5, -5);
        focus.backgroundColor = color_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
