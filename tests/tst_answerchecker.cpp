// The check buttons: answer labels, the mark, the sound asked for, page completion and the
// performance panel.
#include "calculatrice.h"
#include "cour2p.h"
#include "exercisetable.h"
#include "sl_mm.h"
#include "sonmodule.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vbimage.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <memory>
#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {

using TestSupport::Beside;
using TestSupport::Under;
using Expected = TestSupport::ExpectedExercise;
const std::vector<Expected>& lessonExercises = TestSupport::lessonExercises();

std::vector<int> rowsOf(int page) {
    std::vector<int> rows;
    for (const Expected& e : lessonExercises) {
        if (e.page == page)
            rows.push_back(e.row);
    }
    return rows;
}

// A shown course window; an exercise page is laid out as the composer leaves it: navigation
// disabled, the page's rows shown with their check buttons enabled.
struct Lesson : TestSupport::ShownCourse {
    Lesson() { SonModule::FichierSon.clear(); }

    void openPage(int page, const std::vector<int>& rows) {
        w.state().NumPage = qint16(page);
        w.B_Pag_P->setEnabled(false);
        w.B_Pag_S->setEnabled(false);
        for (int row : rows) {
            w.text(row)->setVisible(true);
            w.vscroll(row)->setVisible(true);
            w.valider(row)->setVisible(true);
            w.valider(row)->setEnabled(true);
        }
    }
    void openPage(int page) { openPage(page, rowsOf(page)); }

    void check(int row) { w.valider(row)->click(); }

    QString performance() const { return w.Label9->caption(); }
};

int rightAt(int page, int row) {
    for (const Expected& e : lessonExercises) {
        if (e.page == page && e.row == row)
            return e.rightAt;
    }
    return -1;
}

int requestsSoFar() {
    return SL_MM::loaded() ? SL_MM::loaded()->requestCount() : 0;
}

} // namespace

