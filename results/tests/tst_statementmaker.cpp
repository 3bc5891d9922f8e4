// The parts of a statement a record store checks by its format: durations and scores.
#include "statementmaker.h"

#include <QJsonObject>
#include <QtTest>

class TestStatementMaker : public QObject {
    Q_OBJECT

private slots:
    // ISO 8601 durations, truncated rather than rounded to hundredths: 9 ms gives PT0S, not
    // PT0.01S. Any fraction is always written with two digits (1500 gives 1.50S). 754320 ms splits
    // into 12 minutes and 34.32 seconds, and a whole minute keeps an explicit 0S. Negative spans
    // become PT0S.
    void durations_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "PT0S";
        QTest::newRow("under a hundredth") << qint64(9) << "PT0S";
        QTest::newRow("hundredths") << qint64(1234) << "PT1.23S";
        QTest::newRow("tenths written in hundredths") << qint64(1500) << "PT1.50S";
        QTest::newRow("minutes") << qint64(754320) << "PT12M34.32S";
        QTest::newRow("a whole minute") << qint64(60000) << "PT1M0S";
        QTest::newRow("hours") << qint64(3723450) << "PT1H2M3.45S";
        QTest::newRow("a clock set back") << qint64(-5000) << "PT0S";
    }
    void durations() {
        QFETCH(qint64, milliseconds);
        QTEST(StatementMaker::duration(milliseconds), "text");
    }

    // min <= raw <= max and -1 <= scaled <= 1 at every mark the lesson can end with.
    void completedScore_data() {
        // min is 0 unless the mark is below zero, in which case it equals the raw score (-40
        // hundredths gives -0.4). success starts at 1500 hundredths, 15 out of 20.
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<double>("min");
        QTest::addColumn<bool>("success");
        QTest::newRow("below zero") << -40 << -0.4 << false;
        QTest::newRow("zero") << 0 << 0.0 << false;
        QTest::newRow("just under 15") << 1499 << 0.0 << false;
        QTest::newRow("15") << 1500 << 0.0 << true;
        QTest::newRow("20") << 2000 << 0.0 << true;
    }
    void completedScore() {
        QFETCH(int, hundredths);
        // The learner is brace-built from login, name and nameTyped in that order.
        const StatementMaker maker({QStringLiteral("l"), QStringLiteral("L"), false},
                                   QStringLiteral("https://ent.example/"),
                                   QStringLiteral("8a1c5d7e-9f0b-4c4a-8d2b-3f2b8c1e9d4a"));
        const QJsonObject result =
            maker
                .completed(QStringLiteral("id"), QDateTime::currentDateTimeUtc(),
                           Mark::fromHundredths(hundredths), 1000)
                .value(QStringLiteral("result"))
                .toObject();
        const QJsonObject score = result.value(QStringLiteral("score")).toObject();
        // raw is the mark in points out of a max of 20, and scaled is raw divided by 20. For
        // example, 1500 hundredths give raw 15 and scaled 0.75.
        QCOMPARE(score.value(QStringLiteral("raw")).toDouble(), hundredths / 100.0);
        QTEST(score.value(QStringLiteral("min")).toDouble(), "min");
        QCOMPARE(score.value(QStringLiteral("max")).toDouble(), 20.0);
        QCOMPARE(score.value(QStringLiteral("scaled")).toDouble(), hundredths / 2000.0);
        QTEST(result.value(QStringLiteral("success")).toBool(), "success");
    }
};

QTEST_GUILESS_MAIN(TestStatementMaker)
#include "tst_statementmaker.moc"
