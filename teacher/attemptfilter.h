#pragma once

#include "attemptstore.h"

#include <QDate>

#include <vector>

// What the teacher narrows the table to. Empty fields let everything through.
struct AttemptFilter {
    QString learnerText; // part of a name or login, case and accents ignored
    QString login;       // one class account
    QDate from;          // first day, local time
    QDate to;            // last day, included
    int learner = -1;    // one learner of the store

    // The attempts that pass, as indexes in the store, in the store's order. Each learner is
    // judged once; the attempts are then one pass over plain numbers.
    std::vector<int> select(const AttemptStore& store) const;
};
