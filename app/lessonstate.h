#pragma once

#include <array>
#include <QtGlobal>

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

// What the course window knows of the learner's run. Nothing of it is saved.
struct LessonState {
    std::array<bool, FlagCount> flags{};
    float ValeurReponse = 0.0f; // the answer value last stepped, on any row
    double Note = 0.0;          // the mark out of 20
    float TwipsPixelX = 15.0f;
    float TwipsPixelY = 15.0f;
    qint16 NumPage = 1;

    bool flag(LessonFlag f) const { return flags[f]; }
    // A flag once set stays set.
    void setFlag(LessonFlag f) { flags[f] = true; }

    // A constant in pixels as twips, horizontally and vertically.
    float px(float pixels) const { return pixels * TwipsPixelX; }
    float py(float pixels) const { return pixels * TwipsPixelY; }
};
