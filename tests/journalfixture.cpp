/*
 * Builds SQLite journals for the tests with plain SQL. The constructor opens a fresh named Qt
 * connection and lays down the schema. write() then turns one planned attempt into rows in
 * attempts, pages, helps and checks, and addStatement() adds outbox rows. write() reuses prepared
 * queries kept by slot in m_statements, so they must all be released before the destructor removes
 * the connection. markOf() and answerOf() work out from a plan alone what write() stores, for
 * tests to compare against, and classPlans() draws a whole class of plans from a seed.
 */
#include "journalfixture.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <stdexcept>

namespace {

// Always UTC with milliseconds and a trailing Z, so every stored time has the same width and text
// order matches time order.
QString isoTime(const QDateTime& t) {
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Runs an already bound query and turns a failure into an exception with the driver's message, so
// a failed insert stops the test instead of leaving a short journal.
void run(QSqlQuery& q) {
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

// The exception text begins with the SQL itself, so the failing statement shows in the test
// output.
void run(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((sql + q.lastError().text()).toStdString());
}

} // namespace

JournalFixture::JournalFixture(const QString& path, int userVersion) {
    // Qt keeps connections by name, so each fixture takes its own: fixture-1, fixture-2, and so
    // on. Two fixtures can then be open at once.
    static int serial = 0;
    m_connection = QStringLiteral("fixture-%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    // Every CREATE uses IF NOT EXISTS, so opening a path that already holds these tables keeps its
    // rows; only user_version is set again.
    run(db, QStringLiteral(
                "CREATE TABLE IF NOT EXISTS attempts (uuid TEXT PRIMARY KEY, login TEXT NOT NULL, "
                "name TEXT NOT NULL, machine TEXT NOT NULL, version TEXT NOT NULL, started TEXT "
                "NOT NULL, ended TEXT, ending TEXT NOT NULL DEFAULT 'open', mark INTEGER NOT NULL "
                "DEFAULT 0)"));
    run(db, QStringLiteral(
                "CREATE TABLE IF NOT EXISTS checks (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL "
                "REFERENCES attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL, row INTEGER "
                "NOT NULL, exercise TEXT NOT NULL, shown TEXT NOT NULL, expected REAL NOT NULL, "
                "right INTEGER NOT NULL, points INTEGER NOT NULL, mark_after INTEGER NOT NULL)"));
    run(db, QStringLiteral(
                "CREATE TABLE IF NOT EXISTS helps (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL "
                "REFERENCES attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL, cost INTEGER "
                "NOT NULL, mark_after INTEGER NOT NULL)"));
    run(db, QStringLiteral(
                "CREATE TABLE IF NOT EXISTS pages (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL "
                "REFERENCES attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL)"));
    run(db, QStringLiteral(
                "CREATE TABLE IF NOT EXISTS outbox (id TEXT PRIMARY KEY, attempt TEXT NOT NULL, "
                "created TEXT NOT NULL, body TEXT NOT NULL, state TEXT NOT NULL DEFAULT "
                "'waiting', reason TEXT)"));
    // Each entry serves as both the index name and its target: "checks(attempt)" gives "CREATE
    // INDEX IF NOT EXISTS checks_attempt ON checks(attempt)".
    for (const char* index : {"checks(attempt)", "helps(attempt)", "pages(attempt)",
                              "attempts(login)", "attempts(started)"}) {
        const QString table = QString::fromLatin1(index);
        run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2")
                    .arg(QString(table).replace(u'(', u'_').remove(u')'), table));
    }
    run(db, QStringLiteral("PRAGMA user_version = %1").arg(userVersion));
}

// Prepares the query for slot `which` (0 to 4) on first use and returns the same object after. A
// later call with another SQL text for that slot still gets the first statement. Each caller binds
// every placeholder in order before running it.
QSqlQuery& JournalFixture::statement(int which, const char* sql) {
    std::unique_ptr<QSqlQuery>& q = m_statements[size_t(which)];
    if (!q) {
        q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection));
        if (!q->prepare(QString::fromUtf8(sql)))
            throw std::runtime_error(q->lastError().text().toStdString());
    }
    return *q;
}

// The cached queries and the local QSqlDatabase handle are dropped before removeDatabase; a query
// or handle still alive would keep the connection in use when it is removed.
JournalFixture::~JournalFixture() {
    for (auto& q : m_statements)
        q.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Brackets many write() calls in one transaction; without it SQLite commits each insert on its
// own, which is slow for large journals.
void JournalFixture::begin() {
    QSqlDatabase::database(m_connection).transaction();
}

void JournalFixture::commit() {
    QSqlDatabase::database(m_connection).commit();
}

QVariant JournalFixture::scalar(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(sql))
        throw std::runtime_error((sql + q.lastError().text()).toStdString());
    // An invalid QVariant when the statement yields no row.
    return q.next() ? q.value(0) : QVariant();
}

