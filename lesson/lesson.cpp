/*
 * Drives the lesson without a window. Each learner action (step, check, help, the arrows, close)
 * updates the shared LessonState, returns what the window should show and tells every observer
 * through tell(), in the order they were added. The record is added first in the constructor, so
 * it hears each outcome before any observer added later. Exercises come from ExerciseTable,
 * divisors and pages from PageTable, and arrow targets from Navigation, gated by
 * holdsTheLearner(). Once close() has run, step, check, help and navigation all return nothing.
 */
#include "lesson.h"

#include "navigation.h"
#include "numbertext.h"
#include "pagetable.h"

#include <algorithm>

namespace {
// What an answer box shows before its stepper has moved on the page.
const QString Untouched = QStringLiteral("0,0");
} // namespace

// Rows are reset here as well as on each page change, so boxes read "0,0" before start() is
// called.
Lesson::Lesson() {
    // The closing review hears the lesson as any observer does, first.
    m_observers.push_back(&m_record);
    resetRows();
}

// A null or already-added observer is ignored, so no observer hears an outcome twice.
void Lesson::addObserver(LessonObserver* observer) {
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Lesson::removeObserver(LessonObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

// A repeated call does nothing. Observers hear lessonStarted before pageShown(1).
void Lesson::start() {
    if (m_started)
        return;
    m_started = true;
    m_state.page = 1;
    m_state.mark = Mark();
    tell([](LessonObserver& o) { o.lessonStarted(); });
    tell([](LessonObserver& o) { o.pageShown(1); });
}

const LessonPage& Lesson::currentPage() const {
    return *PageTable::page(m_state.page);
}

// The division is done in double and then narrowed to float. For example, with a divisor of 100, a
// setting of 5348 gives the float nearest 53.48.
float Lesson::valueFor(int row, int stepperValue) const {
    return float(double(stepperValue) / double(PageTable::divisor(m_state.page, row)));
}

bool Lesson::rowChecked(int row) const {
    const Exercise* e = ExerciseTable::find(m_state.page, row);
    return e && m_state.isChecked(e->id);
}

// A checked row no longer steps, so its value stays the one it was judged on. A row without an
// exercise still steps. The text uses seven significant digits, the precision of a float, so
// 53.48f shows as "53,48".
std::optional<QString> Lesson::step(int row, int stepperValue) {
    if (m_closed || row < 1 || row > LessonState::RowCount || rowChecked(row))
        return std::nullopt;
    const float value = valueFor(row, stepperValue);
    const size_t i = size_t(row - 1);
    m_state.rowValues[i] = value;
    m_state.rowTexts[i] = NumberText::format(double(value), NumberText::SingleDigits);
    return m_state.rowTexts[i];
}

bool Lesson::pageComplete() const {
    return ExerciseTable::pageComplete(m_state.page, m_state);
}

// A wrong answer costs 0,5 only while the mark is above 0. From 0,3 it falls to -0,2 (points
// -0,5); from 0 it stays 0 (points 0).
std::optional<Lesson::Check> Lesson::check(int row) {
    const Exercise* exercise = ExerciseTable::find(m_state.page, row);
    if (m_closed || !exercise || m_state.isChecked(exercise->id))
        return std::nullopt;
    // One attempt, no tolerance: the row's own value must be the expected one to the last bit.
    const bool right = m_state.rowValue(row) == exercise->expected;
    const Mark before = m_state.mark;
    m_state.mark =
        right ? before + exercise->points : Mark::afterCost(before, Mark::WrongAnswerCost);
    m_state.setChecked(exercise->id);
    // pageComplete() is read after setChecked, so the check that finishes the page reports
    // pageDone.
    const Check result{exercise, right, m_state.mark - before, m_state.mark, pageComplete()};

    // The record observer hears this first; it stores shown, right and points by exercise index.
    RowCheck told;
    told.page = exercise->page;
    told.row = row;
    told.exercise = int(exercise->id);
    told.id = exercise->key();
    told.title = exercise->title();
    told.shown = m_state.rowText(row);
    told.value = double(m_state.rowValue(row));
    told.expected = double(exercise->expected);
    told.answer = QString::fromUtf8(exercise->answer);
    told.right = right;
    told.points = result.points;
    told.markAfter = m_state.mark;
    told.pageDone = result.pageDone;
    tell([&told](LessonObserver& o) { o.rowChecked(told); });
    return result;
}

// helpBought is indexed by page number, so each page's help is sold once, and never once all its
// answers are checked.
bool Lesson::helpOffered() const {
    const int page = m_state.page;
    return !m_closed && !currentPage().hints.empty() && !m_state.helpBought[size_t(page)] &&
           !pageComplete();
}

// The cost reported is the actual drop: 0,1 while the mark is above 0, otherwise 0.
std::optional<Lesson::Help> Lesson::buyHelp() {
    if (!helpOffered())
        return std::nullopt;
    const Mark before = m_state.mark;
    m_state.mark = Mark::afterCost(before, Mark::HintCost);
    m_state.helpBought[size_t(m_state.page)] = true;
    const HelpPurchase told{m_state.page, before - m_state.mark, m_state.mark};
    tell([&told](LessonObserver& o) { o.helpBought(told); });
    return Help{told.cost, m_state.mark, &currentPage().hints};
}

// A page counts as an exercise page when row 1 holds an exercise.
bool Lesson::holdsTheLearner() const {
    // An exercise page is left only once every answer on it is checked.
    return m_closed || (ExerciseTable::hasExercises(m_state.page) && !pageComplete());
}

std::optional<int> Lesson::previousPage() const {
    if (holdsTheLearner())
        return std::nullopt;
    return Navigation::previous(m_state);
}

std::optional<int> Lesson::nextPage() const {
    if (holdsTheLearner())
        return std::nullopt;
    return Navigation::next(m_state);
}

// previous() and next() apply the same gate as previousPage() and nextPage(), then move and
// announce.
std::optional<int> Lesson::previous() {
    const auto page = previousPage();
    if (page)
        showPage(*page);
    return page;
}

std::optional<int> Lesson::next() {
    const auto page = nextPage();
    if (page)
        showPage(*page);
    return page;
}

// pageShown comes before lessonFinished. lessonFinished is sent only the first time the last page
// is reached, with the mark at that moment.
void Lesson::showPage(int page) {
    m_state.page = page;
    // Each page lays its rows out afresh: a box shows "0,0" and counts as 0 until its stepper
    // moves.
    resetRows();
    tell([page](LessonObserver& o) { o.pageShown(page); });
    if (page == PageTable::PageCount && !m_finished) {
        m_finished = true;
        const Mark mark = m_state.mark;
        tell([mark](LessonObserver& o) { o.lessonFinished(mark); });
    }
}

void Lesson::resetRows() {
    m_state.rowValues.fill(0.0f);
    m_state.rowTexts.fill(Untouched);
}

// finished is passed to observers as it stood at close; m_closed then blocks every later action.
void Lesson::close() {
    if (m_closed)
        return;
    m_closed = true;
    const bool finished = m_finished;
    tell([finished](LessonObserver& o) { o.lessonClosed(finished); });
}
