#pragma once

#include "exerciselist.h"

#include <QString>

#include <array>

// One attempt at the lesson as a journal keeps it, reduced to what the view shows. Times are
// milliseconds since the epoch, UTC.
enum class Ending : quint8 { Finished, Closed, Open };
enum class Answer : quint8 { None, Wrong, Right };

struct Attempt {
    QString uuid;
    QString machine;
    QString version;
    int learner = -1; // index in the store's learners
    int journal = -1; // the first journal it was read from
    qint64 started = 0;
    // The end; for an attempt never closed, its last event; -1 when nothing is known.
    qint64 ended = -1;
    Ending ending = Ending::Open;
    int mark = 0;       // hundredths
    int events = 0;     // checks and helps: of two copies of one attempt, the fuller one is kept
    quint32 helped = 0; // a bit per exercise laid on a page where help was bought
    std::array<Answer, ExerciseList::Count> answers{};

    qint64 durationMs() const { return ended < 0 ? -1 : ended - started; }
    bool isHelped(int exercise) const { return helped & (1u << exercise); }
};

// A learner: the account and the name the lesson knew. On a class account several learners share
// one login and differ by the name typed.
struct LearnerIdentity {
    QString login;
    QString name;
    QString folded; // name and login, lower case without accents, for the search box
};
