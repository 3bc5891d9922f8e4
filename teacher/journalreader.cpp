#include "journalreader.h"

#include "journaltime.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

#include <future>

namespace {

// What the checks and helps of one attempt say.
struct Events {
    std::array<Answer, ExerciseList::Count> answers{};
    quint32 helped = 0;
    int count = 0;
};
using EventsByAttempt = QHash<QString, Events>;

// A read-only connection of its own, closed and removed when it goes out of scope (connections
// belong to the thread that made them).
class ReadConnection {
public:
    explicit ReadConnection(const QString& path) {
        static QAtomicInt serial;
        m_name = QStringLiteral("journal-read-%1").arg(serial.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // Without a write-ahead log beside it no lesson has the journal open: it is read as an
        // unchanging file, which leaves nothing beside it (a write-protected stick, a shared
        // folder). With a log, SQLite reads the log too, as it must for a lesson still running
        // or one killed before the log was folded in.
        if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000"));
        } else {
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        // Pages mapped rather than copied: a school's journal is hundreds of megabytes.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA mmap_size = 4294967296"));
    }
    ~ReadConnection() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

QString unreadable(const QSqlError& error) {
    return QStringLiteral("Le journal est illisible (%1).").arg(error.text().trimmed());
}

// The SQLite connection under Qt's: the checks are millions of rows in a school's journal, read
// in the order they lie in the file (a grouped query made SQLite jump through the file once per
// check), and a QSqlQuery row costs more than a whole row read here.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString unreadable(sqlite3* handle) {
    return QStringLiteral("Le journal est illisible (%1).")
        .arg(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// The answer of every check with a rowid in [first, last], by attempt. A lesson writes one
// attempt's checks one after the other, so the attempt of the previous row is looked up again
// only when it changes.
bool readChecks(sqlite3* handle, qint64 first, qint64 last, EventsByAttempt& events,
                QString* error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(
            handle, "SELECT attempt, exercise, right FROM checks WHERE rowid BETWEEN ? AND ?", -1,
            &statement, nullptr) != SQLITE_OK) {
        *error = unreadable(handle);
        return false;
    }
    sqlite3_bind_int64(statement, 1, first);
    sqlite3_bind_int64(statement, 2, last);
    QByteArray previous;
    Events* current = nullptr;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* uuid = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int uuidLength = sqlite3_column_bytes(statement, 0);
        if (!current || QByteArrayView(uuid, uuidLength) != previous) {
            previous = QByteArray(uuid, uuidLength);
            current = &events[QString::fromUtf8(previous)];
        }
        const char* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const int exercise =
            ExerciseList::indexOf(QLatin1StringView(id, sqlite3_column_bytes(statement, 1)));
        ++current->count;
        if (exercise >= 0)
            current->answers[size_t(exercise)] =
                sqlite3_column_int(statement, 2) ? Answer::Right : Answer::Wrong;
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        *error = unreadable(handle);
        return false;
    }
    return true;
}

// The checks in [first, last], and the helps when asked, on a connection of the calling thread.
EventsByAttempt readEvents(const QString& path, qint64 first, qint64 last, bool helps,
                           QString* error) {
    ReadConnection connection(path);
    const QSqlDatabase db = connection.db();
    sqlite3* handle = sqliteHandle(db);
    if (!handle) {
        *error = QStringLiteral("Le journal ne peut pas être ouvert (%1).")
                     .arg(db.lastError().text().trimmed());
        return {};
    }
    EventsByAttempt events;
    events.reserve(1024);
    if (!readChecks(handle, first, last, events, error))
        return {};
    if (!helps)
        return events;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Read in file order too: grouped, SQLite jumped through the file once per help.
    if (!q.exec(QStringLiteral("SELECT attempt, page FROM helps"))) {
        *error = unreadable(q.lastError());
        return {};
    }
    while (q.next()) {
        Events& e = events[q.value(0).toString()];
        e.helped |= ExerciseList::helpedBy(q.value(1).toInt());
        ++e.count;
    }
    return events;
}

// Returns an error in French, or an empty string when the file is a journal this program reads.
QString checkSchema(const QSqlDatabase& db) {
    if (!db.isOpen())
        return QStringLiteral("Le fichier ne peut pas être ouvert (%1).")
            .arg(db.lastError().text().trimmed());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (q.lastError().text().contains(QLatin1String("not a database")))
            return QStringLiteral("Ce fichier n'est pas un journal de la Séance 2.");
        return unreadable(q.lastError());
    }
    const int version = q.value(0).toInt();
    if (version > JournalReader::SchemaVersion)
        return QStringLiteral("Ce journal a été écrit par une version plus récente de la Séance 2 "
                              "(format %1, ce programme lit jusqu'au format %2). Installez la "
                              "dernière version du programme pour l'ouvrir.")
            .arg(version)
            .arg(JournalReader::SchemaVersion);
    if (version < 1)
        return QStringLiteral("Ce fichier n'est pas un journal de la Séance 2.");
    return {};
}

QByteArrayView columnBytes(sqlite3_stmt* statement, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(statement, column) : 0);
}

