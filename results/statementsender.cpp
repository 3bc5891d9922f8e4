/*
 * Runs a SenderWorker on a thread that the sender owns. start() starts that thread, creates the
 * worker, connects its problemFound and progress signals to the sender's own signals and moves the
 * worker onto the thread. After that, wake() and settle() reach the worker only by invoking
 * sendNext across threads. The counters that waiting(), delivered() and rejected() return, and the
 * resting flag that settle() polls, are read from m_state, the state the worker was built with.
 * The destructor deletes the worker on its own thread, waiting for the deletion to finish, before
 * it stops the thread.
 */
#include "statementsender.h"

#include "senderworker.h"

#include <QElapsedTimer>

StatementSender::StatementSender(const StoreSettings& store, const QString& journalPath,
                                 const SenderTiming& timing, QObject* parent)
    : QObject(parent) {
    m_state.store = store;
    m_state.journalPath = journalPath;
    m_state.timing = timing;
    m_thread.setObjectName(QStringLiteral("statement sender"));
}

StatementSender::~StatementSender() {
    if (m_worker) {
        SenderWorker* worker = m_worker;
        QMetaObject::invokeMethod(
            worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
        m_worker = nullptr;
    }
    m_thread.quit();
    m_thread.wait();
}

void StatementSender::start() {
    if (m_worker)
        return;
    m_thread.start();
    m_worker = new SenderWorker(m_state);
    // The worker's news reaches the sender's listeners on the sender's thread.
    connect(m_worker, &SenderWorker::problemFound, this, &StatementSender::problemFound);
    connect(m_worker, &SenderWorker::progress, this, &StatementSender::progress);
    m_worker->moveToThread(&m_thread);
    wake();
}

bool StatementSender::settle(int timeoutMs) {
    if (!m_worker)
        return false;
    QElapsedTimer clock;
    clock.start();
    // A fresh pass first, so that what the journal wrote last is counted.
    QMetaObject::invokeMethod(m_worker, &SenderWorker::sendNext, Qt::BlockingQueuedConnection);
    // Polls every 10 ms. With a timeout of zero or less the loop never runs, so the result
    // reflects only the pass just made.
    while (!m_state.resting.load() && clock.elapsed() < timeoutMs)
        QThread::msleep(10);
    // Before the first count, waiting is -1, which also gives false.
    return m_state.waiting.load() == 0;
}

void StatementSender::wake() {
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &SenderWorker::sendNext, Qt::QueuedConnection);
}
