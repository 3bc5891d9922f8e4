// The check buttons as a learner uses them: the answer shown beside or under its row, the sound,
// the mark shown, the page done and the mark panel.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "exercisetable.h"
#include "lesson.h"
#include "soundplayer.h"
#include "soundwindow.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QLabel>
#include <QtTest>

namespace {

using TestSupport::Beside;
using TestSupport::Under;
using Expected = TestSupport::ExpectedExercise;
const std::vector<Expected>& lessonExercises = TestSupport::lessonExercises();

constexpr float Px = 15.0f;

const QString Right = QStringLiteral("Bravo.wav");
const QString Wrong = QStringLiteral("SonMCM.wav");

// A course window shown as at start-up; no sound asked for yet.
struct Course : TestSupport::ShownCourse {
    Course() { SoundPlayer::forgetLastFile(); }

    const AnswerRowControls& row(int n) const { return w.view().row(n); }
    void check(int n) { w.view().row(n).check->click(); }
    QString performance() const { return w.view().markText->caption(); }
};

int requestsSoFar() {
    return SoundWindow::loaded() ? SoundWindow::loaded()->requestCount() : 0;
}

// Where a control lies inside the page box, in pixels.
QRect inPage(const CourseWindow& w, const VbControl& c) {
    const QWidget* page = w.view().pageBox->clientWidget();
    return QRect(c.widget()->mapTo(page, QPoint(0, 0)), c.widget()->size());
}

bool insidePage(const CourseWindow& w, const VbControl& c) {
    return w.view().pageBox->clientWidget()->rect().contains(inPage(w, c));
}

} // namespace

