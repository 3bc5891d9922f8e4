// The journal on real SQLite files: whole attempts, owner-only files, the schema's versions, and
// every way a journal can be unusable while the lesson goes on. Cases that need another program
// (a second lesson, a process killed, a file size limit, an ordinary account) run this test
// program again as a child walking the lesson.
#include "journal.h"
#include "journalfile.h"
#include "journalschema.h"
#include "scriptedlesson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user and group id that the child switches to under --nobody, so that it runs without the
// test's rights on the test's files.
constexpr uid_t Nobody = 65534;

// Every journal in these tests uses this learner and machine, and wholeAttemptKept reads them back
// from the attempts table.
JournalSetup setupFor(const QString& path) {
    JournalSetup setup;
    setup.path = path;
    setup.learner = {QStringLiteral("lmartin"), QStringLiteral("Léa Martin"), false};
    setup.machine = QStringLiteral("salle12-poste3");
    return setup;
}

// Returns the permission bits, including setuid, setgid and sticky (for example 0600), or -1 when
// the path cannot be stat'ed, such as when it does not exist.
int fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Returns empty bytes when the file cannot be opened, so a file that is missing both before and
// after compares equal.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first version's tables as they were first written, kept here as the files of that time
// were made: the code's steps must keep opening them.
const char* const FirstVersion[] = {
    "CREATE TABLE attempts (uuid TEXT PRIMARY KEY, login TEXT NOT NULL, name TEXT NOT NULL, "
    "machine TEXT NOT NULL, version TEXT NOT NULL, started TEXT NOT NULL, ended TEXT, "
    "ending TEXT NOT NULL DEFAULT 'open', mark INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE checks (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL REFERENCES "
    "attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL, row INTEGER NOT NULL, exercise "
    "TEXT NOT NULL, shown TEXT NOT NULL, expected REAL NOT NULL, right INTEGER NOT NULL, points "
    "INTEGER NOT NULL, mark_after INTEGER NOT NULL)",
    "CREATE TABLE helps (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL REFERENCES "
    "attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL, cost INTEGER NOT NULL, mark_after "
    "INTEGER NOT NULL)",
    "CREATE TABLE pages (id INTEGER PRIMARY KEY, attempt TEXT NOT NULL REFERENCES "
    "attempts(uuid), at TEXT NOT NULL, page INTEGER NOT NULL)",
    "CREATE TABLE outbox (id TEXT PRIMARY KEY, attempt TEXT NOT NULL, created TEXT NOT NULL, "
    "body TEXT NOT NULL, state TEXT NOT NULL DEFAULT 'waiting', reason TEXT)",
    "CREATE INDEX checks_attempt ON checks(attempt)",
    "CREATE INDEX helps_attempt ON helps(attempt)",
    "CREATE INDEX pages_attempt ON pages(attempt)",
    "CREATE INDEX attempts_login ON attempts(login)",
    "CREATE INDEX attempts_started ON attempts(started)",
    "PRAGMA user_version = 1",
};

// ---- the child: walks one lesson into a journal and says what happened on its output ----

