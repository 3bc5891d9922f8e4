#pragma once

#include "exerciseid.h"
#include "lessonobserver.h"
#include "mark.h"

#include <array>
#include <optional>
#include <QString>
#include <vector>

// What the learner did, kept for the review on the closing page: each answer as its box showed it
// when it was checked, and each use of the help, with what they changed in the mark. It listens
// to the lesson like any other observer.
class LessonRecord : public LessonObserver {
public:
    struct Answer {
        QString shown; // the row's text box at the check
        bool right = false;
        Mark change; // the points earned, or lost (0 when the mark had nothing left to lose)
    };
    struct Help {
        int page = 0;
        Mark change;
    };

    void rowChecked(const RowCheck& check) override;
    void helpBought(const HelpPurchase& help) override;

    // The check of an exercise, once it has been made.
    const std::optional<Answer>& answer(ExerciseId exercise) const;
    const std::vector<Help>& helps() const { return m_helps; }

private:
    std::array<std::optional<Answer>, ExerciseCount> m_answers;
    std::vector<Help> m_helps;
};
