#pragma once

#include <functional>
#include <QDeadlineTimer>
#include <QPoint>
#include <QPointer>

class QWindow;

// Keeps a top-level window where it was asked to stand while the window manager frames it. Until
// it is framed, Qt knows no frame and places the inside of a window where its frame was asked
// for; a window manager frames a window some time after it is shown, in a few steps. So the place
// is asked for again as the frame comes, a few times at most and for a short while: more would
// mean the window manager keeps the window somewhere else on purpose.
class WindowPlacement {
public:
    // Whether the corner asked for is the frame's or the inside's.
    enum class Anchor { Frame, Inside };

    // A window that keeps its place; one that does not (full screen) stands where the window
    // manager puts it.
    explicit WindowPlacement(bool keepsItsPlace);
    WindowPlacement(const WindowPlacement&) = delete;
    WindowPlacement& operator=(const WindowPlacement&) = delete;
    ~WindowPlacement();

    // The window was just moved to stand at `at` (logical pixels of the desktop).
    void request(QPoint at, Anchor anchor);
    Anchor anchor() const { return m_anchor; }
    // The window was shown: its frame is watched from now on, and `destroyedOutside` is told if
    // another program destroys its native window.
    void shown(QWindow* window, std::function<void()> destroyedOutside);
    // The window moved. Returns whether the move is still part of the placing (if not, the user or
    // the window manager moved it).
    bool moved();
    bool placing() const;
    // The user took hold of the window: it is theirs to place from now on.
    void release() { m_tries = 0; }

private:
    void check(bool framed);
    void placeAgain();
    QPoint standsAt() const;

    bool m_keepsItsPlace;
    QPointer<QWindow> m_window;
    QPoint m_at;
    Anchor m_anchor = Anchor::Frame;
    int m_tries = 0;
    QDeadlineTimer m_until;
    // The window manager has framed the window since it was shown.
    bool m_framed = false;
};
