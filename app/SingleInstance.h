// One program per data directory. The first program started in a directory holds a lock file and
// listens on a local socket, both named after the directory's canonical path, in the user's
// runtime directory ($XDG_RUNTIME_DIR, else a private /tmp/pellmark-<uid> of mode 0700). A
// program started later in the same directory finds the lock held, asks the first over the socket
// to show itself, and ends. A socket left by a killed run is no obstacle: the lock, not the
// socket, says whether a program runs, and the first removes a stale socket before listening.
// Owned by main().
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

class QLocalServer;

class TSingleInstance : public QObject {
    Q_OBJECT
  public:
    // dataDir: the directory the program works in; runtimeDir: where the lock and the socket go
    // (empty: $XDG_RUNTIME_DIR, else /tmp/pellmark-<uid>).
    explicit TSingleInstance(const std::filesystem::path& dataDir,
                             const std::filesystem::path& runtimeDir = {},
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the directory for this program: true when no other program runs in it, and this one
    // now listens for the later ones. False when another one runs (then it has been asked to show
    // itself, as far as it could be reached). Where no private runtime directory can be had, the
    // check is skipped and this returns true.
    bool Claim();

    // The socket's path, for tests.
    const std::string& SocketPath() const { return socketPath_; }

  signals:
    // A later program in the same directory asked this one to show itself.
    void ShowRequested();

  private:
    void TakeConnection();

    std::string socketPath_;
    std::string lockPath_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
};
