#pragma once

#include "lessonrecord.h"
#include "mark.h"

#include <QString>
#include <QStringList>
#include <vector>

// The review the closing page shows once the exercises are over: one line per exercise with the
// expected answer as its label shows it, the learner's answer as the box showed it when checked and
// the points it earned or lost; then the help used with its cost, and the final mark.
class LessonReview {
public:
    // Exercise, expected answer, the learner's answer, points.
    using Line = QStringList;

    static QString caption();
    static QStringList headers();
    // One line per exercise, in the lesson's order.
    static std::vector<Line> exerciseLines(const LessonRecord& record);
    // Each use of the help with its cost (or a line saying it was not used), then the mark.
    static std::vector<Line> closingLines(const LessonRecord& record, Mark note);

    // "+0,85", "-0,5", "0".
    static QString pointsText(Mark change);
};
