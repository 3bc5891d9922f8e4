// The answer bars as a learner uses them: a held arrow that speeds up and stops on release, the
// wheel and the page keys, no context menu, the focus on a click.
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "numbertext.h"
#include "pagetable.h"
#include "repeatingscrollbar.h"
#include "steprepeat.h"
#include "testsupport.h"
#include "vbform.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>
#include <vector>

namespace {

// What a few seconds of holding means here: no answer of the lesson takes longer.
constexpr qint64 FewSecondsMs = 5000;

// A shown form with one answer-sized bar on a clock the test moves; every change is recorded.
struct HeldBar {
    VbForm form{QStringLiteral("F"), VbFormStyle::Borderless};
    VbVScrollBar bar{QStringLiteral("VScroll1"), &form};
    qint64 now = 0;
    std::vector<int> values; // Value after each change event

    HeldBar(int min, int max, int small, int value) {
        form.setSize(4000, 4000);
        bar.move(0, 0, 240, 360);
        bar.setMin(min);
        bar.setMax(max);
        bar.setSmallChange(small);
        bar.setValue(value);
        bar.onChange = [this] { values.push_back(bar.value()); };
        bar.view()->setClock([this] { return now; });
        form.show();
    }
    QPoint arrow(bool upper) const { return bar.view()->arrowRect(upper).center(); }
    void press(bool upper) { QTest::mousePress(bar.view(), Qt::LeftButton, {}, arrow(upper)); }
    void release(bool upper) { QTest::mouseRelease(bar.view(), Qt::LeftButton, {}, arrow(upper)); }
    // The clock moves on and the repeat's timer fires.
    void holdUntil(qint64 ms) {
        now = ms;
        bar.view()->stepsDue();
    }
    // Every change was one arrow step of `small` from the value before.
    bool singleSteps(int from, int small) const {
        int before = from;
        for (int v : values) {
            if (std::abs(v - before) != small)
                return false;
            before = v;
        }
        return true;
    }
};

// Notes every menu that opens and closes it from its own loop.
class MenuCloser : public QObject {
public:
    MenuCloser() { qApp->installEventFilter(this); }
    ~MenuCloser() override { qApp->removeEventFilter(this); }
    int opened = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show) {
            ++opened;
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

class TestSteppers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    // The schedule: the press steps at once, the repeat waits, then grows to its ceiling.
    void repeatSchedule() {
        QCOMPARE(StepRepeat::stepsDue(0), 1);
        QCOMPARE(StepRepeat::stepsDue(StepRepeat::DelayMs - 1), 1);
        int before = 1;
        int fastest = 0;
        for (qint64 ms = 0; ms <= 20000; ms += 100) {
            const int due = StepRepeat::stepsDue(ms);
            QVERIFY(due >= before);
            fastest = std::max(fastest, due - before);
            before = due;
        }
        // Never more than the top rate: 20 steps in 100 ms.
        QCOMPARE(fastest, int(StepRepeat::TopRate / 10));
        // A short hold places a value a few steps away.
        QVERIFY(StepRepeat::stepsDue(StepRepeat::DelayMs + 250) <= 5);
        for (int steps : {1, 2, 3, 10, 57, 370, 1000}) {
            const qint64 t = StepRepeat::timeFor(steps);
            QVERIFY(StepRepeat::stepsDue(t) >= steps);
            QVERIFY(t == 0 || StepRepeat::stepsDue(t - 1) < steps);
        }
    }

    // Every answer of the lesson, from the start value its page gives the bar, is a whole number
    // of arrow steps away and reached in a few seconds of holding.
    void everyAnswerIsReachedInAFewSeconds() {
        TestSupport::ShownCourse l;
        int slowest = 0;
        for (int page = 2; page <= 22; ++page) {
            l.open(page);
            QCOMPARE(l.w.lesson().page(), page);
            for (int row = 1; row <= 8; ++row) {
                const Exercise* e = ExerciseTable::find(page, row);
                if (!e)
                    continue;
                const VbVScrollBar& bar = *l.w.view().row(row).stepper;
                const int rightAt = qRound(e->expected * PageTable::divisor(page, row));
                const int distance = std::abs(rightAt - bar.value());
                const QByteArray where =
                    QStringLiteral("page %1 row %2").arg(page).arg(row).toUtf8();
                QVERIFY2(distance % bar.smallChange() == 0, where);
                const int steps = distance / bar.smallChange();
                QVERIFY2(StepRepeat::timeFor(steps) <= FewSecondsMs, where);
                slowest = std::max(slowest, steps);
            }
        }
        QCOMPARE(slowest, 370); // page 6, row 1
    }

    // Page 6, row 1, held from its start: each tick of the timer runs the steps due, one change
    // each, and the answer is passed within a few seconds. Released, the bar stops where it is;
    // single clicks on the other arrow bring it back to the answer.
    void holdingReachesTheFarthestAnswer() {
        TestSupport::ShownCourse l;
        l.open(6);
        VbVScrollBar& bar = *l.w.view().row(1).stepper;
        RepeatingScrollBar& view = *bar.view();
        qint64 now = 0;
        view.setClock([&now] { return now; });
        std::vector<int> values;
        const auto stepper = bar.onChange;
        bar.onChange = [&] {
            values.push_back(bar.value());
            stepper();
        };
        const int start = bar.value();
        const QPoint up = view.arrowRect(true).center();
        QTest::mousePress(&view, Qt::LeftButton, {}, up);
        while (bar.value() < 5348 && now < 60000) {
            now += RepeatingScrollBar::TickMs;
            view.stepsDue();
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, up);
        QVERIFY(now <= FewSecondsMs);
        const int held = bar.value();
        QCOMPARE(int(values.size()), (held - start) / 14);
        int before = start;
        for (int v : values) {
            QCOMPARE(v - before, 14);
            before = v;
        }
        now += 10000;
        view.stepsDue();
        QCOMPARE(bar.value(), held);
        // Passed by what the last tick ran at most.
        const QPoint down = view.arrowRect(false).center();
        while (bar.value() > 5348)
            QTest::mouseClick(&view, Qt::LeftButton, {}, down);
        QCOMPARE(bar.value(), 5348);
        QVERIFY(held - 5348 <=
                14 * int(StepRepeat::TopRate * RepeatingScrollBar::TickMs / 1000 + 1));
        QCOMPARE(l.w.view().row(1).box->text(), QStringLiteral("53,48"));
    }

    void heldArrowRepeatsOneStepAtATime_data() {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("direction"); // of Value, per step
        QTest::newRow("upper arrow raises") << true << 1;
        QTest::newRow("lower arrow lowers") << false << -1;
    }
    void heldArrowRepeatsOneStepAtATime() {
        QFETCH(bool, upper);
        QFETCH(int, direction);
        HeldBar h(9000, 0, 3, 4500);
        h.press(upper);
        QCOMPARE(h.values, std::vector<int>{4500 + direction * 3});
        h.holdUntil(StepRepeat::DelayMs - 1);
        QCOMPARE(h.values.size(), size_t(1));
        for (qint64 ms : {500, 1000, 1500, 2500}) {
            h.holdUntil(ms);
            QCOMPARE(int(h.values.size()), StepRepeat::stepsDue(ms));
        }
        QVERIFY(h.singleSteps(4500, 3));
        QCOMPARE(h.bar.value(), 4500 + direction * 3 * int(h.values.size()));
        // Released: not one step more, however long the clock runs.
        h.release(upper);
        QVERIFY(!h.bar.view()->repeating());
        const size_t done = h.values.size();
        h.holdUntil(10000);
        QCOMPARE(h.values.size(), done);
    }

    // The repeat's own timer runs the steps due, without anything calling it.
    void timerRunsTheRepeat() {
        HeldBar h(9000, 0, 3, 4500);
        h.press(true);
        h.now = 1000;
        QTRY_COMPARE(int(h.values.size()), StepRepeat::stepsDue(1000));
        h.release(true);
        QVERIFY(!h.bar.view()->repeating());
    }

    void repeatStopsAtTheEnd() {
        HeldBar h(100, 0, 7, 80);
        h.press(true);
        h.holdUntil(5000);
        QCOMPARE(h.bar.value(), 100);
        // 87, 94, 100: the last step is cut short by the end; nothing after.
        QCOMPARE(h.values, (std::vector<int>{87, 94, 100}));
        QVERIFY(!h.bar.view()->repeating());
        h.release(true);
    }

    void leavingTheArrowPausesTheRepeat() {
        HeldBar h(9000, 0, 1, 4500);
        h.press(true);
        QTest::mouseMove(h.bar.view(), QPoint(-50, -50));
        h.holdUntil(3000);
        QCOMPARE(h.values.size(), size_t(1));
        h.release(true);
    }

    void wheelNotchIsOneArrowStep_data() {
        QTest::addColumn<QList<int>>("deltas"); // wheel events, in eighths of a degree
        QTest::addColumn<int>("steps");         // towards the upper end
        QTest::newRow("one notch away") << QList<int>{120} << 1;
        QTest::newRow("one notch back") << QList<int>{-120} << -1;
        QTest::newRow("two half notches") << QList<int>{60, 60} << 1;
        QTest::newRow("half a notch") << QList<int>{60} << 0;
        QTest::newRow("three notches at once") << QList<int>{360} << 3;
    }
    void wheelNotchIsOneArrowStep() {
        QFETCH(QList<int>, deltas);
        QFETCH(int, steps);
        HeldBar h(9000, 0, 14, 4500);
        for (int delta : deltas) {
            const QPoint at = h.bar.view()->rect().center();
            QWheelEvent wheel(at, h.bar.view()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(h.bar.view(), &wheel);
        }
        QCOMPARE(h.bar.value(), 4500 + 14 * steps);
        QCOMPARE(int(h.values.size()), std::abs(steps));
        QVERIFY(h.singleSteps(4500, 14));
    }

    // Once a row is checked its box keeps the value it was checked with, whatever reaches its
    // stepper afterwards: the mouse on either arrow, the wheel, the keys.
    void checkedRowKeepsItsValue_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("upper arrow") << "upper arrow";
        QTest::newRow("lower arrow") << "lower arrow";
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("key up") << "key up";
        QTest::newRow("page down") << "page down";
    }
    void checkedRowKeepsItsValue() {
        QFETCH(QString, input);
        TestSupport::ShownCourse l;
        QVERIFY(QTest::qWaitForWindowActive(l.w.form().widget()));
        l.open(6);
        l.stepTo(1, 5348);
        l.w.checkClicked(1);
        const VbTextBox& box = *l.w.view().row(1).box;
        VbVScrollBar& bar = *l.w.view().row(1).stepper;
        QCOMPARE(box.text(), QStringLiteral("53,48"));
        const int value = bar.value();
        QWidget* view = bar.view();
        if (input.endsWith(QLatin1String("arrow"))) {
            const QPoint at =
                bar.view()->arrowRect(input.startsWith(QLatin1String("upper"))).center();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        } else if (input == QLatin1String("wheel")) {
            const QPoint at = view->rect().center();
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        } else {
            view->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view,
                            input == QLatin1String("key up") ? Qt::Key_Up : Qt::Key_PageDown);
        }
        QCOMPARE(box.text(), QStringLiteral("53,48"));
        QCOMPARE(bar.value(), value);
        QCOMPARE(l.w.lesson().state().rowText(1), QStringLiteral("53,48"));
        QVERIFY(!bar.enabled());
        // The review keeps what was checked.
        QCOMPARE(l.w.lesson().record().answer(Exercise6_1)->shown, QStringLiteral("53,48"));
    }

