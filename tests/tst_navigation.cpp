// The arrow buttons: one page back or forward, passing over the exercise pages already done.
#include "calculatrice.h"
#include "cour2p.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"

#include <QtTest>

using Flags = QList<int>;

// Each slot builds its own Cour2p window. The rows of clickLeadsTo_data feed clickLeadsTo one at a
// time, and cleanup runs after each row.
class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    // This runs after every test function and after each data row, so nothing Calculatrice loaded
    // on one page reaches the next case.
    void cleanup() { Calculatrice::unload(); }

    // From page, flags set, button clicked -> page composed; 0 is no move and no composition.
    void clickLeadsTo_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<bool>("next");
        // A value of 0 marks a click that must leave both NumPage and Label1 as they were.
        QTest::addColumn<int>("to");

        // clang-format off
        QTest::newRow("S 1")                      << 1  << Flags{} << true << 2;
        QTest::newRow("S 4 (6 done)")             << 4  << Flags{Exercise6_1, Exercise6_2} << true << 5;
        QTest::newRow("S 5")                      << 5  << Flags{} << true << 6;
        // With only one of page 6's two flags set, the click stops on 6: a page is passed over
        // only when both of its flags are set.
        QTest::newRow("S 5 (one answer of 6)")    << 5  << Flags{Exercise6_1} << true << 6;
        QTest::newRow("S 5 (6 done)")             << 5  << Flags{Exercise6_1, Exercise6_2} << true << 7;
        QTest::newRow("S 9")                      << 9  << Flags{} << true << 10;
        QTest::newRow("S 9 (only 11 done)")       << 9  << Flags{Exercise11_1, Exercise11_2} << true << 10;
        QTest::newRow("S 9 (10 done)")            << 9  << Flags{Exercise10_1, Exercise10_2} << true << 11;
        // Passing over chains: with 10 and 11 both done, one click from 9 lands on 12.
        QTest::newRow("S 9 (10, 11 done)")        << 9  << Flags{Exercise10_1, Exercise10_2, Exercise11_1, Exercise11_2} << true << 12;
        QTest::newRow("S 10 (11 done)")           << 10 << Flags{Exercise11_1, Exercise11_2} << true << 12;
        QTest::newRow("S 14")                     << 14 << Flags{} << true << 15;
        QTest::newRow("S 14 (15 first two)")      << 14 << Flags{Exercise15_1, Exercise15_2} << true << 16;
        // Page 15 is judged by Exercise15_1 and Exercise15_2 alone. The six other flags, without
        // those two, still stop the learner on 15.
        QTest::newRow("S 14 (15 but first two)")  << 14 << Flags{Exercise15_2, Exercise15_3, Exercise15_4, Exercise15_5, Exercise15_6, Exercise15_7, Exercise15_8} << true << 15;
        QTest::newRow("S 17")                     << 17 << Flags{} << true << 18;
        // Page 19 has a single flag, Exercise19_1, and it does not affect a stop on 18.
        QTest::newRow("S 17 (only 19 done)")      << 17 << Flags{Exercise19_1} << true << 18;
        QTest::newRow("S 17 (18 first two)")      << 17 << Flags{Exercise18_1, Exercise18_2} << true << 19;
        QTest::newRow("S 17 (18, 19 done)")       << 17 << Flags{Exercise18_1, Exercise18_2, Exercise19_1} << true << 20;
        QTest::newRow("S 18 (19 done)")           << 18 << Flags{Exercise18_1, Exercise18_2, Exercise19_1} << true << 19;
        QTest::newRow("S 21")                     << 21 << Flags{} << true << 22;
        // Page 22 is the last page, so the forward arrow is expected to do nothing there.
        QTest::newRow("S 22")                     << 22 << Flags{} << true << 0;

        // Page 1 is the first page, so the back arrow is expected to do nothing there.
        QTest::newRow("P 1")                      << 1  << Flags{} << false << 0;
        QTest::newRow("P 2")                      << 2  << Flags{} << false << 1;
        QTest::newRow("P 7")                      << 7  << Flags{} << false << 6;
        QTest::newRow("P 7 (6 done)")             << 7  << Flags{Exercise6_1, Exercise6_2} << false << 5;
        QTest::newRow("P 11")                     << 11 << Flags{} << false << 10;
        QTest::newRow("P 11 (10 done)")           << 11 << Flags{Exercise10_1, Exercise10_2} << false << 9;
        // Back from 12 over a done page 11, the click is expected on 9, passing page 10 as well,
        // although no flag of 10 is set.
        QTest::newRow("P 12 (11 done)")           << 12 << Flags{Exercise11_1, Exercise11_2} << false << 9;
        QTest::newRow("P 12 (10 done)")           << 12 << Flags{Exercise10_1, Exercise10_2} << false << 11;
        QTest::newRow("P 16")                     << 16 << Flags{} << false << 15;
        QTest::newRow("P 16 (15 first two)")      << 16 << Flags{Exercise15_1, Exercise15_2} << false << 14;
        QTest::newRow("P 19 (18 first two)")      << 19 << Flags{Exercise18_1, Exercise18_2} << false << 17;
        // The page's own flag plays no part in leaving it: 19 done still goes back one, to 18.
        QTest::newRow("P 19 (19 done)")           << 19 << Flags{Exercise19_1} << false << 18;
        QTest::newRow("P 20")                     << 20 << Flags{Exercise18_1, Exercise18_2} << false << 19;
        // This is the same shape as the row from 12: back over a done 19 lands on 17, passing 18.
        QTest::newRow("P 20 (19 done)")           << 20 << Flags{Exercise19_1} << false << 17;
        QTest::newRow("P 22")                     << 22 << Flags{} << false << 21;
        // clang-format on
    }
    void clickLeadsTo() {
        QFETCH(int, from);
        QFETCH(Flags, flags);
        QFETCH(bool, next);
        QFETCH(int, to);

        Cour2p w;
        w.form().show();
        w.Form_Activate();
        // The page is set straight after activation, so the starting page itself is never
        // composed; only the click can compose.
        w.state().NumPage = qint16(from);
        for (const int f : flags)
            w.state().setFlag(ExerciseId(f));
        // The first display wrote "1"; a composition writes the new page number.
        w.Label1->setCaption(QStringLiteral("-"));

        (next ? w.B_Pag_S : w.B_Pag_P)->click();

        if (to == 0) {
            QCOMPARE(w.state().NumPage, qint16(from));
            QCOMPARE(w.Label1->caption(), QStringLiteral("-"));
        } else {
            QCOMPARE(w.state().NumPage, qint16(to));
            QCOMPARE(w.Label1->caption(), QString::number(to));
        }
        // Every flag is checked, not just those listed, so a click must neither set nor clear any
        // flag. An id outside the list must stay false.
        for (int f = 0; f < ExerciseCount; ++f)
            QCOMPARE(w.state().flag(ExerciseId(f)), flags.contains(f));
    }

    // An exercise page disables both arrows, so the only way on is once the page is checked.
    void exercisePageHoldsTheLearner() {
        Cour2p w;
        w.form().show();
        w.Form_Activate();
        // Page 5 has no exercise, so the next click below moves freely on to page 6.
        w.state().NumPage = 5;
        w.B_Pag_S->click();
        QCOMPARE(w.state().NumPage, qint16(6));
        // On page 6 both arrows are disabled, so neither of the next two clicks may change the
        // page.
        w.B_Pag_S->click();
        w.B_Pag_P->click();
        QCOMPARE(w.state().NumPage, qint16(6));
    }
};

// QTEST_MAIN supplies main(). The moc include below is needed because this Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
