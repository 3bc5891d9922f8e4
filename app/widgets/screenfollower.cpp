/*
 * Gathers every signal that the lesson's screen may have changed (a monitor added or removed, a
 * new primary screen, the primary screen's geometry) and restarts one single-shot timer on each,
 * so a burst of signals leads to one refit 200 ms after the last. Each signal first tells VbForm
 * that the screen is changing. When the timer fires, refit rescales only if ScreenScaling reports
 * a change; VbForm::screenSettled always follows.
 */
#include "screenfollower.h"

#include "screenmetrics.h"
#include "screenscaling.h"
#include "vbcontrol.h"
#include "vbfont.h"
#include "vbform.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Long enough for the window system's signals of one change to arrive together.
constexpr int SettleMs = 200;
} // namespace

ScreenFollower::ScreenFollower(std::function<void()> fitted) : m_fitted(std::move(fitted)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ScreenFollower::refit);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ScreenFollower::changing);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScreenFollower::changing);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        watchPrimary();
        changing();
    });
    watchPrimary();
}

void ScreenFollower::watchPrimary() {
    // Drops the old primary screen's geometry connection, so only the current lesson screen is
    // watched and a replaced screen's signals no longer arrive.
    disconnect(m_primaryGeometry);
    if (QScreen* screen = ScreenScaling::lessonScreen())
        m_primaryGeometry =
            connect(screen, &QScreen::geometryChanged, this, &ScreenFollower::changing);
}

void ScreenFollower::changing() {
    // What the window manager does to the windows meanwhile is not the learner's doing.
    VbForm::screenChanging();
    // start() on a running timer restarts it, so each further signal pushes the refit back.
    m_settle.start();
}

void ScreenFollower::refit() {
    if (ScreenScaling::refit()) {
        ScreenMetrics::rereadDesktop();
        QGuiApplication::setFont(FontCatalog::qfont(VbFont::windowFont()));
        VbControl::rescaleAll();
        if (m_fitted)
            m_fitted();
    }
    // Called whether or not anything changed, so each screenChanging() is closed.
    VbForm::screenSettled();
}
