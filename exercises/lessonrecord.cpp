/*
 * Keeps the latest result of each exercise, a new check replacing the old one, and every help in
 * the order used.
 */
#include "lessonrecord.h"

void LessonRecord::answerChecked(LessonFlag exercise, const QString& shown, bool right,
                                 Mark change) {
    m_answers[size_t(exercise)] = Answer{shown, right, change};
}

void LessonRecord::helpUsed(int page, Mark change) {
    m_helps.push_back(Help{page, change});
}

const std::optional<LessonRecord::Answer>& LessonRecord::answer(LessonFlag exercise) const {
    return m_answers[size_t(exercise)];
}