class TestAnswerChecker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    void cleanup() { CalculatorWindow::unload(); }

    void eachExercise_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(lessonExercises.size()); ++i) {
            const Expected& e = lessonExercises[size_t(i)];
            QTest::addRow("page %d row %d", e.page, e.row) << i;
        }
    }

    // Right: the answer where its page shows answers, in its font and colour, whole and on the
    // page; the sound and the mark.
    void eachExercise() {
        QFETCH(int, index);
        const Expected& e = lessonExercises[size_t(index)];

        Course right;
        right.open(e.page);
        QCOMPARE(right.w.lesson().page(), e.page);
        const AnswerRowControls& row = right.row(e.row);
        VbLabel* label = row.answer;
        QVERIFY(!label->visible());
        const VbFont designed = label->font();
        const QColor designedColour = label->foreColor();
        right.stepTo(e.row, e.rightAt);
        right.check(e.row);
        QCOMPARE(SoundPlayer::lastFile(), Right);
        // Every row before was checked as it stood, wrong, from a mark of 0.
        QCOMPARE(right.performance(),
                 QStringLiteral("Performance : %1/20").arg(Mark::of(e.points).text()));
        QVERIFY(!row.check->enabled());
        QVERIFY(label->visible());
        QCOMPARE(label->caption(), QString::fromUtf8(e.answer));

        const VbTextBox* box = row.box;
        if (e.style == Under) {
            QCOMPARE(label->top(), box->top() + 30 * Px);
            QCOMPARE(label->left(), box->left());
            QCOMPARE(label->font(), designed);
            QCOMPARE(label->foreColor(), designedColour);
        } else {
            const VbCommandButton* button = row.check;
            QCOMPARE(label->top(), box->top());
            QCOMPARE(label->left(), button->left() + button->width() + 5 * Px);
            QVERIFY(label->autoSize());
            QCOMPARE(label->font(), (VbFont{QString::fromUtf8(e.font), e.size, true, false}));
            QCOMPARE(label->foreColor(), QColor(192, 0, 0));
            // The caption is shown whole in its new font.
            QVERIFY(label->width() >= label->label()->sizeHint().width() * Px);
        }
        QVERIFY2(insidePage(right.w, *label), qPrintable(label->caption()));

        // One step off: the same answer shown, and the row keeps what it was checked with.
        Course wrong;
        wrong.open(e.page);
        wrong.stepTo(e.row, e.rightAt + 1);
        const QString shown = wrong.row(e.row).box->text();
        wrong.check(e.row);
        QCOMPARE(SoundPlayer::lastFile(), Wrong);
        QCOMPARE(wrong.row(e.row).answer->caption(), QString::fromUtf8(e.answer));
        QVERIFY(wrong.row(e.row).answer->visible());
        QVERIFY(!wrong.row(e.row).check->enabled());
        QVERIFY(!wrong.row(e.row).stepper->enabled());
        wrong.stepTo(e.row, e.rightAt);
        QCOMPARE(wrong.row(e.row).box->text(), shown);
        const ExerciseId id = ExerciseTable::find(e.page, e.row)->id;
        QCOMPARE(wrong.w.lesson().record().answer(id)->shown, shown);
    }

    void everyAnswerRightMakesTwenty() {
        Course c;
        for (int page : {6, 10, 11, 15, 18, 19}) {
            c.answer(page);
            QCOMPARE(c.w.lesson().page(), page);
            QCOMPARE(SoundPlayer::lastFile(), Right);
            QVERIFY(c.w.view().nextButton->enabled());
        }
        QCOMPARE(c.performance(), QStringLiteral("Performance : 20/20"));
        c.open(22);
        QCOMPARE(c.w.lesson().page(), 22);
        QVERIFY(c.w.view().markText->visible());
        QCOMPARE(c.performance(), QStringLiteral("Performance : 20/20"));
    }

    // Each row is checked on its own value, the one its box shows, whichever row moved last; the
    // mark is shown as it stands after the last check.
    void eachRowIsCheckedOnItsOwnValue_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("steps"); // row, value, row, value ...
        QTest::addColumn<QList<int>>("checks");
        QTest::addColumn<QString>("sounds"); // R for Bravo.wav, W for SonMCM.wav, one per check
        QTest::addColumn<QString>("mark");
        const QList<int> allOf15 = {1, 200, 2, 250, 3, 150, 4, 600, 5, 20, 6, 20, 7, 20, 8, 300};
        // clang-format off
        QTest::newRow("page 6: checked before any step")
            << 6 << QList<int>{} << QList<int>{1} << "W" << "0";
        QTest::newRow("page 10: row 2 set after row 1, row 1 checked first")
            << 10 << QList<int>{1, 106, 2, 119} << QList<int>{1, 2} << "RR" << "2";
        QTest::newRow("page 15: row 2 set to 250, row 1 left at its start")
            << 15 << QList<int>{2, 250} << QList<int>{1, 2} << "WR" << "0,85";
        QTest::newRow("page 15: all eight set, then checked")
            << 15 << allOf15 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "RRRRRRRR" << "6,8";
        QTest::newRow("page 15: all eight set, checked last to first")
            << 15 << allOf15 << QList<int>{8, 7, 6, 5, 4, 3, 2, 1} << "RRRRRRRR" << "6,8";
        QTest::newRow("page 15: row 1 set away and back around row 2")
            << 15 << QList<int>{1, 210, 2, 250, 1, 200} << QList<int>{2, 1} << "RR" << "1,7";
        QTest::newRow("page 15: wrong answers below zero")
            << 15 << QList<int>{1, 200, 2, 10} << QList<int>{1, 2, 3, 4} << "RWWW" << "-0,15";
        QTest::newRow("page 15: three times 0,85 exactly")
            << 15 << QList<int>{5, 20, 6, 20, 7, 20} << QList<int>{5, 6, 7} << "RRR" << "2,55";
        QTest::newRow("page 6: row 2 set wrong after row 1 right")
            << 6 << QList<int>{1, 5348, 2, 523} << QList<int>{1, 2} << "RW" << "0,5";
        QTest::newRow("page 6: row 2 right, row 1 set wrong after it")
            << 6 << QList<int>{2, 522, 1, 5347} << QList<int>{2, 1} << "RW" << "0,5";
        QTest::newRow("page 18: row 5 in tenths after row 4 in hundredths")
            << 18 << QList<int>{4, 1995, 5, 1719} << QList<int>{4, 5} << "RR" << "1,7";
        // clang-format on
    }
    void eachRowIsCheckedOnItsOwnValue() {
        QFETCH(int, page);
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, checks);
        QFETCH(QString, sounds);
        QFETCH(QString, mark);
        Course c;
        c.open(page);
        QCOMPARE(c.w.lesson().page(), page);
        for (int i = 0; i + 1 < steps.size(); i += 2)
            c.stepTo(steps[i], steps[i + 1]);
        for (int i = 0; i < checks.size(); ++i) {
            c.check(checks[i]);
            const QString sound = sounds[i] == QLatin1Char('R') ? Right : Wrong;
            QVERIFY2(SoundPlayer::lastFile() == sound, qPrintable(QString::number(checks[i])));
        }
        QVERIFY(c.w.view().markText->visible());
        QCOMPARE(c.performance(), QStringLiteral("Performance : %1/20").arg(mark));
    }

    // A row whose stepper already held the page's start value was never changed on the page: its
    // box shows "0,0" and the row is checked as 0, not as what the row held on the page before.
    void aRowShowingZeroIsCheckedAsZero() {
        Course c;
        c.open(18);
        c.stepTo(1, 403);
        QCOMPARE(c.row(1).box->text(), QStringLiteral("4,03"));
        c.open(19);
        QCOMPARE(c.w.lesson().page(), 19);
        QCOMPARE(c.row(1).stepper->value(), 403);
        QCOMPARE(c.row(1).box->text(), QStringLiteral("0,0"));
        c.check(1);
        QCOMPARE(SoundPlayer::lastFile(), Wrong);
        QCOMPARE(c.w.lesson().record().answer(Exercise19_1)->shown, QStringLiteral("0,0"));
        QCOMPARE(c.row(1).box->text(), QStringLiteral("0,0"));
    }

    // Until its last check the page holds the learner: both arrows off, the calculator up and the
    // help button as the page leaves it; the last check, in any order, frees the arrows, closes the
    // calculator and takes the help away.
    void pageCompletesOnItsLastCheck_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("helpShown");
        QTest::addColumn<bool>("helpOffered");
        QTest::newRow("page 6") << 6 << QList<int>{2, 1} << false << false;
        QTest::newRow("page 10") << 10 << QList<int>{1, 2} << true << true;
        QTest::newRow("page 11") << 11 << QList<int>{2, 1} << true << true;
        QTest::newRow("page 15 in order")
            << 15 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << true << false;
        QTest::newRow("page 15 row 5 last")
            << 15 << QList<int>{8, 7, 1, 2, 6, 3, 4, 5} << true << false;
        QTest::newRow("page 18") << 18 << QList<int>{7, 6, 5, 4, 3, 2, 1} << true << false;
        QTest::newRow("page 19") << 19 << QList<int>{1} << true << false;
    }
    void pageCompletesOnItsLastCheck() {
        QFETCH(int, page);
        QFETCH(QList<int>, order);
        QFETCH(bool, helpShown);
        QFETCH(bool, helpOffered);
        Course c;
        c.open(page);
        QCOMPARE(c.w.lesson().page(), page);
        const CourseView& v = c.w.view();
        for (int i = 0; i < order.size(); ++i) {
            QVERIFY(!v.previousButton->enabled());
            QVERIFY(!v.nextButton->enabled());
            QVERIFY(CalculatorWindow::loaded());
            QCOMPARE(v.helpButton->visible(), helpShown);
            QCOMPARE(v.helpButton->canBeClicked(), helpOffered);
            QVERIFY(!v.resultCard->visible());
            c.check(order[i]);
        }
        QVERIFY(v.previousButton->enabled());
        QVERIFY(v.nextButton->enabled());
        QVERIFY(!CalculatorWindow::loaded());
        QCOMPARE(v.helpButton->visible(), helpShown);
        QVERIFY(!v.helpButton->enabled());
        QCOMPARE(v.resultCard->visible(), page == 19);
    }

    void pageNineteenShowsTheDiagramRightOrWrong_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sound");
        QTest::newRow("right") << 2197 << Right;
        QTest::newRow("wrong") << 2191 << Wrong;
    }
    void pageNineteenShowsTheDiagramRightOrWrong() {
        QFETCH(int, value);
        QFETCH(QString, sound);
        Course c;
        c.open(19);
        c.stepTo(1, value);
        QVERIFY(!c.w.view().resultCard->visible());
        c.check(1);
        QCOMPARE(SoundPlayer::lastFile(), sound);
        const VbPictureBox& card = *c.w.view().resultCard;
        QVERIFY(card.visible());
        QCOMPARE(card.left(), c.w.view().pageBox->left() + 101 * Px);
        QCOMPARE(card.top(), c.w.view().pageBox->top() + 569 * Px);
        QCOMPARE(c.row(1).answer->caption(), QStringLiteral("219,7 V"));
        // The card covers neither the row nor its answer.
        const QWidget* window = c.w.form().widget();
        const QRect cardOnScreen(card.widget()->mapTo(window, QPoint(0, 0)), card.widget()->size());
        for (const VbControl* control :
             {(const VbControl*)c.row(1).box, (const VbControl*)c.row(1).check,
              (const VbControl*)c.row(1).answer}) {
            const QRect shown(control->widget()->mapTo(window, QPoint(0, 0)),
                              control->widget()->size());
            QVERIFY2(!cardOnScreen.intersects(shown), qPrintable(control->name()));
        }
    }

    // No learner can click a row's check where the page has no exercise (the row is hidden); the
    // window's own entry still does no more than show the mark as it stands and disable the
    // button.
    void checkWithoutExerciseChangesNothingShown_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::newRow("page 10 row 3") << 10 << 3;
        QTest::newRow("page 18 row 8") << 18 << 8;
        QTest::newRow("page 7 row 1") << 7 << 1;
    }
    void checkWithoutExerciseChangesNothingShown() {
        QFETCH(int, page);
        QFETCH(int, row);
        Course c;
        // A mark above 0, which a wrong answer would lower.
        c.openAnsweringRight(page);
        QCOMPARE(c.w.lesson().page(), page);
        QVERIFY(c.w.lesson().mark().aboveZero());
        QVERIFY(!c.row(row).check->visible());
        SoundPlayer::forgetLastFile();
        const QString mark = c.performance();
        const QString caption = c.row(row).answer->caption();
        const bool next = c.w.view().nextButton->enabled();
        const int requests = requestsSoFar();
        c.w.checkClicked(row);
        QCOMPARE(c.performance(), mark);
        QVERIFY(c.w.view().markText->visible());
        QCOMPARE(SoundPlayer::lastFile(), QString());
        QCOMPARE(requestsSoFar(), requests);
        QCOMPARE(c.row(row).answer->caption(), caption);
        QVERIFY(!c.row(row).answer->visible());
        QVERIFY(!c.row(row).check->enabled());
        QCOMPARE(c.w.view().nextButton->enabled(), next);
    }

    // The panel starts as wide as the logo; once a mark shows, it is as wide as its words.
    void performancePanelFitsTheMark() {
        Course c;
        const CourseView& v = c.w.view();
        QVERIFY(!v.markText->visible());
        QCOMPARE(v.markPanel->width(), v.logo->width());
        const float narrow = v.markPanel->width();
        c.open(15);
        for (int row : {1, 2, 3, 4, 8}) {
            const Expected& e =
                *std::find_if(lessonExercises.begin(), lessonExercises.end(),
                              [row](const Expected& x) { return x.page == 15 && x.row == row; });
            c.stepTo(row, e.rightAt);
            c.check(row);
        }
        QCOMPARE(c.performance(), QStringLiteral("Performance : 4,25/20"));
        const VbLabel& mark = *v.markText;
        const VbImage& logo = *v.logo;
        QVERIFY(mark.visible());
        QCOMPARE(mark.left(), logo.left() + logo.width() + 12 * Px);
        QCOMPARE(v.markPanel->width(), mark.width() + logo.width() + 25 * Px);
        QVERIFY(v.markPanel->width() > narrow);
        // The label holds its whole caption, and the panel holds the label.
        QVERIFY(mark.width() >= mark.label()->sizeHint().width() * Px);
        QVERIFY(mark.left() + mark.width() <= v.markPanel->width());

        QVERIFY(v.markPanel->widget()->grab().save(TestSupport::shotPath("performance.png")));
        QPixmap rows(v.pageBox->clientWidget()->grab(QRect(0, 170, 330, 260)));
        QVERIFY(rows.save(TestSupport::shotPath("answered_rows.png")));
    }
};

QTEST_MAIN(TestAnswerChecker)
#include "tst_answerchecker.moc"
