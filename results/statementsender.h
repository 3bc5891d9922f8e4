#pragma once

#include "resultssettings.h"

#include <QObject>
#include <QThread>

#include <atomic>

// How the sender paces itself.
struct SenderTiming {
    int batchSize = 100;
    int requestTimeoutMs = 15000;
    int firstRetryMs = 2000;
    int maxRetryMs = 300000;
};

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
    int waiting() const { return m_waiting.load(); }
    int delivered() const { return m_delivered.load(); }
    int rejected() const { return m_rejected.load(); }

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
    friend class SenderWorker;

    StoreSettings m_store;
    QString m_journalPath;
    SenderTiming m_timing;
    QThread m_thread;
    SenderWorker* m_worker = nullptr;
    std::atomic<int> m_waiting{-1};
    std::atomic<int> m_delivered{0};
    std::atomic<int> m_rejected{0};
    // Nothing in flight and nothing more to send now (all sent, or waiting after a failure).
    std::atomic<bool> m_resting{false};
};
