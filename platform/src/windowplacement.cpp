#include "windowplacement.h"

#include "windowsystem.h"

#include <QTimer>
#include <QWindow>

namespace {
constexpr int PlacementTries = 4;
constexpr int PlacementWaitMs = 1500;
} // namespace

WindowPlacement::WindowPlacement(bool keepsItsPlace) : m_keepsItsPlace(keepsItsPlace) {}

WindowPlacement::~WindowPlacement() {
    if (m_window)
        WindowSystem::current().unwatch(m_window);
}

void WindowPlacement::request(QPoint at, Anchor anchor) {
    m_at = at;
    m_anchor = anchor;
    m_tries = PlacementTries;
    m_until.setRemainingTime(PlacementWaitMs);
}

bool WindowPlacement::placing() const {
    return m_tries > 0 && !m_until.hasExpired();
}

void WindowPlacement::shown(QWindow* window, std::function<void()> destroyedOutside) {
    m_window = window;
    m_framed = false;
    if (!window)
        return;
    WindowSystem::current().watch(window, {[this] { check(true); }, std::move(destroyedOutside)});
    QTimer::singleShot(0, window, [this] { check(false); });
}

bool WindowPlacement::moved() {
    if (!placing())
        return false;
    // Checked again after the event: the frame may change with it.
    if (m_window)
        QTimer::singleShot(0, m_window, [this] { check(false); });
    return true;
}

QPoint WindowPlacement::standsAt() const {
    return m_anchor == Anchor::Inside ? m_window->position() : m_window->framePosition();
}

// The inside goes where the corner must be, plus the frame once there is one, whatever Qt
// believes the window's place to be.
void WindowPlacement::placeAgain() {
    const QMargins frame = m_anchor == Anchor::Frame ? m_window->frameMargins() : QMargins();
    m_window->setPosition(m_at + QPoint(frame.left(), frame.top()));
}

// Once the window manager has framed the window, it goes where it was asked for after all. A framed
// window found in place is done with (or any window found in place, without a window manager): a
// move after that is the user's.
void WindowPlacement::check(bool framed) {
    if (!m_keepsItsPlace || !placing() || !m_window || !m_window->isVisible())
        return;
    if (framed && m_anchor == Anchor::Frame) {
        --m_tries;
        m_framed = true;
        placeAgain();
        return;
    }
    if (standsAt() == m_at) {
        if (m_framed || framed || !WindowSystem::current().windowManagerRuns())
            m_tries = 0;
        return;
    }
    --m_tries;
    placeAgain();
}
