#pragma once

#include "exerciseid.h"
#include "mark.h"

#include <array>
#include <cstddef>
#include <QString>

// What the lesson knows of the learner's run: the page shown, the mark, which exercises are
// checked and what each answer row holds.
struct LessonState {
    static constexpr int RowCount = 8;

    int page = 1;
    Mark mark;
    std::array<bool, ExerciseCount> checked{};
    // Each answer row's own value (what its stepper last produced, 0 while its box shows "0,0")
    // and the text its box shows.
    std::array<float, RowCount> rowValues{};
    std::array<QString, RowCount> rowTexts;
    // The pages whose help has been bought.
    std::array<bool, 23> helpBought{};

    bool isChecked(ExerciseId e) const { return checked[size_t(e)]; }
    // Checked stays checked.
    void setChecked(ExerciseId e) { checked[size_t(e)] = true; }

    // Row 1..8.
    float rowValue(int row) const { return rowValues[size_t(row - 1)]; }
    const QString& rowText(int row) const { return rowTexts[size_t(row - 1)]; }
};