    void pageKeysAreTenArrowSteps_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 4500 + 10 * 14;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 4500 - 10 * 14;
        QTest::newRow("page up near the end") << int(Qt::Key_PageUp) << 9000;
    }
    void pageKeysAreTenArrowSteps() {
        QFETCH(int, key);
        QFETCH(int, value);
        HeldBar h(9000, 0, 14, value == 9000 ? 8950 : 4500);
        h.bar.setLargeChange(4);
        h.values.clear();
        QTest::keyClick(h.bar.view(), Qt::Key(key));
        QCOMPARE(h.bar.value(), value);
        QCOMPARE(h.values.size(), size_t(1));
    }

    void noContextMenu() {
        HeldBar h(9000, 0, 14, 4500);
        // A menu would run its own loop here: whatever opens is noted and closed at once.
        MenuCloser closer;
        const QPoint at = h.bar.view()->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, h.bar.view()->mapToGlobal(at));
        QApplication::sendEvent(h.bar.view(), &menu);
        QVERIFY(menu.isAccepted());
        QCOMPARE(closer.opened, 0);
        QVERIFY(h.values.empty());
    }

    // A click on an answer bar gives it the focus, so the keys go on from there.
    void clickGivesTheFocus() {
        TestSupport::ShownCourse l;
        QVERIFY(QTest::qWaitForWindowActive(l.w.form().widget()));
        l.open(6);
        VbVScrollBar& bar = *l.w.view().row(2).stepper;
        const int start = bar.value();
        const QPoint up = bar.view()->arrowRect(true).center();
        QTest::mouseClick(bar.view(), Qt::LeftButton, {}, up);
        QCOMPARE(QApplication::focusWidget(), bar.widget());
        QCOMPARE(bar.value(), start + 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(bar.value(), start + 12);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(bar.value(), start + 72);
        QCOMPARE(l.w.view().row(2).box->text(), NumberText::format((start + 72) / 100.0));
    }
};

QTEST_MAIN(TestSteppers)
#include "tst_steppers.moc"
