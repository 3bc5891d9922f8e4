// The teacher's view's model without a window: journals read and merged by attempt, the table's
// sorting and filters, the statistics behind the charts, and erasing a learner.
#include "attemptfilter.h"
#include "attemptstatistics.h"
#include "attemptstore.h"
#include "attempttablemodel.h"
#include "journalfixture.h"
#include "journalreader.h"
#include "journaltime.h"
#include "learnereraser.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// Lets Ending serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Ending)

namespace {

// The open is not checked: a file that cannot be read hashes as empty data. Comparing two digests
// shows whether a file's bytes changed.
QByteArray digestOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Returns a pointer into the store's own list, or nullptr when no attempt has that uuid.
const Attempt* findAttempt(const AttemptStore& store, const QString& uuid) {
    for (const Attempt& a : store.attempts()) {
        if (a.uuid == uuid)
            return &a;
    }
    return nullptr;
}

// By default every exercise is answered 'r'; every other field keeps the value PlannedAttempt
// gives it.
PlannedAttempt plan(const QString& login, const QString& name, const QDateTime& started,
                    const QString& answers = QString(ExerciseList::Count, u'r')) {
    PlannedAttempt p;
    p.login = login;
    p.name = name;
    p.started = started;
    p.answers = answers;
    return p;
}

} // namespace

class TeacherViewTest : public QObject {
    Q_OBJECT

private slots:
    void exerciseIds_data();
    void exerciseIds();
    void timesAreRead_data();
    void timesAreRead();
    void attemptsReadAsWritten_data();
    void attemptsReadAsWritten();
    void neverClosedLastsUntilItsLastEvent();
    void outboxCounted();
    void mergedByUuid_data();
    void mergedByUuid();
    void sameFileTwiceCountsOnce();
    void journalsRefused_data();
    void journalsRefused();
    void readOnlyJournalReadAndUntouched();
    void journalStillOpenReadWithItsLog();
    void awkwardPathRead();
    void sortsEveryColumn_data();
    void sortsEveryColumn();
    void filters_data();
    void filters();
    void statistics();
    void eraseOneLearner();

private:
    QTemporaryDir m_dir;
};

void TeacherViewTest::exerciseIds_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("place");
    for (int e = 0; e < ExerciseList::Count; ++e)
        QTest::addRow("%s", ExerciseList::all()[size_t(e)].id) << ExerciseList::id(e) << e;
    // Each of these must give -1: a row past the page's count (page 6 has two rows, page 15 eight
    // and page 19 one, as the journal test lays them out), a page with no exercise, row 0, a
    // missing page or row, an empty id, letters, a sign, an extra digit and a trailing space.
    for (const char* unknown : {"6.3", "19.2", "7.1", "15.0", "15.9", "", "15", ".1", "15.10",
                                "1x.1", "150.1", "-6.1", "6.1 "})
        QTest::addRow("unknown '%s'", unknown) << QString::fromLatin1(unknown) << -1;
}

void TeacherViewTest::exerciseIds() {
    QFETCH(QString, id);
    QFETCH(int, place);
    QCOMPARE(ExerciseList::indexOf(id), place);
    const QByteArray latin = id.toLatin1();
    // The QString and Latin-1 forms must give the same index.
    QCOMPARE(ExerciseList::indexOf(QLatin1StringView(latin)), place);
    if (place >= 0)
        QCOMPARE(ExerciseList::title(place), QStringLiteral("Page %1, question %2")
                                                 .arg(id.section(u'.', 0, 0), id.section(u'.', 1)));
}

