#pragma once

#include <QSize>
#include <QString>

// The screen a benchmark works on, as the lesson would meet it: a screen of the given device
// pixels, enlarged by Qt's scaling as the program enlarges it (offscreen, the same drawing work).
// Offscreen, Qt's screen is made that size too: its own is 800 x 800, and a full-screen window
// would be cut to it, so that a larger screen's frames would be drawn only in part.
class BenchScreen {
public:
    // Reads "--screen WxH" from the command line (1920 x 1080 by default) and, before the
    // application object exists, sets the scale the lesson would take on such a screen, and the
    // offscreen platform's screen to that size.
    static BenchScreen fromArguments(int argc, char* argv[]);

    QSize device() const { return m_device; }
    double factor() const { return m_factor; }
    // The screen in the program's pixels.
    QSize logical() const;
    QString name() const;

private:
    void sizeOffscreenScreen() const;

    QSize m_device{1920, 1080};
    double m_factor = 1.0;
};
