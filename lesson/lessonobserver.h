#pragma once

#include "mark.h"

#include <QString>

// What the lesson announces as it happens. Observers (the closing review, the results journal, the
// record store's sender) are told in the order they were added; each call returns before the next
// outcome, on the thread that drives the lesson. An observer must not call back into the lesson.

// One answer row checked: the learner's single attempt at an exercise.
struct RowCheck {
    int page = 0;     // 6, 10, 11, 15, 18 or 19
    int row = 0;      // 1..8 on that page
    int exercise = 0; // 0..21, the exercise's place in the lesson's order
    QString id;       // stable across versions: "6.1", "15.3", "19.1"
    QString title;    // French, as the review names it: "Page 6, question 1"
    QString shown;    // the value as its box showed it: "53,48"
    double value = 0; // the value compared, as a number
    double expected = 0;
    QString answer; // the expected answer as the learner was shown it: "53,48 Ohm"
    bool right = false;
    Mark points; // what the check changed in the mark (0 when nothing was left to lose)
    Mark markAfter;
    bool pageDone = false; // this check completed its page
};

// The help bought on a page, for its cost.
struct HelpPurchase {
    int page = 0;
    Mark cost; // what it took off the mark (0 when the mark had nothing left to lose)
    Mark markAfter;
};

class LessonObserver {
public:
    virtual ~LessonObserver() = default;
    // The lesson started on page 1, with a mark of 0.
    virtual void lessonStarted() {}
    // A page is now shown, page 1 at the start included.
    virtual void pageShown(int /*page*/) {}
    virtual void rowChecked(const RowCheck& /*check*/) {}
    virtual void helpBought(const HelpPurchase& /*help*/) {}
    // The closing page was reached for the first time, with this mark.
    virtual void lessonFinished(Mark /*mark*/) {}
    // The lesson is closing (the close button, the window manager, the session's end); `finished`
    // tells whether the closing page had been reached. Announced once, last.
    virtual void lessonClosed(bool /*finished*/) {}
};
