#include "journalreader.h"

#include "journaltime.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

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
        db.open();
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

Ending endingOf(QStringView text) {
    if (text == u"finished")
        return Ending::Finished;
    if (text == u"closed")
        return Ending::Closed;
    return Ending::Open;
}

// "6.1=1,6.2=0,…" as group_concat gives it.
void readAnswers(QStringView list, Events& events) {
    for (QStringView item : list.split(u',')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            continue;
        const int exercise = ExerciseList::indexOf(item.left(eq));
        ++events.count;
        if (exercise >= 0)
            events.answers[exercise] = item.mid(eq + 1) == u"0" ? Answer::Wrong : Answer::Right;
    }
}

// The checks and helps of every attempt, on a connection of the calling thread.
EventsByAttempt readEvents(const QString& path, QString* error) {
    ReadConnection connection(path);
    EventsByAttempt events;
    QSqlQuery q(connection.db());
    q.setForwardOnly(true);
    // Grouped in SQLite: one row per attempt rather than one per check.
    if (!q.exec(QStringLiteral("SELECT attempt, group_concat(exercise || '=' || (right != 0)) "
                               "FROM checks GROUP BY attempt"))) {
        *error = unreadable(q.lastError());
        return {};
    }
    events.reserve(1024);
    while (q.next())
        readAnswers(q.value(1).toString(), events[q.value(0).toString()]);
    if (!q.exec(
            QStringLiteral("SELECT attempt, page, count(*) FROM helps GROUP BY attempt, page"))) {
        *error = unreadable(q.lastError());
        return {};
    }
    while (q.next()) {
        Events& e = events[q.value(0).toString()];
        e.helped |= ExerciseList::helpedBy(q.value(1).toInt());
        e.count += q.value(2).toInt();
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

bool readAttempts(const QSqlDatabase& db, JournalContents& out) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT uuid, login, name, machine, version, started, ended, "
                               "ending, mark FROM attempts"))) {
        out.error = unreadable(q.lastError());
        return false;
    }
    QHash<QString, int> learners;
    while (q.next()) {
        Attempt a;
        a.uuid = q.value(0).toString();
        const QString login = q.value(1).toString();
        const QString name = q.value(2).toString();
        const QString key = login + QChar(u'\n') + name;
        auto it = learners.constFind(key);
        if (it == learners.constEnd()) {
            it = learners.insert(key, int(out.learners.size()));
            out.learners.push_back({login, name, {}});
        }
        a.learner = *it;
        a.machine = q.value(3).toString();
        a.version = q.value(4).toString();
        a.started = JournalTime::parse(q.value(5).toString());
        const QVariant ended = q.value(6);
        a.ended = ended.isNull() ? -1 : JournalTime::parse(ended.toString());
        a.ending = endingOf(q.value(7).toString());
        a.mark = q.value(8).toInt();
        out.attempts.push_back(std::move(a));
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

    // The checks, the larger part, are grouped on a second connection while the attempts load.
    QString eventsError;
    auto events = std::async(std::launch::async, readEvents, path, &eventsError);
    const bool ok = readAttempts(db, out) && readLastEvents(db, out) && readOutbox(db, out);
    const EventsByAttempt byAttempt = events.get();
    if (!ok)
        return {path, out.error, {}, {}, 0, 0, {}, {}};
    if (!eventsError.isEmpty())
        return {path, eventsError, {}, {}, 0, 0, {}, {}};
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
