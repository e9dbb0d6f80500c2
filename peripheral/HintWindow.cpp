#include "peripheral/HintWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "platform/gui/Colors.h"

namespace {

constexpr int kPadding = 4;
// How far below the pointer the hint comes, clear of the pointer's picture.
constexpr int kBelowPointer = 20;
constexpr int kWidestText = 400;

}  // namespace

THintWindow::THintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("HintWindow");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Where the desktop composes windows the shadow is see-through; elsewhere it shows dark.
    setAttribute(Qt::WA_TranslucentBackground);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShownMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

QColor THintWindow::PanelColor() {
    return platform::ColorToQColor(platform::clMaroon);
}

QColor THintWindow::TextColor() {
    return platform::ColorToQColor(platform::clWhite);
}

void THintWindow::ShowHint(const QString& text, const QPoint& at) {
    text_ = text;
    if (text.isEmpty()) {
        hide();
        return;
    }
    const QFontMetrics metrics(font());
    const QRect textRect =
        metrics.boundingRect(QRect(0, 0, kWidestText, 0), Qt::TextWordWrap | Qt::AlignLeft, text);
    const QSize size(textRect.width() + 2 * kPadding + kShadow,
                     textRect.height() + 2 * kPadding + kShadow);
    QPoint place = at + QPoint(0, kBelowPointer);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        place.setX(
            std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        // No room below the pointer: above it.
        if (place.y() + size.height() > room.bottom()) place.setY(at.y() - size.height() - 2);
    }
    setGeometry(QRect(place, size));
    hideTimer_.start();
    show();
    update();
}

void THintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect panel = rect().adjusted(0, 0, -kShadow, -kShadow);
    painter.fillRect(rect(), Qt::transparent);
    painter.fillRect(panel.translated(kShadow, kShadow), QColor(0, 0, 0, 160));
    painter.fillRect(panel, PanelColor());
    painter.setPen(TextColor());
    painter.drawText(panel.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}

THintFilter::THintFilter(QObject* parent) : QObject(parent) {
    setObjectName("HintFilter");
}

THintFilter::~THintFilter() {
    delete window_;
}

void THintFilter::Hide() {
    if (!window_) return;
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
}

bool THintFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) break;
            const QString text = widget->toolTip();
            if (text.isEmpty()) {
                // A control without a hint of its own leaves its window's hint to the window.
                Hide();
                break;
            }
            if (!window_) {
                window_ = new THintWindow;
                connect(&window_->HideTimer(), &QTimer::timeout, this, &THintFilter::Hide);
            }
            window_->ShowHint(text, static_cast<QHelpEvent*>(event)->globalPos());
            return true;  // the platform's own tip stays away
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::WindowDeactivate:
        case QEvent::Wheel:
            if (window_ && watched != window_) Hide();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

THintFilter& InstallHintWindow() {
    static QPointer<THintFilter> installed;
    if (!installed) {
        installed = new THintFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(installed);
    }
    return *installed;
}
