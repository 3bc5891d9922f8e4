// Each page as a learner reaches it, on a pinned 1024 x 768 screen at 15 twips per pixel: the
// page image, the answer rows where they can be used, the calculator, the instruction of page 7
// and the closing page.
#include "calculatorwindow.h"
#include "coursewindow.h"
#include "imagelist.h"
#include "lesson.h"
#include "pagetable.h"
#include "reviewtable.h"
#include "soundplayer.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QLabel>
#include <QtTest>
#include <vector>

namespace {

constexpr float Px = 15.0f; // twips per pixel on the pinned screen
constexpr float ScreenW = 1024 * Px;
constexpr float ScreenH = 768 * Px;

using Expected = TestSupport::ExpectedExercise;

std::vector<const Expected*> exercisesOf(int page) {
    std::vector<const Expected*> found;
    for (const Expected& e : TestSupport::lessonExercises()) {
        if (e.page == page)
            found.push_back(&e);
    }
    return found;
}

bool hasRow(int page, int row) {
    for (const Expected* e : exercisesOf(page)) {
        if (e->row == row)
            return true;
    }
    return false;
}

// The page images at their own size, in pixels.
QSize imageSize(int page) {
    return page == 1 ? QSize(973, 730) : page <= 6 ? QSize(1040, 780) : QSize(1000, 750);
}

// Where a control is drawn on the window, in pixels.
QRect onWindow(const CourseWindow& w, const VbControl& c) {
    return QRect(c.widget()->mapTo(w.view().form->widget(), QPoint(0, 0)), c.widget()->size());
}

// Where a control is drawn inside the page box, in pixels.
QRect inPage(const CourseWindow& w, const VbControl& c) {
    return QRect(c.widget()->mapTo(w.view().pageBox->clientWidget(), QPoint(0, 0)),
                 c.widget()->size());
}

QRect calculatorOnScreen() {
    const VbForm& form = CalculatorWindow::loaded()->form();
    return QRect(qRound(form.left() / Px), qRound(form.top() / Px), qRound(form.width() / Px),
                 qRound(form.height() / Px));
}

QPointF calculatorAt() {
    CalculatorWindow* c = CalculatorWindow::loaded();
    return c ? QPointF(c->form().left(), c->form().top()) : QPointF(-1, -1);
}

// Arrow clicks, as a learner's, until the stepper holds `target`: straight there when whole steps
// lead to it, else by way of the end of the range from which they do. False when no way leads
// there.
bool arrowTo(VbVScrollBar& bar, int target) {
    const int low = std::min(bar.min(), bar.max());
    const int high = std::max(bar.min(), bar.max());
    const int small = bar.smallChange();
    if (target < low || target > high || small <= 0)
        return false;
    // The lower arrow goes towards Max: it raises the value when Max is the larger end.
    const bool downRaises = bar.max() > bar.min();
    auto clickTowards = [&bar, downRaises](int goal) {
        for (int clicks = 0; bar.value() != goal && clicks < 20000; ++clicks) {
            const int before = bar.value();
            if ((goal > before) == downRaises)
                bar.stepDown();
            else
                bar.stepUp();
            if (bar.value() == before)
                return;
            // Overshot: whole steps do not lead there.
            if ((goal - before > 0) != (goal - bar.value() > 0) && bar.value() != goal)
                return;
        }
    };
    if ((target - bar.value()) % small != 0) {
        if ((target - low) % small == 0)
            clickTowards(low);
        else if ((high - target) % small == 0)
            clickTowards(high);
    }
    clickTowards(target);
    return bar.value() == target;
}

} // namespace

