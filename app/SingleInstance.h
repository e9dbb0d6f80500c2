// One program per data directory. The first program started in a directory holds a lock file and
// listens on a local socket, both in a place only this user controls: the user's runtime directory
// ($XDG_RUNTIME_DIR, when it is this user's alone), named after the data directory's canonical
// path; else the data directory itself (".pellmark-instance.lock" and ".pellmark-instance.socket"),
// which no other user can write (the start refuses one they can). A shared temporary directory
// is never used: another user could make the program's folder there first. A program started later
// in the same directory finds the lock held, asks the first over the socket to show itself, and
// ends. A socket left by a killed run is no obstacle: the lock, not the socket, says whether a
// program runs, and the first removes a stale socket before listening. The socket is a plain
// AF_UNIX stream socket of mode 0600, watched by the event loop. Owned by main().
#pragma once

#include <QObject>
#include <filesystem>
#include <string>
#include <vector>

class QSocketNotifier;

class TSingleInstance : public QObject {
    Q_OBJECT
  public:
    // dataDir: the directory the program works in; runtimeDir: where the lock and the socket go
    // (empty: $XDG_RUNTIME_DIR). The data directory takes them when the runtime directory is not
    // this user's alone, or its path is too long for a socket's name (said on standard error).
    explicit TSingleInstance(const std::filesystem::path& dataDir,
                             const std::filesystem::path& runtimeDir = {},
                             QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the directory for this program: true when no other program runs in it, and this one
    // now listens for the later ones. False when another one runs (then it has been asked to show
    // itself, as far as it could be reached). Where the lock file cannot be had (a data directory
    // this user cannot write, a lock file of another user's: said on standard error), the check
    // is skipped and this returns true.
    bool Claim();

    // The socket's path, for tests; empty where the check is skipped or the data directory's
    // path is too long for a socket's name.
    const std::string& SocketPath() const { return socketPath_; }

  signals:
    // A later program in the same directory asked this one to show itself: once for each
    // connection that sent a line, whether it hung up at once or stayed.
    void ShowRequested();

  private:
    void Listen();
    void TakeConnections();
    void ReadRequest(QSocketNotifier& connection);
    void Hangup(QSocketNotifier& connection);

    std::string socketPath_;
    std::string lockPath_;
    int lockFd_ = -1;
    QSocketNotifier* listener_ = nullptr;
    std::vector<QSocketNotifier*> connections_;
};
