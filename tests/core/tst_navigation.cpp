// Where the arrows lead: one page back or forward, passing over the exercise pages already done.
// The states are set directly, including some a learner cannot reach, which pin the pass-over
// rules.
#include "navigation.h"

#include <algorithm>
#include <QtTest>

using Checked = QList<int>;
using Pages = QList<int>;

namespace {

// Only the page and the checked exercises are set; the mark, row values and help keep
// LessonState's defaults.
LessonState stateOn(int page, const Checked& checked) {
    LessonState state;
    state.page = page;
    for (const int e : checked)
        state.setChecked(ExerciseId(e));
    return state;
}

// Every id from 0 to ExerciseCount - 1, standing for a lesson with every exercise checked.
Checked everyExercise() {
    Checked all;
    for (int e = 0; e < ExerciseCount; ++e)
        all << e;
    return all;
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    // From page, exercises checked, arrow -> page; 0 is no move.
    void arrowLeadsTo_data() {
        // `next` picks the forward arrow when true and the back arrow when false.
        QTest::addColumn<int>("from");
        QTest::addColumn<Checked>("checked");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("to");

        // clang-format off
        QTest::newRow("next 1")                      << 1  << Checked{} << true << 2;
        QTest::newRow("next 4 (6 done)")             << 4  << Checked{Exercise6_1, Exercise6_2} << true << 5;
        QTest::newRow("next 5")                      << 5  << Checked{} << true << 6;
        // One answer of two leaves page 6 not done, so it is still shown.
        QTest::newRow("next 5 (one answer of 6)")    << 5  << Checked{Exercise6_1} << true << 6;
        QTest::newRow("next 5 (6 done)")             << 5  << Checked{Exercise6_1, Exercise6_2} << true << 7;
        QTest::newRow("next 9")                      << 9  << Checked{} << true << 10;
        // Forward, only the page next in line is looked at first: 11 being done does not pass over
        // 10, which is not.
        QTest::newRow("next 9 (only 11 done)")       << 9  << Checked{Exercise11_1, Exercise11_2} << true << 10;
        QTest::newRow("next 9 (10 done)")            << 9  << Checked{Exercise10_1, Exercise10_2} << true << 11;
        // Pass-overs chain: 10 and 11 both done, so from 9 the arrow goes straight to 12.
        QTest::newRow("next 9 (10, 11 done)")        << 9  << Checked{Exercise10_1, Exercise10_2, Exercise11_1, Exercise11_2} << true << 12;
        QTest::newRow("next 10 (11 done)")           << 10 << Checked{Exercise11_1, Exercise11_2} << true << 12;
        QTest::newRow("next 14")                     << 14 << Checked{} << true << 15;
        QTest::newRow("next 14 (15 first two)")      << 14 << Checked{Exercise15_1, Exercise15_2} << true << 16;
        // Rows 2 to 8 without row 1 do not make page 15 done, so it is shown.
        QTest::newRow("next 14 (15 but first two)")  << 14 << Checked{Exercise15_2, Exercise15_3, Exercise15_4, Exercise15_5, Exercise15_6, Exercise15_7, Exercise15_8} << true << 15;
        QTest::newRow("next 17")                     << 17 << Checked{} << true << 18;
        QTest::newRow("next 17 (only 19 done)")      << 17 << Checked{Exercise19_1} << true << 18;
        QTest::newRow("next 17 (18 first two)")      << 17 << Checked{Exercise18_1, Exercise18_2} << true << 19;
        QTest::newRow("next 17 (18, 19 done)")       << 17 << Checked{Exercise18_1, Exercise18_2, Exercise19_1} << true << 20;
        QTest::newRow("next 18 (19 done)")           << 18 << Checked{Exercise18_1, Exercise18_2, Exercise19_1} << true << 19;
        QTest::newRow("next 21")                     << 21 << Checked{} << true << 22;
        // 22 is the last page; next gives no page at all.
        QTest::newRow("next 22")                     << 22 << Checked{} << true << 0;

        QTest::newRow("previous 1")                  << 1  << Checked{} << false << 0;
        QTest::newRow("previous 2")                  << 2  << Checked{} << false << 1;
        QTest::newRow("previous 7")                  << 7  << Checked{} << false << 6;
        QTest::newRow("previous 7 (6 done)")         << 7  << Checked{Exercise6_1, Exercise6_2} << false << 5;
        QTest::newRow("previous 11")                 << 11 << Checked{} << false << 10;
        QTest::newRow("previous 11 (10 done)")       << 11 << Checked{Exercise10_1, Exercise10_2} << false << 9;
        // Back from 12, a done page 11 takes page 10 with it: the arrow lands on 9 though 10 is
        // not done, unlike the forward row "next 9 (only 11 done)".
        QTest::newRow("previous 12 (11 done)")       << 12 << Checked{Exercise11_1, Exercise11_2} << false << 9;
        // With only 10 done, 11 is shown on the way back.
        QTest::newRow("previous 12 (10 done)")       << 12 << Checked{Exercise10_1, Exercise10_2} << false << 11;
        QTest::newRow("previous 16")                 << 16 << Checked{} << false << 15;
        QTest::newRow("previous 16 (15 first two)")  << 16 << Checked{Exercise15_1, Exercise15_2} << false << 14;
        QTest::newRow("previous 19 (18 first two)")  << 19 << Checked{Exercise18_1, Exercise18_2} << false << 17;
        QTest::newRow("previous 19 (19 done)")       << 19 << Checked{Exercise19_1} << false << 18;
        QTest::newRow("previous 20")                 << 20 << Checked{Exercise18_1, Exercise18_2} << false << 19;
        // The same pairing on 18 and 19: a done 19 passes over 18 too, so back from 20 lands on
        // 17.
        QTest::newRow("previous 20 (19 done)")       << 20 << Checked{Exercise19_1} << false << 17;
        QTest::newRow("previous 22")                 << 22 << Checked{} << false << 21;
        // clang-format on
    }
    void arrowLeadsTo() {
        QFETCH(int, from);
        QFETCH(Checked, checked);
        QFETCH(bool, next);
        QFETCH(int, to);

        const LessonState state = stateOn(from, checked);
        const std::optional<int> page =
            next ? Navigation::next(state) : Navigation::previous(state);
        // When no move is expected, a page that does come back is printed in the failure message.
        if (to == 0)
            QVERIFY2(!page, qPrintable(QString::number(page.value_or(0))));
        else
            QCOMPARE(page.value_or(0), to);
    }

    // Page 15 and page 18 count as done on their first two answers; the others on all of theirs.
    void pageDone_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<Checked>("checked");
        QTest::addColumn<bool>("done");
        // clang-format off
        QTest::newRow("6, none")             << 6  << Checked{} << false;
        QTest::newRow("6, second only")      << 6  << Checked{Exercise6_2} << false;
        QTest::newRow("6, both")             << 6  << Checked{Exercise6_1, Exercise6_2} << true;
        QTest::newRow("10, first only")      << 10 << Checked{Exercise10_1} << false;
        QTest::newRow("10, both")            << 10 << Checked{Exercise10_1, Exercise10_2} << true;
        QTest::newRow("11, both")            << 11 << Checked{Exercise11_1, Exercise11_2} << true;
        QTest::newRow("11, first only")      << 11 << Checked{Exercise11_1} << false;
        QTest::newRow("15, first two")       << 15 << Checked{Exercise15_1, Exercise15_2} << true;
        QTest::newRow("15, rows 2 to 8")     << 15 << Checked{Exercise15_2, Exercise15_3, Exercise15_4, Exercise15_5, Exercise15_6, Exercise15_7, Exercise15_8} << false;
        QTest::newRow("18, first two")       << 18 << Checked{Exercise18_1, Exercise18_2} << true;
        QTest::newRow("18, rows 1, 3 to 7")  << 18 << Checked{Exercise18_1, Exercise18_3, Exercise18_4, Exercise18_5, Exercise18_6, Exercise18_7} << false;
        QTest::newRow("19")                  << 19 << Checked{Exercise19_1} << true;
        QTest::newRow("19, not checked")     << 19 << Checked{} << false;
        // A page without exercises, 22 and numbers outside 1 to 22 are never done, even with every
        // exercise checked.
        QTest::newRow("7, everything")       << 7  << everyExercise() << false;
        QTest::newRow("22, everything")      << 22 << everyExercise() << false;
        QTest::newRow("0, everything")       << 0  << everyExercise() << false;
        QTest::newRow("23, everything")      << 23 << everyExercise() << false;
        // clang-format on
    }
    void pageDone() {
        QFETCH(int, page);
        QFETCH(Checked, checked);
        QFETCH(bool, done);
        // The page to judge is passed in; the state stands on page 1, so its own page plays no
        // part.
        QCOMPARE(Navigation::pageDone(page, stateOn(1, checked)), done);
    }

