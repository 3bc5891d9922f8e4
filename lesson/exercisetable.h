#pragma once

#include "exerciseid.h"
#include "lessonstate.h"
#include "mark.h"

#include <QString>
#include <vector>

// Where a checked row shows its expected answer.
enum class AnswerLabelStyle {
    UnderTheBox,    // below the row's text box, in the label's own designed font
    BesideTheButton // right of the check button, in the exercise's font, bold dark red
};

// One exercise: the row of a page, the value that is right and what the learner is shown.
struct Exercise {
    int page;
    int row;
    ExerciseId id;
    float expected;     // compared exactly with the stepped value
    const char* answer; // the answer label's caption, UTF-8
    AnswerLabelStyle style;
    const char* fontName; // beside the button only
    float fontSize;
    Mark points; // added to the mark on a right answer

    // "6.1", "15.3": stable names for records kept outside the program.
    QString key() const;
    // "Page 6, question 1".
    QString title() const;
};

// The 22 exercises of the lesson, keyed by page and row.
class ExerciseTable {
public:
    static const std::vector<Exercise>& exercises();
    // The exercise of this page and row, or nullptr.
    static const Exercise* find(int page, int row);
    static const Exercise& of(ExerciseId id) { return exercises()[size_t(id)]; }
    static bool hasExercises(int page) { return find(page, 1) != nullptr; }
    // Whether every exercise of the page has been checked (a page without exercises never is).
    static bool pageComplete(int page, const LessonState& state);
};
