#include "displaycheck.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <QtGlobal>
#include <thread>

namespace {
QtMessageHandler g_previous = nullptr;

// A display that accepts the connection and never answers (a stopped server, a silent socket)
// would hold the connection for ever; an answering one is through in a fraction of a second.
constexpr std::chrono::seconds ConnectionWait(5);

std::thread g_watch;
std::mutex g_mutex;
std::condition_variable g_answered;
bool g_connected = false;

// Ends the program as refuse() does unless the connection is made in time.
void watchConnection() {
    std::unique_lock<std::mutex> lock(g_mutex);
    if (!g_answered.wait_for(lock, ConnectionWait, [] { return g_connected; }))
        std::_Exit(DisplayCheck::refuse());
}

void stopWatching() {
    if (!g_watch.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_connected = true;
    }
    g_answered.notify_one();
    g_watch.join();
}

bool nonEmpty(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Qt reports a display it cannot reach as a fatal message, then aborts: the program ends first.
void connectionFailed(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        std::_Exit(DisplayCheck::refuse());
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

bool DisplayCheck::displayNamed() {
    return nonEmpty("QT_QPA_PLATFORM") || nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY");
}

int DisplayCheck::refuse() {
    std::fputs("norvela-seance2 : aucun affichage graphique n’est disponible (la variable DISPLAY "
               "est absente, vide, ou ne désigne aucun affichage joignable).\n"
               "Lancez la séance depuis une session de bureau, ou donnez-lui un affichage virtuel, "
               "par exemple :\n"
               "  xvfb-run -a -s '-screen 0 1280x1024x24' ./norvela-seance2\n",
               stderr);
    std::fflush(stderr);
    return ExitStatus;
}

void DisplayCheck::guardConnection() {
    g_previous = qInstallMessageHandler(connectionFailed);
    g_watch = std::thread(watchConnection);
}

void DisplayCheck::connected() {
    stopWatching();
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}
