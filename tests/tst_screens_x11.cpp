// The real program on screens of every kind, one X server whose screen is set for each case:
// desktops that scale already (Xft.dpi, Qt's high-DPI scaling switched off), the edges of large
// screens, and screens that change while the lesson runs (a new size, a split into two monitors,
// the monitors joined again). Each time the lesson fills its screen once and page 6 is answered
// with real clicks. CTest gives it an X server of its own, as large as the largest screen.
// Skipped without an X display, xdotool or xrandr.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "screenscaling.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"
#include "windowsystem.h"
#include "x11desktop.h"

#include <cmath>
#include <memory>
#include <optional>
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace X11Desktop;

namespace {

bool xrandr(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xrandr"), args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The X server's screen at a size: a mode of that size on its output, and a frame buffer to match.
bool setScreenSize(QSize size) {
    const QString name = QStringLiteral("lesson%1x%2").arg(size.width()).arg(size.height());
    static QStringList made;
    if (!made.contains(name)) {
        const int w = size.width();
        const int h = size.height();
        const QStringList timing{QString::number(w),      QString::number(w + 8),
                                 QString::number(w + 16), QString::number(w + 24),
                                 QString::number(h),      QString::number(h + 1),
                                 QString::number(h + 2),  QString::number(h + 3)};
        if (!xrandr(QStringList{QStringLiteral("--newmode"), name, QStringLiteral("60")} +
                    timing) ||
            !xrandr({QStringLiteral("--addmode"), QStringLiteral("screen"), name}))
            return false;
        made << name;
    }
    return xrandr({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                   name, QStringLiteral("--fb"),
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
}

// Two monitors side by side over the screen, the right one primary.
bool splitScreen(QSize size) {
    const int half = size.width() / 2;
    const auto geometry = [&size, half](int x) {
        return QStringLiteral("%1/%2x%3/%4+%5+0")
            .arg(half)
            .arg(half / 4)
            .arg(size.height())
            .arg(size.height() / 4)
            .arg(x);
    };
    return xrandr({QStringLiteral("--setmonitor"), QStringLiteral("left"), geometry(0),
                   QStringLiteral("screen")}) &&
           xrandr({QStringLiteral("--setmonitor"), QStringLiteral("*right"), geometry(half),
                   QStringLiteral("none")});
}

bool joinScreen() {
    return xrandr({QStringLiteral("--delmonitor"), QStringLiteral("right")}) &&
           xrandr({QStringLiteral("--delmonitor"), QStringLiteral("left")});
}

void setXftDpi(int dpi) {
    QProcess xrdb;
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
    xrdb.write(QStringLiteral("Xft.dpi: %1\n").arg(dpi).toLatin1());
    xrdb.closeWriteChannel();
    xrdb.waitForFinished(10000);
}

// The lesson's scale on a monitor of the display, in device pixels.
Scale scaleOn(const QRect& monitor) {
    Scale s;
    s.origin = monitor.topLeft();
    s.factor = ScreenScaling::factorFor(monitor.size());
    s.logical = QSize(int(std::lround(monitor.width() / s.factor)),
                      int(std::lround(monitor.height() / s.factor)));
    return s;
}

QList<const Exercise*> rowsOf(int page) {
    QList<const Exercise*> rows;
    for (const Exercise& e : ExerciseTable::exercises()) {
        if (e.page == page)
            rows.append(&e);
    }
    return rows;
}

// A course window built here at the lesson's logical size on a monitor, on a page: where the
// program shows its controls.
class Model {
public:
    Model(const Scale& scale, int page) : m_scale(scale), m_metrics(scale.logical, 15.0f, 15.0f) {
        ScreenMetrics::install(&m_metrics);
        m_window.reset();
        m_lesson = std::make_unique<Lesson>();
        m_window = std::make_unique<CourseWindow>(*m_lesson);
        m_window->onQuit = [] {};
        m_window->activate();
        TestSupport::openPage(*m_window, page);
        // Its calculator must not stand in the way of the program's windows.
        if (CalculatorWindow* c = CalculatorWindow::loaded()) {
            c->form().widget()->setAttribute(Qt::WA_DontShowOnScreen);
            c->form().widget()->hide();
        }
    }
    ~Model() {
        m_window.reset();
        CalculatorWindow::unload();
        ScreenMetrics::install(nullptr);
    }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    CourseWindow& window() { return *m_window; }
    const CourseWindow& window() const { return *m_window; }
    QRect onScreen(const VbControl* c) const { return m_scale.toDevice(inWindow(c)); }
    const Scale& scale() const { return m_scale; }
    // The calculator's frame corner, where its Left and Top put it.
    QPoint calculatorCorner() const {
        const CalculatorWindow* c = CalculatorWindow::loaded();
        if (!c)
            return {};
        const VbForm& form = const_cast<CalculatorWindow*>(c)->form();
        return m_scale.toDevice(
            QPointF(m_metrics.toPixelsX(form.left()), m_metrics.toPixelsY(form.top())));
    }

private:
    Scale m_scale;
    FixedScreenMetrics m_metrics;
    std::unique_ptr<Lesson> m_lesson;
    std::unique_ptr<CourseWindow> m_window;
};

// The height of the dark red letters in a picture.
int inkHeight(const QImage& img) {
    int top = img.height();
    int bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (darkRed(QColor(img.pixel(x, y)))) {
                top = qMin(top, y);
                bottom = y;
            }
        }
    }
    return qMax(0, bottom - top + 1);
}

} // namespace

class TestScreensX11 : public QObject {
    Q_OBJECT

