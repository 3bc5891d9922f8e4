#include "statementsender.h"

#include "senderworker.h"

StatementSender::StatementSender(const StoreSettings& store, const QString& journalPath,
                                 const SenderTiming& timing, QObject* parent)
    : QObject(parent), m_store(store), m_journalPath(journalPath), m_timing(timing) {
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
    m_worker = new SenderWorker(this);
    m_worker->moveToThread(&m_thread);
    wake();
}

void StatementSender::wake() {
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &SenderWorker::sendNext, Qt::QueuedConnection);
}
