#pragma once

#include "journalevent.h"
#include "statementmaker.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The journal's worker: a thread of its own that owns the SQLite connection and commits each
// event as one transaction. Posting only queues, so the lesson's thread never waits on the disk.
class JournalWriter {
public:
    using ProblemHandler = std::function<void(const QString&)>;
    using Notify = std::function<void()>;

    JournalWriter(const JournalSetup& setup, ProblemHandler onProblem, Notify onStatements);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void post(JournalEvent&& event);
    // Waits until every event posted so far is handled; false if that took longer than asked.
    bool drain(int timeoutMs);

    // "Les résultats de cette séance ne sont pas enregistrés : …", or empty.
    static QString notKept(const QString& why);

private:
    void run();
    bool open();
    bool prepareFile();
    void closeToOthers() const;
    void handle(const JournalEvent& event);
    bool write(const JournalEvent& event);
    bool writeStatement(const JournalEvent& event);
    bool exec(const QString& sql, const QVariantList& values);
    void fail(const QString& why);
    void failOn(const QSqlError& error);

    JournalSetup m_setup;
    ProblemHandler m_onProblem;
    Notify m_onStatements;
    QString m_connection;
    std::unique_ptr<StatementMaker> m_statements;
    qint64 m_started = 0;
    Mark m_mark;
    bool m_usable = false;
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<JournalEvent> m_queue;
    bool m_handling = false;
    bool m_stop = false;
    std::thread m_thread;
};
