#pragma once

#include <memory>
#include <QByteArray>
#include <QSize>

struct xcb_connection_t;

// What the program learns from an X display before the application connects to it: whether it
// answers, and the primary monitor's name and size in device pixels, which the scale the lesson
// is drawn at depends on (ScreenScaling::prepare). One connection, one question to RandR (its
// version and the monitors asked together), and the monitor's name.
//
// The connection stays open until close(), once the application has connected: a display whose
// last client leaves resets itself (Xvfb does), and the application would wait for that.
class DisplayProbe {
public:
    enum class Outcome {
        NotX11,      // another platform is asked for (or none is named): nothing was asked
        Unreachable, // the display named cannot be reached
        Answered
    };
    struct Monitor {
        QByteArray name; // as the toolkit names the screen; empty when the display names none
        QSize pixels;
    };

    static DisplayProbe ask();

    Outcome outcome() const { return m_outcome; }
    const Monitor& primary() const { return m_primary; }
    void close() { m_connection.reset(); }

private:
    Outcome m_outcome = Outcome::NotX11;
    Monitor m_primary;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection{nullptr, nullptr};
};
