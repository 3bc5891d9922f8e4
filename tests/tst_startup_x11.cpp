// The real program on a real X display: a borderless window over the whole screen with page 1
// centred. Skipped when there is no display (the test command runs it under Xvfb).
#include "screenscaling.h"
#include "x11desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using X11Desktop::isBackground;
using X11Desktop::pageBox;

class TestStartupX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
    }

    // A platform that scales already (QT_SCALE_FACTOR, a high Xft.dpi) is part of the lesson's
    // scale: the page fills the screen once, not twice over.
    void windowCoversTheScreenWithPageOneCentred_data() {
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("xftDpi"); // 0: none set
        QTest::newRow("scaled to fill the screen") << true << QStringList() << 0;
        QTest::newRow("the screen's own pixels (LESSON_SCALING=off)")
            << false << QStringList{"LESSON_SCALING=off"} << 0;
        QTest::newRow("QT_SCALE_FACTOR=2") << true << QStringList{"QT_SCALE_FACTOR=2"} << 0;
        QTest::newRow("Xft.dpi 192") << true << QStringList() << 192;
    }

    void windowCoversTheScreenWithPageOneCentred() {
        QFETCH(bool, scaled);
        QFETCH(QStringList, environment);
        QFETCH(int, xftDpi);
        if (xftDpi > 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("xrdb")).isEmpty())
                QSKIP("needs xrdb (package x11-xserver-utils)");
            QProcess xrdb;
            xrdb.start(QStringLiteral("xrdb"),
                       {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
            xrdb.write(QStringLiteral("Xft.dpi: %1\n").arg(xftDpi).toLatin1());
            xrdb.closeWriteChannel();
            QVERIFY(xrdb.waitForFinished(10000) && xrdb.exitCode() == 0);
        }
        const auto forgetXftDpi = qScopeGuard([xftDpi] {
            if (xftDpi > 0)
                QProcess::execute(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
        });
        QProcess program;
        program.setProgram(QStringLiteral(LESSON_PROGRAM));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LESSON_SCALING"));
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        for (const QString& pair : environment)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start();
        QVERIFY(program.waitForStarted());

        QScreen* screen = QGuiApplication::primaryScreen();
        QImage shot;
        // Wait for the first frame: the background colour in the bottom-left corner.
        QTRY_VERIFY_WITH_TIMEOUT((shot = screen->grabWindow(0).toImage(),
                                  isBackground(shot, QPoint(1, shot.height() - 2))),
                                 15000);
        QTest::qWait(300);
        shot = screen->grabWindow(0).toImage();
        shot.save(QDir::temp().filePath(QStringLiteral("startup-x11.png")));
        program.kill();
        program.waitForFinished();

        // No frame or title bar: the window's own colour reaches every corner not under the band.
        QVERIFY(isBackground(shot, QPoint(1, 1)));
        QVERIFY(isBackground(shot, QPoint(shot.width() - 2, shot.height() - 2)));
        QVERIFY(isBackground(shot, QPoint(1, shot.height() - 2)));
        // Page 1 (973 x 730 inside a 2-pixel border) in the middle of the screen, as large as the
        // lesson's 1024 x 768 screen made to fill this one makes it.
        const double f = scaled ? ScreenScaling::factorFor(screen->size()) : 1.0;
        const QRect page = pageBox(shot);
        QVERIFY2(qAbs(page.width() - 977 * f) <= 2 && qAbs(page.height() - 734 * f) <= 2,
                 qPrintable(QStringLiteral("page %1 x %2 at a scale of %3")
                                .arg(page.width())
                                .arg(page.height())
                                .arg(f)));
        QVERIFY(qAbs(page.center().x() - shot.width() / 2) <= 1);
        QVERIFY(qAbs(page.center().y() - shot.height() / 2) <= 1);
    }
};

int main(int argc, char** argv) {
    // Without an X display the test skips instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestStartupX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_x11.moc"
