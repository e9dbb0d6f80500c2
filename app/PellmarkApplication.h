// The program's application object: a QApplication that keeps exceptions from crossing Qt's event
// loop. Whatever a handler throws is caught where Qt delivers the event and shown by the
// controller's AppException, and the program goes on. Created by main().
#pragma once

#include <QApplication>
#include <functional>

class TPellmarkApplication : public QApplication {
    Q_OBJECT
  public:
    // The title of every message box and of the tray icon's tip.
    static constexpr const char* kTitle = "Pellmark";

    TPellmarkApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // A quit request (see event()) has ended the event loop.
    bool QuitRequested() const { return quitRequested_; }

  protected:
    // A request to quit (the session manager's, or quit()) ends the event loop at once rather than
    // asking each window to close first: the windows only hide when closed, and nothing may keep
    // the program from writing its stores back.
    bool event(QEvent* event) override;

  private:
    bool quitRequested_ = false;
};

// Runs step; an exception it throws goes to TController::AppException instead of further up.
// Returns false when step threw.
bool RunGuarded(QObject* sender, const std::function<void()>& step);
