// The fixed windows as the window manager dresses them, and the calculator's division-by-zero
// message, on a laptop's 1366 x 768 under the window manager LESSON_TEST_WM (openbox, icewm, or
// "none"): no title-bar button that does nothing, the message beside the calculator with its title
// whole and over no answer row, and the message gone rather than thrown into a corner when another
// program destroys the calculator's window. Pictures of the title bars are kept to be looked at.
// Skipped without an X display or xdotool.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "x11desktop.h"

#include <memory>
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace X11Desktop;

namespace {
// How many pixels lie between two rectangles that do not meet (0 when they touch or overlap).
int distance(const QRect& a, const QRect& b) {
    const int dx = qMax(0, qMax(a.left() - b.right(), b.left() - a.right()) - 1);
    const int dy = qMax(0, qMax(a.top() - b.bottom(), b.top() - a.bottom()) - 1);
    return qMax(dx, dy);
}

const QString CalculatorTitle = QStringLiteral("^ Calculatrice$");
const QString MessageTitle = QStringLiteral("^Calculatrice$");
} // namespace

class TestWindowManagerX11 : public QObject {
    Q_OBJECT

    QProcess m_wm;
    QProcess m_program;
    Scale m_scale;
    std::unique_ptr<FixedScreenMetrics> m_metrics;
    QString m_wmName;
    bool m_managed = false;
    // Page 6 as the program shows it, from a course window built here.
    QRect m_next;
    QRect m_logo;
    QList<QRect> m_rows;

    QRect onScreen(const VbControl* c) const { return m_scale.toDevice(inWindow(c)); }

    QList<quint64> windows(const QString& name) const {
        return windowsOf(m_program.processId(), name);
    }

    // The program on page 6, its calculator shown; the calculator's window.
    quint64 startOnPageSix() {
        m_program.setProgram(QStringLiteral(LESSON_PROGRAM));
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        if (!m_program.waitForStarted())
            return 0;
        QDeadlineTimer patience(15000);
        while (windows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$")).isEmpty() &&
               !patience.hasExpired())
            QTest::qWait(50);
        const QRect middle(m_scale.toDevice(QPointF(512, 400)), QSize(1, 1));
        while (QColor(shot(middle).pixel(0, 0)) == QColor(128, 128, 255) && !patience.hasExpired())
            QTest::qWait(50);
        for (int i = 0; i < 5; ++i) {
            clickAt(m_next.center());
            QTest::qWait(150);
        }
        QList<quint64> calc;
        while ((calc = windows(CalculatorTitle)).size() != 1 && !patience.hasExpired())
            QTest::qWait(50);
        // Placed, framed and placed again.
        QTest::qWait(500);
        return calc.value(0);
    }

    // 1 / 0 = on the calculator's keys; the message box's window.
    quint64 divideByZero(quint64 calc) {
        const QRect inside = calculatorInside(calc, m_scale);
        const QPointF keys[] = {{300, 1810}, {2570, 1810}, {575, 2320}, {2050, 2320}};
        for (const QPointF& twips : keys) {
            clickAt(inside.topLeft() + m_scale.toDevice(twips / 15.0) - m_scale.origin);
            QTest::qWait(150);
        }
        QList<quint64> box;
        QDeadlineTimer patience(5000);
        while ((box = windows(MessageTitle)).isEmpty() && !patience.hasExpired())
            QTest::qWait(50);
        QTest::qWait(300);
        return box.value(0);
    }

