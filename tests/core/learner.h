#pragma once

// A learner driving the lesson core as the window would, with the lesson's exercises as the learner
// meets them, written out apart from the program's table.
#include "lesson.h"
#include "mark.h"

#include <QString>
#include <QStringList>
#include <QtTest>
#include <vector>

// How QCOMPARE shows a mark: "1,85".
inline char* toString(const Mark& mark) {
    return QTest::toString(mark.text());
}

class Learner {
public:
    struct Exercise {
        int page;
        int row;
        int rightAt;   // the stepper setting whose value is right
        int arrowStep; // one arrow click of the row's stepper on that page
        const char* answer;
        int points; // hundredths
    };

    static const std::vector<Exercise>& exercises() {
        static const std::vector<Exercise> table = {
            {6, 1, 5348, 14, "53,48 Ohm", 100}, {6, 2, 522, 6, "5,22 Ampère", 100},
            {10, 1, 106, 2, "1,06 Ohm", 100},   {10, 2, 119, 7, "1,19 Ohm", 100},
            {11, 1, 1132, 4, "11,32 A", 100},   {11, 2, 1008, 6, "10,08 A", 100},
            {15, 1, 200, 5, "20 \u03a9", 85},   {15, 2, 250, 5, "25 \u03a9", 85},
            {15, 3, 150, 5, "15 \u03a9", 85},   {15, 4, 600, 5, "60 \u03a9", 85},
            {15, 5, 20, 4, "2 A", 85},          {15, 6, 20, 4, "2 A", 85},
            {15, 7, 20, 4, "2 A", 85},          {15, 8, 300, 5, "30 V", 85},
            {18, 1, 997, 5, "9,97 A", 85},      {18, 2, 498, 5, "4,98 A", 85},
            {18, 3, 399, 5, "3,99 A", 85},      {18, 4, 1995, 15, "19,95 V", 85},
            {18, 5, 1719, 6, "171,9 V", 85},    {18, 6, 105, 3, "1,05 \u03a9", 85},
            {18, 7, 905, 5, "9,05 \u03a9", 85}, {19, 1, 2197, 13, "219,7 V", 125},
        };
        return table;
    }
    static const Exercise* exerciseAt(int page, int row) {
        for (const Exercise& e : exercises()) {
            if (e.page == page && e.row == row)
                return &e;
        }
        return nullptr;
    }
    static std::vector<int> rowsOf(int page) {
        std::vector<int> rows;
        for (const Exercise& e : exercises()) {
            if (e.page == page)
                rows.push_back(e.row);
        }
        return rows;
    }
    static constexpr int ExercisePages[] = {6, 10, 11, 15, 18, 19};

    Lesson lesson;
    QStringList marks; // the mark's text after each click
    QString failure;

    int page() const { return lesson.page(); }

    // Forward to `target`; an exercise page is left only once every answer of it is checked.
    bool turnTo(int target) {
        begin();
        while (page() < target) {
            if (!rowsOf(page()).empty() && !lesson.pageComplete())
                return fail(QStringLiteral("page %1 is not done").arg(page()));
            if (!lesson.next())
                return fail(QStringLiteral("no way on from page %1").arg(page()));
        }
        return page() == target || fail(QStringLiteral("passed page %1").arg(target));
    }

    // "2r" steps row 2 to its right value and checks it, "2x" one arrow click above, "?" buys the
    // help.
    bool click(const QString& token) {
        begin();
        if (token == QLatin1String("?")) {
            if (!lesson.buyHelp())
                return fail(QStringLiteral("no help on page %1").arg(page()));
        } else {
            const int row = token.left(1).toInt();
            const Exercise* e = exerciseAt(page(), row);
            if (!e)
                return fail(QStringLiteral("no exercise %1 on page %2").arg(token).arg(page()));
            const bool wrong = token.endsWith(QLatin1Char('x'));
            if (!lesson.step(row, e->rightAt + (wrong ? e->arrowStep : 0)))
                return fail(QStringLiteral("row %1 of page %2 does not step").arg(row).arg(page()));
            if (!lesson.check(row))
                return fail(QStringLiteral("no check for %1 on page %2").arg(token).arg(page()));
        }
        marks << lesson.mark().text();
        return true;
    }

    // Each exercise page in the lesson's order gets its group of clicks; groups are separated by
    // '|'. A walk may stop on an exercise page.
    bool walk(const char* clicks) {
        const QStringList groups = QString::fromUtf8(clicks).split(QLatin1Char('|'));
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

private:
    void begin() {
        if (!lesson.started())
            lesson.start();
    }
    bool fail(const QString& why) {
        failure = why;
        return false;
    }
};
