/*
 * Names the X11 platform when none is chosen and a display is set. current() hands out the X11
 * window system once it exists, and a do-nothing one otherwise.
 */
#include "windowsystem.h"

#include "nowindowsystem.h"
#ifdef LESSON_PLATFORM_X11
#include "x11windowsystem.h"
#endif

#include <QtGlobal>

void WindowSystem::choosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

WindowSystem& WindowSystem::current() {
#ifdef LESSON_PLATFORM_X11
    if (WindowSystem* x11 = X11WindowSystem::instance())
        return *x11;
#endif
    // One shared instance, returned whenever X11 is unavailable.
    static NoWindowSystem none;
    return none;
}
