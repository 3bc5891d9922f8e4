// The real program on the desktops learners have, from 800 x 600 to 3840 x 2160, with openbox
// managing the windows: the lesson fills the screen, the calculator opens where the lesson was
// designed to have it and hides no answer row, every answer row is stepped and checked with real
// clicks, and a picture of every page is kept. CTest runs it once per screen size, each on an X
// server of its own. With LESSON_TEST_MONITORS the display is first split into monitors, the
// primary one away from the origin: the lesson and its windows keep to the primary monitor.
// Skipped without an X display, xdotool or a window manager.
#include "aboutbox.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "x11desktop.h"

#include <memory>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace X11Desktop;

namespace {

// "800x600+0+0,*1920x1080+800+0": monitors of the display, the starred one primary.
struct Monitor {
    QRect rect;
    bool primary = false;
};

QList<Monitor> monitorsAsked() {
    QList<Monitor> monitors;
    const QString asked = qEnvironmentVariable("LESSON_TEST_MONITORS");
    static const QRegularExpression form(QStringLiteral("^(\\*?)(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$"));
    for (const QString& monitor : asked.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = form.match(monitor.trimmed());
        if (!m.hasMatch())
            return {};
        monitors.append({QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                               m.captured(3).toInt()),
                         !m.captured(1).isEmpty()});
    }
    return monitors;
}

// Splits the display with RandR monitors; the first takes the display's output, so that the
// monitor RandR makes of it goes.
bool splitDisplay(const QList<Monitor>& monitors) {
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect& r = monitors[i].rect;
        const QString name =
            (monitors[i].primary ? QStringLiteral("*M%1") : QStringLiteral("M%1")).arg(i);
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(r.width())
                                     .arg(r.width() / 4)
                                     .arg(r.height())
                                     .arg(r.height() / 4)
                                     .arg(r.x())
                                     .arg(r.y());
        QProcess xrandr;
        xrandr.start(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), name, geometry,
                      i == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
        if (!xrandr.waitForFinished(10000) || xrandr.exitCode() != 0)
            return false;
    }
    return true;
}

