// The real program on a real X display with a window manager (openbox), driven by real input
// events from xdotool: page 6 reached with the arrow, row 1 stepped with the scroll bar's arrow,
// the check read back from the screen, the calculator kept above the course window and neither
// closed nor minimised away through the window manager, and the close button ending the program
// cleanly. Where things stand on screen comes from a course window built here on the same screen,
// not shown. Skipped without an X display, xdotool or a window manager.
#include "calculatrice.h"
#include "cour2p.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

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

namespace {

// Runs a command to its end; its standard output, trimmed.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString xdotool(const QStringList& args) {
    return run(QStringLiteral("xdotool"), args);
}

// A real click of the left button at a screen point.
void clickAt(QPoint at) {
    // No --sync: it would wait for ever when the pointer is there already. The server takes the
    // move and the click in order.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// The program's mapped windows whose title matches `name`.
QList<quint64> windowsOf(qint64 pid, const QString& name) {
    QList<quint64> ids;
    const QString out =
        xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), name});
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << line.toULongLong();
    return ids;
}

// Where a window's inside stands on the screen (xdotool getwindowgeometry counts the frame twice).
QRect geometryOf(quint64 id) {
    const QString out =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    const auto field = [&out](const char* name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// The managed windows from bottom to top, as the window manager stacks them.
QList<quint64> stacking() {
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out); it.hasNext();)
        ids << it.next().captured().toULongLong(nullptr, 16);
    return ids;
}

// Alt+F4 to the window, made the active one first, which openbox takes as the request to close
// it; whether the window was active.
bool closeThroughTheWindowManager(quint64 id) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(id)});
    const bool active = xdotool({QStringLiteral("getactivewindow")}).toULongLong() == id;
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    return active;
}

// The window manager's frame around a window: left, right, top and bottom widths.
QList<int> frameExtents(quint64 id) {
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                      QStringLiteral("_NET_FRAME_EXTENTS")});
    QList<int> widths;
    const QRegularExpression number(QStringLiteral("\\d+"));
    const QString values = out.section(QLatin1Char('='), 1);
    for (auto it = number.globalMatch(values); it.hasNext();)
        widths << it.next().captured().toInt();
    return widths;
}

bool windowManagerRuns() {
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .contains(QLatin1String("window id #"));
}

QImage shot(const QRect& r) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int countPixels(const QImage& img, const std::function<bool(QColor)>& wanted) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            n += wanted(QColor(img.pixel(x, y))) ? 1 : 0;
    }
    return n;
}

// The share of pixels two pictures of the same size have in common.
double sameShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    int same = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y) ? 1 : 0;
    }
    return double(same) / (a.width() * a.height());
}

bool darkRed(QColor c) {
    return c.red() > 100 && c.green() < 70 && c.blue() < 70;
}

