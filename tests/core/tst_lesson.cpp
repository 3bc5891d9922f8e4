// The lesson without a window: what a stepped box shows, what a check answers and earns, the help
// and its price, the page changes, the end of the lesson, and what the observers are told.
#include "learner.h"
#include "lesson.h"
#include "lessonobserver.h"

#include <QtTest>

namespace {

// Records what the lesson announces, one line per outcome, into a log it may share with others.
class EventLog : public LessonObserver {
public:
    // With no shared list the log writes into its own `events`; with one, `events` stays empty and
    // lines go to the shared list. A non-empty name becomes a prefix plus one space ("A started"),
    // and an empty name adds nothing, so unshared logs read bare.
    explicit EventLog(QStringList* shared = nullptr, const QString& name = QString())
        : m_log(shared ? shared : &events),
          m_prefix(name.isEmpty() ? name : name + QLatin1Char(' ')) {}

    // Filled only when no shared list was given; tests that compare `events` therefore use
    // unshared logs.
    QStringList events;
    // Every RowCheck received, in order, whichever list the lines go to, so tests can read fields
    // the text line leaves out (page, row, exercise index, answer, value, expected).
    std::vector<RowCheck> checks;

    // Start and page changes become one short line each, so tests can compare the whole sequence
    // of outcomes as a string list.
    void lessonStarted() override { add(QStringLiteral("started")); }
    void pageShown(int page) override { add(QStringLiteral("page %1").arg(page)); }
    // The line is id, shown text, verdict, points and mark after, with " done" when the check
    // completed the page, for example "6.2 5,23 wrong -0,5 = 0,5 done".
    void rowChecked(const RowCheck& c) override {
        checks.push_back(c);
        add(QStringLiteral("%1 %2 %3 %4 = %5%6")
                .arg(c.id, c.shown, c.right ? QStringLiteral("right") : QStringLiteral("wrong"),
                     c.points.text(), c.markAfter.text(),
                     c.pageDone ? QStringLiteral(" done") : QString()));
    }
    // The page goes in through the integer arg, then cost and mark after through the two-string
    // arg: "help 10 0,1 = 0,4".
    void helpBought(const HelpPurchase& h) override {
        add(QStringLiteral("help %1 %2 = %3").arg(h.page).arg(h.cost.text(), h.markAfter.text()));
    }
    void lessonFinished(Mark mark) override { add(QStringLiteral("finished %1").arg(mark.text())); }
    // The flag tells whether the closing page had been reached, so a close on page 21 and one on
    // page 22 give different lines.
    void lessonClosed(bool finished) override {
        add(finished ? QStringLiteral("closed finished") : QStringLiteral("closed unfinished"));
    }

private:
    // Every line passes through here, so the prefix sits on each line of a shared log.
    void add(const QString& event) { *m_log << m_prefix + event; }

    QStringList* m_log;
    QString m_prefix;
};

// Forward to `page`, every exercise page before it answered right.
bool reach(Learner& l, int page) {
    // Each exercise page before `page` is turned to in turn and all its rows answered right. The
    // loop ends at the first exercise page not before `page`, which is left unanswered, so a test
    // on an exercise page starts there with all rows open.
    for (const int exercisePage : Learner::ExercisePages) {
        if (exercisePage >= page)
            break;
        // A false return stops at the first refusal; callers print `l.failure` with it.
        if (!l.turnTo(exercisePage))
            return false;
        for (const int row : Learner::rowsOf(exercisePage)) {
            // Rows are clicked as "<row>r" tokens, the same form the walk strings use.
            if (!l.click(QString::number(row) + QLatin1Char('r')))
                return false;
        }
    }
    // The last turn reaches `page` itself, whether or not it holds exercises.
    return l.turnTo(page);
}

// "53,48" for 5348 hundredths: the decimal a stepper setting stands for, worked out in integers.
QString exactDecimal(int setting, int divisor) {
    // Any divisor other than 10 is taken as two decimals, so only 10 and 100 give sensible text.
    const int digits = divisor == 10 ? 1 : 2;
    // The remainder is padded on the left before trailing zeros go: 5 of 100 pads to "05" and
    // gives "0,05"; 1200 of 100 gives "00", chopped to nothing, so the text is just "12"; 605 of
    // 10 gives "5" and "60,5". Settings are taken as non-negative.
    QString fraction = QString::number(setting % divisor).rightJustified(digits, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString whole = QString::number(setting / divisor);
    // The comma is the decimal separator, as the lesson shows it; no fraction leaves the whole
    // number alone.
    return fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
}

} // namespace

// Each test builds its own Learner or Lesson, so no state carries from one test to the next;
// observers added are removed before the log goes out of scope.
class TestLesson : public QObject {
    Q_OBJECT

private slots:
    // ---- stepping ------------------------------------------------------------------------