    QProcess m_wm;
    QProcess m_program;
    QSize m_largest;
    QString m_case;

    QList<quint64> windows(const QString& name) const {
        return windowsOf(m_program.processId(), name);
    }

    // The program's windows of that name once exactly one shows.
    QList<quint64> shownWindows(const QString& name) const {
        QList<quint64> found;
        QDeadlineTimer patience(10000);
        while ((found = windows(name)).size() != 1 && !patience.hasExpired())
            QTest::qWait(50);
        return found;
    }

    // Until the test process too sees the monitor as the primary one.
    static void waitForPrimary(const QRect& monitor) {
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), monitor, 10000);
    }

    void stopWindowManager() {
        stop(m_wm);
        // A window manager that ends leaves its name on the root window.
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                      QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    }

    void useWindowManager(bool on) {
        stopWindowManager();
        QVERIFY(!WindowSystem::current().windowManagerRuns());
        if (on)
            QVERIFY(ensureWindowManager(m_wm));
    }

    void startProgram(const QStringList& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LESSON_SCALING", "QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                                 "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS"})
            env.remove(QLatin1String(name));
        for (const QString& pair : environment)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        m_program.setProgram(QStringLiteral(LESSON_PROGRAM));
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        QVERIFY(m_program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!windows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$")).isEmpty(),
                                 15000);
    }

    // The page on screen, centred on the monitor and as large as the lesson made to fill it makes
    // it: page 1 (973 x 730 inside a 2-pixel border).
    void pageOneFillsOnce(const QRect& monitor) {
        const double f = ScreenScaling::factorFor(monitor.size());
        QRect page;
        const auto filled = [&] {
            page = pageBox(shot(monitor));
            return qAbs(page.width() - 977 * f) <= 3 && qAbs(page.height() - 734 * f) <= 3 &&
                   qAbs(page.center().x() - monitor.width() / 2) <= 2 &&
                   qAbs(page.center().y() - monitor.height() / 2) <= 2;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(filled(),
                                  qPrintable(QStringLiteral("page 1 at %1 on a %2 x %3 monitor, "
                                                            "scale %4")
                                                 .arg(describe(page))
                                                 .arg(monitor.width())
                                                 .arg(monitor.height())
                                                 .arg(f)),
                                  10000);
    }

    // The course window covers the monitor, and its calculator stands whole on it where its Left
    // and Top say.
    // The calculator at its home, or where the learner put it.
    void windowsInPlace(const Model& model, const QRect& monitor,
                        std::optional<QPoint> calculatorAt = std::nullopt) {
        const QPoint corner = calculatorAt.value_or(model.calculatorCorner());
        // A window shown again after a change is unmapped a moment: looked for until it shows.
        const QList<quint64> course = shownWindows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$"));
        QVERIFY2(course.size() == 1,
                 qPrintable(QStringLiteral("%1 course windows shown").arg(course.size())));
        QRect covers;
        QTRY_VERIFY2_WITH_TIMEOUT((covers = geometryOf(course[0])).contains(monitor),
                                  qPrintable(describe(covers)), 10000);
        const QList<quint64> calc = shownWindows(QStringLiteral("Calculatrice"));
        QVERIFY2(calc.size() == 1,
                 qPrintable(QStringLiteral("%1 calculators shown").arg(calc.size())));
        QRect frame;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (frame = frameOf(calc[0]),
             monitor.contains(frame) && (frame.topLeft() - corner).manhattanLength() <= 4),
            qPrintable(QStringLiteral("the calculator's frame at %1 (inside %2, frame %3), its "
                                      "corner wanted at %4, %5")
                           .arg(describe(frame), describe(geometryOf(calc[0])),
                                X11Desktop::property(calc[0], QStringLiteral("_NET_FRAME_EXTENTS")))
                           .arg(corner.x())
                           .arg(corner.y())),
            10000);
    }

    // Page 6 whole on the monitor and answered with the mouse: each row one step up with its
    // bar's arrow, then « Valider », and its answer shows.
    void answerPageSix(Model& model, const QRect& monitor) {
        CourseWindow& w = model.window();
        QCOMPARE(int(w.lesson().page()), 6);
        QVERIFY2(monitor.contains(model.onScreen(w.view().nextButton)),
                 "the next-page arrow is cut off");
        for (const Exercise* e : rowsOf(6)) {
            for (const VbControl* c : {static_cast<const VbControl*>(w.view().row(e->row).box),
                                       static_cast<const VbControl*>(w.view().row(e->row).stepper),
                                       static_cast<const VbControl*>(w.view().row(e->row).check)})
                QVERIFY2(monitor.contains(model.onScreen(c)),
                         qPrintable(QStringLiteral("%1 at %2 is cut off")
                                        .arg(c->name(), describe(model.onScreen(c)))));
            const QRect bar = model.onScreen(w.view().row(e->row).stepper);
            clickAt(QPoint(bar.center().x(), bar.top() + qMax(2, bar.height() / 6)));
            w.view().row(e->row).stepper->stepUp();
            QTest::qWait(100);
            clickAt(model.onScreen(w.view().row(e->row).check).center());
            w.checkClicked(e->row);
            const QRect answer = model.onScreen(w.view().row(e->row).answer);
            QTRY_VERIFY2_WITH_TIMEOUT(
                countPixels(shot(answer), darkRed) > 10,
                qPrintable(
                    QStringLiteral("row %1: no answer at %2").arg(e->row).arg(describe(answer))),
                5000);
            // Its words as large as the lesson's scale makes them, not drawn at the screen's
            // own size inside scaled boxes.
            const int drawn = inkHeight(shot(answer.adjusted(-4, -4, 4, 4)));
            const int designed = inkHeight(w.view().row(e->row).answer->widget()->grab().toImage());
            const double f = model.scale().factor;
            QVERIFY2(qAbs(drawn - designed * f) <= qMax(2.0, designed * f * 0.15),
                     qPrintable(QStringLiteral("row %1: its answer's letters are %2 pixels high, "
                                               "not %3 x %4")
                                    .arg(e->row)
                                    .arg(drawn)
                                    .arg(designed)
                                    .arg(f)));
        }
    }

    // Drags the calculator by its title bar as a learner would; where its frame then stands, if it
    // moved. Tried again while the program is still putting the calculator in place, which
    // undoes a move.
    std::optional<QPoint> dragCalculator(const Scale& scale, QPoint by) {
        const QList<quint64> calc = windows(QStringLiteral("Calculatrice"));
        if (calc.size() != 1)
            return std::nullopt;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QRect frame = frameOf(calc[0]);
            const QPoint grip = titleGrip(calc[0], scale);
            xdotool({QStringLiteral("mousemove"), QString::number(grip.x()),
                     QString::number(grip.y())});
            QTest::qWait(100);
            xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
            for (int step = 1; step <= 5; ++step) {
                const QPoint at = grip + by * step / 5;
                QTest::qWait(60);
                xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                         QString::number(at.y())});
            }
            QTest::qWait(100);
            xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
            // Still there a while after the drag: the learner's place.
            QTest::qWait(1000);
            const QPoint moved = frameOf(calc[0]).topLeft();
            if (moved == frame.topLeft() + by)
                return moved;
        }
        return std::nullopt;
    }

    void keepShot(const QImage& view) const {
        if (!qEnvironmentVariableIsEmpty("LESSON_TEST_SHOTS"))
            view.save(TestSupport::shotPath(QStringLiteral("screens-%1.png").arg(m_case)));
    }

    // Page 1 to page 6 with the next-page arrow.
    void toPageSix(const Model& pageOne) {
        const QPoint next = pageOne.onScreen(pageOne.window().view().nextButton).center();
        for (int i = 0; i < 5; ++i) {
            clickAt(next);
            QTest::qWait(250);
        }
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        for (const char* tool : {"xdotool", "xprop", "xwininfo", "xrandr", "xrdb"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs xdotool, xprop, xwininfo, xrandr and xrdb (x11-utils, "
                      "x11-xserver-utils)");
        }
        m_largest = QGuiApplication::primaryScreen()->size();
        if (m_largest.width() < 1920 || m_largest.height() < 1080)
            QSKIP("needs an X server of 1920 x 1080 or more");
    }

    void cleanup() {
        if (QTest::currentTestFailed())
            shot(QGuiApplication::primaryScreen()->geometry())
                .save(TestSupport::shotPath(QStringLiteral("screens-%1-failed.png").arg(m_case)));
        stop(m_program);
        stopWindowManager();
        QProcess::execute(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
        joinScreen();
    }

    void cleanupTestCase() { setScreenSize(m_largest); }

    // Desktops that scale already: the platform's part is replaced, never multiplied.
    void fillsTheScreenOnce_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("xftDpi");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("windowManager");
        for (const QSize size :
             {QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            for (const int dpi : {96, 120, 144, 192})
                QTest::addRow("%dx%d Xft.dpi %d", size.width(), size.height(), dpi)
                    << size << dpi << QStringList() << false;
        }
        QTest::addRow("1366x768 Xft.dpi 120 openbox")
            << QSize(1366, 768) << 120 << QStringList() << true;
        QTest::addRow("1920x1080 Xft.dpi 192 openbox")
            << QSize(1920, 1080) << 192 << QStringList() << true;
        for (const int dpi : {96, 144})
            QTest::addRow("1920x1080 Xft.dpi %d high-DPI scaling off", dpi)
                << QSize(1920, 1080) << dpi << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"} << false;
        QTest::addRow("1024x768 Xft.dpi 192 QT_SCALE_FACTOR=2")
            << QSize(1024, 768) << 192 << QStringList{"QT_SCALE_FACTOR=2"} << false;
    }

    void fillsTheScreenOnce() {
        QFETCH(QSize, size);
        QFETCH(int, xftDpi);
        QFETCH(QStringList, environment);
        QFETCH(bool, windowManager);
        m_case = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');
        QVERIFY(setScreenSize(size));
        const QRect monitor(QPoint(0, 0), size);
        waitForPrimary(monitor);
        setXftDpi(xftDpi);
        useWindowManager(windowManager);
        startProgram(environment);
        pageOneFillsOnce(monitor);
        if (QTest::currentTestFailed())
            return;
        {
            const Model pageOne(scaleOn(monitor), 1);
            toPageSix(pageOne);
        }
        Model pageSix(scaleOn(monitor), 6);
        windowsInPlace(pageSix, monitor);
        if (!QTest::currentTestFailed())
            answerPageSix(pageSix, monitor);
    }

    // The screen changes under page 6 with its calculator shown: the lesson fits itself to the
    // primary monitor again, and page 6 is answered there.
    void followsItsScreen_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("windowManager");
        for (const bool wm : {false, true}) {
            const char* suffix = wm ? " openbox" : "";
            QTest::addRow("a smaller screen%s", suffix) << QStringLiteral("smaller") << wm;
            QTest::addRow("a larger screen%s", suffix) << QStringLiteral("larger") << wm;
            QTest::addRow("split into two monitors%s", suffix) << QStringLiteral("split") << wm;
            QTest::addRow("the monitors joined again%s", suffix) << QStringLiteral("join") << wm;
        }
        // The window manager pushes the calculator onto the smaller screen: that is not the
        // learner's move, and back on the larger screen the calculator is home again.
        QTest::addRow("a smaller screen and back openbox")
            << QStringLiteral("smaller and back") << true;
        // Where the learner put the calculator, it stays, at the new scale.
        QTest::addRow("a larger screen, the calculator moved openbox")
            << QStringLiteral("larger, moved") << true;
    }

    void followsItsScreen() {
        QFETCH(QString, change);
        QFETCH(bool, windowManager);
        m_case = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');
        const bool larger = change.startsWith(QLatin1String("larger"));
        const QSize start = larger ? QSize(1366, 768) : QSize(1920, 1080);
        QVERIFY(setScreenSize(start));
        QRect monitor(QPoint(0, 0), start);
        waitForPrimary(monitor);
        useWindowManager(windowManager);
        startProgram();
        pageOneFillsOnce(monitor);
        if (QTest::currentTestFailed())
            return;
        {
            const Model pageOne(scaleOn(monitor), 1);
            toPageSix(pageOne);
        }
        {
            const Model pageSix(scaleOn(monitor), 6);
            windowsInPlace(pageSix, monitor);
            if (QTest::currentTestFailed())
                return;
        }
        std::optional<QPoint> learnersPlace;
        if (change == QLatin1String("larger, moved")) {
            const std::optional<QPoint> moved = dragCalculator(scaleOn(monitor), QPoint(-250, 120));
            QVERIFY2(moved, "the calculator did not follow the drag");
            learnersPlace =
                scaleOn(QRect(0, 0, 1920, 1080))
                    .toDevice(QPointF(*moved) / ScreenScaling::factorFor(monitor.size()));
        }
        if (change.startsWith(QLatin1String("smaller"))) {
            QVERIFY(setScreenSize(QSize(1024, 768)));
            monitor = QRect(0, 0, 1024, 768);
            if (change == QLatin1String("smaller and back")) {
                waitForPrimary(monitor);
                const Model smaller(scaleOn(monitor), 6);
                windowsInPlace(smaller, monitor);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(setScreenSize(start));
                monitor = QRect(QPoint(0, 0), start);
            }
        } else if (larger) {
            QVERIFY(setScreenSize(QSize(1920, 1080)));
            monitor = QRect(0, 0, 1920, 1080);
        } else {
            QVERIFY(splitScreen(start));
            monitor = QRect(start.width() / 2, 0, start.width() / 2, start.height());
            if (change == QLatin1String("join")) {
                waitForPrimary(monitor);
                // The lesson on the right-hand monitor first.
                const Model split(scaleOn(monitor), 6);
                windowsInPlace(split, monitor);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(joinScreen());
                monitor = QRect(QPoint(0, 0), start);
            }
        }
        waitForPrimary(monitor);
        Model pageSix(scaleOn(monitor), 6);
        windowsInPlace(pageSix, monitor, learnersPlace);
        if (QTest::currentTestFailed())
            return;
        // The page where the lesson at the new scale puts it, nothing of it as it was drawn
        // before beside it.
        const QRect expected =
            pageSix.onScreen(pageSix.window().view().pageBox).intersected(monitor);
        QImage view;
        QRect found;
        const auto inPlace = [&] {
            view = shot(monitor);
            found = pageBox(view).translated(monitor.topLeft());
            return (found.topLeft() - expected.topLeft()).manhattanLength() <= 4 &&
                   (found.bottomRight() - expected.bottomRight()).manhattanLength() <= 4;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(inPlace(),
                                  qPrintable(QStringLiteral("page 6 shows at %1, not %2")
                                                 .arg(describe(found), describe(expected))),
                                  10000);
        keepShot(view);
        answerPageSix(pageSix, monitor);
    }

    // The window reaches the screen's last column and row of device pixels, and they are painted.
    void coversEveryDevicePixel_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("windowManager");
        for (const QSize size :
             {QSize(2560, 1440), QSize(3840, 2160), QSize(4096, 2160), QSize(5120, 2880)}) {
            QTest::addRow("%dx%d", size.width(), size.height()) << size << false;
            QTest::addRow("%dx%d openbox", size.width(), size.height()) << size << true;
        }
    }

    void coversEveryDevicePixel() {
        QFETCH(QSize, size);
        QFETCH(bool, windowManager);
        m_case = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), '-');
        if (m_largest.width() < size.width() || m_largest.height() < size.height())
            QSKIP("the X server is smaller than this screen");
        QVERIFY(setScreenSize(size));
        const QRect monitor(QPoint(0, 0), size);
        waitForPrimary(monitor);
        // What was on the screen before is not the lesson's.
        run(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("black")});
        useWindowManager(windowManager);
        startProgram();
        pageOneFillsOnce(monitor);
        if (QTest::currentTestFailed())
            return;
        const QList<quint64> course = windows(QStringLiteral("^S.*ance 2 .* loi d.*Ohm$"));
        QCOMPARE(course.size(), 1);
        QVERIFY2(geometryOf(course[0]).contains(monitor),
                 qPrintable(describe(geometryOf(course[0]))));
        // Below the chrome band the window's edges are its background colour.
        const QImage rightColumn =
            shot(QRect(size.width() - 1, size.height() / 8, 1, size.height() - size.height() / 8));
        const QImage bottomRow = shot(QRect(0, size.height() - 1, size.width(), 1));
        const auto background = [](QColor c) { return c == WindowBackground; };
        QCOMPARE(countPixels(rightColumn, background), rightColumn.height());
        QCOMPARE(countPixels(bottomRow, background), bottomRow.width());
    }
};

int main(int argc, char** argv) {
    // Without an X display the test skips instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The test works in the display's own pixels, whatever Xft.dpi says.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    TestSupport::pinScreen();
    ScreenMetrics::install(nullptr);
    TestScreensX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screens_x11.moc"