int JournalFixture::pointsOf(int exercise) {
    const int page = ExerciseList::all()[exercise].page;
    // Page 19 gives 125 hundredths, any other page from 15 up gives 85, and earlier pages give
    // 100.
    return page == 19 ? 125 : page >= 15 ? 85 : 100;
}

// Replays the scoring write() applies, without touching the database, so a test can predict the
// mark the journal holds.
int JournalFixture::markOf(const PlannedAttempt& plan) {
    int mark = 0;
    // A finished lesson always counts all 22 pages; lastPage only matters for closed or open
    // attempts.
    const int last = plan.ending == Ending::Finished ? 22 : plan.lastPage;
    for (int page = 1; page <= last; ++page) {
        // A help costs 10 only while the mark is above 0: at 0 it stays 0, at 100 it drops to 90.
        if ((page == 10 && plan.help10) || (page == 11 && plan.help11))
            mark -= mark > 0 ? 10 : 0;
        for (int e = 0; e < ExerciseList::Count; ++e) {
            if (ExerciseList::all()[e].page != page || plan.answers[e] == u'-')
                continue;
            // A wrong answer takes 50 only from a positive mark. Example: right on page 6 (100),
            // then wrong gives 50; wrong first leaves 0.
            mark += plan.answers[e] == u'r' ? pointsOf(e) : mark > 0 ? -50 : 0;
        }
    }
    return mark;
}

Answer JournalFixture::answerOf(const PlannedAttempt& plan, int exercise) {
    const int last = plan.ending == Ending::Finished ? 22 : plan.lastPage;
    // Pages past where the attempt stopped, and '-' answers, leave no check row, so the journal
    // says nothing for them.
    if (ExerciseList::all()[exercise].page > last || plan.answers[exercise] == u'-')
        return Answer::None;
    return plan.answers[exercise] == u'r' ? Answer::Right : Answer::Wrong;
}

// Events are written in the lesson's order. For each page up to the last: the page row, then the
// help on pages 10 or 11, then that page's checks. The attempt row is closed last with the end and
// mark.
int JournalFixture::write(PlannedAttempt& plan) {
    if (plan.uuid.isEmpty())
        plan.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDateTime at = plan.started;
    // Each event is stamped one step later than the one before. With started 08:30:00 and 40
    // seconds per event, page 1 is at 08:30:40 and the next event at 08:31:20.
    auto next = [&] {
        at = at.addSecs(plan.secondsPerEvent);
        return isoTime(at);
    };
    QSqlQuery& q = statement(0, "INSERT INTO attempts (uuid, login, name, machine, version, "
                                "started) VALUES (?, ?, ?, ?, '1.0.0', ?)");
    q.addBindValue(plan.uuid);
    q.addBindValue(plan.login);
    q.addBindValue(plan.name);
    q.addBindValue(plan.machine);
    q.addBindValue(isoTime(plan.started));
    run(q);
    int mark = 0;
    // The running mark is kept here so each help and check row stores mark_after as it stood after
    // that event.
    const int last = plan.ending == Ending::Finished ? 22 : plan.lastPage;
    for (int page = 1; page <= last; ++page) {
        QSqlQuery& q = statement(1, "INSERT INTO pages (attempt, at, page) VALUES (?, ?, ?)");
        q.addBindValue(plan.uuid);
        q.addBindValue(next());
        q.addBindValue(page);
        run(q);
        if ((page == 10 && plan.help10) || (page == 11 && plan.help11)) {
            const int cost = mark > 0 ? 10 : 0;
            mark -= cost;
            QSqlQuery& q = statement(
                2,
                "INSERT INTO helps (attempt, at, page, cost, mark_after) VALUES (?, ?, ?, ?, ?)");
            q.addBindValue(plan.uuid);
            q.addBindValue(next());
            q.addBindValue(page);
            q.addBindValue(cost);
            q.addBindValue(mark);
            run(q);
        }
        for (int e = 0; e < ExerciseList::Count; ++e) {
            const ExerciseInfo& info = ExerciseList::all()[e];
            if (info.page != page || plan.answers[e] == u'-')
                continue;
            const bool right = plan.answers[e] == u'r';
            const int points = right ? pointsOf(e) : mark > 0 ? -50 : 0;
            mark += points;
            QSqlQuery& q = statement(3, "INSERT INTO checks (attempt, at, page, row, exercise, "
                                        "shown, expected, right, points, mark_after) VALUES (?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?)");
            q.addBindValue(plan.uuid);
            q.addBindValue(next());
            q.addBindValue(page);
            q.addBindValue(info.row);
            q.addBindValue(ExerciseList::id(e));
            // Every check stores the same expected value; only the shown text and the right flag
            // tell right from wrong.
            q.addBindValue(right ? QStringLiteral("5,22") : QStringLiteral("5,23"));
            q.addBindValue(5.22);
            q.addBindValue(right ? 1 : 0);
            q.addBindValue(points);
            q.addBindValue(mark);
            run(q);
        }
    }
    QSqlQuery& end =
        statement(4, "UPDATE attempts SET ended = ?, ending = ?, mark = ? WHERE uuid = ?");
    // An open attempt keeps ended NULL and does not advance the clock; closed and finished ones
    // end one step after their last event.
    end.addBindValue(plan.ending == Ending::Open ? QVariant() : QVariant(next()));
    end.addBindValue(plan.ending == Ending::Finished ? QStringLiteral("finished")
                     : plan.ending == Ending::Closed ? QStringLiteral("closed")
                                                     : QStringLiteral("open"));
    end.addBindValue(mark);
    end.addBindValue(plan.uuid);
    run(end);
    return mark;
}