    // Tenths on every row of page 15, on row 5 of page 18 and on page 19; hundredths elsewhere.
    void stepShowsTheValueInTheBox_data() {
        // One row per box: the page reached, the row stepped, the stepper setting, and the text
        // and value the box must then show.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        // clang-format off
        QTest::newRow("6/1 right")        << 6  << 1 << 5348 << "53,48" << 53.48f;
        // The right settings of page 6 sit here: 5348 on row 1 and 522 on row 2; other tests step
        // one off these to get wrong answers.
        QTest::newRow("6/2 right")        << 6  << 2 << 522  << "5,22"  << 5.22f;
        QTest::newRow("6/1 below one")    << 6  << 1 << 5    << "0,05"  << 0.05f;
        QTest::newRow("10/1 start")       << 10 << 1 << 164  << "1,64"  << 1.64f;
        QTest::newRow("10/2 one tenth")   << 10 << 2 << 250  << "2,5"   << 2.5f;
        QTest::newRow("11/2 whole")       << 11 << 2 << 1200 << "12"    << 12.0f;
        // The same setting reads ten times larger in tenths: 200 shows "20" on page 15, where in
        // hundredths it would be "2".
        QTest::newRow("15/1 right")       << 15 << 1 << 200  << "20"    << 20.0f;
        QTest::newRow("15/1 start")       << 15 << 1 << 260  << "26"    << 26.0f;
        QTest::newRow("15/4 half")        << 15 << 4 << 605  << "60,5"  << 60.5f;
        QTest::newRow("15/8 small")       << 15 << 8 << 15   << "1,5"   << 1.5f;
        // Setting 0 shows "0", not the "0,0" a box shows on arrival before any step.
        QTest::newRow("15/3 zero")        << 15 << 3 << 0    << "0"     << 0.0f;
        QTest::newRow("18/1 hundredths")  << 18 << 1 << 997  << "9,97"  << 9.97f;
        QTest::newRow("18/4 hundredths")  << 18 << 4 << 1995 << "19,95" << 19.95f;
        // On page 18 the scale changes inside the page: 1995 on row 4 reads "19,95", while 1719 on
        // row 5 reads "171,9".
        QTest::newRow("18/5 tenths")      << 18 << 5 << 1719 << "171,9" << 171.9f;
        QTest::newRow("18/6 hundredths")  << 18 << 6 << 12   << "0,12"  << 0.12f;
        QTest::newRow("18/7 hundredths")  << 18 << 7 << 950  << "9,5"   << 9.5f;
        QTest::newRow("19/1 right")       << 19 << 1 << 2197 << "219,7" << 219.7f;
        QTest::newRow("19/1 start")       << 19 << 1 << 403  << "40,3"  << 40.3f;
        // clang-format on
    }
    void stepShowsTheValueInTheBox() {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, setting);
        QFETCH(QString, text);
        QFETCH(float, value);
        Learner l;
        QVERIFY2(reach(l, page), qPrintable(l.failure));
        // A refused step gives no text; "(nothing)" makes that failure readable in the comparison.
        QCOMPARE(l.lesson.step(row, setting).value_or(QStringLiteral("(nothing)")), text);
        QCOMPARE(l.lesson.state().rowText(row), text);
        // QCOMPARE on floats compares fuzzily, so 53.48f matches the value however it is rounded.
        QCOMPARE(l.lesson.state().rowValue(row), value);
        // Only the row's own box moves.
        for (int other = 1; other <= LessonState::RowCount; ++other) {
            if (other == row)
                continue;
            QCOMPARE(l.lesson.state().rowText(other), QStringLiteral("0,0"));
            QCOMPARE(l.lesson.state().rowValue(other), 0.0f);
        }
    }

