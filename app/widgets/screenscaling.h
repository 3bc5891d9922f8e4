#pragma once

#include "screenmetrics.h"

#include <QSize>

class QScreen;

// The lesson was drawn for a 1024 x 768 screen. On any other screen it is shown uniformly scaled by
// f = min(W / 1024, H / 768) of the screen's device pixels. A larger screen is enlarged through
// Qt's own high-DPI scaling: the program keeps working in the logical pixels of a screen at least
// 1024 x 768 large, and Qt draws text, styles, icons and the pages (SVG drawn at the resulting
// device-pixel ratio) sharp. Qt's widgets cannot be scaled below 1: a smaller screen keeps Qt's
// pixels and the toolkit layer draws the lesson smaller (ScreenMetrics::drawingScale).
// LESSON_SCALING=off keeps the screen's own pixels, as Qt would show them without the lesson's
// help.
class ScreenScaling {
public:
    // The factor that makes a design screen fill a screen of this many device pixels.
    static double factorFor(QSize devicePixels);
    // Whether the lesson scales (LESSON_SCALING is not "off").
    static bool enabled();
    // The screen the lesson shows on: the primary one.
    static QScreen* lessonScreen();
    // Scales the lesson's screen. Runs before any window exists; a factor already applied by the
    // platform (Xft.dpi, QT_SCALE_FACTOR) is part of the result, not multiplied by it. Returns the
    // device-pixel ratio in force afterwards.
    static double apply();
    // The part of the factor the toolkit layer draws: below 1 on a screen smaller than the design,
    // else 1. Set by apply().
    static double drawingScale();
    // Device pixels per pixel of the program on the lesson's screen, all parts together.
    static double lessonScale();
};