void TeacherViewTest::timesAreRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("msecs");
    // The expected values come from Qt's own ISO parser, so JournalTime::parse must agree with it
    // to the millisecond.
    const auto viaQt = [](const char* iso) {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs)
            .toMSecsSinceEpoch();
    };
    QTest::newRow("usual") << "2026-12-13T14:05:09.123Z" << viaQt("2026-12-13T14:05:09.123Z");
    QTest::newRow("leap day") << "2028-02-29T23:59:59.999Z" << viaQt("2028-02-29T23:59:59.999Z");
    QTest::newRow("new year") << "2027-01-01T00:00:00.000Z" << viaQt("2027-01-01T00:00:00.000Z");
    QTest::newRow("epoch") << "1970-01-01T00:00:00.000Z" << qint64(0);
    // Times before the epoch count as negative, one second before giving -1000. Text that does not
    // parse gives -1.
    QTest::newRow("before the epoch") << "1969-12-31T23:59:59.000Z" << qint64(-1000);
    QTest::newRow("no milliseconds") << "2026-12-13T14:05:09Z" << viaQt("2026-12-13T14:05:09Z");
    // An offset is brought back to UTC: 15:05 at +01:00 is the same instant as 14:05Z.
    QTest::newRow("an offset") << "2026-12-13T15:05:09.123+01:00"
                               << viaQt("2026-12-13T14:05:09.123Z");
    QTest::newRow("month 13") << "2026-13-13T14:05:09.123Z" << qint64(-1);
    QTest::newRow("letters") << "2026-12-1xT14:05:09.123Z" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TeacherViewTest::timesAreRead() {
    QFETCH(QString, text);
    QFETCH(qint64, msecs);
    QCOMPARE(JournalTime::parse(text), msecs);
    const QByteArray bytes = text.toLatin1();
    QCOMPARE(JournalTime::parse(QLatin1StringView(bytes)), msecs);
}

void TeacherViewTest::attemptsReadAsWritten_data() {
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("help10");
    QTest::addColumn<bool>("help11");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("lastPage");
    // Each finished row runs to page 22. The other rows stop on the page where the lesson was
    // closed or left open.
    const QString all(ExerciseList::Count, u'r');
    QTest::newRow("all right") << all << false << false << Ending::Finished << 22;
    QTest::newRow("all wrong: the mark never goes below 0")
        << QString(ExerciseList::Count, u'w') << true << true << Ending::Finished << 22;
    QTest::newRow("helped on 10 and 11")
        << QStringLiteral("rrwrrwrrwrrrrrrrrrrrrw") << true << true << Ending::Finished << 22;
    QTest::newRow("help only on 11")
        << QStringLiteral("wrrrrrrrrrrrrrrrrrrrrr") << false << true << Ending::Finished << 22;
    QTest::newRow("closed on page 12") << all << true << false << Ending::Closed << 12;
    QTest::newRow("never closed, on page 16")
        << QStringLiteral("rwrw-rrrrrrrrrrrrrrrrr") << false << false << Ending::Open << 16;
    QTest::newRow("below 0 after a help")
        << QStringLiteral("wwrwwwwwwwwwwwwwwwwwww") << false << true << Ending::Finished << 22;
}

void TeacherViewTest::attemptsReadAsWritten() {
    QFETCH(QString, answers);
    QFETCH(bool, help10);
    QFETCH(bool, help11);
    QFETCH(Ending, ending);
    QFETCH(int, lastPage);
    // Each data row gets its own file, named by its tag, so rows never share a journal.
    const QString path =
        m_dir.filePath(QStringLiteral("one-%1.sqlite").arg(QTest::currentDataTag()));
    PlannedAttempt p = plan(QStringLiteral("emartin"), QStringLiteral("Élodie Martin"),
                            QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC), answers);
    p.help10 = help10;
    p.help11 = help11;
    p.ending = ending;
    p.lastPage = lastPage;
    int written = 0;
    {
        JournalFixture journal(path);
        written = journal.write(p);
    }
    // The fixture returns the mark it wrote, which must match markOf worked out from the plan
    // alone.
    QCOMPARE(written, JournalFixture::markOf(p));
    const JournalContents c = JournalReader::read(path);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.attempts.size(), size_t(1));
    const Attempt& a = c.attempts.front();
    QCOMPARE(a.uuid, p.uuid);
    // a.learner is an index into the journal's learners.
    QCOMPARE(c.learners[size_t(a.learner)].login, p.login);
    QCOMPARE(c.learners[size_t(a.learner)].name, p.name);
    QCOMPARE(a.machine, p.machine);
    QCOMPARE(a.mark, written);
    QCOMPARE(a.ending, ending);
    QCOMPARE(a.started, p.started.toMSecsSinceEpoch());
    QVERIFY(a.ended > a.started);
    for (int e = 0; e < ExerciseList::Count; ++e) {
        QCOMPARE(a.answers[e], JournalFixture::answerOf(p, e));
        const int page = ExerciseList::all()[e].page;
        // The two page-10 terms reduce to help10 and either finished or lastPage of at least 10,
        // the same rule as page 11. Example: closed on page 12 with help10 makes both page-10
        // exercises helped and none on page 11.
        const bool helped =
            (page == 10 && help10 && lastPage >= 10 && ending != Ending::Finished) ||
            (page == 10 && help10 && ending == Ending::Finished) ||
            (page == 11 && help11 && (ending == Ending::Finished || lastPage >= 11));
        QCOMPARE(a.isHelped(e), helped);
    }
}

