#include "journalschema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Each entry lists the statements that bring a file from its index to the next version.
const QList<QStringList>& steps() {
    // Only one step so far: from an empty file (version 0) it creates the five tables and their
    // indexes, so currentVersion is 1. A new layout goes in as a further entry; editing this one
    // would never reach files already at version 1, since they skip it.
    static const QList<QStringList> all = {
        {
            QStringLiteral("CREATE TABLE attempts (uuid TEXT PRIMARY KEY, login TEXT NOT NULL, "
                           "name TEXT NOT NULL, machine TEXT NOT NULL, version TEXT NOT NULL, "
                           "started TEXT NOT NULL, ended TEXT, "
                           "ending TEXT NOT NULL DEFAULT 'open', "
                           "mark INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE checks (id INTEGER PRIMARY KEY, "
                           "attempt TEXT NOT NULL REFERENCES attempts(uuid), at TEXT NOT NULL, "
                           "page INTEGER NOT NULL, row INTEGER NOT NULL, exercise TEXT NOT NULL, "
                           "shown TEXT NOT NULL, expected REAL NOT NULL, right INTEGER NOT NULL, "
                           "points INTEGER NOT NULL, mark_after INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE helps (id INTEGER PRIMARY KEY, "
                           "attempt TEXT NOT NULL REFERENCES attempts(uuid), at TEXT NOT NULL, "
                           "page INTEGER NOT NULL, cost INTEGER NOT NULL, "
                           "mark_after INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE pages (id INTEGER PRIMARY KEY, "
                           "attempt TEXT NOT NULL REFERENCES attempts(uuid), at TEXT NOT NULL, "
                           "page INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE outbox (id TEXT PRIMARY KEY, attempt TEXT NOT NULL, "
                           "created TEXT NOT NULL, body TEXT NOT NULL, "
                           "state TEXT NOT NULL DEFAULT 'waiting', reason TEXT)"),
            QStringLiteral("CREATE INDEX checks_attempt ON checks(attempt)"),
            QStringLiteral("CREATE INDEX helps_attempt ON helps(attempt)"),
            QStringLiteral("CREATE INDEX pages_attempt ON pages(attempt)"),
            QStringLiteral("CREATE INDEX attempts_login ON attempts(login)"),
            QStringLiteral("CREATE INDEX attempts_started ON attempts(started)"),
        },
    };
    return all;
}

// Runs one statement; a null error pointer just drops the error.
bool run(QSqlDatabase& db, const QString& sql, QSqlError* error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

} // namespace

int JournalSchema::currentVersion() {
    return int(steps().size());
}

// fromVersion must lie from 0 to currentVersion() - 1.
const QStringList& JournalSchema::step(int fromVersion) {
    return steps().at(fromVersion);
}

int JournalSchema::version(QSqlDatabase& db, QSqlError* error) {
    QSqlQuery query(db);
    // A query that runs but yields no row also counts as unreadable and gives -1.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        if (error)
            *error = query.lastError();
        return -1;
    }
    return query.value(0).toInt();
}

bool JournalSchema::upgrade(QSqlDatabase& db, bool* tooNew, QSqlError* error) {
    *tooNew = false;
    // Read first without a write lock: an up-to-date file costs no lock at all.
    int found = version(db, error);
    if (found < 0)
        return false;
    if (found == currentVersion())
        return true;
    if (found > currentVersion()) {
        *tooNew = true;
        return false;
    }
    // The write lock taken before the version is read again: another lesson may have just
    // upgraded the file.
    if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error))
        return false;
    // Trace of two lessons starting on a new file: both first read 0. The first to get the lock
    // runs step 0, sets version 1 and commits. The second waits in BEGIN IMMEDIATE, then reads 1
    // here, so it skips the loop and the version stamp and only commits.
    found = version(db, error);
    // A file made newer while the lock was awaited gives tooNew with nothing run; a failed read
    // gives false with tooNew left false.
    bool ok = found >= 0 && found <= currentVersion();
    *tooNew = found > currentVersion();
    for (int v = found; ok && v < currentVersion(); ++v)
        for (const QString& sql : step(v))
            if (!(ok = run(db, sql, error)))
                break;
    if (ok && found < currentVersion())
        ok = run(db, QStringLiteral("PRAGMA user_version = %1").arg(currentVersion()), error);
    if (ok && run(db, QStringLiteral("COMMIT"), error))
        return true;
    // Rolled back with no error pointer so that the first error stays the one reported.
    run(db, QStringLiteral("ROLLBACK"), nullptr);
    return false;
}

// Rows in any other state, such as rejected ones, are left out of the count.
int JournalSchema::waitingStatements(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM outbox WHERE state = 'waiting'")) ||
        !query.next())
        return -1;
    return query.value(0).toInt();
}

// %1 is the file's version, %2 the version this code knows.
QString JournalSchema::tooNewMessage(int found) {
    return QStringLiteral("ce journal vient d'une version plus récente de la séance (schéma %1, "
                          "cette version connaît le schéma %2)")
        .arg(found)
        .arg(currentVersion());
}
