#pragma once

#include "learner.h"
#include "lessonobserver.h"

#include <QString>

// How a journal is opened.
struct JournalSetup {
    QString path;
    // Create the journal's folder when missing (the default place; a folder named in the
    // settings must already be there).
    bool createFolder = true;
    Learner learner;
    QString machine;
    // Each event also becomes an xAPI statement in the outbox, for a record store.
    bool statements = false;
    QString accountHomePage;
    // How long a lock held by another program is waited for before the journal gives up.
    int lockWaitMs = 5000;
};

// One outcome of the lesson, as it is handed from the lesson's thread to the journal's.
struct JournalEvent {
    enum class Kind { Started, Page, Check, Help, Finished, Closed };

    Kind kind = Kind::Page;
    qint64 at = 0; // milliseconds since the epoch, UTC, when it happened
    int page = 0;
    RowCheck check;
    HelpPurchase help;
    Mark mark;
    bool finished = false;
    QString attempt;     // the attempt's UUID
    QString statementId; // fixed when it happened; empty when no statements are made
};
