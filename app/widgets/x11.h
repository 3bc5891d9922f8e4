#pragma once

#include <xcb/xcb.h>

// The X11 connection the application uses, for what Qt does not say to the window manager itself.
class X11 {
public:
    // nullptr when the program does not run on X11.
    static xcb_connection_t* connection();
    // The atom of that name (XCB_ATOM_NONE without a connection).
    static xcb_atom_t atom(const char* name);
    // Whether a window manager runs on the display (it names itself on the root window).
    static bool windowManagerRuns();
};
