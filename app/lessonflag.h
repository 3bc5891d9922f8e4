#pragma once

// The answer flags, one per exercise, in the order the lesson declares them.
enum LessonFlag {
    Valide6_1,
    Valide6_2,
    Valide10_1,
    Valide10_2,
    Valide11_1,
    Valide11_2,
    Valide15_1,
    Valide15_2,
    Valide15_3,
    Valide15_4,
    Valide15_5,
    Valide15_6,
    Valide15_7,
    Valide15_8,
    Valide18_1,
    Valide18_2,
    Valide18_3,
    Valide18_4,
    Valide18_5,
    Valide18_6,
    Valide18_7,
    Valide19,
    FlagCount
};
