#include "platform/gui/WindowConventions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QShortcut>
#include <QWidget>

#include "platform/gui/Icons.h"

namespace platform {

namespace {

// Room the window manager's frame takes beside the title: the icon at the left and the close,
// maximise and minimise buttons at the right, at the usual sizes.
constexpr int kTitleFrameRoom = 4 * 32;

}  // namespace

void FollowDesktopConventions(QWidget& window, std::function<void()> close, WindowSize size) {
    window.setWindowIcon(pellmarkIcon());
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName("EscapeShortcut");
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, std::move(close));
    if (size == WindowSize::Fixed) {
        Qt::WindowFlags flags = window.windowFlags();
        if (!(flags & Qt::Window)) flags |= Qt::Dialog;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
        window.setWindowFlags(flags);
    }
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
