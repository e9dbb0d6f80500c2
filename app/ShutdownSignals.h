// Turns the termination signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the user-interface
// thread, so that the program ends through its ordinary shutdown (stores written back, working
// files removed) instead of dying where it stands. The signal handler only writes one byte to a
// pipe; a socket notifier reads it in the event loop. One instance, owned by main().
#pragma once

#include <QObject>

class QSocketNotifier;

class TShutdownSignals : public QObject {
    Q_OBJECT
  public:
    // Needs the application object. Throws std::system_error when the pipe cannot be made.
    explicit TShutdownSignals(QObject* parent = nullptr);
    ~TShutdownSignals() override;

  signals:
    void Received(int signalNumber);

  private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
};
