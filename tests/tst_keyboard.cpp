// The course window's keys: page turning through the arrow buttons' own rules, Tab through the
// answer rows, the bar keys, Enter checking once, and the ring around the focused control.
#include "aboutbox.h"
#include "calculatorwindow.h"
#include "coursekeyboard.h"
#include "coursewindow.h"
#include "focusring.h"
#include "lesson.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QApplication>
#include <QtTest>

namespace {

// A shown, active course window.
struct Course : TestSupport::ShownCourse {
    bool active() { return QTest::qWaitForWindowActive(w.form().widget()); }

    void open(int page) {
        TestSupport::openPage(w, page);
        w.view().pageBox->widget()->setFocus(Qt::OtherFocusReason);
    }
    int page() const { return w.lesson().page(); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // A key as the keyboard delivers it: to the control that has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target(), k, mods);
    }
    // A key held down: the keyboard's repeated presses.
    void heldKey(Qt::Key k, int repeats) {
        for (int i = 0; i < repeats; ++i)
            QTest::simulateEvent(target(), true, k, Qt::NoModifier, QString(), true);
        QTest::simulateEvent(target(), false, k, Qt::NoModifier, QString(), false);
    }
    QWidget* target() { return focus() ? focus() : w.form().widget(); }

    // The row's control: 0 text box, 1 scroll bar, 2 check button.
    QWidget* rowControl(int row, int part) const {
        switch (part) {
        case 0:
            return w.view().row(row).box->widget();
        case 1:
            return w.view().row(row).stepper->widget();
        default:
            return w.view().row(row).check->widget();
        }
    }
};

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void arrowToolTipsNameTheirKeys() {
        Lesson wLesson;
        CourseWindow w(wLesson);
        QCOMPARE(w.view().previousButton->toolTip(), QStringLiteral("Page précédente (←)"));
        QCOMPARE(w.view().nextButton->toolTip(), QStringLiteral("Page suivante (→)"));
    }

