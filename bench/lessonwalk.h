#pragma once

#include <QObject>
#include <vector>

class CourseWindow;
class VbCommandButton;

// Drives a shown course window as a learner does, one click at a time, and times each click
// together with the frame it leads to: the handler, then the event loop until the window system
// has the new frame (the posted events, the paint of what the click made dirty, the flush; the
// calculator's first paint when the click opens it).
class LessonWalk : public QObject {
public:
    explicit LessonWalk(CourseWindow& window);

    // Shows the window and page 1, as at start-up, then lets the learner read.
    void start();
    int page() const;

    // Clicks the button, runs the event loop until its frame is out, and returns the time in
    // nanoseconds; then the learner reads the page.
    qint64 clickAndPaint(VbCommandButton& button);
    // Checks every row of the current page that can still be checked; the time of each click.
    std::vector<qint64> checkRows();
    // The next or previous page, when the buttons allow it: the time of the click, or -1.
    qint64 next();
    qint64 previous();

    // What happens while the learner reads: work ahead of need finishes, posted events run.
    static void read();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CourseWindow& m_w;
    int m_pagePaints = 0;
};
