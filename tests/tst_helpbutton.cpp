// The help button as a learner meets it: where it is offered, the mark it shows, the pictures it
// lays over pages 10 and 11, and its place beside the mark panel.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "lesson.h"
#include "markdisplay.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"

#include <QtTest>

namespace {

constexpr float Px = 15.0f;

// A shown course window brought to `page` as a learner would; when asked, every answer on the
// way right, for a mark to take the help's cost from (2 on page 10, 4 on 11).
struct Course : TestSupport::ShownCourse {
    Course(int page, bool earn) {
        if (earn)
            openAnsweringRight(page);
        else
            open(page);
    }
    const CourseView& v() const { return w.view(); }
    void help() { w.view().helpButton->click(); }
    QString performance() const { return w.view().markText->caption(); }
};

QRect onWindow(const CourseWindow& w, const VbControl& c) {
    return QRect(c.widget()->mapTo(w.view().form->widget(), QPoint(0, 0)), c.widget()->size());
}

bool anyHintShown(const CourseView& v) {
    return v.helpDataCard->visible() || v.helpResult119->visible() || v.helpResult106->visible();
}

} // namespace

class TestHelpButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    void cleanup() { CalculatorWindow::unload(); }

    // Walking the lesson: the button shows from page 10 on, and can be clicked only on pages 10
    // and 11 until they are done. Where it cannot, it shows no picture and leaves the mark.
    void offeredOnPagesTenAndElevenOnly() {
        TestSupport::ShownCourse c;
        const CourseView& v = c.w.view();
        for (int page = 1; page <= 22; ++page) {
            c.open(page);
            QCOMPARE(c.w.lesson().page(), page);
            const QByteArray where = "page " + QByteArray::number(page);
            QVERIFY2(v.helpButton->visible() == (page >= 10), where);
            QVERIFY2(v.helpButton->canBeClicked() == (page == 10 || page == 11), where);
            QVERIFY2(!anyHintShown(v), where);
            if (v.helpButton->canBeClicked())
                continue;
            const QString mark = v.markText->caption();
            c.w.helpClicked();
            QVERIFY2(!anyHintShown(v), where);
            QVERIFY2(v.markText->caption() == mark, where);
            QVERIFY2(!v.helpButton->enabled(), where);
        }
    }

    // What the help costs shows at once, the panel fitting the new mark.
    void helpShowsTheMarkAfterItsCost_data() {
        QTest::addColumn<bool>("earn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("from 2") << true << "Performance : 1,9/20";
        QTest::newRow("from 0") << false << "Performance : 0/20";
    }
    void helpShowsTheMarkAfterItsCost() {
        QFETCH(bool, earn);
        QFETCH(QString, shown);
        Course c(10, earn);
        c.help();
        QCOMPARE(c.performance(), shown);
        QVERIFY(c.v().markText->visible());
        QCOMPARE(c.v().markPanel->width(), c.v().markText->width() + c.v().logo->width() + 25 * Px);
        // The picture comes whatever the mark; the help is given once.
        QVERIFY(c.v().helpDataCard->visible());
        QVERIFY(!c.v().helpButton->enabled());
    }

    void pageTenHint() {
        Course c(10, true);
        const VbPictureBox& card = *c.v().helpDataCard;
        const QSizeF designed(card.width(), card.height());
        c.help();
        QVERIFY(card.visible());
        QCOMPARE(card.left(), c.v().pageBox->left() + 5 * Px);
        QCOMPARE(card.top(), c.v().pageBox->top() + 370 * Px);
        QCOMPARE(QSizeF(card.width(), card.height()), designed);
        QVERIFY(!c.v().helpResult119->visible());
        QVERIFY(!c.v().helpResult106->visible());
        // The card leaves the answer rows free.
        for (int row : {1, 2}) {
            QVERIFY(!onWindow(c.w, card).intersects(onWindow(c.w, *c.v().row(row).box)));
            QVERIFY(!onWindow(c.w, card).intersects(onWindow(c.w, *c.v().row(row).check)));
        }
        QVERIFY(c.w.form().widget()->grab().save(TestSupport::shotPath("help_page10.png")));
    }

    void pageElevenHints() {
        Course c(11, true);
        c.help();
        const VbPictureBox& first = *c.v().helpResult106;
        QVERIFY(first.visible());
        QVERIFY(first.autoSize());
        QCOMPARE(first.left(), c.v().pageBox->left() + 225 * Px);
        QCOMPARE(first.top(), c.v().pageBox->top() + 345 * Px);
        // Sized to its own picture, inside its border.
        const QSize inside = first.picture().pixelSize() + QSize(2, 2) * first.borderPixels();
        QCOMPARE(first.width(), inside.width() * Px);
        QCOMPARE(first.height(), inside.height() * Px);
        const VbPictureBox& second = *c.v().helpResult119;
        QVERIFY(second.visible());
        QCOMPARE(second.left(), first.left());
        QCOMPARE(second.top(), c.v().pageBox->top() + 575 * Px);
        QVERIFY(!onWindow(c.w, first).intersects(onWindow(c.w, second)));
        QVERIFY(!c.v().helpDataCard->visible());
        QCOMPARE(c.performance(), QStringLiteral("Performance : 3,9/20"));
        QVERIFY(!c.v().helpButton->enabled());
        QVERIFY(c.w.form().widget()->grab().save(TestSupport::shotPath("help_page11.png")));
    }

    // Help used on page 10 is offered again on page 11, and costs again.
    void helpOnBothPages() {
        Course c(10, true);
        c.help();
        QCOMPARE(c.performance(), QStringLiteral("Performance : 1,9/20"));
        c.answer(10);
        QCOMPARE(c.performance(), QStringLiteral("Performance : 3,9/20"));
        c.open(11);
        QVERIFY(c.v().helpButton->canBeClicked());
        c.help();
        QCOMPARE(c.performance(), QStringLiteral("Performance : 3,8/20"));
        QVERIFY(c.v().helpResult106->visible());
        QVERIFY(!c.v().helpDataCard->visible());
    }

    // Once page 10 has placed it, the button stays 1 px right of the panel as the mark widens or
    // narrows it, and never covers the end of the mark; only its Left changes.
    void buttonFollowsThePanel() {
        TestSupport::ShownCourse c;
        c.open(10);
        CourseView& v = c.w.view();
        const VbCommandButton& help = *v.helpButton;
        const QRectF placed(help.left(), help.top(), help.width(), help.height());
        QCOMPARE(help.top(), v.closeButton->top());
        QCOMPARE(help.left(), v.markPanel->left() + v.markPanel->width() + Px);
        for (const double mark : {6.0, 12.8, 11.05, 20.0, -0.15, 0.0}) {
            const QByteArray what = QByteArray::number(mark);
            MarkDisplay::show(v, Mark::of(mark));
            QVERIFY2(help.left() == v.markPanel->left() + v.markPanel->width() + Px, what);
            QCOMPARE(QRectF(0, help.top(), help.width(), help.height()),
                     QRectF(0, placed.top(), placed.width(), placed.height()));
            QVERIFY(help.visible());
            QVERIFY(help.enabled());
            QVERIFY2(!onWindow(c.w, *v.markText).intersects(onWindow(c.w, help)), what);
        }
    }

    // Before page 10 the button is not placed: the mark leaves it where the design put it.
    void unplacedButtonStaysPut() {
        TestSupport::ShownCourse c;
        CourseView& v = c.w.view();
        const float left = v.helpButton->left();
        MarkDisplay::show(v, Mark::of(12.8));
        QCOMPARE(v.helpButton->left(), left);
        QVERIFY(!v.helpButton->visible());
    }

    // The pictures go with the page they help.
    void leavingThePageHidesTheHints_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("page 10") << 10;
        QTest::newRow("page 11") << 11;
    }
    void leavingThePageHidesTheHints() {
        QFETCH(int, page);
        Course c(page, true);
        c.help();
        QVERIFY(anyHintShown(c.v()));
        c.answer(page);
        QVERIFY(anyHintShown(c.v()));
        c.w.nextClicked();
        QCOMPARE(c.w.lesson().page(), page + 1);
        QVERIFY(!anyHintShown(c.v()));
    }
};

QTEST_MAIN(TestHelpButton)
#include "tst_helpbutton.moc"
