#include "app/ShutdownSignals.h"

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The guard thread's wake-up (sem_post is safe in a signal handler) and what it wakes for.
sem_t g_guardWake;
std::atomic<int> g_startUpSignal{0};
std::atomic<bool> g_startUpOver{false};

extern "C" void OnSignal(int signalNumber) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a wake-up; losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    if (!g_startUpOver.load()) {
        int none = 0;
        if (g_startUpSignal.compare_exchange_strong(none, signalNumber)) sem_post(&g_guardWake);
    }
    errno = saved;
}

void Guard() {
    while (sem_wait(&g_guardWake) != 0 && errno == EINTR) {
    }
    const int signalNumber = g_startUpSignal.load();
    if (signalNumber <= 0) return;  // woken to stop
    const auto deadline = std::chrono::steady_clock::now() + TShutdownSignals::kStartUpGrace;
    while (!g_startUpOver.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (g_startUpOver.load()) return;
    // Start-up is stuck where the event loop cannot hear the signal: end as if unhandled.
    std::signal(signalNumber, SIG_DFL);
    ::kill(::getpid(), signalNumber);
}

}  // namespace

TShutdownSignals::TShutdownSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TShutdownSignals::ReadPipe);
    sem_init(&g_guardWake, 0, 0);
    g_startUpSignal = 0;
    g_startUpOver = false;
    guard_ = std::thread(Guard);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

TShutdownSignals::~TShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
    StopGuard();
    sem_destroy(&g_guardWake);
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TShutdownSignals::StartUpOver() {
    StopGuard();
}

void TShutdownSignals::StopGuard() {
    g_startUpOver = true;
    if (!guard_.joinable()) return;
    int none = 0;
    // Wakes a guard that no signal woke; one that a signal woke sees start-up over and returns.
    if (g_startUpSignal.compare_exchange_strong(none, -1)) sem_post(&g_guardWake);
    guard_.join();
}

void TShutdownSignals::ReadPipe() {
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) emit Received(byte);
}
