#pragma once

#include "journal.h"
#include "learner.h"
#include "resultssettings.h"
#include "statementsender.h"

#include <QObject>

#include <memory>

// The lesson's results as the program starts them: the journal, and the sender when the settings
// name a record store. Made once the learner is known (after the name is asked, if it is).
class LessonResults : public QObject {
    Q_OBJECT
public:
    LessonResults(const ResultsSettings& settings, const Learner& learner,
                  QObject* parent = nullptr);
    ~LessonResults() override;

    static JournalSetup journalSetup(const ResultsSettings& settings, const Learner& learner);

    // To add to the lesson's observers.
    LessonObserver& observer() { return *m_journal; }
    Journal& journal() { return *m_journal; }
    // Null when no record store is set.
    StatementSender* sender() { return m_sender.get(); }

signals:
    // The journal's one sentence saying that results are not kept, and why; once at most.
    void problemFound(const QString& sentence);

private:
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<StatementSender> m_sender;
};
