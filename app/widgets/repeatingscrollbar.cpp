#include "repeatingscrollbar.h"

#include "steprepeat.h"

#include <cstdlib>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <utility>

namespace {
constexpr int NotchDelta = 120; // one notch of a mouse wheel, in eighths of a degree

qint64 sinceStart() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
} // namespace

RepeatingScrollBar::RepeatingScrollBar() : QScrollBar(Qt::Vertical), m_now(sinceStart) {
    m_timer.setInterval(TickMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { stepsDue(); });
}

void RepeatingScrollBar::setClock(std::function<qint64()> now) {
    m_now = std::move(now);
}

QStyle::SubControl RepeatingScrollBar::arrowAt(const QPoint& position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, position, this);
    const bool arrow = hit == QStyle::SC_ScrollBarSubLine || hit == QStyle::SC_ScrollBarAddLine;
    return arrow ? hit : QStyle::SC_None;
}

QRect RepeatingScrollBar::arrowRect(bool upper) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl arrow =
        upper ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, this);
}

bool RepeatingScrollBar::overHeldArrow(const QPoint& position) const {
    return arrowRect(m_held == QStyle::SC_ScrollBarSubLine).contains(position);
}

void RepeatingScrollBar::mousePressEvent(QMouseEvent* event) {
    // A click gives the bar the focus, so the keys go on from there. The bar keeps Qt's NoFocus
    // policy all the same: the window's focus chain, which Tab and a disabled button follow, stays
    // as the design orders it.
    if (isEnabled())
        setFocus(Qt::MouseFocusReason);
    const QStyle::SubControl arrow =
        event->button() == Qt::LeftButton ? arrowAt(event->position().toPoint()) : QStyle::SC_None;
    // Qt steps once and draws the arrow pressed; its own repeat, at an even pace, gives way.
    QScrollBar::mousePressEvent(event);
    if (arrow == QStyle::SC_None)
        return;
    setRepeatAction(SliderNoAction);
    m_held = arrow;
    m_action = arrow == QStyle::SC_ScrollBarSubLine ? SliderSingleStepSub : SliderSingleStepAdd;
    m_outside = false;
    startRepeat();
}

void RepeatingScrollBar::startRepeat() {
    m_since = m_now();
    m_done = 1; // the press's own step
    m_timer.start();
}

void RepeatingScrollBar::mouseMoveEvent(QMouseEvent* event) {
    // Leaving the arrow pauses, as with a push button; coming back steps at once (Qt's own step)
    // and starts the repeat afresh.
    QScrollBar::mouseMoveEvent(event);
    if (m_held == QStyle::SC_None)
        return;
    setRepeatAction(SliderNoAction);
    const bool inside = overHeldArrow(event->position().toPoint());
    if (inside && m_outside)
        startRepeat();
    else if (!inside)
        m_timer.stop();
    m_outside = !inside;
}

void RepeatingScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    stop();
    QScrollBar::mouseReleaseEvent(event);
}

void RepeatingScrollBar::stop() {
    m_timer.stop();
    m_held = QStyle::SC_None;
}

void RepeatingScrollBar::stepsDue() {
    if (!m_timer.isActive())
        return;
    const int due = StepRepeat::stepsDue(m_now() - m_since);
    while (m_done < due) {
        const int before = value();
        triggerAction(m_action);
        ++m_done;
        // At the end of the range there is nothing left to repeat.
        if (value() == before) {
            m_timer.stop();
            return;
        }
    }
}

void RepeatingScrollBar::wheelEvent(QWheelEvent* event) {
    m_wheel += event->angleDelta().y();
    const int notches = m_wheel / NotchDelta;
    m_wheel -= notches * NotchDelta;
    // Turning the wheel away moves the thumb up, as it scrolls a page up.
    for (int i = 0; i < std::abs(notches); ++i)
        triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    event->accept();
}

void RepeatingScrollBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp:
        setValue(value() - PageSteps * singleStep());
        break;
    case Qt::Key_PageDown:
        setValue(value() + PageSteps * singleStep());
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RepeatingScrollBar::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's menu (scroll here, top, bottom...) is not for learners stepping an answer.
    event->accept();
}

void RepeatingScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stop();
    QScrollBar::changeEvent(event);
}

void RepeatingScrollBar::hideEvent(QHideEvent* event) {
    stop();
    QScrollBar::hideEvent(event);
}
