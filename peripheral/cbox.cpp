#include "peripheral/cbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

TCreditBox::TCreditBox(QWidget* parent) : QWidget(parent), Timer1(new QTimer(this)) {
    setObjectName("CreditBox");
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kStepInterval);
    connect(Timer1, &QTimer::timeout, this, &TCreditBox::Timer1Timer);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TCreditBox::SetLines(const QStringList& lines) {
    lines_ = lines;
    offset_ = 0;
    updateGeometry();
    update();
}

int TCreditBox::TextHeight() const {
    return static_cast<int>(lines_.size()) * fontMetrics().lineSpacing();
}

void TCreditBox::Timer1Timer() {
    // The text enters at the bottom edge and leaves at the top; a full lap is the panel's height
    // plus the text's, so the first line comes back only after the last has gone.
    const int lap = height() + TextHeight();
    offset_ = lap > 0 ? (offset_ + 1) % lap : 0;
    update();
}

QSize TCreditBox::sizeHint() const {
    return {260, 5 * fontMetrics().lineSpacing()};
}

void TCreditBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    int y = height() - offset_;
    for (const QString& line : lines_) {
        painter.drawText(QRect(4, y, width() - 8, metrics.lineSpacing()), Qt::AlignHCenter, line);
        y += metrics.lineSpacing();
    }
}

void TCreditBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Timer1->start();
}

void TCreditBox::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QWidget::hideEvent(event);
}
