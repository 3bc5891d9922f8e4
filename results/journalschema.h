#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The journal's tables, their version (PRAGMA user_version) and the steps from each version to
// the next. The lesson writes journals; the teacher's view reads them with the same knowledge.
class JournalSchema {
public:
    // Version 0 is an empty file; each step brings a file up by one version.
    static int currentVersion();
    static const QStringList& step(int fromVersion);

    // The file's version, or -1 when it cannot be read (damaged, locked, not a database).
    static int version(QSqlDatabase& db, QSqlError* error = nullptr);
    // Brings a writable database up to the current version, in one transaction, so that two
    // lessons starting at once on one file upgrade it once. False with the database's error;
    // `tooNew` tells a file written by a newer version of the lesson (left untouched).
    static bool upgrade(QSqlDatabase& db, bool* tooNew, QSqlError* error);

    // Statements still waiting for the record store ("rejected" ones are not counted); -1 when
    // the file cannot be read.
    static int waitingStatements(QSqlDatabase& db);

    // "Ce journal vient d'une version plus récente de la séance (schéma 3, connu : 1)."
    static QString tooNewMessage(int found);
};
