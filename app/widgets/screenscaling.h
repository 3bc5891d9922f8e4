#pragma once

#include <QByteArray>
#include <QSize>

class QScreen;

// The lesson was drawn for a 1024 x 768 screen. On any other screen it is shown uniformly scaled by
// f = min(W / 1024, H / 768) of the screen's device pixels, in two parts:
// - Qt's own high-DPI scaling, asked for before the application exists through Qt's environment
//   (QT_SCREEN_SCALE_FACTORS for the lesson's monitor): Qt draws text, styles, icons and the pages
//   (SVG drawn at the resulting device-pixel ratio) sharp. It is never asked below 1, where Qt's
//   widgets do not go, and Qt reads it once.
// - the toolkit layer's drawing scale, what remains of f once Qt's ratio is applied: below 1 on a
//   screen smaller than the design, and whatever a later change of screen needs (Qt's ratio for a
//   screen stays as it was at start).
// LESSON_SCALING=off keeps the screen's own pixels, as Qt would show them without the lesson's
// help.
class ScreenScaling {
public:
    // The factor that makes a design screen fill a screen of this many device pixels. Just under
    // f when that makes the screen's logical size, rounded as Qt rounds it, cover every device
    // pixel again.
    static double factorFor(QSize devicePixels);
    // Whether the lesson scales (LESSON_SCALING is not "off").
    static bool enabled();
    // The screen the lesson shows on: the primary one.
    static QScreen* lessonScreen();
    // Before the application exists: asks Qt, through its environment, to scale the monitor of
    // that name (the primary one) by the lesson's factor. A factor already applied by the platform
    // (Xft.dpi, QT_SCALE_FACTOR) is part of the result, not multiplied by it.
    static void prepare(const QByteArray& monitorName, QSize devicePixels);
    // Once the application exists: reads the ratio Qt applies to the lesson's screen and sets the
    // drawing scale that completes it to f. Returns the device-pixel ratio in force.
    static double apply();
    // After a change of screens: the drawing scale for the lesson's screen as it is now. Returns
    // whether the lesson's screen, its ratio or its scale changed since the last fit.
    static bool refit();
    // The part of the factor the toolkit layer draws.
    static double drawingScale();
    // Device pixels per pixel of the program on the lesson's screen, all parts together.
    static double lessonScale();
    // The device pixels of a screen, as near as Qt's logical geometry tells them.
    static QSize devicePixels(const QScreen* screen);
};
