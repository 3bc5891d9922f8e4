// The results' costs: the observer call of a check with the journal on and a record store set
// (what a check click adds), the journal's size per attempt, and an outbox of 10,000 waiting
// statements delivered to a local record store (LESSON_TEST_LRS, as scripts/lesson.sh test starts
// one): statements per second and the process's memory while it goes.
//   bench_results [--lessons N] [--outbox N]
#include "benchstats.h"
#include "journal.h"
#include "scriptedlesson.h"
#include "statementsender.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

using BenchStats::mb;
using BenchStats::row;

// Calls that take microseconds, to the microsecond.
QString fine(double milliseconds) {
    // Three decimals, so 0.0425 ms prints as "0.043 ms".
    return QString::number(milliseconds, 'f', 3) + QStringLiteral(" ms");
}

// Times each check's observer call; passes every outcome on to the journal.
class TimedJournal : public LessonObserver {
public:
    explicit TimedJournal(Journal& journal) : m_journal(journal) {}
    std::vector<qint64> checks;
    void lessonStarted() override { m_journal.lessonStarted(); }
    void pageShown(int page) override { m_journal.pageShown(page); }
    // Only the journal's own handling of a check is timed, in steady-clock nanoseconds; the other
    // notifications pass through untimed.
    void rowChecked(const RowCheck& check) override {
        const auto start = std::chrono::steady_clock::now();
        m_journal.rowChecked(check);
        checks.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count());
    }
    void helpBought(const HelpPurchase& help) override { m_journal.helpBought(help); }
    void lessonFinished(Mark mark) override { m_journal.lessonFinished(mark); }
    void lessonClosed(bool finished) override { m_journal.lessonClosed(finished); }

private:
    Journal& m_journal;
};

// With statements false the journal queues nothing for a record store, which is what the size
// measurement relies on.
JournalSetup setupFor(const QString& path, bool statements) {
    JournalSetup setup;
    setup.path = path;
    setup.learner = {QStringLiteral("lmartin"), QStringLiteral("Léa Martin"), false};
    setup.machine = QStringLiteral("salle12-poste3");
    setup.statements = statements;
    setup.accountHomePage = QStringLiteral("https://ent.ecole.example/");
    return setup;
}

StoreSettings storeAt(const QUrl& address) {
    StoreSettings store;
    store.address = address;
    store.key = QStringLiteral("seance2");
    store.secret = QStringLiteral("s");
    store.accountHomePage = QStringLiteral("https://ent.ecole.example/");
    return store;
}

// Row e is answered wrong when (e*7+i)%5 is 0; since 7 leaves 2 modulo 5, lesson 0 gets wrong rows
// 0, 5, 10, 15 and 20, and lesson 1 gets rows 2, 7, 12 and 17, so the lessons differ from one
// another.
ScriptedLesson lessonNumber(int i) {
    ScriptedLesson lesson;
    for (int e = 0; e < 22; ++e)
        lesson.answers[e] = (e * 7 + i) % 5 == 0 ? QLatin1Char('W') : QLatin1Char('R');
    // Odd lessons also buy help on page 10.
    if (i % 2)
        lesson.helpPages = {10};
    return lesson;
}

// The file's size with its WAL folded in, as a copy of it would be.
qint64 settledSize(const QString& path) {
    {
        // The connection is scoped in this block so its handle is gone before removeDatabase,
        // which Qt requires to drop the connection cleanly.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("size"));
        db.setDatabaseName(path);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("size"));
    return QFileInfo(path).size();
}

void checkClicks(const QString& folder, int lessons, const QUrl& store) {
    const QString path = folder + QStringLiteral("/clicks.sqlite");
    Journal journal(setupFor(path, true));
    StatementSender sender(storeAt(store), path);
    // Without this connection the sender would not learn of statements queued during the walk.
    QObject::connect(&journal, &Journal::statementsQueued, &sender, &StatementSender::wake);
    sender.start();
    TimedJournal timed(journal);
    for (int i = 0; i < lessons; ++i) {
        lessonNumber(i).walk(timed);
        // A lesson's pace is a learner's: the worker and the sender run between the clicks.
        QCoreApplication::processEvents();
    }
    const QString where = QStringLiteral("journal + store, %1 checks").arg(timed.checks.size());
    // Passes when the median observer call stays under one millisecond.
    row(QStringLiteral("Check's observer call, median (%1)").arg(where), QStringLiteral("< 1 ms"),
        fine(BenchStats::medianMs(timed.checks)), BenchStats::medianMs(timed.checks) < 1.0);
    row(QStringLiteral("Check's observer call, worst (%1)").arg(where), QStringLiteral("< 16.7 ms"),
        fine(BenchStats::worstMs(timed.checks)), BenchStats::worstMs(timed.checks) < 16.7);
    if (journal.problem().size())
        row(QStringLiteral("Journal problem"), QString(), journal.problem());
}

