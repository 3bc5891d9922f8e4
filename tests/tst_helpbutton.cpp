// The help button: its price, the mark shown, the hint pictures of pages 10 and 11.
#include "cour2p.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"

#include <QtTest>

namespace {
// A shown course window on `page`, with the help button shown and enabled as the composer leaves
// it on pages 10 and 11.
struct Lesson : TestSupport::ShownCourse {
    explicit Lesson(int page, double note) {
        w.state().NumPage = qint16(page);
        w.state().Note = Mark::of(note);
        w.Picture1->setPicture(w.ImageList1.picture(page));
        w.B_Aide->setVisible(true);
        w.B_Aide->setEnabled(true);
    }
    void help() { w.B_Aide->click(); }
};

constexpr float Px = 15.0f;
} // namespace

class TestHelpButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void helpCostsATenthWhileAboveZero_data() {
        QTest::addColumn<double>("note");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2") << 2.0 << 1.9 << "Performance : 1,9/20";
        QTest::newRow("0") << 0.0 << 0.0 << "Performance : 0/20";
        QTest::newRow("0,05") << 0.05 << -0.05 << "Performance : -0,05/20";
        QTest::newRow("-0,15") << -0.15 << -0.15 << "Performance : -0,15/20";
    }

    void helpCostsATenthWhileAboveZero() {
        QFETCH(double, note);
        QFETCH(double, after);
        QFETCH(QString, shown);
        Lesson l(10, note);
        l.help();
        QCOMPARE(l.w.state().Note, Mark::of(after));
        QCOMPARE(l.w.Label9->caption(), shown);
        QVERIFY(l.w.Label9->visible());
        QCOMPARE(l.w.Picture5->width(), l.w.Label9->width() + l.w.Image1->width() + 25 * Px);
        // The hint comes whatever the mark.
        QVERIFY(l.w.Picture2->visible());
        QVERIFY(!l.w.B_Aide->enabled());
    }

    void pageTenHint() {
        Lesson l(10, 2);
        const QSizeF designed(l.w.Picture2->width(), l.w.Picture2->height());
        l.help();
        QCOMPARE(l.w.Picture2->left(), l.w.Picture1->left() + 5 * Px);
        QCOMPARE(l.w.Picture2->top(), l.w.Picture1->top() + 370 * Px);
        QCOMPARE(QSizeF(l.w.Picture2->width(), l.w.Picture2->height()), designed);
        QVERIFY(!l.w.Picture3->visible());
        QVERIFY(!l.w.Picture4->visible());
        QVERIFY(l.w.form().widget()->grab().save(TestSupport::shotPath("help_page10.png")));
    }

    void pageElevenHints() {
        Lesson l(11, 2);
        l.help();
        const VbPictureBox& first = *l.w.Picture4;
        QVERIFY(first.visible());
        QVERIFY(first.autoSize());
        QCOMPARE(first.left(), l.w.Picture1->left() + 225 * Px);
        QCOMPARE(first.top(), l.w.Picture1->top() + 345 * Px);
        // Sized to its own picture, inside its border.
        const QSize inside = first.picture().pixelSize() + QSize(2, 2) * first.borderPixels();
        QCOMPARE(first.width(), inside.width() * Px);
        QCOMPARE(first.height(), inside.height() * Px);
        QVERIFY(l.w.Picture3->visible());
        QCOMPARE(l.w.Picture3->left(), first.left());
        QCOMPARE(l.w.Picture3->top(), l.w.Picture1->top() + 575 * Px);
        QVERIFY(!l.w.Picture2->visible());
        QCOMPARE(l.w.state().Note, Mark::of(1.9));
        QVERIFY(!l.w.B_Aide->enabled());
        QVERIFY(l.w.form().widget()->grab().save(TestSupport::shotPath("help_page11.png")));
    }

    void helpOnBothPagesCostsTwoTenths() {
        Lesson l(10, 2);
        l.help();
        l.w.state().NumPage = 11;
        l.w.B_Aide->setEnabled(true);
        l.help();
        QCOMPARE(l.w.state().Note, Mark::of(1.8));
        QCOMPARE(l.w.Label9->caption(), QStringLiteral("Performance : 1,8/20"));
    }

    void elsewhereOnlyTheCostAndTheMark() {
        Lesson l(15, 2);
        l.help();
        QCOMPARE(l.w.state().Note, Mark::of(1.9));
        QVERIFY(!l.w.Picture2->visible());
        QVERIFY(!l.w.Picture3->visible());
        QVERIFY(!l.w.Picture4->visible());
        QVERIFY(!l.w.B_Aide->enabled());
    }

    // Once page 10 has placed it, the button stays 1 px right of the panel as the mark widens or
    // narrows it, and never covers the end of the mark; only its Left changes.
    void buttonFollowsThePanel() {
        TestSupport::ShownCourse l;
        l.w.state().NumPage = 10;
        l.w.AfficherPage();
        const VbCommandButton& help = *l.w.B_Aide;
        const QRectF placed(help.left(), help.top(), help.width(), help.height());
        QCOMPARE(help.left(), l.w.Picture5->left() + l.w.Picture5->width() + Px);
        const QWidget* window = l.w.form().widget();
        for (const double mark : {6.0, 12.8, 11.05, 20.0, -0.15, 0.0}) {
            const QByteArray what = QByteArray::number(mark);
            l.w.state().Note = Mark::of(mark);
            l.w.AfficherPerformance();
            QVERIFY2(help.left() == l.w.Picture5->left() + l.w.Picture5->width() + Px, what);
            QCOMPARE(QRectF(0, help.top(), help.width(), help.height()),
                     QRectF(0, placed.top(), placed.width(), placed.height()));
            QVERIFY(help.visible());
            QVERIFY(help.enabled());
            const QWidget* label = l.w.Label9->widget();
            const QRect shown(label->mapTo(window, QPoint(0, 0)), label->size());
            QVERIFY2(!shown.intersects(help.widget()->geometry()), what);
        }
    }

    // Before page 10 the button is not placed: the mark leaves it where the design put it.
    void unplacedButtonStaysPut() {
        TestSupport::ShownCourse l;
        const float left = l.w.B_Aide->left();
        l.w.state().Note = Mark::of(12.8);
        l.w.AfficherPerformance();
        QCOMPARE(l.w.B_Aide->left(), left);
        QVERIFY(!l.w.B_Aide->visible());
    }

    void leavingThePageHidesTheHints_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("page 10") << 10;
        QTest::newRow("page 11") << 11;
    }

    void leavingThePageHidesTheHints() {
        QFETCH(int, page);
        Lesson l(page, 2);
        l.help();
        QVERIFY(l.w.Picture2->visible() || l.w.Picture3->visible());
        l.w.state().NumPage = qint16(page + 1);
        l.w.AfficherPage();
        QVERIFY(!l.w.Picture2->visible());
        QVERIFY(!l.w.Picture3->visible());
        QVERIFY(!l.w.Picture4->visible());
    }
};

QTEST_MAIN(TestHelpButton)
#include "tst_helpbutton.moc"