void TeacherViewTest::neverClosedLastsUntilItsLastEvent() {
    const QString path = m_dir.filePath(QStringLiteral("open.sqlite"));
    PlannedAttempt p = plan(QStringLiteral("classe-4b"), QStringLiteral("Noah Dubois"),
                            QDateTime(QDate(2026, 12, 2), QTime(10, 0), Qt::UTC));
    p.ending = Ending::Open;
    p.lastPage = 7; // pages 1..7 and the two checks of page 6: nine events
    p.secondsPerEvent = 60;
    {
        JournalFixture journal(path);
        journal.write(p);
    }
    const JournalContents c = JournalReader::read(path);
    QCOMPARE(c.attempts.size(), size_t(1));
    QCOMPARE(c.attempts.front().ending, Ending::Open);
    // An open attempt ends at its last event: nine events a minute apart give 9 × 60 × 1000 =
    // 540000 ms.
    QCOMPARE(c.attempts.front().durationMs(), qint64(9 * 60 * 1000));
}

void TeacherViewTest::outboxCounted() {
    const QString path = m_dir.filePath(QStringLiteral("outbox.sqlite"));
    {
        JournalFixture journal(path);
        PlannedAttempt p = plan(QStringLiteral("u1"), QStringLiteral("Inès Moreau"),
                                QDateTime(QDate(2026, 12, 2), QTime(10, 0), Qt::UTC));
        journal.write(p);
        // Seven plain statements plus one with an error make 8 waiting. The two rejected
        // statements count 2 but share one reason, listed once. The last error comes from the
        // waiting statement, not from the rejections.
        for (int i = 0; i < 7; ++i)
            journal.addStatement(p.uuid, QStringLiteral("waiting"));
        journal.addStatement(p.uuid, QStringLiteral("waiting"),
                             QStringLiteral("401 : identifiants refusés"));
        journal.addStatement(p.uuid, QStringLiteral("rejected"),
                             QStringLiteral("result.score.raw doit être entre min et max"));
        journal.addStatement(p.uuid, QStringLiteral("rejected"),
                             QStringLiteral("result.score.raw doit être entre min et max"));
    }
    const JournalContents c = JournalReader::read(path);
    QCOMPARE(c.waiting, 8);
    QCOMPARE(c.rejected, 2);
    QCOMPARE(c.lastError, QStringLiteral("401 : identifiants refusés"));
    QCOMPARE(c.rejectReasons,
             QStringList{QStringLiteral("result.score.raw doit être entre min et max")});
}

void TeacherViewTest::mergedByUuid_data() {
    QTest::addColumn<bool>("fullCopyFirst");
    QTest::newRow("full copy opened first") << true;
    QTest::newRow("partial copy opened first") << false;
}

