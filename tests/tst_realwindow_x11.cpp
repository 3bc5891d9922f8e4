// The real program on a real X display with a window manager (openbox), driven by real input
// events from xdotool: page 6 reached with the arrow, row 1 stepped with the scroll bar's arrow,
// the check read back from the screen, the calculator kept above the course window and neither
// closed nor minimised away through the window manager, and the close button ending the program
// cleanly. Where things stand on screen comes from a course window built here on the same screen,
// not shown. Skipped without an X display, xdotool or a window manager.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "x11desktop.h"

#include <functional>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace X11Desktop;

namespace {
// A control's rectangle on the display, from a course window built here with the program's
// logical screen.
QRect onScreen(const Scale& scale, const VbControl* c) {
    return scale.toDevice(inWindow(c));
}

// A control as the program draws it at its scale.
QImage renderedAt(const Scale& scale, const VbControl* c) {
    QWidget* w = c->widget();
    QImage img((QSizeF(w->size()) * scale.factor).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(scale.factor);
    w->render(&img);
    img.setDevicePixelRatio(1);
    return img;
}

// The share of pixels two pictures have in common over the size they share.
double overlapShare(const QImage& a, const QImage& b) {
    const QSize common = a.size().boundedTo(b.size());
    return sameShare(a.copy(QRect(QPoint(0, 0), common)), b.copy(QRect(QPoint(0, 0), common)));
}
} // namespace

class TestRealWindowX11 : public QObject {
    Q_OBJECT

    // Starts the program; its course window once mapped (none if it never came).
    QList<quint64> startProgram() {
        m_program.setProgram(QStringLiteral(LESSON_PROGRAM));
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        if (!m_program.waitForStarted())
            return {};
        QList<quint64> course;
        QDeadlineTimer patience(15000);
        while (
            (course = windowsOf(m_program.processId(), QStringLiteral("^S.*ance 2 .* loi d.*Ohm$")))
                .isEmpty() &&
            !patience.hasExpired())
            QTest::qWait(50);
        return course;
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("needs xdotool and xprop (packages xdotool and x11-utils)");
        // A window manager makes stacking and closing real; openbox unless one runs already.
        if (!ensureWindowManager(m_wm))
            QSKIP("needs a window manager (package openbox)");
        // The course windows built here work in the program's logical screen.
        m_scale = lessonScale();
        m_metrics = std::make_unique<FixedScreenMetrics>(m_scale.logical, 15.0f, 15.0f);
        ScreenMetrics::install(m_metrics.get());
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            shot(QGuiApplication::primaryScreen()->geometry())
                .save(TestSupport::shotPath(QStringLiteral("realwindow-x11-failed.png")));
    }

    void cleanupTestCase() {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        stop(m_wm);
        ScreenMetrics::install(nullptr);
    }

