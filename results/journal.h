#pragma once

#include "journalevent.h"
#include "lessonobserver.h"

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class JournalWriter;

// The results journal: every outcome of the lesson kept in one SQLite file, written by a worker
// thread so that an observer call only queues. A journal that cannot be used never stops the
// lesson: it says once why results are not kept (problemFound), and leaves the file as it was.
class Journal : public QObject, public LessonObserver {
    Q_OBJECT
public:
    explicit Journal(const JournalSetup& setup, QObject* parent = nullptr);
    ~Journal() override;

    const QString& path() const { return m_path; }
    // The current attempt's UUID (empty before the lesson started).
    QString attempt() const { return m_attempt; }
    // The one sentence telling why results are not kept, or empty while all is well.
    QString problem() const;
    // Waits until every outcome announced so far is in the file (or given up on).
    bool waitUntilWritten(int timeoutMs = 5000);

    void lessonStarted() override;
    void pageShown(int page) override;
    void rowChecked(const RowCheck& check) override;
    void helpBought(const HelpPurchase& help) override;
    void lessonFinished(Mark mark) override;
    void lessonClosed(bool finished) override;

signals:
    // Emitted once, by the event loop of the thread the journal belongs to (the window's).
    void problemFound(const QString& sentence);
    // New statements wait in the outbox: the sender may go.
    void statementsQueued();

private:
    void post(JournalEvent&& event);

    QString m_path;
    bool m_statements = false;
    QString m_attempt;
    mutable std::mutex m_problemMutex;
    QString m_problem;
    std::unique_ptr<JournalWriter> m_writer;
};
