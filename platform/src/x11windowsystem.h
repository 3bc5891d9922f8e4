#pragma once

#include "windowsystem.h"

#include <map>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>
#include <QWindow>
#include <xcb/xcb.h>

// The window system on an X server, through the application's own connection: what Qt does not
// say to the window manager itself, and the events that tell what happened to a window from
// outside.
class X11WindowSystem : public WindowSystem, public QAbstractNativeEventFilter {
public:
    // nullptr when the application does not run on X11.
    static X11WindowSystem* instance();

    bool windowManagerRuns() const override;
    void dress(QWindow* window, Role role) override;
    void watch(QWindow* window, Events events) override;
    void unwatch(const QWindow* window) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit X11WindowSystem(xcb_connection_t* connection);
    static xcb_connection_t* connection();
    // The atom of that name: each name costs one round trip to the server, the first time.
    xcb_atom_t atom(const char* name) const;
    void report(xcb_window_t window, bool destroyed);

    struct Watched {
        QPointer<QWindow> window;
        Events events;
    };
    xcb_connection_t* m_connection;
    mutable std::map<QByteArray, xcb_atom_t> m_atoms;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
    std::map<xcb_window_t, Watched> m_watched;
};