    void pageSixStepCheckAndTheCalculator() {
        // Where the program's controls are: the same window, built here and walked to page 6.
        Lesson modelLesson;
        CourseWindow model(modelLesson);
        model.activate();
        const Scale& scale = m_scale;
        const QRect next = onScreen(scale, model.view().nextButton);
        const QRect close = onScreen(scale, model.view().closeButton);
        const QRect logo = onScreen(scale, model.view().logo);
        for (int i = 0; i < 5; ++i)
            model.nextClicked();
        QCOMPARE(model.lesson().page(), qint16(6));
        CalculatorWindow::unload();
        const QRect box = onScreen(scale, model.view().row(1).box);
        const QRect bar = onScreen(scale, model.view().row(1).stepper);
        const QRect check = onScreen(scale, model.view().row(1).check);
        const QRect page = onScreen(scale, model.view().pageBox);
        const int steps = 3;
        for (int i = 0; i < steps; ++i)
            model.view().row(1).stepper->stepUp();
        const QImage expectedBox = renderedAt(scale, model.view().row(1).box);
        const QString expectedText = model.view().row(1).box->text();
        model.checkClicked(1);
        const QRect answer = onScreen(scale, model.view().row(1).answer);
        const QRect performance = onScreen(scale, model.view().markText);
        QCOMPARE(model.view().row(1).answer->caption(), QStringLiteral("53,48 Ohm"));

        const QList<quint64> course = startProgram();
        QVERIFY(!course.isEmpty());
        const qint64 pid = m_program.processId();
        QCOMPARE(course.size(), 1);
        QCOMPARE(geometryOf(course[0]), QGuiApplication::primaryScreen()->geometry());
        // Page 1 painted: the middle of the page box is no longer the window's background.
        const QRect middle(page.center(), QSize(40, 40));
        QTRY_VERIFY_WITH_TIMEOUT(
            countPixels(shot(middle), [](QColor c) { return c != QColor(128, 128, 255); }) > 0,
            15000);

        // Five clicks on the next arrow lead to page 6, where the calculator comes up.
        for (int i = 0; i < 5; ++i) {
            clickAt(next.center());
            QTest::qWait(150);
        }
        QList<quint64> calc;
        QTRY_VERIFY_WITH_TIMEOUT(!(calc = windowsOf(pid, QStringLiteral("Calculatrice"))).isEmpty(),
                                 10000);
        QCOMPARE(calc.size(), 1);

        // The calculator stands where the program puts it, over the page; the learner drags it by
        // its title bar out of the way of the rows.
        const QRect placed = frameOf(calc[0]);
        QVERIFY(placed.isValid());
        // The load step puts the window's outer corner at 750, 320 pixels of the lesson's
        // 1024 x 768 area, centred on the screen.
        const QPointF home((scale.logical.width() - 1024) / 2.0 + 750,
                           (scale.logical.height() - 768) / 2.0 + 320);
        const QPoint corner = placed.topLeft();
        QVERIFY2(
            (corner - scale.toDevice(home)).manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("the frame's corner is at %1, %2").arg(corner.x()).arg(corner.y())));
        // On arrival the calculator is above the page, not hidden behind the course window.
        QVERIFY(stacking().indexOf(calc[0]) > stacking().indexOf(course[0]));
        const QPoint title = titleGrip(calc[0], scale);
        // Within the desktop's free area: a window manager keeps windows off its own panels.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint to(screen.left() + 10, screen.bottom() + 1 - placed.height() - 10);
        const QPoint drop = to + title - placed.topLeft();
        // Press, a first move past the drag threshold, the move, release: a hand's pace.
        xdotool(QStringLiteral("mousemove %1 %2 sleep 0.1 mousedown 1 sleep 0.1 mousemove %3 %4 "
                               "sleep 0.1 mousemove %5 %6 sleep 0.1 mouseup 1")
                    .arg(title.x())
                    .arg(title.y())
                    .arg(title.x() + 20)
                    .arg(title.y() + 20)
                    .arg(drop.x())
                    .arg(drop.y())
                    .split(QLatin1Char(' ')));
        // Within a device pixel: the window moves in whole logical pixels, 1.25 device pixels
        // each at this scale.
        QTRY_VERIFY2_WITH_TIMEOUT((frameOf(calc[0]).topLeft() - to).manhattanLength() <= 2,
                                  qPrintable(QStringLiteral("the calculator at %1, %2")
                                                 .arg(frameOf(calc[0]).x())
                                                 .arg(frameOf(calc[0]).y())),
                                  5000);

