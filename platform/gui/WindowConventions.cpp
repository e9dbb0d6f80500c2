#include "platform/gui/WindowConventions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWidget>

#include "platform/gui/Icons.h"

namespace platform {

namespace {

// Room the window manager's frame takes beside the title: the icon at the left and the close,
// maximise and minimise buttons at the right, at the usual sizes.
constexpr int kTitleFrameRoom = 4 * 32;

// Escape that reaches the window runs its close command. A key reaches the window only when the
// control that has the focus leaves it: an open list or menu, a popup of its own, closes on
// Escape and keeps the window open, as on every desktop.
class TEscapeCloses final : public QObject {
  public:
    TEscapeCloses(QWidget& window, std::function<void()> close)
        : QObject(&window), close_(std::move(close)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() != Qt::Key_Escape || (key.modifiers() & ~Qt::KeypadModifier)) return false;
        close_();
        return true;
    }

  private:
    std::function<void()> close_;
};

}  // namespace

void FollowDesktopConventions(QWidget& window, std::function<void()> close, WindowSize size) {
    window.setWindowIcon(pellmarkIcon());
    window.installEventFilter(new TEscapeCloses(window, std::move(close)));
    if (size == WindowSize::Fixed) {
        Qt::WindowFlags flags = window.windowFlags();
        if (!(flags & Qt::Window)) flags |= Qt::Dialog;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
        window.setWindowFlags(flags);
    }
}

void ShowOnTop(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

QString ShownTitle(const QString& title) {
    // Qt adds the application's display name to every title that does not end with it.
    const QString program = QGuiApplication::applicationDisplayName();
    if (program.isEmpty() || title.endsWith(program)) return title;
    return title.isEmpty() ? program : title + QStringLiteral(" \u2014 ") + program;
}

int WidthForTitle(const QString& title) {
    // The desktop draws titles in its own font, commonly a bold form of the application's font.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(ShownTitle(title)) + kTitleFrameRoom;
}

}  // namespace platform
