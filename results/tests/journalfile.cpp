/*
 * Gives a test its own named Qt SQLite connection to a journal file, optionally read-only, and
 * runs queries through it. Each instance takes a fresh connection name from a process-wide
 * counter, so several instances can be open on the same file at once. The destructor closes that
 * connection and removes it. The query helpers keep the text of the last failure in m_error, which
 * lastError() returns.
 */
#include "journalfile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

JournalFile::JournalFile(const QString& path, bool readOnly) {
    static std::atomic<int> count{0};
    m_name = QStringLiteral("journal-file-%1").arg(++count);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_open = db.open();
    if (!m_open)
        m_error = db.lastError().text();
}

JournalFile::~JournalFile() {
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase JournalFile::database() const {
    return QSqlDatabase::database(m_name, false);
}

QList<QVariantList> JournalFile::rows(const QString& sql) const {
    QList<QVariantList> result;
    QSqlQuery query(database());
    if (!query.exec(sql)) {
        m_error = query.lastError().text();
        return result;
    }
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

QVariant JournalFile::value(const QString& sql) const {
    const QList<QVariantList> all = rows(sql);
    // Returns a null QVariant when the query fails, when it returns no row, or when the row has no
    // column.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

bool JournalFile::exec(const QString& sql) const {
    QSqlQuery query(database());
    if (query.exec(sql))
        return true;
    m_error = query.lastError().text();
    return false;
}
