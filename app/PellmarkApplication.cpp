#include "app/PellmarkApplication.h"

#include <QEvent>
#include <exception>

#include "controller/fInvisible.h"
#include "platform/gui/Icons.h"

TPellmarkApplication::TPellmarkApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("pellmark");
    setApplicationDisplayName(kTitle);
    // The menu entry's name (and the bus name): windows are matched to it by this.
    setDesktopFileName("org.pellmark.Pellmark");
    // Every window shows the bell, Qt's own dialogs (files, colours, fonts) included.
    setWindowIcon(platform::pellmarkIcon());
    // The program lives in the tray: closing its last window must not end it.
    setQuitOnLastWindowClosed(false);
}

bool TPellmarkApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    RunGuarded(receiver, [&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool TPellmarkApplication::event(QEvent* event) {
    if (event->type() != QEvent::Quit) return QApplication::event(event);
    quitRequested_ = true;
    QCoreApplication::exit(0);
    return true;
}

bool RunGuarded(QObject* sender, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        TController::AppException(sender, error);
        return false;
    }
}