        // Row 1 stepped with its upper arrow: the box shows what the same steps show here.
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(box), dark) > 0, 5000);
        const QImage before = shot(box);
        for (int i = 0; i < steps; ++i) {
            clickAt(QPoint(bar.center().x(), bar.top() + 3));
            QTest::qWait(100);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(
            overlapShare(shot(box), expectedBox) > 0.97,
            qPrintable(QStringLiteral("the box does not show %1").arg(expectedText)), 5000);
        QVERIFY(overlapShare(before, expectedBox) < 0.95);

        // "Valider": the answer appears under the box in dark red, the mark in the top band.
        QCOMPARE(countPixels(shot(answer), darkRed), 0);
        // (The page's own edge may reach into the band on a tall screen.)
        const int darkBefore = countPixels(shot(performance), dark);
        clickAt(check.center());
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(answer), darkRed) > 30, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(performance), dark) > darkBefore + 20, 5000);
        shot(QGuiApplication::primaryScreen()->geometry())
            .save(QDir::temp().filePath(QStringLiteral("realwindow-x11-page6.png")));

        // A click on the page raises the course window; the calculator stays above it.
        // Its inside is compared: the title bar changes colour with the focus.
        const QRect calcRect = calculatorInside(calc[0], scale);
        const QImage calcBefore = shot(calcRect);
        const QPoint onPage(page.right() - 40, page.bottom() - 40);
        QVERIFY(!frameOf(calc[0]).contains(onPage));
        clickAt(onPage);
        QTest::qWait(300);
        QList<quint64> order = stacking();
        QVERIFY(order.contains(course[0]) && order.contains(calc[0]));
        QVERIFY(order.indexOf(calc[0]) > order.indexOf(course[0]));
        QVERIFY(sameShare(shot(calcRect), calcBefore) > 0.9);

        // The window manager closes what may be closed: the about box, opened from the logo.
        clickAt(logo.center());
        QList<quint64> about;
        QTRY_VERIFY_WITH_TIMEOUT(!(about = windowsOf(pid, QStringLiteral("propos"))).isEmpty(),
                                 5000);
        QVERIFY(closeThroughTheWindowManager(about[0]));
        QTRY_VERIFY_WITH_TIMEOUT(windowsOf(pid, QStringLiteral("propos")).isEmpty(), 5000);

        // Closing the calculator that way does nothing.
        QVERIFY(closeThroughTheWindowManager(calc[0]));
        QTest::qWait(500);
        QCOMPARE(windowsOf(pid, QStringLiteral("Calculatrice")), calc);
        QVERIFY(sameShare(shot(calcRect), calcBefore) > 0.9);
        QCOMPARE(m_program.state(), QProcess::Running);

        // Should a window manager minimise it all the same, it would be lost: it has no task-bar
        // entry to come back from. It comes back at once.
        xdotool({QStringLiteral("windowminimize"), QString::number(calc[0])});
        QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(windowsOf(pid, QStringLiteral("Calculatrice")), calc, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(sameShare(shot(calcRect), calcBefore) > 0.9, 5000);

        // The close button ends the program, and it ends well.
        clickAt(close.center());
        QVERIFY(m_program.waitForFinished(15000));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
    }

    // The window manager's close of the course window, or the window's end by another program's
    // hand, ends the lesson as its close button does: every window goes, the status is 0.
    void windowSystemEndsTheLesson_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("about");
        QTest::addColumn<bool>("destroy"); // xdotool windowclose rather than Alt+F4
        QTest::newRow("Alt+F4 on page 1") << 1 << false << false;
        QTest::newRow("Alt+F4 on page 6, the calculator open") << 6 << false << false;
        QTest::newRow("Alt+F4 with the about box open") << 1 << true << false;
        QTest::newRow("window destroyed on page 6") << 6 << false << true;
        QTest::newRow("window destroyed with the about box open") << 1 << true << true;
    }

    void windowSystemEndsTheLesson() {
        QFETCH(int, page);
        QFETCH(bool, about);
        QFETCH(bool, destroy);
        Lesson modelLesson;
        CourseWindow model(modelLesson);
        model.onQuit = [] {};
        model.activate();
        const QRect next = onScreen(m_scale, model.view().nextButton);
        const QRect logo = onScreen(m_scale, model.view().logo);
        const QRect middle(onScreen(m_scale, model.view().pageBox).center(), QSize(1, 1));

        const QList<quint64> course = startProgram();
        QVERIFY(!course.isEmpty());
        const qint64 pid = m_program.processId();
        QTRY_VERIFY_WITH_TIMEOUT(QColor(shot(middle).pixel(0, 0)) != QColor(128, 128, 255), 15000);
        for (int i = 1; i < page; ++i) {
            clickAt(next.center());
            QTest::qWait(150);
        }
        if (page == 6)
            QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(pid, QStringLiteral("Calculatrice")).isEmpty(),
                                     10000);
        if (about) {
            clickAt(logo.center());
            QTRY_VERIFY_WITH_TIMEOUT(!windowsOf(pid, QStringLiteral("propos")).isEmpty(), 5000);
        }
        if (destroy)
            xdotool({QStringLiteral("windowclose"), QString::number(course[0])});
        else
            QVERIFY(closeThroughTheWindowManager(course[0]));
        QVERIFY(m_program.waitForFinished(15000));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
    }

private:
    QProcess m_wm;
    QProcess m_program;
    Scale m_scale;
    std::unique_ptr<FixedScreenMetrics> m_metrics;
};

int main(int argc, char** argv) {
    // Without an X display the test skips instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestRealWindowX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_realwindow_x11.moc"
