// The real program keeps each attempt in its journal: the pages shown, each check, and how the
// attempt ended, whether the session ends it (SIGTERM) or the window manager closes the window.
#include "testsupport.h"
#include "x11desktop.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace X11Desktop;

namespace {
// Regular expression matched against the program's window titles through windowsOf to find the
// course window.
const QString CourseTitle = QStringLiteral("^S.*ance 2 .* loi d.*Ohm$");

// One query's first value on the journal, read as another program would, or an invalid variant.
QVariant ask(const QString& file, const QString& sql) {
    // Stays an invalid variant when the open, the query or the first row fails, so toInt() then
    // reads 0 and the polling checks below simply keep waiting.
    QVariant value;
    {
        // Scoped so this QSqlDatabase handle is destroyed before removeDatabase runs; otherwise
        // the "peek" connection would still be in use when it is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
        // Read-only, so looking at the journal never writes to the file the running program is
        // writing.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return value;
}

void key(quint64 window, const QString& name) {
    // --sync waits until the window is really active, so the key reaches the course window and not
    // whatever had focus.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
}
} // namespace

class TestResultsX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
        if (!ensureWindowManager(m_wm))
            QSKIP("needs a window manager (package openbox)");
    }
    // Stops the window manager that ensureWindowManager started in m_wm.
    void cleanupTestCase() { stop(m_wm); }

    void attemptKeptToItsEnd_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("the session ends (SIGTERM)") << true;
        QTest::newRow("the window manager closes the window") << false;
    }
    void attemptKeptToItsEnd() {
        QFETCH(bool, bySignal);
        // A fresh home for each row, with all three XDG variables pointed into it, so the journal
        // starts empty at a known path.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("system")));
        const QString journal =
            home.filePath(QStringLiteral("data/norvela-seance2/resultats.sqlite"));

        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(LESSON_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QList<quint64> course;
        // Polls every 50 ms for up to 20 s until the program's course window appears.
        QDeadlineTimer patience(20000);
        while ((course = windowsOf(program.processId(), CourseTitle)).isEmpty() &&
               !patience.hasExpired())
            QTest::qWait(50);
        QVERIFY(!course.isEmpty());

        // To page 6 by the keys, each page's arrival read back from the journal.
        for (int page = 2; page <= 6; ++page) {
            // Each page is confirmed in the journal before the next key, so presses cannot outrun
            // the program: five presses take pages 2 to 6.
            key(course.first(), QStringLiteral("Right"));
            QTRY_COMPARE_WITH_TIMEOUT(
                ask(journal, QStringLiteral("SELECT max(page) FROM pages")).toInt(), page, 10000);
        }
        // Row 1 checked as it stands: « 0,0 », wrong.
        key(course.first(), QStringLiteral("Tab"));
        key(course.first(), QStringLiteral("Return"));
        // Exactly one check row once Tab then Return have reached the program.
        QTRY_COMPARE_WITH_TIMEOUT(
            ask(journal, QStringLiteral("SELECT count(*) FROM checks")).toInt(), 1, 10000);

        // terminate() sends SIGTERM; both branches must end the same way.
        if (bySignal)
            program.terminate();
        else
            QVERIFY(closeThroughTheWindowManager(course.first()));
        QVERIFY(program.waitForFinished(15000));
        // A normal exit with code 0 in both rows: being killed by the signal would fail here.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // Both endings must leave a single attempt, marked "closed" with an end time.
        QCOMPARE(ask(journal, QStringLiteral("SELECT count(*) FROM attempts")).toInt(), 1);
        QCOMPARE(ask(journal, QStringLiteral("SELECT ending FROM attempts")).toString(),
                 QStringLiteral("closed"));
        QVERIFY(!ask(journal, QStringLiteral("SELECT ended FROM attempts")).isNull());
        // The check row's exercise, shown value and right flag joined by spaces: exercise 6.1,
        // shown « 0,0 », right 0.
        QCOMPARE(ask(journal,
                     QStringLiteral("SELECT exercise || ' ' || shown || ' ' || right FROM checks"))
                     .toString(),
                 QStringLiteral("6.1 0,0 0"));
        // Six distinct pages means pages 1 to 6 were each journalled.
        QCOMPARE(ask(journal, QStringLiteral("SELECT count(DISTINCT page) FROM pages")).toInt(), 6);
        // Owner-only, as a learner's data must be.
        QCOMPARE(QFileInfo(journal).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

private:
    // The window manager process, shared by every row and stopped once at the end.
    QProcess m_wm;
};

QTEST_MAIN(TestResultsX11)
#include "tst_results_x11.moc"
