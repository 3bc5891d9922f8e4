#pragma once

#include "windowsystem.h"

// Where the program knows no window system to ask: Qt's word is all there is.
class NoWindowSystem : public WindowSystem {
public:
    bool windowManagerRuns() const override;
    void dress(QWindow* window, Role role) override;
    void watch(QWindow* window, Events events) override;
    void unwatch(const QWindow* window) override;
};