class TestAnswerChecker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void tableHoldsTheLessonsExercises() {
        QCOMPARE(ExerciseTable::exercises().size(), lessonExercises.size());
        std::array<int, ExerciseCount> seen{};
        for (const Exercise& e : ExerciseTable::exercises())
            ++seen[e.flag];
        for (int n : seen)
            QCOMPARE(n, 1);
        QVERIFY(!ExerciseTable::find(10, 3));
        QVERIFY(!ExerciseTable::find(15, 9));
        QVERIFY(!ExerciseTable::find(7, 1));
    }

    void eachExercise_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(lessonExercises.size()); ++i) {
            const Expected& e = lessonExercises[i];
            QTest::addRow("page %d row %d", e.page, e.row) << i;
        }
    }

    void eachExercise() {
        QFETCH(int, index);
        const Expected& e = lessonExercises[index];

        Lesson right;
        right.openPage(e.page);
        VbLabel* label = right.w.answerLabel(e.row);
        const VbFont designed = label->font();
        right.stepTo(e.row, e.rightAt);
        right.check(e.row);
        QCOMPARE(SonModule::FichierSon, QStringLiteral("Bravo.wav"));
        QCOMPARE(right.w.state().Note, Mark::of(e.points));
        QVERIFY(!right.w.valider(e.row)->enabled());
        QVERIFY(label->visible());
        QCOMPARE(label->caption(), QString::fromUtf8(e.answer));

        const VbTextBox* box = right.w.text(e.row);
        if (e.style == Under) {
            QCOMPARE(label->top(), box->top() + 30 * 15.0f);
            QCOMPARE(label->left(), box->left());
            QCOMPARE(label->font(), designed);
        } else {
            const VbCommandButton* button = right.w.valider(e.row);
            QCOMPARE(label->top(), box->top());
            QCOMPARE(label->left(), button->left() + button->width() + 5 * 15.0f);
            QVERIFY(label->autoSize());
            QCOMPARE(label->font(), (VbFont{QString::fromUtf8(e.font), e.size, true, false}));
            QCOMPARE(label->foreColor(), QColor(192, 0, 0));
            // The caption is shown whole in its new font.
            QVERIFY(label->width() >= label->label()->sizeHint().width() * 15.0f);
        }

        // One step off, with a mark to lose.
        Lesson wrong;
        wrong.openPage(e.page);
        wrong.w.state().Note = Mark::of(2);
        wrong.stepTo(e.row, e.rightAt + 1);
        wrong.check(e.row);
        QCOMPARE(SonModule::FichierSon, QStringLiteral("SonMCM.wav"));
        QCOMPARE(wrong.w.state().Note, Mark::of(1.5));
        QCOMPARE(wrong.w.answerLabel(e.row)->caption(), QString::fromUtf8(e.answer));
        QVERIFY(!wrong.w.valider(e.row)->enabled());
    }

    void everyAnswerRightMakesTwenty() {
        Lesson l;
        for (int page : {6, 10, 11, 15, 18, 19}) {
            l.openPage(page);
            for (const Expected& e : lessonExercises) {
                if (e.page != page)
                    continue;
                l.stepTo(e.row, e.rightAt);
                l.check(e.row);
                QCOMPARE(SonModule::FichierSon, QStringLiteral("Bravo.wav"));
            }
        }
        QCOMPARE(l.w.state().Note, Mark::of(20));
        QCOMPARE(l.performance(), QStringLiteral("Performance : 20/20"));
        for (bool flag : l.w.state().flags)
            QVERIFY(flag);
    }

    void wrongAnswersCostHalfAPointWhileAboveZero() {
        Lesson l;
        l.openPage(15);
        l.stepTo(1, 200);
        l.check(1);
        QCOMPARE(l.performance(), QStringLiteral("Performance : 0,85/20"));
        l.stepTo(2, 10);
        l.check(2);
        QCOMPARE(l.performance(), QStringLiteral("Performance : 0,35/20"));
        l.check(3);
        QCOMPARE(l.performance(), QStringLiteral("Performance : -0,15/20"));
        l.check(4);
        QCOMPARE(l.performance(), QStringLiteral("Performance : -0,15/20"));
        QCOMPARE(SonModule::FichierSon, QStringLiteral("SonMCM.wav"));
    }

    void markShowsFifteenDigits() {
        Lesson l;
        l.openPage(15);
        for (int row = 5; row <= 7; ++row) {
            l.stepTo(row, 20);
            l.check(row);
        }
        // 0,85 three times, exactly.
        QCOMPARE(l.performance(), QStringLiteral("Performance : 2,55/20"));
    }

    void checkBeforeAnyStepComparesZero() {
        Lesson l;
        l.openPage(6);
        QCOMPARE(l.w.state().ValeurReponse, 0.0f);
        l.check(1);
        QCOMPARE(SonModule::FichierSon, QStringLiteral("SonMCM.wav"));
        QCOMPARE(l.w.state().Note, Mark());
        QCOMPARE(l.performance(), QStringLiteral("Performance : 0/20"));
    }

    // Each row is checked on its own value, the one its box shows, whichever row moved last.
    void eachRowIsCheckedOnItsOwnValue_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("steps"); // row, value, row, value ...
        QTest::addColumn<QList<int>>("checks");
        QTest::addColumn<QString>("sounds"); // R for Bravo.wav, W for SonMCM.wav, one per check
        QTest::addColumn<QString>("mark");
        QTest::newRow("page 10: row 2 set after row 1, row 1 checked first")
            << 10 << QList<int>{1, 106, 2, 119} << QList<int>{1, 2} << "RR"
            << "2";
        QTest::newRow("page 15: row 2 set to 250, row 1 left at 0")
            << 15 << QList<int>{2, 250} << QList<int>{1, 2} << "WR"
            << "0,85";
        QTest::newRow("page 15: all eight set, then checked")
            << 15 << QList<int>{1, 200, 2, 250, 3, 150, 4, 600, 5, 20, 6, 20, 7, 20, 8, 300}
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << "RRRRRRRR"
            << "6,8";
        QTest::newRow("page 15: all eight set, checked last to first")
            << 15 << QList<int>{1, 200, 2, 250, 3, 150, 4, 600, 5, 20, 6, 20, 7, 20, 8, 300}
            << QList<int>{8, 7, 6, 5, 4, 3, 2, 1} << "RRRRRRRR"
            << "6,8";
        QTest::newRow("page 15: row 1 set away and back around row 2")
            << 15 << QList<int>{1, 210, 2, 250, 1, 200} << QList<int>{2, 1} << "RR"
            << "1,7";
        QTest::newRow("page 6: row 2 set wrong after row 1 right")
            << 6 << QList<int>{1, 5348, 2, 523} << QList<int>{1, 2} << "RW"
            << "0,5";
        QTest::newRow("page 6: row 2 right, row 1 set wrong after it")
            << 6 << QList<int>{2, 522, 1, 5347} << QList<int>{2, 1} << "RW"
            << "0,5";
        QTest::newRow("page 18: row 5 in tenths after row 4 in hundredths")
            << 18 << QList<int>{4, 1995, 5, 1719} << QList<int>{4, 5} << "RR"
            << "1,7";
    }
    void eachRowIsCheckedOnItsOwnValue() {
        QFETCH(int, page);
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, checks);
        QFETCH(QString, sounds);
        QFETCH(QString, mark);
        Lesson l;
        l.openPage(page);
        for (int i = 0; i + 1 < steps.size(); i += 2)
            l.stepTo(steps[i], steps[i + 1]);
        for (int i = 0; i < checks.size(); ++i) {
            l.check(checks[i]);
            const QString sound = sounds[i] == QLatin1Char('R') ? QStringLiteral("Bravo.wav")
                                                                : QStringLiteral("SonMCM.wav");
            QVERIFY2(SonModule::FichierSon == sound, qPrintable(QString::number(checks[i])));
        }
        QCOMPARE(l.performance(), QStringLiteral("Performance : %1/20").arg(mark));
    }

    // The composer writes "0,0" in each row's box: until the row's bar moves, the row is checked
    // as 0, whatever the shared answer value or an earlier page left.
    void aComposedRowShowingZeroIsCheckedAsZero() {
        Lesson l;
        l.w.state().setValeurLigne(1, 53.48f);
        l.w.state().ValeurReponse = 53.48f;
        l.w.state().NumPage = 6;
        l.w.AfficherPage();
        QCOMPARE(l.w.text(1)->text(), QStringLiteral("0,0"));
        l.check(1);
        QCOMPARE(SonModule::FichierSon, QStringLiteral("SonMCM.wav"));
        QCOMPARE(l.w.state().record.answer(Exercise6_1)->shown, QStringLiteral("0,0"));

        // Composed again, every bar already holds its start value: each box shows "0,0".
        l.w.state().NumPage = 15;
        l.w.AfficherPage();
        QCOMPARE(l.w.text(8)->text(), QStringLiteral("17"));
        l.w.AfficherPage();
        QCOMPARE(l.w.state().ValeurReponse, 17.0f);
        for (int row = 1; row <= 8; ++row) {
            QCOMPARE(l.w.text(row)->text(), QStringLiteral("0,0"));
            QCOMPARE(l.w.state().valeurLigne(row), 0.0f);
        }
        l.stepTo(8, 300);
        l.check(8);
        QCOMPARE(SonModule::FichierSon, QStringLiteral("Bravo.wav"));
        QCOMPARE(l.w.state().record.answer(Exercise15_8)->shown, QStringLiteral("30"));
    }

    void pageCompletesOnItsLastCheck_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("helpAfter");
        QTest::newRow("page 6") << 6 << QList<int>{2, 1} << true;
        QTest::newRow("page 10") << 10 << QList<int>{1, 2} << false;
        QTest::newRow("page 11") << 11 << QList<int>{2, 1} << false;
        QTest::newRow("page 15 in order") << 15 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false;
        QTest::newRow("page 15 row 5 last") << 15 << QList<int>{8, 7, 1, 2, 6, 3, 4, 5} << false;
        QTest::newRow("page 18") << 18 << QList<int>{7, 6, 5, 4, 3, 2, 1} << false;
        QTest::newRow("page 19") << 19 << QList<int>{1} << false;
    }

    void pageCompletesOnItsLastCheck() {
        QFETCH(int, page);
        QFETCH(QList<int>, order);
        QFETCH(bool, helpAfter);
        Lesson l;
        l.openPage(page);
        l.w.B_Aide->setVisible(true);
        l.w.B_Aide->setEnabled(true);
        QVERIFY(Calculatrice::show());
        for (int i = 0; i < order.size(); ++i) {
            const bool last = i == order.size() - 1;
            QVERIFY(!l.w.B_Pag_P->enabled());
            QVERIFY(!l.w.B_Pag_S->enabled());
            QVERIFY(Calculatrice::loaded());
            QVERIFY(l.w.B_Aide->enabled());
            l.check(order[i]);
            if (!last)
                continue;
            QVERIFY(l.w.B_Pag_P->enabled());
            QVERIFY(l.w.B_Pag_S->enabled());
            QVERIFY(!Calculatrice::loaded());
            QCOMPARE(l.w.B_Aide->enabled(), helpAfter);
        }
        QCOMPARE(l.w.Picture7->visible(), page == 19);
    }

    void completingPageSixLeavesTheHelpButtonAlone() {
        Lesson l;
        l.openPage(6);
        l.w.B_Aide->setEnabled(false);
        l.check(1);
        l.check(2);
        QVERIFY(l.w.B_Pag_S->enabled());
        QVERIFY(!l.w.B_Aide->enabled());
    }

    void pageNineteenShowsTheDiagramRightOrWrong_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sound");
        QTest::newRow("right") << 2197 << "Bravo.wav";
        QTest::newRow("wrong") << 2191 << "SonMCM.wav";
    }

    void pageNineteenShowsTheDiagramRightOrWrong() {
        QFETCH(int, value);
        QFETCH(QString, sound);
        Lesson l;
        l.openPage(19);
        l.stepTo(1, value);
        QVERIFY(!l.w.Picture7->visible());
        l.check(1);
        QCOMPARE(SonModule::FichierSon, sound);
        QVERIFY(l.w.Picture7->visible());
        QCOMPARE(l.w.Picture7->left(), l.w.Picture1->left() + 101 * 15.0f);
        QCOMPARE(l.w.Picture7->top(), l.w.Picture1->top() + 569 * 15.0f);
        QCOMPARE(l.w.answerLabel(1)->caption(), QStringLiteral("219,7 V"));
    }

    void buttonWithoutExerciseOnlyRefreshesAndDisables_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::newRow("page 10 row 3") << 10 << 3;
        QTest::newRow("page 18 row 8") << 18 << 8;
        QTest::newRow("page 7 row 1") << 7 << 1;
    }

    void buttonWithoutExerciseOnlyRefreshesAndDisables() {
        QFETCH(int, page);
        QFETCH(int, row);
        Lesson l;
        l.openPage(page, {row});
        l.w.state().Note = Mark::of(3);
        l.stepTo(row, 100);
        const auto flags = l.w.state().flags;
        const QString caption = l.w.answerLabel(row)->caption();
        const int requests = requestsSoFar();
        l.check(row);
        QCOMPARE(l.w.state().Note, Mark::of(3));
        QVERIFY(l.w.state().flags == flags);
        QCOMPARE(SonModule::FichierSon, QString());
        QCOMPARE(requestsSoFar(), requests);
        QCOMPARE(l.w.answerLabel(row)->caption(), caption);
        QVERIFY(l.w.Label9->visible());
        QCOMPARE(l.performance(), QStringLiteral("Performance : 3/20"));
        QVERIFY(!l.w.valider(row)->enabled());
        QVERIFY(!l.w.B_Pag_S->enabled());
    }

    void performancePanelFitsTheMark() {
        Lesson l;
        l.openPage(15);
        QVERIFY(!l.w.Label9->visible());
        const float narrow = l.w.Picture5->width();
        l.w.Picture1->setPicture(l.w.ImageList1.picture(15));
        for (int row : {1, 2, 3, 4, 8}) {
            l.stepTo(row, rightAt(15, row));
            l.check(row);
        }
        QCOMPARE(l.performance(), QStringLiteral("Performance : 4,25/20"));
        const VbLabel& mark = *l.w.Label9;
        const VbImage& logo = *l.w.Image1;
        QVERIFY(mark.visible());
        QCOMPARE(mark.left(), logo.left() + logo.width() + 12 * 15.0f);
        QCOMPARE(l.w.Picture5->width(), mark.width() + logo.width() + 25 * 15.0f);
        QVERIFY(l.w.Picture5->width() > narrow);
        // The label holds its whole caption, and the panel holds the label.
        QVERIFY(mark.width() >= mark.label()->sizeHint().width() * 15.0f);
        QVERIFY(mark.left() + mark.width() <= l.w.Picture5->width());

        QVERIFY(l.w.Picture5->widget()->grab().save(TestSupport::shotPath("performance.png")));
        QPixmap rows(l.w.Picture1->clientWidget()->grab(QRect(0, 170, 330, 260)));
        QVERIFY(rows.save(TestSupport::shotPath("answered_rows.png")));
    }
};

QTEST_MAIN(TestAnswerChecker)
#include "tst_answerchecker.moc"