    void pageKeysClickTheArrows_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("disabled"); // an arrow disabled before the key
        QTest::addColumn<int>("expected");
        QTest::newRow("right") << 2 << int(Qt::Key_Right) << QString() << 3;
        QTest::newRow("page down") << 2 << int(Qt::Key_PageDown) << QString() << 3;
        QTest::newRow("left") << 3 << int(Qt::Key_Left) << QString() << 2;
        QTest::newRow("page up") << 3 << int(Qt::Key_PageUp) << QString() << 2;
        QTest::newRow("right into an exercise") << 5 << int(Qt::Key_Right) << QString() << 6;
        QTest::newRow("left on page 1") << 1 << int(Qt::Key_Left) << QString() << 1;
        QTest::newRow("right on page 22") << 22 << int(Qt::Key_Right) << QString() << 22;
        QTest::newRow("right, next disabled") << 3 << int(Qt::Key_Right) << "B_Pag_S" << 3;
        QTest::newRow("page down, next disabled") << 3 << int(Qt::Key_PageDown) << "B_Pag_S" << 3;
        QTest::newRow("left, previous disabled") << 3 << int(Qt::Key_Left) << "B_Pag_P" << 3;
        QTest::newRow("page up, previous disabled") << 3 << int(Qt::Key_PageUp) << "B_Pag_P" << 3;
        // The exercise page disables both arrows until its answers are checked.
        QTest::newRow("right on page 6") << 6 << int(Qt::Key_Right) << QString() << 6;
        QTest::newRow("left on page 6") << 6 << int(Qt::Key_Left) << QString() << 6;
        QTest::newRow("page up on page 18") << 18 << int(Qt::Key_PageUp) << QString() << 18;
    }
    void pageKeysClickTheArrows() {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(QString, disabled);
        QFETCH(int, expected);
        Course l;
        QVERIFY(l.active());
        l.open(page);
        if (!disabled.isEmpty())
            l.w.control(disabled)->setEnabled(false);
        l.key(Qt::Key(key));
        QCOMPARE(l.page(), expected);
        QCOMPARE(l.w.view().pageNumber->caption(), QString::number(expected));
    }

    void heldKeysDoNotRace() {
        Course l;
        QVERIFY(l.active());
        l.open(2);
        l.heldKey(Qt::Key_Right, 5);
        QCOMPARE(l.page(), 2);
        l.key(Qt::Key_Right);
        QCOMPARE(l.page(), 3);
        l.heldKey(Qt::Key_PageUp, 5);
        QCOMPARE(l.page(), 3);
    }

    void tabWalksTheRows() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        // Row by row: text box, scroll bar, check button.
        for (int row = 1; row <= 2; ++row) {
            for (int part = 0; part < 3; ++part) {
                l.key(Qt::Key_Tab);
                QCOMPARE(l.focus(), l.rowControl(row, part));
                QCOMPARE(l.w.keyboard().focusedRow(), row);
            }
        }
        // Then what else can be used, the rows of page 6 only, and round to the first row.
        const std::vector<QWidget*> chain = l.w.keyboard().tabChain();
        for (int i = 0; i < 20 && l.focus() != l.rowControl(1, 0); ++i) {
            l.key(Qt::Key_Tab);
            QVERIFY(l.focus()->isVisible());
            QVERIFY(l.focus()->isEnabled());
            QVERIFY(std::find(chain.begin(), chain.end(), l.focus()) != chain.end());
            QVERIFY(l.w.keyboard().focusedRow() <= 2);
        }
        QCOMPARE(l.focus(), l.rowControl(1, 0));
        // Back again.
        l.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(l.focus(), chain.back());
        l.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(l.focus(), chain[chain.size() - 2]);
    }

    void tabSkipsWhatCannotBeUsed() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        l.w.view().row(1).check->click();
        // A checked row's stepper has stopped: Tab passes over it and the check button.
        l.rowControl(1, 0)->setFocus(Qt::OtherFocusReason);
        l.key(Qt::Key_Tab);
        QCOMPARE(l.focus(), l.rowControl(2, 0));
        l.w.view().row(2).stepper->setVisible(false);
        l.key(Qt::Key_Tab);
        QCOMPARE(l.focus(), l.rowControl(2, 2));
        l.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(l.focus(), l.rowControl(2, 0));
        l.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(l.focus(), l.rowControl(1, 0));
    }

    void barKeysStepTheFocusedRow_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("towardsMax"); // in steps of the change below
        QTest::addColumn<bool>("large");     // a page key
        const char* parts[] = {"text box", "scroll bar", "check button"};
        for (int part = 0; part < 3; ++part) {
            QTest::addRow("up, %s", parts[part]) << part << int(Qt::Key_Up) << -1 << false;
            QTest::addRow("down, %s", parts[part]) << part << int(Qt::Key_Down) << 1 << false;
            QTest::addRow("page up, %s", parts[part]) << part << int(Qt::Key_PageUp) << -1 << true;
            QTest::addRow("page down, %s", parts[part])
                << part << int(Qt::Key_PageDown) << 1 << true;
        }
    }
    void barKeysStepTheFocusedRow() {
        QFETCH(int, part);
        QFETCH(int, key);
        QFETCH(int, towardsMax);
        QFETCH(bool, large);
        Course l;
        QVERIFY(l.active());
        l.open(6);
        // The arrows usable too: a key on a row acts on the row, never on the page.
        l.w.view().previousButton->setEnabled(true);
        l.w.view().nextButton->setEnabled(true);
        for (int row = 1; row <= 2; ++row) {
            VbVScrollBar* bar = l.w.view().row(row).stepper;
            const int direction = bar->max() >= bar->min() ? 1 : -1;
            bar->setValue((bar->min() + bar->max()) / 2);
            const int before = bar->value();
            const QString shown = l.w.view().row(row).box->text();
            const int other = l.w.view().row(3 - row).stepper->value();
            l.rowControl(row, part)->setFocus(Qt::OtherFocusReason);
            l.key(Qt::Key(key));
            // Page Up and Page Down are ten arrow steps (LargeChange is less than one).
            const int change = large ? 10 * bar->smallChange() : bar->smallChange();
            QCOMPARE(bar->value(), before + towardsMax * direction * change);
            QVERIFY(l.w.view().row(row).box->text() != shown);
            QCOMPARE(l.w.view().row(3 - row).stepper->value(), other);
            QCOMPARE(l.page(), 6);
            QCOMPARE(l.focus(), l.rowControl(row, part));
        }
    }

    void heldBarKeysKeepStepping() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        VbVScrollBar* bar = l.w.view().row(1).stepper;
        bar->setValue((bar->min() + bar->max()) / 2);
        const int before = bar->value();
        const int direction = bar->max() >= bar->min() ? 1 : -1;
        l.rowControl(1, 1)->setFocus(Qt::OtherFocusReason);
        l.heldKey(Qt::Key_Down, 3);
        QCOMPARE(bar->value(), before + 3 * direction * bar->smallChange());
    }

    void leftAndRightOnARowDoNothing() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        l.w.view().previousButton->setEnabled(true);
        l.w.view().nextButton->setEnabled(true);
        const int value = l.w.view().row(1).stepper->value();
        l.rowControl(1, 1)->setFocus(Qt::OtherFocusReason);
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left}) {
            l.key(k);
            QCOMPARE(l.page(), 6);
            QCOMPARE(l.w.view().row(1).stepper->value(), value);
        }
    }

    void enterChecksTheFocusedRowOnce_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("key");
        const char* parts[] = {"text box", "scroll bar", "check button"};
        const struct {
            const char* name;
            Qt::Key key;
        } keys[] = {
            {"enter", Qt::Key_Return}, {"keypad enter", Qt::Key_Enter}, {"space", Qt::Key_Space}};
        for (int part = 0; part < 3; ++part) {
            for (const auto& k : keys)
                QTest::addRow("%s on the %s", k.name, parts[part]) << part << int(k.key);
        }
    }
    void enterChecksTheFocusedRowOnce() {
        QFETCH(int, part);
        QFETCH(int, key);
        Course l;
        QVERIFY(l.active());
        l.open(6);
        l.rowControl(1, part)->setFocus(Qt::OtherFocusReason);
        l.key(Qt::Key(key));
        QVERIFY(!l.w.view().row(1).check->enabled());
        QVERIFY(l.w.view().row(1).answer->visible());
        QVERIFY(l.w.view().markText->visible());
        const Mark note = l.w.lesson().mark();
        // The focus stays in the row, so the same key again finds nothing to do.
        QCOMPARE(l.w.keyboard().focusedRow(), 1);
        l.key(Qt::Key(key));
        QCOMPARE(l.w.lesson().mark(), note);
        QVERIFY(l.w.view().row(2).check->enabled());
        QVERIFY(!l.w.view().row(2).answer->visible());
        QCOMPARE(l.page(), 6);
    }

    // While the page has rows to check the stepper keeps its keys; after the page's last check
    // the keys turn the pages, as the arrows they stand for can be clicked again.
    void lastCheckGivesTheArrowsTheirKeys() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        l.rowControl(1, 1)->setFocus(Qt::OtherFocusReason);
        l.key(Qt::Key_Return);
        QVERIFY(!l.w.view().row(1).check->enabled());
        QCOMPARE(l.w.keyboard().focusedRow(), 1);
        const QString checked = l.w.view().row(1).box->text();
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Return}) {
            l.key(k);
            QCOMPARE(l.page(), 6);
            QCOMPARE(l.w.view().row(1).box->text(), checked);
        }
        QVERIFY(l.w.view().row(2).check->enabled());
        l.rowControl(2, 1)->setFocus(Qt::OtherFocusReason);
        const int before = l.w.view().row(2).stepper->value();
        l.key(Qt::Key_Up);
        QVERIFY(l.w.view().row(2).stepper->value() != before);
        l.key(Qt::Key_Return);
        QVERIFY(l.w.view().nextButton->enabled());
        QCOMPARE(l.focus(), l.w.view().pageBox->widget());
        for (int i = 0; i < 4; ++i)
            l.key(Qt::Key_Right);
        // Page 10 holds the learner again until its own rows are checked.
        QCOMPARE(l.page(), 10);
        l.key(Qt::Key_PageUp);
        QCOMPARE(l.page(), 10);
    }

    // F6 takes the keys to the calculator, which window managers' Alt+Tab passes over, and F6
    // there gives them back to the page; digits typed in between are the calculator's.
    void f6GoesToTheCalculatorAndBack() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        CalculatorWindow* calculator = CalculatorWindow::loaded();
        QVERIFY(calculator);
        QWidget* calc = calculator->form().widget();
        calculator->key(QStringLiteral("C"))->click();
        l.key(Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), calc);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : calc,
                        Qt::Key_7);
        QCOMPARE(calculator->readout().caption(), QStringLiteral("7,"));
        QCOMPARE(l.page(), 6);
        QVERIFY(calc->accessibleDescription().contains(QStringLiteral("F6")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : calc,
                        Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), l.w.form().widget());
        // Without the calculator (a page without exercises) F6 does nothing.
        calculator->key(QStringLiteral("C"))->click();
        CalculatorWindow::unload();
        l.key(Qt::Key_F6);
        QCOMPARE(QApplication::activeWindow(), l.w.form().widget());
    }

    void heldEnterDoesNotCheck() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        l.rowControl(2, 0)->setFocus(Qt::OtherFocusReason);
        l.heldKey(Qt::Key_Return, 3);
        QVERIFY(l.w.view().row(2).check->enabled());
        QVERIFY(!l.w.view().row(2).answer->visible());
    }

    void enterAfterAClickStaysInTheRow() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        // The click gives the button the focus; the check disables it and Qt passes it on.
        QTest::mouseClick(l.rowControl(1, 2), Qt::LeftButton);
        QVERIFY(!l.w.view().row(1).check->enabled());
        QCOMPARE(l.w.keyboard().focusedRow(), 1);
        l.key(Qt::Key_Return);
        QVERIFY(l.w.view().row(2).check->enabled());
        QVERIFY(!l.w.view().row(2).answer->visible());
    }

    void enterOnAnArrowTurnsOnePage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<int>("expected");
        QTest::newRow("5 to 6") << 5 << "B_Pag_S" << 6;
        QTest::newRow("9 to 10") << 9 << "B_Pag_S" << 10;
        QTest::newRow("14 to 15") << 14 << "B_Pag_S" << 15;
        QTest::newRow("17 to 18") << 17 << "B_Pag_S" << 18;
        // Going back never lands on an exercise page: a done one is passed over.
    }
    void enterOnAnArrowTurnsOnePage() {
        QFETCH(int, page);
        QFETCH(QString, arrow);
        QFETCH(int, expected);
        Course l;
        QVERIFY(l.active());
        l.open(page);
        l.w.control(arrow)->widget()->setFocus(Qt::TabFocusReason);
        l.key(Qt::Key_Return);
        QCOMPARE(l.page(), expected);
        // The arrow is disabled now; the focus went to the page, not to a row or the help.
        QCOMPARE(l.focus(), l.w.view().pageBox->widget());
        const Mark note = l.w.lesson().mark();
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Return}) {
            l.key(k);
            QCOMPARE(l.page(), expected);
        }
        for (int row = 1; row <= 8; ++row)
            QVERIFY(!l.w.view().row(row).check->visible() || l.w.view().row(row).check->enabled());
        QCOMPARE(l.w.lesson().mark(), note);
    }

    void enterOnTheHelpLeavesTheRowsAlone() {
        Course l;
        QVERIFY(l.active());
        l.openAnsweringRight(10);
        QVERIFY(l.w.view().helpButton->widget()->isVisible());
        QVERIFY(l.w.view().helpButton->widget()->isEnabled());
        QCOMPARE(l.w.lesson().mark(), Mark::of(2));
        l.w.view().helpButton->widget()->setFocus(Qt::TabFocusReason);
        l.key(Qt::Key_Return);
        // The help disabled itself; its focus went to the page, not on to a row.
        QVERIFY(!l.w.view().helpButton->enabled());
        QCOMPARE(l.focus(), l.w.view().pageBox->widget());
        const Mark note = l.w.lesson().mark();
        QVERIFY(note < Mark::of(2));
        l.key(Qt::Key_Return);
        l.key(Qt::Key_Space);
        QCOMPARE(l.w.lesson().mark(), note);
        QVERIFY(l.w.view().row(1).check->enabled());
        QVERIFY(l.w.view().row(2).check->enabled());
    }

    void ringShowsTheKeyboardFocus() {
        Course l;
        QVERIFY(l.active());
        l.open(6);
        QWidget* window = l.w.form().widget();
        const FocusRing& ring = l.w.keyboard().ring();
        QVERIFY(!ring.isVisible());
        const QImage without = window->grab().toImage();
        without.save(TestSupport::shotPath(QStringLiteral("keyboard-no-ring.png")));

        l.key(Qt::Key_Tab);
        QCOMPARE(l.focus(), l.rowControl(1, 0));
        QVERIFY(ring.isVisible());
        QCOMPARE(ring.target(), l.rowControl(1, 0));
        const QImage with = window->grab().toImage();
        with.save(TestSupport::shotPath(QStringLiteral("keyboard-focus-ring.png")));

        // Just outside each edge of the text box: dark with the ring, as before without it.
        const QRect box(l.rowControl(1, 0)->mapTo(window, QPoint(0, 0)),
                        l.rowControl(1, 0)->size());
        const QPoint outside[] = {{box.left() - 1, box.center().y()},
                                  {box.right() + 1, box.center().y()},
                                  {box.center().x(), box.top() - 1},
                                  {box.center().x(), box.bottom() + 1}};
        for (const QPoint& p : outside) {
            QVERIFY2(QColor(with.pixel(p)).lightness() < 60, qPrintable(QString::number(p.x())));
            QVERIFY(with.pixel(p) != without.pixel(p) || QColor(without.pixel(p)).lightness() < 60);
        }
        // Inside its frame (which the style draws in its focus colour), the box looks as it did.
        const QRect inside = box.adjusted(3, 3, -3, -3);
        QCOMPARE(with.copy(inside), without.copy(inside));

        // The ring follows the focus, and the row when its page box moves.
        l.key(Qt::Key_Tab);
        QCOMPARE(ring.target(), l.rowControl(1, 1));
        l.w.view().pageBox->setLeft(l.w.view().pageBox->left() + 150);
        const QRect bar(l.rowControl(1, 1)->mapTo(window, QPoint(0, 0)),
                        l.rowControl(1, 1)->size());
        QCOMPARE(ring.geometry(), bar.adjusted(-FocusRing::Thickness, -FocusRing::Thickness,
                                               FocusRing::Thickness, FocusRing::Thickness));

        // A click puts the keys away, and the ring with them.
        QTest::mouseClick(l.rowControl(2, 0), Qt::LeftButton);
        QVERIFY(!ring.isVisible());
        l.key(Qt::Key_Down);
        QVERIFY(ring.isVisible());
        QCOMPARE(ring.target(), l.rowControl(2, 0));
    }

    // The logo, which opens the about box when clicked, is in the keyboard's reach too: Tab gets
    // there, Enter or Space opens the box, and the ring shows it.
    void logoOpensTheAboutBoxFromTheKeyboard_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("page with rows, Enter") << 6 << int(Qt::Key_Return);
        QTest::newRow("page with rows, Space") << 6 << int(Qt::Key_Space);
        QTest::newRow("page without rows, Enter") << 3 << int(Qt::Key_Return);
    }
    void logoOpensTheAboutBoxFromTheKeyboard() {
        QFETCH(int, page);
        QFETCH(int, key);
        AboutBox::unload();
        QCoreApplication::processEvents();
        Course l;
        QVERIFY(l.active());
        l.open(page);
        QWidget* logo = l.w.view().logo->widget();
        for (int i = 0; i < 40 && l.focus() != logo; ++i)
            l.key(Qt::Key_Tab);
        QCOMPARE(l.focus(), logo);
        QCOMPARE(l.w.keyboard().ring().target(), logo);
        QVERIFY(!AboutBox::loaded());
        l.heldKey(Qt::Key(key), 3); // held: nothing
        QVERIFY(!AboutBox::loaded());
        QTest::keyClick(logo, Qt::Key(key));
        QVERIFY(AboutBox::loaded());
        QCOMPARE(l.page(), page);
        AboutBox::unload();
    }

    void ringLeavesThePageBoxAlone() {
        Course l;
        QVERIFY(l.active());
        l.open(3);
        l.key(Qt::Key_Up);
        QCOMPARE(l.focus(), l.w.view().pageBox->widget());
        QVERIFY(!l.w.keyboard().ring().isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
