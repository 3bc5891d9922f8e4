#pragma once

#include "exercisetable.h"
#include "lessonobserver.h"
#include "lessonpage.h"
#include "lessonrecord.h"
#include "lessonstate.h"

#include <optional>
#include <QString>
#include <vector>

// The lesson itself, without a window: what the learner does, answered with what follows. The
// window applies the answers; observers are told each outcome as it happens.
class Lesson {
public:
    // What a check changed.
    struct Check {
        const Exercise* exercise;
        bool right;
        Mark points;   // earned, or lost
        Mark mark;     // after the check
        bool pageDone; // every answer of the page is now checked
    };
    // What the help cost and what it shows.
    struct Help {
        Mark cost;
        Mark mark;
        const std::vector<CardPlacement>* cards;
    };

    Lesson();
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    // Observers are told in the order they were added; the lesson does not own them.
    void addObserver(LessonObserver* observer);
    void removeObserver(LessonObserver* observer);

    // Page 1 with a mark of 0; told once, however often asked.
    void start();
    bool started() const { return m_started; }

    int page() const { return m_state.page; }
    Mark mark() const { return m_state.mark; }
    const LessonState& state() const { return m_state; }
    const LessonPage& currentPage() const;
    const LessonRecord& record() const { return m_record; }

    // A row's stepper moved to `stepperValue`: the text its box shows, or nothing when the row
    // no longer steps (its exercise is checked).
    std::optional<QString> step(int row, int stepperValue);
    // Checks a row: nothing when the row has no exercise here or it was checked already.
    std::optional<Check> check(int row);
    // Whether the row of the page shown holds an exercise that was checked.
    bool rowChecked(int row) const;
    // Whether every answer of the page shown is checked (a page without answers never is).
    bool pageComplete() const;

    // The help of the page shown, once, while its answers are not all checked.
    bool helpOffered() const;
    std::optional<Help> buyHelp();

    // Where the arrows lead from here, without going there: nowhere while an exercise page has
    // answers to check, nor once the lesson is closed.
    std::optional<int> previousPage() const;
    std::optional<int> nextPage() const;
    // Goes there; the page now shown, or nothing when the arrow leads nowhere.
    std::optional<int> previous();
    std::optional<int> next();

    // The lesson ends (the close button, the window manager, the session's end); told once, and
    // nothing the learner does afterwards changes it.
    void close();
    bool finished() const { return m_finished; }

private:
    // The answer value a stepper setting stands for on `row` of the page shown.
    float valueFor(int row, int stepperValue) const;
    bool holdsTheLearner() const;
    void showPage(int page);
    void resetRows();
    template <typename F> void tell(F&& f) const {
        for (LessonObserver* o : m_observers)
            f(*o);
    }

    LessonState m_state;
    LessonRecord m_record;
    std::vector<LessonObserver*> m_observers;
    bool m_started = false;
    bool m_finished = false;
    bool m_closed = false;
};