void JournalFixture::addStatement(const QString& attempt, const QString& state,
                                  const QString& reason) {
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // The body is always '{}'; only state and reason vary, and an empty reason is stored as NULL.
    q.prepare(QStringLiteral("INSERT INTO outbox (id, attempt, created, body, state, reason) "
                             "VALUES (?, ?, ?, '{}', ?, ?)"));
    q.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    q.addBindValue(attempt);
    q.addBindValue(isoTime(QDateTime::currentDateTimeUtc()));
    q.addBindValue(state);
    q.addBindValue(reason.isEmpty() ? QVariant() : QVariant(reason));
    run(q);
}

// Random draws come in a fixed order per learner and attempt. Reordering or adding a draw changes
// every plan that follows for the same seed.
std::vector<PlannedAttempt> JournalFixture::classPlans(quint32 seed, int learners) {
    static const char* const first[] = {
        "Élodie",  "Zoé",   "Noah",  "Inès",     "Lucas", "Chloé",   "Mathéo", "Léa",
        "Hugo",    "Manon", "Yanis", "Anaïs",    "Théo",  "Camille", "Louis",  "Maëlys",
        "Adam",    "Jade",  "Rayan", "Sarah",    "Enzo",  "Lina",    "Nathan", "Océane",
        "Gabriel", "Emma",  "Sacha", "Clémence", "Jules", "Ambre"};
    static const char* const last[] = {"Martin",   "Lefèvre", "Dubois",  "Moreau",  "Girard",
                                       "Fournier", "Bonnet",  "Mercier", "Lambert", "Faure"};
    QRandomGenerator random(seed);
    std::vector<PlannedAttempt> plans;
    const QDateTime term(QDate(2026, 11, 16), QTime(8, 30), Qt::UTC);
    for (int l = 0; l < learners; ++l) {
        // Learner l takes first name l mod 30 and last name 7l mod 10, so learner 3 pairs first
        // name 3 with last name 1.
        const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(first[l % 30]),
                                                         QString::fromUtf8(last[(l * 7) % 10]));
        const bool classAccount = l % 2 == 1;
        // Odd learners share the class account; even ones get a letter and a number, learner 2
        // logging in as "c102".
        const QString login = classAccount
                                  ? QStringLiteral("classe-4b")
                                  : QStringLiteral("%1%2").arg(QChar(u'a' + l % 26)).arg(100 + l);
        // Two to four attempts, each learner with a skill between 0.35 and 0.80.
        const int attempts = 2 + int(random.bounded(3));
        const double skill = 0.35 + random.generateDouble() * 0.45;
        for (int k = 0; k < attempts; ++k) {
            PlannedAttempt p;
            p.login = login;
            p.name = name;
            p.machine = QStringLiteral("salle-b-%1").arg(1 + l % 15, 2, 10, QLatin1Char('0'));
            // Attempt k starts k weeks after the term's first morning plus 0 to 2 days, shifted 97
            // seconds per learner.
            p.started = term.addDays(k * 7 + int(random.bounded(3))).addSecs(l * 97);
            p.secondsPerEvent = 25 + int(random.bounded(30));
            // Each later attempt adds 0.15 to the chance of a right answer, capped at 0.97: skill
            // 0.5 gives 0.5, 0.65, then 0.8.
            const double chance = std::min(0.97, skill + k * 0.15);
            for (int e = 0; e < ExerciseList::Count; ++e) {
                // 15.3 is the exercise the class stumbles on.
                const double c = e == 8 ? chance * 0.3 : chance;
                p.answers[e] = random.generateDouble() < c ? u'r' : u'w';
            }
            p.help10 = random.bounded(4) == 0;
            p.help11 = random.bounded(5) == 0;
            // One attempt in twelve is closed early on a page from 12 to 17. A draw of 1 leaves
            // only a learner's last attempt open at page 16. Every other attempt stays finished.
            const int stop = int(random.bounded(12));
            if (stop == 0) {
                p.ending = Ending::Closed;
                p.lastPage = 12 + int(random.bounded(6));
            } else if (stop == 1 && k == attempts - 1) {
                p.ending = Ending::Open;
                p.lastPage = 16;
            }
            plans.push_back(p);
        }
    }
    return plans;
}
