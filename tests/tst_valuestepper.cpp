// The answer scroll bars: the bar's integer in tenths or hundredths by row and page, written into
// the row's text box and kept as the row's value and the shared answer value.
#include "cour2p.h"
#include "numbertext.h"
#include "testsupport.h"
#include "valuestepper.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QScrollBar>
#include <QtTest>

namespace {
// A range wide enough for every value below, above the design ranges; Min on top as in the lesson.
void widen(VbVScrollBar& bar) {
    bar.setMin(9999);
    bar.setMax(0);
}
} // namespace

class TestValueStepper : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void divisorByBarAndPage_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("divisor");
        // clang-format off
        QTest::newRow("1 on 6")  << 1 << 6  << 100;
        QTest::newRow("1 on 10") << 1 << 10 << 100;
        QTest::newRow("1 on 11") << 1 << 11 << 100;
        QTest::newRow("1 on 15") << 1 << 15 << 10;
        QTest::newRow("1 on 18") << 1 << 18 << 100;
        QTest::newRow("1 on 19") << 1 << 19 << 10;
        QTest::newRow("2 on 6")  << 2 << 6  << 100;
        QTest::newRow("2 on 15") << 2 << 15 << 10;
        QTest::newRow("2 on 19") << 2 << 19 << 100;
        QTest::newRow("3 on 15") << 3 << 15 << 10;
        QTest::newRow("3 on 18") << 3 << 18 << 100;
        QTest::newRow("4 on 15") << 4 << 15 << 10;
        QTest::newRow("4 on 18") << 4 << 18 << 100;
        QTest::newRow("5 on 15") << 5 << 15 << 10;
        QTest::newRow("5 on 18") << 5 << 18 << 10;
        QTest::newRow("5 on 19") << 5 << 19 << 100;
        QTest::newRow("6 on 15") << 6 << 15 << 10;
        QTest::newRow("6 on 18") << 6 << 18 << 100;
        QTest::newRow("7 on 15") << 7 << 15 << 10;
        QTest::newRow("7 on 18") << 7 << 18 << 100;
        QTest::newRow("8 on 15") << 8 << 15 << 10;
        QTest::newRow("8 on 18") << 8 << 18 << 100;
        QTest::newRow("1 on 1")  << 1 << 1  << 100;
        QTest::newRow("5 on 22") << 5 << 22 << 100;
        // clang-format on
    }
    void divisorByBarAndPage() {
        QFETCH(int, row);
        QFETCH(int, page);
        QFETCH(int, divisor);
        QCOMPARE(ValueStepper::divisor(row, page), divisor);
    }

    // A program setting of Value runs the row's change handling, as an arrow click does.
    void valueBecomesTextAndAnswer_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("answer");
        // clang-format off
        QTest::newRow("5348 on 6")      << 1 << 6  << 5348 << "53,48" << 53.48f;
        QTest::newRow("200 on 15")      << 1 << 15 << 200  << "20"    << 20.0f;
        QTest::newRow("2197 on 19")     << 1 << 19 << 2197 << "219,7" << 219.7f;
        QTest::newRow("row 5 on 18")    << 5 << 18 << 1719 << "171,9" << 171.9f;
        QTest::newRow("row 4 on 18")    << 4 << 18 << 1995 << "19,95" << 19.95f;
        QTest::newRow("260 on 15")      << 1 << 15 << 260  << "26"    << 26.0f;
        QTest::newRow("250 on 10")      << 2 << 10 << 250  << "2,5"   << 2.5f;
        QTest::newRow("below one")      << 3 << 6  << 5    << "0,05"  << 0.05f;
        QTest::newRow("zero")           << 6 << 18 << 0    << "0"     << 0.0f;
        QTest::newRow("row 7 on 18")    << 7 << 18 << 950  << "9,5"   << 9.5f;
        QTest::newRow("row 8 on 15")    << 8 << 15 << 15   << "1,5"   << 1.5f;
        QTest::newRow("row 3 on 19")    << 3 << 19 << 403  << "4,03"  << 4.03f;
        // clang-format on
    }
    void valueBecomesTextAndAnswer() {
        QFETCH(int, row);
        QFETCH(int, page);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(float, answer);
        Cour2p w;
        w.state().NumPage = qint16(page);
        VbVScrollBar& bar = *w.vscroll(row);
        widen(bar);
        bar.setValue(value);
        QCOMPARE(w.text(row)->text(), text);
        QCOMPARE(w.state().ValeurReponse, answer);
        QCOMPARE(w.state().valeurLigne(row), answer);
        QCOMPARE(ValueStepper::valueFor(value, row, page), answer);
        // Only the row's own box and value are written.
        for (int other = 1; other <= 8; ++other) {
            if (other == row)
                continue;
            QVERIFY(w.text(other)->text().isEmpty());
            QCOMPARE(w.state().valeurLigne(other), 0.0f);
        }
    }

    void arrowStepsBySmallChange() {
        Cour2p w;
        w.state().NumPage = 6;
        VbVScrollBar& bar = *w.vscroll(1);
        // The design's 168 with a step of 14 reaches 5348 in 370 steps up.
        for (int i = 0; i < 370; ++i)
            bar.stepUp();
        QCOMPARE(bar.value(), 5348);
        QCOMPARE(w.text(1)->text(), QStringLiteral("53,48"));
        QCOMPARE(w.state().ValeurReponse, 53.48f);
        bar.stepDown();
        QCOMPARE(w.text(1)->text(), QStringLiteral("53,34"));
    }

    void sameValueChangesNothing() {
        Cour2p w;
        w.state().NumPage = 15;
        VbVScrollBar& bar = *w.vscroll(3);
        bar.setValue(160);
        w.text(3)->setText(QStringLiteral("0,0"));
        w.state().setValeurLigne(3, 0.0f);
        w.state().ValeurReponse = 7.0f;
        bar.setValue(160);
        QCOMPARE(w.text(3)->text(), QStringLiteral("0,0"));
        QCOMPARE(w.state().ValeurReponse, 7.0f);
        QCOMPARE(w.state().valeurLigne(3), 0.0f);
        // A range that still holds the value is no change either.
        bar.setMin(700);
        bar.setMax(15);
        QCOMPARE(w.text(3)->text(), QStringLiteral("0,0"));
        QCOMPARE(w.state().ValeurReponse, 7.0f);
        QCOMPARE(w.state().valeurLigne(3), 0.0f);
    }

    // The shared value follows the last bar moved; each row keeps the value its box shows.
    void answerIsTheLastBarChangedAndEachRowKeepsItsOwn() {
        Cour2p w;
        w.state().NumPage = 6;
        w.vscroll(1)->stepUp();
        w.vscroll(2)->stepUp();
        QCOMPARE(w.state().ValeurReponse, 0.3f);
        QCOMPARE(w.text(1)->text(), QStringLiteral("1,82"));
        QCOMPARE(w.text(2)->text(), QStringLiteral("0,3"));
        QCOMPARE(w.state().valeurLigne(1), 1.82f);
        QCOMPARE(w.state().valeurLigne(2), 0.3f);
    }

    // Every Value a lesson bar can hold shows as its exact decimal, in either scale: the general
    // form with seven digits writes no exponent and no binary noise for these.
    void everyBarValueShowsItsExactDecimal() {
        for (const int divisor : {10, 100}) {
            const int page = divisor == 10 ? 15 : 6;
            for (int value = 0; value <= 9999; ++value) {
                const int whole = value / divisor;
                QString fraction = QString::number(value % divisor)
                                       .rightJustified(divisor == 10 ? 1 : 2, QLatin1Char('0'));
                while (fraction.endsWith(QLatin1Char('0')))
                    fraction.chop(1);
                const QString exact = fraction.isEmpty()
                                          ? QString::number(whole)
                                          : QStringLiteral("%1,%2").arg(whole).arg(fraction);
                const float stepped = ValueStepper::valueFor(value, 1, page);
                const QString shown = NumberText::format(double(stepped), NumberText::SingleDigits);
                if (shown != exact)
                    QFAIL(qPrintable(
                        QStringLiteral("%1 / %2 shows %3").arg(value).arg(divisor).arg(shown)));
            }
        }
    }

    // The page in force when the bar moves decides the scale, not the page it was set on.
    void scaleFollowsThePage() {
        Cour2p w;
        w.state().NumPage = 15;
        VbVScrollBar& bar = *w.vscroll(1);
        bar.setValue(200);
        QCOMPARE(w.text(1)->text(), QStringLiteral("20"));
        w.state().NumPage = 6;
        bar.setValue(210);
        QCOMPARE(w.text(1)->text(), QStringLiteral("2,1"));
    }

    // While the thumb is dragged nothing is written; the release brings the box up to date.
    void draggedThumbUpdatesOnRelease() {
        Cour2p w;
        w.state().NumPage = 6;
        VbVScrollBar& bar = *w.vscroll(2);
        QScrollBar* view = bar.scrollBar();
        view->setSliderDown(true);
        // Position 0 is the top end, Min = 900.
        view->setSliderPosition(0);
        QCOMPARE(w.text(2)->text(), QString());
        QCOMPARE(bar.value(), 24);
        view->setSliderDown(false);
        QCOMPARE(bar.value(), 900);
        QCOMPARE(w.text(2)->text(), QStringLiteral("9"));
        QCOMPARE(w.state().ValeurReponse, 9.0f);
    }
};

QTEST_MAIN(TestValueStepper)
#include "tst_valuestepper.moc"