// A school's journal repeats a few machines and versions thousands of times: each is made a
// QString once and shared.
class TextPool {
public:
    QString get(QByteArrayView bytes) {
        const auto it = m_texts.constFind(bytes.toByteArray());
        if (it != m_texts.constEnd())
            return *it;
        const QString text = QString::fromUtf8(bytes);
        m_texts.insert(bytes.toByteArray(), text);
        return text;
    }

private:
    QHash<QByteArray, QString> m_texts;
};

bool readAttempts(sqlite3* handle, JournalContents& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle,
                           "SELECT uuid, login, name, machine, version, started, ended, ending, "
                           "mark FROM attempts",
                           -1, &statement, nullptr) != SQLITE_OK) {
        out.error = unreadable(handle);
        return false;
    }
    QHash<QByteArray, int> learners;
    QByteArray key;
    TextPool pool;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Attempt a;
        a.uuid = QString::fromUtf8(columnBytes(statement, 0));
        const QByteArrayView login = columnBytes(statement, 1);
        const QByteArrayView name = columnBytes(statement, 2);
        key.clear();
        key.append(login).append('\n').append(name);
        auto it = learners.constFind(key);
        if (it == learners.constEnd()) {
            it = learners.insert(key, int(out.learners.size()));
            out.learners.push_back({QString::fromUtf8(login), QString::fromUtf8(name), {}});
        }
        a.learner = *it;
        a.machine = pool.get(columnBytes(statement, 3));
        a.version = pool.get(columnBytes(statement, 4));
        a.started = JournalTime::parse(QLatin1StringView(columnBytes(statement, 5)));
        a.ended = sqlite3_column_type(statement, 6) == SQLITE_NULL
                      ? -1
                      : JournalTime::parse(QLatin1StringView(columnBytes(statement, 6)));
        const QByteArrayView ending = columnBytes(statement, 7);
        a.ending = ending == "finished" ? Ending::Finished
                   : ending == "closed" ? Ending::Closed
                                        : Ending::Open;
        a.mark = sqlite3_column_int(statement, 8);
        out.attempts.push_back(std::move(a));
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        out.error = unreadable(handle);
        return false;
    }
    return true;
}

// An attempt never closed has no end: its last event stands for it.
bool readLastEvents(const QSqlDatabase& db, JournalContents& out) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT uuid, max(coalesce((SELECT max(at) FROM pages WHERE attempt = a.uuid), ''), "
            "coalesce((SELECT max(at) FROM checks WHERE attempt = a.uuid), ''), "
            "coalesce((SELECT max(at) FROM helps WHERE attempt = a.uuid), '')) "
            "FROM attempts a WHERE ended IS NULL"))) {
        out.error = unreadable(q.lastError());
        return false;
    }
    QHash<QString, qint64> last;
    while (q.next())
        last.insert(q.value(0).toString(), JournalTime::parse(q.value(1).toString()));
    if (last.isEmpty())
        return true;
    for (Attempt& a : out.attempts) {
        if (a.ended < 0)
            a.ended = last.value(a.uuid, -1);
    }
    return true;
}