    // The pages an arrow held down shows, from one end of the lesson to the other.
    void walkThroughTheLesson_data() {
        QTest::addColumn<Checked>("checked");
        QTest::addColumn<bool>("next");
        QTest::addColumn<Pages>("pages");
        Pages every;
        for (int page = 1; page <= 22; ++page)
            every << page;
        Pages back = every;
        std::reverse(back.begin(), back.end());
        // clang-format off
        QTest::newRow("forward, nothing done") << Checked{} << true << every;
        QTest::newRow("back, nothing done")    << Checked{} << false << back;
        // With all done, pages 6, 10, 11, 15, 18 and 19 are passed over, leaving 16 of the 22
        // pages.
        QTest::newRow("forward, all done")     << everyExercise() << true
            << Pages{1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 14, 16, 17, 20, 21, 22};
        QTest::newRow("back, all done")        << everyExercise() << false
            << Pages{22, 21, 20, 17, 16, 14, 13, 12, 9, 8, 7, 5, 4, 3, 2, 1};
        // clang-format on
    }
    void walkThroughTheLesson() {
        QFETCH(Checked, checked);
        QFETCH(bool, next);
        QFETCH(Pages, pages);
        // The walk starts at page 1 going forward and at page 22 going back.
        LessonState state = stateOn(next ? 1 : 22, checked);
        Pages shown{state.page};
        for (;;) {
            const std::optional<int> page =
                next ? Navigation::next(state) : Navigation::previous(state);
            // The size guard ends a walk that would go round for ever once more than 22 pages are
            // shown; the comparison below then fails.
            if (!page || shown.size() > 22)
                break;
            state.page = *page;
            shown << *page;
        }
        QCOMPARE(shown, pages);
    }

    // Where the arrows lead depends on the page and the checks only: neither the mark, the rows'
    // values nor the help bought change it.
    void onlyPageAndChecksCount() {
        for (int page = 1; page <= 22; ++page) {
            const LessonState plain = stateOn(page, {Exercise6_1, Exercise6_2, Exercise10_1,
                                                     Exercise10_2, Exercise18_1, Exercise18_2});
            // busy shares plain's page and checks but has a mark below 0, every row filled with
            // the same value and text, and every help bought.
            LessonState busy = plain;
            busy.mark = Mark::of(-0.15);
            busy.rowValues.fill(53.48f);
            busy.rowTexts.fill(QStringLiteral("53,48"));
            busy.helpBought.fill(true);
            QCOMPARE(Navigation::next(busy).value_or(0), Navigation::next(plain).value_or(0));
            QCOMPARE(Navigation::previous(busy).value_or(0),
                     Navigation::previous(plain).value_or(0));
        }
    }
};

QTEST_APPLESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
