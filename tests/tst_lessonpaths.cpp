// Whole runs of the lesson as a learner clicks them: right and wrong answers and the help, in the
// orders the pages allow, the mark after every click against the mark worked by hand, the help
// button clear of the mark, and the review the closing page shows after them.
#include "coursewindow.h"
#include "lesson.h"
#include "lessonreview.h"
#include "reviewtable.h"
#include "reviewtableaccessible.h"
#include "reviewtableview.h"
#include "testsupport.h"
#include "vbcommandbutton.h"
#include "vblabel.h"
#include "vbpicturebox.h"
#include "vbtextbox.h"
#include "vbvscrollbar.h"

#include <QAccessible>
#include <QtTest>

namespace {

const int ExercisePages[] = {6, 10, 11, 15, 18, 19};

// One learner's run. `clicks` gives, for each exercise page in the lesson's order and separated by
// '|', what is clicked there in turn: "2r" sets row 2 to its right value and checks it, "2x" sets
// it one arrow step off and checks it, "?" is the help. A run may stop on an exercise page.
// `marks` is the mark the panel shows after each click, worked out by hand.
struct Path {
    const char* name;
    const char* clicks;
    const char* marks;
};

// clang-format off
const Path Paths[] = {
    {"all right, no help",
     "1r 2r | 1r 2r | 1r 2r | 1r 2r 3r 4r 5r 6r 7r 8r | 1r 2r 3r 4r 5r 6r 7r | 1r",
     "1 2 3 4 5 6 6,85 7,7 8,55 9,4 10,25 11,1 11,95 12,8 13,65 14,5 15,35 16,2 17,05 17,9 18,75 "
     "20"},
    {"all wrong, help on both pages: nothing below 0",
     "2x 1x | ? 2x 1x | 1x ? 2x | 8x 7x 6x 5x 4x 3x 2x 1x | 1x 2x 3x 4x 5x 6x 7x | 1x",
     "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    // In binary the sums drifted to 0,0499999999999998.
    {"drift to 0,05",
     "2x 1r | 1x 2x | ? 1x 2x | 1r 2r 3x 4x 5x 6r 7x 8x",
     "0 1 0,5 0 0 0 0 0,85 1,7 1,2 0,7 0,2 1,05 0,55 0,05"},
    // ... to -1,11022302462516E-16.
    {"drift to 0 from below",
     "1r 2r | ? 1r 2x | ? 1x 2x | 1x 2r 3x 4x 5x 6x 7r 8x",
     "1 2 1,9 2,9 2,4 2,3 1,8 1,3 0,8 1,65 1,15 0,65 0,15 -0,35 0,5 0"},
    // ... to 0,800000000000001.
    {"drift to 0,8",
     "1r 2r | ? 1r 2r | 1r ? 2x | 1x 2x 3x 4x 5x 6x 7x",
     "1 2 1,9 2,9 3,9 4,9 4,8 4,3 3,8 3,3 2,8 2,3 1,8 1,3 0,8"},
    // ... to 4,4E-16, which was above 0: the next wrong answer cost 0,5 and left -0,5.
    {"0 by hand is not above 0",
     "1r 2r | ? 1r 2r | 1r ? 2x | 1x 2r 3x 4x 5x 6x 7x 8x | 1x 2r 3x 4x 5x 6x 7x | 1r",
     "1 2 1,9 2,9 3,9 4,9 4,8 4,3 3,8 4,65 4,15 3,65 3,15 2,65 2,15 1,65 1,15 2 1,5 1 0,5 0 0 "
     "1,25"},
    {"help and a wrong answer take the mark below 0",
     "1r 2x | ? 1x 2x | 2r 1x",
     "1 0,5 0,4 -0,1 -0,1 0,9 0,4"},
    {"below 0 on page 15, then up again",
     "1x 2x | 2x 1x | 1x 2x | 1r 2x 3x 4x 5x 6x 7x 8x | 7r 6r 5r 4r 3r 2r 1r | 1r",
     "0 0 0 0 0 0 0,85 0,35 -0,15 -0,15 -0,15 -0,15 -0,15 -0,15 0,7 1,55 2,4 3,25 4,1 4,95 5,8 "
     "7,05"},
    {"rows in any order, help between checks",
     "2r 1r | 2r ? 1r | ? 2r 1r | 8r 1r 7r 2r 6r 3r 5r 4r | 4r 5r 3r 6r 2r 7r 1r | 1x",
     "1 2 3 2,9 3,9 3,8 4,8 5,8 6,65 7,5 8,35 9,2 10,05 10,9 11,75 12,6 13,45 14,3 15,15 16 "
     "16,85 17,7 18,55 18,05"},
};
// clang-format on

const TestSupport::ExpectedExercise* exerciseOf(int page, int row) {
    for (const auto& e : TestSupport::lessonExercises()) {
        if (e.page == page && e.row == row)
            return &e;
    }
    return nullptr;
}

// A learner at the controls: only what can be clicked is clicked.
struct Learner : TestSupport::ShownCourse {
    QStringList shown; // the mark's text after each click
    QString failure;

    int page() const { return w.lesson().page(); }

    bool turnTo(int target) {
        while (page() < target) {
            if (!w.view().nextButton->canBeClicked())
                return fail(QStringLiteral("cannot leave page %1").arg(page()));
            w.view().nextButton->click();
        }
        return page() == target || fail(QStringLiteral("passed page %1").arg(target));
    }

    bool click(const QString& token) {
        if (token == QLatin1String("?")) {
            if (!w.view().helpButton->canBeClicked())
                return fail(QStringLiteral("no help on page %1").arg(page()));
            w.view().helpButton->click();
        } else {
            const int row = token.left(1).toInt();
            const auto* e = exerciseOf(page(), row);
            if (!e || !w.view().row(row).check->canBeClicked())
                return fail(QStringLiteral("no check for %1 on page %2").arg(token).arg(page()));
            VbVScrollBar& bar = *w.view().row(row).stepper;
            int value = e->rightAt;
            if (token.endsWith(QLatin1Char('x'))) {
                const int high = std::max(bar.min(), bar.max());
                value +=
                    e->rightAt + bar.smallChange() <= high ? bar.smallChange() : -bar.smallChange();
            }
            bar.setValue(value);
            w.view().row(row).check->click();
        }
        const QString caption = w.view().markText->caption();
        shown << caption.mid(14, caption.size() - 14 - 3);
        return helpClearOfTheMark();
    }

    // Once shown, the help button never covers the end of the mark.
    bool helpClearOfTheMark() {
        if (!w.view().helpButton->visible())
            return true;
        const QWidget* label = w.view().markText->widget();
        const QRect mark(label->mapTo(w.form().widget(), QPoint(0, 0)), label->size());
        if (mark.intersects(w.view().helpButton->widget()->geometry()))
            return fail(
                QStringLiteral("the help button covers \"%1\"").arg(w.view().markText->caption()));
        return true;
    }

    bool walk(const Path& path) {
        const QStringList groups = QString::fromLatin1(path.clicks).split(QLatin1Char('|'));
        for (int g = 0; g < groups.size(); ++g) {
            if (!turnTo(ExercisePages[g]))
                return false;
            for (const QString& token : groups[g].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (!click(token))
                    return false;
            }
        }
        return true;
    }

    bool fail(const QString& why) {
        failure = why;
        return false;
    }
};

QStringList marksOf(const Path& path) {
    return QString::fromLatin1(path.marks).split(QLatin1Char(' '));
}

bool completes(const Path& path) {
    return QString::fromLatin1(path.clicks).count(QLatin1Char('|')) == 5;
}

// A mark written as the review writes it ("+0,85", "-0,5", "12,8/20"), in hundredths.
int hundredths(QString text) {
    text.remove(QStringLiteral("/20"));
    const bool negative = text.startsWith(QLatin1Char('-'));
    text.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
    const QStringList parts = text.split(QLatin1Char(','));
    const int cents = parts.size() > 1 ? parts[1].leftJustified(2, QLatin1Char('0')).toInt() : 0;
    const int value = parts[0].toInt() * 100 + cents;
    return negative ? -value : value;
}

ReviewTableView& reviewOf(CourseWindow& w) {
    return *w.view().review->view();
}

QStringList rowOf(const ReviewTableView& view, int row) {
    QStringList cells;
    for (int c = 0; c < view.columnCount(); ++c)
        cells << view.cellText(row, c);
    return cells;
}

} // namespace

class TestLessonPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::pinScreen(); }

    void markAfterEveryClick_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Paths)); ++i)
            QTest::newRow(Paths[i].name) << i;
    }
    void markAfterEveryClick() {
        QFETCH(int, index);
        const Path& path = Paths[index];
        Learner l;
        QVERIFY2(l.walk(path), qPrintable(l.failure));
        QCOMPARE(l.shown, marksOf(path));
        if (!completes(path))
            return;
        // The closing page sums the run up: the points of its lines make the mark shown.
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        const ReviewTableView& review = reviewOf(l.w);
        QVERIFY(l.w.view().review->visible());
        QCOMPARE(review.rowCount(), 22 +
                                        int(l.w.lesson().record().helps().size() +
                                            (l.w.lesson().record().helps().empty() ? 1 : 0)) +
                                        1);
        int sum = 0;
        for (int row = 0; row < review.rowCount() - 1; ++row)
            sum += hundredths(review.cellText(row, 3));
        const QString mark = review.cellText(review.rowCount() - 1, 3);
        QCOMPARE(mark, marksOf(path).last() + QStringLiteral("/20"));
        QCOMPARE(sum, hundredths(mark));
    }

    // After a run with right and wrong answers and both helps, the closing page shows each
    // exercise with its expected answer, what the box showed at the check and the points; then
    // the help and the mark. It fits the page, and going back to page 21 takes it away.
    void closingPageReview() {
        Learner l;
        QVERIFY2(l.walk(Paths[5]), qPrintable(l.failure));
        QVERIFY(!l.w.view().review->visible());
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        const ReviewTableView& review = reviewOf(l.w);
        const QImage shot = l.w.form().widget()->grab().toImage();
        QCOMPARE(shot.size(), QSize(1024, 768));
        QVERIFY(shot.save(TestSupport::shotPath(QStringLiteral("review-page22.png"))));

        const QList<QStringList> expected = {
            {"Page 6, question 1", "53,48 Ohm", "53,48", "+1"},
            {"Page 6, question 2", "5,22 Ampère", "5,22", "+1"},
            {"Page 10, question 1", "1,06 Ohm", "1,06", "+1"},
            {"Page 10, question 2", "1,19 Ohm", "1,19", "+1"},
            {"Page 11, question 1", "11,32 A", "11,32", "+1"},
            {"Page 11, question 2", "10,08 A", "10,14", "-0,5"},
            {"Page 15, question 1", "20 Ω", "20,5", "-0,5"},
            {"Page 15, question 2", "25 Ω", "25", "+0,85"},
            {"Page 15, question 3", "15 Ω", "15,5", "-0,5"},
            {"Page 15, question 4", "60 Ω", "60,5", "-0,5"},
            {"Page 15, question 5", "2 A", "2,4", "-0,5"},
            {"Page 15, question 6", "2 A", "2,4", "-0,5"},
            {"Page 15, question 7", "2 A", "2,4", "-0,5"},
            {"Page 15, question 8", "30 V", "30,5", "-0,5"},
            {"Page 18, question 1", "9,97 A", "10,02", "-0,5"},
            {"Page 18, question 2", "4,98 A", "4,98", "+0,85"},
            {"Page 18, question 3", "3,99 A", "4,04", "-0,5"},
            {"Page 18, question 4", "19,95 V", "20,1", "-0,5"},
            {"Page 18, question 5", "171,9 V", "172,5", "-0,5"},
            {"Page 18, question 6", "1,05 Ω", "1,08", "-0,5"},
            {"Page 18, question 7", "9,05 Ω", "9,1", "0"},
            {"Page 19, question 1", "219,7 V", "219,7", "+1,25"},
            {"Aide utilisée, page 10", "", "", "-0,1"},
            {"Aide utilisée, page 11", "", "", "-0,1"},
            {"Performance finale", "", "", "1,25/20"},
        };
        QCOMPARE(review.caption(), QStringLiteral("Bilan de la séance"));
        QCOMPARE(review.headerText(0), QStringLiteral("Exercice"));
        QCOMPARE(review.headerText(1), QStringLiteral("Réponse attendue"));
        QCOMPARE(review.headerText(2), QStringLiteral("Votre réponse"));
        QCOMPARE(review.headerText(3), QStringLiteral("Points"));
        QCOMPARE(review.rowCount(), int(expected.size()));
        for (int row = 0; row < review.rowCount(); ++row)
            QCOMPARE(rowOf(review, row), expected[row]);
        QCOMPARE(l.w.view().markText->caption(), QStringLiteral("Performance : 1,25/20"));

        // Under the address, inside the page, everything shown whole.
        const QWidget* page = l.w.view().pageBox->clientWidget();
        const QWidget* table = review.parentWidget() ? &review : nullptr;
        QVERIFY(table);
        const QRect card = review.cardRect().translated(review.pos());
        QVERIFY(review.fits());
        QVERIFY(page->rect().contains(card));
        QVERIFY(card.top() > l.w.view().webAddress->widget()->geometry().bottom());
        QCOMPARE(review.blocks(), 2);
        QVERIFY2(review.fontPixels() >= 14, qPrintable(QString::number(review.fontPixels())));
        for (int row = 0; row < review.rowCount(); ++row) {
            for (int c = 0; c < review.columnCount(); ++c) {
                const QRect cell = review.cellRect(row, c);
                if (review.cellText(row, c).isEmpty())
                    continue;
                QVERIFY(review.cardRect().contains(cell));
                // Bold at worst, inside the cell's padding: never cut short.
                QFont font(QStringLiteral("Liberation Sans"));
                font.setPixelSize(review.fontPixels());
                font.setBold(c == 1 || row == review.rowCount() - 1);
                const QFontMetricsF measure(font, &review);
                QVERIFY2(measure.horizontalAdvance(review.cellText(row, c)) <= cell.width() - 16,
                         qPrintable(review.cellText(row, c)));
            }
        }
        // No two cells of the rows overlap, whichever block they are in.
        for (int a = 0; a < 22; ++a) {
            for (int b = a + 1; b < 22; ++b)
                QVERIFY(!review.cellRect(a, 0).intersects(review.cellRect(b, 0)));
        }

        // Back to 21: the review goes with the message; forward again, it is the same.
        l.w.view().previousButton->click();
        QCOMPARE(l.page(), 21);
        QVERIFY(!l.w.view().review->visible());
        QVERIFY(!l.w.view().row(1).answer->visible());
        l.w.view().nextButton->click();
        QVERIFY(l.w.view().review->visible());
        QCOMPARE(rowOf(review, 5), expected[5]);
    }

    // The review takes the room it is given: one block of rows when they fit under each other,
    // else two side by side, and smaller type only when even two do not fit.
    // A review drawn once is kept for the next with the same words in the same room; other words,
    // another room or another scale are drawn anew, never shown as the last ones.
    void reviewKeptOnlyForTheSameWords() {
        const auto drawn = [](const QString& shown, QSize room, qreal ratio) {
            LessonRecord record;
            RowCheck check;
            check.exercise = Exercise6_1;
            check.shown = shown;
            check.points = Mark::of(1);
            record.rowChecked(check);
            ReviewTableView view;
            view.resize(room);
            view.setBackdrop(QColor(227, 228, 234));
            view.setTable(LessonReview::caption(), LessonReview::headers(),
                          LessonReview::exerciseLines(record),
                          LessonReview::closingLines(record, Mark::of(1)));
            QImage picture(room * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            view.render(&picture);
            return picture;
        };
        const QImage first = drawn(QStringLiteral("53,48"), QSize(900, 500), 1.0);
        const QImage other = drawn(QStringLiteral("53,47"), QSize(900, 500), 1.0);
        QVERIFY(first != other);
        QCOMPARE(drawn(QStringLiteral("53,48"), QSize(900, 500), 1.0), first);
        const QImage wider = drawn(QStringLiteral("53,48"), QSize(950, 500), 1.0);
        QCOMPARE(wider.size(), QSize(950, 500));
        QVERIFY(wider.copy(0, 0, 900, 500) != first);
        const QImage scaled = drawn(QStringLiteral("53,48"), QSize(900, 500), 1.5);
        QCOMPARE(scaled.size(), QSize(1350, 750));
        QCOMPARE(drawn(QStringLiteral("53,48"), QSize(900, 500), 1.0), first);
    }

    void reviewLayoutFollowsTheRoom_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<bool>("largest"); // in the largest type
        QTest::addColumn<bool>("fits");
        QTest::newRow("tall") << QSize(960, 900) << 1 << true << true;
        QTest::newRow("the closing page at 1024 x 768") << QSize(952, 406) << 2 << false << true;
        QTest::newRow("wide and low") << QSize(1400, 480) << 2 << true << true;
        QTest::newRow("small") << QSize(620, 300) << 2 << false << true;
        QTest::newRow("too small") << QSize(200, 100) << 2 << false << false;
    }
    void reviewLayoutFollowsTheRoom() {
        QFETCH(QSize, room);
        QFETCH(int, blocks);
        QFETCH(bool, largest);
        QFETCH(bool, fits);
        LessonRecord record;
        RowCheck check;
        check.exercise = Exercise18_5;
        check.shown = QStringLiteral("172,5");
        check.points = Mark::of(-0.5);
        record.rowChecked(check);
        ReviewTableView view;
        view.resize(room);
        view.setTable(LessonReview::caption(), LessonReview::headers(),
                      LessonReview::exerciseLines(record),
                      LessonReview::closingLines(record, Mark()));
        QCOMPARE(view.blocks(), blocks);
        QCOMPARE(view.fontPixels() == 17, largest);
        QCOMPARE(view.fits(), fits);
        if (fits)
            QVERIFY(view.rect().contains(view.cardRect()));
    }

    // What the review writes for what has not happened: an exercise not checked, no help.
    void reviewOfAnUntouchedRecord() {
        const LessonRecord record;
        const std::vector<LessonReview::Line> lines = LessonReview::exerciseLines(record);
        QCOMPARE(lines.size(), size_t(22));
        QCOMPARE(lines[21], (QStringList{"Page 19, question 1", "219,7 V", "—", "—"}));
        const std::vector<LessonReview::Line> closing = LessonReview::closingLines(record, Mark());
        QCOMPARE(closing.size(), size_t(2));
        QCOMPARE(closing[0], (QStringList{"Aide non utilisée", "", "", "0"}));
        QCOMPARE(closing[1], (QStringList{"Performance finale", "", "", "0/20"}));
        QCOMPARE(LessonReview::pointsText(Mark::of(0.85)), QStringLiteral("+0,85"));
        QCOMPARE(LessonReview::pointsText(Mark::of(-0.5)), QStringLiteral("-0,5"));
        QCOMPARE(LessonReview::pointsText(Mark()), QStringLiteral("0"));
    }

    // Screen readers read the review as one table: its headings, then each line in order,
    // whichever block it is drawn in.
    void reviewIsATableForScreenReaders() {
        Learner l;
        QVERIFY2(l.walk(Paths[5]), qPrintable(l.failure));
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        ReviewTableView& view = reviewOf(l.w);
        ReviewTableAccessible::install();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Bilan de la séance"));
        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->rowCount(), 25);
        QCOMPARE(table->childCount(), 4 * 26);
        for (int row : {0, 12, 21, 24}) {
            for (int c = 0; c < 4; ++c) {
                QAccessibleInterface* cell = grid->cellAt(row, c);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->text(QAccessible::Name), view.cellText(row, c));
                QCOMPARE(cell->parent(), table);
                QCOMPARE(table->indexOfChild(cell), 4 * (row + 1) + c);
                QAccessibleTableCellInterface* place = cell->tableCellInterface();
                QVERIFY(place);
                QCOMPARE(place->rowIndex(), row);
                QCOMPARE(place->columnIndex(), c);
                const QList<QAccessibleInterface*> headings = place->columnHeaderCells();
                QCOMPARE(headings.size(), 1);
                QCOMPARE(headings[0]->role(), QAccessible::ColumnHeader);
                QCOMPARE(headings[0]->text(QAccessible::Name), view.headerText(c));
            }
        }
        QCOMPARE(grid->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Page 6, question 1"));
        // Line 13 is drawn in the second block; it is still the thirteenth line.
        QCOMPARE(grid->cellAt(12, 0)->text(QAccessible::Name),
                 QStringLiteral("Page 15, question 7"));
        QVERIFY(view.cellRect(12, 0).left() > view.cellRect(0, 3).right());
        QCOMPARE(grid->cellAt(24, 3)->text(QAccessible::Name), QStringLiteral("1,25/20"));
        // A screen reader's pointer finds the cell under it.
        const QRect where = grid->cellAt(12, 1)->rect();
        QCOMPARE(table->childAt(where.center().x(), where.center().y()), grid->cellAt(12, 1));
    }
};

QTEST_MAIN(TestLessonPaths)
#include "tst_lessonpaths.moc"
