/*
 * Runs the results journal on a thread of its own. Events posted from the lesson go into a queue
 * guarded by m_mutex; the worker opens the SQLite file, then takes events one at a time and
 * commits each, with its xAPI statement when it has one, as a single transaction. Opening creates
 * the file by hand, sets WAL and full sync, upgrades the tables and narrows the file's
 * permissions. Any failure, at opening or later, goes through fail, which marks the writer
 * unusable and reports one French sentence once; later events are still taken from the queue but
 * dropped, so drain still returns. The destructor stops the thread only after the queue is empty.
 */
#include "journalwriter.h"

#include "journalschema.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString quoted(const QString& path) {
    return QStringLiteral("« ") + QDir::toNativeSeparators(path) + QStringLiteral(" »");
}

// ISO 8601 in UTC with milliseconds, the form stored in every at, started, ended and created
// column.
QString isoTime(qint64 at) {
    return QDateTime::fromMSecsSinceEpoch(at, Qt::UTC).toString(Qt::ISODateWithMs);
}

// Qt connection names are shared by the whole process, so each writer takes its own from a counter
// that several threads may bump at once; the first is journal-writer-1.
QString nextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("journal-writer-%1").arg(++count);
}

// SQLite's primary result codes, as the Qt driver reports them.
enum SqliteCode {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADatabase = 26
};

} // namespace

JournalWriter::JournalWriter(const JournalSetup& setup, ProblemHandler onProblem,
                             Notify onStatements)
    : m_setup(setup), m_onProblem(std::move(onProblem)), m_onStatements(std::move(onStatements)),
      m_connection(nextConnectionName()) {
    // Started in the body, after every member is built, because run uses them at once.
    m_thread = std::thread([this] { run(); });
}

JournalWriter::~JournalWriter() {
    {
        // m_stop is set under the mutex so the worker cannot miss it between its check and its
        // wait; join returns only once run has written the rest of the queue and closed the
        // connection.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void JournalWriter::post(JournalEvent&& event) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(event));
    }
    // Notified after the lock is released, so the woken worker finds the mutex free.
    m_wake.notify_one();
}

bool JournalWriter::drain(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_handling covers the event already popped but not yet committed, which an empty queue alone
    // would miss. The worker signals m_idle only when it comes back to an empty queue; after a
    // timeout the answer is false and writing goes on.
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_queue.empty() && !m_handling; });
}

QString JournalWriter::notKept(const QString& why) {
    return QStringLiteral("Les résultats de cette séance ne sont pas enregistrés : %1.").arg(why);
}

void JournalWriter::run() {
    // Opened here, on the worker, because a Qt SQL connection may only be used by the thread that
    // made it; a failed open leaves m_usable false and each later event is skipped.
    m_usable = open();
    for (;;) {
        JournalEvent event;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_handling = false;
            if (m_queue.empty())
                m_idle.notify_all();
            // Whatever is queued is written before the thread ends.
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            // The queue can be empty here only when m_stop is set, so stopping never loses a
            // queued event.
            if (m_queue.empty())
                break;
            event = std::move(m_queue.front());
            m_queue.pop_front();
            m_handling = true;
        }
        handle(event);
    }
    if (QSqlDatabase::contains(m_connection)) {
        // database(…, false) reaches the connection without reopening it; its handle is gone
        // before removeDatabase runs.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

// The file made before SQLite opens it: owner-only from its first byte, never truncated, and the
// common failures told in the words a teacher would use.
bool JournalWriter::prepareFile() {
    const QString& path = m_setup.path;
    const QFileInfo info(path);
    if (info.isDir()) {
        fail(QStringLiteral("%1 est un dossier et non un fichier de résultats").arg(quoted(path)));
        return false;
    }
    const QString folder = info.absolutePath();
    // Only a missing folder is made, and only when createFolder allows it; the last folder of the
    // path is then narrowed to its owner (0700).
    if (!QFileInfo(folder).isDir()) {
        if (!m_setup.createFolder || !QDir().mkpath(folder)) {
            fail(QStringLiteral("le dossier %1 n'existe pas").arg(quoted(folder)));
            return false;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }
    const QByteArray name = QFile::encodeName(path);
    // O_CREAT with O_EXCL makes the file with mode 0600 (less any umask bits) only when it is
    // absent, and never truncates one that exists; EEXIST is the normal case of a journal already
    // there.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        // ENOSPC and EDQUOT are both told as a full disk; any other errno as a folder refusing
        // writes.
        if (errno == ENOSPC || errno == EDQUOT)
            fail(QStringLiteral("le disque où se trouve %1 est plein").arg(quoted(folder)));
        else
            fail(QStringLiteral("le dossier %1 n'accepte pas d'écriture").arg(quoted(folder)));
        return false;
    }
    if (::access(name.constData(), W_OK) != 0) {
        fail(QStringLiteral("le fichier %1 est en lecture seule").arg(quoted(path)));
        return false;
    }
    // WAL keeps two files beside the journal: the folder must take them.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        fail(QStringLiteral("le dossier %1 n'accepte pas d'écriture").arg(quoted(folder)));
        return false;
    }
    return true;
}

