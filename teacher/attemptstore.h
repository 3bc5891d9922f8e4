#pragma once

#include "attempt.h"
#include "journalreader.h"

#include <QHash>
#include <QStringList>

#include <vector>

// A journal as the view lists it.
struct JournalSummary {
    QString path;
    QString error;    // in French, when the file could not be read
    int attempts = 0; // attempts read from this file, copies of attempts already known included
    int waiting = 0;
    int rejected = 0;
    QString lastError;
    QStringList rejectReasons;
};

// The attempts of every journal opened, merged by UUID: an attempt found in two files, or the
// same file opened twice, counts once. Of two copies the one with more events is kept (a copy taken
// mid-lesson holds fewer).
class AttemptStore {
public:
    // Adds what a journal holds. A path already opened is not read twice; returns false then.
    bool add(JournalContents contents);
    void clear();

    const std::vector<Attempt>& attempts() const { return m_attempts; }
    const std::vector<LearnerIdentity>& learners() const { return m_learners; }
    const std::vector<JournalSummary>& journals() const { return m_journals; }
    const LearnerIdentity& learnerOf(const Attempt& a) const { return m_learners[a.learner]; }
    // The class accounts (logins), sorted.
    QStringList logins() const;
    QStringList readablePaths() const;

    // Lower case, accents dropped: "Élodie" and "elodie" find each other.
    static QString fold(const QString& text);

private:
    int learnerIndex(const LearnerIdentity& learner);

    std::vector<Attempt> m_attempts;
    std::vector<LearnerIdentity> m_learners;
    std::vector<JournalSummary> m_journals;
    QHash<QString, int> m_byUuid;
    QHash<QString, int> m_byLearner;
};
