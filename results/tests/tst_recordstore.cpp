// The statements against a real Learning Record Store (Learning Locker's statement service, run
// in memory by scripts/lesson.sh test, its address in LESSON_TEST_LRS). What the lesson sends,
// in order; and nothing lost nor stored twice when the store is down, cut off mid-batch, refuses
// the key, rejects one statement, fails, never answers, or when the lesson is killed.
#include "journal.h"
#include "journalfile.h"
#include "lessonresults.h"
#include "scriptedlesson.h"
#include "statementmaker.h"
#include "statementsender.h"
#include "storegate.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QTemporaryDir>
#include <QtTest>
#include <QUrlQuery>

#include <csignal>
#include <cstdio>

namespace {

// Reads the store's address from the environment on every call, so an unset variable gives an
// empty, invalid URL; initTestCase checks this before any test relies on it.
QUrl storeAddress() {
    return QUrl(qEnvironmentVariable("LESSON_TEST_LRS"));
}

// Builds write settings for a store at any address, either the real store or a gate in front of
// it. The key, secret and account home page are the same for every test, so only the address
// changes from one test to another.
StoreSettings storeAt(const QUrl& address) {
    StoreSettings store;
    store.address = address;
    store.key = QStringLiteral("seance2");
    store.secret = QStringLiteral("écrire-seulement");
    store.accountHomePage = QStringLiteral("https://ent.ecole.example/");
    return store;
}

// Short timings so that timeouts and growing retries happen well within the tests' 10 to 30 second
// waits. A request gives up after 1000 ms, and retries start at 50 ms and are capped at 400 ms.
// The batch size is the one value tests vary, for example 6 in storeCutOffMidBatch to count
// batches.
SenderTiming quick(int batch = 100) {
    SenderTiming timing;
    timing.batchSize = batch;
    timing.requestTimeoutMs = 1000;
    timing.firstRetryMs = 50;
    timing.maxRetryMs = 400;
    return timing;
}

// Journal settings with statements turned on, for one journal file. Each test passes its own path,
// so attempts and outboxes never mix between tests.
JournalSetup setupFor(const QString& path) {
    JournalSetup setup;
    setup.path = path;
    setup.learner = {QStringLiteral("classe3"), QStringLiteral("Léa Martin"), true};
    setup.machine = QStringLiteral("salle12-poste3");
    setup.statements = true;
    setup.accountHomePage = QStringLiteral("https://ent.ecole.example/");
    return setup;
}

// The store's statements for one attempt, oldest first, following its "more" links.
QJsonArray storedFor(const QString& registration) {
    // Reads with its own Authorization header, separate from the sender's key and secret, so what
    // is checked is what the store holds and not what the sender believes it sent.
    QNetworkAccessManager network;
    QUrl url = storeAddress();
    url.setPath(url.path() + (url.path().endsWith(QLatin1Char('/')) ? "" : "/") +
                QStringLiteral("statements"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("registration"), registration);
    query.addQueryItem(QStringLiteral("ascending"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("500"));
    url.setQuery(query);
    QJsonArray all;
    // Ends when a page has no "more" link, because the loop then sets an empty QUrl. A failed or
    // non-JSON reply parses to an empty object, so the loop also ends and returns what was
    // gathered so far.
    while (url.isValid() && !url.isEmpty()) {
        QNetworkRequest request(url);
        request.setRawHeader("X-Experience-API-Version", "1.0.3");
        request.setRawHeader("Authorization", "Basic " + QByteArray("lecture:test").toBase64());
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject page = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        for (const QJsonValue& s : page.value(QStringLiteral("statements")).toArray())
            all.append(s);
        const QString more = page.value(QStringLiteral("more")).toString();
        // The store's "more" link may be relative, so it is resolved against the store's base
        // address rather than used as it is.
        url = more.isEmpty() ? QUrl() : storeAddress().resolved(QUrl(more));
    }
    return all;
}

// The condition is pasted straight into the SQL. The default "1" selects every row, and ORDER BY
// rowid gives the order in which the journal queued the statements.
QStringList outboxIds(const QString& path, const QString& where = QStringLiteral("1")) {
    QStringList ids;
    JournalFile file(path);
    for (const QVariantList& row :
         file.rows(QStringLiteral("SELECT id FROM outbox WHERE %1 ORDER BY rowid").arg(where)))
        ids << row.first().toString();
    return ids;
}

QStringList idsOf(const QJsonArray& statements) {
    QStringList ids;
    for (const QJsonValue& s : statements)
        ids << s.toObject().value(QStringLiteral("id")).toString();
    return ids;
}

// "answered 6.1", "purchased page-10", "completed seance2": what each statement says, briefly.
QStringList storySaid(const QJsonArray& statements) {
    QStringList story;
    for (const QJsonValue& v : statements) {
        const QJsonObject s = v.toObject();
        story << s.value(QStringLiteral("verb"))
                         .toObject()
                         .value(QStringLiteral("id"))
                         .toString()
                         .section(QLatin1Char('/'), -1) +
                     QLatin1Char(' ') +
                     s.value(QStringLiteral("object"))
                         .toObject()
                         .value(QStringLiteral("id"))
                         .toString()
                         .section(QLatin1Char('/'), -1);
    }
    return story;
}

// The expected sequence for a scripted lesson: "initialized" first, then page by page a help
// purchase before that page's answers. It ends with "completed" only when the walk reaches page
// 22, and with "terminated" otherwise. For example, with helpPages {10}, page 10 yields "purchased
// page-10" and then its exercises in list order.
QStringList storyOf(const ScriptedLesson& lesson) {
    QStringList story{QStringLiteral("initialized seance2")};
    for (int page = 1; page <= lesson.lastPage; ++page) {
        if (lesson.helpPages.contains(page))
            story << QStringLiteral("purchased page-%1").arg(page);
        for (const ScriptedLesson::Exercise& e : ScriptedLesson::exercises())
            if (e.page == page)
                story << QStringLiteral("answered ") + e.id;
    }
    story << (lesson.lastPage == 22 ? QStringLiteral("completed seance2")
                                    : QStringLiteral("terminated seance2"));
    return story;
}

// The kill test's child: a lesson whose statements cannot leave (nothing listens at the store's
// address), stopped for good after one check.
int lessonChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Journal journal(setupFor(args.at(2)));
    StatementSender sender(storeAt(QUrl(args.at(3))), args.at(2), quick());
    QObject::connect(&journal, &Journal::statementsQueued, &sender, &StatementSender::wake);
    sender.start();
    // Forwards each lesson event to the journal, in the order the walk sends them. Only rowChecked
    // can halt the walk.
    struct Holder : LessonObserver {
        Journal* journal;
        QString after;
        void rowChecked(const RowCheck& check) override {
            // The matching check is journaled before the halt, so it counts among the outbox rows
            // the parent waits for.
            journal->rowChecked(check);
            // Checks before the named one return normally, so the walk goes on to the next
            // exercise.
            if (check.id != after)
                return;
            // Flushes at once because stdout is a pipe to the parent, which waits for this line.
            std::printf("attempt %s\n", qPrintable(journal->attempt()));
            std::fflush(stdout);
            // Blocks the main thread for good, so the event loop never runs again and the child
            // ends only by being killed.
            for (;;)
                QThread::sleep(60);
        }
        void lessonStarted() override { journal->lessonStarted(); }
        void pageShown(int p) override { journal->pageShown(p); }
        void helpBought(const HelpPurchase& h) override { journal->helpBought(h); }
    } holder;
    holder.journal = &journal;
    holder.after = args.at(4);
    ScriptedLesson lesson;
    lesson.helpPages = {10};
    lesson.walk(holder);
    // Reached only if the walk never meets the named check. The parent then sees the child not
    // running and fails.
    return 1;
}

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // One folder for each test function and data row, with the row tag hashed into a plain number.
    // Calling it twice in the same row returns the same path, which is why oneStatementRefused
    // appends "-other" to get a second journal.
    QString fresh() {
        const QString folder =
            m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()) +
            QLatin1Char('-') + QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())));
        QDir().mkpath(folder);
        return folder + QStringLiteral("/resultats.sqlite");
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // A missing store skips the tests only outside CI; with CI set, the same absence is a
        // failure.
        if (qEnvironmentVariableIsEmpty("LESSON_TEST_LRS")) {
            // Only a plain local run may go without the store; scripts/lesson.sh test and CI
            // always name one.
            if (!qEnvironmentVariableIsEmpty("CI"))
                QFAIL("LESSON_TEST_LRS is not set: the record store's tests cannot run "
                      "(scripts/lesson.sh test starts the store)");
            QSKIP("LESSON_TEST_LRS is not set: no record store to test against (scripts/lesson.sh "
                  "test starts one)");
        }
        // A bad address would otherwise show up later as vague delivery timeouts in every test.
        QVERIFY2(storeAddress().isValid(), "LESSON_TEST_LRS is not a URL");
        // The store answers, or the tests say so loudly.
        QNetworkAccessManager network;
        QUrl about = storeAddress();
        about.setPath(about.path() + (about.path().endsWith(QLatin1Char('/')) ? "" : "/") +
                      QStringLiteral("about"));
        // The store's "about" resource must answer without error before any statement is sent.
        QNetworkReply* reply = network.get(QNetworkRequest(about));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY2(reply->error() == QNetworkReply::NoError,
                 qPrintable(QStringLiteral("the record store at %1 does not answer: %2")
                                .arg(about.toString(), reply->errorString())));
        delete reply;
    }

    // A lesson walked with right, wrong and help answers: the store holds exactly its
    // statements, in the order they happened, with the results and context they carry.
    void wholeLessonInOrder_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("lastPage");
        QTest::newRow("to the end") << QStringLiteral("RWRRWRRRRRWRRRRRRRRWRR") << 22;
        QTest::newRow("closed on page 15") << QStringLiteral("RRWRRRRRRRRRRRRRRRRRRR") << 15;
        // The mark ends at -0,1: the score stays valid for the store.
        QTest::newRow("mark below zero") << QStringLiteral("RWWWWWWWWWWWWWWWWWWWWW") << 22;
    }
    void wholeLessonInOrder() {
        QFETCH(QString, answers);
        QFETCH(int, lastPage);
        const QString path = fresh();
        ScriptedLesson lesson;
        lesson.answers = answers;
        lesson.lastPage = lastPage;
        lesson.helpPages = {10, 11};
        Journal journal(setupFor(path));
        // A batch of 7 makes the lesson's statements go in several requests while the lesson is
        // still being walked.
        StatementSender sender(storeAt(storeAddress()), path, quick(7));
        connect(&journal, &Journal::statementsQueued, &sender, &StatementSender::wake);
        sender.start();
        // The returned mark is what the completed statement's score must carry.
        const Mark mark = lesson.walk(journal);
        // Sent while the lesson went on: the outbox empties as the store acknowledges.
        QTRY_COMPARE_WITH_TIMEOUT(sender.delivered(), int(storyOf(lesson).size()), 30000);
        QCOMPARE(sender.rejected(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);

        const QJsonArray stored = storedFor(journal.attempt());
        QCOMPARE(storySaid(stored), storyOf(lesson));
        const QStringList ids = idsOf(stored);
        // A set of the ids as large as the list means no statement was stored twice.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        const QString registration = journal.attempt();
        // Counts the answered statements. It relies on the store's order matching the exercise
        // list, so the nth answered statement is compared with exercise n and answer character n.
        int checked = 0;
        for (const QJsonValue& v : stored) {
            const QJsonObject s = v.toObject();
            const QJsonObject context = s.value(QStringLiteral("context")).toObject();
            QCOMPARE(context.value(QStringLiteral("registration")).toString(), registration);
            QCOMPARE(context.value(QStringLiteral("language")).toString(), QStringLiteral("fr-FR"));
            QVERIFY(context.value(QStringLiteral("platform"))
                        .toString()
                        .startsWith(QStringLiteral("Norvela Séance 2 ")));
            const QJsonObject actor = s.value(QStringLiteral("actor")).toObject();
            QCOMPARE(actor.value(QStringLiteral("name")).toString(), QStringLiteral("Léa Martin"));
            QCOMPARE(actor.value(QStringLiteral("account"))
                         .toObject()
                         .value(QStringLiteral("name"))
                         .toString(),
                     QStringLiteral("classe3/Léa Martin"));
            const QString verb =
                s.value(QStringLiteral("verb")).toObject().value(QStringLiteral("id")).toString();
            const QJsonObject object = s.value(QStringLiteral("object")).toObject();
            const QJsonObject result = s.value(QStringLiteral("result")).toObject();
            const QJsonArray parent = context.value(QStringLiteral("contextActivities"))
                                          .toObject()
                                          .value(QStringLiteral("parent"))
                                          .toArray();
            // Only statements about the lesson itself have no parent; every other statement names
            // the lesson as its single parent.
            if (object.value(QStringLiteral("id")).toString() == StatementMaker::lessonIri()) {
                QVERIFY(parent.isEmpty());
            } else {
                QCOMPARE(parent.size(), 1);
                QCOMPARE(parent.at(0).toObject().value(QStringLiteral("id")).toString(),
                         StatementMaker::lessonIri());
            }
            if (verb.endsWith(QLatin1String("/answered"))) {
                const ScriptedLesson::Exercise& e = ScriptedLesson::exercises().at(checked);
                // A wrong answer is scripted as expected + 1, written with two decimals and a
                // decimal comma. For example, expected 6.5 gives "7,50" when wrong and "6,50" when
                // right.
                const bool right = answers.at(checked++) == QLatin1Char('R');
                QCOMPARE(object.value(QStringLiteral("id")).toString(),
                         StatementMaker::exerciseIri(e.id));
                QCOMPARE(object.value(QStringLiteral("definition"))
                             .toObject()
                             .value(QStringLiteral("name"))
                             .toObject()
                             .value(QStringLiteral("fr-FR"))
                             .toString(),
                         QStringLiteral("Page %1, réponse %2").arg(e.page).arg(e.row));
                QCOMPARE(result.value(QStringLiteral("success")).toBool(), right);
                QCOMPARE(result.value(QStringLiteral("response")).toString(),
                         QString::number(right ? e.expected : e.expected + 1, 'f', 2)
                             .replace(QLatin1Char('.'), QLatin1Char(',')));
                QVERIFY(result.value(QStringLiteral("score"))
                            .toObject()
                            .contains(QStringLiteral("raw")));
            } else if (verb.endsWith(QLatin1String("/purchased"))) {
                QVERIFY(!result.value(QStringLiteral("extensions")).toObject().isEmpty());
            } else if (verb.endsWith(QLatin1String("/completed"))) {
                const QJsonObject score = result.value(QStringLiteral("score")).toObject();
                QCOMPARE(score.value(QStringLiteral("raw")).toDouble(), mark.toDouble());
                QCOMPARE(score.value(QStringLiteral("max")).toDouble(), 20.0);
                QVERIFY(score.value(QStringLiteral("min")).toDouble() <=
                        score.value(QStringLiteral("raw")).toDouble());
                // The minimum is 0 unless the mark is negative, and then it equals the mark. For
                // example, -0,1 gives min -0.1 and scaled -0.005, so raw is never below min.
                QCOMPARE(score.value(QStringLiteral("min")).toDouble(),
                         std::min(0.0, mark.toDouble()));
                QCOMPARE(score.value(QStringLiteral("scaled")).toDouble(), mark.toDouble() / 20);
                // Success starts at 15 out of 20, that is 1500 hundredths.
                QCOMPARE(result.value(QStringLiteral("success")).toBool(),
                         mark >= Mark::fromHundredths(1500));
                QVERIFY(result.value(QStringLiteral("duration"))
                            .toString()
                            .startsWith(QStringLiteral("PT")));
            } else if (verb.endsWith(QLatin1String("/terminated"))) {
                QVERIFY(result.value(QStringLiteral("duration"))
                            .toString()
                            .startsWith(QStringLiteral("PT")));
            }
        }
        // Answered statements must match every answer character except those for exercises on
        // pages after lastPage, which the walk never reached.
        QCOMPARE(checked,
                 answers.size() -
                     int(std::count_if(
                         ScriptedLesson::exercises().cbegin(), ScriptedLesson::exercises().cend(),
                         [&](const ScriptedLesson::Exercise& e) { return e.page > lastPage; })));
        // Delivered statements leave the outbox, so a fully delivered lesson leaves it empty.
        QVERIFY(outboxIds(path).isEmpty());
    }

    // Nothing listens at first; the store comes up halfway through the lesson: every statement
    // arrives, once.
    void storeDownAtStartUpHalfway() {
        const QString path = fresh();
        // Opened only to get an address in front of the store, then closed so that nothing listens
        // there at first.
        StoreGate gate(storeAddress());
        QVERIFY(gate.open());
        gate.close();
        Journal journal(setupFor(path));
        StatementSender sender(storeAt(gate.address()), path, quick(5));
        connect(&journal, &Journal::statementsQueued, &sender, &StatementSender::wake);
        sender.start();
        ScriptedLesson lesson;
        lesson.helpPages = {10};
        Mark mark;
        journal.lessonStarted();
        // Walks pages one by one, not with walk(), so the store can be brought up between page 11
        // and page 12. The mark is carried across both halves.
        for (int page = 1; page <= 11; ++page)
            lesson.walkPage(journal, page, mark);
        // Waits for the journal's writes before the outbox is read.
        QVERIFY(journal.waitUntilWritten());
        // The sender tried and kept everything, with the reason.
        QTRY_VERIFY_WITH_TIMEOUT(JournalFile(path)
                                     .value(QStringLiteral("SELECT reason FROM outbox LIMIT 1"))
                                     .toString()
                                     .contains(QStringLiteral("injoignable")),
                                 10000);
        QCOMPARE(sender.delivered(), 0);
        // Taken while the store is down, so these ids are exactly the first half, in queue order.
        const QStringList firstHalf = outboxIds(path);
        QVERIFY(gate.open());
        for (int page = 12; page <= 22; ++page)
            lesson.walkPage(journal, page, mark);
        journal.lessonFinished(mark);
        journal.lessonClosed(true);
        QTRY_COMPARE_WITH_TIMEOUT(sender.delivered(), int(storyOf(lesson).size()), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);
        const QJsonArray stored = storedFor(journal.attempt());
        QCOMPARE(storySaid(stored), storyOf(lesson));
        const QStringList ids = idsOf(stored);
        // The first half must reach the store first and in its original order, before anything
        // from the second half.
        QCOMPARE(ids.mid(0, firstHalf.size()), firstHalf);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    }

    // The connection lost while the store takes a batch, or before it does: the batch is sent
    // again, and the store keeps each statement once.
    void storeCutOffMidBatch_data() {
        // Each list scripts the gate's answers to successive requests. A cut before the store had
        // the batch loses it, while a cut after the store took it means the store keeps it but the
        // sender never hears back.
        QTest::addColumn<QList<StoreGate::Mode>>("modes");
        using M = StoreGate::Mode;
        QTest::newRow("after the store took it")
            << QList<M>{M::Pass, M::CutAfterStore, M::Pass, M::CutAfterStore};
        QTest::newRow("before the store had it")
            << QList<M>{M::CutBeforeStore, M::Pass, M::CutBeforeStore};
        QTest::newRow("both, in a row")
            << QList<M>{M::Pass, M::CutAfterStore, M::CutBeforeStore, M::CutAfterStore};
    }
    void storeCutOffMidBatch() {
        QFETCH(QList<StoreGate::Mode>, modes);
        const QString path = fresh();
        StoreGate gate(storeAddress());
        QVERIFY(gate.open());
        gate.script(modes);
        Journal journal(setupFor(path));
        ScriptedLesson lesson;
        lesson.helpPages = {10, 11};
        // The whole lesson is queued before any sender exists, so the batches are fixed by the
        // outbox content and the batch size.
        lesson.walk(journal);
        const QStringList ids = outboxIds(path);
        StatementSender sender(storeAt(gate.address()), path, quick(6));
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);
        // One request per batch of 6, rounded up, plus one repeated request per scripted cut. For
        // example, with 25 statements: (25 + 5) / 6 = 5 batches, and the first row's two cuts make
        // 7 requests.
        QCOMPARE(gate.requests(),
                 (ids.size() + 5) / 6 + int(modes.size() - modes.count(StoreGate::Mode::Pass)));
        const QJsonArray stored = storedFor(journal.attempt());
        // Exact equality with the outbox order proves that a batch re-sent after a cut neither
        // reordered nor duplicated anything in the store.
        QCOMPARE(idsOf(stored), ids);
    }

    // The lesson killed with statements still waiting: the next start delivers them.
    void killedThenStartedAgain() {
        const QString path = fresh();
        StoreGate nowhere(storeAddress());
        QVERIFY(nowhere.open());
        nowhere.close();
        QProcess child;
        // Runs this same binary with --lesson; main sends those arguments to lessonChild instead
        // of the tests.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--lesson"), path, nowhere.address().toString(),
                     QStringLiteral("15.2")});
        QByteArray said;
        // Collects stdout until a full line arrives or the child ends early, so a child that dies
        // does not cost the full minute.
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("\n") ||
                                     child.state() == QProcess::NotRunning,
                                 60000);
        // Still running means the child reached the named check and is sleeping, not that it
        // failed.
        QCOMPARE(child.state(), QProcess::Running);
        // Drops the "attempt " prefix, 8 characters, that the child prints before the attempt id.
        const QString attempt = QString::fromLatin1(said.trimmed().mid(8));
        // 1 start, 6 checks, 1 help, 2 checks of page 15.
        QTRY_COMPARE_WITH_TIMEOUT(outboxIds(path).size(), 10, 10000);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        const QStringList ids = outboxIds(path);

        // A fresh sender on the dead child's journal file, this time pointed at the real store.
        StatementSender sender(storeAt(storeAddress()), path, quick());
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);
        // The attempt id from the child's stdout is how the store's statements are found, since
        // this process never had that journal.
        QCOMPARE(idsOf(storedFor(attempt)), ids);
    }

    // What the store answers besides "stored".
    void storeAnswers_data() {
        // mode is the gate's answer to every request. times is how many requests prove retrying.
        // reason is a substring of the reason kept in the outbox. told says whether problemFound
        // must be emitted.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("told");
        using M = StoreGate::Mode;
        QTest::newRow("401 key refused") << int(M::KeyRefused) << 3 << "401" << true;
        QTest::newRow("403 key may not write") << int(M::KeyForbidden) << 3 << "403" << true;
        QTest::newRow("500") << int(M::ServerError) << 3 << "500" << false;
        // Hanging costs the full 1000 ms request timeout each time, so waiting for 2 requests is
        // enough.
        QTest::newRow("never answers") << int(M::Hang) << 2 << "pas répondu dans le délai" << false;
    }
    void storeAnswers() {
        QFETCH(int, mode);
        QFETCH(int, times);
        QFETCH(QString, reason);
        QFETCH(bool, told);
        const QString path = fresh();
        StoreGate gate(storeAddress());
        QVERIFY(gate.open());
        gate.setDefault(StoreGate::Mode(mode));
        Journal journal(setupFor(path));
        ScriptedLesson lesson;
        lesson.lastPage = 11;
        lesson.walk(journal);
        const QStringList ids = outboxIds(path);
        StatementSender sender(storeAt(gate.address()), path, quick(4));
        QSignalSpy problems(&sender, &StatementSender::problemFound);
        sender.start();
        // Kept, and tried again after waits that grow.
        QTRY_VERIFY_WITH_TIMEOUT(gate.requests() >= times, 30000);
        QCOMPARE(outboxIds(path), ids);
        QCOMPARE(sender.delivered(), 0);
        // The reason is written after the failed request, so it is waited for rather than read at
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(
            !JournalFile(path)
                 .value(QStringLiteral("SELECT reason FROM outbox ORDER BY rowid LIMIT 1"))
                 .toString()
                 .isEmpty(),
            10000);
        const QString kept =
            JournalFile(path)
                .value(QStringLiteral("SELECT reason FROM outbox ORDER BY rowid LIMIT 1"))
                .toString();
        QVERIFY2(kept.contains(reason), qPrintable(kept));
        // Key refusals are reported once however many requests fail. Server errors and hangs are
        // never reported, only retried.
        QCOMPARE(problems.count(), told ? 1 : 0);
        if (told)
            QVERIFY(problems.first().first().toString().contains(QStringLiteral("refuse la clé")));
        // Once the store takes them again, everything arrives.
        gate.setDefault(StoreGate::Mode::Pass);
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);
        QCOMPARE(idsOf(storedFor(journal.attempt())), ids);
        // Recovery emits no further problem, so the count is the same as before.
        QCOMPARE(problems.count(), told ? 1 : 0);
    }

    // The program's own start: the settings file names the journal and the store; what an
    // earlier run left waiting goes at once, and the new lesson's statements follow.
    void startedFromTheSettings() {
        const QString folder = QFileInfo(fresh()).absolutePath();
        const QString path = folder + QStringLiteral("/classe.sqlite");
        // Points the per-user configuration folder at the test folder and the system folders at
        // one that does not exist, before the settings are loaded.
        qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (folder + QStringLiteral("/none")).toLocal8Bit());
        QFile conf(folder + QStringLiteral("/norvela-seance2.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[journal]\nfichier = " + path.toUtf8() + "\n[lrs]\nadresse = " +
                   storeAddress().toString().toUtf8() + "\ncle = seance2\nsecret = s\n");
        conf.close();
        // The file holds the store's secret and is set to owner-only before loading; load must
        // then report no messages.
        QVERIFY(conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        const ResultsSettings settings = ResultsSettings::load();
        QVERIFY2(settings.messages.isEmpty(), qPrintable(settings.messages.join(QLatin1Char(' '))));
        QVERIFY(settings.store.isSet());
        QString earlier;
        {
            // An earlier run that could not reach the store.
            Journal journal(setupFor(path));
            ScriptedLesson lesson;
            lesson.lastPage = 6;
            lesson.walk(journal);
            earlier = journal.attempt();
        }
        const QStringList left = outboxIds(path);
        // The four statements of a walk that stops at page 6.
        QCOMPARE(left.size(), 4);
        LessonResults results(settings,
                              Learner::fromAccount().withTypedName(QStringLiteral("Léa Martin")));
        QVERIFY(results.sender());
        // LessonResults starts its own sender, which delivers the earlier attempt's leftovers
        // before any new lesson is walked.
        QTRY_COMPARE_WITH_TIMEOUT(results.sender()->waiting(), 0, 30000);
        QCOMPARE(idsOf(storedFor(earlier)), left);
        ScriptedLesson lesson;
        lesson.walk(results.observer());
        QVERIFY(results.journal().problem().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(
            results.sender()->delivered() == left.size() + storyOf(lesson).size(), 30000);
        QCOMPARE(storySaid(storedFor(results.journal().attempt())), storyOf(lesson));
    }

    // The program's end gives the store a moment for the last statements, and does not wait on
    // one that is down.
    void lastStatementsAtTheEnd_data() {
        QTest::addColumn<bool>("storeUp");
        QTest::newRow("store up") << true;
        QTest::newRow("store down") << false;
    }
    void lastStatementsAtTheEnd() {
        QFETCH(bool, storeUp);
        ResultsSettings settings;
        settings.journalPath = fresh();
        // Straight to the store: the gate lives on this thread, which the end keeps busy.
        StoreGate nowhere(storeAddress());
        QVERIFY(nowhere.open());
        nowhere.close();
        settings.store = storeAt(storeUp ? storeAddress() : nowhere.address());
        QString attempt;
        {
            LessonResults results(settings, Learner::fromAccount());
            // A lesson closed before its sender had the time to send anything.
            results.observer().lessonStarted();
            results.observer().pageShown(1);
            results.observer().lessonClosed(false);
            attempt = results.journal().attempt();
        }
        // With the store up, the end waits until both statements are delivered. With it down, the
        // destructor returns and leaves both in the outbox.
        QCOMPARE(outboxIds(settings.journalPath).size(), storeUp ? 0 : 2);
        QCOMPARE(storedFor(attempt).size(), storeUp ? 2 : 0);
    }

    // HTTPS verifies the store's certificate: one from an authority the machine does not know
    // is refused (statements kept, the reason told); the settings' autorite file makes it known.
    void certificateAuthority() {
        const QString folder = QFileInfo(fresh()).absolutePath();
        // True only if openssl exits within 60 s with status 0, so a missing openssl fails the
        // test here.
        const auto openssl = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(folder);
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(60000) && p.exitCode() == 0;
        };
        QFile extensions(folder + QStringLiteral("/ext"));
        QVERIFY(extensions.open(QIODevice::WriteOnly));
        extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
        extensions.close();
        // A self-signed authority, then a key and request for the store, then the store's
        // certificate signed by that authority.
        QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key",
                         "-out", "ca.pem", "-days", "2", "-subj", "/CN=Autorite de l'ecole"}));
        QVERIFY(openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "store.key", "-out",
                         "store.csr", "-subj", "/CN=127.0.0.1"}));
        QVERIFY(openssl({"x509", "-req", "-in", "store.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                         "-CAcreateserial", "-out", "store.pem", "-days", "2", "-extfile", "ext"}));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(
            QSslCertificate::fromPath(folder + QStringLiteral("/store.pem")).value(0));
        QFile key(folder + QStringLiteral("/store.key"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
        QVERIFY(!tls.localCertificate().isNull() && !tls.privateKey().isNull());
        StoreGate gate(storeAddress());
        // The gate serves TLS with the store certificate, so the sender meets an authority it has
        // not been given.
        gate.useTls(tls);
        QVERIFY(gate.open());

        const QString path = folder + QStringLiteral("/resultats.sqlite");
        Journal journal(setupFor(path));
        ScriptedLesson lesson;
        lesson.lastPage = 6;
        lesson.walk(journal);
        const QStringList ids = outboxIds(path);
        {
            StatementSender sender(storeAt(gate.address()), path, quick());
            QSignalSpy problems(&sender, &StatementSender::problemFound);
            sender.start();
            // A refused certificate is reported once, and the reason must mention the certificate.
            QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, 30000);
            QVERIFY2(problems.first().first().toString().contains(QStringLiteral("certificat")),
                     qPrintable(problems.first().first().toString()));
            QCOMPARE(sender.delivered(), 0);
        }
        QCOMPARE(outboxIds(path), ids);
        // The gate counted no request, so nothing reached the store and the outbox is untouched.
        QCOMPARE(gate.requests(), 0);

        QFile conf(folder + QStringLiteral("/norvela-seance2.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[lrs]\nadresse = " + gate.address().toString().toUtf8() +
                   "\nautorite = " + folder.toUtf8() + "/ca.pem\n");
        conf.close();
        // Loads from this one file rather than the standard locations, and the file names the
        // authority.
        const ResultsSettings settings = ResultsSettings::load({conf.fileName()});
        QVERIFY2(settings.messages.isEmpty(), qPrintable(settings.messages.join(QLatin1Char(' '))));
        QCOMPARE(settings.store.authorityFile, folder + QStringLiteral("/ca.pem"));
        // The same outbox, now with settings that name the authority, so the same statements go
        // through the same gate.
        StatementSender sender(settings.store, path, quick());
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(sender.delivered(), int(ids.size()), 30000);
        QCOMPARE(idsOf(storedFor(journal.attempt())), ids);
    }

    // One statement the store finds malformed (400) is set aside with the store's reason; one
    // whose id the store already holds (409) counts as delivered; the others go on.
    void oneStatementRefused() {
        const QString path = fresh();
        Journal journal(setupFor(path));
        ScriptedLesson lesson;
        lesson.lastPage = 15;
        lesson.walk(journal);
        const QStringList good = outboxIds(path);
        // A fixed id for the handmade statement, so the rejected row can be found afterwards.
        const QString malformed = QStringLiteral("3f2b8c1e-9d4a-4e6b-8a1c-5d7e9f0b2c4a");
        // The third queued statement is stored beforehand with different content, so that sending
        // it later meets an id the store already holds.
        const QString conflicting = good.at(2);
        {
            // Sent once, so that the store holds this id with other content.
            QJsonObject other =
                QJsonDocument::fromJson(
                    JournalFile(path)
                        .value(QStringLiteral("SELECT body FROM outbox WHERE id = '%1'")
                                   .arg(conflicting))
                        .toString()
                        .toUtf8())
                    .object();
            // Only the timestamp changes. That is enough for the store to hold this id with
            // content that differs from the outbox's body.
            other.insert(QStringLiteral("timestamp"), QStringLiteral("2026-01-01T00:00:00.000Z"));
            StoreGate gate(storeAddress());
            QVERIFY(gate.open());
            // A second journal file in the same test folder, used only to push the altered
            // statement.
            const QString aside = fresh() + QStringLiteral("-other");
            Journal otherJournal(setupFor(aside));
            // Starting the lesson creates the journal file. Its own statement is then deleted so
            // that the outbox holds only the altered row.
            otherJournal.lessonStarted();
            QVERIFY(otherJournal.waitUntilWritten());
            JournalFile file(aside, false);
            QVERIFY(file.exec(QStringLiteral("DELETE FROM outbox")));
            QVERIFY(file.exec(
                QStringLiteral(
                    "INSERT INTO outbox (id, attempt, created, body) VALUES ('%1', 'x', 'x', '%2')")
                    .arg(conflicting,
                         QString::fromUtf8(QJsonDocument(other).toJson(QJsonDocument::Compact))
                             .replace(QLatin1Char('\''), QStringLiteral("''")))));
            // This sender talks directly to the real store, not through a gate, and finishes once
            // that single statement is delivered.
            StatementSender first(storeAt(storeAddress()), aside, quick());
            first.start();
            QTRY_COMPARE_WITH_TIMEOUT(first.delivered(), 1, 30000);
        }
        {
            JournalFile file(path, false);
            // A statement whose actor mbox is not a valid address. It is queued last under this
            // journal's attempt, so it travels with the others.
            QVERIFY(file.exec(
                QStringLiteral(
                    "INSERT INTO outbox (id, attempt, created, body) VALUES ('%1', '%2', "
                    "'2026-12-13T10:00:00.000Z', "
                    "'{\"id\":\"%1\",\"actor\":{\"mbox\":\"pas-une-adresse\"},\"verb\":{\"id\":"
                    "\"http://adlnet.gov/expapi/verbs/answered\"},\"object\":{\"id\":\"https://"
                    "norvela.example/xapi/seance2\"}}')")
                    .arg(malformed, journal.attempt())));
        }
        // A batch size of 100, one request up to a hundred statements, with the malformed and
        // conflicting statements among the good ones.
        StatementSender sender(storeAt(storeAddress()), path, quick(100));
        sender.start();
        QTRY_COMPARE_WITH_TIMEOUT(sender.waiting(), 0, 30000);
        QCOMPARE(sender.rejected(), 1);
        // The conflicting statement counts as delivered, so delivered equals every good statement
        // and excludes only the malformed one.
        QCOMPARE(sender.delivered(), good.size());
        JournalFile file(path);
        const QList<QVariantList> left =
            file.rows(QStringLiteral("SELECT id, state, reason FROM outbox"));
        // Delivered rows are removed. Only the rejected row stays, marked rejected, with the
        // store's reason naming mbox.
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().at(0).toString(), malformed);
        QCOMPARE(left.first().at(1).toString(), QStringLiteral("rejected"));
        QVERIFY2(left.first().at(2).toString().contains(QStringLiteral("mbox")),
                 qPrintable(left.first().at(2).toString()));
        // The store keeps its earlier version of the conflicting id, once.
        QStringList stored = idsOf(storedFor(journal.attempt()));
        QStringList expected = good;
        stored.sort();
        expected.sort();
        QCOMPARE(stored, expected);
    }
};

int main(int argc, char** argv) {
    // Runs as the kill test's child only with the --lesson flag and at least three more arguments;
    // otherwise the normal test run proceeds.
    if (argc > 4 && qstrcmp(argv[1], "--lesson") == 0)
        return lessonChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestRecordStore test;
    // Sets the source path that QtTest uses to find test data, then runs every test slot.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordstore.moc"
