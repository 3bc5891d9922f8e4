#pragma once

#include "coursewindow.h"
#include "lesson.h"
#include "mark.h"
#include "screenmetrics.h"

#include <QString>
#include <vector>

// Shared by the tests: a pinned 1024 x 768 screen at 15 twips per pixel, the bundled fonts, and a
// way to look at a window as a picture.
namespace TestSupport {

enum AnswerStyle { Under, Beside };

// The lesson's exercises as the learner meets them, written out apart from the program's table.
struct ExpectedExercise {
    int page;
    int row;
    int rightAt; // the row's bar Value that is right
    const char* answer;
    AnswerStyle style;
    const char* font;
    float size;
    double points;
};
const std::vector<ExpectedExercise>& lessonExercises();

// Installs the pinned screen and registers the fonts; call from initTestCase().
void pinScreen();
const FixedScreenMetrics& screen();

// Where a test may leave pictures of what it rendered (LESSON_TEST_SHOTS, else the temp folder).
QString shotPath(const QString& fileName);

// Steps answer row `row` to `value` as the learner's bar would: the change handler runs and sets
// the answer value, even when the bar already held that value.
void stepTo(CourseWindow& window, int row, int value);

// Brings the window to `page` as a learner in a hurry would: every open row of an exercise page on
// the way is checked as it stands (at "0,0" or the start value its page gives it: wrong, which
// costs nothing from a mark of 0), then the next arrow. Going back, the previous arrow until the
// page is reached.
void openPage(CourseWindow& window, int page);
// The same with every answer on the way right, so the mark grows.
void openPageAnsweringRight(CourseWindow& window, int page);

// Opens `page` as openPage does, then steps each of its rows to the right answer and clicks its
// check button.
void answerPage(CourseWindow& window, int page);

// A course window shown as at start-up, page 1 in place. Its close button does not end the test
// program.
struct ShownCourse {
    Lesson lesson;
    CourseWindow w{lesson};
    ShownCourse();
    void stepTo(int row, int value) { TestSupport::stepTo(w, row, value); }
    void open(int page) { TestSupport::openPage(w, page); }
    void openAnsweringRight(int page) { TestSupport::openPageAnsweringRight(w, page); }
    void answer(int page) { TestSupport::answerPage(w, page); }
};

// Whether the event loop still runs what is posted to it, within a generous bound: a hang
// detector, not a timing target.
bool eventLoopAnswers();

// Runs with another current directory and goes back after.
class InDirectory {
public:
    explicit InDirectory(const QString& path);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    QString m_previous;
};

} // namespace TestSupport

// How QCOMPARE shows a mark: "1,85".
char* toString(const Mark& mark);
