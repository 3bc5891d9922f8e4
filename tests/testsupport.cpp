/*
 * Helpers the tests share. They pin the screen, list the lesson's exercises apart from the
 * program's own table, and drive a course window as a learner would. Through stepTo, walkTo turns
 * pages by checking each open row and pressing next, and answerPage builds on openPage to answer
 * one page right. ShownCourse bundles a lesson and its shown window. eventLoopAnswers, InDirectory
 * and the Mark printer serve individual checks.
 */
#include "testsupport.h"

#include "exercisetable.h"
#include "pagetable.h"
#include "vbcommandbutton.h"

#include "coursewindow.h"
#include "lesson.h"
#include "lookandfeel.h"
#include "vbvscrollbar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace TestSupport {

const FixedScreenMetrics& screen() {
    // A single instance, so every test and the installed metrics share the same object.
    static const FixedScreenMetrics metrics(QSize(1024, 768), 15.0f, 15.0f);
    return metrics;
}

const std::vector<ExpectedExercise>& lessonExercises() {
    // rightAt is the bar's value, not the shown number: 5348 shows as "53,48 Ohm" and 200 as "20
    // Ω".
    static const std::vector<ExpectedExercise> exercises = {
        {6, 1, 5348, "53,48 Ohm", Under, nullptr, 0, 1},
        {6, 2, 522, "5,22 Ampère", Under, nullptr, 0, 1},
        {10, 1, 106, "1,06 Ohm", Under, nullptr, 0, 1},
        {10, 2, 119, "1,19 Ohm", Under, nullptr, 0, 1},
        {11, 1, 1132, "11,32 A", Under, nullptr, 0, 1},
        {11, 2, 1008, "10,08 A", Under, nullptr, 0, 1},
        {15, 1, 200, "20 \u03a9", Beside, "Symbol", 14, 0.85},
        {15, 2, 250, "25 \u03a9", Beside, "Symbol", 14, 0.85},
        {15, 3, 150, "15 \u03a9", Beside, "Symbol", 14, 0.85},
        {15, 4, 600, "60 \u03a9", Beside, "Symbol", 14, 0.85},
        {15, 5, 20, "2 A", Beside, "Symbol", 14, 0.85},
        {15, 6, 20, "2 A", Beside, "Symbol", 14, 0.85},
        {15, 7, 20, "2 A", Beside, "Symbol", 14, 0.85},
        {15, 8, 300, "30 V", Beside, "Times New Roman", 15, 0.85},
        {18, 1, 997, "9,97 A", Beside, "Times New Roman", 14, 0.85},
        {18, 2, 498, "4,98 A", Beside, "Times New Roman", 14, 0.85},
        {18, 3, 399, "3,99 A", Beside, "Times New Roman", 14, 0.85},
        {18, 4, 1995, "19,95 V", Beside, "Times New Roman", 14, 0.85},
        {18, 5, 1719, "171,9 V", Beside, "Times New Roman", 14, 0.85},
        {18, 6, 105, "1,05 \u03a9", Beside, "Symbol", 14, 0.85},
        {18, 7, 905, "9,05 \u03a9", Beside, "Symbol", 14, 0.85},
        {19, 1, 2197, "219,7 V", Beside, "Times New Roman", 14, 1.25},
    };
    return exercises;
}

void pinScreen() {
    ScreenMetrics::install(&screen());
    LookAndFeel::install();
}

QString shotPath(const QString& fileName) {
    QString dir = qEnvironmentVariable("LESSON_TEST_SHOTS");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

void stepTo(CourseWindow& window, int row, int value) {
    VbVScrollBar* bar = window.view().row(row).stepper;
    bar->setMin(9999);
    bar->setMax(0);
    // A bar already at `value` is first moved one step off, so the following setValue is a change
    // and the handler runs.
    if (bar->value() == value)
        bar->setValue(value + 1);
    bar->setValue(value);
}

namespace {
// Pages forward until `page`, checking every visible and enabled row. With `right`, each row is
// first stepped to the exercise's expected value times its page divisor, rounded; otherwise it is
// checked as it stands.
void walkTo(CourseWindow& window, int page, bool right) {
    while (window.lesson().page() < page) {
        for (int row = 1; row <= CourseView::RowCount; ++row) {
            const VbCommandButton& check = *window.view().row(row).check;
            if (!check.visible() || !check.enabled())
                continue;
            const Exercise* e = ExerciseTable::find(window.lesson().page(), row);
            if (right && e)
                stepTo(
                    window, row,
                    qRound(double(e->expected) * PageTable::divisor(window.lesson().page(), row)));
            window.checkClicked(row);
        }
        // Stops at the lesson's last page instead of looping when `page` is beyond it.
        if (!window.lesson().nextPage())
            break;
        window.nextClicked();
    }
    // Going back stops early if the lesson refuses a previous page.
    while (window.lesson().page() > page && window.lesson().previousPage())
        window.previousClicked();
}
} // namespace

void openPage(CourseWindow& window, int page) {
    walkTo(window, page, false);
}

void openPageAnsweringRight(CourseWindow& window, int page) {
    walkTo(window, page, true);
}

void answerPage(CourseWindow& window, int page) {
    openPage(window, page);
    for (const ExpectedExercise& e : lessonExercises()) {
        if (e.page != page)
            continue;
        stepTo(window, e.row, e.rightAt);
        // Goes through the button's click, not checkClicked, so the path a learner's click takes
        // is exercised.
        window.view().row(e.row).check->click();
    }
}

ShownCourse::ShownCourse() {
    // Closing the window runs this empty handler, so the test program keeps running.
    w.onQuit = [] {};
    w.form().show();
    w.activate();
}

bool eventLoopAnswers() {
    bool answered = false;
    // Posted with a zero timeout, it runs only once the loop gets through the events already
    // queued.
    QTimer::singleShot(0, qApp, [&answered] { answered = true; });
    QElapsedTimer watchdog;
    watchdog.start();
    // Processes events in slices of up to 50 ms; the 60 s bound only catches a hung loop.
    while (!answered && watchdog.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return answered;
}

InDirectory::InDirectory(const QString& path) : m_previous(QDir::currentPath()) {
    QDir::setCurrent(path);
}

InDirectory::~InDirectory() {
    QDir::setCurrent(m_previous);
}

} // namespace TestSupport

char* toString(const Mark& mark) {
    // QTest frees the returned string with delete[], which is why it is copied with qstrdup.
    return qstrdup(mark.text().toUtf8().constData());
}
