// The yardstick for the tray program's start-up time and memory: the least a Qt tray program can
// be, an icon in the notification area with a menu, nothing else. Built only with the benchmarks.
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tray_reference");
    QApplication::setApplicationDisplayName("Tray reference");
    QApplication::setQuitOnLastWindowClosed(false);

    // The same pictures at the same tray sizes as the program's, read from their files, so that
    // both pay for decoding an icon.
    QIcon icon;
    for (const int size : {16, 22, 24, 32})
        icon.addFile(QStringLiteral(PELLMARK_ICON_DIR "/pellmark_%1.png").arg(size));

    QMenu menu;
    menu.addAction("Help");
    menu.addAction("About");
    menu.addSeparator();
    menu.addAction("Close", &app, &QCoreApplication::quit);

    QSystemTrayIcon tray(icon);
    tray.setToolTip("Tray reference");
    tray.setContextMenu(&menu);
    tray.show();
    return app.exec();
}
