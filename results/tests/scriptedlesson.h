#pragma once

#include "lessonobserver.h"

#include <QList>
#include <QSet>
#include <QString>

// A lesson walked as the lesson's core announces it, for the results' tests: pages 1 to 22 in
// order, the 22 exercises answered right ('R') or wrong ('W'), help bought on some pages.
struct ScriptedLesson {
    struct Exercise {
        int page;
        int row;
        QString id;
        double expected;
        Mark worth;
    };
    static const QList<Exercise>& exercises();

    QString answers = QString(22, QLatin1Char('R'));
    QSet<int> helpPages;
    // The page shown when the learner closes; 22 walks to the end.
    int lastPage = 22;

    // Calls every observer method in the lesson's order; returns the final mark.
    Mark walk(LessonObserver& observer) const;
    // Only the outcomes of one page (pageShown, helps, checks), the mark carried in and out.
    void walkPage(LessonObserver& observer, int page, Mark& mark) const;
};
