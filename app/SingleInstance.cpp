#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariant>
#include <cstdlib>

namespace {

constexpr char kShowRequest[] = "show\n";
// How long a later program tries to reach the first, which may still be starting.
constexpr int kReachAttempts = 50;
constexpr int kAttemptMs = 100;

// dir itself when it is a directory of this user's that nobody else may enter; made so when
// missing. Empty when it cannot be had.
std::filesystem::path PrivateDirectory(const std::filesystem::path& dir) {
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return dir;
}

std::filesystem::path RuntimeDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::filesystem::path dir = PrivateDirectory(runtime);
        if (!dir.empty()) return dir;
    }
    return PrivateDirectory("/tmp/pellmark-" + std::to_string(::geteuid()));
}

}  // namespace

TSingleInstance::TSingleInstance(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& runtimeDir, QObject* parent)
    : QObject(parent) {
    const std::filesystem::path dir =
        runtimeDir.empty() ? RuntimeDirectory() : PrivateDirectory(runtimeDir);
    if (dir.empty()) return;
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(dataDir, error);
    if (error) canonical = std::filesystem::absolute(dataDir);
    const QByteArray hash =
        QCryptographicHash::hash(
            QByteArray::fromStdString(std::to_string(::geteuid()) + ":" + canonical.string()),
            QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    const std::string base = (dir / ("pellmark-" + hash.toStdString())).string();
    socketPath_ = base + ".socket";
    lockPath_ = base + ".lock";
}

TSingleInstance::~TSingleInstance() {
    if (server_) {
        server_->close();  // removes the socket file
        delete server_;
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool TSingleInstance::Claim() {
    if (lockPath_.empty()) return true;
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return true;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        // Ours: whatever socket stands at the name is a killed run's.
        QLocalServer::removeServer(QString::fromStdString(socketPath_));
        server_ = new QLocalServer;
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::TakeConnection);
        server_->listen(QString::fromStdString(socketPath_));
        return true;
    }
    ::close(lockFd_);
    lockFd_ = -1;
    // Another program holds the directory; it listens once it has got that far.
    for (int attempt = 0; attempt < kReachAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath_));
        if (socket.waitForConnected(kAttemptMs)) {
            socket.write(kShowRequest);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(kAttemptMs);
    }
    return false;
}

void TSingleInstance::TakeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The request may be read before the caller hangs up, or only as it does.
        const auto read = [this, socket] {
            if (socket->property("heard").toBool() || !socket->readAll().contains('\n')) return;
            socket->setProperty("heard", true);
            emit ShowRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, this, [socket, read] {
            read();
            socket->deleteLater();
        });
        read();
    }
}
