#pragma once

#include "attempt.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <array>
#include <memory>

#include <vector>

// Journals written for the teacher's view's tests with plain SQL, as the results journal's format
// lays them down, each attempt walked as the lesson walks it: pages in order, the help bought
// before its page's checks, the mark changed by each event.
struct PlannedAttempt {
    QString uuid; // a new one when empty
    QString login;
    QString name;
    QString machine = QStringLiteral("salle-b-01");
    QDateTime started;
    // One letter per exercise in lesson order: 'r' right, 'w' wrong, '-' not answered.
    QString answers = QString(ExerciseList::Count, u'r');
    bool help10 = false;
    bool help11 = false;
    Ending ending = Ending::Finished;
    int lastPage = 22; // where a lesson closed early, or left open, stopped
    int secondsPerEvent = 40;
};

class JournalFixture {
public:
    // Creates the file with the format's schema at `userVersion`.
    explicit JournalFixture(const QString& path, int userVersion = 1);
    ~JournalFixture();
    JournalFixture(const JournalFixture&) = delete;
    JournalFixture& operator=(const JournalFixture&) = delete;

    // Writes the attempt; returns its mark in hundredths. Sets the plan's uuid when empty.
    int write(PlannedAttempt& plan);
    void addStatement(const QString& attempt, const QString& state, const QString& reason = {});
    void begin();
    void commit();
    // Runs one statement of SQL on the journal; returns the first column of its first row.
    QVariant scalar(const QString& sql);

    // The points a right answer to an exercise gives, in hundredths.
    static int pointsOf(int exercise);
    // The mark a plan ends with, as the lesson counts it.
    static int markOf(const PlannedAttempt& plan);
    // What the journal says of an exercise after the plan: nothing for pages never reached.
    static Answer answerOf(const PlannedAttempt& plan, int exercise);
    // A class of `learners` (half on their own account, half on the class account "classe-4b"),
    // two to four attempts each over three weeks, getting better; exercise 15.3 is the one the
    // class stumbles on. The same seed gives the same class.
    static std::vector<PlannedAttempt> classPlans(quint32 seed, int learners = 30);

private:
    // The statements of write(), prepared once: a bench journal holds millions of rows.
    QSqlQuery& statement(int which, const char* sql);

    QString m_connection;
    std::array<std::unique_ptr<QSqlQuery>, 5> m_statements;
};
