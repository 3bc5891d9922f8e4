/*
 * Deletes every record of one learner, matched by login and name together, from a journal through
 * a read-write connection of its own. erase checks that the file exists and makes a uniquely named
 * connection. eraseOn checks the schema version, then deletes the dependent rows and the attempts
 * in one transaction. The connection is closed, and it is removed only after its handle has gone
 * out of scope.
 */
#include "learnereraser.h"

#include "journalreader.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString failure(const QSqlError& error) {
    return QStringLiteral("Le journal n'a pas pu être modifié (%1).").arg(error.text().trimmed());
}

LearnerEraser::Result eraseOn(QSqlDatabase db, const QString& login, const QString& name) {
    LearnerEraser::Result result;
    if (!db.open())
        return {0, failure(db.lastError())};
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return {0, failure(q.lastError())};
    const int version = q.value(0).toInt();
    // Version 0 and anything newer than JournalReader reads are refused before anything is
    // written.
    if (version < 1 || version > JournalReader::SchemaVersion)
        return {0,
                QStringLiteral("Ce journal n'est pas d'un format que ce programme sait modifier.")};
    q.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    // The attempts' own rows first, while the attempts still say whose they are.
    static const char* const dependents[] = {"checks", "helps", "pages", "outbox"};
    if (!db.transaction())
        return {0, failure(db.lastError())};
    for (const char* table : dependents) {
        q.prepare(QStringLiteral("DELETE FROM %1 WHERE attempt IN "
                                 "(SELECT uuid FROM attempts WHERE login = ? AND name = ?)")
                      .arg(QLatin1String(table)));
        q.addBindValue(login);
        q.addBindValue(name);
        // Any failure rolls the whole transaction back, so the journal keeps all of the learner's
        // rows or none, and the result reports 0 attempts.
        if (!q.exec()) {
            const QString error = failure(q.lastError());
            db.rollback();
            return {0, error};
        }
    }
    q.prepare(QStringLiteral("DELETE FROM attempts WHERE login = ? AND name = ?"));
    q.addBindValue(login);
    q.addBindValue(name);
    if (!q.exec()) {
        const QString error = failure(q.lastError());
        db.rollback();
        return {0, error};
    }
    // Counts only the rows deleted from attempts, not the dependent rows removed before them.
    result.attempts = q.numRowsAffected();
    if (!db.commit()) {
        const QString error = failure(db.lastError());
        db.rollback();
        return {0, error};
    }
    return result;
}

} // namespace

LearnerEraser::Result LearnerEraser::erase(const QString& journalPath, const QString& login,
                                           const QString& name) {
    if (!QFileInfo(journalPath).isFile())
        return {0, QStringLiteral("Le fichier n'existe plus.")};
    static QAtomicInt serial;
    // The counter gives each call a distinct connection name, so repeated calls never reuse a name
    // in Qt's registry.
    const QString connection = QStringLiteral("journal-erase-%1").arg(serial.fetchAndAddRelaxed(1));
    Result result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(journalPath);
        // Opening read-write never creates: the file was checked above, and a lesson may be
        // writing to it, so a lock is waited for.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        result = eraseOn(db, login, name);
        db.close();
    }
    // db has left scope by now; Qt warns when a connection is removed while a QSqlDatabase still
    // refers to it.
    QSqlDatabase::removeDatabase(connection);
    return result;
}
