/*
 * Thin helpers over the xcb connection Qt already holds, for talking to the window manager
 * directly. Each helper returns a neutral value (nullptr, XCB_ATOM_NONE or false) when there is no
 * X11 connection.
 */
#include "x11.h"

#include <cstdlib>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>

xcb_connection_t* X11::connection() {
    if (!qGuiApp)
        return nullptr;
    // The X11 native interface is absent on other platforms, which makes the connection nullptr.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// An atom lives as long as the X server: each name costs one round trip to it, the first time.
xcb_atom_t X11::atom(const char* name) {
    xcb_connection_t* c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    // Static for the process, and filled only on the user-interface thread that calls it.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(key.size()), name);
    // Blocks until the server answers; the reply is malloc'd by xcb and must be released with
    // free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    // Failures are not cached, so a later call asks the server again.
    if (a != XCB_ATOM_NONE)
        known.insert(key, a);
    return a;
}

bool X11::windowManagerRuns() {
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return false;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, screen->root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return runs;
}
