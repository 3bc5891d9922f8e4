/*
 * Drives a LessonObserver through a fixed scripted lesson. walk() shows pages 1 to lastPage in
 * order. For each page, walkPage() first buys help when the page is in helpPages, then checks
 * every exercise of that page in table order. The running mark is passed by reference from page to
 * page. The exercise table is built once, on first use, and answers is indexed by an exercise's
 * position in that table, one character per exercise.
 */
#include "scriptedlesson.h"

const QList<ScriptedLesson::Exercise>& ScriptedLesson::exercises() {
    static const QList<Exercise> all = [] {
        QList<Exercise> list;
        const struct {
            int page;
            int rows;
            int worth;
        } pages[] = {{6, 2, 100}, {10, 2, 100}, {11, 2, 100},
                     {15, 8, 85}, {18, 7, 85},  {19, 1, 125}};
        for (const auto& p : pages)
            for (int row = 1; row <= p.rows; ++row)
                list.append({p.page, row, QStringLiteral("%1.%2").arg(p.page).arg(row),
                             10.0 * p.page + row + 0.48, Mark::fromHundredths(p.worth)});
        return list;
    }();
    return all;
}

void ScriptedLesson::walkPage(LessonObserver& observer, int page, Mark& mark) const {
    observer.pageShown(page);
    if (helpPages.contains(page)) {
        const Mark after = Mark::afterCost(mark, Mark::HintCost);
        observer.helpBought({page, mark - after, after});
        mark = after;
    }
    const QList<Exercise>& all = exercises();
    for (int i = 0; i < all.size(); ++i) {
        const Exercise& e = all.at(i);
        if (e.page != page)
            continue;
        RowCheck check;
        check.page = e.page;
        check.row = e.row;
        check.exercise = i;
        check.id = e.id;
        check.title = QStringLiteral("Page %1, réponse %2").arg(e.page).arg(e.row);
        check.right = answers.at(i) == QLatin1Char('R');
        check.expected = e.expected;
        // A wrong answer shows the expected value plus one. For example, exercise 6.1 expects
        // 10*6+1+0.48 = 61.48 and is shown as "62,48".
        check.value = check.right ? e.expected : e.expected + 1;
        check.shown =
            QString::number(check.value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        check.answer =
            QString::number(e.expected, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) +
            QStringLiteral(" Ohm");
        const Mark after =
            check.right ? mark + e.worth : Mark::afterCost(mark, Mark::WrongAnswerCost);
        check.points = after - mark;
        check.markAfter = after;
        // True only on a page's last exercise; this relies on the table listing each page's rows
        // next to each other.
        check.pageDone = i + 1 == all.size() || all.at(i + 1).page != page;
        mark = after;
        observer.rowChecked(check);
    }
}

Mark ScriptedLesson::walk(LessonObserver& observer) const {
    Mark mark;
    observer.lessonStarted();
    for (int page = 1; page <= lastPage; ++page)
        walkPage(observer, page, mark);
    // lessonFinished is sent only when the walk reaches page 22, but lessonClosed is sent in every
    // case.
    const bool finished = lastPage >= 22;
    if (finished)
        observer.lessonFinished(mark);
    observer.lessonClosed(finished);
    return mark;
}