// From the check's call to its row committed on the disk (fsync included): the moment after which
// a killed process or a machine switched off keeps it.
void checkToDisk(const QString& folder, int lessons) {
    const QString path = folder + QStringLiteral("/disk.sqlite");
    Journal journal(setupFor(path, true));
    std::vector<qint64> times;
    struct Waiting : LessonObserver {
        Journal* journal;
        std::vector<qint64>* times;
        void lessonStarted() override { journal->lessonStarted(); }
        void pageShown(int page) override { journal->pageShown(page); }
        void rowChecked(const RowCheck& check) override {
            // Waiting first keeps writes still pending from earlier calls out of this measurement.
            journal->waitUntilWritten();
            const auto start = std::chrono::steady_clock::now();
            journal->rowChecked(check);
            // Waiting again makes the sample span this check's write and commit, not just the
            // call.
            journal->waitUntilWritten();
            times->push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
        }
        void helpBought(const HelpPurchase& help) override { journal->helpBought(help); }
        void lessonFinished(Mark mark) override { journal->lessonFinished(mark); }
        void lessonClosed(bool finished) override { journal->lessonClosed(finished); }
    } waiting;
    // The local struct has no constructor, so both pointers are set here before the first walk
    // uses them.
    waiting.journal = &journal;
    waiting.times = &times;
    for (int i = 0; i < lessons; ++i)
        lessonNumber(i).walk(waiting);
    row(QStringLiteral("Check on the disk after its call, median / worst (%1 checks)")
            .arg(times.size()),
        QString(),
        fine(BenchStats::medianMs(times)) + QStringLiteral(" / ") +
            fine(BenchStats::worstMs(times)));
}

void sizePerAttempt(const QString& folder, int lessons) {
    const QString path = folder + QStringLiteral("/size.sqlite");
    {
        // Scoped so the journal is destroyed, and its writes finished, before the file is
        // measured.
        Journal journal(setupFor(path, false));
        for (int i = 0; i < lessons; ++i)
            lessonNumber(i).walk(journal);
    }
    const qint64 size = settledSize(path);
    row(QStringLiteral("Journal's size per finished attempt (%1 attempts, no store)").arg(lessons),
        QString(), QStringLiteral("%1 kB").arg(double(size) / lessons / 1024, 0, 'f', 1));
}

void outbox(const QString& folder, int statements, const QUrl& store) {
    const QString path = folder + QStringLiteral("/outbox.sqlite");
    int made = 0;
    {
        // Lessons walked while the store was out of reach.
        Journal journal(setupFor(path, true));
        // Whole lessons are walked until the count is reached, so it can overshoot; for 10,000,
        // lessons 0 to 407 give 204 × 49 = 9,996 and lesson 408 brings it to 10,020.
        for (int i = 0; made < statements; ++i) {
            const ScriptedLesson lesson = lessonNumber(i);
            lesson.walk(journal);
            // Each lesson is counted as 24 statements, or 25 when it buys help.
            made += 1 + 22 + lesson.helpPages.size() + 1;
        }
    }
    const qint64 withOutbox = settledSize(path);
    row(QStringLiteral("Journal with %1 statements waiting").arg(made), QString(),
        QStringLiteral("%1 MB").arg(double(withOutbox) / 1048576, 0, 'f', 1));

    const long before = BenchStats::statusKb("VmRSS");
    long peak = before;
    StatementSender sender(storeAt(store), path);
    QElapsedTimer clock;
    clock.start();
    sender.start();
    QEventLoop loop;
    QTimer sample;
    // Every 20 ms the resident size is sampled; the loop ends when nothing waits or after 600,000
    // ms.
    QObject::connect(&sample, &QTimer::timeout, &loop, [&] {
        peak = std::max(peak, BenchStats::statusKb("VmRSS"));
        if (sender.waiting() == 0 || clock.elapsed() > 600000)
            loop.quit();
    });
    sample.start(20);
    loop.exec();
    // Elapsed time includes up to one sampling interval after the last delivery, so the rate reads
    // slightly low.
    const double seconds = clock.elapsed() / 1000.0;
    const long after = BenchStats::statusKb("VmRSS");
    row(QStringLiteral("Outbox of %1 delivered to the local store (batches of 100)").arg(made),
        QString(),
        QStringLiteral("%1 statements/s (%2 s, %3 delivered)")
            .arg(sender.delivered() / seconds, 0, 'f', 0)
            .arg(seconds, 0, 'f', 1)
            .arg(sender.delivered()));
    row(QStringLiteral("Memory while it goes: resident before / peak / after"),
        QStringLiteral("flat"),
        mb(before) + QStringLiteral(" / ") + mb(peak) + QStringLiteral(" / ") + mb(after),
        peak - before < 16 * 1024);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const char* name, int fallback) {
        // Requiring an index above 0 keeps the program's own name from matching; a missing value
        // keeps the fallback, and a non-numeric one gives 0.
        const int at = int(args.indexOf(QString::fromLatin1(name)));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
    };
    // All four databases live in this folder, which is removed with it when main returns.
    QTemporaryDir folder;
    // Without the variable, checkClicks still runs against a fallback address, while the outbox
    // measurement is skipped below.
    const QUrl store(
        qEnvironmentVariable("LESSON_TEST_LRS", QStringLiteral("http://127.0.0.1:9/xAPI/")));
    checkClicks(folder.path(), option("--lessons", 50), store);
    // Fixed counts, because only the lesson count of the first measurement and the outbox size
    // take options.
    checkToDisk(folder.path(), 10);
    sizePerAttempt(folder.path(), 200);
    if (qEnvironmentVariableIsEmpty("LESSON_TEST_LRS"))
        row(QStringLiteral("Outbox delivery"), QString(),
            QStringLiteral("not measured: LESSON_TEST_LRS names no record store"));
    else
        outbox(folder.path(), option("--outbox", 10000), store);
    return 0;
}