bool dark(QColor c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

// The rectangle a control covers in its window, which covers the screen from its top-left corner.
QRect onScreen(const VbControl* c) {
    const QWidget* w = c->widget();
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

class TestRealWindowX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("needs xdotool and xprop (packages xdotool and x11-utils)");
        // A window manager makes stacking and closing real; openbox unless one runs already.
        if (!windowManagerRuns() &&
            !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            m_wm.start(QStringLiteral("openbox"), {});
            QVERIFY(m_wm.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(windowManagerRuns(), 10000);
        }
        if (!windowManagerRuns())
            QSKIP("needs a window manager (package openbox)");
    }

    void cleanupTestCase() {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        if (m_wm.state() != QProcess::NotRunning) {
            m_wm.terminate();
            if (!m_wm.waitForFinished(5000)) {
                m_wm.kill();
                m_wm.waitForFinished();
            }
        }
    }

    void pageSixStepCheckAndTheCalculator() {
        // Where the program's controls are: the same window, built here and walked to page 6.
        Cour2p model;
        model.Form_Activate();
        const QRect next = onScreen(model.B_Pag_S);
        const QRect close = onScreen(model.B_Fermer);
        const QRect logo = onScreen(model.Image1);
        for (int i = 0; i < 5; ++i)
            model.B_Pag_S_Click();
        QCOMPARE(model.state().NumPage, qint16(6));
        Calculatrice::unload();
        const QRect box = onScreen(model.text(1));
        const QRect bar = onScreen(model.vscroll(1));
        const QRect check = onScreen(model.valider(1));
        const QRect page = onScreen(model.Picture1);
        const int steps = 3;
        for (int i = 0; i < steps; ++i)
            model.vscroll(1)->stepUp();
        const QImage expectedBox =
            model.text(1)->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString expectedText = model.text(1)->text();
        model.B_Valider_Click(1);
        const QRect answer = onScreen(model.Label2);
        const QRect performance = onScreen(model.Label9);
        QCOMPARE(model.Label2->caption(), QStringLiteral("53,48 Ohm"));

        m_program.setProgram(QStringLiteral(LESSON_PROGRAM));
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();

        QVERIFY(m_program.waitForStarted());
        const qint64 pid = m_program.processId();
        QList<quint64> course;
        QTRY_VERIFY_WITH_TIMEOUT(!(course = windowsOf(pid, QStringLiteral("^Form1$"))).isEmpty(),
                                 15000);
        QCOMPARE(course.size(), 1);
        QCOMPARE(geometryOf(course[0]).topLeft(), QPoint(0, 0));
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
        const QRect placed = geometryOf(calc[0]);
        QVERIFY(placed.isValid());
        const QList<int> frame = frameExtents(calc[0]); // left, right, top, bottom
        QCOMPARE(frame.size(), 4);
        // The load step puts the window's outer corner at 750, 320 pixels.
        QCOMPARE(placed.topLeft() - QPoint(frame[0], frame[2]), QPoint(750, 320));
        // On arrival the calculator is above the page, not hidden behind the course window.
        QVERIFY(stacking().indexOf(calc[0]) > stacking().indexOf(course[0]));
        const QPoint title(placed.center().x(), placed.top() - frame[2] / 2);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint to(frame[0] + 10, screen.height() - placed.height() - frame[3] - 10);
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
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(calc[0]).topLeft(), to, 5000);

        // Row 1 stepped with its upper arrow: the box shows what the same steps show here.
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(box), dark) > 0, 5000);
        const QImage before = shot(box);
        for (int i = 0; i < steps; ++i) {
            clickAt(QPoint(bar.center().x(), bar.top() + 3));
            QTest::qWait(100);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(
            sameShare(shot(box), expectedBox) > 0.97,
            qPrintable(QStringLiteral("the box does not show %1").arg(expectedText)), 5000);
        QVERIFY(sameShare(before, expectedBox) < 0.97);

        // "Valider": the answer appears under the box in dark red, the mark in the top band.
        QCOMPARE(countPixels(shot(answer), darkRed), 0);
        QCOMPARE(countPixels(shot(performance), dark), 0);
        clickAt(check.center());
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(answer), darkRed) > 30, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(countPixels(shot(performance), dark) > 20, 5000);
        shot(QGuiApplication::primaryScreen()->geometry())
            .save(QDir::temp().filePath(QStringLiteral("realwindow-x11-page6.png")));

        // A click on the page raises the course window; the calculator stays above it.
        // Its inside is compared: the frame changes colour with the focus.
        const QRect calcRect = geometryOf(calc[0]);
        const QImage calcBefore = shot(calcRect);
        const QPoint onPage(page.right() - 40, page.bottom() - 40);
        QVERIFY(!calcRect.adjusted(-frame[0], -frame[2], frame[1], frame[3]).contains(onPage));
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

        // The window manager's minimise button (openbox shows one whatever the window asks for)
        // would lose it: it has no task-bar entry to come back from. It comes back at once.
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

private:
    QProcess m_wm;
    QProcess m_program;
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
