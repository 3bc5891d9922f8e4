#pragma once

#include "senderstate.h"

#include <QObject>
#include <QThread>

class SenderWorker;

// Sends the journal's outbox to the record store, from a thread of its own: statements in
// batches, oldest first, each request with a timeout, and after a failure an exponential wait
// with a cap. A statement leaves the outbox only when the store has acknowledged it (a duplicate
// id counts); one the store rejects (400) is set aside with the store's reason; refused keys
// (401, 403) keep everything and say why.
class StatementSender : public QObject {
    Q_OBJECT
public:
    StatementSender(const StoreSettings& store, const QString& journalPath,
                    const SenderTiming& timing = SenderTiming(), QObject* parent = nullptr);
    ~StatementSender() override;

    // Starts the thread, which sends what earlier runs left at once.
    void start();

    // Statements waiting in the journal when last counted; -1 before the first count.
    int waiting() const { return m_state.waiting.load(); }
    int delivered() const { return m_state.delivered.load(); }
    int rejected() const { return m_state.rejected.load(); }

    // At the program's end: sends what waits now and returns once the store has answered for all
    // of it, or at the first failure, or after timeoutMs. True when nothing is left waiting.
    bool settle(int timeoutMs);

public slots:
    // Something new waits in the outbox (any thread).
    void wake();

signals:
    // In French, once per distinct reason: a refused key, a certificate not trusted.
    void problemFound(const QString& why);
    // After each answer of the store, and when nothing is left to send (waiting == 0).
    void progress(int waiting);

private:
    SenderState m_state;
    QThread m_thread;
    SenderWorker* m_worker = nullptr;
};