bool JournalWriter::open() {
    // Checked before the file is touched, so a missing driver leaves no empty file behind.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        fail(QStringLiteral("le pilote SQLite de Qt manque (paquet libqt6sql6-sqlite)"));
        return false;
    }
    if (!prepareFile())
        return false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_setup.path);
    // SQLite's busy timeout in milliseconds: a lock held by another program is waited for this
    // long before a statement fails with Busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_setup.lockWaitMs));
    if (!db.open()) {
        failOn(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    // WAL: readers (the teacher's view, a second lesson) never block the writer. FULL: each commit
    // reaches the disk, so a machine switched off keeps what was acknowledged.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !query.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
        !query.exec(QStringLiteral("PRAGMA foreign_keys=ON"))) {
        failOn(query.lastError());
        return false;
    }
    bool tooNew = false;
    QSqlError error;
    // For a too-new file the version is read again without an error pointer, only to name it in
    // the message; upgrade has left the file untouched.
    if (!JournalSchema::upgrade(db, &tooNew, &error)) {
        if (tooNew)
            fail(JournalSchema::tooNewMessage(JournalSchema::version(db)) +
                 QStringLiteral(" (%1)").arg(quoted(m_setup.path)));
        else
            failOn(error);
        return false;
    }
    // Narrowed only after the upgrade succeeded, so a file that turned out not to be a journal
    // keeps its rights.
    closeToOthers();
    return true;
}

// A journal found open to other accounts is closed to them, once it is known to be one.
void JournalWriter::closeToOthers() const {
    const QByteArray name = QFile::encodeName(m_setup.path);
    struct stat st {};
    // Changed only when owned by this account and open to group or others, keeping the owner's
    // bits: 0664 becomes 0600; another account's file is left as is.
    if (::stat(name.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077))
        ::chmod(name.constData(), st.st_mode & 0700);
}

void JournalWriter::handle(const JournalEvent& event) {
    // Once unusable, events are still popped, so drain finishes, but nothing is written.
    if (!m_usable)
        return;
    // Through SQL rather than the driver's transaction calls, which drop SQLite's error code.
    // IMMEDIATE takes the write lock first, so that waiting for another writer is one wait.
    if (exec(QStringLiteral("BEGIN IMMEDIATE"), {}) && write(event) &&
        (event.statementId.isEmpty() || writeStatement(event)) &&
        exec(QStringLiteral("COMMIT"), {})) {
        // The sender is told only after the commit, once the statement can be read from the file.
        if (!event.statementId.isEmpty() && m_onStatements)
            m_onStatements();
        return;
    }
    // Not reported: the first error has already been told.
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
}

bool JournalWriter::exec(const QString& sql, const QVariantList& values) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    if (!query.prepare(sql)) {
        failOn(query.lastError());
        return false;
    }
    // Values are bound by position, in the order of the ? marks.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        failOn(query.lastError());
        return false;
    }
    return true;
}