std::mutex outputMutex;
// Each line is written under a lock and flushed at once, because the parent reads the child's
// output while the child runs and waits for lines such as "checked 15.3".
void say(const QByteArray& line) {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Tells each check once it is made, and can stop for good after one of them.
class CheckReporter : public LessonObserver {
public:
    // An exercise id such as "15.3". It is empty unless --hold-after is given.
    QString holdAfter;
    int pauseMs = 0;
    // The pause on every page and every check spreads a lesson over time, so two children started
    // with --pause-ms overlap.
    void pageShown(int) override { pause(); }
    void rowChecked(const RowCheck& check) override {
        say("checked " + check.id.toUtf8());
        // Blocks in ::pause() forever after the named check, so the process stays alive, with the
        // journal already told of that check, until the parent kills it.
        if (check.id == holdAfter)
            for (;;)
                ::pause();
        pause();
    }

private:
    void pause() const {
        if (pauseMs)
            QThread::msleep(ulong(pauseMs));
    }
};

// Observers in the lesson's order: the journal first, then the reporter.
class Both : public LessonObserver {
public:
    // Forwards each event to a and then to b. In walkChild, a is the journal, so each check
    // reaches the journal before the reporter prints it or holds.
    Both(LessonObserver& a, LessonObserver& b) : m_a(a), m_b(b) {}
    void lessonStarted() override { m_a.lessonStarted(), m_b.lessonStarted(); }
    void pageShown(int p) override { m_a.pageShown(p), m_b.pageShown(p); }
    void rowChecked(const RowCheck& c) override { m_a.rowChecked(c), m_b.rowChecked(c); }
    void helpBought(const HelpPurchase& h) override { m_a.helpBought(h), m_b.helpBought(h); }
    void lessonFinished(Mark m) override { m_a.lessonFinished(m), m_b.lessonFinished(m); }
    void lessonClosed(bool f) override { m_a.lessonClosed(f), m_b.lessonClosed(f); }

private:
    LessonObserver& m_a;
    LessonObserver& m_b;
};

int walkChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Skips the program's name and "--walk". The next argument is the journal's path, and the rest
    // are options.
    QStringList args = app.arguments().mid(2);
    JournalSetup setup = setupFor(args.takeFirst());
    CheckReporter reporter;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // Drops to Nobody only when running as root; otherwise this option has no effect.
        if (option == QLatin1String("--nobody") && ::geteuid() == 0) {
            // The group is set first, because once the user id is no longer root, setgid would be
            // refused. A non-zero exit fails the parent's exit-code check.
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                return 3;
        } else if (option == QLatin1String("--file-size-limit")) {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the process.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit is in bytes, is set as both the soft and the hard limit, and applies to
            // every file this process writes.
            const rlim_t limit = args.takeFirst().toULongLong();
            const rlimit rl{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                return 3;
        } else if (option == QLatin1String("--lock-wait-ms")) {
            // The locked case passes 300 here while the parent holds an exclusive transaction on
            // the file.
            setup.lockWaitMs = args.takeFirst().toInt();
        } else if (option == QLatin1String("--hold-after")) {
            reporter.holdAfter = args.takeFirst();
        } else if (option == QLatin1String("--pause-ms")) {
            reporter.pauseMs = args.takeFirst().toInt();
        } else if (option == QLatin1String("--chosen")) {
            // Used by the missing-folder case, which then expects the folder to be still absent
            // and the problem to mention "n'existe pas".
            setup.createFolder = false;
        }
    }
    Journal journal(setup);
    QObject::connect(&journal, &Journal::problemFound, &journal,
                     [](const QString& s) { say("problem " + s.toUtf8()); });
    Both both(journal, reporter);
    ScriptedLesson lesson;
    // 22 answers, wrong on the 2nd, 5th, 13th and 21st exercises.
    lesson.answers = QStringLiteral("RWRRWRRRRRRRWRRRRRRRWR");
    lesson.helpPages = {10};
    lesson.walk(both);
    // The problem is told by the event loop, as the window would hear it.
    QCoreApplication::processEvents();
    // The parent takes this line as proof that the lesson reached its end, whatever happened to
    // the journal.
    say("walked");
    return 0;
}

// exitCode -1 together with walked false stands for a child that did not finish in time.
struct ChildRun {
    int exitCode = -1;
    QStringList problems;
    bool walked = false;
};

