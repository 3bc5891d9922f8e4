#pragma once

#include <functional>
#include <map>
#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

// Tells a window what the window system did to it from outside.
// - Framed: the window manager framed the window or changed its frame. Until then Qt knows no
//   frame and places the inside of a window where the frame was asked for; a window that waits for
//   its frame is placed again once it is there.
// - Destroyed: another program destroyed the native window (xdotool windowclose, a misbehaving
//   window manager). Qt would go on drawing into nothing; the window decides what that means.
// Only X11 has such events to watch; elsewhere nothing is ever reported.
class WindowWatch : public QAbstractNativeEventFilter {
public:
    struct Callbacks {
        std::function<void()> framed;
        std::function<void()> destroyed;
    };
    // Watches the widget's current native window (replacing what was watched for the widget). The
    // callbacks run on the user-interface thread, after the event.
    static void watch(QWidget* window, Callbacks callbacks);
    static void unwatch(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WindowWatch();
    static WindowWatch* instance();
    void report(unsigned window, bool destroyed);

    struct Watched {
        QWidget* widget;
        Callbacks callbacks;
    };
    unsigned m_frameExtentsAtom = 0;
    std::map<unsigned, Watched> m_watched;
};
