#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FileTrust.h"

namespace {

constexpr char kShowRequest[] = "show\n";
// How long a later program tries to reach the first, which may still be starting.
constexpr int kReachAttempts = 50;
constexpr int kAttemptMs = 100;
// The names in the runtime directory: this, a hash of the directory, and the suffix.
constexpr std::size_t kHashLength = 24;
constexpr char kPrefix[] = "pellmark-";
constexpr char kSocketSuffix[] = ".socket";
// The names in the data directory, where no runtime directory of the user's own can be had.
constexpr char kDataLockName[] = ".pellmark-instance.lock";
constexpr char kDataSocketName[] = ".pellmark-instance.socket";

// Whether a socket named in dir fits a socket address (with its terminating zero).
bool SocketNameFits(const std::filesystem::path& dir) {
    const std::size_t length =
        dir.native().size() + 1 + (sizeof kPrefix - 1) + kHashLength + (sizeof kSocketSuffix - 1);
    return length < sizeof(sockaddr_un::sun_path);
}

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

// $XDG_RUNTIME_DIR when it is this user's alone; else empty.
std::filesystem::path UserRuntimeDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? PrivateDirectory(runtime) : std::filesystem::path();
}

// The address of the socket file at path, which fits (SocketNameFits).
sockaddr_un SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int StreamSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// One attempt to ask the program listening at address to show itself: false when it could not
// be reached (nobody listens yet, or its queue of connections is full).
bool AskToShow(const sockaddr_un& address) {
    const int fd = StreamSocket();
    if (fd < 0) return false;
    // A local socket connects at once or not at all, and the request fits its empty buffer.
    const bool sent =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, kShowRequest, sizeof kShowRequest - 1, MSG_NOSIGNAL) ==
            static_cast<ssize_t>(sizeof kShowRequest - 1);
    ::close(fd);
    return sent;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& runtimeDir, QObject* parent)
    : QObject(parent) {
    std::filesystem::path dir =
        runtimeDir.empty() ? UserRuntimeDirectory() : PrivateDirectory(runtimeDir);
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(dataDir, error);
    if (error) canonical = std::filesystem::absolute(dataDir);
    if (!dir.empty() && !SocketNameFits(dir)) {
        std::fprintf(stderr,
                     "Pellmark: the path of %s is too long for a socket; the data directory is "
                     "used instead.\n",
                     dir.c_str());
        dir.clear();
    }
    if (dir.empty()) {
        lockPath_ = (canonical / kDataLockName).string();
        const std::string socket = (canonical / kDataSocketName).string();
        if (socket.size() < sizeof(sockaddr_un::sun_path))
            socketPath_ = socket;
        else
            std::fprintf(stderr,
                         "Pellmark: the path of %s is too long for a socket; a later start in it "
                         "ends without bringing this one's window up.\n",
                         canonical.c_str());
        return;
    }
    const QByteArray hash =
        QCryptographicHash::hash(
            QByteArray::fromStdString(std::to_string(::geteuid()) + ":" + canonical.string()),
            QCryptographicHash::Sha256)
            .toHex()
            .left(kHashLength);
    const std::string base = (dir / (kPrefix + hash.toStdString())).string();
    socketPath_ = base + kSocketSuffix;
    lockPath_ = base + ".lock";
}

TSingleInstance::~TSingleInstance() {
    for (QSocketNotifier* connection : connections_) {
        const int fd = static_cast<int>(connection->socket());
        delete connection;
        ::close(fd);
    }
    if (listener_) {
        const int fd = static_cast<int>(listener_->socket());
        delete listener_;
        ::close(fd);
        // Before the lock goes, so that the next program finds no socket of ours.
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool TSingleInstance::Claim() {
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    std::string refused = lockFd_ < 0 ? std::strerror(errno) : std::string();
    struct stat st {};
    if (refused.empty() && ::fstat(lockFd_, &st) == 0) refused = platform::DistrustReason(st);
    if (!refused.empty()) {
        // Another user's lock could keep this user's program from ever starting.
        std::fprintf(stderr,
                     "Pellmark: the lock file %s cannot be used (%s); another program may run in "
                     "this directory.\n",
                     lockPath_.c_str(), refused.c_str());
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
        return true;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        Listen();
        return true;
    }
    ::close(lockFd_);
    lockFd_ = -1;
    if (socketPath_.empty()) return false;
    // Another program holds the directory; it listens once it has got that far.
    const sockaddr_un address = SocketAddress(socketPath_);
    for (int attempt = 0; attempt < kReachAttempts; ++attempt) {
        if (AskToShow(address)) return false;
        QThread::msleep(kAttemptMs);
    }
    return false;
}

void TSingleInstance::Listen() {
    if (socketPath_.empty()) return;
    // Ours: whatever socket stands at the name is a killed run's.
    ::unlink(socketPath_.c_str());
    const int fd = StreamSocket();
    if (fd < 0) return;
    const sockaddr_un address = SocketAddress(socketPath_);
    // Nobody can connect between bind and listen, so the mode is set before anyone could.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    if (::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(socketPath_.c_str());
        return;
    }
    listener_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listener_, &QSocketNotifier::activated, this, &TSingleInstance::TakeConnections);
}

void TSingleInstance::TakeConnections() {
    for (;;) {
        const int fd = ::accept4(static_cast<int>(listener_->socket()), nullptr, nullptr,
                                 SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none waiting (or no descriptor to be had: the caller retries)
        }
        auto* connection = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connections_.push_back(connection);
        connect(connection, &QSocketNotifier::activated, this,
                [this, connection] { ReadRequest(*connection); });
    }
}

void TSingleInstance::ReadRequest(QSocketNotifier& connection) {
    // The request may be read before the caller hangs up, or only as it does; one line is one
    // request, and the connection is done with once it has made one.
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(connection.socket()), buffer, sizeof buffer);
        if (got > 0) {
            if (!std::memchr(buffer, '\n', static_cast<std::size_t>(got))) continue;
            // Hung up before the signal, whose receiver may open a window and run its own loop.
            Hangup(connection);
            emit ShowRequested();
            return;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;  // the rest of the line comes later
        Hangup(connection);  // the caller hung up without a request, or the socket failed
        return;
    }
}

void TSingleInstance::Hangup(QSocketNotifier& connection) {
    connections_.erase(std::find(connections_.begin(), connections_.end(), &connection));
    connection.setEnabled(false);
    ::close(static_cast<int>(connection.socket()));
    connection.deleteLater();
}