bool near(QPoint a, QPoint b, int tolerance = 2) {
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// The pages side by side, for a person to look at.
class ContactSheet {
public:
    void add(int page, const QImage& shot) {
        m_shots.append({page, shot.scaledToWidth(ThumbWidth, Qt::SmoothTransformation)});
    }
    void save(const QString& path) const {
        if (m_shots.isEmpty())
            return;
        const QSize thumb = m_shots.first().second.size();
        const int rows = int((m_shots.size() + Columns - 1) / Columns);
        QImage sheet(Columns * (thumb.width() + Gap), rows * (thumb.height() + Gap + 14),
                     QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (int i = 0; i < m_shots.size(); ++i) {
            const QPoint at((i % Columns) * (thumb.width() + Gap),
                            (i / Columns) * (thumb.height() + Gap + 14));
            p.drawText(at + QPoint(2, 11), QStringLiteral("page %1").arg(m_shots[i].first));
            p.drawImage(at + QPoint(0, 14), m_shots[i].second);
        }
        p.end();
        sheet.save(path);
    }

private:
    static constexpr int ThumbWidth = 480;
    static constexpr int Columns = 4;
    static constexpr int Gap = 8;
    QList<QPair<int, QImage>> m_shots;
};

} // namespace

class TestDesktopsX11 : public QObject {
    Q_OBJECT

    QProcess m_wm;
    QProcess m_program;
    Scale m_scale;
    std::unique_ptr<FixedScreenMetrics> m_metrics;
    QString m_size;

    // A control of the course window built here, where the program shows it.
    QRect onScreen(const VbControl* c) const { return m_scale.toDevice(inWindow(c)); }

    // The course window built here opens its own calculator, for its place; it must not stand in
    // the way of the program's windows.
    static void keepModelCalculatorOffScreen() {
        if (CalculatorWindow* c = CalculatorWindow::loaded()) {
            QWidget* w = c->form().widget();
            w->setAttribute(Qt::WA_DontShowOnScreen);
            w->hide();
        }
    }

    // With a folder for pictures asked for, every page is kept at full size as well.
    void keepFullSize(int page, const QImage& view, const QString& suffix) const {
        if (qEnvironmentVariableIsEmpty("LESSON_TEST_SHOTS"))
            return;
        view.save(TestSupport::shotPath(QStringLiteral("desktop-%1-page%2%3.png")
                                            .arg(m_size)
                                            .arg(page, 2, 10, QLatin1Char('0'))
                                            .arg(suffix)));
    }

    QList<quint64> windows(const QString& name) const {
        return windowsOf(m_program.processId(), name);
    }

    void startProgram() {
        m_program.setProgram(QStringLiteral(LESSON_PROGRAM));
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        QVERIFY(m_program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$")).isEmpty(),
                                 15000);
        // Page 1 painted: the window's background in the corner, the page in the middle.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto colourAt = [](QPoint p) {
            return QColor(shot(QRect(p, QSize(1, 1))).pixel(0, 0));
        };
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(screen.bottomLeft() + QPoint(1, -1)) ==
                                         WindowBackground &&
                                     colourAt(screen.center()) != WindowBackground,
                                 15000);
        QTest::qWait(200);
    }

    // Waits until the page area shows the picture of a page, not what was there before.
    QImage settledShot(const QImage& before) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QDeadlineTimer patience(10000);
        while (shot(screen) == before && !patience.hasExpired())
            QTest::qWait(50);
        // The frame after a change may still be on its way.
        QTest::qWait(150);
        return shot(screen);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        for (const char* tool : {"xdotool", "xprop", "xwininfo"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs xdotool, xprop and xwininfo (packages xdotool, x11-utils)");
        }
        const QList<Monitor> monitors = monitorsAsked();
        if (!monitors.isEmpty()) {
            QVERIFY2(splitDisplay(monitors), "xrandr could not split the display");
            QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::screens().size() == monitors.size(), 5000);
            for (const Monitor& m : monitors) {
                if (m.primary)
                    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), m.rect,
                                              5000);
            }
        }
        if (!ensureWindowManager(m_wm))
            QSKIP("needs a window manager (package openbox)");
        m_scale = lessonScale();
        m_metrics = std::make_unique<FixedScreenMetrics>(m_scale.logical, 15.0f, 15.0f);
        ScreenMetrics::install(m_metrics.get());
        const QSize device = QGuiApplication::primaryScreen()->size();
        m_size = QStringLiteral("%1x%2").arg(device.width()).arg(device.height());
        if (!monitors.isEmpty())
            m_size += QStringLiteral("-of-%1-monitors").arg(monitors.size());
        // The lesson's 1024 x 768 fills the screen on one axis.
        QVERIFY(qAbs(m_scale.logical.width() - 1024) <= 1 ||
                qAbs(m_scale.logical.height() - 768) <= 1);
        QVERIFY(m_scale.logical.width() >= 1023 && m_scale.logical.height() >= 767);
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            shot(QGuiApplication::primaryScreen()->geometry())
                .save(TestSupport::shotPath(QStringLiteral("desktop-%1-failed.png").arg(m_size)));
        stop(m_program);
        CalculatorWindow::unload();
    }

    void cleanupTestCase() {
        stop(m_wm);
        ScreenMetrics::install(nullptr);
    }

    // The whole lesson with the mouse, beside a course window built here that goes the same way.
    void wholeLessonWithTheMouse() {
        Lesson modelLesson;
        CourseWindow model(modelLesson);
        model.onQuit = [] {};
        model.activate();
        const QRect next = onScreen(model.view().nextButton);
        const QRect close = onScreen(model.view().closeButton);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();

        startProgram();
        const QList<quint64> course = windows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$"));
        QCOMPARE(course.size(), 1);
        // Full-screen on the lesson's monitor, and on that one alone.
        QCOMPARE(geometryOf(course[0]), screen);
        QVERIFY(X11Desktop::property(course[0], QStringLiteral("_NET_WM_STATE"))
                    .contains(QLatin1String("_NET_WM_STATE_FULLSCREEN")));

        ContactSheet sheet;
        QImage before;
        for (int page = 1; page <= 22; ++page) {
            QCOMPARE(int(model.lesson().page()), page);
            QImage view = settledShot(before);

            // The page as large as the lesson's screen made to fill this one makes it, centred.
            // Looked for again until it shows: on a busy machine the screen may first change
            // only where the calculator was.
            if (page <= 21) {
                const QRect expected = onScreen(model.view().pageBox).intersected(screen);
                // The shot begins at the screen's corner.
                const QRect within = expected.adjusted(-20, -20, 20, 20).intersected(screen);
                QRect found;
                const auto shown = [&] {
                    view = shot(screen);
                    found = pageBox(view, within.translated(-screen.topLeft()))
                                .translated(screen.topLeft());
                    return near(found.topLeft(), expected.topLeft(), 3) &&
                           near(found.bottomRight(), expected.bottomRight(), 3);
                };
                QTRY_VERIFY2_WITH_TIMEOUT(shown(),
                                          qPrintable(QStringLiteral("page %1 shows at %2, not %3")
                                                         .arg(page)
                                                         .arg(describe(found), describe(expected))),
                                          10000);
            }
            sheet.add(page, view);
            keepFullSize(page, view, QString());

            const QList<const Exercise*> rows = [page] {
                QList<const Exercise*> list;
                for (const Exercise& e : ExerciseTable::exercises()) {
                    if (e.page == page)
                        list.append(&e);
                }
                return list;
            }();
            if (!rows.isEmpty()) {
                // The calculator, where the lesson was designed to have it: over no answer row.
                QList<quint64> calc;
                QTRY_VERIFY_WITH_TIMEOUT(
                    (calc = windows(QStringLiteral("Calculatrice"))).size() == 1, 10000);
                const CalculatorWindow* modelCalc = CalculatorWindow::loaded();
                QVERIFY(modelCalc);
                VbForm& form = const_cast<CalculatorWindow*>(modelCalc)->form();
                const QPoint corner = m_scale.toDevice(
                    QPointF(m_metrics->toPixelsX(form.left()), m_metrics->toPixelsY(form.top())));
                QRect frame;
                QTRY_VERIFY2_WITH_TIMEOUT(
                    (frame = frameOf(calc[0]), near(frame.topLeft(), corner)),
                    qPrintable(QStringLiteral("page %1: the calculator's frame stands at %2, "
                                              "not at %3, %4")
                                   .arg(page)
                                   .arg(describe(frame))
                                   .arg(corner.x())
                                   .arg(corner.y())),
                    5000);
                QVERIFY(screen.contains(frame));
                for (const Exercise* e : rows) {
                    for (const VbControl* c :
                         {static_cast<const VbControl*>(model.view().row(e->row).box),
                          static_cast<const VbControl*>(model.view().row(e->row).stepper),
                          static_cast<const VbControl*>(model.view().row(e->row).check)})
                        QVERIFY2(!frame.intersects(onScreen(c)),
                                 qPrintable(QStringLiteral("page %1: the calculator hides %2")
                                                .arg(page)
                                                .arg(c->name())));
                }

                // Each row: one step up with the bar's arrow, then « Valider »; its answer shows.
                for (const Exercise* e : rows) {
                    const QRect bar = onScreen(model.view().row(e->row).stepper);
                    clickAt(QPoint(bar.center().x(), bar.top() + qMax(2, bar.height() / 6)));
                    model.view().row(e->row).stepper->stepUp();
                    QTest::qWait(100);
                    clickAt(onScreen(model.view().row(e->row).check).center());
                    model.checkClicked(e->row);
                    const QRect answer = onScreen(model.view().row(e->row).answer);
                    QTRY_VERIFY2_WITH_TIMEOUT(
                        countPixels(shot(answer), darkRed) > 10,
                        qPrintable(QStringLiteral("page %1 row %2: no answer shows at %3")
                                       .arg(page)
                                       .arg(e->row)
                                       .arg(describe(answer))),
                        5000);
                }
                QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("Calculatrice")).isEmpty(), 5000);
                const QImage answered = shot(screen);
                sheet.add(page, answered);
                keepFullSize(page, answered, QStringLiteral("-answered"));
            }
            before = shot(screen);
            if (page < 22) {
                clickAt(next.center());
                model.nextClicked();
                keepModelCalculatorOffScreen();
            }
        }
        sheet.save(TestSupport::shotPath(QStringLiteral("desktop-%1-pages.png").arg(m_size)));

        clickAt(close.center());
        QVERIFY(m_program.waitForFinished(15000));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.exitCode(), 0);
    }

    // The about box and the calculator's message box open on the lesson's monitor, over the page.
    void windowsOpenOnTheLessonsMonitor() {
        Lesson modelLesson;
        CourseWindow model(modelLesson);
        model.onQuit = [] {};
        model.activate();
        const QRect next = onScreen(model.view().nextButton);
        const QRect logo = onScreen(model.view().logo);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        startProgram();

        clickAt(logo.center());
        QList<quint64> about;
        QTRY_VERIFY_WITH_TIMEOUT(!(about = windows(QStringLiteral("propos"))).isEmpty(), 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(frameOf(about[0])),
                                  qPrintable(describe(frameOf(about[0]))), 5000);
        // Its OK button, in the middle of the box's 1260 x 345 twips at 4485, 2265.
        const QPointF ok = QPointF(4485 + 630, 2265 + 172) / 15.0;
        clickAt(geometryOf(about[0]).topLeft() + m_scale.toDevice(ok) - m_scale.origin);
        QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("propos")).isEmpty(), 5000);

        for (int i = 0; i < 5; ++i) {
            clickAt(next.center());
            QTest::qWait(200);
        }
        QList<quint64> calc;
        QTRY_VERIFY_WITH_TIMEOUT((calc = windows(QStringLiteral("Calculatrice"))).size() == 1,
                                 10000);
        const QRect inside = calculatorInside(calc[0], m_scale);
        // 1 / 0 =: the keys' centres in the calculator's twips, at the lesson's scale.
        const QPointF keys[] = {{300, 1810}, {2570, 1810}, {575, 2320}, {2050, 2320}};
        for (const QPointF& twips : keys) {
            clickAt(inside.topLeft() + m_scale.toDevice(twips / 15.0) - m_scale.origin);
            QTest::qWait(150);
        }
        // « Division par zéro. » (the calculator's own title begins with a space).
        QList<quint64> box;
        QTRY_VERIFY_WITH_TIMEOUT(!(box = windows(QStringLiteral("^Calculatrice$"))).isEmpty(),
                                 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(frameOf(box[0])),
                                  qPrintable(describe(frameOf(box[0]))), 5000);
        QVERIFY(frameOf(box[0]).intersects(frameOf(calc[0])) || screen.contains(frameOf(box[0])));
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(box[0]),
                 QStringLiteral("Return")});
        // Given through the server to the focused box, which is gone before the key is let go:
        // let go here, or the server would repeat it into the next program's windows.
        xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(windows(QStringLiteral("^Calculatrice$")).isEmpty(), 5000);
    }
};

int main(int argc, char** argv) {
    // Without an X display the test skips instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::pinScreen();
    ScreenMetrics::install(nullptr);
    TestDesktopsX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_desktops_x11.moc"
