/*
 * Carries SIGTERM into the Qt event loop through a socket pair. The handler writes one byte into
 * one end, a QSocketNotifier on the other end wakes the loop, and the loop drains the bytes and
 * calls the callback.
 */
#include "terminationwatch.h"

#include <csignal>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

extern "C" void onSigterm(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds the news.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}
} // namespace

TerminationWatch::TerminationWatch(std::function<void()> onTerminate)
    : m_onTerminate(std::move(onTerminate)) {
    // Both ends are non-blocking, so the handler's write never stalls and the drain ends when no
    // byte is left. If the pair cannot be made, no handler is installed and SIGTERM keeps its
    // default.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        while (::read(g_pipe[1], &byte, 1) > 0) {
        }
        // The notifier is turned off after its first wake, so the callback runs at most once.
        m_notifier->setEnabled(false);
        if (m_onTerminate)
            m_onTerminate();
    });
    struct sigaction action = {};
    action.sa_handler = onSigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationWatch::~TerminationWatch() {
    ::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