// Runs this same program with --walk, the given path and the options, and collects every "problem"
// line and whether "walked" was printed.
ChildRun runChild(const QStringList& args) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--walk")} + args);
    ChildRun run;
    // After two minutes the child is killed, and the run comes back with its default values, which
    // fail the caller's checks.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("problem "))
            run.problems << QString::fromUtf8(line.mid(8));
        run.walked = run.walked || line == "walked";
    }
    return run;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives one folder per test function and data row, for example
    // "unusableJournal-read-only_folder" for the row "read-only folder", so the cases never share
    // files.
    QString fresh(const QString& name) {
        const QString folder = m_dir.path() + QLatin1Char('/') +
                               QString::fromLatin1(QTest::currentTestFunction()) +
                               QLatin1Char('-') +
                               QString::fromLatin1(QTest::currentDataTag())
                                   .replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir().mkpath(folder);
        // Open to the ordinary account the children may run as.
        QFile::setPermissions(folder, QFile::Permissions(0x7777));
        return folder + QLatin1Char('/') + name;
    }

    // A journal with one whole attempt in it, written by this process.
    void writeOneAttempt(const QString& path) {
        // Walks the default all-right lesson to its end. Callers use it to put a finished attempt
        // in a file before damaging or reusing the file.
        Journal journal(setupFor(path));
        ScriptedLesson().walk(journal);
        QVERIFY(journal.problem().isEmpty());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // 0x7755 in Qt's permission flags is 0755, so a child running as Nobody can enter the
        // temporary folder but cannot write in it.
        QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7755));
    }

    void wholeAttemptKept_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("lastPage");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("helps");
        // 22 right answers are worth 2000 hundredths (2×100 on each of three pages, then 8×85,
        // 7×85 and 125), less the two helps bought on pages 10 and 11, which gives 1980.
        QTest::newRow("all right, to the end")
            << QString(22, QLatin1Char('R')) << 22 << "finished" << 1980 << 22 << 2;
        // 1 right, 0,5 off, a help (0,1) and 0,5 off again: below 0, where costs stop.
        QTest::newRow("below zero")
            << QStringLiteral("RWWWWWWWWWWWWWWWWWWWWW") << 22 << "finished" << -10 << 22 << 2;
        // Pages 1 to 12 hold only the six exercises of pages 6, 10 and 11. Their 600, less the two
        // helps, gives 580, and the attempt ends as closed rather than finished.
        QTest::newRow("closed on page 12")
            << QString(22, QLatin1Char('R')) << 12 << "closed" << 580 << 6 << 2;
    }
    // Walks the lesson into a journal in this process, then reopens the file read-only on a second
    // connection and checks every table against what walk() announced.
    void wholeAttemptKept() {
        QFETCH(QString, answers);
        QFETCH(int, lastPage);
        const QString path = fresh(QStringLiteral("resultats.sqlite"));
        ScriptedLesson lesson;
        lesson.answers = answers;
        lesson.lastPage = lastPage;
        lesson.helpPages = {10, 11};
        Journal journal(setupFor(path));
        const Mark mark = lesson.walk(journal);
        QTEST(mark.hundredths(), "mark");
        // lessonClosed waits for the file: nothing is left to wait for.
        QVERIFY(journal.waitUntilWritten(0));
        QVERIFY(journal.problem().isEmpty());

        JournalFile file(path);
        QVERIFY(file.isOpen());
        const QList<QVariantList> attempts =
            file.rows(QStringLiteral("SELECT uuid, login, name, machine, version, started, ended, "
                                     "ending, mark FROM attempts"));
        QCOMPARE(attempts.size(), 1);
        const QVariantList& a = attempts.first();
        QCOMPARE(a.at(0).toString(), journal.attempt());
        // A version 4 UUID in lower case: '4' opens the third group, and 8, 9, a or b opens the
        // fourth.
        QVERIFY(QRegularExpression(
                    QStringLiteral(
                        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(a.at(0).toString())
                    .hasMatch());
        QCOMPARE(a.at(1).toString(), QStringLiteral("lmartin"));
        QCOMPARE(a.at(2).toString(), QStringLiteral("Léa Martin"));
        QCOMPARE(a.at(3).toString(), QStringLiteral("salle12-poste3"));
        QCOMPARE(a.at(4).toString(), QStringLiteral(LESSON_RESULTS_VERSION_FOR_TESTS));
        // UTC with milliseconds. In this fixed form, comparing the strings compares the times,
        // which the check that ended is not before started relies on.
        const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        QVERIFY(iso.match(a.at(5).toString()).hasMatch());
        QVERIFY(iso.match(a.at(6).toString()).hasMatch());
        QVERIFY(a.at(6).toString() >= a.at(5).toString());
        QTEST(a.at(7).toString(), "ending");
        QTEST(a.at(8).toInt(), "mark");

        QTEST(file.value(QStringLiteral("SELECT count(*) FROM checks")).toInt(), "checks");
        QTEST(file.value(QStringLiteral("SELECT count(*) FROM helps")).toInt(), "helps");
        QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM pages")).toInt(), lastPage);
        QCOMPARE(
            file.value(QStringLiteral(
                           "SELECT group_concat(page) FROM (SELECT page FROM pages ORDER BY id)"))
                .toString()
                .split(QLatin1Char(','))
                .size(),
            lastPage);
        // Each check as it was announced, the mark after it carried to the attempt.
        const QList<QVariantList> checks =
            file.rows(QStringLiteral("SELECT page, row, exercise, shown, expected, right, points, "
                                     "mark_after FROM checks ORDER BY id"));
        Mark running;
        // Rows are matched with the exercise table by position. This holds because checks are
        // written in table order, and a shortened walk only stops early.
        for (int i = 0; i < checks.size(); ++i) {
            const ScriptedLesson::Exercise& e = ScriptedLesson::exercises().at(i);
            const QVariantList& c = checks.at(i);
            QCOMPARE(c.at(0).toInt(), e.page);
            QCOMPARE(c.at(1).toInt(), e.row);
            QCOMPARE(c.at(2).toString(), e.id);
            QCOMPARE(c.at(4).toDouble(), e.expected);
            const bool right = answers.at(i) == QLatin1Char('R');
            QCOMPARE(c.at(5).toInt(), int(right));
            QCOMPARE(c.at(3).toString(),
                     QString::number(right ? e.expected : e.expected + 1, 'f', 2)
                         .replace(QLatin1Char('.'), QLatin1Char(',')));
            // mark_after minus points is the mark just before the check. It can be lower than the
            // previous check's mark_after, because a help bought between the two checks lowers the
            // mark; hence <= rather than ==.
            QVERIFY(c.at(7).toInt() - c.at(6).toInt() <= running.hundredths());
            running = Mark::fromHundredths(c.at(7).toInt());
        }
        QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM outbox")).toInt(), 0);
        // The journal is expected to be in write-ahead-log mode, and ownerOnly checks the -wal and
        // -shm files that this mode creates.
        QCOMPARE(file.value(QStringLiteral("PRAGMA journal_mode")).toString(),
                 QStringLiteral("wal"));
        QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(),
                 JournalSchema::currentVersion());
    }

    // Readable by its owner only, from the first byte: the journal, its WAL files and the folder
    // made for it; a file found open to others is closed to them.
    void ownerOnly() {
        // Neither of these two folder levels exists yet, so the journal has to make both of them.
        const QString folder = fresh(QStringLiteral("made/norvela-seance2"));
        const QString path = folder + QStringLiteral("/resultats.sqlite");
        {
            Journal journal(setupFor(path));
            journal.lessonStarted();
            journal.pageShown(1);
            // Waits for the first writes, so that the file and its -wal and -shm files exist
            // before their modes are read.
            QVERIFY(journal.waitUntilWritten());
            QCOMPARE(fileMode(folder), 0700);
            QCOMPARE(fileMode(path), 0600);
            QCOMPARE(fileMode(path + QStringLiteral("-wal")), 0600);
            QCOMPARE(fileMode(path + QStringLiteral("-shm")), 0600);
        }
        // 0x6644 in Qt's flags is 0644, readable by group and others. The next journal opened on
        // the file must bring it back to 0600.
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6644)));
        QCOMPARE(fileMode(path), 0644);
        Journal again(setupFor(path));
        again.lessonStarted();
        QVERIFY(again.waitUntilWritten());
        QCOMPARE(fileMode(path), 0600);
    }

    void statementsInTheOutboxOnlyWithAStore() {
        const QString path = fresh(QStringLiteral("resultats.sqlite"));
        JournalSetup setup = setupFor(path);
        setup.statements = true;
        setup.accountHomePage = QStringLiteral("https://ent.ecole.example/");
        ScriptedLesson lesson;
        lesson.helpPages = {11};
        // Pages 1 to 16 give 2+2+2+8 = 14 answers. Adding the start, the help on page 11 and the
        // close gives 17 statements.
        lesson.lastPage = 16;
        {
            Journal journal(setup);
            QSignalSpy queued(&journal, &Journal::statementsQueued);
            lesson.walk(journal);
            // Keeps the event loop running until all 17 statementsQueued signals have been
            // counted, or until the macro's timeout.
            QTRY_COMPARE(queued.count(), 1 + 14 + 1 + 1);
        }
        JournalFile file(path);
        const QList<QVariantList> outbox =
            file.rows(QStringLiteral("SELECT id, body, state, created FROM outbox ORDER BY rowid"));
        QCOMPARE(outbox.size(), 1 + 14 + 1 + 1);
        QStringList verbs;
        QSet<QString> ids;
        for (const QVariantList& row : outbox) {
            // Each body is a JSON statement whose id and timestamp must match the row's id and
            // created columns.
            const QJsonObject s = QJsonDocument::fromJson(row.at(1).toString().toUtf8()).object();
            QCOMPARE(s.value(QStringLiteral("id")).toString(), row.at(0).toString());
            QCOMPARE(s.value(QStringLiteral("timestamp")).toString(), row.at(3).toString());
            QCOMPARE(row.at(2).toString(), QStringLiteral("waiting"));
            // Keeps only the last path segment of the verb's id, for example "answered".
            verbs << s.value(QStringLiteral("verb"))
                         .toObject()
                         .value(QStringLiteral("id"))
                         .toString()
                         .section(QLatin1Char('/'), -1);
            ids << row.at(0).toString();
        }
        // A set as large as the list means that no two statements share an id.
        QCOMPARE(ids.size(), outbox.size());
        QStringList expected{QStringLiteral("initialized")};
        for (int i = 0; i < 6; ++i)
            expected << QStringLiteral("answered");
        // Index 5 places the purchase after "initialized" and the four answers of pages 6 and 10,
        // and before page 11's two answers.
        expected.insert(5, QStringLiteral("purchased"));
        for (int i = 0; i < 8; ++i)
            expected << QStringLiteral("answered");
        // The lesson stops at page 16 without being finished, yet its close still yields
        // "terminated".
        expected << QStringLiteral("terminated");
        QCOMPARE(verbs, expected);
    }

    // The tables made by the code are those of the first version's files, and every file made at
    // an earlier version is brought up to the current one with its attempts intact.
    void migrationsFromTheFirstVersion() {
        // made is written by the current code. old is built by hand from FirstVersion, with one
        // attempt and one check, like a file of the first version.
        const QString made = fresh(QStringLiteral("made.sqlite"));
        const QString old = fresh(QStringLiteral("first.sqlite"));
        writeOneAttempt(made);
        {
            // Opened writable, because the default JournalFile is read-only and could not create
            // the tables.
            JournalFile file(old, false);
            for (const char* sql : FirstVersion)
                QVERIFY2(file.exec(QString::fromLatin1(sql)), qPrintable(file.lastError()));
            QVERIFY(file.exec(QStringLiteral(
                "INSERT INTO attempts (uuid, login, name, machine, version, started, ending, mark) "
                "VALUES ('0f8c2a4e-5d7b-4c1a-9e3f-2b6d8a0c4e1f', 'ancien', 'Ancien Élève', "
                "'poste1', '1.0.0', '2026-09-01T08:00:00.000Z', 'finished', 1725)")));
            QVERIFY(file.exec(QStringLiteral(
                "INSERT INTO checks (attempt, at, page, row, exercise, shown, expected, right, "
                "points, mark_after) VALUES ('0f8c2a4e-5d7b-4c1a-9e3f-2b6d8a0c4e1f', "
                "'2026-09-01T08:05:00.000Z', 6, 1, '6.1', '53,48', 53.48, 1, 100, 100)")));
        }
        {
            // Both files are compared before any journal opens old, so old is still at version 1
            // here.
            JournalFile a(made), b(old);
            // Describes each column as "table.name type notnull default pk", taken from table_info
            // columns 1 to 5, with tables in name order.
            const auto columns = [](const JournalFile& f) {
                QStringList all;
                for (const QVariantList& table : f.rows(QStringLiteral(
                         "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
                    for (const QVariantList& c : f.rows(
                             QStringLiteral("PRAGMA table_info(%1)").arg(table.first().toString())))
                        all << table.first().toString() + QLatin1Char('.') + c.at(1).toString() +
                                   QLatin1Char(' ') + c.at(2).toString() + QLatin1Char(' ') +
                                   c.at(3).toString() + QLatin1Char(' ') + c.at(4).toString() +
                                   QLatin1Char(' ') + c.at(5).toString();
                return all;
            };
            // Keeps only indexes whose sql is not null, which leaves out the ones SQLite makes for
            // primary keys.
            const auto indexes = [](const JournalFile& f) {
                QStringList all;
                for (const QVariantList& i :
                     f.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                           "AND sql IS NOT NULL ORDER BY name")))
                    all << i.first().toString();
                return all;
            };
            // The table shapes are compared only while the current schema is version 1. At a
            // higher version, only the migration below is checked.
            if (JournalSchema::currentVersion() == 1) {
                QCOMPARE(columns(a), columns(b));
                QCOMPARE(indexes(a), indexes(b));
            }
            QCOMPARE(b.value(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        }
        // Opening old through a journal runs the migrations and then adds a second, whole attempt.
        writeOneAttempt(old);
        JournalFile file(old);
        QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(),
                 JournalSchema::currentVersion());
        QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM attempts")).toInt(), 2);
        QCOMPARE(file.value(QStringLiteral(
                                "SELECT name || ' ' || mark FROM attempts WHERE login = 'ancien'"))
                     .toString(),
                 QStringLiteral("Ancien Élève 1725"));
        // The old attempt's single check plus the 22 checks of the new attempt.
        QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM checks")).toInt(), 1 + 22);
        // SQLite's integrity_check returns the single row "ok" when it finds nothing wrong.
        QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // A journal that cannot be used: the lesson is walked to its end all the same, the reason is
    // told once, in French, and a file that was there is left as it was.
    void unusableJournal_data() {
        // reason is a fragment expected inside the French message, after its fixed opening.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("corrupt file") << "corrupt"
                                      << "endommagé";
        QTest::newRow("damaged inside") << "damaged inside"
                                        << "endommagé";
        QTest::newRow("newer version") << "newer"
                                       << "version plus récente";
        QTest::newRow("directory in its place") << "directory"
                                                << "est un dossier";
        QTest::newRow("missing folder") << "missing folder"
                                        << "n'existe pas";
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "n'accepte pas d'écriture";
        QTest::newRow("read-only file") << "read-only file"
                                        << "lecture seule";
        QTest::newRow("full disk") << "full"
                                   << "plein";
        QTest::newRow("lock held by another program") << "locked"
                                                      << "verrouillé";
    }
    void unusableJournal() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each row either prepares the file here or adds child options. The lesson itself always
        // runs in a child, so a size limit or a loss of rights applies only there.
        QString path = fresh(QStringLiteral("resultats.sqlite"));
        const QString folder = QFileInfo(path).absolutePath();
        QStringList options;
        std::unique_ptr<JournalFile> holder;
        if (kind == QLatin1String("corrupt")) {
            QByteArray junk;
            // 8192 generated bytes stand in place of a database.
            for (int i = 0; i < 8192; ++i)
                junk += char((i * 131 + 7) % 251);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(junk);
        } else if (kind == QLatin1String("damaged inside")) {
            writeOneAttempt(path);
            {
                JournalFile f(path, false);
                // Moves everything from the WAL into the main file and empties the WAL, so the
                // bytes overwritten next are the whole database.
                QVERIFY(f.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            }
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 pageSize = 4096;
            // More than three pages of 4096 bytes, so there is data past the first page to
            // overwrite.
            QVERIFY(f.size() > 3 * pageSize);
            f.seek(pageSize); // every page but the first: the header still reads as SQLite's
            f.write(QByteArray(int(f.size() - pageSize), '\x5a'));
        } else if (kind == QLatin1String("newer")) {
            writeOneAttempt(path);
            JournalFile f(path, false);
            // A user_version one above what the code knows makes the file look as if a newer
            // program wrote it.
            QVERIFY(f.exec(QStringLiteral("PRAGMA user_version = %1")
                               .arg(JournalSchema::currentVersion() + 1)));
            QVERIFY(f.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("missing folder")) {
            // Points into a folder that does not exist. --chosen makes the child's setup leave
            // createFolder false.
            path = folder + QStringLiteral("/cle-usb-absente/resultats.sqlite");
            options << QStringLiteral("--chosen");
        } else if (kind == QLatin1String("read-only folder")) {
            // 0x7755 is 0755: the folder is writable only by the test's account, so the child
            // running as Nobody cannot create files there.
            QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
            options << QStringLiteral("--nobody");
        } else if (kind == QLatin1String("read-only file")) {
            writeOneAttempt(path);
            {
                JournalFile f(path, false);
                QVERIFY(f.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            }
            // 0x6444 is 0444, read-only for everyone including the owner. The child runs as Nobody
            // because root would not be held back by the mode.
            QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6444)));
            options << QStringLiteral("--nobody");
        } else if (kind == QLatin1String("full")) {
            writeOneAttempt(path);
            {
                JournalFile f(path, false);
                QVERIFY(f.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            }
            // Room for a few commits in the WAL, not for a lesson.
            options << QStringLiteral("--file-size-limit")
                    << QString::number(QFileInfo(path).size() + 24 * 1024);
        } else if (kind == QLatin1String("locked")) {
            // This second connection keeps an exclusive transaction open for the whole child run,
            // so the child's journal meets a locked file.
            writeOneAttempt(path);
            holder = std::make_unique<JournalFile>(path, false);
            QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
            options << QStringLiteral("--lock-wait-ms") << QStringLiteral("300");
        }
        // Taken after setup and before the child runs, for the unchanged-file check at the end.
        const QByteArray before = contents(path);
        const int modeBefore = fileMode(path);

        const ChildRun run = runChild(QStringList{path} + options);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.walked);
        // However many writes failed in the child, exactly one problem line is accepted.
        QCOMPARE(run.problems.size(), 1);
        QVERIFY2(run.problems.first().startsWith(
                     QStringLiteral("Les résultats de cette séance ne sont pas enregistrés : ")),
                 qPrintable(run.problems.first()));
        QVERIFY2(run.problems.first().contains(reason), qPrintable(run.problems.first()));

        // Ends the transaction and closes the holding connection before the file is compared.
        if (kind == QLatin1String("locked")) {
            QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
            holder.reset();
        }
        // The folder that the child was told not to create is still absent.
        if (kind == QLatin1String("missing folder")) {
            QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        } else if (kind == QLatin1String("directory")) {
            QVERIFY(QFileInfo(path).isDir());
        } else if (kind == QLatin1String("full")) {
            // What was written before stays whole; the attempt that ran out of room is cut short.
            JournalFile file(path);
            // The attempt written beforehand must survive intact, and the child's cut-short
            // attempt must not count as finished.
            QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(),
                     QStringLiteral("ok"));
            QCOMPARE(file.value(QStringLiteral(
                                    "SELECT count(*) FROM attempts WHERE ending = 'finished'"))
                         .toInt(),
                     1);
        } else {
            // Not a byte nor a permission changed.
            QCOMPARE(contents(path), before);
            QCOMPARE(fileMode(path), modeBefore);
        }
    }

    // Two lessons at once on one account, on one file: both attempts are whole.
    void twoLessonsAtOnce() {
        const QString path = fresh(QStringLiteral("resultats.sqlite"));
        // A first attempt is written beforehand, so the file already exists and holds one attempt
        // when the two children start on it.
        writeOneAttempt(path);
        QProcess first, second;
        const QStringList args{QStringLiteral("--walk"), path, QStringLiteral("--pause-ms"),
                               QStringLiteral("3")};
        // Both children start on the same path at once. Each pauses 3 ms per page and per check,
        // so their lessons last long enough to interleave.
        first.start(QCoreApplication::applicationFilePath(), args);
        second.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        for (QProcess* p : {&first, &second}) {
            const QByteArray out = p->readAllStandardOutput();
            QVERIFY2(!out.contains("problem"), out.constData());
            QVERIFY(out.contains("walked"));
        }
        JournalFile file(path);
        // For each attempt: its ending and the counts of its checks, pages and helps, with the
        // oldest start first.
        const QList<QVariantList> attempts = file.rows(QStringLiteral(
            "SELECT a.ending, (SELECT count(*) FROM checks c WHERE c.attempt = a.uuid), "
            "(SELECT count(*) FROM pages p WHERE p.attempt = a.uuid), "
            "(SELECT count(*) FROM helps h WHERE h.attempt = a.uuid) FROM attempts a ORDER BY "
            "started"));
        // Three attempts: the one written beforehand and one per child.
        QCOMPARE(attempts.size(), 3);
        for (const QVariantList& a : attempts) {
            QCOMPARE(a.at(0).toString(), QStringLiteral("finished"));
            QCOMPARE(a.at(1).toInt(), 22);
            QCOMPARE(a.at(2).toInt(), 22);
        }
        // Their events overlapped in time: the two lessons really ran together.
        const QList<QVariantList> spans = file.rows(
            QStringLiteral("SELECT min(at), max(at) FROM pages GROUP BY attempt ORDER BY min(at)"));
        QCOMPARE(spans.size(), 3);
        // Spans are ordered by start, and the third began before the second ended. The first span
        // is the attempt written beforehand.
        QVERIFY(spans.at(2).at(0).toString() < spans.at(1).at(1).toString());
    }

    // A check is in the file while the lesson runs, not only at its close: the process killed
    // with SIGKILL after it keeps it, and the file takes the next lesson.
    void killedAfterACheck() {
        const QString path = fresh(QStringLiteral("resultats.sqlite"));
        QProcess child;
        // The child stops in ::pause() once exercise 15.3 is checked. That is the ninth check: six
        // on pages 6, 10 and 11, then 15.1 to 15.3.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--walk"), path, QStringLiteral("--hold-after"),
                     QStringLiteral("15.3")});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Output accumulates across retries. The wait ends when the line has been seen or the
        // child has exited, after at most 60 s.
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("checked 15.3") ||
                                     child.state() == QProcess::NotRunning,
                                 60000);
        // A child that had exited would mean it never held after 15.3.
        QCOMPARE(child.state(), QProcess::Running);
        // Opens a fresh read-only connection on each try, so the check must be committed to the
        // file while its writer is still running.
        QTRY_COMPARE_WITH_TIMEOUT(
            JournalFile(path)
                .value(QStringLiteral("SELECT count(*) FROM checks WHERE exercise = '15.3'"))
                .toInt(),
            1, 10000);
        ::kill(pid_t(child.processId()), SIGKILL);
        // After SIGKILL, QProcess reports a crash exit, confirming that the child did not end on
        // its own.
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        writeOneAttempt(path);
        JournalFile file(path);
        QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
        const QList<QVariantList> attempts =
            file.rows(QStringLiteral("SELECT ending, ended IS NULL, (SELECT count(*) FROM checks c "
                                     "WHERE c.attempt = a.uuid) FROM attempts a ORDER BY started"));
        QCOMPARE(attempts.size(), 2);
        // The killed attempt stays open, with no ended time (1 is true) and its 6 + 3 checks.
        QCOMPARE(attempts.at(0), (QVariantList{QStringLiteral("open"), 1, 6 + 3}));
        QCOMPARE(attempts.at(1).at(0).toString(), QStringLiteral("finished"));
    }
};

int main(int argc, char** argv) {
    // A test program started as "--walk <path> [options]" acts as the child lesson instead of
    // running the tests.
    if (argc > 2 && qstrcmp(argv[1], "--walk") == 0)
        return walkChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestJournal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_journal.moc"
