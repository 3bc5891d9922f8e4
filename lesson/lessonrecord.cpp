/*
 * Stores what the lesson tells it: each check by exercise index, and each help purchase in order.
 */
#include "lessonrecord.h"

void LessonRecord::rowChecked(const RowCheck& check) {
    m_answers[size_t(check.exercise)] = Answer{check.shown, check.right, check.points};
}

void LessonRecord::helpBought(const HelpPurchase& help) {
    // Kept as a negative change: a cost of 0,1 becomes -0,1.
    m_helps.push_back(Help{help.page, Mark() - help.cost});
}

const std::optional<LessonRecord::Answer>& LessonRecord::answer(ExerciseId exercise) const {
    return m_answers[size_t(exercise)];
}
