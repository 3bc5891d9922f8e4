#include "background.h"

#include <QThread>

namespace {
QThreadPool* g_ahead = nullptr;

void waitAtTheEnd() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] {
        Background::waitForAll();
        delete g_ahead;
        g_ahead = nullptr;
        registered = false;
    });
}
} // namespace

QThreadPool& Background::pool(Urgency urgency) {
    waitAtTheEnd();
    if (urgency == Urgency::Soon)
        return *QThreadPool::globalInstance();
    if (!g_ahead) {
        g_ahead = new QThreadPool;
        g_ahead->setThreadPriority(QThread::IdlePriority);
    }
    return *g_ahead;
}

void Background::waitForAll() {
    if (g_ahead)
        g_ahead->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}
