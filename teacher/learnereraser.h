#pragma once

#include <QString>

// Erases one learner's records from a journal: their attempts, and the checks, helps, pages and
// waiting statements of those attempts, in one transaction. The only write the view makes; deleted
// pages are overwritten so that the records do not linger in the file.
class LearnerEraser {
public:
    struct Result {
        int attempts = 0; // attempts erased
        QString error;    // in French, when nothing was erased
    };
    static Result erase(const QString& journalPath, const QString& login, const QString& name);
};
