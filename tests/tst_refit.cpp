// A course window fitted again to a new screen is laid out exactly as one made for that screen:
// every control the page shows at the same pixels with the same font, on the page the learner was
// on. (A hidden control is laid out again when a page shows it.)
#include "aboutbox.h"
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbcontrol.h"
#include "widgetset.h"

#include <QtTest>

namespace {
struct Screen {
    QSize pixels; // in the program's pixels
    double drawingScale;
};

void toPage(CourseWindow& w, int page) {
    w.activate();
    TestSupport::openPage(w, page);
}

QString describe(const QWidget* w) {
    const QRect r = w->geometry();
    return QStringLiteral("(%1, %2) %3 x %4, %5 pt%6")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(w->font().pointSizeF())
        .arg(w->isVisibleTo(w->window()) ? QString() : QStringLiteral(", hidden"));
}
} // namespace

Q_DECLARE_METATYPE(Screen)

class TestRefit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    void cleanup() {
        CalculatorWindow::unload();
        TestSupport::pinScreen();
    }

    void laidOutAsMadeForTheNewScreen_data() {
        QTest::addColumn<Screen>("from");
        QTest::addColumn<Screen>("to");
        QTest::addColumn<int>("page");
        // 1920 x 1080 drawn by Qt at 1.40625, then 1024 x 768 at the same ratio: the toolkit
        // draws the rest.
        QTest::newRow("a smaller screen")
            << Screen{{1365, 768}, 1.0} << Screen{{1024, 768}, 1.0 / 1.40625} << 6;
        QTest::newRow("a larger screen")
            << Screen{{1024, 768}, 1.0} << Screen{{1366, 768}, 1.40625} << 6;
        // Half of 1920 x 1080, the new monitor not scaled by Qt.
        QTest::newRow("half of the screen")
            << Screen{{1365, 768}, 1.0} << Screen{{1024, 1152}, 0.9375} << 6;
        QTest::newRow("page 1") << Screen{{1365, 768}, 1.0} << Screen{{1024, 768}, 0.78125} << 1;
        QTest::newRow("page 19") << Screen{{1024, 768}, 0.78125} << Screen{{1365, 768}, 1.0} << 19;
    }

    void laidOutAsMadeForTheNewScreen() {
        QFETCH(Screen, from);
        QFETCH(Screen, to);
        QFETCH(int, page);
        FixedScreenMetrics before(from.pixels, 15.0f, 15.0f, from.drawingScale);
        FixedScreenMetrics after(to.pixels, 15.0f, 15.0f, to.drawingScale);

        ScreenMetrics::install(&before);
        Lesson refittedLesson;
        CourseWindow refitted(refittedLesson);
        refitted.onQuit = [] {};
        toPage(refitted, page);
        ScreenMetrics::install(&after);
        VbControl::rescaleAll();
        refitted.fitScreen();

        Lesson madeLesson;
        CourseWindow made(madeLesson);
        made.onQuit = [] {};
        toPage(made, page);

        QCOMPARE(refitted.form().widget()->size(), made.form().widget()->size());

        int compared = 0;
        for (const auto& control : made.controls().all()) {
            const VbControl* other = refitted.control(control->name());
            QVERIFY(other);
            const QWidget* a = other->widget();
            const QWidget* b = control->widget();
            QCOMPARE(a->isVisibleTo(a->window()), b->isVisibleTo(b->window()));
            if (!b->isVisibleTo(b->window()))
                continue;
            QVERIFY2(a->geometry() == b->geometry() && a->font() == b->font(),
                     qPrintable(QStringLiteral("%1: %2, made for the screen %3")
                                    .arg(control->name(), describe(a), describe(b))));
            ++compared;
        }
        QVERIFY(compared >= 5);
    }

    // The calculator unloaded while the screen changes (the learner on a page without it) comes
    // back at the new scale: its inside and keys in the new screen's pixels.
    void calculatorUnloadedMeanwhile() {
        // 1920 x 1080, then 800 x 600, drawn smaller by the toolkit.
        FixedScreenMetrics before({1365, 768}, 15.0f, 15.0f, 1.0);
        FixedScreenMetrics after({1024, 768}, 15.0f, 15.0f, 0.78125);
        ScreenMetrics::install(&before);
        CalculatorWindow::show();
        CalculatorWindow::unload();
        ScreenMetrics::install(&after);
        VbControl::rescaleAll();
        CalculatorWindow::fitScreen();
        CalculatorWindow* calc = CalculatorWindow::show();
        QCOMPARE(calc->form().clientWidget()->size(),
                 QSize(after.toPixelsX(2865), after.toPixelsY(2610)));
        const VbCommandButton* key = calc->key(QStringLiteral("%"));
        const QRect px = key->widget()->geometry();
        QCOMPARE(px.topLeft(), QPoint(after.toPixelsX(2370), after.toPixelsY(2120)));
        QCOMPARE(px.x() + px.width(), after.toPixelsX(2370 + 400));
    }

    // The about box open while the screen changes stands at its place on the new screen: its
    // inside at 2340, 1935 twips of the 1024 x 768 area centred there.
    void aboutBoxOpenMeanwhile() {
        FixedScreenMetrics before({1024, 768}, 15.0f, 15.0f, 1.0);
        FixedScreenMetrics after({1365, 768}, 15.0f, 15.0f, 1.0);
        ScreenMetrics::install(&before);
        AboutBox::open();
        ScreenMetrics::install(&after);
        VbControl::rescaleAll();
        AboutBox::fitScreen();
        const VbForm& form = AboutBox::loaded()->form();
        QCOMPARE(form.left(), after.designAreaLeft() + 2340);
        QCOMPARE(form.top(), after.designAreaTop() + 1935);
        QCOMPARE(form.widget()->geometry().topLeft(),
                 after.origin() +
                     QPoint(after.toPixelsX(form.left()), after.toPixelsY(form.top())));
        AboutBox::unload();
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestRefit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_refit.moc"