// An attempt copied from a machine mid-lesson, then again at its end: the copy with every event is
// the one kept, whatever the order the files are opened in.
void TeacherViewTest::mergedByUuid() {
    QFETCH(bool, fullCopyFirst);
    // Each data row gets its own pair of files, so the two orders of opening never share a
    // journal.
    const QString full = m_dir.filePath(QStringLiteral("full-%1.sqlite").arg(fullCopyFirst));
    const QString partial = m_dir.filePath(QStringLiteral("partial-%1.sqlite").arg(fullCopyFirst));
    PlannedAttempt shared = plan(QStringLiteral("classe-4b"), QStringLiteral("Zoé Lefèvre"),
                                 QDateTime(QDate(2026, 12, 3), QTime(9, 0), Qt::UTC),
                                 QStringLiteral("rrwrrrrrrrrrrrrrrrrrrw"));
    {
        JournalFixture a(full);
        a.write(shared);
        PlannedAttempt other = plan(QStringLiteral("hugo"), QStringLiteral("Hugo Faure"),
                                    QDateTime(QDate(2026, 12, 3), QTime(9, 5), Qt::UTC));
        a.write(other);
    }
    {
        JournalFixture b(partial);
        // Same uuid as the full copy, but left open and stopped on page 11.
        PlannedAttempt early = shared;
        early.ending = Ending::Open;
        early.lastPage = 11;
        b.write(early);
        PlannedAttempt other = plan(QStringLiteral("lea"), QStringLiteral("Léa Bonnet"),
                                    QDateTime(QDate(2026, 12, 3), QTime(9, 7), Qt::UTC));
        b.write(other);
    }
    AttemptStore store;
    const QStringList order =
        fullCopyFirst ? QStringList{full, partial} : QStringList{partial, full};
    for (const QString& path : order)
        QVERIFY(store.add(JournalReader::read(path)));
    // The shared attempt counts once, next to one other attempt from each file.
    QCOMPARE(store.attempts().size(), size_t(3));
    const Attempt* kept = findAttempt(store, shared.uuid);
    QVERIFY(kept);
    QCOMPARE(kept->ending, Ending::Finished);
    QCOMPARE(kept->mark, JournalFixture::markOf(shared));
    // Exercise 21 is the last one, on page 19, and is wrong in the plan. The partial copy never
    // reached it, so only the full copy can hold that answer.
    QCOMPARE(kept->answers[21], Answer::Wrong);
    QCOMPARE(store.learners().size(), size_t(3));
    // The same list is expected for both orders of opening, so it does not follow the order in
    // which the journals were added.
    QCOMPARE(store.logins(), (QStringList{QStringLiteral("classe-4b"), QStringLiteral("hugo"),
                                          QStringLiteral("lea")}));
}

void TeacherViewTest::sameFileTwiceCountsOnce() {
    const QString path = m_dir.filePath(QStringLiteral("twice.sqlite"));
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(7, 6);
    {
        JournalFixture journal(path);
        for (PlannedAttempt& p : plans)
            journal.write(p);
    }
    AttemptStore store;
    // add is false for a journal already in the store, whether it comes by the same path or
    // through "/./". A byte-for-byte copy under another name is accepted, but its attempts merge
    // by uuid: the attempts stay at plans.size() while two journals are listed.
    QVERIFY(store.add(JournalReader::read(path)));
    QVERIFY(!store.add(JournalReader::read(path)));
    // The same file by another name, and a copy on a stick: each attempt still once.
    QVERIFY(!store.add(JournalReader::read(m_dir.path() + QStringLiteral("/./twice.sqlite"))));
    const QString copy = m_dir.filePath(QStringLiteral("copy-of-twice.sqlite"));
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(store.add(JournalReader::read(copy)));
    QCOMPARE(store.attempts().size(), plans.size());
    QCOMPARE(store.journals().size(), size_t(2));
}

void TeacherViewTest::journalsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // "newer" and "version0" are real journals written with format 2 and format 0. "text" is a
    // semicolon text repeated 200 times, "missing" creates nothing, and "folder" is a directory at
    // the path.
    QTest::newRow("newer format") << "newer"
                                  << "version plus récente";
    QTest::newRow("no format") << "version0"
                               << "n'est pas un journal";
    QTest::newRow("text file") << "text"
                               << "n'est pas un journal";
    QTest::newRow("missing") << "missing"
                             << "n'existe pas";
    QTest::newRow("a folder") << "folder"
                              << "n'est pas un fichier";
}

void TeacherViewTest::journalsRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(kind + QStringLiteral(".sqlite"));
    if (kind == QLatin1String("newer") || kind == QLatin1String("version0")) {
        JournalFixture journal(path, kind == QLatin1String("newer") ? 2 : 0);
        PlannedAttempt p =
            plan(QStringLiteral("x"), QStringLiteral("X"), QDateTime::currentDateTimeUtc());
        journal.write(p);
    } else if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Élève;Note\nZoé;12\n").repeated(200));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }
    const bool file = kind != QLatin1String("folder") && kind != QLatin1String("missing");
    // Only real files are hashed, before reading, so the check below can show the reader left them
    // untouched.
    const QByteArray before = file ? digestOf(path) : QByteArray();
    const JournalContents c = JournalReader::read(path);
    QVERIFY2(c.error.contains(expected), qPrintable(c.error));
    QVERIFY(c.attempts.empty());
    if (file)
        QCOMPARE(digestOf(path), before);
    // Reading a missing path must not create it.
    QVERIFY(kind != QLatin1String("missing") || !QFile::exists(path));
    AttemptStore store;
    // Even a refused journal is listed by the store with its reader's error, but none of its paths
    // counts as readable.
    store.add(c);
    QCOMPARE(store.journals().front().error, c.error);
    QVERIFY(store.readablePaths().isEmpty());
}

