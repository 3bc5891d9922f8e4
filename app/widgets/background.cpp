/*
 * Creates the idle-priority pool on first need. The first pool request registers one post routine,
 * which at application end drops that pool's queued tasks, waits for both pools and deletes it.
 */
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
        // What was to be ready for the learner's next move is not needed any more.
        if (g_ahead)
            g_ahead->clear();
        Background::waitForAll();
        delete g_ahead;
        g_ahead = nullptr;
        // Cleared so that a later QCoreApplication registers the routine again.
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

bool Background::busy() {
    return (g_ahead && g_ahead->activeThreadCount() > 0) ||
           QThreadPool::globalInstance()->activeThreadCount() > 0;
}

void Background::waitForAll() {
    if (g_ahead)
        g_ahead->waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}
