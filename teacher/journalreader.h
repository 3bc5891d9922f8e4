#pragma once

#include "attempt.h"

#include <QString>
#include <QStringList>

#include <vector>

// What one journal file holds, as the view needs it. `error` is set, in French, when the file could
// not be read; then nothing else is.
struct JournalContents {
    QString path;
    QString error;
    std::vector<Attempt> attempts; // `learner` indexes `learners`
    std::vector<LearnerIdentity> learners;
    int waiting = 0;   // xAPI statements not yet acknowledged by the record store
    int rejected = 0;  // statements the store refused, set aside
    QString lastError; // the last reason given for a statement still waiting
    QStringList rejectReasons;
};

// Reads a journal read-only: a few set-based queries, never one per attempt. A schema newer than
// this program knows is refused.
class JournalReader {
public:
    static constexpr int SchemaVersion = 1;

    static JournalContents read(const QString& path);
};