bool readOutbox(const QSqlDatabase& db, JournalContents& out) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT state, count(*) FROM outbox GROUP BY state"))) {
        out.error = unreadable(q.lastError());
        return false;
    }
    while (q.next()) {
        if (q.value(0).toString() == QLatin1String("rejected"))
            out.rejected += q.value(1).toInt();
        else
            out.waiting += q.value(1).toInt();
    }
    if (q.exec(QStringLiteral("SELECT reason FROM outbox WHERE state = 'waiting' AND reason IS "
                              "NOT NULL AND reason != '' ORDER BY created DESC LIMIT 1")) &&
        q.next())
        out.lastError = q.value(0).toString();
    if (q.exec(QStringLiteral("SELECT DISTINCT reason FROM outbox WHERE state = 'rejected' AND "
                              "reason IS NOT NULL LIMIT 20"))) {
        while (q.next())
            out.rejectReasons << q.value(0).toString();
    }
    return true;
}

} // namespace

JournalContents JournalReader::read(const QString& path) {
    JournalContents out;
    out.path = path;
    const QFileInfo info(path);
    if (!info.exists()) {
        out.error = QStringLiteral("Le fichier n'existe pas.");
        return out;
    }
    if (!info.isFile()) {
        out.error = QStringLiteral("Ce n'est pas un fichier.");
        return out;
    }
    ReadConnection connection(path);
    const QSqlDatabase db = connection.db();
    out.error = checkSchema(db);
    if (!out.error.isEmpty())
        return out;

    sqlite3* handle = sqliteHandle(db);
    QSqlQuery range(db);
    if (!handle || !range.exec(QStringLiteral("SELECT min(rowid), max(rowid) FROM checks")) ||
        !range.next())
        return {path, unreadable(range.lastError()), {}, {}, 0, 0, {}, {}};
    // The checks, most of the file, are read in two halves on connections of their own while the
    // attempts load here.
    const qint64 first = range.value(0).toLongLong(), last = range.value(1).toLongLong();
    const qint64 middle = first + (last - first) / 2;
    QString firstError, secondError;
    auto firstHalf =
        std::async(std::launch::async, readEvents, path, first, middle, true, &firstError);
    auto secondHalf =
        std::async(std::launch::async, readEvents, path, middle + 1, last, false, &secondError);
    const bool ok = readAttempts(handle, out) && readLastEvents(db, out) && readOutbox(db, out);
    EventsByAttempt byAttempt = firstHalf.get();
    const EventsByAttempt rest = secondHalf.get();
    if (!ok)
        return {path, out.error, {}, {}, 0, 0, {}, {}};
    if (!firstError.isEmpty() || !secondError.isEmpty())
        return {path, firstError.isEmpty() ? secondError : firstError, {}, {}, 0, 0, {}, {}};
    // An attempt whose checks straddle the halves has some in each.
    for (auto it = rest.constBegin(); it != rest.constEnd(); ++it) {
        Events& e = byAttempt[it.key()];
        for (size_t x = 0; x < e.answers.size(); ++x) {
            if (it->answers[x] != Answer::None)
                e.answers[x] = it->answers[x];
        }
        e.helped |= it->helped;
        e.count += it->count;
    }
    for (Attempt& a : out.attempts) {
        const auto it = byAttempt.constFind(a.uuid);
        if (it == byAttempt.constEnd())
            continue;
        a.answers = it->answers;
        a.helped = it->helped;
        a.events = it->count;
    }
    return out;
}
