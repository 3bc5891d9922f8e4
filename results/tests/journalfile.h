#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A journal opened the way another program reads it: its own connection, read-only unless
// asked otherwise, closed at the end of the scope.
class JournalFile {
public:
    explicit JournalFile(const QString& path, bool readOnly = true);
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const;
    // Every row of the query, each as a list of its columns; empty when the query fails.
    QList<QVariantList> rows(const QString& sql) const;
    QVariant value(const QString& sql) const;
    bool exec(const QString& sql) const;
    QString lastError() const { return m_error; }

private:
    QString m_name;
    bool m_open = false;
    mutable QString m_error;
};
