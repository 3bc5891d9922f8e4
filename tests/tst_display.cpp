// Started without a usable display, the program says so in French and ends with status 2, whether
// no display is named, an empty one is named or the one named cannot be reached; Qt's own abort
// (status 134, « Reinstalling the application may fix this problem ») never shows.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

namespace {
// A display number no X server answers on.
QString unusedDisplay() {
    for (int n = 97; n < 200; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":199");
}
} // namespace

class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    void noUsableDisplay_data() {
        QTest::addColumn<QStringList>("set");   // NAME=value
        QTest::addColumn<QStringList>("unset"); // NAME
        const QStringList all = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
        QTest::newRow("no display named") << QStringList() << all;
        QTest::newRow("DISPLAY set but empty") << QStringList{"DISPLAY="} << all;
        QTest::newRow("DISPLAY naming no server")
            << QStringList{QStringLiteral("DISPLAY=") + unusedDisplay()} << all;
        QTest::newRow("empty WAYLAND_DISPLAY and DISPLAY")
            << QStringList{"DISPLAY=", "WAYLAND_DISPLAY="} << all;
        QTest::newRow("the X platform asked for, no server")
            << QStringList{QStringLiteral("DISPLAY=") + unusedDisplay(), "QT_QPA_PLATFORM=xcb"}
            << all;
    }

    void noUsableDisplay() {
        QFETCH(QStringList, set);
        QFETCH(QStringList, unset);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : unset)
            env.remove(name);
        for (const QString& pair : set)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QDir::tempPath());
        program.start(QStringLiteral(LESSON_PROGRAM), {});
        QVERIFY(program.waitForFinished(30000));
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("aucun affichage graphique n’est disponible")),
                 qPrintable(err));
        QVERIFY2(!err.contains(QLatin1String("Reinstalling")), qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(TestDisplay)
#include "tst_display.moc"
