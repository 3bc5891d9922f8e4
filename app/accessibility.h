#pragma once

#include "announcer.h"
#include "mark.h"

#include <QFuture>
#include <QHash>
#include <QString>

struct CourseView;
class Lesson;

// What a screen reader needs from the course window: a French name on every control the learner
// can use, the page's words as the page box's description, and an announcement when the page
// changes or an answer has been checked.
class Accessibility {
public:
    // The lesson's pages, the closing page included.
    static constexpr int PageCount = 22;

    Accessibility(CourseView& view, const Lesson& lesson);

    // After a page was shown: the page box's name and description follow it, and the new page is
    // announced with its first line.
    void pageShown();
    // After row `row` was checked; markBefore is the mark the check started from.
    void rowChecked(int row, Mark markBefore);

    // The words of the page now shown: its image's text, then what the program writes on it.
    QString pageDescription() const;
    // Reads page n's image text on a worker thread, for a page the learner may go to next.
    void prepare(int page);
    const Announcer& announcer() const { return m_announcer; }

private:
    void nameControls();
    QString imageText(int page) const;

    CourseView& m_v;
    const Lesson& m_lesson;
    Announcer m_announcer;
    // The page images do not change: each one's text is read once, ahead of need when it can.
    mutable QHash<int, QFuture<QString>> m_imageTexts;
};