class TestPageComposer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }
    void init() { SoundPlayer::forgetLastFile(); }
    void cleanup() { CalculatorWindow::unload(); }

    // A role the window lacks would stop the program on the page that names it.
    void pagesNameOnlyExistingControls() {
        TestSupport::ShownCourse c;
        const CourseView& v = c.w.view();
        auto exists = [&v](const char* role) { return v.control(QLatin1String(role)) != nullptr; };
        for (int page = 1; page <= PageTable::PageCount; ++page) {
            const LessonPage& data = *PageTable::page(page);
            for (const PageAction& action : data.actions) {
                if (const auto* hide = std::get_if<HideControls>(&action)) {
                    for (const char* role : *hide->controls)
                        QVERIFY2(exists(role), role);
                } else if (const auto* e = std::get_if<SetEnabled>(&action)) {
                    QVERIFY2(exists(e->control), e->control);
                } else if (const auto* s = std::get_if<SetVisible>(&action)) {
                    QVERIFY2(exists(s->control), s->control);
                }
            }
            for (const CardPlacement& card : data.hints)
                QVERIFY2(dynamic_cast<VbPictureBox*>(v.control(QLatin1String(card.control))),
                         card.control);
            if (data.resultCard)
                QVERIFY2(exists(data.resultCard->control), data.resultCard->control);
        }
        for (const char* role : PageTable::hintCards())
            QVERIFY2(exists(role), role);
    }

    // Through the lesson and back as a learner in a hurry: on each page reached, its own image at
    // its own size in the middle of the screen, its number, the rows it asks for and no other, no
    // answer, picture or message left over from a page before, the calculator only while rows
    // wait for their check, and the arrows free on pages without rows.
    void everyPageAsReached() {
        TestSupport::ShownCourse c;
        const CourseView& v = c.w.view();
        auto checkPage = [&c, &v](bool forward) {
            const int page = c.w.lesson().page();
            const QByteArray where =
                QByteArray(forward ? "forward, " : "back, ") + "page " + QByteArray::number(page);
            QVERIFY2(v.pageNumber->caption() == QString::number(page), where);
            if (page < PageTable::PageCount) {
                QVERIFY2(v.pageBox->picture().source() == ImageList::resourcePath(page), where);
                const QSize pixels = imageSize(page);
                // A 2-pixel sunken border on each side.
                const float width = float(pixels.width() + 4) * Px;
                const float height = float(pixels.height() + 4) * Px;
                QVERIFY2(v.pageBox->width() == width && v.pageBox->height() == height, where);
                QVERIFY2(v.pageBox->left() == (ScreenW - width) / 2, where);
                QVERIFY2(v.pageBox->top() == (ScreenH - height) / 2, where);
            }
            for (int row = 1; row <= CourseView::RowCount; ++row) {
                const AnswerRowControls& r = v.row(row);
                const bool asked = hasRow(page, row);
                const QByteArray what = where + ", row " + QByteArray::number(row);
                QVERIFY2(r.box->visible() == asked, what);
                QVERIFY2(r.stepper->visible() == asked, what);
                QVERIFY2(r.check->visible() == asked, what);
                QVERIFY2(r.check->canBeClicked() == asked, what);
                QVERIFY2(!r.answer->visible(), what);
            }
            const bool rows = !exercisesOf(page).empty();
            QVERIFY2(bool(CalculatorWindow::loaded()) == rows, where);
            if (page > 1 && page < PageTable::PageCount) {
                QVERIFY2(v.previousButton->canBeClicked() == !rows, where);
                QVERIFY2(v.nextButton->canBeClicked() == !rows, where);
            }
            QVERIFY2(!v.helpDataCard->visible(), where);
            QVERIFY2(!v.helpResult119->visible(), where);
            QVERIFY2(!v.helpResult106->visible(), where);
            QVERIFY2(!v.resultCard->visible(), where);
            QVERIFY2(v.instruction->visible() == (page == 7), where);
            QVERIFY2(v.footerNotice->visible() == (forward && page == 1), where);
            const bool closing = page == PageTable::PageCount;
            QVERIFY2(v.closingMessage->visible() == closing, where);
            QVERIFY2(v.webAddress->visible() == closing, where);
            QVERIFY2(v.review->visible() == closing, where);
        };
        for (int page = 1; page <= PageTable::PageCount; ++page) {
            c.open(page);
            QCOMPARE(c.w.lesson().page(), page);
            checkPage(true);
            if (QTest::currentTestFailed())
                return;
        }
        while (c.w.lesson().previousPage()) {
            c.w.previousClicked();
            checkPage(false);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(c.w.lesson().page(), 1);
    }

    // Each exercise page as a learner reaches it: every row of the page shown whole on the page,
    // none over another nor under the calculator, its box showing what its check will compare,
    // its stepper able to reach the right answer by arrow clicks; the arrows off until the last
    // check; the calculator where the page puts it.
    void exercisePageAsReached_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("fromPageBox");
        QTest::addColumn<QPointF>("calculatorPx");
        // clang-format off
        QTest::newRow("6")  << 6  << false << QPointF(750, 320);
        QTest::newRow("10") << 10 << false << QPointF(750 - 180, 320 - 65);
        QTest::newRow("11") << 11 << true  << QPointF(600, 151);
        QTest::newRow("15") << 15 << true  << QPointF(580, 90);
        QTest::newRow("18") << 18 << true  << QPointF(580, 60);
        QTest::newRow("19") << 19 << true  << QPointF(441, 520);
        // clang-format on
    }
    void exercisePageAsReached() {
        QFETCH(int, page);
        QFETCH(bool, fromPageBox);
        QFETCH(QPointF, calculatorPx);
        TestSupport::ShownCourse c;
        c.open(page);
        QCOMPARE(c.w.lesson().page(), page);
        const CourseView& v = c.w.view();
        const QImage shot = c.w.form().widget()->grab().toImage();
        QVERIFY(shot.save(TestSupport::shotPath(QStringLiteral("composer-page%1.png").arg(page))));
        QCOMPARE(shot.size(), QSize(1024, 768));

        QVERIFY(CalculatorWindow::loaded());
        QVERIFY(CalculatorWindow::loaded()->form().isShown());
        const QPointF origin =
            fromPageBox ? QPointF(v.pageBox->left(), v.pageBox->top()) : QPointF(0, 0);
        QCOMPARE(calculatorAt(), origin + calculatorPx * Px);
        const QRect calculator = calculatorOnScreen();

        const QRect inside = v.pageBox->clientWidget()->rect();
        std::vector<std::pair<QByteArray, QRect>> drawn;
        for (const Expected* e : exercisesOf(page)) {
            const AnswerRowControls& r = v.row(e->row);
            const QByteArray row = "row " + QByteArray::number(e->row);
            for (const VbControl* control : {(const VbControl*)r.box, (const VbControl*)r.stepper,
                                             (const VbControl*)r.check}) {
                const QByteArray what = row + " " + control->name().toUtf8();
                QVERIFY2(control->visible(), what);
                QVERIFY2(inside.contains(inPage(c.w, *control)), what);
                QVERIFY2(!calculator.intersects(onWindow(c.w, *control)), what);
                for (const auto& other : drawn)
                    QVERIFY2(!other.second.intersects(inPage(c.w, *control)),
                             what + " over " + other.first);
                drawn.emplace_back(what, inPage(c.w, *control));
            }
            // Box, stepper and button side by side, 2 px apart, on one line.
            QCOMPARE(r.stepper->left(), r.box->left() + r.box->width() + 2 * Px);
            QCOMPARE(r.check->left(), r.stepper->left() + r.stepper->width() + 2 * Px);
            QCOMPARE(r.stepper->top(), r.box->top());
            QCOMPARE(r.check->top(), r.box->top());
            QVERIFY2(r.check->canBeClicked(), row);
            QVERIFY2(r.stepper->enabled(), row);
            QVERIFY2(!r.answer->visible(), row);
            // What the box shows is what its check compares.
            QVERIFY2(r.box->text() == c.w.lesson().state().rowText(e->row), row);
            const int low = std::min(r.stepper->min(), r.stepper->max());
            const int high = std::max(r.stepper->min(), r.stepper->max());
            QVERIFY2(low <= r.stepper->value() && r.stepper->value() <= high, row);
        }

        // Each answer reached with the arrows and checked; the page holds the learner until the
        // last check.
        for (const Expected* e : exercisesOf(page)) {
            const QByteArray row = "row " + QByteArray::number(e->row);
            QVERIFY2(!v.previousButton->enabled(), row);
            QVERIFY2(!v.nextButton->enabled(), row);
            QVERIFY2(arrowTo(*v.row(e->row).stepper, e->rightAt), row);
            v.row(e->row).check->click();
            QVERIFY2(SoundPlayer::lastFile() == QStringLiteral("Bravo.wav"), row);
        }
        QVERIFY(v.previousButton->canBeClicked());
        QVERIFY(v.nextButton->canBeClicked());
        QVERIFY(!CalculatorWindow::loaded());
    }

    // A few places that pin the layout: rows laid out from the page box's corner, each below the
    // one above.
    void rowPlaces_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPointF>("px"); // inside the page box
        QTest::newRow("page 6 row 1") << 6 << 1 << QPointF(800, 213);
        QTest::newRow("page 6 row 2") << 6 << 2 << QPointF(800, 213 + 360);
        QTest::newRow("page 10 row 2") << 10 << 2 << QPointF(190 + 520, 305 + 285);
        QTest::newRow("page 15 row 1") << 15 << 1 << QPointF(83, 171);
        QTest::newRow("page 15 row 8")
            << 15 << 8 << QPointF(83, 171 + 41 + 40 + 39 + 40 + 39 + 41 + 40);
        QTest::newRow("page 18 row 7")
            << 18 << 7 << QPointF(103, 278 + 44 + 44 + 46 + 45 + 45 + 48);
        QTest::newRow("page 19 row 1") << 19 << 1 << QPointF(760, 527);
    }
    void rowPlaces() {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(QPointF, px);
        TestSupport::ShownCourse c;
        c.open(page);
        QCOMPARE(c.w.lesson().page(), page);
        const VbTextBox& box = *c.w.view().row(row).box;
        QCOMPARE(QPointF(box.left(), box.top()), px * Px);
        QCOMPARE(box.width(), 800.0f);
        QCOMPARE(c.w.view().row(row).check->width(), 900.0f);
    }

    // What a box shows on arrival: "0,0" where the page leaves its stepper as it was, else the
    // page's start value, reached inside the range the page gives (page 18's rows 4, 5 and 7
    // start outside the range page 15 left them).
    void startValuesAsReached_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // clang-format off
        QTest::newRow("page 10 row 1") << 10 << 1 << "1,64" << 164 << 9000 << 56;
        QTest::newRow("page 10 row 2") << 10 << 2 << "1,61" << 161 << 350 << 0;
        QTest::newRow("page 15 row 3") << 15 << 3 << "1,5" << 15 << 700 << 10;
        QTest::newRow("page 18 row 4") << 18 << 4 << "9,9" << 990 << 2715 << 45;
        QTest::newRow("page 18 row 5") << 18 << 5 << "87,9" << 879 << 2220 << 205;
        QTest::newRow("page 18 row 7") << 18 << 7 << "9,5" << 950 << 1305 << 10;
        QTest::newRow("page 19 row 1") << 19 << 1 << "40,3" << 403 << 2379 << 195;
        // clang-format on
    }
    void startValuesAsReached() {
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, min);
        QFETCH(int, max);
        TestSupport::ShownCourse c;
        c.open(page);
        QCOMPARE(c.w.lesson().page(), page);
        const AnswerRowControls& r = c.w.view().row(row);
        QCOMPARE(r.box->text(), text);
        QCOMPARE(r.stepper->value(), value);
        QCOMPARE(r.stepper->min(), min);
        QCOMPARE(r.stepper->max(), max);
    }

    // Page 6 keeps its steppers as designed: both boxes show "0,0" until the learner moves them.
    void pageSixStartsAtZero() {
        TestSupport::ShownCourse c;
        c.open(6);
        for (int row : {1, 2}) {
            QCOMPARE(c.w.view().row(row).box->text(), QStringLiteral("0,0"));
            QCOMPARE(c.w.lesson().state().rowValue(row), 0.0f);
        }
    }

    void pageSevenInstruction() {
        TestSupport::ShownCourse c;
        c.open(7);
        const VbLabel& label = *c.w.view().instruction;
        QVERIFY(label.visible());
        QVERIFY(label.font().italic);
        QCOMPARE(label.caption(), QStringLiteral("Copiez le contenu de ce tableau."));
        QCOMPARE(label.left(), 100 * Px);
        QCOMPARE(label.top(), 660 * Px);
        QCOMPARE(label.width(), 170 * Px);
        // Its design colour and wrapping stay.
        QCOMPARE(label.foreColor(), QColor(192, 0, 0));
        QVERIFY(label.wordWrap());
        QVERIFY(c.w.view().pageBox->clientWidget()->rect().contains(inPage(c.w, label)));
        QVERIFY(c.w.form().widget()->grab().save(TestSupport::shotPath("composer-page7.png")));
        c.open(8);
        QVERIFY(!label.visible());
    }

    // The start-up notice goes with page 1 and does not come back with it.
    void footerNoticeOnlyAtStartUp() {
        TestSupport::ShownCourse c;
        const CourseView& v = c.w.view();
        QVERIFY(v.footerNotice->visible());
        QVERIFY(v.pageBox->clientWidget()->rect().contains(inPage(c.w, *v.footerNotice)));
        c.w.view().nextButton->click();
        QCOMPARE(c.w.lesson().page(), 2);
        QVERIFY(!v.footerNotice->visible());
        c.w.view().previousButton->click();
        QCOMPARE(c.w.lesson().page(), 1);
        QVERIFY(!v.footerNotice->visible());
        QCOMPARE(v.pageBox->picture().source(), ImageList::resourcePath(1));
    }

    // The closing page after a whole lesson, every answer shown beside its row on the way: no
    // image, the page box as page 21 left it, the message wrapped at 550 px and the address under
    // it, both centred, and the review under them inside the page.
    void closingPage() {
        TestSupport::ShownCourse c;
        const CourseView& v = c.w.view();
        c.open(21);
        const QRectF page(v.pageBox->left(), v.pageBox->top(), v.pageBox->width(),
                          v.pageBox->height());
        c.open(22);
        QCOMPARE(c.w.lesson().page(), 22);
        QVERIFY(v.pageBox->picture().isNull());
        QCOMPARE(
            QRectF(v.pageBox->left(), v.pageBox->top(), v.pageBox->width(), v.pageBox->height()),
            page);
        for (int row = 1; row <= CourseView::RowCount; ++row) {
            QVERIFY(!v.row(row).check->visible());
            QVERIFY(!v.row(row).answer->visible());
        }

        const VbLabel& message = *v.closingMessage;
        QCOMPARE(
            message.caption(),
            QStringLiteral("Et voilà, vous venez de terminer cette séance. Si votre performance "
                           "est supérieure à 15/20 vous pouvez passer à la suivante. Si ce "
                           "n’est pas le cas, il vous serait profitable de reprendre cette "
                           "séance depuis son début."));
        QVERIFY(message.autoSize());
        QVERIFY(message.wordWrap());
        QCOMPARE(message.width(), 550 * Px);
        QCOMPARE(message.left(), (page.width() - 550 * Px) / 2);
        QCOMPARE(message.top(), 140 * Px);
        QVERIFY(message.visible());
        // Wrapped: several lines high.
        QVERIFY(message.height() > 3 * message.label()->fontMetrics().height() * Px);

        const VbLabel& address = *v.webAddress;
        QCOMPARE(address.caption(), QStringLiteral("www.norvela.example"));
        QCOMPARE(address.left(), (page.width() - address.width()) / 2);
        QCOMPARE(address.top(), message.top() + message.height() + 40 * Px);
        QVERIFY(address.visible());
        QVERIFY(!CalculatorWindow::loaded());

        const VbControl& review = *v.review;
        QVERIFY(review.visible());
        QCOMPARE(review.top(), address.top() + address.height() + 24 * Px);
        QCOMPARE(review.left(), 20 * Px);
        QCOMPARE(review.left() + review.width(), page.width() - 2 * 2 * Px - 20 * Px);
        QCOMPARE(review.top() + review.height(), page.height() - 2 * 2 * Px - 20 * Px);

        const QRect inside = v.pageBox->clientWidget()->rect();
        QVERIFY(inside.contains(inPage(c.w, message)));
        QVERIFY(inside.contains(inPage(c.w, address)));
        QVERIFY(inside.contains(inPage(c.w, review)));
        const QImage shot = c.w.form().widget()->grab().toImage();
        QVERIFY(shot.save(TestSupport::shotPath(QStringLiteral("composer-page22.png"))));

        // Back to 21: the words and the review go, the image comes back.
        c.w.previousClicked();
        QCOMPARE(c.w.lesson().page(), 21);
        QVERIFY(!message.visible());
        QVERIFY(!address.visible());
        QVERIFY(!review.visible());
        QCOMPARE(v.pageBox->picture().source(), ImageList::resourcePath(21));
    }
};

QTEST_MAIN(TestPageComposer)
#include "tst_pagecomposer.moc"