    // OK to the message. xdotool gives the key through the server when the window has the focus,
    // and the window is gone before the key is let go: it is let go here, or the server would
    // repeat it into the next program's windows.
    void answer(quint64 box) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(box),
                 QStringLiteral("Return")});
        xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(windows(MessageTitle).isEmpty(), 5000);
    }

    void keepTitleBar(quint64 id, const QString& name) const {
        const QRect frame = frameOf(id);
        const int title = 2 * (titleGrip(id, m_scale).y() - frame.top());
        shot(QRect(frame.topLeft(), QSize(frame.width(), title + 4)))
            .save(TestSupport::shotPath(QStringLiteral("titlebar-%1-%2.png").arg(m_wmName, name)));
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        for (const char* tool : {"xdotool", "xprop", "xwininfo"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs xdotool, xprop and xwininfo (packages xdotool, x11-utils)");
        }
        m_wmName = windowManagerAsked();
        m_managed = ensureWindowManager(m_wm);
        if (!m_managed && m_wmName != QLatin1String("none"))
            QSKIP(qPrintable(m_wmName + QStringLiteral(" is not installed")));
        m_scale = lessonScale();
        m_metrics = std::make_unique<FixedScreenMetrics>(m_scale.logical, 15.0f, 15.0f);
        ScreenMetrics::install(m_metrics.get());

        Lesson modelLesson;
        CourseWindow model(modelLesson);
        model.onQuit = [] {};
        model.activate();
        m_next = onScreen(model.view().nextButton);
        m_logo = onScreen(model.view().logo);
        for (int i = 0; i < 5; ++i)
            model.nextClicked();
        CalculatorWindow::unload();
        QCOMPARE(int(model.lesson().page()), 6);
        for (const Exercise& e : ExerciseTable::exercises()) {
            if (e.page != 6)
                continue;
            for (const VbControl* c :
                 {static_cast<const VbControl*>(model.view().row(e.row).box),
                  static_cast<const VbControl*>(model.view().row(e.row).stepper),
                  static_cast<const VbControl*>(model.view().row(e.row).check),
                  static_cast<const VbControl*>(model.view().row(e.row).answer)})
                m_rows.append(onScreen(c));
        }
        QVERIFY(!m_rows.isEmpty());
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            shot(QGuiApplication::primaryScreen()->geometry())
                .save(TestSupport::shotPath(
                    QStringLiteral("windowmanager-%1-failed.png").arg(m_wmName)));
        stop(m_program);
    }

    void cleanupTestCase() {
        stop(m_wm);
        ScreenMetrics::install(nullptr);
    }

    // What the window manager lets the learner do with each fixed window, as it tells it
    // (_NET_WM_ALLOWED_ACTIONS): no fixed window can be minimised or maximised, so none of those
    // buttons shows; and the calculator, which refuses to close, is given no frame to put a close
    // button in.
    void noTitleBarButtonThatDoesNothing() {
        if (!m_managed)
            QSKIP("no window manager, no title bar");
        const quint64 calc = startOnPageSix();
        QVERIFY(calc);
        clickAt(m_logo.center());
        QList<quint64> about;
        QTRY_VERIFY_WITH_TIMEOUT(!(about = windows(QStringLiteral("propos"))).isEmpty(), 5000);
        QTest::qWait(300);
        // Taken while the box is in front: the calculator's keys raise the course window.
        keepTitleBar(about[0], QStringLiteral("about"));
        const quint64 box = divideByZero(calc);
        QVERIFY(box);
        const QList<QPair<QString, quint64>> fixed = {{QStringLiteral("calculator"), calc},
                                                      {QStringLiteral("about"), about[0]},
                                                      {QStringLiteral("message"), box}};
        for (const auto& [name, id] : fixed) {
            if (id != about[0])
                keepTitleBar(id, name);
            const QString actions =
                X11Desktop::property(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
            QVERIFY2(!actions.isEmpty(), qPrintable(name));
            QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")),
                     qPrintable(name + QStringLiteral(": ") + actions));
            QVERIFY2(!actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")),
                     qPrintable(name + QStringLiteral(": ") + actions));
        }
        // The calculator refuses to close: the window manager gives it no title bar, so no
        // close button, and its own title strip has none.
        const QList<int> extents = frameExtents(calc);
        QVERIFY2(extents.isEmpty() || extents == QList<int>({0, 0, 0, 0}),
                 qPrintable(X11Desktop::property(calc, QStringLiteral("_NET_FRAME_EXTENTS"))));
        answer(box);
    }

    // « Division par zéro. » beside the calculator, not over it: on the lesson's screen, over no
    // answer row of page 6, and as wide as the calculator, whose title bar shows the same title
    // whole.
    void divisionMessageBesideTheCalculator() {
        const quint64 calc = startOnPageSix();
        QVERIFY(calc);
        const QRect calcFrame = frameOf(calc);
        const quint64 box = divideByZero(calc);
        QVERIFY(box);
        const QRect boxFrame = frameOf(box);
        const QString where = QStringLiteral("message %1, calculator %2")
                                  .arg(describe(boxFrame), describe(calcFrame));
        QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(boxFrame),
                 qPrintable(where));
        QVERIFY2(!boxFrame.intersects(calcFrame), qPrintable(where));
        QVERIFY2(distance(boxFrame, calcFrame) <= 10, qPrintable(where));
        for (const QRect& row : std::as_const(m_rows))
            QVERIFY2(!boxFrame.intersects(row),
                     qPrintable(where + QStringLiteral(" covers ") + describe(row)));
        QVERIFY2(boxFrame.width() >= calcFrame.width(), qPrintable(where));
        shot(boxFrame.united(calcFrame))
            .save(TestSupport::shotPath(QStringLiteral("division-message-%1.png").arg(m_wmName)));
        answer(box);
    }

    // Another program destroys the calculator's window while the message is open: the calculator
    // comes back, and the message either stays where it was or is gone, never at the corner of
    // the desktop over « Fermer ».
    void messageWhenTheCalculatorGoes() {
        const quint64 calc = startOnPageSix();
        QVERIFY(calc);
        const quint64 box = divideByZero(calc);
        QVERIFY(box);
        const QRect before = frameOf(box);
        xdotool({QStringLiteral("windowclose"), QString::number(calc)});
        QList<quint64> back;
        QTRY_VERIFY_WITH_TIMEOUT((back = windows(CalculatorTitle)).size() == 1 && back[0] != calc,
                                 5000);
        // Whatever happens to the message happens in the same turn of the program's event loop
        // as the calculator's return, or in the next.
        QTest::qWait(500);
        const QList<quint64> boxes = windows(MessageTitle);
        for (const quint64 id : boxes)
            QCOMPARE(describe(frameOf(id)), describe(before));
        QCOMPARE(m_program.state(), QProcess::Running);
    }
};

int main(int argc, char** argv) {
    // Without an X display the test skips instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::pinScreen();
    ScreenMetrics::install(nullptr);
    TestWindowManagerX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windowmanager_x11.moc"
