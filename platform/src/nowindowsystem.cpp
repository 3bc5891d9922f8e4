/*
 * Reports no window manager and does nothing when asked to dress, watch or unwatch.
 */
#include "nowindowsystem.h"

bool NoWindowSystem::windowManagerRuns() const {
    return false;
}

void NoWindowSystem::dress(QWindow*, Role) {}

void NoWindowSystem::watch(QWindow*, Events) {}

void NoWindowSystem::unwatch(const QWindow*) {}