bool JournalWriter::write(const JournalEvent& e) {
    const QString at = isoTime(e.at);
    switch (e.kind) {
    case JournalEvent::Kind::Started:
        // A start resets the running mark and, when statements are wanted, makes the
        // StatementMaker for this attempt; m_started is the origin of every later duration.
        m_started = e.at;
        m_mark = Mark();
        if (m_setup.statements)
            m_statements = std::make_unique<StatementMaker>(m_setup.learner,
                                                            m_setup.accountHomePage, e.attempt);
        return exec(QStringLiteral("INSERT INTO attempts (uuid, login, name, machine, version, "
                                   "started) VALUES (?, ?, ?, ?, ?, ?)"),
                    {e.attempt, m_setup.learner.login, m_setup.learner.name, m_setup.machine,
                     QStringLiteral(LESSON_RESULTS_VERSION), at});
    case JournalEvent::Kind::Page:
        return exec(QStringLiteral("INSERT INTO pages (attempt, at, page) VALUES (?, ?, ?)"),
                    {e.attempt, at, e.page});
    case JournalEvent::Kind::Check:
        // Each check, like each help below, stores the mark after it both in its own row and on
        // the attempt, so the attempts row shows the latest mark; m_mark keeps it for a close
        // without a finish.
        m_mark = e.check.markAfter;
        return exec(QStringLiteral("INSERT INTO checks (attempt, at, page, row, exercise, shown, "
                                   "expected, right, points, mark_after) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {e.attempt, at, e.check.page, e.check.row, e.check.id, e.check.shown,
                     e.check.expected, int(e.check.right), e.check.points.hundredths(),
                     e.check.markAfter.hundredths()}) &&
               exec(QStringLiteral("UPDATE attempts SET mark = ? WHERE uuid = ?"),
                    {m_mark.hundredths(), e.attempt});
    case JournalEvent::Kind::Help:
        m_mark = e.help.markAfter;
        return exec(QStringLiteral("INSERT INTO helps (attempt, at, page, cost, mark_after) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {e.attempt, at, e.help.page, e.help.cost.hundredths(),
                     e.help.markAfter.hundredths()}) &&
               exec(QStringLiteral("UPDATE attempts SET mark = ? WHERE uuid = ?"),
                    {m_mark.hundredths(), e.attempt});
    case JournalEvent::Kind::Finished:
        // The attempt's length is the time to the closing page; closing later changes nothing.
        m_mark = e.mark;
        return exec(QStringLiteral("UPDATE attempts SET mark = ?, ending = 'finished', ended = ? "
                                   "WHERE uuid = ?"),
                    {m_mark.hundredths(), at, e.attempt});
    case JournalEvent::Kind::Closed:
        // A close after a finish leaves the row finished, with the finish time as ended; only a
        // close before the end marks it closed.
        if (e.finished)
            return true;
        return exec(QStringLiteral("UPDATE attempts SET ending = 'closed', ended = ? "
                                   "WHERE uuid = ?"),
                    {at, e.attempt});
    }
    // Reached only for a value outside the enum; false rolls the event back.
    return false;
}

bool JournalWriter::writeStatement(const JournalEvent& e) {
    // Null when statements are off, or before a Started event was handled.
    if (!m_statements)
        return true;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(e.at, Qt::UTC);
    QJsonObject statement;
    switch (e.kind) {
    case JournalEvent::Kind::Started:
        statement = m_statements->initialized(e.statementId, at);
        break;
    case JournalEvent::Kind::Page:
        // A page shown makes no statement.
        return true;
    case JournalEvent::Kind::Check:
        statement = m_statements->answered(e.statementId, at, e.check);
        break;
    case JournalEvent::Kind::Help:
        statement = m_statements->helpBought(e.statementId, at, e.help);
        break;
    case JournalEvent::Kind::Finished:
        // Duration in milliseconds from the start: started at 1000 and finished at 61000 gives
        // 60000.
        statement = m_statements->completed(e.statementId, at, e.mark, e.at - m_started);
        break;
    case JournalEvent::Kind::Closed:
        if (e.finished)
            return true;
        // An unfinished close reports the last mark known from checks and helps.
        statement = m_statements->terminated(e.statementId, at, m_mark, e.at - m_started);
        break;
    }
    // state keeps its default 'waiting', the state waitingStatements counts; the body is compact
    // JSON.
    return exec(QStringLiteral("INSERT INTO outbox (id, attempt, created, body) "
                               "VALUES (?, ?, ?, ?)"),
                {e.statementId, e.attempt, isoTime(e.at),
                 QString::fromUtf8(QJsonDocument(statement).toJson(QJsonDocument::Compact))});
}

void JournalWriter::fail(const QString& why) {
    // Every call makes the writer unusable, but only the first reaches m_onProblem, which runs on
    // the worker thread.
    m_usable = false;
    if (m_failed)
        return;
    m_failed = true;
    if (m_onProblem)
        m_onProblem(notKept(why));
}

void JournalWriter::failOn(const QSqlError& error) {
    const QString path = quoted(m_setup.path);
    // The low byte of an SQLite extended result code is its primary code, so 517 (5 + 2 × 256)
    // maps to Busy. A code that is not a number gives 0 and falls to the default sentence with the
    // driver's text.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case Busy:
    case Locked:
        fail(QStringLiteral("un autre programme garde le fichier %1 verrouillé").arg(path));
        break;
    case ReadOnly:
        fail(QStringLiteral("le fichier %1 est en lecture seule").arg(path));
        break;
    case Full:
        fail(QStringLiteral("le disque où se trouve le fichier %1 est plein").arg(path));
        break;
    case IoError:
        fail(QStringLiteral("le fichier %1 n'a pas pu être écrit (disque plein ou en "
                            "erreur)")
                 .arg(path));
        break;
    case Corrupt:
    case NotADatabase:
        fail(QStringLiteral("le fichier %1 est endommagé ; il est laissé tel quel pour "
                            "être examiné")
                 .arg(path));
        break;
    case CantOpen:
        fail(QStringLiteral("le fichier %1 ne peut pas être ouvert").arg(path));
        break;
    default:
        fail(QStringLiteral("le fichier %1 ne peut pas être utilisé (%2)").arg(path, error.text()));
        break;
    }
}
