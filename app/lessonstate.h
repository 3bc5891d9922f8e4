#pragma once

#include "lessonflag.h"
#include "lessonrecord.h"
#include "mark.h"

#include <array>
#include <cstddef>
#include <QtGlobal>

// What the course window knows of the learner's run. Nothing of it is saved.
struct LessonState {
    std::array<bool, FlagCount> flags{};
    float ValeurReponse = 0.0f; // the answer value last stepped, on any row
    // Each answer row's own value: what its bar last produced, 0 while its box shows "0,0".
    std::array<float, 8> ValeursLignes{};
    Mark Note;           // the mark out of 20
    LessonRecord record; // the answers and help as checked, for the closing review
    float TwipsPixelX = 15.0f;
    float TwipsPixelY = 15.0f;
    qint16 NumPage = 1;

    bool flag(LessonFlag f) const { return flags[f]; }
    // A flag once set stays set.
    void setFlag(LessonFlag f) { flags[f] = true; }

    // The value of answer row `row`, 1..8.
    float valeurLigne(int row) const { return ValeursLignes[size_t(row - 1)]; }
    void setValeurLigne(int row, float value) { ValeursLignes[size_t(row - 1)] = value; }

    // A constant in pixels as twips, horizontally and vertically.
    float px(float pixels) const { return pixels * TwipsPixelX; }
    float py(float pixels) const { return pixels * TwipsPixelY; }
};
