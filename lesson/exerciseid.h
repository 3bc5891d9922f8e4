#pragma once

// The lesson's 22 exercises, in the order the lesson declares them: page and row on that page.
enum ExerciseId {
    Exercise6_1,
    Exercise6_2,
    Exercise10_1,
    Exercise10_2,
    Exercise11_1,
    Exercise11_2,
    Exercise15_1,
    Exercise15_2,
    Exercise15_3,
    Exercise15_4,
    Exercise15_5,
    Exercise15_6,
    Exercise15_7,
    Exercise15_8,
    Exercise18_1,
    Exercise18_2,
    Exercise18_3,
    Exercise18_4,
    Exercise18_5,
    Exercise18_6,
    Exercise18_7,
    Exercise19_1,
    ExerciseCount
};