    // Every setting a stepper can hold shows as its exact decimal, in either scale: no exponent and
    // no binary noise.
    void everySettingShowsItsExactDecimal_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("divisor");
        // One page per scale is enough, since the scale depends on page and row and not on the
        // setting.
        QTest::newRow("hundredths, page 6") << 6 << 100;
        QTest::newRow("tenths, page 15") << 15 << 10;
    }
    void everySettingShowsItsExactDecimal() {
        QFETCH(int, page);
        QFETCH(int, divisor);
        Learner l;
        QVERIFY2(reach(l, page), qPrintable(l.failure));
        // All 10000 settings of row 1 are tried; row 1 is never checked here, so each step is
        // accepted, and a refused one would show as an empty text and fail.
        for (int setting = 0; setting <= 9999; ++setting) {
            const QString shown = l.lesson.step(1, setting).value_or(QString());
            const QString exact = exactDecimal(setting, divisor);
            // QFAIL fires only on a mismatch, and ends the test at the first one, naming the
            // setting.
            if (shown != exact)
                QFAIL(qPrintable(
                    QStringLiteral("%1 shows \"%2\", not %3").arg(setting).arg(shown, exact)));
        }
    }

    // A row's box shows "0,0" on arrival and counts as 0, whatever an earlier page left in it.
    void aRowNotSteppedOnThisPageChecksAsZero() {
        Learner l;
        // "1r 2r" answers both rows of page 6 right, so row 1 holds 53,48 when the page is left.
        QVERIFY2(l.walk("1r 2r"), qPrintable(l.failure));
        QCOMPARE(l.lesson.state().rowValue(1), 53.48f);
        // Turning to page 10 must reset every box, not only those page 10 uses.
        QVERIFY2(l.turnTo(10), qPrintable(l.failure));
        for (int row = 1; row <= LessonState::RowCount; ++row) {
            QCOMPARE(l.lesson.state().rowText(row), QStringLiteral("0,0"));
            QCOMPARE(l.lesson.state().rowValue(row), 0.0f);
        }
        // The check runs on the reset 0, which is not page 10's answer, and the record keeps the
        // arrival text "0,0" as what was shown.
        const auto check = l.lesson.check(1);
        QVERIFY(check);
        QVERIFY(!check->right);
        QCOMPARE(l.lesson.record().answer(Exercise10_1)->shown, QStringLiteral("0,0"));
    }

    // ---- checking ------------------------------------------------------------------------

    // Each exercise checked last on its page, the others of the page right: right only at the
    // setting that gives the expected value, wrong one step either side.
    void eachExercise_data() {
        // Three rows per exercise, by index into exercises(): the right setting, one above and one
        // below, named like "15.4 above".
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("offset");
        for (int i = 0; i < int(Learner::exercises().size()); ++i) {
            const Learner::Exercise& e = Learner::exercises()[size_t(i)];
            QTest::addRow("%d.%d right", e.page, e.row) << i << 0;
            QTest::addRow("%d.%d above", e.page, e.row) << i << 1;
            QTest::addRow("%d.%d below", e.page, e.row) << i << -1;
        }
    }
    void eachExercise() {
        QFETCH(int, index);
        QFETCH(int, offset);
        const Learner::Exercise& e = Learner::exercises()[size_t(index)];
        Learner l;
        QVERIFY2(reach(l, e.page), qPrintable(l.failure));
        // The other rows of the page are answered right first, so the row under test is the last
        // open one and its check must complete the page.
        for (const int row : Learner::rowsOf(e.page)) {
            if (row != e.row)
                QVERIFY2(l.click(QStringLiteral("%1r").arg(row)), qPrintable(l.failure));
        }
        // The log is added only after the page is prepared, so `checks` holds this one check
        // alone.
        EventLog log;
        l.lesson.addObserver(&log);
        const Mark before = l.lesson.mark();
        // A mark above zero makes a wrong answer cost the full 0,5; at zero or below a wrong
        // answer costs nothing, which would change `points`.
        QVERIFY(before.aboveZero());
        const QString shown = l.lesson.step(e.row, e.rightAt + offset).value_or(QString());
        // A step alone never counts as a check.
        QVERIFY(!l.lesson.rowChecked(e.row));

        const auto check = l.lesson.check(e.row);
        QVERIFY(check);
        const bool right = offset == 0;
        // A right answer earns the exercise's points given in hundredths (85 gives 0,85, as page
        // 15 earns), a wrong one -0,5.
        const Mark points = right ? Mark::fromHundredths(e.points) : Mark::of(-0.5);
        QCOMPARE(check->right, right);
        QCOMPARE(check->exercise->page, e.page);
        QCOMPARE(check->exercise->row, e.row);
        QCOMPARE(check->points, points);
        QCOMPARE(check->mark, before + points);
        QCOMPARE(l.lesson.mark(), before + points);
        QVERIFY(check->pageDone);
        QVERIFY(l.lesson.pageComplete());
        QVERIFY(l.lesson.rowChecked(e.row));

        // What the observers hear of it.
        QCOMPARE(log.checks.size(), size_t(1));
        const RowCheck& told = log.checks.front();
        QCOMPARE(told.page, e.page);
        QCOMPARE(told.row, e.row);
        // The told exercise index equals the index into exercises(); ExerciseId(index) on the
        // record relies on the same order.
        QCOMPARE(told.exercise, index);
        QCOMPARE(told.id, QStringLiteral("%1.%2").arg(e.page).arg(e.row));
        QCOMPARE(told.shown, shown);
        QCOMPARE(told.answer, QString::fromUtf8(e.answer));
        // Right exactly when the value compares equal to the expected one, without tolerance.
        QCOMPARE(told.value == told.expected, right);
        QCOMPARE(told.right, right);
        QCOMPARE(told.points, points);
        QCOMPARE(told.markAfter, before + points);
        QVERIFY(told.pageDone);

        // The record keeps the shown text, the verdict and the mark change of the check, the same
        // as the observers were told.
        const auto& kept = l.lesson.record().answer(ExerciseId(index));
        QVERIFY(kept);
        QCOMPARE(kept->shown, shown);
        QCOMPARE(kept->right, right);
        QCOMPARE(kept->change, points);
        l.lesson.removeObserver(&log);
    }

    // 0,5 off a wrong answer only while the mark is above 0: it may end below 0, and then stays.
    void wrongAnswerCost_data() {
        // `marks` lists the mark after each check and each help bought, joined by spaces;
        // `lastChange` is what the last check changed.
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("lastChange");
        // From 0: right gives 1, wrong takes it to 0,5, wrong again to 0; at 0, which is not above
        // 0, the last wrong costs nothing.
        QTest::newRow("to 0, which is not above 0") << "1r 2x | 1x 2x"
                                                    << "1 0,5 0 0"
                                                    << "0";
        // Six wrongs at 0 cost nothing; on page 15 a right gives 0,85, then 0,35, then -0,15
        // because 0,35 is above 0; at -0,15 the fourth wrong costs 0.
        QTest::newRow("below 0, then nothing left to lose") << "1x 2x | 1x 2x | 1x 2x | 1r 2x 3x 4x"
                                                            << "0 0 0 0 0 0 0,85 0,35 -0,15 -0,15"
                                                            << "0";
        QTest::newRow("from 0,35 to -0,15") << "1x 2x | 1x 2x | 1x 2x | 1r 2x 3x"
                                            << "0 0 0 0 0 0 0,85 0,35 -0,15"
                                            << "-0,5";
        QTest::newRow("three times 0,85") << "1x 2x | 1x 2x | 1x 2x | 5r 6r 7r"
                                          << "0 0 0 0 0 0 0,85 1,7 2,55"
                                          << "0,85";
        // The help at 0,5 costs 0,1 (0,4), a wrong takes 0,4 to -0,1, the next wrong costs
        // nothing; on page 11 a right lifts -0,1 to 0,9, and a wrong then costs 0,5 again, to 0,4.
        QTest::newRow("up again from below 0") << "1r 2x | ? 1x 2x | 2r 1x"
                                               << "1 0,5 0,4 -0,1 -0,1 0,9 0,4"
                                               << "-0,5";
    }
    void wrongAnswerCost() {
        QFETCH(QString, clicks);
        QFETCH(QString, marks);
        QFETCH(QString, lastChange);
        Learner l;
        EventLog log;
        l.lesson.addObserver(&log);
        QVERIFY2(l.walk(qPrintable(clicks)), qPrintable(l.failure));
        QCOMPARE(l.marks.join(QLatin1Char(' ')), marks);
        // What the last check changed, as told and as the record keeps it.
        QVERIFY(!log.checks.empty());
        const RowCheck& last = log.checks.back();
        QCOMPARE(last.points.text(), lastChange);
        // The record's change for the same exercise must match what the observer was told.
        QCOMPARE(l.lesson.record().answer(ExerciseId(last.exercise))->change.text(), lastChange);
        l.lesson.removeObserver(&log);
    }

    // One attempt per row: a second check answers nothing, changes nothing and tells no one.
    void oneAttemptPerRow_data() {
        QTest::addColumn<QString>("first");
        QTest::newRow("after a right answer") << "1r";
        QTest::newRow("after a wrong answer") << "1x";
    }
    void oneAttemptPerRow() {
        QFETCH(QString, first);
        Learner l;
        QVERIFY2(l.walk(qPrintable(first)), qPrintable(l.failure));
        EventLog log;
        l.lesson.addObserver(&log);
        const Mark mark = l.lesson.mark();
        // The row was already checked by the walk, so a second check returns nothing.
        QVERIFY(!l.lesson.check(1));
        // Stepping to the right value does not open the row again.
        QVERIFY(!l.lesson.step(1, 5348));
        QVERIFY(!l.lesson.check(1));
        QCOMPARE(l.lesson.mark(), mark);
        // Page 6 has a second row still open, so the page is not complete.
        QVERIFY(!l.lesson.pageComplete());
        // Refused steps and checks tell the observers nothing.
        QCOMPARE(log.events, QStringList());
        l.lesson.removeObserver(&log);
    }

    // A checked row keeps the value and the text it was checked with; the other rows still step.
    void aCheckedRowNoLongerSteps() {
        Learner l;
        QVERIFY2(reach(l, 15), qPrintable(l.failure));
        // Page 15 counts in tenths, so setting 255 reads "25,5".
        QCOMPARE(l.lesson.step(2, 255).value_or(QString()), QStringLiteral("25,5"));
        QVERIFY(l.lesson.check(2));
        QVERIFY(l.lesson.rowChecked(2));
        // Once checked, a step on the row is refused and its box keeps the checked value.
        QVERIFY(!l.lesson.step(2, 250));
        QCOMPARE(l.lesson.state().rowText(2), QStringLiteral("25,5"));
        QCOMPARE(l.lesson.state().rowValue(2), 25.5f);
        // Row 3 still steps: 150 in tenths reads "15".
        QCOMPARE(l.lesson.step(3, 150).value_or(QString()), QStringLiteral("15"));
        QVERIFY(!l.lesson.rowChecked(3));
        QCOMPARE(l.lesson.record().answer(Exercise15_2)->shown, QStringLiteral("25,5"));
    }

    // A row that holds no exercise on the page checks nothing; rows beyond 1..8 do not step.
    void rowWithoutExercise_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        // Page 10 has two exercise rows, page 18 has seven, page 19 one, and page 7 none; rows 0
        // and 9 lie outside 1..8.
        QTest::newRow("page 10 row 3") << 10 << 3;
        QTest::newRow("page 18 row 8") << 18 << 8;
        QTest::newRow("page 19 row 2") << 19 << 2;
        QTest::newRow("page 7 row 1") << 7 << 1;
        QTest::newRow("page 6 row 0") << 6 << 0;
        QTest::newRow("page 15 row 9") << 15 << 9;
    }
    void rowWithoutExercise() {
        QFETCH(int, page);
        QFETCH(int, row);
        Learner l;
        QVERIFY2(reach(l, page), qPrintable(l.failure));
        EventLog log;
        l.lesson.addObserver(&log);
        const Mark mark = l.lesson.mark();
        const LessonState before = l.lesson.state();
        // A row inside 1..8 steps even without an exercise; only rows outside that range refuse
        // the step.
        if (row < 1 || row > LessonState::RowCount)
            QVERIFY(!l.lesson.step(row, 100));
        else
            QVERIFY(l.lesson.step(row, 100));
        QVERIFY(!l.lesson.check(row));
        QVERIFY(!l.lesson.rowChecked(row));
        QCOMPARE(l.lesson.mark(), mark);
        // The whole checked set must be unchanged, not just this row's flag.
        QVERIFY(l.lesson.state().checked == before.checked);
        QCOMPARE(log.events, QStringList());
        l.lesson.removeObserver(&log);
    }

    // Each row is checked on its own value, the one its box shows, whichever row moved last.
    void eachRowIsCheckedOnItsOwnValue_data() {
        // Every row of this data starts from a mark of 0, so the final mark is the sum of the
        // checks' points alone.
        QTest::addColumn<QString>("before");   // clicks that bring the learner to the page at 0
        QTest::addColumn<QList<int>>("steps"); // row, setting, row, setting ...
        QTest::addColumn<QList<int>>("checks");
        QTest::addColumn<QString>("outcomes"); // R right, W wrong, one per check
        QTest::addColumn<QString>("mark");
        // Wrong answers at a mark of 0 cost nothing, so each prefix reaches its page still at 0.
        const QString to10 = QStringLiteral("1x 2x |");
        const QString to15 = QStringLiteral("1x 2x | 1x 2x | 1x 2x |");
        const QString to18 = to15 + QStringLiteral(" 1x 2x 3x 4x 5x 6x 7x 8x |");
        // Row and setting pairs that put every row of page 15 on its right value, read in tenths:
        // 20, 25, 15, 60, 2, 2, 2, 30.
        const QList<int> allOf15 = {1, 200, 2, 250, 3, 150, 4, 600, 5, 20, 6, 20, 7, 20, 8, 300};
        // clang-format off
        QTest::newRow("page 10: row 2 set after row 1, row 1 checked first")
            << to10 << QList<int>{1, 106, 2, 119} << QList<int>{1, 2} << "RR" << "2";
        // Row 1 checked at its arrival 0 is wrong, but at mark 0 it costs nothing; row 2 right
        // gives 0,85.
        QTest::newRow("page 15: row 2 set to 25, row 1 left at 0")
            << to15 << QList<int>{2, 250} << QList<int>{1, 2} << "WR" << "0,85";
        // Eight rights at 0,85 each give 8 × 0,85 = 6,8, in either checking order.
        QTest::newRow("page 15: all eight set, then checked")
            << to15 << allOf15 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "RRRRRRRR" << "6,8";
        QTest::newRow("page 15: all eight set, checked last to first")
            << to15 << allOf15 << QList<int>{8, 7, 6, 5, 4, 3, 2, 1} << "RRRRRRRR" << "6,8";
        // Row 1 is checked on its latest setting, 200, not the 210 it held while row 2 moved: two
        // rights, 1,7.
        QTest::newRow("page 15: row 1 set away and back around row 2")
            << to15 << QList<int>{1, 210, 2, 250, 1, 200} << QList<int>{2, 1} << "RR" << "1,7";
        // 523 is one above page 6's right 522: 1 for row 1, then -0,5, giving 0,5.
        QTest::newRow("page 6: row 2 set wrong after row 1 right")
            << "" << QList<int>{1, 5348, 2, 523} << QList<int>{1, 2} << "RW" << "0,5";
        QTest::newRow("page 6: row 2 right, row 1 set wrong after it")
            << "" << QList<int>{2, 522, 1, 5347} << QList<int>{2, 1} << "RW" << "0,5";
        QTest::newRow("page 18: row 5 in tenths after row 4 in hundredths")
            << to18 << QList<int>{4, 1995, 5, 1719} << QList<int>{4, 5} << "RR" << "1,7";
        // clang-format on
    }
    void eachRowIsCheckedOnItsOwnValue() {
        QFETCH(QString, before);
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, checks);
        QFETCH(QString, outcomes);
        QFETCH(QString, mark);
        Learner l;
        QVERIFY2(l.walk(qPrintable(before)), qPrintable(l.failure));
        QCOMPARE(l.lesson.mark(), Mark());
        // Steps are read in pairs; an odd trailing number would be skipped.
        for (int i = 0; i + 1 < steps.size(); i += 2)
            QVERIFY(l.lesson.step(steps[i], steps[i + 1]));
        QString seen;
        for (const int row : checks) {
            const auto check = l.lesson.check(row);
            QVERIFY(check);
            seen += QLatin1Char(check->right ? 'R' : 'W');
        }
        QCOMPARE(seen, outcomes);
        QCOMPARE(l.lesson.mark().text(), mark);
    }

    // The page is done on the check of its last row, in whatever order its rows are checked.
    void pageCompletesOnItsLastCheck_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("order");
        // Page 18 has seven rows and page 19 one; the orders put a different row last each time.
        QTest::newRow("page 6") << 6 << QList<int>{2, 1};
        QTest::newRow("page 10") << 10 << QList<int>{1, 2};
        QTest::newRow("page 11") << 11 << QList<int>{2, 1};
        QTest::newRow("page 15 in order") << 15 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("page 15 row 5 last") << 15 << QList<int>{8, 7, 1, 2, 6, 3, 4, 5};
        QTest::newRow("page 18") << 18 << QList<int>{7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("page 19") << 19 << QList<int>{1};
    }
    void pageCompletesOnItsLastCheck() {
        QFETCH(int, page);
        QFETCH(QList<int>, order);
        Learner l;
        QVERIFY2(reach(l, page), qPrintable(l.failure));
        for (int i = 0; i < order.size(); ++i) {
            const bool last = i == order.size() - 1;
            // Before each check the page must still be open, including before the first.
            QVERIFY(!l.lesson.pageComplete());
            // Right or wrong makes no difference to the page being done.
            const auto check = l.lesson.check(order[i]);
            QVERIFY(check);
            QCOMPARE(check->pageDone, last);
            QCOMPARE(l.lesson.pageComplete(), last);
        }
    }

    // ---- help ----------------------------------------------------------------------------

    void helpOfferedOnPagesTenAndElevenOnly() {
        Learner l;
        QList<int> offered;
        // Each page from 1 to 22 is visited in turn; its rows are answered right so the next turn
        // is allowed, and no help is ever bought.
        for (int page = 1; page <= 22; ++page) {
            QVERIFY2(l.turnTo(page), qPrintable(l.failure));
            if (l.lesson.helpOffered())
                offered << page;
            else
                QVERIFY2(!l.lesson.buyHelp(), qPrintable(QString::number(page)));
            for (const int row : Learner::rowsOf(page))
                QVERIFY2(l.click(QStringLiteral("%1r").arg(row)), qPrintable(l.failure));
        }
        QCOMPARE(offered, (QList<int>{10, 11}));
        // All exercises right without help: 2 + 2 + 2 on pages 6, 10 and 11, 8 × 0,85 on page 15,
        // 7 × 0,85 on page 18 and 1,25 on page 19 give 20.
        QCOMPARE(l.lesson.mark(), Mark::of(20));
        QVERIFY(l.lesson.record().helps().empty());
    }

    // 0,1 off while the mark is above 0; the help is shown whatever the mark.
    void helpCost_data() {
        QTest::addColumn<QString>("clicks"); // up to the help, which is bought next
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("cards");
        // Reaching page 10 at 2, the help costs 0,1, leaving 1,9; page 10 shows one card, page 11
        // two.
        QTest::newRow("page 10 at 2") << "1r 2r |" << 10 << "0,1"
                                      << "1,9" << 1;
        QTest::newRow("page 10 at 0") << "1x 2x |" << 10 << "0"
                                      << "0" << 1;
        QTest::newRow("page 10 at 0,5") << "1r 2x |" << 10 << "0,1"
                                        << "0,4" << 1;
        QTest::newRow("page 11 at 4") << "1r 2r | 1r 2r |" << 11 << "0,1"
                                      << "3,9" << 2;
        QTest::newRow("page 11 after a row") << "1r 2r | 1r 2r | 1r" << 11 << "0,1"
                                             << "4,9" << 2;
        // 1, 0,5, help on page 10 to 0,4, then wrong to -0,1 and wrong again at -0,1; on page 11
        // the help costs 0 and the mark stays -0,1.
        QTest::newRow("page 11 below 0") << "1r 2x | ? 1x 2x |" << 11 << "0"
                                         << "-0,1" << 2;
    }
    void helpCost() {
        QFETCH(QString, clicks);
        QFETCH(int, page);
        QFETCH(QString, cost);
        QFETCH(QString, mark);
        QFETCH(int, cards);
        Learner l;
        QVERIFY2(l.walk(qPrintable(clicks)), qPrintable(l.failure));
        QCOMPARE(l.page(), page);
        EventLog log;
        l.lesson.addObserver(&log);
        QVERIFY(l.lesson.helpOffered());
        const auto help = l.lesson.buyHelp();
        QVERIFY(help);
        QCOMPARE(help->cost.text(), cost);
        QCOMPARE(help->mark.text(), mark);
        QCOMPARE(l.lesson.mark().text(), mark);
        QVERIFY(help->cards);
        QCOMPARE(int(help->cards->size()), cards);
        // Buying the help tells the observers exactly one line.
        QCOMPARE(log.events,
                 QStringList{QStringLiteral("help %1 %2 = %3").arg(page).arg(cost, mark)});
        const LessonRecord::Help& kept = l.lesson.record().helps().back();
        QCOMPARE(kept.page, page);
        // The record keeps the change as a negative amount, so 0 minus it gives the cost.
        QCOMPARE(Mark() - kept.change, help->cost);
        l.lesson.removeObserver(&log);
    }

    // Once per page: bought on page 10, offered again on page 11, then no more.
    void helpOncePerPage() {
        Learner l;
        // The help bought on page 10 at 2 leaves 1,9 and is not offered there again.
        QVERIFY2(l.walk("1r 2r | ?"), qPrintable(l.failure));
        QVERIFY(!l.lesson.helpOffered());
        QVERIFY(!l.lesson.buyHelp());
        QCOMPARE(l.lesson.mark(), Mark::of(1.9));
        for (const char* token : {"1r", "2r"})
            QVERIFY2(l.click(QLatin1String(token)), qPrintable(l.failure));
        // Both rows right take 1,9 to 3,9; the help of page 11 then leaves 3,8.
        QVERIFY2(l.turnTo(11), qPrintable(l.failure));
        QVERIFY(l.lesson.helpOffered());
        QVERIFY(l.lesson.buyHelp());
        QVERIFY(!l.lesson.helpOffered());
        QVERIFY(!l.lesson.buyHelp());
        QCOMPARE(l.lesson.mark(), Mark::of(3.8));
        QCOMPARE(l.lesson.record().helps().size(), size_t(2));
    }

    // Not once the page's answers are all checked, right or wrong; still while one is left.
    void noHelpOnceThePageIsComplete_data() {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("offered");
        // "2x" then leaves row 1 of page 10 open, so help is still offered.
        QTest::newRow("page 10, one row left") << "1r 2r | 2x" << true;
        QTest::newRow("page 10 complete") << "1r 2r | 2x 1r" << false;
        QTest::newRow("page 11, one row left") << "1r 2r | 1r 2r | 1x" << true;
        QTest::newRow("page 11 complete") << "1r 2r | 1r 2r | 1x 2x" << false;
        QTest::newRow("page 11 complete, help used on 10") << "1r 2r | ? 1r 2r | 1r 2r" << false;
    }
    void noHelpOnceThePageIsComplete() {
        QFETCH(QString, clicks);
        QFETCH(bool, offered);
        Learner l;
        QVERIFY2(l.walk(qPrintable(clicks)), qPrintable(l.failure));
        const Mark mark = l.lesson.mark();
        QCOMPARE(l.lesson.helpOffered(), offered);
        // A bought help changes the mark, so the mark is compared only where none was bought.
        QCOMPARE(bool(l.lesson.buyHelp()), offered);
        if (!offered)
            QCOMPARE(l.lesson.mark(), mark);
    }

    // ---- pages ---------------------------------------------------------------------------

    // The arrows move and announce the page; where they lead nowhere nothing is told.
    void arrowsMoveAndAnnounce() {
        Learner l;
        EventLog log;
        l.lesson.addObserver(&log);
        // Start puts the lesson on page 1; there is nothing before it.
        l.lesson.start();
        QVERIFY(!l.lesson.previousPage());
        QVERIFY(!l.lesson.previous());
        QCOMPARE(l.page(), 1);
        // nextPage only tells where the arrow leads, without moving; next moves and announces.
        QCOMPARE(l.lesson.nextPage().value_or(0), 2);
        QCOMPARE(l.page(), 1);
        QCOMPARE(l.lesson.next().value_or(0), 2);
        QCOMPARE(l.lesson.next().value_or(0), 3);
        QCOMPARE(l.lesson.previous().value_or(0), 2);
        // Start tells "started" then "page 1"; each move tells its page, and the refused moves
        // tell nothing.
        QCOMPARE(log.events, (QStringList{"started", "page 1", "page 2", "page 3", "page 2"}));
        l.lesson.removeObserver(&log);
    }

    // The arrows pass over a page once done, as navigation says; the rows are laid out afresh.
    void donePagesArePassedOver() {
        Learner l;
        // With page 6 done, going back from 7 passes over it to 5, and forward from 5 to 7.
        QVERIFY2(l.walk("1r 2r"), qPrintable(l.failure));
        QVERIFY2(l.turnTo(7), qPrintable(l.failure));
        EventLog log;
        l.lesson.addObserver(&log);
        QCOMPARE(l.lesson.previous().value_or(0), 5);
        QCOMPARE(l.lesson.next().value_or(0), 7);
        QCOMPARE(log.events, (QStringList{"page 5", "page 7"}));
        l.lesson.removeObserver(&log);
    }

    // An exercise page holds the learner until every answer of it is checked.
    void exercisePageHoldsTheLearner_data() {
        QTest::addColumn<QString>("clicks");
        QTest::newRow("page 6 on arrival") << "";
        QTest::newRow("page 6, one row checked") << "1r";
        // Page 15 with rows 1 and 2 checked still has six open rows.
        QTest::newRow("page 15, first two checked") << "1r 2r | 1r 2r | 1r 2r | 1r 2r";
        QTest::newRow("page 19 on arrival")
            << "1r 2r | 1r 2r | 1r 2r | 1r 2r 3r 4r 5r 6r 7r 8r | 1r 2r 3r 4r 5r 6r 7r |";
    }
    void exercisePageHoldsTheLearner() {
        QFETCH(QString, clicks);
        Learner l;
        QVERIFY2(l.walk(qPrintable(clicks)), qPrintable(l.failure));
        const int page = l.page();
        QVERIFY(!l.lesson.pageComplete());
        // An empty answer, read as 0, means the arrow leads nowhere.
        QCOMPARE(l.lesson.nextPage().value_or(0), 0);
        QCOMPARE(l.lesson.previousPage().value_or(0), 0);
        QVERIFY(!l.lesson.next());
        QVERIFY(!l.lesson.previous());
        QCOMPARE(l.page(), page);
    }

    // The closing page, reached the first time, finishes the lesson with the mark of that moment.
    void finishedOnceOnFirstReachingTheClosingPage() {
        Learner l;
        EventLog log;
        l.lesson.addObserver(&log);
        // Every exercise page before 21 is answered right, so the mark is 20 there; the log is
        // cleared to keep only what follows.
        QVERIFY2(reach(l, 21), qPrintable(l.failure));
        QVERIFY(!l.lesson.finished());
        log.events.clear();
        QCOMPARE(l.lesson.next().value_or(0), 22);
        QVERIFY(l.lesson.finished());
        // Page 22 is the last; going back and forward again must not finish the lesson a second
        // time.
        QVERIFY(!l.lesson.next());
        QCOMPARE(l.lesson.previous().value_or(0), 21);
        QCOMPARE(l.lesson.next().value_or(0), 22);
        QCOMPARE(log.events, (QStringList{"page 22", "finished 20", "page 21", "page 22"}));
        l.lesson.removeObserver(&log);
    }

    // Closing is told once, last, saying whether the closing page was reached.
    void closeAnnouncedOnce_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("closed");
        QTest::newRow("on page 1") << 1 << "closed unfinished";
        QTest::newRow("on page 6") << 6 << "closed unfinished";
        QTest::newRow("on page 21") << 21 << "closed unfinished";
        QTest::newRow("on page 22") << 22 << "closed finished";
    }
    void closeAnnouncedOnce() {
        QFETCH(int, page);
        QFETCH(QString, closed);
        Learner l;
        QVERIFY2(reach(l, page), qPrintable(l.failure));
        EventLog log;
        l.lesson.addObserver(&log);
        // The second close tells nothing.
        l.lesson.close();
        l.lesson.close();
        QCOMPARE(log.events, QStringList{closed});
        // Finished only where the closing page was reached.
        QCOMPARE(l.lesson.finished(), page == 22);
        l.lesson.removeObserver(&log);
    }

    // The close is the last thing told: once closed, the lesson answers nothing more.
    void nothingAfterTheClose_data() {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("page");
        QTest::newRow("page 7, the arrows") << "1r 2r" << 7;
        QTest::newRow("page 10, help and rows") << "1r 2r |" << 10;
    }
    void nothingAfterTheClose() {
        QFETCH(QString, clicks);
        QFETCH(int, page);
        Learner l;
        QVERIFY2(l.walk(qPrintable(clicks)), qPrintable(l.failure));
        QVERIFY2(l.turnTo(page), qPrintable(l.failure));
        EventLog log;
        l.lesson.addObserver(&log);
        const Mark mark = l.lesson.mark();
        // After the close every call is refused: arrows, help, step and check, and the page and
        // mark stay as they were.
        l.lesson.close();
        QVERIFY(!l.lesson.next());
        QVERIFY(!l.lesson.previous());
        QVERIFY(!l.lesson.buyHelp());
        QVERIFY(!l.lesson.step(1, 106));
        QVERIFY(!l.lesson.check(1));
        QCOMPARE(l.page(), page);
        QCOMPARE(l.lesson.mark(), mark);
        QCOMPARE(log.events, QStringList{"closed unfinished"});
        l.lesson.removeObserver(&log);
    }

    // ---- observers -----------------------------------------------------------------------

    void startTellsOnce() {
        // A bare Lesson, not started, with no Learner.
        Lesson lesson;
        EventLog log;
        lesson.addObserver(&log);
        QVERIFY(!lesson.started());
        lesson.start();
        // A second start tells nothing more.
        lesson.start();
        QVERIFY(lesson.started());
        QCOMPARE(lesson.page(), 1);
        QCOMPARE(lesson.mark(), Mark());
        QCOMPARE(log.events, (QStringList{"started", "page 1"}));
    }

    // Told in the order added, each outcome to all before the next; once each, even if added
    // twice; no more once removed.
    void observersInTheOrderAdded() {
        // Both logs write into one list, so the interleaving of A and B shows the order of
        // telling.
        QStringList shared;
        EventLog first(&shared, QStringLiteral("A"));
        EventLog second(&shared, QStringLiteral("B"));
        Learner l;
        l.lesson.addObserver(&first);
        l.lesson.addObserver(&second);
        // Adding `first` again must not make it hear twice.
        l.lesson.addObserver(&first);
        l.lesson.start();
        // Page 1 has no exercise: row 1 steps but its check is refused, and neither tells
        // anything.
        QVERIFY(l.lesson.step(1, 5348));
        QVERIFY(!l.lesson.check(1));
        QVERIFY2(l.turnTo(6), qPrintable(l.failure));
        QVERIFY(l.lesson.step(1, 5348));
        QVERIFY(l.lesson.check(1));
        l.lesson.removeObserver(&first);
        // With `first` removed only B hears the wrong 523 on row 2: 1 - 0,5 = 0,5, and the page is
        // done.
        QVERIFY(l.lesson.step(2, 523));
        QVERIFY(l.lesson.check(2));
        l.lesson.removeObserver(&second);
        // With both removed, the move to page 7 reaches no line of the shared list.
        QVERIFY(l.lesson.next());
        // clang-format off
        QCOMPARE(shared, (QStringList{
            "A started", "B started", "A page 1", "B page 1", "A page 2", "B page 2",
            "A page 3", "B page 3", "A page 4", "B page 4", "A page 5", "B page 5",
            "A page 6", "B page 6",
            "A 6.1 53,48 right 1 = 1", "B 6.1 53,48 right 1 = 1",
            "B 6.2 5,23 wrong -0,5 = 0,5 done",
        }));
        // clang-format on
        // The lesson's own record heard everything, whoever else listened.
        QVERIFY(l.lesson.record().answer(Exercise6_2));
    }

    // A whole run as an observer added from outside hears it.
    void wholeWalkAsTold() {
        // The log is added before the walk, so it hears the start and every page from 1.
        Learner l;
        EventLog log;
        l.lesson.addObserver(&log);
        // On page 6 row 2 is right and row 1 wrong; the help on page 10 is bought at 0,5, so the
        // mark reads 0,4 before its rows.
        QVERIFY2(l.walk("2r 1x | ? 1r 2r | 1x ? 2r | 1r 2r 3r 4r 5r 6r 7r 8x | "
                        "7r 6r 5r 4r 3r 2r 1x | 1r"),
                 qPrintable(l.failure));
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        // Back over the done pages 19 and 18, and forward again.
        QCOMPARE(l.lesson.previous().value_or(0), 21);
        QCOMPARE(l.lesson.previous().value_or(0), 20);
        QCOMPARE(l.lesson.previous().value_or(0), 17);
        QCOMPARE(l.lesson.next().value_or(0), 20);
        l.lesson.close();
        // clang-format off
        const QStringList expected = {
            "started", "page 1", "page 2", "page 3", "page 4", "page 5", "page 6",
            "6.2 5,22 right 1 = 1", "6.1 53,62 wrong -0,5 = 0,5 done",
            "page 7", "page 8", "page 9", "page 10",
            "help 10 0,1 = 0,4", "10.1 1,06 right 1 = 1,4", "10.2 1,19 right 1 = 2,4 done",
            "page 11",
            "11.1 11,36 wrong -0,5 = 1,9", "help 11 0,1 = 1,8", "11.2 10,08 right 1 = 2,8 done",
            "page 12", "page 13", "page 14", "page 15",
            "15.1 20 right 0,85 = 3,65", "15.2 25 right 0,85 = 4,5", "15.3 15 right 0,85 = 5,35",
            "15.4 60 right 0,85 = 6,2", "15.5 2 right 0,85 = 7,05", "15.6 2 right 0,85 = 7,9",
            "15.7 2 right 0,85 = 8,75", "15.8 30,5 wrong -0,5 = 8,25 done",
            "page 16", "page 17", "page 18",
            "18.7 9,05 right 0,85 = 9,1", "18.6 1,05 right 0,85 = 9,95",
            "18.5 171,9 right 0,85 = 10,8", "18.4 19,95 right 0,85 = 11,65",
            "18.3 3,99 right 0,85 = 12,5", "18.2 4,98 right 0,85 = 13,35",
            "18.1 10,02 wrong -0,5 = 12,85 done",
            "page 19", "19.1 219,7 right 1,25 = 14,1 done",
            "page 20", "page 21", "page 22", "finished 14,1",
            "page 21", "page 20", "page 17", "page 20",
            "closed finished",
        };
        // clang-format on
        QCOMPARE(log.events, expected);
        // The close, on page 20 after page 22 was reached, tells "closed finished", the last line
        // expected.
        l.lesson.removeObserver(&log);
    }
};

// No QApplication is created, so the lesson runs here without any window.
QTEST_APPLESS_MAIN(TestLesson)
#include "tst_lesson.moc"
