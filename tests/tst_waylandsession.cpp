// The program in a Wayland session: weston on its headless output, with XWayland. The user has
// chosen no platform, so the program takes the X11 one through XWayland (a Wayland client could
// not put the calculator where the lesson has it): the course window is an X window, full screen
// on the output, and the output shows page 1 across it. Then the calculator of page 6, where its
// Left and Top say. Skipped without weston, XWayland, xdotool or x11-utils.
#include "screenscaling.h"
#include "x11desktop.h"

#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using X11Desktop::WindowBackground;

namespace {
const QSize Output(1920, 1080);
const QColor CalculatorBackground(186, 145, 122);

bool near(QPoint a, QPoint b) {
    return qAbs(a.x() - b.x()) <= 2 && qAbs(a.y() - b.y()) <= 2;
}
} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    QProcess m_compositor;
    QProcess m_program;
    QString m_display;
    QProcessEnvironment m_env;

    // Runs a tool of the session to its end; its standard output, trimmed.
    QString run(const QString& program, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setWorkingDirectory(m_runtime.path());
        p.start(program, args);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    quint64 window(const QString& name) const {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(m_program.processId()),
                    QStringLiteral("--name"), name})
            .section(QLatin1Char('\n'), 0, 0)
            .toULongLong();
    }

    QRect geometryOf(quint64 id) const {
        const QString out =
            run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
        const auto field = [&out](const char* name) {
            const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(out).captured(1).toInt();
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                     field("Height"));
    }

    // What the output shows, from the compositor itself (XWayland's root window holds nothing).
    QImage outputShot() const {
        QDir dir(m_runtime.path());
        for (const QString& old : dir.entryList({QStringLiteral("wayland-screenshot-*.png")}))
            dir.remove(old);
        run(QStringLiteral("weston-screenshooter"), {});
        const QStringList shots = dir.entryList({QStringLiteral("wayland-screenshot-*.png")});
        return shots.isEmpty()
                   ? QImage()
                   : QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() {
        for (const char* tool :
             {"weston", "Xwayland", "weston-screenshooter", "xdotool", "xwininfo", "xprop"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs weston, xwayland, xdotool and x11-utils");
        }
        // XWayland puts its socket there, as every X server does.
        if (!QDir().mkpath(QStringLiteral("/tmp/.X11-unix")))
            QSKIP("cannot make /tmp/.X11-unix");
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("lesson-test"));
        // As a desktop session says it: Qt then prefers its Wayland platform, when installed.
        m_env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_env.remove(QStringLiteral("DISPLAY"));
        m_compositor.setProcessEnvironment(m_env);
        m_compositor.setProcessChannelMode(QProcess::MergedChannels);
        // The screenshooter is a debugging interface of weston's.
        m_compositor.start(QStringLiteral("weston"),
                           {QStringLiteral("--backend=headless-backend.so"),
                            QStringLiteral("--use-pixman"), QStringLiteral("--xwayland"),
                            QStringLiteral("--width=%1").arg(Output.width()),
                            QStringLiteral("--height=%1").arg(Output.height()),
                            QStringLiteral("--socket=lesson-test"), QStringLiteral("--idle-time=0"),
                            QStringLiteral("--debug")});
        QVERIFY(m_compositor.waitForStarted());
        QString log;
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QTRY_VERIFY_WITH_TIMEOUT((log += QString::fromLocal8Bit(m_compositor.readAll()),
                                  listening.match(log).hasMatch()),
                                 20000);
        m_display = listening.match(log).captured(1);
        m_env.insert(QStringLiteral("DISPLAY"), m_display);
    }

    void cleanupTestCase() {
        for (QProcess* p : {&m_program, &m_compositor}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    void fullScreenThroughXWayland() {
        m_program.setProcessEnvironment(m_env);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(QStringLiteral(LESSON_PROGRAM), {});
        QVERIFY(m_program.waitForStarted());
        quint64 course = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            (course = window(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$"))) != 0, 20000);
        // An X window, so the X11 platform was taken; full screen on the output.
        QCOMPARE(geometryOf(course), QRect(QPoint(0, 0), Output));
        QVERIFY(run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(course),
                                              QStringLiteral("_NET_WM_STATE")})
                    .contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")));
        // The output shows the lesson across it: the window's background in the side band, the
        // page in the middle.
        QImage shot;
        const auto painted = [&shot, this] {
            shot = outputShot();
            return shot.size() == Output &&
                   QColor(shot.pixel(20, Output.height() / 2)) == WindowBackground &&
                   QColor(shot.pixel(Output.width() / 2, Output.height() / 2)) != WindowBackground;
        };
        QTRY_VERIFY_WITH_TIMEOUT(painted(), 15000);
        shot.save(QDir::temp().filePath(QStringLiteral("wayland-session-page1.png")));
    }

    // The keyboard leads to page 6 (XWayland on a headless output has no pointer to click with).
    void calculatorWhereItsLeftAndTopSay() {
        QVERIFY(m_program.state() == QProcess::Running);
        for (int i = 0; i < 5; ++i) {
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Right")});
            QTest::qWait(300);
        }
        quint64 calc = 0;
        QTRY_VERIFY_WITH_TIMEOUT((calc = window(QStringLiteral("^ Calculatrice$"))) != 0, 10000);
        // Its home: 750, 320 of the lesson's 1024 x 768, centred on the output at the lesson's
        // scale. XWayland's windows have no frame here.
        const double f = ScreenScaling::factorFor(Output);
        const QPointF logical(Output.width() / f, Output.height() / f);
        const QPoint home(int(std::lround(((logical.x() - 1024) / 2 + 750) * f)),
                          int(std::lround(((logical.y() - 768) / 2 + 320) * f)));
        QTest::qWait(1000);
        const QImage shot = outputShot();
        shot.save(QDir::temp().filePath(QStringLiteral("wayland-session-page6.png")));
        const QRect placed = geometryOf(calc);
        QEXPECT_FAIL("",
                     "weston's XWayland window manager places an X client's windows itself and "
                     "keeps them under a full-screen window",
                     Abort);
        QVERIFY2(near(placed.topLeft(), home) &&
                     QColor(shot.pixel(home + QPoint(placed.width() / 2, int(30 * f)))) ==
                         CalculatorBackground,
                 qPrintable(QStringLiteral("the calculator stands at %1, %2, not %3, %4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(home.x())
                                .arg(home.y())));
    }
};

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
