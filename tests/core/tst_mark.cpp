// The mark: exact hundredths, its text, and the costs taken only while it is above 0.
#include "mark.h"

#include <QtTest>

// How QCOMPARE shows a mark: "1,85".
char* toString(const Mark& mark) {
    // QCOMPARE on two Marks calls this overload, so a failure prints both marks as the lesson
    // writes them, with a decimal comma, rather than as bytes.
    return QTest::toString(mark.text());
}

class TestMark : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("whole") << 600 << "6";
        QTest::newRow("twenty") << 2000 << "20";
        QTest::newRow("hundredths") << 185 << "1,85";
        QTest::newRow("above ten") << 1195 << "11,95";
        QTest::newRow("tenths, no trailing zero") << 1280 << "12,8";
        QTest::newRow("below one tenth") << 5 << "0,05";
        QTest::newRow("negative") << -15 << "-0,15";
        QTest::newRow("negative below one tenth") << -5 << "-0,05";
        QTest::newRow("negative half") << -50 << "-0,5";
        QTest::newRow("negative whole") << -100 << "-1";
    }
    // Each row checks the bare text and the performance line, which wraps that same text: -15
    // hundredths gives "-0,15" and "Performance : -0,15/20".
    void text() {
        QFETCH(int, hundredths);
        QFETCH(QString, text);
        QCOMPARE(Mark::fromHundredths(hundredths).text(), text);
        QCOMPARE(Mark::performance(Mark::fromHundredths(hundredths)),
                 QStringLiteral("Performance : %1/20").arg(text));
    }

    void decimalAmountsAreExact_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("0,85") << 0.85 << 85;
        QTest::newRow("1,25") << 1.25 << 125;
        QTest::newRow("0,1") << 0.1 << 10;
        QTest::newRow("0,29") << 0.29 << 29; // 28.999999999999996 hundredths in binary
        QTest::newRow("-0,15") << -0.15 << -15;
        QTest::newRow("-0,29") << -0.29 << -29;
    }
    void decimalAmountsAreExact() {
        QFETCH(double, points);
        QFETCH(int, hundredths);
        QCOMPARE(Mark::of(points).hundredths(), hundredths);
        QCOMPARE(Mark::of(points).toDouble(), points);
    }

    // The sums that drift in binary come out exact.
    void sumsDoNotDrift() {
        // Six 1s, fifteen 0,85s and one 1,25 are the points of a run with every answer right: 6 +
        // 12,75 + 1,25 makes exactly 20.
        Mark all;
        for (int i = 0; i < 6; ++i)
            all = all + Mark::of(1);
        for (int i = 0; i < 15; ++i)
            all = all + Mark::of(0.85);
        all = all + Mark::of(1.25);
        QCOMPARE(all, Mark::of(20));
        // 0,85 + 0,85 + 0,85 - 0,5 x 5 - 0,05 ... down to exactly 0, which is not above 0.
        Mark m = Mark::of(0.85) + Mark::of(0.85) + Mark::of(0.85);
        QCOMPARE(m.text(), QStringLiteral("2,55"));
        // 2,55 less five times 0,5 must compare equal to 0,05 exactly, not merely close to it.
        m = m - Mark::of(0.5) - Mark::of(0.5) - Mark::of(0.5) - Mark::of(0.5) - Mark::of(0.5);
        QCOMPARE(m, Mark::of(0.05));
        m = m - Mark::of(0.05);
        QVERIFY(!m.aboveZero());
        // A mark at exactly 0 is not above 0, so a wrong answer leaves it at 0, which is what the
        // default Mark holds.
        QCOMPARE(Mark::afterCost(m, Mark::WrongAnswerCost), Mark());
    }

    void costsOnlyWhileAboveZero_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("cost");
        QTest::addColumn<int>("after");
        // The costs are read from Mark itself, so the rows follow its constants; the expected
        // values hold for a wrong answer at 50 hundredths and the help at 10, e.g. 200 - 50 = 150
        // and 200 - 10 = 190.
        const int wrong = Mark::WrongAnswerCost.hundredths();
        const int hint = Mark::HintCost.hundredths();
        QTest::newRow("wrong from 2") << 200 << wrong << 150;
        // While the mark is above 0 the whole cost is taken, even if it ends below 0: 35 - 50 =
        // -15.
        QTest::newRow("wrong from 0,35") << 35 << wrong << -15;
        QTest::newRow("wrong from 0,05") << 5 << wrong << -45;
        QTest::newRow("wrong at 0") << 0 << wrong << 0;
        // At or below 0 nothing is taken, so -15 stays -15 and 0 stays 0.
        QTest::newRow("wrong below 0") << -15 << wrong << -15;
        QTest::newRow("hint from 2") << 200 << hint << 190;
        QTest::newRow("hint from 0,05") << 5 << hint << -5;
        QTest::newRow("hint at 0") << 0 << hint << 0;
    }
    void costsOnlyWhileAboveZero() {
        QFETCH(int, before);
        QFETCH(int, cost);
        QFETCH(int, after);
        QCOMPARE(Mark::afterCost(Mark::fromHundredths(before), Mark::fromHundredths(cost)),
                 Mark::fromHundredths(after));
    }
};

QTEST_APPLESS_MAIN(TestMark)
#include "tst_mark.moc"