// A journal handed in on a write-protected stick, still in WAL mode with its log beside it.
void TeacherViewTest::readOnlyJournalReadAndUntouched() {
    const QString folder = m_dir.filePath(QStringLiteral("stick"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/resultats.sqlite");
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(11, 4);
    {
        JournalFixture journal(path);
        for (PlannedAttempt& p : plans)
            journal.write(p);
    }
    // With the file read-only and the folder not writable, no side file can be created beside the
    // journal. The test then checks that the folder's file list is as before.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray before = digestOf(path);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    const JournalContents c = JournalReader::read(path);
    // Write access comes back before any check, so a failing QVERIFY, which returns at once,
    // cannot leave a folder that QTemporaryDir is unable to delete.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.attempts.size(), plans.size());
    QCOMPARE(digestOf(path), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files), files);
}

// A lesson still running (or killed) has written only to the log beside the file: the view reads
// the log too, and the lesson goes on writing afterwards.
void TeacherViewTest::journalStillOpenReadWithItsLog() {
    const QString path = m_dir.filePath(QStringLiteral("running.sqlite"));
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(13, 3);
    JournalFixture lesson(path);
    // SQLite's automatic checkpoints are turned off, so the writes stay in the -wal file, as the
    // size check confirms.
    lesson.scalar(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    for (PlannedAttempt& p : plans)
        lesson.write(p);
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    const JournalContents c = JournalReader::read(path);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.attempts.size(), plans.size());
    PlannedAttempt more = plans.front();
    // With its uuid cleared, the copy is read back as one more attempt. The still-open fixture can
    // go on writing after the read, and a new read sees the addition.
    more.uuid.clear();
    lesson.write(more);
    QCOMPARE(JournalReader::read(path).attempts.size(), plans.size() + 1);
}

// Spaces, a hash, a percent and a question mark in the folder's name, as a shared folder may have.
void TeacherViewTest::awkwardPathRead() {
    // '#', '%' and '?' carry meaning in a URI, and the folder and file names also hold spaces and
    // accented letters.
    const QString folder = m_dir.filePath(QStringLiteral("Clé USB #2 (100%) ?"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/résultats élève.sqlite");
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(17, 2);
    {
        JournalFixture journal(path);
        for (PlannedAttempt& p : plans)
            journal.write(p);
    }
    const JournalContents c = JournalReader::read(path);
    QVERIFY2(c.error.isEmpty(), qPrintable(c.error));
    QCOMPARE(c.attempts.size(), plans.size());
}

void TeacherViewTest::sortsEveryColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    for (int c = 0; c < AttemptTableModel::ColumnCount; ++c) {
        // A model with no store is enough to read the header text that names each data row.
        const QString head = AttemptTableModel().headerData(c, Qt::Horizontal).toString();
        QTest::addRow("%s ascending", qPrintable(head)) << c << int(Qt::AscendingOrder);
        QTest::addRow("%s descending", qPrintable(head)) << c << int(Qt::DescendingOrder);
    }
}

// The rows come out in the column's order, judged from the attempts themselves.
void TeacherViewTest::sortsEveryColumn() {
    QFETCH(int, column);
    QFETCH(int, order);
    const QString path = m_dir.filePath(QStringLiteral("sort.sqlite"));
    // The first data row builds the journal inside one transaction, and the later rows reuse it,
    // since m_dir lasts for the whole test object.
    if (!QFile::exists(path)) {
        JournalFixture journal(path);
        journal.begin();
        for (PlannedAttempt& p : JournalFixture::classPlans(3, 30))
            journal.write(p);
        journal.commit();
    }
    AttemptStore store;
    store.add(JournalReader::read(path));
    AttemptTableModel model;
    model.setStore(&store);
    model.sort(column, Qt::SortOrder(order));
    QCOMPARE(model.rowCount(), int(store.attempts().size()));
    // French, case-insensitive and numeric, so that "a2" sorts before "a10".
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    auto compare = [&](const Attempt& a, const Attempt& b) -> int {
        const LearnerIdentity& la = store.learnerOf(a);
        const LearnerIdentity& lb = store.learnerOf(b);
        switch (column) {
        case AttemptTableModel::LearnerColumn:
            return collator.compare(la.name, lb.name);
        case AttemptTableModel::LoginColumn:
            return collator.compare(la.login, lb.login);
        case AttemptTableModel::DateColumn:
            // Gives -1, 0 or 1 as the pair compares.
            return a.started < b.started ? -1 : a.started > b.started;
        case AttemptTableModel::DurationColumn:
            return a.durationMs() < b.durationMs() ? -1 : a.durationMs() > b.durationMs();
        case AttemptTableModel::MarkColumn:
            return a.mark < b.mark ? -1 : a.mark > b.mark;
        case AttemptTableModel::EndingColumn:
            // Endings sort by their enum value.
            return int(a.ending) - int(b.ending);
        default: {
            // Wrong before unanswered before right; helped before not, within each.
            const int e = column - AttemptTableModel::FirstExerciseColumn;
            // Wrong ranks 0, not answered 1, any other answer 3, times two, plus 0 if helped and 1
            // if not. A helped wrong answer is 0, an unhelped one 1, unanswered 3, a helped right
            // answer 6 and an unhelped one 7.
            auto rank = [e](const Attempt& x) {
                const int answer = x.answers[e] == Answer::Wrong  ? 0
                                   : x.answers[e] == Answer::None ? 1
                                                                  : 3;
                return answer * 2 + (x.isHelped(e) ? 0 : 1);
            };
            return rank(a) - rank(b);
        }
        }
    };
    int distinct = 0;
    for (int r = 1; r < model.rowCount(); ++r) {
        const Attempt& a = model.attemptAt(r - 1);
        const Attempt& b = model.attemptAt(r);
        int c = compare(a, b);
        // The descending rows flip the sign, but ties are checked in ascending start order in both
        // cases.
        if (order == Qt::DescendingOrder)
            c = -c;
        QVERIFY2(c <= 0, qPrintable(QStringLiteral("row %1 out of order").arg(r)));
        distinct += c < 0;
        // Ties stay in time order.
        if (c == 0)
            QVERIFY(a.started <= b.started);
    }
    // At least one strictly ordered pair is needed, or a sort that did nothing would pass.
    QVERIFY2(distinct > 0, "the column's values all the same: the fixture shows nothing");
}

// The text is looked for in the learner's name or login, the login must match exactly, and both
// dates are inclusive. An invalid QDate leaves that end open.
void TeacherViewTest::filters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("everything") << ""
                                << "" << QDate() << QDate();
    QTest::newRow("name without accents") << "elodie"
                                          << "" << QDate() << QDate();
    QTest::newRow("name in capitals, accented") << "LÉA"
                                                << "" << QDate() << QDate();
    QTest::newRow("part of a surname") << "fèvre"
                                       << "" << QDate() << QDate();
    QTest::newRow("by login in the text") << "a100"
                                          << "" << QDate() << QDate();
    QTest::newRow("class account") << ""
                                   << "classe-4b" << QDate() << QDate();
    QTest::newRow("first week") << ""
                                << "" << QDate(2026, 11, 16) << QDate(2026, 11, 22);
    QTest::newRow("one day") << ""
                             << "" << QDate(2026, 11, 24) << QDate(2026, 11, 24);
    QTest::newRow("from a day on") << ""
                                   << "" << QDate(2026, 11, 30) << QDate();
    QTest::newRow("account and week") << ""
                                      << "classe-4b" << QDate(2026, 11, 23) << QDate(2026, 11, 29);
    QTest::newRow("nobody") << "zzz"
                            << "" << QDate() << QDate();
}

// What passes is judged here attempt by attempt, apart from the filter's own pass.
void TeacherViewTest::filters() {
    QFETCH(QString, text);
    QFETCH(QString, login);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const QString path = m_dir.filePath(QStringLiteral("filter.sqlite"));
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(5, 30);
    if (!QFile::exists(path)) {
        JournalFixture journal(path);
        journal.begin();
        for (PlannedAttempt& p : plans)
            journal.write(p);
        journal.commit();
    }
    AttemptStore store;
    store.add(JournalReader::read(path));
    AttemptTableModel model;
    model.setStore(&store);
    model.sort(AttemptTableModel::MarkColumn, Qt::DescendingOrder);
    AttemptFilter f;
    f.learnerText = text;
    f.login = login;
    f.from = from;
    f.to = to;
    model.setFilter(f);
    QSet<QString> expected;
    for (const Attempt& a : store.attempts()) {
        const LearnerIdentity& l = store.learnerOf(a);
        // The day is taken from the start in local time.
        const QDate day = QDateTime::fromMSecsSinceEpoch(a.started).date();
        // The expectation runs the store's own fold on the text and on both fields, so matching
        // follows whatever fold makes of accents and capitals.
        const QString plain = AttemptStore::fold(text);
        if (!plain.isEmpty() && !AttemptStore::fold(l.name).contains(plain) &&
            !AttemptStore::fold(l.login).contains(plain))
            continue;
        if (!login.isEmpty() && l.login != login)
            continue;
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        expected.insert(a.uuid);
    }
    QSet<QString> shown;
    for (int r = 0; r < model.rowCount(); ++r) {
        shown.insert(model.attemptAt(r).uuid);
        if (r)
            QVERIFY(model.attemptAt(r - 1).mark >= model.attemptAt(r).mark);
    }
    // The same set with the same count means no attempt is shown twice.
    QCOMPARE(shown, expected);
    QCOMPARE(model.rowCount(), int(expected.size()));
    // Every row except "nobody" must match something, or it would test nothing.
    if (QByteArray(QTest::currentDataTag()) != "nobody")
        QVERIFY(!expected.isEmpty());
}

void TeacherViewTest::statistics() {
    const QString path = m_dir.filePath(QStringLiteral("stats.sqlite"));
    std::vector<PlannedAttempt> plans = JournalFixture::classPlans(9, 30);
    {
        JournalFixture journal(path);
        journal.begin();
        for (PlannedAttempt& p : plans)
            journal.write(p);
        journal.commit();
    }
    AttemptStore store;
    store.add(JournalReader::read(path));
    // The indexes 0 to n−1 put every attempt into the statistics.
    std::vector<int> all(store.attempts().size());
    std::iota(all.begin(), all.end(), 0);
    const AttemptStatistics s = AttemptStatistics::of(store, all);

    QCOMPARE(s.attempts, int(plans.size()));
    std::array<int, AttemptStatistics::Bins> bins{};
    std::array<ExerciseRate, ExerciseList::Count> rates{};
    std::vector<int> marks;
    int passed = 0;
    for (const PlannedAttempt& p : plans) {
        const int mark = JournalFixture::markOf(p);
        marks.push_back(mark);
        // A mark of 1500 hundredths or more counts as passed.
        passed += mark >= 1500;
        // One bin per whole point: 1550 goes to bin 15. Marks past the last bin, or below zero,
        // are clamped into the end bins.
        ++bins[std::clamp(mark / 100, 0, AttemptStatistics::Bins - 1)];
        for (int e = 0; e < ExerciseList::Count; ++e) {
            const Answer answer = JournalFixture::answerOf(p, e);
            // Any answer other than None counts as answered; only Right counts as right.
            rates[e].answered += answer != Answer::None;
            rates[e].right += answer == Answer::Right;
        }
    }
    QCOMPARE(s.histogram, bins);
    QCOMPARE(s.passed, passed);
    for (int e = 0; e < ExerciseList::Count; ++e) {
        QCOMPARE(s.exercises[e].answered, rates[e].answered);
        QCOMPARE(s.exercises[e].right, rates[e].right);
    }
    // 15.3 is the one the class's plans make it miss.
    QCOMPARE(ExerciseList::id(s.hardestExercise()), QStringLiteral("15.3"));
    std::sort(marks.begin(), marks.end());
    const size_t n = marks.size();
    // Between two middle marks, to the nearest hundredth, halves away from zero.
    const int median =
        n % 2 ? marks[n / 2] : int(std::lround((marks[n / 2 - 1] + marks[n / 2]) / 2.0));
    QCOMPARE(s.medianMark, median);
    const double mean = std::accumulate(marks.begin(), marks.end(), 0.0) / double(n);
    // The mean may differ from the one computed here by up to half a hundredth.
    QVERIFY(std::abs(s.meanMark - mean) <= 0.5);
    QCOMPARE(s.learners.size(), size_t(30));
    for (const LearnerMarks& l : s.learners) {
        QVERIFY(l.marks.size() >= 2);
        // The marks are pairs, compared first member first; the export test reads them in the
        // order of the learner's attempts.
        QVERIFY(std::is_sorted(l.marks.begin(), l.marks.end()));
    }
    QVERIFY(s.summary().contains(QStringLiteral("%1 tentatives de 30 élèves").arg(n)));
}

// Erasing Zoé on the class account leaves the other learners of that account, and every table
// of the journal loses her rows and only hers.
void TeacherViewTest::eraseOneLearner() {
    const QString path = m_dir.filePath(QStringLiteral("erase.sqlite"));
    std::vector<PlannedAttempt> plans = {
        plan(QStringLiteral("classe-4b"), QStringLiteral("Zoé Lefèvre"),
             QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC)),
        plan(QStringLiteral("classe-4b"), QStringLiteral("Zoé Lefèvre"),
             QDateTime(QDate(2026, 12, 8), QTime(9, 0), Qt::UTC)),
        plan(QStringLiteral("classe-4b"), QStringLiteral("Noah Dubois"),
             QDateTime(QDate(2026, 12, 1), QTime(9, 1), Qt::UTC)),
        plan(QStringLiteral("zlefevre"), QStringLiteral("Zoé Lefèvre"),
             QDateTime(QDate(2026, 12, 2), QTime(9, 0), Qt::UTC)),
    };
    // Help on the first erased attempt gives it a row in the helps table. The attempt that is kept
    // has none, which is why helps is skipped in its check.
    plans[0].help10 = true;
    {
        JournalFixture journal(path);
        for (PlannedAttempt& p : plans) {
            journal.write(p);
            // One outbox row per attempt, so that table also holds rows to delete and rows to
            // keep.
            journal.addStatement(p.uuid, QStringLiteral("waiting"));
        }
    }
    // Only the two attempts with both this account and this name go. The same name under another
    // login is another learner and stays.
    const LearnerEraser::Result r =
        LearnerEraser::erase(path, QStringLiteral("classe-4b"), QStringLiteral("Zoé Lefèvre"));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.attempts, 2);
    // The journal is opened again after erasing, only to query it.
    JournalFixture journal(path);
    for (const char* table : {"checks", "helps", "pages", "outbox"}) {
        const QString t = QString::fromLatin1(table);
        // The erased attempts have no rows left in any table, while the kept attempt on the same
        // account still has rows in every table except helps.
        QCOMPARE(journal
                     .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE attempt IN ('%2', '%3')")
                                 .arg(t, plans[0].uuid, plans[1].uuid))
                     .toInt(),
                 0);
        if (t != QLatin1String("helps"))
            QVERIFY(journal
                        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE attempt = '%2'")
                                    .arg(t, plans[2].uuid))
                        .toInt() > 0);
    }
    // Exactly the two kept attempts remain in the attempts table.
    QCOMPARE(journal
                 .scalar(QStringLiteral("SELECT group_concat(login || '/' || name) FROM attempts "
                                        "ORDER BY started"))
                 .toString(),
             QStringLiteral("classe-4b/Noah Dubois,zlefevre/Zoé Lefèvre"));
    // SQLite's integrity check must still report "ok" after the rows are deleted.
    QCOMPARE(journal.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
             QStringLiteral("ok"));
    // A file that is not a journal is left as it is.
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("notes de la classe\n");
    f.close();
    const QByteArray before = digestOf(text);
    // Erasing from a file that is not a journal must return an error and leave its bytes
    // unchanged.
    QVERIFY(!LearnerEraser::erase(text, QStringLiteral("a"), QStringLiteral("b")).error.isEmpty());
    QCOMPARE(digestOf(text), before);
}

QTEST_GUILESS_MAIN(TeacherViewTest)
#include "tst_teacherview.moc"
