// Turns the termination signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the user-interface
// thread, so that the program ends through its ordinary shutdown (stores written back, working
// files removed) instead of dying where it stands. The signal handler only writes one byte to a
// pipe; a socket notifier reads it in the event loop.
//
// Until StartUpOver() is called, a signal also wakes a guard thread: start-up only reaches an
// event loop (a message box's, or the main one) to hear the signal when nothing blocks it, so when
// start-up has not ended a few seconds after the signal (a read that never returns, say), the
// guard ends the process by that signal's default action. Nothing has been written back then; the
// files stay as they were before this run. One instance, owned by main().
#pragma once

#include <QObject>
#include <chrono>
#include <thread>

class QSocketNotifier;

class TShutdownSignals : public QObject {
    Q_OBJECT
  public:
    // How long start-up has, after a signal, to end by itself.
    static constexpr std::chrono::milliseconds kStartUpGrace{3000};

    // Needs the application object. Throws std::system_error when the pipe cannot be made.
    explicit TShutdownSignals(QObject* parent = nullptr);
    ~TShutdownSignals() override;

    // Start-up has ended: a signal from now on is left to the event loop alone.
    void StartUpOver();

  signals:
    void Received(int signalNumber);

  private:
    void ReadPipe();
    void StopGuard();

    QSocketNotifier* notifier_ = nullptr;
    std::thread guard_;
};
