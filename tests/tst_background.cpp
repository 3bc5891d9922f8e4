// Work on the worker threads: results come back through the future, and work ahead of need runs
// at idle priority so that it never competes with the frame being drawn.
#include "background.h"

#include <QCoreApplication>
#include <QtTest>
#include <sched.h>
#include <tuple>

Q_DECLARE_METATYPE(Background::Urgency)

class TestBackground : public QObject {
    Q_OBJECT

private slots:
    void urgencySetsThePriority_data() {
        QTest::addColumn<Background::Urgency>("urgency");
        QTest::addColumn<bool>("idle");
        QTest::newRow("soon") << Background::Urgency::Soon << false;
        QTest::newRow("ahead") << Background::Urgency::Ahead << true;
        // Urgent work after work ahead does not find itself on an idle thread.
        QTest::newRow("soon after ahead") << Background::Urgency::Soon << false;
    }
    void urgencySetsThePriority() {
        QFETCH(Background::Urgency, urgency);
        QFETCH(bool, idle);
        QThread* const gui = QThread::currentThread();
        auto f = Background::run(urgency, [gui] {
            return std::make_tuple(QThread::currentThread()->priority(),
                                   QThread::currentThread() != gui, sched_getscheduler(0));
        });
        const auto [seen, elsewhere, policy] = f.result();
        QCOMPARE(seen == QThread::IdlePriority, idle);
        QVERIFY(elsewhere);
        // What the kernel is told: an idle thread runs only when no other wants the processor.
        QCOMPARE(policy, idle ? SCHED_IDLE : SCHED_OTHER);
    }

    void resultsComeBackInFull() {
        QList<QFuture<QString>> futures;
        for (int i = 0; i < 20; ++i)
            futures << Background::run(Background::Urgency::Ahead,
                                       [i] { return QString(i * 1000, QLatin1Char('x')); });
        for (int i = 0; i < 20; ++i)
            QCOMPARE(futures[i].result().size(), i * 1000);
    }
};

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
