#pragma once

#include <functional>

class QWindow;

// What the program asks of the window system beyond what Qt says for it: how the window manager
// dresses a window, whether a window manager runs, and what the window manager or another program
// did to a window from outside. Under X11 it is asked of the X server; elsewhere (offscreen, a
// native Wayland session) nothing is done and nothing is ever reported.
class WindowSystem {
public:
    // What a top-level window is, for the frame the window manager gives it.
    enum class Role {
        // Floats over the main window and draws its own title bar and border: no frame from the
        // window manager, so no close, minimise or maximise button; moved, never resized; no
        // task-bar or pager entry.
        FixedTool,
        // A fixed dialog: a title bar with a close button alone, no resizing.
        FixedDialog,
    };
    // Told on the user-interface thread, after the event.
    struct Events {
        // The window manager framed the window or changed its frame.
        std::function<void()> framed;
        // Another program destroyed the native window (xdotool windowclose, a misbehaving window
        // manager); Qt would go on drawing into nothing.
        std::function<void()> destroyed;
    };

    // Before the application object exists. The lesson puts its windows at fixed points of its
    // screen, and a Wayland client cannot place its own windows: under a Wayland session that also
    // names an X display (XWayland), the X11 platform is taken, unless the user chose a platform
    // (QT_QPA_PLATFORM).
    static void choosePlatform();
    // The window system the application runs on (the one doing nothing before the application
    // object exists).
    static WindowSystem& current();

    virtual ~WindowSystem() = default;

    // Whether a window manager runs on the display: without one no frame is ever to come.
    virtual bool windowManagerRuns() const = 0;
    // Call after the native window exists and before it is first shown.
    virtual void dress(QWindow* window, Role role) = 0;
    // Watches the window's current native window, replacing what was watched for it.
    virtual void watch(QWindow* window, Events events) = 0;
    virtual void unwatch(const QWindow* window) = 0;
};
