// Whole runs of the lesson as a learner makes them: right and wrong answers and the help, in the
// orders the pages allow, the mark after every action against the mark worked by hand, and the
// review of the closing page after them.
#include "learner.h"
#include "lessonreview.h"

#include <QtTest>

namespace {

// One learner's run. `clicks` gives, for each exercise page in the lesson's order and separated by
// '|', what is done there in turn: "2r" steps row 2 to its right value and checks it, "2x" one
// arrow click above it, "?" buys the help. A run may stop on an exercise page. `marks` is the mark
// after each action, worked out by hand.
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
    // Sums that drift in binary floating point must land on the hundredth.
    {"down to 0,05",
     "2x 1r | 1x 2x | ? 1x 2x | 1r 2r 3x 4x 5x 6r 7x 8x",
     "0 1 0,5 0 0 0 0 0,85 1,7 1,2 0,7 0,2 1,05 0,55 0,05"},
    {"down to 0 from below",
     "1r 2r | ? 1r 2x | ? 1x 2x | 1x 2r 3x 4x 5x 6x 7r 8x",
     "1 2 1,9 2,9 2,4 2,3 1,8 1,3 0,8 1,65 1,15 0,65 0,15 -0,35 0,5 0"},
    {"down to 0,8",
     "1r 2r | ? 1r 2r | 1r ? 2x | 1x 2x 3x 4x 5x 6x 7x",
     "1 2 1,9 2,9 3,9 4,9 4,8 4,3 3,8 3,3 2,8 2,3 1,8 1,3 0,8"},
    // A 0 reached by sums is not above 0: the next wrong answer costs nothing.
    {"0 by sums is not above 0",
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

std::vector<LessonReview::Line> reviewOf(const Lesson& lesson) {
    std::vector<LessonReview::Line> lines = LessonReview::exerciseLines(lesson.record());
    for (const LessonReview::Line& line :
         LessonReview::closingLines(lesson.record(), lesson.mark()))
        lines.push_back(line);
    return lines;
}

} // namespace

class TestLessonPaths : public QObject {
    Q_OBJECT

private slots:
    void markAfterEveryAction_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Paths)); ++i)
            QTest::newRow(Paths[i].name) << i;
    }
    void markAfterEveryAction() {
        QFETCH(int, index);
        const Path& path = Paths[index];
        Learner l;
        QVERIFY2(l.walk(path.clicks), qPrintable(l.failure));
        QCOMPARE(l.marks, marksOf(path));
        if (!completes(path))
            return;
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        QVERIFY(l.lesson.finished());
        // The review sums the run up: one line per exercise, the help (or a line saying it was not
        // used), then the mark; the points of its lines make the mark.
        const std::vector<LessonReview::Line> review = reviewOf(l.lesson);
        const size_t helps = l.lesson.record().helps().size();
        QCOMPARE(review.size(), 22 + std::max<size_t>(helps, 1) + 1);
        int sum = 0;
        for (size_t line = 0; line + 1 < review.size(); ++line) {
            QCOMPARE(review[line].size(), 4);
            sum += hundredths(review[line][3]);
        }
        const QString mark = review.back()[3];
        QCOMPARE(mark, marksOf(path).last() + QStringLiteral("/20"));
        QCOMPARE(sum, hundredths(mark));
    }

    // After a run with right and wrong answers and both helps, the review shows each exercise
    // with its expected answer, what the box showed at the check and the points; then the help and
    // the mark.
    void closingReview() {
        Learner l;
        QVERIFY2(l.walk(Paths[5].clicks), qPrintable(l.failure));
        QVERIFY2(l.turnTo(22), qPrintable(l.failure));
        // clang-format off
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
        // clang-format on
        const std::vector<LessonReview::Line> review = reviewOf(l.lesson);
        QCOMPARE(review.size(), size_t(expected.size()));
        for (int line = 0; line < expected.size(); ++line)
            QCOMPARE(review[size_t(line)], expected[line]);
        QCOMPARE(LessonReview::caption(), QStringLiteral("Bilan de la séance"));
        QCOMPARE(LessonReview::headers(),
                 (QStringList{"Exercice", "Réponse attendue", "Votre réponse", "Points"}));

        // Going back and forth changes nothing of it.
        QVERIFY(l.lesson.previous());
        QVERIFY(l.lesson.next());
        QCOMPARE(reviewOf(l.lesson), review);
    }

    // What the review writes for what has not happened: an exercise not checked, no help.
    void reviewOfAnUntouchedLesson() {
        Lesson lesson;
        lesson.start();
        const std::vector<LessonReview::Line> lines = reviewOf(lesson);
        QCOMPARE(lines.size(), size_t(24));
        QCOMPARE(lines[0], (QStringList{"Page 6, question 1", "53,48 Ohm", "—", "—"}));
        QCOMPARE(lines[21], (QStringList{"Page 19, question 1", "219,7 V", "—", "—"}));
        QCOMPARE(lines[22], (QStringList{"Aide non utilisée", "", "", "0"}));
        QCOMPARE(lines[23], (QStringList{"Performance finale", "", "", "0/20"}));
    }

    // A run stopped half way: what was checked is reviewed, the rest is not.
    void reviewOfARunStoppedHalfWay() {
        Learner l;
        QVERIFY2(l.walk("1r 2x | ? 1r"), qPrintable(l.failure));
        l.lesson.close();
        QVERIFY(!l.lesson.finished());
        const std::vector<LessonReview::Line> lines = reviewOf(l.lesson);
        QCOMPARE(lines[1], (QStringList{"Page 6, question 2", "5,22 Ampère", "5,28", "-0,5"}));
        QCOMPARE(lines[2], (QStringList{"Page 10, question 1", "1,06 Ohm", "1,06", "+1"}));
        QCOMPARE(lines[3], (QStringList{"Page 10, question 2", "1,19 Ohm", "—", "—"}));
        QCOMPARE(lines[22], (QStringList{"Aide utilisée, page 10", "", "", "-0,1"}));
        QCOMPARE(lines[23], (QStringList{"Performance finale", "", "", "1,4/20"}));
    }

    void pointsText_data() {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QString>("text");
        QTest::newRow("earned") << 85 << "+0,85";
        QTest::newRow("whole") << 125 << "+1,25";
        QTest::newRow("lost") << -50 << "-0,5";
        QTest::newRow("nothing") << 0 << "0";
    }
    void pointsText() {
        QFETCH(int, hundredths);
        QFETCH(QString, text);
        QCOMPARE(LessonReview::pointsText(Mark::fromHundredths(hundredths)), text);
    }
};

QTEST_APPLESS_MAIN(TestLessonPaths)
#include "tst_lessonpaths.moc"
